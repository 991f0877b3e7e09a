// What the items do when the player collects them. Most of them are not what
// they seem: mushrooms that burn, flowers that poison, a coin that lets loose
// a swarm of stinging hoppers. Each item's row in the type table
// (enemy_types.cpp) names its function here.
#include <cstdint>

#include "game/game.h"
#include "game/harm.h"
#include "game/kinds.h"
#include "game/wrappers.h"
#include "game/objects/enemy_types.h"
#include "game/objects/objects.h"

namespace {

// Fixed slots the gems act on.
constexpr int kGemSpitter = 26;      // the spitter a plain gem hurries to every 6 frames
constexpr int kHopperHintBlock = 7;  // the hint block whose words change when the hoppers come
constexpr int kHopperDropBlock = 0;  // the block that drops 90 pixels as they come

void playerSays(Game& g, int32_t id) {
    g.player.speechId = id;
    g.player.speechTimer = 30;
}

// The giant mushroom: the player grows to 52 x 73 pixels and breaks every
// block he touches; harm then only nibbles at a huge life counter.
void becomeGiant(Game& g) {
    Player& p = g.player;
    p.width = 5200;
    p.height = 7300;
    playSoundEffect(g, g.assets.sound.powerup);
    p.x -= 1100;
    p.y -= 4000;
    p.state = kStateGiant;
    p.life = 50000000;
}

// The coin that starts the hoppers: seven of them drop in around it.
void releaseHoppers(Game& g, int32_t x) {
    g.blocks.content[kHopperHintBlock] = 80;
    playSoundEffect(g, g.assets.sound.coin);
    static constexpr int32_t kPlaces[7][2] = {
        {-25000, -12000}, {-29000, -3000}, {13000, -6000}, {14000, -9000},
        {19000, -12000},  {20000, -6000},  {25000, -7000},
    };
    for (const auto& place : kPlaces) spawnEnemy(g, x + place[0], place[1], 0, 0, kItemHopper, 0);
    g.blocks.y[kHopperDropBlock] += 9000;
}

}  // namespace

void collectMushroom(Game& g, int32_t variant, int32_t) {
    if (variant == 0) {
        playerSays(g, 1);
        playSoundEffect(g, g.assets.sound.powerup);
    } else if (variant == 1) {
        playerSays(g, 2);
        playSoundEffect(g, g.assets.sound.powerup);
    } else if (variant == 2) {
        becomeGiant(g);
    }
}

void collectFireFlower(Game& g, int32_t, int32_t) {
    noteHarm(g, kHarmItem, kItemFireFlower);
    g.player.life -= 1;
    playerSays(g, 11);
}

void collectPoison(Game& g, int32_t, int32_t) {
    noteHarm(g, kHarmItem, kItemPoison);
    g.player.life -= 1;
    playerSays(g, 10);
}

// Variant 0 hurries the spitter; variant 1 lets the hoppers loose.
void collectGem(Game& g, int32_t variant, int32_t x) {
    if (variant == 0) {
        playSoundEffect(g, g.assets.sound.coin);
        g.fixtures.state[kGemSpitter] = 6;   // its period
    } else if (variant == 1) {
        releaseHoppers(g, x);
    }
}

void collectHopper(Game& g, int32_t, int32_t) {
    noteHarm(g, kHarmItem, kItemHopper);
    g.player.life -= 1;
    playerSays(g, 3);
}
