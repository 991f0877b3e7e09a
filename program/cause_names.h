// How the record screen names what killed the player: the game's own names
// for its enemies, items, blocks and traps, on the record screen and in
// --show-record's table. A number the game does not have is named by its
// sort alone ("enemy", "block", "trap"), never by its number.
#pragma once
#include <string>

#include "save/record.h"

std::string causeLabel(DeathCause cause);
