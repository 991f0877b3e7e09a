// Text from the font atlas against SDL_ttf's rendering of the same font, the
// way the game drew text before it carried its glyphs with it: one-bit
// glyphs hinted for monochrome, bold thickened by SDL_ttf. Every character
// the text decoder can produce, in every size and weight of the atlas, and
// runs of them side by side must give the very same mask, pixel for pixel.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/canvas_text.h"
#include "platform/font_atlas.h"
#include "platform/text_cp932.h"
#include "tests/support/files.h"

namespace {

// One code page 932 text for every code point the decoder produces.
std::map<std::string, std::string> everyCharacter() {
    // The map is keyed by the decoded UTF-8, and emplace never overwrites. Each distinct decoded
    // string is kept once, with the first code page 932 text that produced it.
    std::map<std::string, std::string> byUtf8;
    auto add = [&](const std::string& cp932) {
        const std::string utf8 = cp932ToUtf8(cp932);
        // SDL_ttf takes a C string and would stop at a NUL, so decodings that contain one are left
        // out.
        if (utf8.find('\0') == std::string::npos) byUtf8.emplace(utf8, cp932);
    };
    // Byte 0 is skipped because it would end the text.
    for (int b = 1; b < 256; ++b) add(std::string(1, static_cast<char>(b)));
    // Every lead byte 0x81–0xFC is paired with every trail byte 0x40–0xFC, giving 124 × 189 =
    // 23436 pairs. Those whose UTF-8 is already in the map are dropped.
    for (int lead = 0x81; lead <= 0xFC; ++lead)
        for (int trail = 0x40; trail <= 0xFC; ++trail) add(std::string{static_cast<char>(lead), static_cast<char>(trail)});
    return byUtf8;
}

class SdlTtf {
public:
    SdlTtf() {
        // Without a font file, or if TTF_Init fails, started_ stays false. font() then returns
        // null, and the tests skip on that.
        if (std::string(PELKIN_FONT_FILE).empty() || TTF_Init() != 0) return;
        started_ = true;
    }
    ~SdlTtf() {
        // Every font opened through font() is closed here. TTF_Quit runs only if TTF_Init
        // succeeded.
        for (auto& [key, f] : fonts_) TTF_CloseFont(f);
        if (started_) TTF_Quit();
    }
    TTF_Font* font(int size, bool bold) {
        if (!started_) return nullptr;
        // The key size * 2 + bold gives one slot per size and weight, e.g. 16 bold → 33. The
        // reference into the map makes the assignment below the cache. A failed open leaves the
        // slot null, so a later call tries again.
        TTF_Font*& f = fonts_[size * 2 + bold];
        if (!f) {
            f = TTF_OpenFont(PELKIN_FONT_FILE, size);
            if (!f) return nullptr;
            // Mono hinting and bold are set once, when the font opens, to draw as the game used
            // to.
            TTF_SetFontHinting(f, TTF_HINTING_MONO);
            if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        }
        return f;
    }
    // The mask SDL_ttf renders; w == 0 when it renders nothing.
    TextMask mask(int size, bool bold, const std::string& utf8) {
        TextMask m;
        // Solid rendering gives an 8-bit palettized surface, one palette index per byte, where a
        // nonzero index is the text colour.
        SDL_Surface* s = TTF_RenderUTF8_Solid(font(size, bold), utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return m;
        m.w = s->w, m.h = s->h;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                m.coverage.push_back(static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x] ? 255 : 0);
        SDL_FreeSurface(s);
        return m;
    }

private:
    bool started_ = false;
    std::map<int, TTF_Font*> fonts_;
};

// The mask a renderer gives for a text, as a value (w == 0 for none).
TextMask atlasMask(TextRenderer& r, int size, bool bold, const std::string& cp932) {
    r.setSize(size);
    // Bold is asked for with thickness 5, the regular weight with 4.
    r.setThickness(bold ? 5 : 4);
    const TextMask* m = r.render(cp932);
    // A null result becomes an empty mask with w == 0, the same form SdlTtf::mask gives when it
    // renders nothing.
    return m ? *m : TextMask{};
}

// Draws the mask as text, '#' for any nonzero coverage and one line per row. A failed EXPECT_EQ
// then prints both shapes to compare.
std::string picture(const TextMask& m) {
    std::string s;
    for (int y = 0; y < m.h; ++y) {
        for (int x = 0; x < m.w; ++x) s += m.coverage[static_cast<size_t>(y) * m.w + x] ? '#' : '.';
        s += '\n';
    }
    return s;
}

void expectSameMask(const TextMask& atlas, const TextMask& ttf, const std::string& what) {
    // The sizes are asserted first; comparing pictures of different widths would only bury the
    // real difference.
    ASSERT_EQ(atlas.w, ttf.w) << what;
    ASSERT_EQ(atlas.h, ttf.h) << what;
    EXPECT_EQ(picture(atlas), picture(ttf)) << what;
}

std::vector<std::pair<int, bool>> atlasFaces() {
    fontatlas::Atlas atlas;
    std::string error;
    std::vector<std::pair<int, bool>> faces;
    // If the built-in atlas fails to parse, the list stays empty. Loops over the faces then run
    // zero times, and the size test skips.
    if (fontatlas::parse(fontatlas::kData, fontatlas::kDataSize, atlas, error))
        for (const fontatlas::Face& f : atlas.faces) faces.emplace_back(f.size, f.bold);
    return faces;
}

}  // namespace

TEST(PlatformText, TheAtlasHoldsTheGamesSizesAndWeights) {
    if (std::string(PELKIN_FONT_FILE).empty()) GTEST_SKIP() << "built without the IPA Gothic font";
    const auto faces = atlasFaces();
    for (auto face : {std::pair{16, false}, std::pair{16, true}, std::pair{20, false}, std::pair{20, true}})
        EXPECT_NE(std::find(faces.begin(), faces.end(), face), faces.end()) << face.first << (face.second ? " bold" : "");
}

TEST(PlatformText, EveryCharacterMatchesSdlTtf) {
    SdlTtf ttf;
    if (!ttf.font(16, false)) GTEST_SKIP() << "SDL_ttf cannot open the IPA Gothic font";
    const auto characters = everyCharacter();
    // More than 500 distinct characters is demanded so that a decoder yielding almost nothing
    // cannot pass trivially.
    ASSERT_GT(characters.size(), 500u);
    TextRenderer atlas;
    for (auto [size, bold] : atlasFaces())
        for (const auto& [utf8, cp932] : characters) {
            // Alone, and between letters that reach to both sides.
            for (const std::string& text : {cp932, "W" + cp932 + "j", cp932 + cp932 + " "}) {
                const std::string what = "size " + std::to_string(size) + (bold ? " bold" : "") + ", text '" +
                                         cp932ToUtf8(text) + "'";
                expectSameMask(atlasMask(atlas, size, bold, text), ttf.mask(size, bold, cp932ToUtf8(text)), what);
                // The test stops at the first mismatch instead of reporting thousands of them.
                if (HasFailure()) return;
            }
        }
}

TEST(PlatformText, LinesOfTheGameAndRunsOfEveryCharacterMatchSdlTtf) {
    SdlTtf ttf;
    if (!ttf.font(16, false)) GTEST_SKIP() << "SDL_ttf cannot open the IPA Gothic font";
    std::vector<std::string> texts = {
        "PUSH ENTER KEY!!",
        " \x81\x7E 3",
        "            ? IS REQUIRED ",
        "                         m9(^\x84\x44^)",
        "                      (\x81\x45\x83\xD6\x81\x45 )\xC9\xBC",
        "WAIT, I WON?",
        "   ",
        " ",
        "\t\x7F|",
        "a\0b",   // ends at the NUL: "a"
        "\x81",   // a lone lead byte
        "\xFF\xFD\x80",
    };
    // The literal in the list became a std::string that ends at its NUL. Entry 9 is replaced with
    // all three bytes so that the NUL really reaches both renderers.
    texts[9] = std::string("a\0b", 3);
    // Every character once, in runs of a dozen.
    std::string run;
    for (const auto& [utf8, cp932] : everyCharacter()) {
        run += cp932;
        // A run closes once it holds 24 bytes or more, which is about a dozen two-byte characters.
        if (run.size() >= 24) texts.push_back(run), run.clear();
    }
    // The last, shorter run is kept as well.
    texts.push_back(run);
    TextRenderer atlas;
    for (auto [size, bold] : atlasFaces())
        for (const std::string& text : texts) {
            const std::string utf8 = cp932ToUtf8(text);
            // Passing c_str() builds a new std::string that ends at the first NUL. SDL_ttf is
            // thereby given only "a" for "a\0b", as the atlas is expected to draw it.
            expectSameMask(atlasMask(atlas, size, bold, text), ttf.mask(size, bold, utf8.c_str()),
                           "size " + std::to_string(size) + (bold ? " bold" : "") + ", text '" + utf8 + "'");
            if (HasFailure()) return;
        }
}

TEST(PlatformText, AnotherSizeIsDrawnAtTheNearestAndSaidOnce) {
    if (atlasFaces().empty()) GTEST_SKIP() << "built without the IPA Gothic font";
    TextRenderer r;
    testing::internal::CaptureStderr();
    // The atlas has no size 18, so the two draws at 18 must match the draw at 16. Between them
    // they must write exactly one line to stderr, and that line names size 18.
    const TextMask at18 = atlasMask(r, 18, false, "HELLO");
    atlasMask(r, 18, false, "AGAIN");
    const std::string err = testing::internal::GetCapturedStderr();
    const TextMask at16 = atlasMask(r, 16, false, "HELLO");
    EXPECT_EQ(picture(at18), picture(at16));
    EXPECT_EQ(countLines(err), 1) << err;
    EXPECT_NE(err.find("size 18"), std::string::npos) << err;
}

TEST(PlatformText, WithoutAFontOneLineSaysSoAndNothingIsDrawn) {
    // An atlas made where the font was missing, and a damaged one.
    const unsigned char empty[] = {'P', 'K', 'F', 'A', 1, 0, 0, 0, 0, 0, 0, 0};
    const unsigned char damaged[] = {'P', 'K', 'F', 'A', 1, 0, 0, 0, 1, 0, 0, 0, 16, 0};
    struct Case {
        const unsigned char* bytes;
        size_t size;
        const char* says;
    } cases[] = {{empty, sizeof empty, "not found"}, {damaged, sizeof damaged, "damaged"}};
    // Each broken atlas must give null on every render, even after a size change. Across both
    // renders it writes exactly one stderr line, and that line must contain the case's word.
    for (const Case& c : cases) {
        TextRenderer r(c.bytes, c.size);
        testing::internal::CaptureStderr();
        EXPECT_EQ(r.render("HELLO"), nullptr);
        r.setSize(20);
        EXPECT_EQ(r.render("AGAIN"), nullptr);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(countLines(err), 1) << err;
        // rfind with position 0 only matches at the start, so this checks that the line begins
        // with "pelkin: ".
        EXPECT_EQ(err.rfind("pelkin: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}
