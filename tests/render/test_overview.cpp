// The stage overview: one picture of a whole area, drawn in window-sized
// slices through the kit and put together.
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

// A kit whose picture turns the plain colour 1, 2, 3... as each slice
// begins (the draw target is set), so the slices of the overview can be told
// apart. The overview reads each slice before it would be shown.
struct SliceKit {
    TestKit kit;
    int slices = 0;
    SliceKit() {
        kit.onCall = [this](const KitCall& c) {
            if (c.op != "target") return;
            ++slices;
            std::fill(kit.picture.begin(), kit.picture.end(), uint32_t(slices));
        };
    }
};

}  // namespace

TEST(StageOverview, SlicesMakeOnePictureOfAll17Rows) {
    SliceKit s;
    TestKit& kit = s.kit;
    auto gp = std::make_unique<Game>(newGame(1));
    const std::string path = testing::TempDir() + "overview_test.png";
    std::string error;
    ASSERT_TRUE(writeStageOverview(*gp, kit, 1, 1, 0, path, error)) << error;
    int w = 0, h = 0;
    const std::vector<uint32_t> pic = readBack(path, w, h);
    std::remove(path.c_str());
    ASSERT_EQ(h, 17 * 29);
    ASSERT_GE(w, 480);
    const int across = (w + 479) / 480;
    EXPECT_EQ(s.slices, 2 * across);
    EXPECT_TRUE(kit.only("flip").empty());   // no slice is ever shown
    // Slices go left to right, the top band first.
    for (int y : {0, 419, 420, 492})
        for (int x = 0; x < w; x += 239) {
            const uint32_t slice = uint32_t((y >= 420 ? across : 0) + x / 480 + 1);
            ASSERT_EQ(pic[size_t(y) * w + x], slice) << x << "," << y;
        }
    // Each slice is drawn with the camera over its part of the area, the top
    // of map row 0 at the top of the picture.
    EXPECT_EQ(int(kit.only("target").size()), s.slices);
    EXPECT_EQ(gp->scrollX, (across - 1) * 48000);   // the last slice
    EXPECT_EQ(gp->scrollY, -1200 + 42000);
}

TEST(StageOverview, AKitThatShowsNoPictureOrAnUnwritablePathIsAnError) {
    {
        TestKit kit;
        kit.picture.clear();
        auto gp = std::make_unique<Game>(newGame(1));
        std::string error;
        EXPECT_FALSE(writeStageOverview(*gp, kit, 1, 1, 0, testing::TempDir() + "x.png", error));
        EXPECT_EQ(error, "the kit shows no picture");
    }
    {
        TestKit kit;
        auto gp = std::make_unique<Game>(newGame(1));
        std::string error;
        EXPECT_FALSE(writeStageOverview(*gp, kit, 1, 1, 0, "/nonexistent-folder/x.png", error));
        EXPECT_EQ(error, "cannot write '/nonexistent-folder/x.png'");
    }
}
