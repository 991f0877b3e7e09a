// Not built yet.
#include "app/assets.h"
#include "app/game.h"
#include <cstdint>
void loadAssets(Game&) {}
int32_t sprite(const Game&, int32_t, int32_t) { return 0; }
int32_t enemyTypeWidth(const Game& g, int32_t t) { return t >= 0 && t < kEnemySizeTypes ? g.assets.enemyTypeWidth[t] : 0; }
int32_t enemyTypeHeight(const Game& g, int32_t t) { return t >= 0 && t < kEnemySizeTypes ? g.assets.enemyTypeHeight[t] : 0; }
