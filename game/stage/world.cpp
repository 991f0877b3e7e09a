// The world tables: the clear at every stage start, and the block creator.
#include "game/game.h"
#include "game/stage/stage.h"
#include "game/stage/world.h"

void clearWorldTables(Game& g) {
    // Fields not named here (blocks.type, lifts.motion, enemies.width, ...)
    // keep whatever an earlier stage left in them until a creator writes the
    // slot; every slot's x marks it empty, so nothing of that shows in play.
    Fixtures& f = g.fixtures;
    for (int i = 0; i < kFixtureSlots; ++i) {
        f.x[i] = kEmptyX;
        f.y[i] = f.width[i] = f.height[i] = 1;
        f.state[i] = f.kind[i] = f.variant[i] = 0;
    }
    Blocks& b = g.blocks;
    for (int i = 0; i < kBlockSlots; ++i) {
        b.x[i] = kEmptyX;
        b.y[i] = 1;
        b.coinCount[i] = b.content[i] = 0;
    }
    Lifts& l = g.lifts;
    for (int i = 0; i < kLiftSlots; ++i) {
        l.x[i] = kEmptyX;
        l.y[i] = l.width[i] = 1;
        l.vy[i] = l.ay[i] = l.dir[i] = l.triggered[i] = l.speed[i] = l.counter[i] = l.kind[i] = 0;
    }
    Enemies& e = g.enemies;
    for (int i = 0; i < kEnemySlots; ++i) {
        e.x[i] = kEmptyX;
        e.y[i] = e.vy[i] = 1;
        e.pushX[i] = e.physics[i] = e.type[i] = e.variant[i] = 0;
        e.swing[i] = e.timer[i] = e.emerge[i] = e.speechTimer[i] = 0;
    }
    EnemySpawns& s = g.enemySpawns;
    for (int i = 0; i < kSpawnSlots; ++i) {
        s.x[i] = kEmptyX;
        s.y[i] = s.hold[i] = 1;
        s.cooldown[i] = s.variant[i] = 0;
    }
    Effects& fx = g.effects;
    for (int i = 0; i < kEffectSlots; ++i) {
        fx.x[i] = kEmptyX;
        fx.y[i] = fx.vx[i] = fx.vy[i] = 1;
        fx.kind[i] = 0;
    }
    Backdrops& d = g.backdrops;
    for (int i = 0; i < kBackdropSlots; ++i) {
        d.x[i] = kEmptyX;
        d.y[i] = 1;
        d.kind[i] = 0;
    }
    // nextLift is kept: every area that places lifts sets it first.
    g.nextFixture = g.nextBlock = g.nextEnemy = g.nextEnemySpawn = g.nextEffect = g.nextBackdrop = 0;
}

void addBlock(Game& g, int32_t xPixels, int32_t yPixels, int32_t type) {
    // blocks.content is left alone: a caller that wants one writes it into
    // slot nextBlock first.
    const int32_t i = slotIndex(g.nextBlock, kBlockSlots);
    g.blocks.type[i] = type;
    g.blocks.x[i] = xPixels * 100;
    g.blocks.y[i] = yPixels * 100;
    g.nextBlock = i + 1;
    if (g.nextBlock >= kBlockSlots) g.nextBlock = 0;
}
