/*
 * Turns code page 932 bytes into UTF-8 one byte at a time: ASCII is copied, single bytes 0xA1-0xDF
 * are shifted onto half-width katakana, and a lead byte with a valid trail byte forms a 16-bit
 * code that decodePair maps by a short table and then by arithmetic over rows. Each code point
 * produced is below 0x10000, and anything that fits none of these cases becomes U+FFFD.
 */
#include "platform/text_cp932.h"

#include <cstdint>

namespace {

// Only the one-, two- and three-byte forms exist, so cp must stay below 0x10000; every value this
// file passes does.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

constexpr uint32_t kReplacement = 0xFFFD;

// The symbols of the first double-byte row that the game could use.
struct PairCode {
    uint16_t code;
    uint16_t unicode;
};
constexpr PairCode kSymbols[] = {
    {0x8140, 0x3000}, {0x8141, 0x3001}, {0x8142, 0x3002}, {0x8143, 0xFF0C}, {0x8144, 0xFF0E},
    {0x8145, 0x30FB}, {0x8146, 0xFF1A}, {0x8147, 0xFF1B}, {0x8148, 0xFF1F}, {0x8149, 0xFF01},
    {0x815B, 0x30FC}, {0x815C, 0x2015}, {0x8160, 0xFF5E}, {0x8163, 0x2026}, {0x8169, 0xFF08},
    {0x816A, 0xFF09}, {0x8175, 0x300C}, {0x8176, 0x300D}, {0x817B, 0xFF0B}, {0x817C, 0xFF0D},
    {0x817E, 0x00D7}, {0x8180, 0x00F7}, {0x8199, 0x2606}, {0x819A, 0x2605}, {0x819B, 0x25CB},
    {0x819C, 0x25CF}, {0x81A0, 0x25A1}, {0x81A1, 0x25A0}, {0x81A2, 0x25B3}, {0x81A3, 0x25B2},
    {0x81A8, 0x2192}, {0x81A9, 0x2190}, {0x81AA, 0x2191}, {0x81AB, 0x2193}, {0x81F4, 0x266A},
};

// The table is searched first, so an entry there wins over the ranges below; other codes fall to
// the row arithmetic, e.g. 0x8262 gives 0xFF21 + 2 = 0xFF23.
uint32_t decodePair(uint32_t code) {
    for (const PairCode& s : kSymbols)
        if (s.code == code) return s.unicode;
    if (code >= 0x824F && code <= 0x8258) return 0xFF10 + (code - 0x824F);   // full-width digits
    if (code >= 0x8260 && code <= 0x8279) return 0xFF21 + (code - 0x8260);   // full-width A-Z
    if (code >= 0x8281 && code <= 0x829A) return 0xFF41 + (code - 0x8281);   // full-width a-z
    if (code >= 0x829F && code <= 0x82F1) return 0x3041 + (code - 0x829F);   // hiragana
    if (code >= 0x8340 && code <= 0x837E) return 0x30A1 + (code - 0x8340);   // katakana
    if (code >= 0x8380 && code <= 0x8396) return 0x30E0 + (code - 0x8380);
    if (code >= 0x839F && code <= 0x83B6) {                                  // Greek capitals
        // E.g. 0x83B0 gives 0x0391 + 0x11 = 0x03A2, which is bumped to 0x03A3, and every later
        // capital shifts up by one as well.
        uint32_t cp = 0x0391 + (code - 0x839F);
        return cp >= 0x03A2 ? cp + 1 : cp;                                    // no capital final sigma
    }
    if (code >= 0x83BF && code <= 0x83D6) {                                  // Greek small letters
        uint32_t cp = 0x03B1 + (code - 0x83BF);
        return cp >= 0x03C2 ? cp + 1 : cp;                                    // skip the final sigma
    }
    if (code >= 0x8440 && code <= 0x8460) {                                  // Cyrillic capitals
        // 0x8446 is pulled out to U+0401, and the codes after it step back one so the rest stay in
        // order: 0x8447 gives 0x0410 + 7 - 1 = 0x0416.
        if (code == 0x8446) return 0x0401;
        return 0x0410 + (code - 0x8440) - (code > 0x8446 ? 1 : 0);
    }
    if (code >= 0x8470 && code <= 0x8491 && code != 0x847F) {                // Cyrillic small letters
        if (code == 0x8476) return 0x0451;
        // Two gaps are taken out, the excluded 0x847F and the 0x8476 that went to U+0451: 0x8480
        // gives n = 0x10 - 1 = 0x0F, then 0x0430 + 0x0F - 1 = 0x043E.
        uint32_t n = code - 0x8470 - (code > 0x847F ? 1 : 0);
        return 0x0430 + n - (code > 0x8476 ? 1 : 0);
    }
    return kReplacement;
}

// Bytes 0x80, 0xA0 and 0xFD-0xFF are neither lead bytes nor single characters, so they reach the
// final replacement branch.
bool isLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace

std::string cp932ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t b = static_cast<uint8_t>(text[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
        } else if (b >= 0xA1 && b <= 0xDF) {
            appendUtf8(out, 0xFF61 + (b - 0xA1));   // half-width katakana
        } else if (isLeadByte(b) && i + 1 < text.size()) {
            // A lead byte that is the text's last byte has no pair and gets the final branch's
            // U+FFFD.
            const uint8_t t = static_cast<uint8_t>(text[i + 1]);
            if (t >= 0x40 && t <= 0xFC && t != 0x7F) {
                appendUtf8(out, decodePair((static_cast<uint32_t>(b) << 8) | t));
                ++i;
            } else {
                // The bad trail byte is not consumed: it is decoded again as the next character,
                // so an ASCII byte after a stray lead byte survives.
                appendUtf8(out, kReplacement);
            }
        } else {
            appendUtf8(out, kReplacement);
        }
    }
    return out;
}
