// The window's arithmetic: the size it opens at on a screen, where the
// picture goes in a window of any size (and of the size it really has), and
// the smooth shrinking below one-to-one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/window_scale.h"

TEST(WindowScale, OpensAtTheLargestWholeMultipleThatFitsTheUsableArea) {
    struct Case {
        PixelSize usable, frame;
        int32_t scale;
    } cases[] = {
        {{1920, 1080}, {0, 0}, 2},    // 960 x 840
        {{1920, 1040}, {0, 0}, 2},    // a panel at the bottom
        {{1920, 1080}, {0, 241}, 1},  // a frame too tall for 840 + it
        {{1920, 1080}, {0, 240}, 2},  // exactly fits
        {{1366, 768}, {0, 0}, 1},
        {{1280, 800}, {0, 0}, 1},
        {{1280, 1024}, {0, 0}, 2},
        {{1440, 900}, {2, 30}, 2},
        {{2560, 1440}, {0, 0}, 3},    // 1440 x 1260
        {{3840, 2160}, {0, 0}, 5},    // 2400 x 2100
        {{1919, 2160}, {0, 0}, 3},    // the width decides
        {{960, 839}, {0, 0}, 1},      // one pixel short of 2x
        {{400, 300}, {0, 0}, 1},      // smaller than the picture: still 1x
        {{0, 0}, {0, 0}, 1},          // the screen could not be asked
        {{-5, 7}, {-3, -3}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.usable.w << " x " << c.usable.h << " frame " << c.frame.w << " x "
                                        << c.frame.h);
        EXPECT_EQ(windowScaleFor(c.usable, c.frame), c.scale);
        EXPECT_EQ(windowSizeFor(c.usable, c.frame), (PixelSize{480 * c.scale, 420 * c.scale}));
    }
}

TEST(WindowScale, PictureRectangleForADrawable) {
    struct Case {
        PixelSize drawable;
        PixelRect rect;
    } cases[] = {
        {{480, 420}, {0, 0, 480, 420}},
        {{960, 840}, {0, 0, 960, 840}},
        {{1920, 1080}, {480, 120, 960, 840}},   // fullscreen on 1920 x 1080: 2x with bars
        {{1300, 700}, {410, 140, 480, 420}},    // 1x: 2x does not fit the height
        {{2560, 1440}, {560, 90, 1440, 1260}},  // 3x
        {{1920, 1680}, {0, 0, 1920, 1680}},     // a 960 x 840 window on a 2x HiDPI screen: 4x
        {{3840, 2160}, {720, 30, 2400, 2100}},  // 5x
        {{240, 210}, {0, 0, 240, 210}},         // smaller: proportions kept
        {{400, 400}, {0, 25, 400, 350}},        // narrower: the width decides
        {{479, 1000}, {0, 290, 479, 419}},
        {{600, 300}, {129, 0, 342, 300}},       // wider: the height decides
        {{1, 1}, {0, 0, 1, 1}},
        {{0, 0}, {0, 0, 0, 0}},                 // a minimised window
        {{-1, 500}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictureRectFor(c.drawable), c.rect) << c.drawable.w << " x " << c.drawable.h;
}

TEST(WindowScale, EveryDrawableGetsACentredPictureOfTheRightShape) {
    for (int32_t w = 1; w <= 2000; w += 37)
        for (int32_t h = 1; h <= 1800; h += 41) {
            const PixelRect r = pictureRectFor({w, h});
            SCOPED_TRACE(testing::Message() << w << " x " << h);
            ASSERT_GE(r.x, 0);
            ASSERT_GE(r.y, 0);
            ASSERT_LE(r.x + r.w, w);
            ASSERT_LE(r.y + r.h, h);
            // Centred: the bars on either side differ by at most a pixel.
            ASSERT_LE(w - r.w - 2 * r.x, 1);
            ASSERT_LE(h - r.h - 2 * r.y, 1);
            if (w >= 480 && h >= 420) {
                // Whole multiples only, and the largest that fits.
                ASSERT_EQ(r.w % 480, 0);
                ASSERT_EQ(r.w / 480 * 420, r.h);
                ASSERT_TRUE(r.w + 480 > w || r.h + 420 > h);
            } else {
                // Touches two opposite edges, within a pixel of 480 : 420.
                ASSERT_TRUE(r.w == w || r.h == h);
                ASSERT_LE(std::abs(int64_t{r.w} * 420 - int64_t{r.h} * 480), 480);
            }
        }
}

TEST(WindowScale, ThePictureGoesWhereTheWindowReallyIs) {
    // The drawable SDL renders into and the window's real size as the X
    // server reports it, step by step; the picture must always land in the
    // part of the drawable the screen shows. Without a window manager SDL
    // takes fullscreen for granted while the window keeps its size.
    struct Step {
        const char* what;
        PixelSize output, shown;
        PixelRect rect;
    } steps[] = {
        {"opened at 2x", {960, 840}, {960, 840}, {0, 0, 960, 840}},
        {"F11, no window manager", {1920, 1080}, {960, 840}, {0, 0, 960, 840}},
        {"F11 again, no window manager", {1920, 1080}, {960, 840}, {0, 0, 960, 840}},
        {"the same on a 1280 x 1024 screen", {1280, 1024}, {960, 840}, {0, 0, 960, 840}},
        {"F11, before the window manager acts", {1920, 1080}, {960, 840}, {0, 0, 960, 840}},
        {"the window manager made it fullscreen", {1920, 1080}, {1920, 1080}, {480, 120, 960, 840}},
        {"F11 off, before the window manager acts", {960, 840}, {1920, 1080}, {0, 0, 960, 840}},
        {"resized by hand", {700, 500}, {700, 500}, {110, 40, 480, 420}},
        {"a display server that cannot be asked", {1920, 1680}, {0, 0}, {0, 0, 1920, 1680}},
        {"minimised", {0, 0}, {960, 840}, {0, 0, 0, 0}},
        {"shrunk below the picture", {1920, 1080}, {300, 300}, {0, 19, 300, 262}},
    };
    for (const Step& s : steps)
        EXPECT_EQ(pictureRectFor(shownDrawable(s.output, s.shown)), s.rect) << s.what;
}

TEST(WindowScale, SharpByWholeNumbersSmoothBelowOneToOne) {
    struct Case {
        PixelSize drawable;
        PictureScaling scaling;
    } cases[] = {
        {{480, 420}, PictureScaling::Sharp},  {{960, 840}, PictureScaling::Sharp},
        {{1920, 1080}, PictureScaling::Sharp}, {{700, 500}, PictureScaling::Sharp},
        {{479, 420}, PictureScaling::Smooth}, {{480, 419}, PictureScaling::Smooth},
        {{240, 210}, PictureScaling::Smooth}, {{600, 300}, PictureScaling::Smooth},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictureScalingFor(pictureRectFor(c.drawable)), c.scaling) << c.drawable.w << " x " << c.drawable.h;
}

namespace {

uint32_t grey(uint32_t p) { return std::min({p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF}); }

}  // namespace

TEST(WindowScale, AOnePixelLineSurvivesTheShrinking) {
    // White lines one pixel wide on black, four pixels apart (each picture
    // column or row in one of four pictures). However far the window shrinks
    // (down to the smallest window, half size), every line still shows along
    // its whole length at a quarter of white or more, in the screen column
    // (row) that holds its middle; columns (rows) that touch no line stay
    // black.
    const PixelSize sizes[] = {{479, 419}, {400, 350}, {333, 291}, {300, 262}, {241, 211}, {240, 210}};
    for (const bool vertical : {true, false})
        for (int32_t phase = 0; phase < 4; ++phase) {
            std::vector<uint32_t> picture(480 * 420, 0);
            for (int32_t y = 0; y < 420; ++y)
                for (int32_t x = 0; x < 480; ++x)
                    if ((vertical ? x : y) % 4 == phase) picture[static_cast<size_t>(y * 480 + x)] = 0xFFFFFF;
            for (const PixelSize size : sizes) {
                SCOPED_TRACE(testing::Message() << (vertical ? "columns " : "rows ") << phase << " mod 4, "
                                                << size.w << " x " << size.h);
                std::vector<uint32_t> out;
                shrinkPicture(picture, 480, 420, out, size.w, size.h);
                ASSERT_EQ(out.size(), static_cast<size_t>(size.w * size.h));
                const int32_t src = vertical ? 480 : 420, dst = vertical ? size.w : size.h;
                const int32_t along = vertical ? size.h : size.w;
                auto at = [&](int32_t across, int32_t a) {
                    return out[static_cast<size_t>(vertical ? a * size.w + across : across * size.w + a)];
                };
                std::vector<bool> touched(static_cast<size_t>(dst), false);
                for (int32_t line = phase; line < src; line += 4) {
                    // The middle of the line, in screen pixels.
                    const int32_t middle = static_cast<int32_t>((2 * int64_t{line} + 1) * dst / (2 * int64_t{src}));
                    for (int32_t a = 0; a < along; ++a) ASSERT_GE(grey(at(middle, a)), 0x3Fu) << "line " << line;
                    for (int32_t i = line * dst / src; i <= ((line + 1) * dst - 1) / src; ++i)
                        touched[static_cast<size_t>(i)] = true;
                }
                for (int32_t i = 0; i < dst; ++i)
                    if (!touched[static_cast<size_t>(i)])
                        for (int32_t a = 0; a < along; ++a) ASSERT_EQ(at(i, a), 0u) << "screen line " << i;
            }
        }
}

TEST(WindowScale, ShrinkingAveragesByArea) {
    // A flat colour stays that colour; the full size is an exact copy.
    std::vector<uint32_t> flat(480 * 420, 0x8090A0), out;
    shrinkPicture(flat, 480, 420, out, 317, 251);
    ASSERT_EQ(out.size(), 317u * 251u);
    for (uint32_t p : out) ASSERT_EQ(p, 0x8090A0u);
    std::vector<uint32_t> pattern(480 * 420);
    for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    shrinkPicture(pattern, 480, 420, out, 480, 420);
    EXPECT_EQ(out, pattern);
    // At half size each screen pixel is the rounded mean of a 2 x 2 block.
    shrinkPicture(pattern, 480, 420, out, 240, 210);
    ASSERT_EQ(out.size(), 240u * 210u);
    for (int32_t y = 0; y < 210; y += 7)
        for (int32_t x = 0; x < 240; x += 5)
            for (int32_t shift = 0; shift <= 16; shift += 8) {
                uint32_t sum = 0;
                for (int32_t dy = 0; dy < 2; ++dy)
                    for (int32_t dx = 0; dx < 2; ++dx)
                        sum += pattern[static_cast<size_t>((2 * y + dy) * 480 + 2 * x + dx)] >> shift & 0xFF;
                ASSERT_EQ(out[static_cast<size_t>(y * 240 + x)] >> shift & 0xFF, (sum + 2) / 4) << x << "," << y;
            }
    // Two thirds across: a screen pixel takes one picture pixel whole and
    // half of the next.
    const std::vector<uint32_t> stripes = {0xFFFFFF, 0x000000, 0x303030};
    shrinkPicture(stripes, 3, 1, out, 2, 1);
    EXPECT_EQ(out, (std::vector<uint32_t>{0xAAAAAA, 0x202020}));
    // Sizes out of range, or a picture of the wrong size: nothing.
    for (const PixelSize bad : {PixelSize{0, 10}, PixelSize{10, -1}, PixelSize{481, 420}, PixelSize{480, 421}}) {
        shrinkPicture(pattern, 480, 420, out, bad.w, bad.h);
        EXPECT_TRUE(out.empty()) << bad.w << " x " << bad.h;
    }
    shrinkPicture(flat, 480, 419, out, 100, 100);
    EXPECT_TRUE(out.empty());
}
