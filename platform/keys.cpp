/*
 * Compares key sets byte for byte and folds the arrows and numeric pad keys into pad bits.
 */
#include "platform/keys.h"

#include <cstring>

bool KeySet::operator==(const KeySet& o) const { return std::memcmp(down, o.down, sizeof down) == 0; }

// Opposite keys can both be set: left and right held give 2 | 4 = 6.
int32_t padBitsFromKeys(const KeySet& keys) {
    int32_t bits = 0;
    if (keys.down[kKeyDown] || keys.down[kKeyPad2]) bits |= kPadDown;
    if (keys.down[kKeyLeft] || keys.down[kKeyPad4]) bits |= kPadLeft;
    if (keys.down[kKeyRight] || keys.down[kKeyPad6]) bits |= kPadRight;
    if (keys.down[kKeyUp] || keys.down[kKeyPad8]) bits |= kPadUp;
    return bits;
}
