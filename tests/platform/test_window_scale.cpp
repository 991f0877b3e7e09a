// The window's arithmetic: the size it opens at on a screen, and where the
// picture goes in a window of any size.
#include <gtest/gtest.h>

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
