// Not built yet.
#include "player/player.h"
#include "app/game.h"
#include <cstdint>
void updatePlayerState(Game&) {}
