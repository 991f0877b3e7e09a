// The catalogue of translations: the message files msgfmt makes from po/
// read whole and checked like every file from outside, a damaged one refused
// as a whole (the game stays in English); placeholders, widths, and every
// character of every translation in the font atlas at the width the
// program's layout counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/catalogue.h"
#include "platform/font_atlas.h"

namespace {

const char* const kCodes[] = {"de", "fr", "es", "ja"};

// Joins the build directory with locale/<code>.mo; for example, moPath("de") ends in
// "/locale/de.mo", the file the build's msgfmt step writes for German.
std::string moPath(const char* code) { return std::string(PELKIN_BINARY_DIR) + "/locale/" + code + ".mo"; }

// A little-endian message file of these (key, translation) pairs, as msgfmt
// writes it (without the hash table, which the reader does not use).
std::vector<unsigned char> messageFile(const std::vector<std::pair<std::string, std::string>>& texts) {
    // The bytes of the file being built; put appends each 32-bit word lowest byte first, so
    // put(0x950412de) adds de 12 04 95.
    std::vector<unsigned char> o;
    auto put = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) o.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    // The layout is a 28-byte header of seven words, then the table of keys, then the table of
    // translations, each n entries of 8 bytes (length, offset), then the strings; with n = 4 the
    // tables start at 28 and 60 and the strings at 92.
    const uint32_t n = static_cast<uint32_t>(texts.size());
    const uint32_t originals = 28, translations = originals + 8 * n;
    uint32_t at = translations + 8 * n;
    // Header words in order: the format's magic number, revision 0, the count, both table offsets,
    // a hash size of 0, and a hash offset pointing at the strings since no hash table follows.
    put(0x950412de), put(0), put(n), put(originals), put(translations), put(0), put(at);
    std::string strings;
    // Side 0 writes every key's entry and side 1 every translation's; because the two tables are
    // contiguous, this order fills the key table and then the translation table. Each offset is
    // the string area's start plus the bytes already queued, and the length excludes the NUL
    // appended after each string.
    for (int side = 0; side < 2; ++side) {
        for (const auto& t : texts) {
            const std::string& s = side == 0 ? t.first : t.second;
            put(static_cast<uint32_t>(s.size())), put(at + static_cast<uint32_t>(strings.size()));
            strings += s;
            strings += '\0';
        }
    }
    // The strings go after both tables, where the offsets computed above point.
    o.insert(o.end(), strings.begin(), strings.end());
    return o;
}

// Reads the real catalogues the build made, not hand-made ones.
TEST(Catalogue, ReadsEachTranslationTheBuildMade) {
    for (const char* code : kCodes) {
        Catalogue c;
        std::string error;
        ASSERT_TRUE(c.readFile(moPath(code), error)) << error;
        // More than 200 entries shows the whole catalogue was read, not just a few texts.
        EXPECT_GT(c.size(), 200u) << code;
        // A speech line, a hint's whole text, a text with a context, a pattern.
        ASSERT_NE(c.find("IT STINGS!!"), nullptr) << code;
        // The translation differs from its key, so a real translation was found rather than the
        // English fallback.
        EXPECT_NE(*c.find("IT STINGS!!"), "IT STINGS!!") << code;
        EXPECT_NE(c.find("HUH? ME?\n\nAH NO, I'M JUST A HINT BLOCK\nPASSING THROUGH~\n\n"
                         "I'M NOT A SUSPICIOUS BLOCK AT ALL.\n                          (...TSK.)"),
                  nullptr)
            << code;
        // find takes the context first and the text second; the key is stored as context, a 0x04
        // byte, then the text.
        EXPECT_NE(c.find("cause", "walker"), nullptr) << code;
        EXPECT_EQ(c.find("walker"), nullptr) << code << ": a text with a context is found only with it";
        // The translated pattern must keep exactly placeholders {1} and {2}, or the values filled
        // in would be lost or misplaced.
        EXPECT_EQ(placeholdersOf(c.text("RUN  DEATHS {1}  TIME {2}")), "12") << code;
        EXPECT_EQ(c.find("NOT A TEXT OF THE GAME"), nullptr);
        // A key missing from the catalogue comes back unchanged from text, so the English string
        // shows.
        EXPECT_EQ(c.text("NOT A TEXT OF THE GAME"), "NOT A TEXT OF THE GAME");
    }
    Catalogue ja;
    std::string error;
    ASSERT_TRUE(ja.readFile(moPath("ja"), error)) << error;
    // One exact Japanese translation, pinned byte for byte, so a mixed-up or re-encoded ja file
    // fails here.
    EXPECT_EQ(ja.text("PUSH ENTER KEY!!"), "ENTER\u30ad\u30fc\u3092\u62bc\u3057\u3066\u306d\uff01\uff01");
}

TEST(Catalogue, ADamagedFileIsRefusedWholeWithOneLine) {
    // The first entry has an empty key, holding the header whose charset line the reader checks;
    // the third key uses the 0x04 byte between context and text.
    const std::vector<unsigned char> good = messageFile({{"", "Content-Type: text/plain; charset=UTF-8\n"},
                                                         {"GOOD!!", "GUT!!"},
                                                         {"cause\x04wall", "Wand"},
                                                         {"{1}  DEATHS {2}", "{1}  TODE {2}"}});
    {
        Catalogue c;
        std::string error;
        ASSERT_TRUE(c.read(good.data(), good.size(), error)) << error;
        EXPECT_EQ(c.text("GOOD!!"), "GUT!!");
        EXPECT_EQ(c.text("cause", "wall"), "Wand");
        // Three, not four: the header entry with the empty key is not counted as a text.
        EXPECT_EQ(c.size(), 3u);
    }
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* says;
    };
    // A copy of the good file with one byte replaced, so each case damages exactly one thing.
    auto changed = [&](size_t at, unsigned char v) {
        std::vector<unsigned char> b = good;
        b[at] = v;
        return b;
    };
    auto cut = [&](size_t n) { return std::vector<unsigned char>(good.begin(), good.begin() + static_cast<long>(n)); };
    // With four entries the good file is 193 bytes. Byte 6 lies in the revision word, making it
    // 0x10000. Byte 12 is the low byte of the key table's offset, moving it from 28 to 240, past
    // the end. Cutting three bytes drops the last translation's "2}" and NUL. Replacing the last
    // byte removes the final NUL. Byte 10 makes the count 0x7F0004.
    const Case cases[] = {
        {"empty", {}, "too short"},
        {"not a message file", changed(0, 'X'), "not a compiled message catalogue"},
        {"a later format", changed(6, 1), "format revision"},
        {"a table outside the file", changed(12, 0xF0), "outside the file"},
        {"a string cut off", cut(good.size() - 3), "outside the file"},
        {"a string without its end", changed(good.size() - 1, 'x'), "outside the file"},
        {"too many texts", changed(10, 0x7F), "more than"},
        {"a translation not UTF-8", messageFile({{"GOOD!!", "G\xC3(T"}}), "not UTF-8"},
        {"a placeholder lost", messageFile({{"{1}  DEATHS {2}", "{1}  TODE"}}), "placeholders"},
        {"a placeholder added", messageFile({{"GOOD!!", "GUT {1}"}}), "placeholders"},
        {"another charset", messageFile({{"", "Content-Type: text/plain; charset=ISO-8859-1\n"}}), "not in UTF-8"},
    };
    // Each case uses a fresh Catalogue, so emptiness after the failure comes from the failed read
    // alone.
    for (const Case& k : cases) {
        Catalogue c;
        std::string error;
        EXPECT_FALSE(c.read(k.bytes.data(), k.bytes.size(), error)) << k.what;
        EXPECT_TRUE(c.empty()) << k.what << ": nothing of a damaged file is used";
        EXPECT_NE(error.find(k.says), std::string::npos) << k.what << ": " << error;
        // The error is a single line, so it can be logged as one line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << k.what;
    }
    // A big-endian file reads the same.
    std::vector<unsigned char> big = good;
    // Swaps each of the seven header words to big-endian byte order.
    for (size_t i = 0; i < 28; i += 4) std::swap(big[i], big[i + 3]), std::swap(big[i + 1], big[i + 2]);
    // Swaps both tables' words, 28 to 92: 4 entries of 8 bytes in each of 2 tables, which holds
    // only for the four-entry good file. The strings are bytes and stay as they are.
    for (size_t i = 28; i < 28 + 8 * 8; i += 4) std::swap(big[i], big[i + 3]), std::swap(big[i + 1], big[i + 2]);
    Catalogue c;
    std::string error;
    EXPECT_TRUE(c.read(big.data(), big.size(), error)) << error;
    EXPECT_EQ(c.text("GOOD!!"), "GUT!!");
    // A missing file names itself.
    EXPECT_FALSE(c.readFile("/nonexistent/xx.mo", error));
    EXPECT_NE(error.find("/nonexistent/xx.mo"), std::string::npos) << error;
    EXPECT_TRUE(c.empty());
}

// fillIn replaces {n} with the n-th value, counting from 1. Numbers with no value, braces without
// a number, and unclosed braces are left as written; a number may repeat.
TEST(Catalogue, PlaceholdersAreFilledInByNumber) {
    struct Case {
        const char* pattern;
        std::vector<std::string> values;
        const char* out;
    };
    const Case cases[] = {
        {"{1}  DEATHS {2}", {"1-2", "7"}, "1-2  DEATHS 7"},
        {"{2} vor {1}", {"a", "b"}, "b vor a"},
        {"{1} {1}", {"x"}, "x x"},
        {"{3} stays", {"a"}, "{3} stays"},
        {"{x} {} {1", {"a"}, "{x} {} {1"},
        {"no values {1}", {}, "no values {1}"},
    };
    for (const Case& k : cases) EXPECT_EQ(fillIn(k.pattern, k.values), k.out) << k.pattern;
    // placeholdersOf lists each placeholder number once, in rising order; {0} and {x} are not
    // placeholders.
    EXPECT_EQ(placeholdersOf("{2} and {1} and {2}"), "12");
    EXPECT_EQ(placeholdersOf("none {0} {x}"), "");
}

// isUtf8 rejects overlong forms, surrogates, sequences cut short, and bytes from other encodings;
// the catalogue reader refuses a translation that fails it.
TEST(Catalogue, Utf8IsCheckedStrictly) {
    EXPECT_TRUE(isUtf8("plain"));
    EXPECT_TRUE(isUtf8("FRAN\xC3\x87" "AIS \xE6\x97\xA5\xE6\x9C\xAC"));
    EXPECT_FALSE(isUtf8("\xC0\xAF"));           // overlong
    EXPECT_FALSE(isUtf8("\xED\xA0\x80"));       // a surrogate
    EXPECT_FALSE(isUtf8("\xE6\x97"));           // cut short
    EXPECT_FALSE(isUtf8("\x81\x7E"));           // code page 932
}

// The program lays out its screens by columns (a letter half the size
// wide, a full-width character the whole size): every character of every
// translation must be in the atlas, at exactly that width, in every size
// the program's screens use.
TEST(Catalogue, EveryCharacterOfEveryTranslationIsInTheAtlasAtItsColumnWidth) {
    // The atlas comes from data built into the program, not from a file.
    fontatlas::Atlas atlas;
    std::string error;
    ASSERT_TRUE(fontatlas::parse(fontatlas::kData, fontatlas::kDataSize, atlas, error)) << error;
    // A build without the font has no faces, and then there is nothing to check.
    if (atlas.faces.empty()) GTEST_SKIP() << "the game was built without its font";
    for (const char* code : kCodes) {
        Catalogue c;
        ASSERT_TRUE(c.readFile(moPath(code), error)) << error;
        // Translations only: the keys are English, and translations were checked as UTF-8 when
        // read, so each lead byte below starts a whole sequence.
        for (const auto& [key, text] : c.texts()) {
            // The lead byte gives the sequence length: 0xF0 and up is 4 bytes, 0xE0 and up is 3,
            // 0xC0 and up is 2, anything else 1.
            for (size_t i = 0; i < text.size();) {
                size_t n = 1;
                const uint8_t b = static_cast<uint8_t>(text[i]);
                if (b >= 0xF0) n = 4;
                else if (b >= 0xE0) n = 3;
                else if (b >= 0xC0) n = 2;
                const std::string ch = text.substr(i, n);
                i += n;
                // Newlines break lines and are never drawn, so they need no glyph.
                if (ch == "\n") continue;
                // The mask keeps the lead byte's payload bits: 0x1F for 2 bytes, 0x0F for 3, 0x07
                // for 4. For example, C3 A4 gives 0xC3 & 0x1F = 3, then 3 << 6 | 0x24 = 0xE4.
                uint32_t cp = n == 1 ? b : b & (0xFF >> (n + 1));
                for (size_t k = 1; k < n; ++k) cp = cp << 6 | (static_cast<uint8_t>(ch[k]) & 0x3F);
                // Every face, bold ones included, must hold the glyph; only the regular faces have
                // their width checked.
                for (const fontatlas::Face& f : atlas.faces) {
                    const fontatlas::Glyph* g = f.find(cp);
                    ASSERT_NE(g, nullptr) << code << ": U+" << std::hex << cp << " of \"" << text
                                          << "\" is not in the atlas";
                    if (f.bold) continue;
                    // The advance is counted in 64ths of a pixel. At size 16, a one-column letter
                    // must advance 1 * 16 / 2 * 64 = 512 and a two-column character 1024; at size
                    // 15, one column gives 15 / 2 = 7, so 448.
                    EXPECT_EQ(g->advance, textColumns(ch) * f.size / 2 * 64)
                        << code << ": U+" << std::hex << cp << " (\"" << ch << "\") at size " << std::dec << f.size;
                }
            }
        }
    }
}

}  // namespace
