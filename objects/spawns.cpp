// Not built yet.
#include "objects/objects.h"
#include "app/game.h"
#include <cstdint>
// Both return at once, so a call changes nothing in the game.
void updateEnemySpawns(Game&) {}
void spawnEnemy(Game&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
