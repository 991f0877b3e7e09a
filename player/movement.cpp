// Not built yet.
#include "player/player.h"
#include "app/game.h"
#include <cstdint>
// Empty bodies: a call leaves the game unchanged.
void updatePlayerInput(Game&) {}
void applyPlayerMotion(Game&) {}
void followCamera(Game&) {}
