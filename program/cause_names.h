// How the record screen names what killed the player: the game's own names
// for its enemies, items, blocks and traps.
#pragma once
#include <string>

#include "save/record.h"

std::string causeLabel(DeathCause cause);
