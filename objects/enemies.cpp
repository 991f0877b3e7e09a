// Not built yet.
#include "objects/objects.h"
#include "app/game.h"
#include <cstdint>
void updateEnemies(Game&) {}
void collideEnemyWithTerrain(Game&, int32_t) {}
