// Keys by the game's scan codes (the classic PC keyboard numbering), and the
// pad bit set the keyboard feeds.
#pragma once
#include <cstdint>

#include "platform/kit.h"

// The pad bits of a key set: 1 down, 2 left, 4 right, 8 up, from the arrow
// keys and the numeric pad's 2, 4, 6 and 8.
int32_t padBitsFromKeys(const KeySet& keys);
// The game's scan code of an SDL scancode; 0 for keys the game has no code for.
int32_t scanCodeFromSdl(int32_t sdlScancode);
// Marks in `keys` every held key of an SDL keyboard state array.
void addSdlKeyboard(const uint8_t* state, int32_t count, KeySet& keys);
