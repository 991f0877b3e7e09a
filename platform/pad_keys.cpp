/*
 * Turns a key set into the pad's direction bits: a direction is set when its arrow key or its
 * numeric-pad key is down, so left with right gives 6.
 */
#include "platform/pad_keys.h"

namespace {

constexpr int32_t kPadDown = 1, kPadLeft = 2, kPadRight = 4, kPadUp = 8;
constexpr int kUp = 200, kLeft = 203, kRight = 205, kDown = 208;
constexpr int kPad8 = 72, kPad4 = 75, kPad6 = 77, kPad2 = 80;

}  // namespace

int32_t padBitsFromKeys(const KeySet& keys) {
    int32_t bits = 0;
    if (keys.down[kDown] || keys.down[kPad2]) bits |= kPadDown;
    if (keys.down[kLeft] || keys.down[kPad4]) bits |= kPadLeft;
    if (keys.down[kRight] || keys.down[kPad6]) bits |= kPadRight;
    if (keys.down[kUp] || keys.down[kPad8]) bits |= kPadUp;
    return bits;
}
