/*
 * Bounds-checked readers of the loaded asset tables, returning 0 for any index outside the arrays
 * instead of reading past them.
 */
#include "game/assets.h"

#include "game/game.h"

int32_t sprite(const Game& g, int32_t index, int32_t group) {
    // Both ranges are half-open: sprite(g, 160, 0) fails index >= 160 and returns 0.
    if (index < 0 || index >= kSpriteRows || group < 0 || group >= kSpriteGroups) return 0;
    return g.assets.sprites[index][group];
}

int32_t enemyTypeWidth(const Game& g, int32_t type) {
    if (type < 0 || type >= kEnemySizeTypes) return 0;
    return g.assets.enemyTypeWidth[type];
}

int32_t enemyTypeHeight(const Game& g, int32_t type) {
    if (type < 0 || type >= kEnemySizeTypes) return 0;
    return g.assets.enemyTypeHeight[type];
}
