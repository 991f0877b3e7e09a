// The stage overview: one picture of a whole area, drawn in window-sized
// slices into the canvas and put together.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "render/overview.h"
#include "tests/support/test_kit.h"

namespace {

std::vector<uint32_t> readBack(const std::string& path, int& w, int& h) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return {};
    w = s->w, h = s->h;
    std::vector<uint32_t> out;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) out.push_back(row[x] & 0xFFFFFF);
    }
    SDL_FreeSurface(s);
    return out;
}

}  // namespace

namespace {

// Keeps each slice of the overview as it was drawn: a slice is finished
// when the next one starts (the canvas is cleared), the last one when the
// overview is done.
struct SliceKit {
    TestKit kit;
    std::vector<std::vector<uint32_t>> slices;
    SliceKit() {
        kit.onCall = [this](const KitCall& c) {
            if (c.op != "clear") return;
            if (started) slices.push_back(kit.canvas().back());
            started = true;
        };
    }
    void done() { slices.push_back(kit.canvas().back()); }
    bool started = false;
};

}  // namespace

TEST(StageOverview, SlicesMakeOnePictureOfAll17Rows) {
    SliceKit s;
    TestKit& kit = s.kit;
    auto gp = std::make_unique<Game>(newGame(1));
    const std::string path = testing::TempDir() + "overview_test.png";
    std::string error;
    ASSERT_TRUE(writeStageOverview(*gp, kit.canvas(), 1, 1, 0, path, error)) << error;
    s.done();
    int w = 0, h = 0;
    const std::vector<uint32_t> pic = readBack(path, w, h);
    std::remove(path.c_str());
    ASSERT_EQ(h, 17 * 29);
    ASSERT_GE(w, 480);
    const int across = (w + 479) / 480;
    ASSERT_EQ(int(s.slices.size()), 2 * across);
    EXPECT_TRUE(kit.only("flip").empty());   // no slice is ever shown
    // Slices go left to right, the top band first; each is where it belongs.
    for (int i = 0; i < 2 * across; ++i) {
        const int left = (i % across) * 480, top = (i / across) * 420;
        for (int y = 0; y < 420 && top + y < h; y += 7)
            for (int x = 0; x < 480 && left + x < w; x += 5)
                ASSERT_EQ(pic[size_t(top + y) * w + left + x], s.slices[i][size_t(y) * 480 + x] & 0xFFFFFF)
                    << "slice " << i << " at " << x << "," << y;
    }
    // Each slice is drawn with the camera over its part of the area, the top
    // of map row 0 at the top of the picture.
    EXPECT_EQ(gp->scrollX, (across - 1) * 48000);   // the last slice
    EXPECT_EQ(gp->scrollY, -1200 + 42000);
}

TEST(StageOverview, AnUnwritablePathIsAnError) {
    TestKit kit;
    auto gp = std::make_unique<Game>(newGame(1));
    std::string error;
    EXPECT_FALSE(writeStageOverview(*gp, kit.canvas(), 1, 1, 0, "/nonexistent-folder/x.png", error));
    EXPECT_EQ(error, "cannot write '/nonexistent-folder/x.png'");
}
