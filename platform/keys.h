// Keys and pad bits: the game's input codes. Keys are named by the classic
// PC keyboard scan codes; the pad bit set is the one the keyboard's arrows,
// the numeric pad and the first game pad feed together.
#pragma once
#include <cstdint>

// Keys held during one frame, by scan code.
struct KeySet {
    uint8_t down[256] = {};
    bool operator==(const KeySet& o) const;
};

constexpr int32_t kPadDown = 1, kPadLeft = 2, kPadRight = 4, kPadUp = 8;

enum ScanCode : int32_t {
    kKeyEscape = 1, kKey1 = 2, kKey9 = 10, kKey0 = 11, kKeyO = 24, kKeyEnter = 28,
    kKeyZ = 44, kKeySpace = 57, kKeyF1 = 59,
    kKeyUp = 200, kKeyLeft = 203, kKeyRight = 205, kKeyDown = 208,
    kKeyPad8 = 72, kKeyPad4 = 75, kKeyPad6 = 77, kKeyPad2 = 80,
};

// The pad bits of a key set: 1 down, 2 left, 4 right, 8 up, from the arrow
// keys and the numeric pad's 2, 4, 6 and 8.
int32_t padBitsFromKeys(const KeySet& keys);
