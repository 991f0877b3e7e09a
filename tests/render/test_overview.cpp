// The PNG writer of the overview pictures, read back by an independent
// decoder.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/png.h"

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

TEST(OverviewPng, ReadsBackPixelForPixel) {
    // A small picture, and one whose data spans several stored blocks.
    for (auto [w, h] : {std::pair{3, 2}, std::pair{700, 97}}) {
        std::vector<uint32_t> pixels(size_t(w) * h);
        for (int i = 0; i < w * h; ++i) pixels[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
        const std::string path = testing::TempDir() + "overview_png_test.png";
        ASSERT_TRUE(writePng(path, pixels, w, h));
        int rw = 0, rh = 0;
        const std::vector<uint32_t> back = readBack(path, rw, rh);
        std::remove(path.c_str());
        ASSERT_EQ(rw, w);
        ASSERT_EQ(rh, h);
        EXPECT_TRUE(back == pixels) << w << "x" << h;
    }
}

TEST(OverviewPng, AnUnwritablePathFails) {
    EXPECT_FALSE(writePng("/nonexistent-folder/x.png", std::vector<uint32_t>(4, 0), 2, 2));
}

#include "game/game.h"
#include "recording_kit.h"
#include "render/overview.h"

namespace {

// Shows a plain picture in the colour 1, 2, 3... of each flip, so the
// slices of the overview can be told apart.
class SliceKit : public RecordingKit {
public:
    int flips = 0;
    std::vector<uint32_t> shown = std::vector<uint32_t>(480 * 420, 0);
    void flipScreen() override {
        ++flips;
        std::fill(shown.begin(), shown.end(), uint32_t(flips));
    }
    const std::vector<uint32_t>& shownPicture() const override { return shown; }
};

}  // namespace

TEST(StageOverview, SlicesMakeOnePictureOfAll17Rows) {
    SliceKit kit;
    auto gp = std::make_unique<Game>(newGame(&kit, 1));
    const std::string path = testing::TempDir() + "overview_test.png";
    std::string error;
    ASSERT_TRUE(writeStageOverview(*gp, 1, 1, 0, path, error)) << error;
    int w = 0, h = 0;
    const std::vector<uint32_t> pic = readBack(path, w, h);
    std::remove(path.c_str());
    ASSERT_EQ(h, 17 * 29);
    ASSERT_GE(w, 480);
    const int across = (w + 479) / 480;
    EXPECT_EQ(kit.flips, 2 * across);
    // Slices go left to right, the top band first.
    for (int y : {0, 419, 420, 492})
        for (int x = 0; x < w; x += 239) {
            const uint32_t slice = uint32_t((y >= 420 ? across : 0) + x / 480 + 1);
            ASSERT_EQ(pic[size_t(y) * w + x], slice) << x << "," << y;
        }
    // Each slice is drawn with the camera over its part of the area, the top
    // of map row 0 at the top of the picture.
    EXPECT_EQ(int(kit.only("target").size()), kit.flips);
    EXPECT_EQ(gp->scrollX, (across - 1) * 48000);   // the last slice
    EXPECT_EQ(gp->scrollY, -1200 + 42000);
}

TEST(StageOverview, NoKitIsAnError) {
    auto gp = std::make_unique<Game>(newGame(nullptr, 1));
    std::string error;
    EXPECT_FALSE(writeStageOverview(*gp, 1, 1, 0, testing::TempDir() + "x.png", error));
    EXPECT_FALSE(error.empty());
}
