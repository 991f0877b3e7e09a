// Not built yet.
#include "app/assets.h"
#include "app/game.h"
#include <cstdint>
void loadAssets(Game&) {}
int32_t sprite(const Game& g, int32_t index, int32_t group) {
    // An index outside 0..kSpriteRows-1 or a group outside 0..kSpriteGroups-1 gives 0 instead of
    // reading outside the sprite table.
    if (index < 0 || index >= kSpriteRows || group < 0 || group >= kSpriteGroups) return 0;
    return g.assets.sprites[index][group];
}
// Gives 0 for every enemy type, as does the height below.
int32_t enemyTypeWidth(const Game&, int32_t) { return 0; }
int32_t enemyTypeHeight(const Game&, int32_t) { return 0; }
