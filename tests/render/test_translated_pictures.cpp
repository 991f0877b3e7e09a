// The game's texts in each language, drawn on a real canvas with the
// translations the build made: every hint stays inside its window, every
// credit line inside the picture, and the picture differs from English only
// where the text is.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/flow/credits.h"
#include "game/kinds.h"
#include "platform/canvas.h"
#include "platform/catalogue.h"
#include "platform/text_cp932.h"
#include "render/hint.h"
#include "render/render.h"
#include "tests/support/play_fixture.h"

namespace {

// Each code names a catalogue that the build must have written as locale/<code>.mo under the
// binary folder.
const char* const kCodes[] = {"de", "fr", "es", "ja"};
// Ids 1 to 10 and 100 are the hints whose texts are checked.
constexpr int32_t kHintIds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 100};

// A failed read is reported as a non-fatal test failure, together with the reader's error text,
// and the catalogue is returned anyway.
Catalogue catalogueOf(const char* code) {
    Catalogue c;
    std::string error;
    EXPECT_TRUE(c.readFile(std::string(PELKIN_BINARY_DIR) + "/locale/" + code + ".mo", error)) << error;
    return c;
}

// Draws one frame on a new canvas, translated when c is non-null and in English otherwise, and
// returns the pixels it shows. Because the canvas is new each time, no font or state carries over
// from one picture to the next.
std::vector<uint32_t> picture(const Game& g, const Catalogue* c) {
    auto canvas = std::make_unique<Canvas>();
    if (c) canvas->setCatalogue(*c);
    renderFrame(g, *canvas);
    return canvas->shown();
}

// Sets up the frame so it draws hint id's text in its window, using a fixed window height of
// 18300.
void showHint(Game& g, int32_t id) {
    g.hintId = id;
    g.shown.hintState = kHintText;
    g.shown.hintWindowHeight = 18300;
}

// For each language and hint, the translation must be in the catalogue, looked up by the game's
// CP932 text converted to UTF-8. The translated picture is then compared with the English one at
// every pixel of the 480 x 420 frame.
TEST(TranslatedPictures, EveryHintStaysInsideItsWindow) {
    PlayFixture f;
    for (const char* code : kCodes) {
        const Catalogue c = catalogueOf(code);
        for (int32_t id : kHintIds) {
            showHint(f.g, id);
            ASSERT_NE(c.find(cp932ToUtf8(hintText(id))), nullptr) << code << " hint " << id;
            const std::vector<uint32_t> english = picture(f.g, nullptr), translated = picture(f.g, &c);
            // Outside the window's inside (61..418 x 41..222) nothing changes.
            int32_t changedInside = 0;
            for (int32_t y = 0; y < 420; ++y)
                for (int32_t x = 0; x < 480; ++x) {
                    // Pixels are stored row by row, 480 to a row.
                    const size_t i = static_cast<size_t>(y) * 480 + static_cast<size_t>(x);
                    const bool inside = x > 60 && x < 419 && y > 40 && y < 223;
                    if (inside) changedInside += english[i] != translated[i];
                    else if (english[i] != translated[i])
                        FAIL() << code << " hint " << id << " draws outside its window at " << x << "," << y;
                }
            // A hint whose pixels match English everywhere means the translation was never used
            // when drawing.
            EXPECT_GT(changedInside, 0) << code << " hint " << id << " is drawn as in English";
        }
    }
}

// Ending mode with stageReady 0 draws only the credit lines.
TEST(TranslatedPictures, EveryCreditLineStaysInsideThePicture) {
    PlayFixture f;
    f.g.gameMode = kModeEnding;
    f.g.stageReady = 0;
    // At the ending's scale of a hundredth of a pixel, the lines stand at y 200, 210, 220 and so
    // on, all inside the picture.
    for (int i = 0; i < kShownCreditLines; ++i) f.g.creditY[i] = 20000 + 1000 * i;
    for (const char* code : kCodes) {
        const Catalogue c = catalogueOf(code);
        auto canvas = std::make_unique<Canvas>();
        canvas->setCatalogue(c);
        std::vector<DrawCall> texts;
        // Only text calls are kept, in the order they are drawn, so texts[i] lines up with
        // kCredits[i].
        canvas->recordInto([&](DrawCall d) {
            if (d.op == "text") texts.push_back(d);
        });
        renderFrame(f.g, *canvas);
        ASSERT_EQ(texts.size(), static_cast<size_t>(kShownCreditLines)) << code;
        int32_t translated = 0;
        for (int i = 0; i < kShownCreditLines; ++i) {
            const DrawCall& t = texts[i];
            translated += t.text != kCredits[i].text;
            // The width counts half the font size for each column that textColumns reports. At
            // size 16, 20 columns span 160 pixels.
            const int32_t width = textColumns(t.text) * canvas->fontState().size / 2;
            EXPECT_GE(t.a[0], 0) << code << ": " << t.text;
            EXPECT_LE(t.a[0] + width, 480) << code << ": " << t.text;
            // Centred where the English line was.
            const int32_t english = static_cast<int32_t>(std::string(kCredits[i].text).size()) * canvas->fontState().size / 2;
            // The centres must agree within a pixel. For example, an English line at x 110 that is
            // 22 bytes long at size 16 is 176 pixels wide, so its centre is 198.
            EXPECT_LE(std::abs((t.a[0] + width / 2) - (kCredits[i].x + english / 2)), 1) << code << ": " << t.text;
        }
        // Names stay as they are, so fewer than ten changed lines would mean the headings were
        // left in English.
        EXPECT_GE(translated, 10) << code << ": the headings and the thanks are translated, the names are not";
    }
}

}  // namespace
