// How the window draws without a graphics card and paces its frames, in the
// parts that need no display: the picture scaled into a window's own pixels
// (only the rows that changed), the black around it, the choice of a
// graphics card and of refreshes per frame, and the clock whose waits end on
// the millisecond a frame's budget runs out.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/sdl/display_choice.h"
#include "platform/sdl/frame_clock.h"
#include "platform/sdl/picture_blit.h"

namespace {

// A window's pixels: a size, rows `pitch` pixels apart, filled with a marker
// so that untouched pixels show.
struct Pixels {
    PixelSize size;
    int32_t pitch;
    std::vector<uint32_t> p;
    Pixels(int32_t w, int32_t h, int32_t extra = 3) : size{w, h}, pitch(w + extra), p(size_t(pitch) * h, 0x12345678u) {}
    PixelTarget target(uint32_t opaque = 0) {
        return {reinterpret_cast<uint8_t*>(p.data()), pitch * 4, size, opaque};
    }
    uint32_t at(int32_t x, int32_t y) const { return p[size_t(y) * pitch + x]; }
};

std::vector<uint32_t> pattern(int32_t w, int32_t h, uint32_t salt = 0) {
    std::vector<uint32_t> v(size_t(w) * h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) v[size_t(y) * w + x] = ((x * 37 + y * 101 + salt) * 2654435761u) & 0xFFFFFF;
    return v;
}

}  // namespace

TEST(PictureBlit, EachPicturePixelBecomesASharpSquareAndNothingElseIsTouched) {
    struct Case {
        int32_t scale, x, y;
        uint32_t opaque;
    } cases[] = {{1, 0, 0, 0}, {2, 3, 1, 0}, {3, 5, 2, 0xFF000000u}, {5, 0, 4, 0}};
    const int32_t w = 7, h = 5;
    const std::vector<uint32_t> picture = pattern(w, h);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " at " << c.x << ", " << c.y);
        Pixels to(c.x + w * c.scale + 2, c.y + h * c.scale + 1);
        std::vector<PixelRect> changed;
        blitPicture(picture.data(), w, h, c.scale, to.target(c.opaque), c.x, c.y, nullptr, changed);
        for (int32_t y = 0; y < to.size.h; ++y)
            for (int32_t x = 0; x < to.size.w; ++x) {
                const bool inside = x >= c.x && y >= c.y && x < c.x + w * c.scale && y < c.y + h * c.scale;
                const uint32_t want =
                    inside ? picture[size_t((y - c.y) / c.scale) * w + (x - c.x) / c.scale] | c.opaque : 0x12345678u;
                ASSERT_EQ(to.at(x, y), want) << x << ", " << y;
            }
        EXPECT_EQ(changed, (std::vector<PixelRect>{{c.x, c.y, w * c.scale, h * c.scale}}));
    }
}

TEST(PictureBlit, OnlyTheRowsThatChangedAreDrawnAndHandedOver) {
    const int32_t w = 6, h = 8, scale = 2;
    std::vector<uint32_t> first = pattern(w, h), second = first;
    second[1 * w + 4] ^= 0x10;                 // row 1
    for (int32_t x = 0; x < w; ++x) second[size_t(3 * w + x)] ^= 0x2000;   // rows 3 and 4
    second[4 * w] ^= 0x1;
    second[7 * w + 5] ^= 0x100000;             // the last row
    Pixels to(w * scale + 4, h * scale + 2);
    std::vector<uint32_t> shown = first;
    std::vector<PixelRect> changed;
    blitPicture(first.data(), w, h, scale, to.target(), 2, 1, nullptr, changed);
    // Rows that did not change are left alone: mark them to see.
    for (int32_t y = 0; y < to.size.h; ++y) to.p[size_t(y) * to.pitch] = 0xABCDEFu;
    changed.clear();
    blitPicture(second.data(), w, h, scale, to.target(), 2, 1, &shown, changed);
    EXPECT_EQ(shown, second);
    EXPECT_EQ(changed, (std::vector<PixelRect>{{2, 1 + 1 * scale, w * scale, 1 * scale},
                                               {2, 1 + 3 * scale, w * scale, 2 * scale},
                                               {2, 1 + 7 * scale, w * scale, 1 * scale}}));
    for (int32_t y = 0; y < h * scale; ++y)
        for (int32_t x = 0; x < w * scale; ++x)
            ASSERT_EQ(to.at(2 + x, 1 + y), second[size_t(y / scale) * w + x / scale]) << x << ", " << y;
    // The same picture again: nothing drawn, nothing to hand over.
    changed.clear();
    blitPicture(second.data(), w, h, scale, to.target(), 2, 1, &shown, changed);
    EXPECT_TRUE(changed.empty());
}

TEST(PictureBlit, APictureThatDoesNotFitIsNotDrawn) {
    const std::vector<uint32_t> picture = pattern(4, 4);
    for (const PixelRect at : {PixelRect{-1, 0, 0, 0}, PixelRect{0, -1, 0, 0}, PixelRect{1, 0, 0, 0},
                               PixelRect{0, 1, 0, 0}}) {
        Pixels to(8, 8, 0);
        std::vector<PixelRect> changed;
        blitPicture(picture.data(), 4, 4, 2, to.target(), at.x, at.y, nullptr, changed);
        EXPECT_TRUE(changed.empty());
        EXPECT_EQ(to.at(0, 0), 0x12345678u);
    }
}

TEST(PictureBlit, TheBlackAroundThePicture) {
    Pixels to(10, 7);
    fillAround(to.target(0xFF000000u), {2, 1, 5, 4});
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 7 && y >= 1 && y < 5;
            EXPECT_EQ(to.at(x, y), inside ? 0x12345678u : 0xFF000000u) << x << ", " << y;
        }
    Pixels all(4, 3);
    fillAround(all.target(), {});   // no picture: all black
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(all.at(x, y), 0u);
}

TEST(DisplayChoice, RefreshesPerFrame) {
    struct Case {
        int32_t budget, hz, refreshes;
    } cases[] = {
        {33, 60, 2},   // 30 frames a second, each shown twice
        {16, 60, 1},   // 60 a second, once each
        {33, 120, 4}, {16, 120, 2},
        {33, 59, 2},   // 33.9 ms: 2.7 % longer
        {16, 59, 0},   // 16.95 ms: 6 % longer is too slow a game
        {33, 144, 0},  // 4.75 refreshes: no whole number fits
        {16, 144, 0},
        {33, 75, 0}, {33, 50, 0},
        {33, 30, 1},   // one refresh of a 30 Hz display
        {16, 30, 0},
        {33, 0, 0},    // unknown rate
        {0, 60, 0}, {-16, 60, 0}, {33, -60, 0}, {33, 100000, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(refreshesPerFrame(c.budget, c.hz), c.refreshes) << c.budget << " ms at " << c.hz << " Hz";
}

TEST(DisplayChoice, GlRenderersThatDrawInSoftware) {
    for (const char* software : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa X11 swrast",
                                 "Software Rasterizer", "Google SwiftShader", "LLVMPIPE"})
        EXPECT_TRUE(isSoftwareGlRenderer(software)) << software;
    for (const char* card : {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)",
                             "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2",
                             "virgl", ""})
        EXPECT_FALSE(isSoftwareGlRenderer(card)) << card;
}

TEST(DisplayChoice, ARenderNodeMeansAGraphicsDevice) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("pelkin-dri-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(hasRenderNode(dir.string()));   // no folder
    std::filesystem::create_directories(dir);
    EXPECT_FALSE(hasRenderNode(dir.string()));   // an empty one
    std::ofstream(dir / "card0").put('x');
    EXPECT_FALSE(hasRenderNode(dir.string()));   // a card without a render node
    std::ofstream(dir / "renderD128").put('x');
    EXPECT_TRUE(hasRenderNode(dir.string()));
    std::filesystem::remove_all(dir);
}

TEST(FrameClock, AWaitEndsOnTheMillisecondTheBudgetRunsOut) {
    FrameClock clock;
    const int64_t start = clock.milliseconds();
    // The instant the clock reaches start + 33: 33 ms after the instant it
    // reached start, whenever within that millisecond it was read.
    const int64_t end = clock.instantAfter(33);
    EXPECT_EQ(clock.instantAfter(0) + 33 * 1000000, end);
    EXPECT_LE(end - FrameClock::systemNanoseconds(), 33 * 1000000);
    FrameClock::sleepUntil(end);
    EXPECT_GE(FrameClock::systemNanoseconds(), end);
    EXPECT_GE(clock.milliseconds(), start + 33);
}

TEST(FrameClock, StandsStillWhilePaused) {
    FrameClock clock;
    clock.pause();
    const int64_t paused = clock.milliseconds();
    FrameClock::sleepUntil(FrameClock::systemNanoseconds() + 5 * 1000000);
    EXPECT_EQ(clock.milliseconds(), paused);
    const int64_t resumed = FrameClock::systemNanoseconds();
    clock.resume();
    const int64_t after = clock.milliseconds();
    // The pause is off the clock: it goes on from where it stood.
    EXPECT_LE(after - paused, (FrameClock::systemNanoseconds() - resumed) / 1000000 + 1);
}
