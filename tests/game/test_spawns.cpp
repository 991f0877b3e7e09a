/*
 * Checks enemy creation and the per-frame spawn pass on an EnemyWorld rig. spawnEnemy(g, x, y,
 * pushX, vy, type, variant) writes the slot picked by g.nextEnemy and sizes it from the asset
 * tables by type. It picks the walking direction from the player's centre or the slot's emerge
 * value, and for some types requests a sound or draws a start angle. updateEnemySpawns turns spawn
 * points into enemies through it: once when a point first shows inside a fixed window of the view,
 * and later only at the view edge the player moves towards, after the point's cooldown has run
 * out. putSpawn and liveEnemies set up one point and count what it produced.
 */
#include <gtest/gtest.h>

#include "game/objects/objects.h"
#include "tests/support/enemy_world.h"

// ---- spawnEnemy ----

TEST(SpawnEnemy, WalksTowardsThePlayerUnlessRisingOutOfABlock) {
    // screenX is the enemy's x minus scrollX. With emerge 0 the enemy walks right (dir 1) at or
    // left of the player's centre and left beyond it. The non-zero emerge values shown override
    // that: 16 and 1 give right, 20 gives left.
    struct Case {
        int32_t screenX, emerge, dir;
    } cases[] = {
        // The player's centre is at screen x 11500 (x 10000, width 3000).
        {11500, 0, 1},   // at the centre: walks right
        {11501, 0, 0},   // right of it: walks left
        {-5000, 0, 1},
        {30000, 16, 1},  // released from a question block: always right
        {-5000, 20, 0},  // held back 20 frames: always left
        {30000, 1, 1},
    };
    for (const Case& c : cases) {
        EnemyWorld w;
        w.g.scrollX = 7000;
        w.g.enemies.emerge[0] = c.emerge;
        // Adding the scroll of 7000 back turns the screen position into the stage x that put
        // takes.
        w.put(5, c.screenX + 7000, 30000);
        EXPECT_EQ(w.g.enemies.dir[0], c.dir) << "screen x " << c.screenX << ", emerge " << c.emerge;
    }
}

// Slot 0 is pre-filled with values spawnEnemy must leave alone (emerge, speech, timer, swing,
// onGround) and one it must reset (physics 4 becomes 1).
TEST(SpawnEnemy, WritesItsFieldsAndKeepsTheCallersHoldAndSpeech) {
    EnemyWorld w;
    Enemies& e = w.g.enemies;
    // Type 5's size comes from these two tables, not from the caller.
    w.g.assets.enemyTypeWidth[5] = 2700;
    w.g.assets.enemyTypeHeight[5] = 4100;
    e.emerge[0] = 16;
    e.speechTimer[0] = 30;
    e.speechId[0] = 1003;
    e.timer[0] = 77;
    e.swing[0] = 500;
    e.onGround[0] = 1;
    e.physics[0] = 4;
    spawnEnemy(w.g, 12300, 45600, -300, 700, 5, 2);
    EXPECT_EQ(e.x[0], 12300);
    EXPECT_EQ(e.y[0], 45600);
    EXPECT_EQ(e.pushX[0], -300);
    EXPECT_EQ(e.vy[0], 700);
    EXPECT_EQ(e.type[0], 5);
    EXPECT_EQ(e.variant[0], 2);
    EXPECT_EQ(e.width[0], 2700);
    EXPECT_EQ(e.height[0], 4100);
    EXPECT_EQ(e.physics[0], 1);
    EXPECT_EQ(e.emerge[0], 16);
    EXPECT_EQ(e.speechTimer[0], 30);
    EXPECT_EQ(e.speechId[0], 1003);
    EXPECT_EQ(e.timer[0], 77);
    EXPECT_EQ(e.swing[0], 500);
    EXPECT_EQ(e.onGround[0], 1);
    // The first creation used slot 0, so the counter moves on to 1.
    EXPECT_EQ(w.g.nextEnemy, 1);
}

// Type values past the tables, and negative ones, overwrite the 1234 left in the slot with width
// and height 0. The type itself is still stored unchanged.
TEST(SpawnEnemy, TypesOutsideTheSizeTableGetNoSize) {
    for (int32_t type : {141, 151, 200, -1, 1000000}) {
        EnemyWorld w;
        w.g.enemies.width[0] = 1234;
        w.put(type, 0, 0);
        EXPECT_EQ(w.g.enemies.width[0], 0) << type;
        EXPECT_EQ(w.g.enemies.height[0], 0) << type;
        EXPECT_EQ(w.g.enemies.type[0], type);
    }
}

// For type 87, variants 101, 105, 99100 and 99101 replace the caller's pushX of -50, while 0 and
// 100 leave it. Variants 99101 and -1 are not stored, and the slot keeps its earlier 7.
TEST(SpawnEnemy, BarsCarryTheirLengthInPushXAndOddVariantsAreNotTaken) {
    struct Case {
        int32_t variant, pushX, variantAfter;
    } cases[] = {
        {105, 105, 105},
        {100, -50, 100},
        {101, 101, 101},
        {0, -50, 0},
        {99100, 99100, 99100},
        {99101, 99101, 7},  // out of range: the slot keeps its variant
        {-1, -50, 7},
    };
    for (const Case& c : cases) {
        EnemyWorld w;
        w.g.enemies.variant[0] = 7;
        spawnEnemy(w.g, 0, 0, -50, 0, 87, c.variant);
        EXPECT_EQ(w.g.enemies.pushX[0], c.pushX) << c.variant;
        EXPECT_EQ(w.g.enemies.variant[0], c.variantAfter) << c.variant;
    }
}

// Slot 23 starts with type 42 and must come out of 24 creations still empty and still type 42. The
// first 23 puts fill slots 0 to 22 and wrap the counter to 0, and the 24th lands on slot 0.
TEST(SpawnEnemy, TwentyThreeSlotsRotateAndSlotTwentyThreeIsNeverHandedOut) {
    EnemyWorld w;
    w.g.enemies.type[23] = 42;
    for (int32_t n = 0; n < 23; ++n) w.put(5, 1000 * n, 0);
    for (int32_t n = 0; n < 23; ++n) EXPECT_EQ(w.g.enemies.x[n], 1000 * n);
    EXPECT_EQ(w.g.nextEnemy, 0);
    w.put(7, 99900, 0);
    EXPECT_EQ(w.g.enemies.x[0], 99900);
    EXPECT_EQ(w.g.enemies.type[0], 7);
    EXPECT_EQ(w.g.enemies.x[23], kEmptyX);
    EXPECT_EQ(w.g.enemies.type[23], 42);
    EXPECT_EQ(w.g.nextEnemy, 1);
}

// A counter of 23 or more, or a negative one, is treated as 0. Slot 23 stays empty and the counter
// ends at 1.
TEST(SpawnEnemy, ACounterLeftOutOfRangeWritesSlotZero) {
    for (int32_t counter : {23, 24, 500, -3}) {
        EnemyWorld w;
        w.g.nextEnemy = counter;
        w.put(5, 4400, 0);
        EXPECT_EQ(w.g.enemies.x[0], 4400) << counter;
        EXPECT_EQ(w.g.enemies.x[23], kEmptyX) << counter;
        EXPECT_EQ(w.g.nextEnemy, 1) << counter;
    }
}

// Whether the sound still sounds is the platform's to know: the game asks for
// it "unless playing" (the program's side of the frame serves that).
TEST(SpawnEnemy, FlyersAnnounceThemselvesUnlessTheirSoundIsStillPlaying) {
    EnemyWorld w;
    const SoundHandles& s = w.g.assets.sound;
    w.put(7, 0, 0);
    w.put(10, 0, 0);
    w.put(5, 0, 0);
    // Of types 7, 10 and 5, only the first two ask for a sound, in creation order: kirra, then
    // tekifire.
    const std::vector<SoundRequest> asked = w.sounds().requests;
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].sound, s.kirra);
    EXPECT_EQ(asked[1].sound, s.tekifire);
    for (const SoundRequest& r : asked) {
        EXPECT_EQ(r.op, SoundOp::PlayUnlessPlaying);
        EXPECT_EQ(r.playType, 1);   // once, from the start
        EXPECT_EQ(r.restart, 1);
    }
}

TEST(SpawnEnemy, TheBarOfType87StartsAtARandomAngle) {
    EnemyWorld w;
    // Forcing the two extremes of the draw gives the ends of the angle range, -90 and 89, in slots
    // 0 and 1.
    w.g.random.forced = 1;
    w.put(87, 0, 0, 105);
    EXPECT_EQ(w.g.enemies.timer[0], -90);
    w.g.random.forced = 2;
    w.put(87, 0, 0, 105);
    EXPECT_EQ(w.g.enemies.timer[1], 89);
    w.g.enemies.timer[2] = 33;
    w.put(88, 0, 0, 105);  // the mirrored bar keeps the slot's angle
    EXPECT_EQ(w.g.enemies.timer[2], 33);
}

// ---- the spawn pass ----

namespace {

// hold 1 marks the point as not yet seen, which the first-appearance window needs. Cooldown 0
// means no wait is pending.
int32_t putSpawn(EnemyWorld& w, int32_t slot, int32_t type, int32_t x, int32_t y, int32_t variant = 0) {
    EnemySpawns& s = w.g.enemySpawns;
    s.x[slot] = x;
    s.y[slot] = y;
    s.type[slot] = type;
    s.variant[slot] = variant;
    s.hold[slot] = 1;
    s.cooldown[slot] = 0;
    return slot;
}

// An enemy slot counts as live when its x is anything but kEmptyX.
int32_t liveEnemies(const Game& g) {
    int32_t n = 0;
    for (int32_t x : g.enemies.x) n += x != kEmptyX;
    return n;
}

}  // namespace

// At scroll 20000 the point sits at screen x 30000, inside the first window. One pass fires it
// with its variant and zero push and vy, clears hold, and starts a 401-frame cooldown.
TEST(SpawnPass, APointInViewFiresInTheFirstFrame) {
    EnemyWorld w;
    w.g.scrollX = 20000;
    putSpawn(w, 4, 5, 50000, 30000, 3);
    updateEnemySpawns(w.g);
    EXPECT_EQ(w.g.enemies.x[0], 50000);
    EXPECT_EQ(w.g.enemies.y[0], 30000);
    EXPECT_EQ(w.g.enemies.type[0], 5);
    EXPECT_EQ(w.g.enemies.variant[0], 3);
    EXPECT_EQ(w.g.enemies.pushX[0], 0);
    EXPECT_EQ(w.g.enemies.vy[0], 0);
    EXPECT_EQ(w.g.enemySpawns.hold[4], 0);
    EXPECT_EQ(w.g.enemySpawns.cooldown[4], 401);
}

// Relative to scroll 100000, the window takes screen x from -3000 to 52000 and y from -9000 to
// 46000, both ends included. y is compared without any scroll. Outside the window the point keeps
// hold 1 for a later frame.
TEST(SpawnPass, FirstAppearanceWindow) {
    struct Case {
        int32_t sx, sy;
        bool fires;
    } cases[] = {
        {52000, 0, true},   {52001, 0, false}, {-3000, 0, true},  {-3001, 0, false},
        {0, -9000, true},   {0, -9001, false}, {0, 46000, true},  {0, 46001, false},
    };
    for (const Case& c : cases) {
        EnemyWorld w;
        w.g.scrollX = 100000;
        putSpawn(w, 0, 5, c.sx + 100000, c.sy);
        updateEnemySpawns(w.g);
        EXPECT_EQ(liveEnemies(w.g), c.fires ? 1 : 0) << c.sx << "," << c.sy;
        EXPECT_EQ(w.g.enemySpawns.hold[0], c.fires ? 0 : 1) << c.sx << "," << c.sy;
    }
}

// A point at stage x -80001 is skipped before its cooldown is counted. Elsewhere a cooldown of 0
// drops to -1 in one pass.
TEST(SpawnPass, APointFarLeftOfTheStageIsIgnored) {
    EnemyWorld w;
    w.g.scrollX = -200000;
    putSpawn(w, 0, 5, -80001, 0);
    updateEnemySpawns(w.g);
    EXPECT_EQ(liveEnemies(w.g), 0);
    EXPECT_EQ(w.g.enemySpawns.cooldown[0], 0);  // not even counted down
}

// A cooldown of 401 after firing, minus 402 passes, gives -1, and the count does not go below
// that.
TEST(SpawnPass, CooldownRunsDownToMinusOneAndAPointStillInViewDoesNotFireAgain) {
    EnemyWorld w;
    putSpawn(w, 0, 5, 20000, 0);
    updateEnemySpawns(w.g);
    EXPECT_EQ(liveEnemies(w.g), 1);
    for (int32_t n = 0; n < 402; ++n) updateEnemySpawns(w.g);
    EXPECT_EQ(w.g.enemySpawns.cooldown[0], -1);
    updateEnemySpawns(w.g);
    EXPECT_EQ(w.g.enemySpawns.cooldown[0], -1);
    // Still in view and the player standing still: no second creation.
    EXPECT_EQ(liveEnemies(w.g), 1);
}

// hold is cleared so only the edge windows apply. The left window's offset of 3400 is the enemy
// width 3000 plus 400.
TEST(SpawnPass, ReentryWindowsAtTheEdgesOfTheView) {
    struct Case {
        int32_t vx, sx;
        bool fires;
    } cases[] = {
        // Moving right: the point lies 50000 <= sx < vx + 50000.
        {800, 50000, true}, {800, 50799, true}, {800, 50800, false}, {800, 49999, false},
        // Moving left, width 3000: vx - 3400 <= sx < -3400.
        {-800, -4200, true}, {-800, -3401, true}, {-800, -3400, false}, {-800, -4201, false},
        // Standing still both windows are empty.
        {0, 50000, false}, {0, -3400, false}, {0, -3401, false},
        // Moving the wrong way for the edge.
        {800, -3401, false}, {-800, 50000, false},
    };
    for (const Case& c : cases) {
        EnemyWorld w;
        w.g.scrollX = 100000;
        w.g.player.vx = c.vx;
        putSpawn(w, 0, 5, c.sx + 100000, 0);
        w.g.enemySpawns.hold[0] = 0;
        updateEnemySpawns(w.g);
        EXPECT_EQ(liveEnemies(w.g), c.fires ? 1 : 0) << "vx " << c.vx << ", sx " << c.sx;
        // When nothing fires, the cooldown of 0 set by putSpawn counts down to -1; a firing sets
        // 401.
        EXPECT_EQ(w.g.enemySpawns.cooldown[0], c.fires ? 401 : -1) << "vx " << c.vx << ", sx " << c.sx;
    }
}

// Screen x 50000 is inside the right window for vx 800, yet the point fires only on the second
// pass, once the count has gone past 0.
TEST(SpawnPass, ReentryWaitsForTheCooldown) {
    EnemyWorld w;
    w.g.scrollX = 100000;
    w.g.player.vx = 800;
    putSpawn(w, 0, 5, 150000, 0);
    w.g.enemySpawns.hold[0] = 0;
    w.g.enemySpawns.cooldown[0] = 1;  // counts to 0 this frame: not yet
    updateEnemySpawns(w.g);
    EXPECT_EQ(liveEnemies(w.g), 0);
    updateEnemySpawns(w.g);
    EXPECT_EQ(liveEnemies(w.g), 1);
}

// After firing, types 10 and up get a cooldown of 9999999 instead of 401. Negative types count as
// below 10.
TEST(SpawnPass, TypesFromTenUpFireOnlyOnce) {
    for (int32_t type : {-5, 9, 10, 12, 87, 105, 255, 256}) {
        EnemyWorld w;
        putSpawn(w, 0, type, 20000, 0);
        updateEnemySpawns(w.g);
        EXPECT_EQ(w.g.enemySpawns.cooldown[0], type >= 10 ? 9999999 : 401) << type;
    }
}

// With width 2500 the left window ends at -(2500 + 400) = -2900. With vx -100 it begins at -3000.
TEST(SpawnPass, TheReentryWindowOnTheLeftUsesTheTypesWidth) {
    EnemyWorld w;
    w.g.assets.enemyTypeWidth[85] = 2500;
    w.g.scrollX = 100000;
    w.g.player.vx = -100;
    putSpawn(w, 0, 85, 100000 - 2901, 0);  // -2900 - 1: inside [vx - 2900, -2900)
    w.g.enemySpawns.hold[0] = 0;
    w.g.enemySpawns.cooldown[0] = -1;
    updateEnemySpawns(w.g);
    EXPECT_EQ(liveEnemies(w.g), 1);
}
