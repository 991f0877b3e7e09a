/*
 * Checks updateEnemies and collideEnemyWithTerrain on a fresh EnemyWorld, which places enemies
 * with put, blocks, fixtures and the player's feet relative to an enemy. Each case sets the
 * enemy's arrays (physics mode, pushX, vy, dir, emerge, onGround) or the player's fields. It then
 * runs one pass, or the terrain collision alone, and reads positions, flags, block and lift
 * fields, player life and the sounds played. A pass removes enemies outside a window around the
 * view, walks and moves them, and resolves terrain, stomps and touches. Positions count in
 * hundredths of a pixel.
 */
#include <gtest/gtest.h>

#include "game/objects/objects.h"
#include "tests/support/enemy_world.h"

// ---- the pass: leaving the view, walking, physics, rising out of blocks ----

TEST(EnemyPass, EnemiesLeavingTheViewAreaAreRemoved) {
    // Relative to scrollX, an enemy is kept for x from -15000 to 60000 and y from -12010 to 62000,
    // both ends included. One unit beyond either end removes it.
    struct Case {
        int32_t sx, sy;
        bool removed;
    } cases[] = {
        {-15001, 20000, true}, {-15000, 20000, false}, {60001, 20000, true},  {60000, 20000, false},
        {20000, -12011, true}, {20000, -12010, false}, {20000, 62001, true},  {20000, 62000, false},
    };
    for (const Case& c : cases) {
        EnemyWorld w;
        w.g.scrollX = 40000;
        const int32_t i = w.put(31, c.sx + 40000, c.sy);
        // Physics mode 0 applies no push and no vertical move, so the window check sees exactly
        // the placed position.
        w.g.enemies.physics[i] = 0;
        w.g.enemies.pushX[i] = 300;
        updateEnemies(w.g);
        EXPECT_EQ(w.g.enemies.x[i], c.removed ? kEmptyX : c.sx + 40000) << c.sx << "," << c.sy;
    }
}

TEST(EnemyPass, WalkingFollowsTheDirection) {
    struct Case {
        int32_t dir, emerge, dx;
    } cases[] = {{0, 0, -160}, {1, 0, 160}, {2, 0, 0}, {1, 5, 0}};
    for (const Case& c : cases) {
        EnemyWorld w;
        const int32_t i = w.put(5, 30000, 20000);
        w.g.enemies.physics[i] = 0;
        w.g.enemies.dir[i] = c.dir;
        w.g.enemies.emerge[i] = c.emerge;
        updateEnemies(w.g);
        EXPECT_EQ(w.g.enemies.x[i], 30000 + c.dx) << "dir " << c.dir << ", emerge " << c.emerge;
    }
}

// Modes 1 and 2 move by pushX and vy and then add 120 to vy. Modes 4, 5 and 30 move by pushX only
// and leave vy alone. Mode 0 moves nothing.
TEST(EnemyPass, PhysicsModes) {
    struct Case {
        int32_t mode, dx, dy, vyAfter;
    } cases[] = {
        {0, 0, 0, 500}, {1, 300, 500, 620}, {2, 300, 500, 620},
        {4, 300, 0, 500}, {5, 300, 0, 500}, {30, 300, 0, 500},
    };
    for (const Case& c : cases) {
        EnemyWorld w;
        const int32_t i = w.put(31, 30000, 20000);
        w.g.enemies.physics[i] = c.mode;
        w.g.enemies.pushX[i] = 300;
        w.g.enemies.vy[i] = 500;
        updateEnemies(w.g);
        EXPECT_EQ(w.g.enemies.x[i], 30000 + c.dx) << "mode " << c.mode;
        EXPECT_EQ(w.g.enemies.y[i], 20000 + c.dy) << "mode " << c.mode;
        EXPECT_EQ(w.g.enemies.vy[i], c.vyAfter) << "mode " << c.mode;
    }
}

// In modes 1 and 2, a vy of 1500 is cut to 1200 before the move, and the 120 of gravity comes
// after, giving 1320. Mode 5 has no vertical move, so vy stays 1500.
TEST(EnemyPass, FallSpeedIsCappedExceptInMode5) {
    struct Case {
        int32_t mode, dy;
    } cases[] = {{1, 1200}, {2, 1200}, {5, 0}};
    for (const Case& c : cases) {
        EnemyWorld w;
        const int32_t i = w.put(31, 30000, 20000);
        w.g.enemies.physics[i] = c.mode;
        w.g.enemies.vy[i] = 1500;
        updateEnemies(w.g);
        EXPECT_EQ(w.g.enemies.y[i], 20000 + c.dy) << "mode " << c.mode;
        EXPECT_EQ(w.g.enemies.vy[i], c.mode == 5 ? 1500 : 1320) << "mode " << c.mode;
    }
}

// Mode 4 first moves by the full pushX. Only on the ground does it then shrink the push by 100
// toward zero, where 200 becomes 100 and 199 becomes 0. Every pass clears onGround.
TEST(EnemyPass, PushSlowsDownOnlyAfterALanding) {
    struct Case {
        int32_t onGround, pushX, after;
    } cases[] = {
        {1, 300, 200}, {1, 200, 100}, {1, 199, 0}, {1, -199, 0}, {1, -200, -100}, {1, -900, -800},
        {0, 300, 300},
    };
    for (const Case& c : cases) {
        EnemyWorld w;
        const int32_t i = w.put(31, 30000, 20000);
        w.g.enemies.physics[i] = 4;
        w.g.enemies.pushX[i] = c.pushX;
        w.g.enemies.onGround[i] = c.onGround;
        updateEnemies(w.g);
        EXPECT_EQ(w.g.enemies.x[i], 30000 + c.pushX);
        EXPECT_EQ(w.g.enemies.pushX[i], c.after) << c.pushX << " on ground " << c.onGround;
        EXPECT_EQ(w.g.enemies.onGround[i], 0);
    }
}

// The player is 100 above the item's top and 10000 tall, so the player overlaps the item on every
// frame of its rise.
TEST(EnemyPass, AnItemFromABlockRisesSixteenFramesUntouchedThenWalks) {
    EnemyWorld w;
    w.g.enemies.emerge[0] = 16;
    const int32_t i = w.put(102, 30000, 30000);
    // A tall player overlapping the item's whole way up.
    w.g.player.x = 30000;
    w.g.player.y = 30000 - 2880 - 100;
    w.g.player.height = 10000;
    for (int32_t n = 1; n <= 15; ++n) {
        updateEnemies(w.g);
        // The item rises 180 a frame while x and vy stay fixed and the player is left untouched.
        EXPECT_EQ(w.g.enemies.y[i], 30000 - 180 * n);
        EXPECT_EQ(w.g.enemies.x[i], 30000);
        EXPECT_EQ(w.g.enemies.vy[i], 0);
        EXPECT_EQ(w.g.player.life, 1);
    }
    updateEnemies(w.g);  // the sixteenth frame ends the hold: now it is touched
    EXPECT_EQ(w.g.enemies.emerge[i], 0);
    EXPECT_EQ(w.g.enemies.x[i], -90000000);
    EXPECT_EQ(w.g.player.life, 0);
}

// An emerge of 120 holds the item still while it counts down: after 19 frames it is 101. The 20th
// frame throws it with 800 up, vy -1200 and pushX 700, and sets emerge to 0.
TEST(EnemyPass, AnItemHeldFrom120HangsThenIsThrown) {
    EnemyWorld w;
    const int32_t i = w.put(102, 30000, 30000);
    w.g.enemies.emerge[i] = 120;
    for (int32_t n = 1; n <= 19; ++n) updateEnemies(w.g);
    EXPECT_EQ(w.g.enemies.y[i], 30000);
    EXPECT_EQ(w.g.enemies.x[i], 30000);
    EXPECT_EQ(w.g.enemies.emerge[i], 101);
    updateEnemies(w.g);
    EXPECT_EQ(w.g.enemies.y[i], 30000 - 800);
    EXPECT_EQ(w.g.enemies.vy[i], -1200);
    EXPECT_EQ(w.g.enemies.pushX[i], 700);
    EXPECT_EQ(w.g.enemies.emerge[i], 0);
    updateEnemies(w.g);  // now it flies: walk 100 plus the push of 700
    EXPECT_EQ(w.g.enemies.x[i], 30000 + 700 + (w.g.enemies.dir[i] == 1 ? 100 : -100));
    EXPECT_EQ(w.g.enemies.y[i], 30000 - 800 - 1200);
}

// The floor is 20 blocks, 2900 apart, with tops at 30000. The pipe fixture's right face is at
// 16000. The walker lands at 30000 - 2900 = 27100. After 23 passes it is at 16320. On the 24th
// pass, 16160 overlaps the pipe, so the walker is put at 16200 and turned right, and then walks 76
// more passes.
TEST(EnemyPass, AWalkerOnTheFloorTurnsAroundAtAPipe) {
    EnemyWorld w;
    for (int32_t b = 0; b < 20; ++b) w.putBlock(b, 3, b * 2900, 30000);
    w.putFixture(0, 1, 10000, 24000, 6000, 6000);
    const int32_t i = w.put(5, 20000, 26000);
    w.g.enemies.dir[i] = 0;
    int32_t turnedAt = -1;
    for (int32_t n = 0; n < 100; ++n) {
        updateEnemies(w.g);
        if (turnedAt < 0 && w.g.enemies.dir[i] == 1) turnedAt = w.g.enemies.x[i];
    }
    EXPECT_EQ(turnedAt, 16200);  // put 2 pixels right of the pipe
    EXPECT_EQ(w.g.enemies.y[i], 27100);
    EXPECT_EQ(w.g.enemies.x[i], 16200 + 160 * (100 - 24));
}

// ---- terrain ----

namespace {

struct TerrainCase {
    const char* what;
    int32_t type, x, y, vy;                 // enemy before
    // dir starts at 7 so that any change of direction shows.
    int32_t xAfter, yAfter, vyAfter, dir;   // dir -1: unchanged
    int32_t onGround;
};

// Runs only the terrain collision, so the enemy is not moved first. Each case checks the
// correction from one block or fixture placed at (30000, 30000).
void runTerrain(const TerrainCase& c, int32_t kind, bool fixture) {
    EnemyWorld w;
    if (fixture) w.putFixture(0, kind, 30000, 30000, 6000, 6000);
    else w.putBlock(0, kind, 30000, 30000);
    const int32_t i = w.put(c.type, c.x, c.y);
    w.g.enemies.vy[i] = c.vy;
    w.g.enemies.dir[i] = 7;
    w.g.enemies.pushX[i] = 300;
    w.g.enemies.onGround[i] = 0;
    collideEnemyWithTerrain(w.g, i);
    EXPECT_EQ(w.g.enemies.x[i], c.xAfter) << c.what;
    EXPECT_EQ(w.g.enemies.y[i], c.yAfter) << c.what;
    EXPECT_EQ(w.g.enemies.vy[i], c.vyAfter) << c.what;
    EXPECT_EQ(w.g.enemies.dir[i], c.dir < 0 ? 7 : c.dir) << c.what;
    EXPECT_EQ(w.g.enemies.onGround[i], c.onGround) << c.what;
}

}  // namespace

TEST(EnemyTerrain, Fixtures) {
    // A 60 x 60 pixel box at (30000, 30000); enemies 30 x 30 pixels.
    const TerrainCase cases[] = {
        {"lands on top", 5, 31000, 28000, 500, 31000, 27100, 0, -1, 1},
        {"rising: no landing", 5, 31000, 28000, -101, 31000, 28000, -101, -1, 0},
        {"bottom 20 below the top: too deep to land", 5, 31000, 31000, 0, 31000, 31000, 0, -1, 0},
        {"bumps the bottom", 5, 31000, 35000, -900, 31000, 36200, 600, -1, 0},
        {"left face: turned left", 5, 27500, 30000, 0, 26800, 30000, 0, 0, 0},
        {"right face: turned right", 5, 35500, 30000, 0, 36200, 30000, 0, 1, 0},
    };
    for (const TerrainCase& c : cases) runTerrain(c, 1, true);
}

// Kinds 100, 180, 200 and 300 neither land nor push an enemy that overlaps them.
TEST(EnemyTerrain, ZonesAndWallsOfKind100AndAboveLetEnemiesThrough) {
    for (int32_t kind : {100, 180, 200, 300}) {
        runTerrain({"zone", 5, 31000, 28000, 500, 31000, 28000, 500, -1, 0}, kind, true);
        runTerrain({"zone", 5, 27500, 30000, 0, 27500, 30000, 0, -1, 0}, kind, true);
    }
}

TEST(EnemyTerrain, FixturesFarOutsideTheViewAreIgnored) {
    EnemyWorld w;
    // With the same overlap, a fixture at x 60101 is skipped and one at 60100 collides.
    w.putFixture(0, 1, 60101, 30000, 6000, 6000);
    const int32_t i = w.put(5, 61101, 28000);
    w.g.enemies.vy[i] = 500;
    collideEnemyWithTerrain(w.g, i);
    EXPECT_EQ(w.g.enemies.y[i], 28000);
    w.g.fixtures.x[0] = 60100;
    collideEnemyWithTerrain(w.g, i);
    EXPECT_EQ(w.g.enemies.y[i], 27100);
}

TEST(EnemyTerrain, Blocks) {
    // A block at (30000, 30000), 30 x 30 pixels.
    const TerrainCase cases[] = {
        {"lands on top", 5, 30000, 28000, 500, 30000, 27100, 0, -1, 1},
        {"rising: no landing", 5, 30000, 28000, -101, 30000, 28000, -101, -1, 0},
        {"head bumps the bottom", 5, 30000, 33100, -500, 30000, 33200, 0, -1, 0},
        {"head: a falling speed stays", 5, 30000, 33100, 300, 30000, 33200, 300, -1, 0},
        {"left face", 5, 27500, 29800, -500, 27000, 29800, -500, 0, 0},
        {"right face", 5, 32800, 29800, -500, 33000, 29800, -500, 1, 0},
    };
    for (const TerrainCase& c : cases) runTerrain(c, 3, false);
}

// A face stop also sets pushX to 0.
TEST(EnemyTerrain, FacesStopPushes) {
    EnemyWorld w;
    w.putBlock(0, 3, 30000, 30000);
    const int32_t i = w.put(5, 27500, 29800);
    w.g.enemies.vy[i] = -500;
    w.g.enemies.pushX[i] = 700;
    collideEnemyWithTerrain(w.g, i);
    EXPECT_EQ(w.g.enemies.pushX[i], 0);
}

TEST(EnemyTerrain, InvisibleBlocksStopOnlyItemsAndShellsAtTheirFaces) {
    struct Case {
        int32_t type;
        bool stopped;
    } cases[] = {{5, false}, {0, false}, {102, true}, {110, true}, {140, true}, {2, true}, {1, false}, {50, false}};
    for (const Case& c : cases) {
        const int32_t x = c.stopped ? 27000 : 27500;
        runTerrain({"kind 7 face", c.type, 27500, 29800, -500, x, 29800, -500, c.stopped ? 0 : -1, 0}, 7, false);
    }
    // Nothing stands on an invisible block, but heads still bump it.
    runTerrain({"kind 7 top", 102, 30000, 28000, 500, 30000, 28000, 500, -1, 0}, 7, false);
    runTerrain({"kind 7 head", 5, 30000, 33100, -500, 30000, 33200, 0, -1, 0}, 7, false);
}

// Only a type 2 enemy hitting the face turns the kind 7 block into kind 3.
TEST(EnemyTerrain, AShellRunningIntoAnInvisibleBlockMakesItAUsedBlock) {
    EnemyWorld w;
    w.putBlock(0, 7, 30000, 30000);
    const int32_t i = w.put(2, 27500, 29800);
    w.g.enemies.vy[i] = -500;
    collideEnemyWithTerrain(w.g, i);
    EXPECT_EQ(w.g.blocks.type[0], 3);
    // A walker passing the same kind leaves it alone.
    w.putBlock(1, 7, 30000, 30000);
    const int32_t j = w.put(5, 27500, 29800);
    w.g.enemies.vy[j] = -500;
    collideEnemyWithTerrain(w.g, j);
    EXPECT_EQ(w.g.blocks.type[1], 7);
}

// Kind 117 has no top, no bottom and no faces, even for an item.
TEST(EnemyTerrain, JumpPadBlocksAreNotSolid) {
    runTerrain({"kind 117 top", 5, 30000, 28000, 500, 30000, 28000, 500, -1, 0}, 117, false);
    runTerrain({"kind 117 head", 5, 30000, 33100, -500, 30000, 33100, -500, -1, 0}, 117, false);
    runTerrain({"kind 117 face", 102, 27500, 29800, -500, 27500, 29800, -500, -1, 0}, 117, false);
}

// A spring block lands the enemy at 27100, sets vy to -1600 and switches it to physics mode 30.
TEST(EnemyTerrain, ASpringBlockHoldsAnEnemyAtItsHeightForGood) {
    EnemyWorld w;
    w.putBlock(0, 120, 30000, 30000);
    const int32_t i = w.put(5, 30000, 28000);
    w.g.enemies.vy[i] = 500;
    collideEnemyWithTerrain(w.g, i);
    EXPECT_EQ(w.g.enemies.y[i], 27100);
    EXPECT_EQ(w.g.enemies.vy[i], -1600);
    EXPECT_EQ(w.g.enemies.physics[i], 30);
    EXPECT_EQ(w.g.enemies.onGround[i], 1);
    // Mode 30 has no gravity: the walker goes on at that height past the block.
    for (int32_t n = 0; n < 60; ++n) updateEnemies(w.g);
    EXPECT_EQ(w.g.enemies.y[i], 27100);
    EXPECT_NE(w.g.enemies.x[i], 30000);
}

// Within a pass the item lands on the spring and is set to mode 30. On the next pass it sets mode
// 1 and rises more than 1000 above the landing height.
TEST(EnemyTerrain, AnItemBouncesOffASpringBlock) {
    EnemyWorld w;
    w.putBlock(0, 120, 30000, 30000);
    const int32_t i = w.put(102, 30000, 27000);
    w.g.enemies.vy[i] = 100;
    updateEnemies(w.g);
    EXPECT_EQ(w.g.enemies.physics[i], 30);
    updateEnemies(w.g);  // the item sets mode 1 again and flies up
    EXPECT_EQ(w.g.enemies.physics[i], 1);
    EXPECT_LT(w.g.enemies.y[i], 27100 - 1000);
}

// The switch's touch zone, open at both ends, is y from 2400 above to 4600 below its top and x
// from 3400 left to 3000 right of its x. A touch moves the block to x -800000 and sets lift 20's
// motion and triggered fields.
TEST(EnemyTerrain, TheStageClearSwitchTouchedByAnEnemyDropsLift20) {
    struct Case {
        int32_t ex, ey;
        bool touched;
    } cases[] = {
        // Block at (30000, 30000): zone 2400 above to 4600 below its top.
        {30000, 27601, true}, {30000, 27600, false}, {30000, 34599, true}, {30000, 34600, false},
        {26601, 30000, true}, {26600, 30000, false}, {32999, 30000, true}, {33000, 30000, false},
    };
    for (const Case& c : cases) {
        EnemyWorld w;
        w.putBlock(0, 140, 30000, 30000);
        const int32_t i = w.put(5, c.ex, c.ey);
        w.g.enemies.vy[i] = 500;
        collideEnemyWithTerrain(w.g, i);
        EXPECT_EQ(w.g.blocks.x[0], c.touched ? -800000 : 30000) << c.ex << "," << c.ey;
        EXPECT_EQ(w.g.lifts.motion[20], c.touched ? 1 : 0) << c.ex << "," << c.ey;
        EXPECT_EQ(w.g.lifts.triggered[20], c.touched ? 1 : 0) << c.ex << "," << c.ey;
        // The switch is not solid.
        EXPECT_EQ(w.g.enemies.x[i], c.ex);
        EXPECT_EQ(w.g.enemies.y[i], c.ey);
    }
}

// In mode 2 the pass moves the full 1000 down through the block, without landing or setting
// onGround.
TEST(EnemyTerrain, Mode2FallsThroughEverything) {
    EnemyWorld w;
    w.putBlock(0, 3, 30000, 30000);
    const int32_t i = w.put(31, 30000, 28000);
    w.g.enemies.physics[i] = 2;
    w.g.enemies.vy[i] = 1000;
    updateEnemies(w.g);
    EXPECT_EQ(w.g.enemies.y[i], 29000);
    EXPECT_EQ(w.g.enemies.onGround[i], 0);
}

// ---- stomping ----

namespace {

// A stomp shows as the humi sound or as the player's bounce speed of -1000.
bool stomped(EnemyWorld& w) {
    return soundsOf(w.g).wasPlayed(w.g.assets.sound.humi) || w.g.player.vy == -1000;
}

}  // namespace

// feetInto sets how deep the player's feet reach into the enemy. A stomp needs a depth above 800.
// The deepest stomp is below 1600 when the fall speed is under 100, and below 1600 + vy from 100
// on: 1699 stomps at speed 100, and 2499 at speed 900.
TEST(EnemyStomp, TheWindowGrowsWithTheFallingSpeed) {
    struct Case {
        int32_t vy, depth;
        bool stomps;
    } cases[] = {
        {900, 800, false}, {900, 801, true},  {900, 2499, true}, {900, 2500, false},
        {50, 801, true},   {50, 1599, true},  {50, 1600, false}, {99, 1600, false},
        {100, 1699, true}, {100, 1700, false}, {-300, 1000, true},
    };
    for (const Case& c : cases) {
        EnemyWorld w;
        const int32_t i = w.put(31, 30000, 30000);
        w.g.enemies.physics[i] = 0;
        w.g.player.vy = c.vy;
        w.feetInto(i, c.depth);
        updateEnemies(w.g);
        EXPECT_EQ(stomped(w), c.stomps) << "vy " << c.vy << ", feet " << c.depth;
        if (c.stomps) {
            // After a stomp the player is placed 4000 above the enemy's top and keeps its life.
            EXPECT_EQ(w.g.player.y, 30000 - 3000 - 1000);
            EXPECT_EQ(w.g.player.life, 1);
        }
    }
}

// Holding jump gives a bounce of -1600 instead of -1000 and clears jumpHeld.
TEST(EnemyStomp, HoldingJumpBouncesHigher) {
    EnemyWorld w;
    const int32_t i = w.put(31, 30000, 30000);
    w.g.enemies.physics[i] = 0;
    w.g.player.vy = 500;
    w.g.input.jumpHeld = 1;
    w.feetInto(i, 1000);
    updateEnemies(w.g);
    EXPECT_EQ(w.g.player.vy, -1600);
    EXPECT_EQ(w.g.input.jumpHeld, 0);
}

// A stomp needs a player that is not on the ground, not in state 200, and either unhurt or falling
// at 100 or more. The enemy must not be emerging. Types 4, 9, 10, 79, 86, 151, 200 and 256 cannot
// be stomped.
TEST(EnemyStomp, ConditionsOnThePlayerAndTheEnemy) {
    struct Case {
        const char* what;
        int32_t type, vy, hurtTimer, onGround, state, emerge;
        bool stomps;
    } cases[] = {
        {"plain", 31, 500, -2, 0, 0, 0, true},
        {"hurt but falling at 100", 31, 100, 10, 0, 0, 0, true},
        {"hurt and slow", 31, 99, 10, 0, 0, 0, false},
        {"standing on something", 31, 500, -2, 1, 0, 0, false},
        {"dying", 31, 500, -2, 0, 200, 0, false},
        {"rising out of a block", 31, 500, -2, 0, 0, 5, false},
        {"type 4", 4, 500, -2, 0, 0, 0, false},
        {"type 9", 9, 500, -2, 0, 0, 0, false},
        {"type 10", 10, 500, -2, 0, 0, 0, false},
        {"type 50", 50, 500, -2, 0, 0, 0, true},
        {"type 78", 78, 500, -2, 0, 0, 0, true},
        {"type 79", 79, 500, -2, 0, 0, 0, false},
        {"type 86", 86, 500, -2, 0, 0, 0, false},
        {"type 151", 151, 500, -2, 0, 0, 0, false},
        {"type 200", 200, 500, -2, 0, 0, 0, false},
        {"type -5", -5, 500, -2, 0, 0, 0, true},
        {"type 256", 256, 500, -2, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        EnemyWorld w;
        // Type 79 is given a real width, so its case fails by type and not by size.
        w.g.assets.enemyTypeWidth[79] = 3000;
        const int32_t i = w.put(c.type, 30000, 30000, 9);
        w.g.enemies.physics[i] = 0;
        w.g.enemies.emerge[i] = c.emerge;
        w.g.player.vy = c.vy;
        w.g.player.hurtTimer = c.hurtTimer;
        w.g.player.onGround = c.onGround;
        w.g.player.state = c.state;
        w.feetInto(i, 1000);
        updateEnemies(w.g);
        EXPECT_EQ(soundsOf(w.g).wasPlayed(w.g.assets.sound.humi), c.stomps) << c.what;
    }
}

// ---- touching ----

TEST(EnemyTouch, OffsetsMakeSomeTypesHarmfulFromAbove) {
    struct Case {
        int32_t type, height, offset;
    } cases[] = {
        {31, 3000, 0},     {4, 3000, -3000},  {9, 3000, -3000},  {10, 3000, -3000},
        {82, 3000, -3200}, {83, 3000, -3200}, {84, 3000, -3200}, {85, 30000, 6000 - 30000},
        {5, 4000, 0},
    };
    for (const Case& c : cases) {
        for (int32_t extra : {0, 1}) {
            EnemyWorld w;
            w.g.assets.enemyTypeWidth[c.type] = 3000;
            w.g.assets.enemyTypeHeight[c.type] = c.height;
            const int32_t i = w.put(c.type, 30000, 0);
            w.g.enemies.physics[i] = 0;
            w.g.enemies.dir[i] = 2;  // keep it in place
            // The touch line: the player's feet must go below it.
            w.feetInto(i, c.height - 250 + c.offset + extra);
            updateEnemies(w.g);
            EXPECT_EQ(w.g.player.life, extra ? 0 : 1) << "type " << c.type << ", extra " << extra;
        }
    }
}

// The player's y must be more than 500 above the enemy's bottom, 33000, to be harmed. 32499 harms
// and 32500 does not.
TEST(EnemyTouch, TheHeadMustBeAboveTheEnemysBottomLessFivePixels) {
    for (int32_t above : {501, 500}) {
        EnemyWorld w;
        const int32_t i = w.put(31, 30000, 30000);
        w.g.enemies.physics[i] = 0;
        w.g.player.x = 30000;
        w.g.player.y = 30000 + 3000 - above;
        updateEnemies(w.g);
        EXPECT_EQ(w.g.player.life, above == 501 ? 0 : 1) << above;
    }
}

// A touch takes one life only while life is above 0, hurtTimer is 0 or less, and state is not 200.
TEST(EnemyTouch, HarmNeedsAnUnprotectedLivingPlayer) {
    struct Case {
        int32_t life, hurtTimer, state, lifeAfter;
    } cases[] = {
        {3, -2, 0, 2}, {3, 0, 0, 2}, {3, 1, 0, 3}, {3, -2, 200, 3}, {0, -2, 0, 0}, {-1, -2, 0, -1},
    };
    for (const Case& c : cases) {
        EnemyWorld w;
        const int32_t i = w.put(31, 30000, 30000);
        w.g.enemies.physics[i] = 0;
        w.g.player.life = c.life;
        w.g.player.hurtTimer = c.hurtTimer;
        w.g.player.state = c.state;
        w.feetInto(i, 2900);
        updateEnemies(w.g);
        EXPECT_EQ(w.g.player.life, c.lifeAfter) << c.life << "," << c.hurtTimer << "," << c.state;
    }
}

// Type 101 is moved to x -90000000 and still takes one life, even with hurtTimer 20 and state 200.
TEST(EnemyTouch, ItemsAreCollectedWhateverTheProtection) {
    EnemyWorld w;
    const int32_t i = w.put(101, 30000, 30000);
    w.g.enemies.physics[i] = 0;
    w.g.player.life = 3;
    w.g.player.hurtTimer = 20;
    w.g.player.state = 200;
    w.feetInto(i, 2900);
    updateEnemies(w.g);
    EXPECT_EQ(w.g.enemies.x[i], -90000000);
    EXPECT_EQ(w.g.player.life, 2);
}

// With one life left, the killing touch sets a speech on the enemy. Its id depends on type,
// variant, stageLevel and random.forced: type 0 on level 1 gives 1001 with forced 1 and 1008 with
// forced 2. Types 9, 10 and 84 set the player's speech instead, and type 50 sets none.
TEST(EnemyTouch, KillSpeeches) {
    struct Case {
        int32_t type, variant, level, forced;
        int32_t speechId, speechTimer;   // on the enemy; 0: none
        int32_t playerSpeech;            // 0: none
    } cases[] = {
        {0, 0, 1, 1, 1001, 60, 0},  {0, 0, 1, 2, 1008, 60, 0},  {0, 0, 3, 2, 1028, 60, 0},
        {4, 0, 2, 1, 1011, 60, 0},  {7, 0, 4, 2, 1038, 60, 0},  {1, 0, 1, 1, 15, 60, 0},
        {1, 0, 1, 2, 17, 60, 0},    {2, 1, 1, 0, 18, 60, 0},    {3, 9, 1, 0, 20, 60, 0},
        {5, 0, 1, 0, 21, 60, 0},    {31, 0, 1, 0, 24, 30, 0},   {80, 0, 1, 0, 30, 60, 0},
        {81, 0, 1, 0, 30, 60, 0},   {82, 0, 1, 1, 31, 20, 0},   {82, 0, 1, 2, 32, 20, 0},
        {85, 0, 1, 1, 85, 60, 0},   {85, 0, 1, 2, 86, 60, 0},   {9, 0, 1, 0, 0, 0, 54},
        {10, 2, 1, 0, 0, 0, 54},    {84, 0, 1, 0, 0, 0, 50},    {50, 0, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EnemyWorld w;
        w.g.stageLevel = c.level;
        w.g.random.forced = c.forced;
        w.g.assets.enemyTypeHeight[85] = 30000;
        const int32_t i = w.put(c.type, 30000, 0, c.variant);
        w.g.enemies.physics[i] = 0;
        w.g.enemies.dir[i] = 2;
        w.g.enemies.speechId[i] = 0;
        // Type 85 is 30000 tall, so its touch line is deeper and needs 5850.
        w.feetInto(i, c.type == 85 ? 5850 : 2900);
        updateEnemies(w.g);
        EXPECT_LE(w.g.player.life, 0) << "type " << c.type;
        EXPECT_EQ(w.g.enemies.speechId[i], c.speechId) << "type " << c.type;
        EXPECT_EQ(w.g.enemies.speechTimer[i], c.speechTimer) << "type " << c.type;
        EXPECT_EQ(w.g.player.speechId, c.playerSpeech) << "type " << c.type;
        if (c.playerSpeech) {
            EXPECT_EQ(w.g.player.speechTimer, 30);
        }
    }
}

TEST(EnemyTouch, NoSpeechWhileThePlayerSurvives) {
    EnemyWorld w;
    const int32_t i = w.put(0, 30000, 30000);
    w.g.enemies.physics[i] = 0;
    w.g.enemies.dir[i] = 2;
    w.g.player.life = 2;
    w.feetInto(i, 2900);
    updateEnemies(w.g);
    EXPECT_EQ(w.g.player.life, 1);
    EXPECT_EQ(w.g.enemies.speechTimer[i], 0);
}

// A killing touch turns type 80 into 81. It turns type 82 into 83 and moves it from (50000, 0) to
// (49000, -900).
TEST(EnemyTouch, KillersChangeTheirLook) {
    EnemyWorld w;
    const int32_t a = w.put(80, 30000, 0);
    const int32_t b = w.put(82, 50000, 0);
    w.feetInto(a, 2900);
    updateEnemies(w.g);
    EXPECT_EQ(w.g.enemies.type[a], 81);

    // The first kill left the player with no life, so life is reset to 1 for the second kill.
    w.g.player.life = 1;
    w.feetInto(b, 2900);
    updateEnemies(w.g);
    EXPECT_EQ(w.g.enemies.type[b], 83);
    EXPECT_EQ(w.g.enemies.x[b], 49000);
    EXPECT_EQ(w.g.enemies.y[b], -900);
}
