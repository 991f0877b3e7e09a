/*
 * Reads a compiled gettext message catalogue (.mo) into a map from key to translation, where the
 * key is the English text or a context, a 0x04 byte and the English text. It also holds the UTF-8
 * helpers the text drawing and catalogue checks use. Catalogue::read checks the file's size, byte
 * order, revision, text count, each string's bounds and terminating NUL, UTF-8, and that the
 * placeholders match. It empties the map first, so any failure leaves no translations. The find
 * and text methods look up a key, and text falls back to the English.
 */
#include "platform/catalogue.h"

#include <algorithm>

#include "platform/file_bytes.h"

namespace {

// The magic is first read little-endian; if it does not match, the same bytes are read again with
// the byte order swapped.
constexpr uint32_t kMagic = 0x950412de;   // as written on a little-endian machine
constexpr char kContextEnd = '\x04';

// A four-byte number in the file's byte order.
struct Reader {
    const unsigned char* data;
    size_t size;
    bool swapped;
    bool u32(size_t at, uint32_t& v) const {
        // Testing at > size first keeps size - at from wrapping around.
        if (at > size || size - at < 4) return false;
        const unsigned char* p = data + at;
        v = swapped ? (uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3])
                    : (uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0]);
        return true;
    }
    // The string of table entry i: a length and an offset; the string must
    // lie inside the file and end with a NUL.
    bool string(uint32_t table, uint32_t i, std::string& out) const {
        uint32_t length = 0, offset = 0;
        // Each table entry is 8 bytes, a length and then an offset. The arithmetic is done in
        // size_t so a large index cannot overflow 32 bits.
        const size_t at = size_t{table} + size_t{i} * 8;
        if (!u32(at, length) || !u32(at + 4, offset)) return false;
        // The string needs length + 1 bytes inside the file, so its NUL lies inside too. For
        // example, with size 100, offset 95 and length 5, only 5 bytes remain but 6 are needed, so
        // it is rejected.
        if (offset > size || size - offset < size_t{length} + 1 || data[size_t{offset} + length] != 0) return false;
        out.assign(reinterpret_cast<const char*>(data) + offset, length);
        return true;
    }
};

// A null or empty context gives the plain English key, so find(context, text) then matches
// find(text).
std::string key(const char* context, const std::string& english) {
    if (!context || !*context) return english;
    return std::string(context) + kContextEnd + english;
}

}  // namespace

const Catalogue& englishTexts() {
    static const Catalogue english;
    return english;
}

// Rejects truncated sequences, stray continuation bytes, overlong forms (lead bytes C0 and C1,
// three-byte forms below U+0800, four-byte forms below U+10000), values above U+10FFFF, and
// surrogates. An empty string counts as UTF-8.
bool isUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const uint8_t b = static_cast<uint8_t>(s[i]);
        size_t n = 0;
        uint32_t cp = 0;
        if (b < 0x80) n = 1, cp = b;
        else if (b >= 0xC2 && b <= 0xDF) n = 2, cp = b & 0x1F;
        else if (b >= 0xE0 && b <= 0xEF) n = 3, cp = b & 0x0F;
        else if (b >= 0xF0 && b <= 0xF4) n = 4, cp = b & 0x07;
        else return false;
        if (s.size() - i < n) return false;
        for (size_t k = 1; k < n; ++k) {
            const uint8_t c = static_cast<uint8_t>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = cp << 6 | (c & 0x3F);
        }
        if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n;
    }
    return true;
}

// Returns the distinct digits of the {1} to {9} placeholders, sorted: "{2} of {1}, {2}" gives
// "12".
std::string placeholdersOf(const std::string& text) {
    std::string out;
    for (size_t i = 0; i + 2 < text.size(); ++i)
        if (text[i] == '{' && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}') out += text[i + 1];
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Replaces {n} with values[n-1] and leaves a placeholder with no value as written: "{1}/{3}" with
// two values gives "a/{3}".
std::string fillIn(const std::string& pattern, const std::vector<std::string>& values) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9' &&
            pattern[i + 2] == '}') {
            const size_t n = static_cast<size_t>(pattern[i + 1] - '1');
            if (n < values.size()) {
                out += values[n];
                i += 2;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

// Does no validation and needs i < s.size(). It advances by the length the lead byte claims, even
// past the end, so callers loop while i < s.size(). A lone continuation byte comes back as its own
// byte value.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    const uint8_t b = static_cast<uint8_t>(s[i]);
    uint32_t cp = b;
    size_t n = 1;
    if (b >= 0xF0) cp = b & 0x07, n = 4;
    else if (b >= 0xE0) cp = b & 0x0F, n = 3;
    else if (b >= 0xC0) cp = b & 0x1F, n = 2;
    for (size_t k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<uint8_t>(s[i + k]) & 0x3F);
    i += n;
    return cp;
}

// U+0391 to U+0451 and everything from U+2000 count two columns, except the half-width forms
// U+FF61 to U+FFDC. For example, "A" followed by U+30A2 gives 3.
int32_t textColumns(const std::string& s) {
    int32_t columns = 0;
    for (size_t i = 0; i < s.size();) {
        const uint32_t cp = nextCodePoint(s, i);
        const bool halfWidthForm = cp >= 0xFF61 && cp <= 0xFFDC;
        const bool wide = (cp >= 0x0391 && cp <= 0x0451) || (cp >= 0x2000 && !halfWidthForm);
        columns += wide ? 2 : 1;
    }
    return columns;
}

bool Catalogue::read(const unsigned char* data, size_t size, std::string& error) {
    texts_.clear();
    if (size > kMaxFileBytes) {
        error = "is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    Reader r{data, size, false};
    uint32_t magic = 0;
    if (!r.u32(0, magic)) {
        error = "is too short to be a message catalogue";
        return false;
    }
    if (magic != kMagic) {
        r.swapped = true;
        if (!r.u32(0, magic) || magic != kMagic) {
            error = "is not a compiled message catalogue (.mo)";
            return false;
        }
    }
    uint32_t revision = 0, count = 0, originals = 0, translations = 0;
    if (!r.u32(4, revision) || !r.u32(8, count) || !r.u32(12, originals) || !r.u32(16, translations)) {
        error = "has a header cut short";
        return false;
    }
    // Only major revision 0 is accepted; the low 16 bits may hold any minor revision.
    if (revision >> 16 != 0) {
        error = "has an unknown format revision " + std::to_string(revision);
        return false;
    }
    if (count > kMaxTexts) {
        error = "holds " + std::to_string(count) + " texts, more than " + std::to_string(kMaxTexts);
        return false;
    }
    std::unordered_map<std::string, std::string> texts;
    for (uint32_t i = 0; i < count; ++i) {
        std::string english, translated;
        if (!r.string(originals, i, english) || !r.string(translations, i, translated)) {
            error = "has text " + std::to_string(i + 1) + " outside the file";
            texts_.clear();
            return false;
        }
        if (english.empty()) {
            // The header: the translations must be UTF-8.
            if (translated.find("charset=") != std::string::npos && translated.find("charset=UTF-8") == std::string::npos) {
                error = "is not in UTF-8";
                return false;
            }
            continue;
        }
        // Plural forms (the English text holds a second text after a NUL):
        // the game has none; the first form stands.
        english = english.substr(0, english.find('\0'));
        translated = translated.substr(0, translated.find('\0'));
        if (!isUtf8(english) || !isUtf8(translated)) {
            error = "has text " + std::to_string(i + 1) + " that is not UTF-8";
            return false;
        }
        // The context is stripped so placeholders are compared on the English as shown, while the
        // map key keeps the context.
        const std::string shown = english.substr(english.find(kContextEnd) == std::string::npos
                                                      ? 0
                                                      : english.find(kContextEnd) + 1);
        if (placeholdersOf(shown) != placeholdersOf(translated)) {
            error = "translates \"" + shown.substr(0, 40) + "\" with other placeholders than {1}, {2}... of the English";
            return false;
        }
        // Empty translations are not stored, so text() returns the English for them.
        if (!translated.empty()) texts[english] = translated;
    }
    texts_ = std::move(texts);
    return true;
}

bool Catalogue::readFile(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!readFileBytes(path, bytes, why)) {
        error = path + ": " + why;
        texts_.clear();
        return false;
    }
    // read has already emptied the map on failure.
    if (!read(bytes.data(), bytes.size(), why)) {
        error = path + ": " + why;
        return false;
    }
    return true;
}

const std::string* Catalogue::find(const std::string& english) const {
    // With no catalogue loaded, each lookup ends without hashing the key.
    if (texts_.empty()) return nullptr;
    auto it = texts_.find(english);
    return it == texts_.end() ? nullptr : &it->second;
}

const std::string* Catalogue::find(const char* context, const std::string& english) const {
    if (texts_.empty()) return nullptr;
    auto it = texts_.find(key(context, english));
    return it == texts_.end() ? nullptr : &it->second;
}

std::string Catalogue::text(const std::string& english) const {
    const std::string* t = find(english);
    return t ? *t : english;
}

std::string Catalogue::text(const char* context, const std::string& english) const {
    const std::string* t = find(context, english);
    return t ? *t : english;
}
