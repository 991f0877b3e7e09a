// The record overlay covers nothing solid in any area: every area is built
// and its view scrolled from the start to the end, one tile at a time, and
// at each step the overlay's box, placed as the program places it, shows
// nothing but the background in a picture of the area's solid things (the
// ground, bricks, pipes, walls, lifts).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/kinds.h"
#include "game/stage/catalogue.h"
#include "platform/canvas.h"
#include "program/options.h"
#include "render/draw.h"
#include "render/overlay_place.h"
#include "render/overview.h"
#include "render/paint.h"
#include "render/program_layers.h"
#include "save/record.h"
#include "tests/program/player_rig.h"

namespace {

TEST(OverlayPlace, TheOverlayCoversNothingSolidInAnyViewOfAnyArea) {
    rig::LoadedGame lg;
    ASSERT_TRUE(lg.started);
    Game& g = *lg.game;
    Canvas& canvas = lg.media->canvas;
    // The widest overlay the game shows: the RUN line with large figures.
    OverlayView v;
    v.stage = "2-4", v.stageDeaths = 999, v.runDeaths = 9999, v.runTime = "59:59.99";
    int32_t w = 0, h = 0;
    recordOverlaySize(v, w, h);
    ASSERT_GT(w, 150);
    int32_t lowest = 0;
    std::string lowestWhere;
    for (const CatalogueArea& a : catalogueAreas()) {
        buildAreaAlone(g, a.key);
        std::vector<uint32_t> overview;
        int32_t width = 0;
        std::string error;
        ASSERT_TRUE(drawAreaPixels(g, canvas, false, overview, width, error)) << error;
        g.scrollY = 0;
        const int32_t last = std::min(g.scrollLimit, std::max(0, width - 480) * 100);
        ScreenBox box{6, 4, w, h};
        int32_t views = 0;
        for (int32_t scroll = 0;; scroll = std::min(last, scroll + 2900)) {
            g.scrollX = scroll;
            box = placeOverlay(g, w, h, &box);
            // Only the solid things, over the stage's background.
            Paint d{canvas, g};
            startFrame(d);
            const uint32_t background = canvas.back()[0];
            drawLifts(d);
            drawBlocks(d);
            drawFixtures(d);
            drawFixturesOver(d);
            const std::vector<uint32_t>& picture = canvas.back();
            int32_t covered = 0, firstX = 0, firstY = 0;
            for (int32_t y = std::max(0, box.y); y < std::min(420, box.y + box.h); ++y)
                for (int32_t x = std::max(0, box.x); x < std::min(480, box.x + box.w); ++x)
                    if (picture[static_cast<size_t>(y) * 480 + x] != background && covered++ == 0) firstX = x, firstY = y;
            EXPECT_EQ(covered, 0) << a.name << " at scroll " << scroll / 100 << ": the overlay at " << box.x
                                  << "," << box.y << " covers " << firstX << "," << firstY;
            if (box.y > lowest) lowest = box.y, lowestWhere = a.name + " at " + std::to_string(scroll / 100);
            ++views;
            if (scroll >= last) break;
        }
        EXPECT_GT(views, 0);
    }
    // It stays in the upper part of the view, above the floors the play
    // runs on (the lowest: under the falling ceilings of 1-4).
    EXPECT_LE(lowest + h, 260) << lowestWhere;
    std::cout << "the lowest place: y " << lowest << " (" << lowestWhere << ")\n";
}

}  // namespace
