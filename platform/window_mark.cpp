#include "platform/window_mark.h"

#include <algorithm>
#include <cstddef>

namespace {

// "PAUSE" in 5 x 7 letters, one row of five bits per line.
constexpr uint8_t kLetters[5][7] = {
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},   // P
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},   // A
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},   // U
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E},   // S
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F},   // E
};
constexpr int32_t kDot = 2;                          // each letter pixel is 2 x 2
constexpr int32_t kGap = 2;                          // between letters
constexpr int32_t kPad = 7;                          // around the word
constexpr int32_t kWordW = 5 * 5 * kDot + 4 * kGap;  // 58
constexpr int32_t kWordH = 7 * kDot;                 // 14

}  // namespace

void drawPauseMark(std::vector<uint32_t>& pixels, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return;
    const int32_t plateW = kWordW + 2 * kPad, plateH = kWordH + 2 * kPad;
    // Centred across, 10 pixels above the foot: in the game's 420-pixel
    // picture the plate spans rows 382-409, over the ground, clear of the hint
    // window (rows 40-222) and of the hint block and the player just under it.
    // A picture too low for that keeps the plate in its middle.
    const int32_t left = (width - plateW) / 2;
    const int32_t top = std::max((height - plateH) / 2, height - plateH - 10);
    auto at = [&](int32_t x, int32_t y) -> uint32_t* {
        if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
        return &pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    };
    // The plate darkens what is under it to a quarter.
    for (int32_t y = top; y < top + plateH; ++y)
        for (int32_t x = left; x < left + plateW; ++x)
            if (uint32_t* p = at(x, y)) *p = (*p >> 2) & 0x3F3F3F;
    for (int32_t i = 0; i < 5; ++i) {
        const int32_t lx = left + kPad + i * (5 * kDot + kGap);
        for (int32_t row = 0; row < 7; ++row)
            for (int32_t col = 0; col < 5; ++col) {
                if (!(kLetters[i][row] & (0x10 >> col))) continue;
                for (int32_t dy = 0; dy < kDot; ++dy)
                    for (int32_t dx = 0; dx < kDot; ++dx)
                        if (uint32_t* p = at(lx + col * kDot + dx, top + kPad + row * kDot + dy)) *p = 0xFFFFFF;
            }
    }
}
