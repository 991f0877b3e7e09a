// Spawn points and the enemy creator. A spawn point comes to life when its
// place comes into view, and again when the player comes back to it later.
#include <cstdint>

#include "game/assets.h"
#include "game/game.h"
#include "game/kinds.h"
#include "game/wrappers.h"
#include "game/objects/enemy_types.h"
#include "game/objects/objects.h"

namespace {

constexpr int32_t kSpawnPointsFrom = -80000;   // points further left are out of play
constexpr int32_t kComeBackFrames = 401;       // a point of a type that comes back waits this long
constexpr int32_t kNeverAgain = 9999999;       // ... of any other type, for good

}  // namespace

void spawnEnemy(Game& g, int32_t x, int32_t y, int32_t pushX, int32_t vy, int32_t type, int32_t variant) {
    Enemies& e = g.enemies;
    const int32_t c = slotIndex(g.nextEnemy, kEnemyRotation);

    e.x[c] = x;
    e.y[c] = y;
    e.pushX[c] = pushX;
    e.vy[c] = vy;
    // Rotating bars carry their length in the variant; their pushX does nothing.
    if (variant > 100) e.pushX[c] = variant;
    e.type[c] = type;
    if (variant >= 0 && variant <= 99100) e.variant[c] = variant;

    // Walk towards the player; a creature rising out of a block walks right,
    // one held back for 20 frames walks left.
    e.dir[c] = (x - g.scrollX <= g.player.x + g.player.width / 2) ? 1 : 0;
    if (e.emerge[c] >= 1) e.dir[c] = 1;
    if (e.emerge[c] == 20) e.dir[c] = 0;

    e.width[c] = enemyTypeWidth(g, type);
    e.height[c] = enemyTypeHeight(g, type);

    const EnemyTypeInfo& t = enemyTypeInfo(type);
    if (t.spawnSound) playSoundEffectUnlessPlaying(g, g.assets.sound.*t.spawnSound);

    e.physics[c] = kPhysicsFalls;
    if (t.onSpawn) t.onSpawn(g, c);

    g.nextEnemy = c + 1;
    if (g.nextEnemy >= kEnemyRotation) g.nextEnemy = 0;
}

void updateEnemySpawns(Game& g) {
    EnemySpawns& s = g.enemySpawns;
    for (int32_t i = 0; i < kSpawnSlots; ++i) {
        if (s.x[i] < kSpawnPointsFrom) continue;
        if (s.cooldown[i] >= 0) s.cooldown[i] -= 1;

        const int32_t sx = s.x[i] - g.scrollX;
        const int32_t sy = s.y[i] - g.scrollY;
        const int32_t tw = enemyTypeWidth(g, s.type[i]);

        for (int m = 0; m < 2; ++m) {
            bool fire = false;
            // Re-entry at the right edge while the player moves right, at the
            // left edge while he moves left; standing still re-fires nothing.
            if (m == 0 && s.hold[i] == 0 && s.cooldown[i] < 0 && sx >= 50000 && sx < g.player.vx + 50000) {
                fire = true;
            } else if (m == 1 && s.hold[i] == 0 && s.cooldown[i] < 0 && g.player.vx - tw - 400 <= sx &&
                       sx < -400 - tw) {
                fire = true;
            } else if (s.hold[i] == 1 && sx >= -tw && sx <= 52000 && sy >= -9000 && sy <= 46000 &&
                       s.cooldown[i] < 0) {
                s.hold[i] = 0;
                fire = true;
            }
            if (!fire) continue;
            s.cooldown[i] = enemyTypeInfo(s.type[i]).comesBack ? kComeBackFrames : kNeverAgain;
            spawnEnemy(g, s.x[i], s.y[i], 0, 0, s.type[i], s.variant[i]);
        }
    }
}
