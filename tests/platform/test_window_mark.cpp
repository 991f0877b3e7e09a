// The pause mark: small, clear of the hint window, and clipped to any picture.
#include <gtest/gtest.h>

#include "platform/window_mark.h"

TEST(PauseMark, ASmallPlateWithTheWordInWhiteNearTheFoot) {
    std::vector<uint32_t> pixels(480 * 420, 0x8090A0);
    drawPauseMark(pixels, 480, 420);
    int minX = 480, maxX = -1, minY = 420, maxY = -1, white = 0;
    for (int y = 0; y < 420; ++y)
        for (int x = 0; x < 480; ++x) {
            const uint32_t p = pixels[y * 480 + x];
            if (p == 0x8090A0) continue;
            ASSERT_TRUE(p == 0xFFFFFF || p == 0x202428) << x << "," << y << " " << std::hex << p;
            white += p == 0xFFFFFF;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    // A plate of 72 x 28 centred across near the foot, the word taking a
    // good part of it: below the hint window's frame (its bottom row is 222)
    // and the hint block and player under it.
    EXPECT_EQ(minX, 204);
    EXPECT_EQ(maxX, 275);
    EXPECT_EQ(minY, 382);
    EXPECT_EQ(maxY, 409);
    EXPECT_GT(minY, 222 + 100);
    EXPECT_GT(white, 72 * 28 / 8);
    EXPECT_LT(white, 72 * 28 / 2);
}

TEST(PauseMark, ClippedToSmallPicturesAndHarmlessOnBadOnes) {
    std::vector<uint32_t> small(30 * 10, 0x000000);
    drawPauseMark(small, 30, 10);
    int white = 0;
    for (uint32_t p : small) white += p == 0xFFFFFF;
    EXPECT_GT(white, 0);
    std::vector<uint32_t> tooShort(10, 0x123456);
    drawPauseMark(tooShort, 480, 420);
    EXPECT_EQ(tooShort, std::vector<uint32_t>(10, 0x123456));
    std::vector<uint32_t> none;
    drawPauseMark(none, 0, 0);
}
