// The PNG writer (the overview pictures), read back by an independent
// decoder.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/png.h"

namespace {

// Loads the file with SDL_image and converts it to SDL's packed 32-bit RGB format, so each pixel
// reads as one uint32_t. If loading or converting fails, it returns an empty vector and leaves w
// and h untouched.
std::vector<uint32_t> readBack(const std::string& path, int& w, int& h) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return {};
    w = s->w, h = s->h;
    std::vector<uint32_t> out;
    for (int y = 0; y < h; ++y) {
        // Rows are pitch bytes apart, and pitch can exceed w * 4. Each row's start is therefore
        // found from the byte pointer before it is read as 32-bit pixels.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        // Masking off the unused top byte leaves 0xRRGGBB, the same form the test hands to
        // writePng.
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
        // A multiplicative hash spreads the colours, e.g. i = 1 gives 2654435761 & 0xFFFFFF =
        // 0x3779B1.
        for (int i = 0; i < w * h; ++i) pixels[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
        const std::string path = testing::TempDir() + "overview_png_test.png";
        ASSERT_TRUE(writePng(path, pixels, w, h));
        int rw = 0, rh = 0;
        const std::vector<uint32_t> back = readBack(path, rw, rh);
        std::remove(path.c_str());
        // ASSERT rather than EXPECT: a failed read leaves rw and rh at 0 and back empty, so the
        // pixel comparison below would say nothing useful.
        ASSERT_EQ(rw, w);
        ASSERT_EQ(rh, h);
        EXPECT_TRUE(back == pixels) << w << "x" << h;
    }
}

TEST(OverviewPng, AnUnwritablePathFails) {
    EXPECT_FALSE(writePng("/nonexistent-folder/x.png", std::vector<uint32_t>(4, 0), 2, 2));
}
