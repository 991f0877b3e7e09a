// SDL's keyboard in the game's scan codes (the classic PC keyboard numbering).
#pragma once
#include <cstdint>

#include "platform/keys.h"

// The game's scan code of an SDL scancode; 0 for keys the game has no code for.
int32_t scanCodeFromSdl(int32_t sdlScancode);
// Marks in `keys` every held key of an SDL keyboard state array.
void addSdlKeyboard(const uint8_t* state, int32_t count, KeySet& keys);
