// Enemies that break blocks, pay coins and throw the goal pole: what they
// leave behind in the block and effect tables.
#include <gtest/gtest.h>

#include "game/objects/objects.h"
#include "tests/support/enemy_world.h"

namespace {

// The four fragments of a block broken at (x, y), in effect slots first..first+3.
void expectFragments(const Game& g, int32_t first, int32_t x, int32_t y) {
    // Expected velocities for fragments 0 to 3, in slot order: two slow ones at vx ±300 and vy
    // -1000, then two fast ones at vx ±240 and vy -1400. All four start at (x + 1200, y + 1200)
    // with gravity 160, kind 1 and 120 frames of life.
    const int32_t speeds[4][2] = {{300, -1000}, {-300, -1000}, {240, -1400}, {-240, -1400}};
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t e = first + k;
        EXPECT_EQ(g.effects.x[e], x + 1200) << k;
        EXPECT_EQ(g.effects.y[e], y + 1200) << k;
        EXPECT_EQ(g.effects.vx[e], speeds[k][0]) << k;
        EXPECT_EQ(g.effects.vy[e], speeds[k][1]) << k;
        EXPECT_EQ(g.effects.ay[e], 160) << k;
        EXPECT_EQ(g.effects.kind[e], 1) << k;
        EXPECT_EQ(g.effects.life[e], 120) << k;
    }
}

}  // namespace

// Three blocks of types 1, 3 and 800 are stacked at x 30000. The giant (type 90) starts 8000 to
// their left in mode 4, walking right. After 30 frames every block must sit at x -800000.
TEST(EnemyBreaking, GiantsWalkThroughRowsOfBlocksBreakingThem) {
    EnemyWorld w;
    w.useSpriteSizes();
    // A wall of three blocks of any kind in the giant's way, and the floor under it.
    w.putBlock(0, 1, 30000, 24200);
    w.putBlock(1, 3, 30000, 27100);
    w.putBlock(2, 800, 30000, 21300);
    const int32_t i = w.put(90, 22000, 21000);
    w.g.enemies.dir[i] = 1;
    w.g.enemies.physics[i] = 4;
    for (int32_t n = 0; n < 30; ++n) updateEnemies(w.g);
    for (int32_t b = 0; b < 3; ++b) EXPECT_EQ(w.g.blocks.x[b], -800000) << b;
    // Thirty steps of 160 give 22000 + 4800 = 26800, so no frame's step was lost at the wall.
    EXPECT_EQ(w.g.enemies.x[i], 22000 + 30 * 160);  // never held up by the wall
    // Three broken blocks at four fragments each fill effect slots 0 to 11.
    EXPECT_EQ(w.g.nextEffect, 12);
    int32_t breaks = 0;
    // Counts only the break sound among everything played; each block must add exactly one.
    for (int32_t h : w.sounds().played()) breaks += h == w.g.assets.sound.brockbreak;
    EXPECT_EQ(breaks, 3);
}

// The dropper (type 86) hangs in the player's column above a type-3 block at (30000, 20000), with
// a fixture further down.
TEST(EnemyBreaking, TheDropperBreaksTheBlocksItFallsThrough) {
    EnemyWorld w;
    w.useSpriteSizes();
    // The block goes into slot 5, so the check on blocks.x[5] also shows that breaking finds a
    // block in any slot.
    w.putBlock(5, 3, 30000, 20000);
    w.putFixture(0, 1, 28000, 30000, 10000, 6000);
    const int32_t i = w.put(86, 30000, 10000);
    w.g.player.x = 30000;
    w.g.player.y = 37000;
    for (int32_t n = 0; n < 20; ++n) updateEnemies(w.g);
    EXPECT_EQ(w.g.blocks.x[5], -800000);
    // The fragments take effect slots 0 to 3 because no effect was used before the break.
    expectFragments(w.g, 0, 30000, 20000);
    // The dropper ends on the fixture whose top is at 30000, not on the broken block at 20000.
    EXPECT_EQ(w.g.enemies.y[i], 30000 - 5900 + 100);  // stopped by the pipe below
}

// First hit: a moving shell (type 2, variant 1) at 27500 rises into a type-1 block at 30000. The
// block is broken into four fragments and the shell's dir becomes 0.
TEST(EnemyBreaking, AShellBreaksBricksAndEmptiesInvisibleBlocksAtTheirFaces) {
    EnemyWorld w;
    w.putBlock(0, 1, 30000, 30000);
    const int32_t i = w.put(2, 27500, 29800, 1);
    w.g.enemies.vy[i] = -500;
    collideEnemyWithTerrain(w.g, i);
    EXPECT_EQ(w.g.blocks.x[0], -800000);
    expectFragments(w.g, 0, 30000, 30000);
    EXPECT_EQ(w.g.enemies.dir[i], 0);

    // Second hit: a type-7 block at 60000, with the shell now at 62800 on its right side. The
    // block stays in place but turns into type 3, a coin effect is added, the coin sound plays and
    // dir becomes 1.
    w.putBlock(1, 7, 60000, 30000);
    w.g.enemies.x[i] = 62800;
    collideEnemyWithTerrain(w.g, i);
    EXPECT_EQ(w.g.blocks.type[1], 3);
    EXPECT_EQ(w.g.blocks.x[1], 60000);
    // Slot 4 because slots 0 to 3 still hold the first block's fragments. The coin effect starts
    // 10 right of the block with vy -800, gravity 40 and 16 frames of life.
    EXPECT_EQ(w.g.effects.x[4], 60010);
    EXPECT_EQ(w.g.effects.y[4], 30000);
    EXPECT_EQ(w.g.effects.vy[4], -800);
    EXPECT_EQ(w.g.effects.ay[4], 40);
    EXPECT_EQ(w.g.effects.kind[4], 0);
    EXPECT_EQ(w.g.effects.life[4], 16);
    EXPECT_TRUE(soundsOf(w.g).wasPlayed(w.g.assets.sound.coin));
    EXPECT_EQ(w.g.enemies.dir[i], 1);
}

// Same setup as the shell's first hit but with type 5: the type-1 block stays, no effect is made
// and the enemy is held back.
TEST(EnemyBreaking, OtherEnemiesOnlyStopAtBricks) {
    EnemyWorld w;
    w.putBlock(0, 1, 30000, 30000);
    const int32_t i = w.put(5, 27500, 29800);
    w.g.enemies.vy[i] = -500;
    collideEnemyWithTerrain(w.g, i);
    EXPECT_EQ(w.g.blocks.x[0], 30000);
    // Pushed from 27500 back to 27000.
    EXPECT_EQ(w.g.enemies.x[i], 27000);
    EXPECT_EQ(w.g.nextEffect, 0);
}

// A pole thief (type 6, variant 1) stands on the ground beside a type-300 fixture at 37000 that is
// 1000 wide and 28800 high.
TEST(EnemyBreaking, ThePoleThiefHoldsThePoleUpThenThrowsItAway) {
    EnemyWorld w;
    w.useSpriteSizes();
    w.putFixture(0, 300, 37000, 2000, 1000, 28800);
    const int32_t i = w.put(6, 40000, 30000, 1);
    w.g.enemies.physics[i] = 0;
    w.g.enemies.onGround[i] = 1;
    w.g.enemies.dir[i] = 2;
    updateEnemies(w.g);
    const Effects& f = w.g.effects;
    // The first frame makes one kind-4 effect that does not move. It sits at the thief's x, 28500
    // above the thief's y, takes the fixture's size and lasts 20 frames.
    EXPECT_EQ(w.g.nextEffect, 1);
    EXPECT_EQ(f.kind[0], 4);
    EXPECT_EQ(f.x[0], 40000);
    EXPECT_EQ(f.y[0], 30000 - 28500);
    EXPECT_EQ(f.vx[0], 0);
    EXPECT_EQ(f.vy[0], 0);
    EXPECT_EQ(f.ay[0], 0);
    EXPECT_EQ(f.width[0], 1000);
    EXPECT_EQ(f.height[0], 28800);
    EXPECT_EQ(f.life[0], 20);
    // Twenty frames later a second kind-4 effect appears at the same place, moving at (600, -1200)
    // with gravity 160 for 240 frames.
    for (int32_t n = 0; n < 20; ++n) updateEnemies(w.g);
    EXPECT_EQ(w.g.nextEffect, 2);
    EXPECT_EQ(f.kind[1], 4);
    EXPECT_EQ(f.x[1], 40000);
    EXPECT_EQ(f.y[1], 30000 - 28500);
    EXPECT_EQ(f.vx[1], 600);
    EXPECT_EQ(f.vy[1], -1200);
    EXPECT_EQ(f.ay[1], 160);
    EXPECT_EQ(f.life[1], 240);
}
