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

// The first game pad's buttons as bits 1 << n: n is 1 for the south face
// button and then the buttons in SDL's game controller order (B, X, Y, Back,
// Guide, Start, the stick presses, the shoulders, the d-pad up, down, left
// and right up to 15), the left and right triggers 16 and 17, and the left
// stick pushed left, right, up and down 18 to 21.
constexpr int32_t kPadButtonBits = 22;
constexpr int32_t kPadBitTriggerLeft = 16, kPadBitStickLeft = 18;
// The kinds of pad whose buttons carry different names, by the labels of the
// face buttons: letters with A at the south, shapes, letters with B at the
// south.
enum PadKind : int32_t { kPadKindGeneric = 0, kPadKindLetters, kPadKindShapes, kPadKindLettersSouthB };

// The devices as they are, before the program's bindings turn them into the
// game's keys: the keyboard alone by scan code, and the pad's buttons.
struct DeviceState {
    KeySet keys;
    uint32_t padButtons = 0;
    int32_t padKind = kPadKindGeneric;
    bool hasPad = false;
};

// The pad bits of a key set: 1 down, 2 left, 4 right, 8 up, from the arrow
// keys and the numeric pad's 2, 4, 6 and 8.
int32_t padBitsFromKeys(const KeySet& keys);
