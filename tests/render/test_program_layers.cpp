// The program's layers as drawing alone: the overlay keeps to its corner and
// puts the text settings back; a menu screen draws the game's sky and its
// selected line; a ghost is an outline around where the hero would be.
#include <gtest/gtest.h>

#include "game/game.h"
#include "platform/canvas.h"
#include "render/program_layers.h"

namespace {

struct Headless {
    std::unique_ptr<Canvas> kit = std::make_unique<Canvas>();
    std::vector<uint32_t> drawn(const std::function<void(Canvas&)>& draw) {
        kit->clear();
        kit->drawBox(0, 0, 480, 420, kit->colour(160, 180, 250), 1);
        draw(*kit);
        kit->flip();
        return kit->shown();
    }
};

TEST(ProgramLayers, TheOverlayKeepsToTheTopLeftCornerAndToTheGamesFont) {
    Headless h;
    h.kit->setFontSize(20);
    h.kit->setFontThickness(5);
    const std::vector<uint32_t> sky = h.drawn([](Canvas&) {});
    OverlayView v;
    v.stage = "2-4", v.stageDeaths = 123, v.runDeaths = 4567, v.runTime = "1:02:03.45";
    const std::vector<uint32_t> with = h.drawn([&](Canvas& k) { drawRecordOverlay(k, v); });
    int32_t inside = 0, outside = 0;
    for (int32_t y = 0; y < 420; ++y)
        for (int32_t x = 0; x < 480; ++x)
            if (with[y * 480 + x] != sky[y * 480 + x]) ++(x < 240 && y < 40 ? inside : outside);
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(h.kit->fontState().size, 20);
    EXPECT_EQ(h.kit->fontState().thickness, 5);
    EXPECT_EQ(h.kit->fontState().edged, 0);
    // Practice shows no run, so a shorter second line.
    v.practice = true;
    const std::vector<uint32_t> practice = h.drawn([&](Canvas& k) { drawRecordOverlay(k, v); });
    int32_t right = 0;
    for (int32_t y = 20; y < 40; ++y)
        for (int32_t x = 100; x < 240; ++x) right += practice[y * 480 + x] != sky[y * 480 + x];
    EXPECT_EQ(right, 0);
}

TEST(ProgramLayers, AnOutlineRingsAnImagesVisiblePixelsOnly) {
    Headless h;
    // A 4 x 4 picture with a 2 x 2 solid middle.
    std::vector<uint32_t> px(16, 0);
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 3; ++x) px[y * 4 + x] = 0xff000000u;
    const int32_t image = h.kit->makeImage(4, 4, px);
    ASSERT_GT(image, 0);
    const std::vector<uint32_t> out = h.drawn([&](Canvas& k) { k.drawImageOutline(100, 100, image, 0xffffff, 255, 0); });
    auto at = [&](int x, int y) { return out[y * 480 + x]; };
    EXPECT_EQ(at(101, 101), 0xa0b4faU);   // the solid pixels stay as they were
    EXPECT_EQ(at(100, 101), 0xffffffU);   // left of them
    EXPECT_EQ(at(103, 102), 0xffffffU);   // right of them
    EXPECT_EQ(at(101, 103), 0xffffffU);   // below
    EXPECT_EQ(at(100, 100), 0xa0b4faU);   // the corner does not touch them
}

TEST(ProgramLayers, AMenuScreenDrawsTheSkyItsLinesAndItsPrompt) {
    Headless h;
    std::unique_ptr<Game> g = std::make_unique<Game>(newGame(1));
    MenuView v;
    v.title = "SETTINGS";
    for (int i = 0; i < 3; ++i) {
        MenuLine line;
        line.cells = {{20, "Line " + std::to_string(i), false}, {300, "X", false}};
        line.selected = i == 1;
        line.selectedCell = 1;
        v.lines.push_back(line);
    }
    v.keys = "F1/B: BACK";
    const std::vector<uint32_t> out = h.drawn([&](Canvas& k) { drawMenuScreen(*g, k, v); });
    EXPECT_EQ(out[5 * 480 + 5], 0xa0b4faU);            // the sky
    EXPECT_EQ(out[(44 + 22 + 3) * 480 + 200], 0xffffffU); // the selected line's band
    EXPECT_EQ(out[(44 + 22 + 3) * 480 + 298], 0xfadc50U); // its selected cell
    v.prompt = "Press the new key (5)";
    const std::vector<uint32_t> prompt = h.drawn([&](Canvas& k) { drawMenuScreen(*g, k, v); });
    EXPECT_EQ(prompt[175 * 480 + 240], 0x000000U);      // the prompt's box
}

}  // namespace
