// Not built yet.
#include "flow/flow.h"
#include "app/game.h"
#include <cstdint>
void checkQuitKeys(Game&) {}
void startDeath(Game&) {}
void updateDying(Game&) {}
