// A small hand-made world for the tests of the object passes: every table
// empty (as a stage start leaves it), the player a normal 30 x 36 pixel box
// standing nowhere, and sounds told apart by handle (the passes' requests
// pile up in g.frameOutput: see frame_io.h).
#pragma once
#include <memory>

#include "game/game.h"
#include "frame_io.h"

inline void emptyWorldTables(Game& g) {
    for (int i = 0; i < kBlockSlots; ++i) {
        g.blocks.x[i] = kEmptyX;
        g.blocks.y[i] = 1;
        g.blocks.type[i] = 0;
        g.blocks.content[i] = 0;
        g.blocks.coinCount[i] = 0;
        g.blocks.timer[i] = 0;
    }
    for (int i = 0; i < kFixtureSlots; ++i) {
        g.fixtures.x[i] = kEmptyX;
        g.fixtures.y[i] = g.fixtures.width[i] = g.fixtures.height[i] = 1;
        g.fixtures.kind[i] = g.fixtures.variant[i] = g.fixtures.state[i] = g.fixtures.counter[i] = 0;
    }
    for (int i = 0; i < kLiftSlots; ++i) {
        g.lifts.x[i] = kEmptyX;
        g.lifts.y[i] = g.lifts.width[i] = 1;
        g.lifts.vy[i] = g.lifts.ay[i] = g.lifts.motion[i] = g.lifts.triggered[i] = 0;
        g.lifts.dir[i] = g.lifts.speed[i] = g.lifts.counter[i] = g.lifts.special[i] = g.lifts.kind[i] = 0;
    }
    for (int i = 0; i < kEnemySlots; ++i) {
        g.enemies.x[i] = kEmptyX;
        g.enemies.y[i] = g.enemies.vy[i] = 1;
    }
    for (int i = 0; i < kSpawnSlots; ++i) g.enemySpawns.x[i] = kEmptyX;
    for (int i = 0; i < kEffectSlots; ++i) {
        g.effects.x[i] = kEmptyX;
        g.effects.y[i] = g.effects.vx[i] = g.effects.vy[i] = 1;
        g.effects.kind[i] = 0;
    }
    g.nextBlock = g.nextFixture = g.nextEnemy = g.nextEnemySpawn = g.nextEffect = g.nextBackdrop = 0;
}

// A game in play with empty tables; the player is alive, in the normal
// state, in the air and far from everything until a test places him.
inline std::unique_ptr<Game> makeObjectWorld() {
    auto gp = std::make_unique<Game>(newGame(1));
    Game& g = *gp;
    useFakeSounds(g);
    emptyWorldTables(g);
    g.gameMode = 1;
    g.stageReady = 1;
    g.currentBgm = g.assets.sound.field;
    Player& p = g.player;
    p.x = 5600;
    p.y = 32000;
    p.width = 3000;
    p.height = 3600;
    p.life = 1;
    p.state = 0;
    p.jumpTimer = -1;
    p.hurtTimer = -2;
    return gp;
}

inline int countLiveEffects(const Game& g, int kind) {
    int n = 0;
    for (int i = 0; i < kEffectSlots; ++i)
        if (g.effects.x[i] != kEmptyX && g.effects.kind[i] == kind) ++n;
    return n;
}
