// Things that must read at one-to-one in the game's own picture, drawn on a
// real (headless) canvas: pipes show their edges against every background and
// a side pipe its rim and mouth, a conveyor shows which way it runs, a
// mushroom platform is a spotted cap on a stem, a falling ceiling is in its
// area's colours, and the hint window's letters keep their insides open.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/play_fixture.h"
#include "game/kinds.h"
#include "platform/canvas.h"
#include "render/draw.h"
#include "render/render.h"

namespace {

struct Picture {
    std::vector<uint32_t> px;
    uint32_t at(int32_t x, int32_t y) const { return px[static_cast<size_t>(y) * 480 + static_cast<size_t>(x)]; }
};

// The frame's picture of the fixture's state, on a canvas of its own. The
// test sprite handles are none of this canvas's pictures, so only what the
// drawing makes itself shows.
Picture drawn(PlayFixture& f) {
    auto canvas = std::make_unique<Canvas>();
    renderFrame(f.g, *canvas);
    return {canvas->shown()};
}

int32_t channel(uint32_t c, int32_t shift) { return static_cast<int32_t>((c >> shift) & 0xFF); }
int32_t distance(uint32_t a, uint32_t b) {
    return std::abs(channel(a, 16) - channel(b, 16)) + std::abs(channel(a, 8) - channel(b, 8)) +
           std::abs(channel(a, 0) - channel(b, 0));
}
// The frame's background: sky, the near-black of the underground and the
// castle, or black.
uint32_t backgroundOf(int32_t theme) {
    if (theme == 1 || theme == 3 || theme == 5) return 0xA0B4FA;
    return theme == 2 || theme == 4 ? 0x0A0A0A : 0x000000;
}

void placeFixture(Game& g, int32_t kind, int32_t x, int32_t y, int32_t w, int32_t h, int32_t variant = 0) {
    g.fixtures.x[3] = x, g.fixtures.y[3] = y, g.fixtures.width[3] = w, g.fixtures.height[3] = h;
    g.fixtures.kind[3] = kind, g.fixtures.variant[3] = variant;
}

}  // namespace

// Scanning into a pipe from the background, the first pixel that differs is
// its edge, and it stands out from that background: black against the sky,
// a green that shows on the near-black underground and castle.
TEST(Looks, PipeEdgesShowOnEveryBackground) {
    struct Piece {
        int32_t kind, w, h;
        bool fromLeft, fromAbove;   // the piece's edged sides
    } pieces[] = {
        {1, 6000, 3000, true, true},     // a rim from the map
        {2, 5000, 3000, true, false},    // an upright body: edged at its sides
        {5, 3900, 5000, false, true},    // a lying body: edged at its top
        {kFixtureSidePipe, 6000, 5800, true, true},
        {kFixturePipe, 6000, 9000, true, true},
    };
    for (int32_t theme = 0; theme <= 5; ++theme)
        for (const Piece& p : pieces) {
            PlayFixture f;
            f.g.stageTheme = theme;
            placeFixture(f.g, p.kind, 20000, 15000, p.w, p.h);
            const Picture pic = drawn(f);
            const uint32_t sky = backgroundOf(theme);
            const int32_t midX = 200 + p.w / 200, midY = 150 + p.h / 200;
            ASSERT_EQ(pic.at(150, 100), sky) << "theme " << theme;
            if (p.fromLeft) {
                int32_t x = 150;
                while (x < midX && pic.at(x, midY) == sky) ++x;
                ASSERT_LT(x, midX) << "kind " << p.kind << " theme " << theme;
                EXPECT_GE(distance(pic.at(x, midY), sky), 90)
                    << "kind " << p.kind << " theme " << theme << " left edge " << std::hex << pic.at(x, midY);
            }
            if (p.fromAbove) {
                int32_t y = 100;
                while (y < midY && pic.at(midX, y) == sky) ++y;
                ASSERT_LT(y, midY) << "kind " << p.kind << " theme " << theme;
                EXPECT_GE(distance(pic.at(midX, y), sky), 90)
                    << "kind " << p.kind << " theme " << theme << " top edge " << std::hex << pic.at(midX, y);
            }
        }
}

// A side pipe is entered from the left: its rim stands at the left end,
// taller than the body behind it, with a dark mouth in its face; and nothing
// of it rises above the pipe's top, where the player stands.
TEST(Looks, ASidePipeHasItsRimAndMouthOnTheLeft) {
    for (int32_t theme : {1, 2, 4}) {
        PlayFixture f;
        f.g.stageTheme = theme;
        placeFixture(f.g, kFixtureSidePipe, 20000, 15000, 6000, 5800);   // pixels x 200-259, y 151-208
        const Picture pic = drawn(f);
        const uint32_t sky = backgroundOf(theme);
        for (int32_t x = 195; x < 265; ++x) EXPECT_EQ(pic.at(x, 150), sky) << "above the pipe at x " << x;
        // Just under the top: the rim is there, the body's top is lower.
        EXPECT_NE(pic.at(210, 152), sky) << "theme " << theme;
        EXPECT_EQ(pic.at(250, 152), sky) << "theme " << theme;
        EXPECT_NE(pic.at(250, 160), sky) << "theme " << theme;
        // The mouth: dark pixels, green rather than black, in the rim's face.
        int32_t mouth = 0;
        for (int32_t x = 200; x < 212; ++x) {
            const uint32_t c = pic.at(x, 180);
            if (c != sky && channel(c, 8) < 80 && channel(c, 8) > channel(c, 16) && channel(c, 8) > channel(c, 0))
                ++mouth;
        }
        EXPECT_GE(mouth, 3) << "theme " << theme;
    }
}

// A conveyor is not pipe green, and its chevrons point the way it carries
// the player: kind 3 to the right, kind 2 to the left.
TEST(Looks, AConveyorShowsWhichWayItRuns) {
    for (int32_t kind : {2, 3}) {
        PlayFixture f;
        f.g.lifts.x[2] = 10000, f.g.lifts.y[2] = 20000, f.g.lifts.width[2] = 11600, f.g.lifts.kind[2] = kind;
        const Picture pic = drawn(f);
        // The chevrons' pixels (yellow) in the belt's rows: where the point
        // is, they lie further along than at their ends.
        int64_t tipX = 0, tipN = 0, endX = 0, endN = 0;
        int32_t drawnPixels = 0;
        for (int32_t y = 200; y < 214; ++y)
            for (int32_t x = 95; x < 220; ++x) {
                const uint32_t c = pic.at(x, y);
                if (c == 0xA0B4FA) continue;
                ++drawnPixels;
                EXPECT_FALSE(channel(c, 8) > 150 && channel(c, 16) < 60 && channel(c, 0) < 60)
                    << "pipe green at " << x << "," << y;
                if (!(channel(c, 16) > 200 && channel(c, 8) > 150 && channel(c, 0) < 100)) continue;
                if (y == 207) tipX += x, ++tipN;
                if (y == 204 || y == 210) endX += x, ++endN;
            }
        EXPECT_EQ(pic.at(150, 199), 0xA0B4FAU);   // nothing above the surface
        EXPECT_EQ(pic.at(150, 214), 0xA0B4FAU);   // nor below the belt
        EXPECT_GT(drawnPixels, 116 * 14 * 3 / 4);
        ASSERT_GE(tipN, 5);
        ASSERT_GE(endN, 10);
        const double tip = static_cast<double>(tipX) / tipN, ends = static_cast<double>(endX) / endN;
        if (kind == 3) EXPECT_GT(tip, ends + 1.5);
        else EXPECT_LT(tip, ends - 1.5);
    }
}

// A mushroom platform: its cap's top is the surface the player stands on,
// the cap is spotted, and a stem stands under its middle.
TEST(Looks, AMushroomIsASpottedCapOnAStem) {
    PlayFixture f;
    f.g.lifts.x[2] = 10000, f.g.lifts.y[2] = 20000, f.g.lifts.width[2] = 8700, f.g.lifts.kind[2] = 10;
    const Picture pic = drawn(f);
    const uint32_t sky = 0xA0B4FA;
    for (int32_t x = 95; x < 195; ++x) EXPECT_EQ(pic.at(x, 199), sky) << x;
    for (int32_t x = 110; x < 177; ++x) EXPECT_NE(pic.at(x, 200), sky) << "the cap's top at " << x;
    int32_t spots = 0;
    for (int32_t y = 201; y < 228; ++y)
        for (int32_t x = 101; x < 186; ++x) {
            const uint32_t c = pic.at(x, y);
            spots += channel(c, 16) > 220 && channel(c, 8) > 200 && channel(c, 0) > 170;
        }
    EXPECT_GE(spots, 40);
    // The stem, 20 pixels in from each side, down to the foot of the window.
    for (int32_t y : {240, 300, 419}) {
        EXPECT_EQ(pic.at(118, y), sky) << y;
        EXPECT_NE(pic.at(121, y), sky) << y;
        EXPECT_NE(pic.at(165, y), sky) << y;
        EXPECT_EQ(pic.at(168, y), sky) << y;
    }
}

// Every part of a falling ceiling of bricks is drawn in its area's colours:
// the theme's own brick, whichever part it is.
TEST(Looks, AFallingCeilingIsInItsThemesBricksInEveryPart) {
    for (int32_t theme = 0; theme <= 5; ++theme)
        for (int32_t variant : {0, 1, 2}) {
            PlayFixture f;
            f.g.stageTheme = theme;
            placeFixture(f.g, kFixtureFallingRow, 10000, 4600, 8700, 3000, variant);
            f.draw();
            int32_t bricks = 0;
            for (const KitCall& c : f.kit->images()) {
                if (c.a[1] != 46) continue;
                EXPECT_EQ(c.a[2], H(1 + themeRowOffset(theme), kGroupBlock)) << "theme " << theme << " variant " << variant;
                ++bricks;
            }
            EXPECT_EQ(bricks, 3) << "theme " << theme << " variant " << variant;
        }
}

// The hint window's text at one-to-one: in "ME?" of hint 100's first line
// ("HUH? ME?", starting at x 66, ten pixels a letter) some row crosses the M
// three times, its legs and its middle apart.
TEST(Looks, TheHintWindowsLettersKeepTheirInsidesOpen) {
    PlayFixture f;
    f.g.hintId = 100;
    f.g.shown.hintState = kHintText;
    f.g.shown.hintWindowHeight = 18300;
    const Picture pic = drawn(f);
    int32_t bestRuns = 0, lit = 0;
    for (int32_t y = 46; y < 70; ++y) {
        int32_t runs = 0;
        bool inside = false;
        for (int32_t x = 116; x < 126; ++x) {
            const bool on = pic.at(x, y) == 0xFFFFFF;
            lit += on;
            if (on && !inside) ++runs;
            inside = on;
        }
        bestRuns = std::max(bestRuns, runs);
    }
    EXPECT_GT(lit, 20);   // the M is there
    EXPECT_GE(bestRuns, 3);
}
