/*
 * Checks enemy behaviour type by type, through the type table and the per-frame updateEnemies
 * step. Each case builds a fresh EnemyWorld, so no state carries from one case to the next. It
 * places enemies with put(type, x, y, variant), sets the physics mode, dir and player fields
 * directly, runs one or more frames, and compares positions, velocities, type and variant changes,
 * player life and recorded sounds. Most checks are case tables that sit one unit on each side of a
 * threshold, so a shifted comparison shows up as a failing row. Many cases set dir 2, and in those
 * the enemy's x is expected to stay at the value it was put at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "game/objects/enemy_types.h"
#include "game/objects/objects.h"
#include "tests/support/enemy_world.h"

// ---- the table ----

TEST(EnemyTypes, EveryRowIsFoundByItsNumber) {
    // The table must not be empty. Each row must be the very object that enemyTypeInfo returns for
    // its type, so lookups give back the stored row, and a second row with the same number would
    // fail here.
    ASSERT_GT(enemyTypeRowCount(), 0);
    for (int32_t r = 0; r < enemyTypeRowCount(); ++r) {
        const EnemyTypeInfo& row = enemyTypeRow(r);
        // Comparing addresses instead of fields also catches a lookup that finds an earlier row
        // with the same contents.
        EXPECT_EQ(&enemyTypeInfo(row.type), &row) << "type " << row.type;
    }
    // Numbers no row names share the plain rows.
    for (int32_t type : {-2147483647 - 1, -5, 11, 29, 78, 89, 160, 255, 256, 2147483647})
        EXPECT_NE(enemyTypeInfo(type).type, type) << type;
}

// ---- walking speeds and physics modes ----

TEST(EnemyTypes, SpeedsModesAndOwnMotion) {
    // Each case starts in mode 4 walking right (dir 1) and runs one frame. dx and dy are the
    // movement in that frame, and mode is the physics mode afterwards. Example: type 3 variant 0
    // rises 800 and switches to mode 0, while type 5 walks 160 and stays in mode 4.
    struct Case {
        int32_t type, variant, dx, dy, mode;
    } cases[] = {
        // Created in mode 4 (no gravity), walking right: a type without a mode of its own keeps 4.
        {0, 0, 100, 0, 4},     {1, 0, 100, 0, 4},      {2, 0, 0, 0, 4},        {2, 1, 800, 0, 4},
        {2, 2, 800, 0, 4},     {3, 0, 0, -800, 0},     {3, 1, 0, 1200, 0},     {3, 2, 0, 0, 0},
        {4, 0, 120, 0, 4},     {5, 0, 160, 0, 4},      {6, 0, 120, 0, 4},      {7, 0, 400, 0, 0},
        {7, 1, -400, 0, 0},    {7, 2, 0, -400, 0},     {7, 3, 0, 400, 0},      {8, 0, 0, 20, 0},
        {9, 0, 0, 0, 5},       {10, 0, 400, 0, 0},     {10, 1, -400, 0, 0},    {30, 0, 0, 0, 4},
        {31, 0, 0, 0, 4},      {50, 0, 0, 0, 4},       {79, 0, 1600, 0, 0},    {79, 1, 1200, -200, 0},
        {79, 2, 1200, 200, 0}, {79, 3, 900, -600, 0},  {79, 4, 900, 600, 0},   {80, 0, 0, 0, 0},
        {81, 0, 0, 0, 0},      {82, 0, 0, 0, 0},       {83, 0, 0, 0, 0},       {84, 0, 0, 0, 2},
        {85, 0, 0, 0, 4},      {86, 0, 0, 0, 4},       {87, 105, 0, 0, 0},     {88, 105, 0, 0, 0},
        {90, 0, 160, 0, 4},    {100, 0, 100, 0, 1},    {100, 2, 100, 0, 1},    {101, 0, 0, 0, 4},
        {102, 0, 100, 0, 1},   {102, 1, 200, 0, 1},    {105, 0, 0, 0, 4},      {110, 0, 200, 0, 1},
        {151, 0, 0, 0, 2},     {160, 0, 0, 0, 4},      {200, 0, 100, 0, 1},    {-5, 0, 0, 0, 4},
        {1000, 0, 0, 0, 4},
    };
    // A new world per case keeps one type's frame from moving another type's enemy or player.
    for (const Case& c : cases) {
        EnemyWorld w;
        w.useSpriteSizes();
        const int32_t i = w.put(c.type, 30000, 20000, c.variant);
        w.g.enemies.physics[i] = 4;
        w.g.enemies.dir[i] = 1;
        updateEnemies(w.g);
        EXPECT_EQ(w.g.enemies.x[i] - 30000, c.dx) << "type " << c.type << " variant " << c.variant;
        EXPECT_EQ(w.g.enemies.y[i] - 20000, c.dy) << "type " << c.type << " variant " << c.variant;
        EXPECT_EQ(w.g.enemies.physics[i], c.mode) << "type " << c.type << " variant " << c.variant;
        // With the player at the world's default place, no type may harm him in this one frame.
        EXPECT_EQ(w.g.player.life, 1) << "type " << c.type << " variant " << c.variant;
    }
}

// ---- stomp reactions ----

TEST(EnemyTypes, StompReactions) {
    // Each case records the enemy and player state after one stomp. enemyX 0 means the enemy must
    // still be at 30000. playerY and playerVy give where the bounce leaves the player.
    struct Case {
        const char* what;
        int32_t type, variant;
        bool jumpHeld;
        // Removed enemies end at x -900000. enemyType and enemyVariant show what the stomp turned
        // the enemy into.
        int32_t enemyX, enemyType, enemyVariant;   // after; enemyX 0: unchanged
        int32_t playerY, playerVy;
        bool humi;
    } cases[] = {
        {"type 0 variant 0 is removed", 0, 0, false, -900000, 0, 0, 26000, -1000, true},
        {"type 0 variant 0, jump held", 0, 0, true, -900000, 0, 0, 26000, -1600, true},
        {"type 0 variant 1 springs high", 0, 1, false, 0, 0, 1, 26100, -2100, true},
        {"type 0 variant 1 ignores jump", 0, 1, true, 0, 0, 1, 26100, -2100, true},
        {"type 1 becomes a shell", 1, 0, false, 0, 2, 0, 26000, -1000, true},
        {"type 5 bounce", 5, 0, false, 0, 5, 0, 30000 - 5500 - 1000, -1000, true},
        {"type 7 is removed", 7, 0, false, -900000, 7, 0, 30000 - 3200 - 1000, -1000, true},
        {"type 8 becomes 151", 8, 0, false, 0, 151, 0, 30020 - 4700 - 1000, -1000, true},
        {"type 30 bounce", 30, 0, false, 0, 30, 0, 30000 - 3600 - 1000, -1000, true},
        {"type 85 own bounce", 85, 1, false, 0, 85, 5, 26000, -1000, true},
        {"type 85 own bounce, jump held", 85, 1, true, 0, 85, 5, 26000, -1600, true},
    };
    // Each case stomps once: the player falls at vy 500 with his feet 1000 inside the enemy's top,
    // and the enemy stands still in mode 0 with dir 2.
    for (const Case& c : cases) {
        EnemyWorld w;
        w.useSpriteSizes();
        const int32_t i = w.put(c.type, 30000, 30000, c.variant);
        w.g.enemies.physics[i] = 0;
        w.g.enemies.dir[i] = 2;
        w.g.player.vy = 500;
        w.g.input.jumpHeld = c.jumpHeld ? 1 : 0;
        // This overlap gives the stomp bounce; the shell tests use 2900 to get touch damage.
        w.feetInto(i, 1000);
        updateEnemies(w.g);
        EXPECT_EQ(w.g.enemies.x[i], c.enemyX ? c.enemyX : 30000) << c.what;
        EXPECT_EQ(w.g.enemies.type[i], c.enemyType) << c.what;
        EXPECT_EQ(w.g.enemies.variant[i], c.enemyVariant) << c.what;
        EXPECT_EQ(w.g.player.y, c.playerY) << c.what;
        EXPECT_EQ(w.g.player.vy, c.playerVy) << c.what;
        EXPECT_EQ(soundsOf(w.g).wasPlayed(w.g.assets.sound.humi), c.humi) << c.what;
        // Holding jump raises the bounce from -1000 to -1600 for most types, while type 0 variant
        // 1 always gives -2100. In every case the held flag is cleared afterwards.
        EXPECT_EQ(w.g.input.jumpHeld, 0) << c.what;
        EXPECT_EQ(w.g.player.life, 1) << c.what;
    }
}

// A stomp landing with vy 500 on a resting shell (variant 0) sets variant 1. Dir is 1 for player
// offsets up to 499 and 0 from 500 on, so a player at -2499 and one at 499 both send it with dir
// 1. A stomp on a moving shell (variant 1 or 2) sets variant 0 and leaves dir alone. A rising
// player (vy -50) changes nothing, yet the humi sound plays in every case.
TEST(EnemyTypes, StompingAShellStopsItOrSendsItAwayFromThePlayer) {
    struct Case {
        int32_t variant, playerOffset, vy;
        int32_t variantAfter, dirAfter;   // dir 2: unchanged
    } cases[] = {
        {0, 0, 500, 1, 1},     {0, -2499, 500, 1, 1}, {0, 499, 500, 1, 1},  {0, 500, 500, 1, 0},
        {0, 2499, 500, 1, 0},  {1, 0, 500, 0, 2},     {2, 0, 0, 0, 2},      {1, 0, -50, 1, 2},
        {0, 0, -50, 0, 2},
    };
    for (const Case& c : cases) {
        EnemyWorld w;
        const int32_t i = w.put(2, 30000, 30000, c.variant);
        w.g.enemies.physics[i] = 0;
        w.g.enemies.dir[i] = 2;
        w.g.player.vy = c.vy;
        w.g.player.x = 30000 + c.playerOffset;
        w.g.player.y = 30000 + 1000 - 3600;
        updateEnemies(w.g);
        EXPECT_TRUE(soundsOf(w.g).wasPlayed(w.g.assets.sound.humi)) << c.variant << "," << c.playerOffset;
        EXPECT_EQ(w.g.enemies.variant[i], c.variantAfter) << c.variant << "," << c.playerOffset << "," << c.vy;
        EXPECT_EQ(w.g.enemies.dir[i], c.dirAfter) << c.variant << "," << c.playerOffset << "," << c.vy;
    }
}

// The shell moves in mode 0 but stays at 30000 because its dir is 2. Removal happens only strictly
// inside the bounds shown by the rows: y between 26700 and 33800, and x between 27500 and 32500.
TEST(EnemyTypes, AMovingShellRemovesWhatItMeets) {
    struct Case {
        int32_t x, y;
        bool removed;
    } cases[] = {
        // Shell at (30000, 30000), 30 x 30 pixels: its bottom is at 33000.
        {31000, 26701, true}, {31000, 26700, false}, {31000, 33799, true}, {31000, 33800, false},
        {32499, 30000, true}, {32500, 30000, false}, {27501, 30000, true}, {27500, 30000, false},
    };
    // Types 31 and 102 must give the same result at every point, so the rule does not depend on
    // what the other enemy is.
    for (int32_t otherType : {31, 102}) {
        for (const Case& c : cases) {
            EnemyWorld w;
            const int32_t shell = w.put(2, 30000, 30000, 1);
            w.g.enemies.dir[shell] = 2;
            w.g.enemies.physics[shell] = 0;
            const int32_t j = w.put(otherType, c.x, c.y);
            w.g.enemies.physics[j] = 0;
            w.g.enemies.dir[j] = 2;
            updateEnemies(w.g);
            // Removal is read as x pushed below -700000, and the koura sound must play exactly
            // when removal happens.
            EXPECT_EQ(w.g.enemies.x[j] < -700000, c.removed) << otherType << " at " << c.x << "," << c.y;
            EXPECT_EQ(soundsOf(w.g).wasPlayed(w.g.assets.sound.koura), c.removed) << c.x << "," << c.y;
            EXPECT_EQ(w.g.enemies.x[shell], 30000);
        }
    }
}

// Walking into a resting shell kicks it: variant 1, placed 3000 plus the player's vx past his x on
// the side he walks towards. From the left: 27600 + 3000 + 300 = 30900 with dir 1. The player gets
// hurtTimer 5 and keeps his life.
TEST(EnemyTypes, WalkingIntoARestingShellKicksItWithoutHarm) {
    struct Case {
        int32_t px, vx, x, dir;
    } cases[] = {
        {27600, 300, 27600 + 3000 + 300, 1},   // from the left: put right of the player
        {32000, -300, 32000 - 3000 + 300, 0},  // from the right: put left of him
    };
    for (const Case& c : cases) {
        EnemyWorld w;
        const int32_t i = w.put(2, 30000, 30000, 0);
        w.g.enemies.physics[i] = 0;
        w.g.player.x = c.px;
        w.g.player.vx = c.vx;
        w.g.player.y = 30000 + 2900 - 3600;
        updateEnemies(w.g);
        EXPECT_EQ(w.g.enemies.variant[i], 1) << c.px;
        EXPECT_EQ(w.g.enemies.dir[i], c.dir) << c.px;
        EXPECT_EQ(w.g.enemies.x[i], c.x) << c.px;
        EXPECT_EQ(w.g.player.hurtTimer, 5) << c.px;
        EXPECT_EQ(w.g.player.life, 1) << c.px;
    }
}

// A moving shell that touches the player costs him two points, taking life from 3 to 1, and sets
// hurtTimer to -2.
TEST(EnemyTypes, AMovingShellThatTouchesThePlayerTakesTwoLifePoints) {
    EnemyWorld w;
    const int32_t i = w.put(2, 30000, 30000, 1);
    w.g.enemies.physics[i] = 0;
    w.g.enemies.dir[i] = 2;
    w.g.player.life = 3;
    // Feet 2900 deep make this a touch, not the stomp seen with 1000.
    w.feetInto(i, 2900);
    updateEnemies(w.g);
    EXPECT_EQ(w.g.player.life, 1);
    EXPECT_EQ(w.g.player.hurtTimer, -2);
}

// At the default life of 1 the same two-point loss leaves -1, and the shell is given speechId 18.
TEST(EnemyTypes, AShellTakesThePlayersBothLastPointsAndSpeaks) {
    EnemyWorld w;
    const int32_t i = w.put(2, 30000, 30000, 1);
    w.g.enemies.physics[i] = 0;
    w.g.enemies.dir[i] = 2;
    w.feetInto(i, 2900);
    updateEnemies(w.g);
    EXPECT_EQ(w.g.player.life, -1);
    EXPECT_EQ(w.g.enemies.speechId[i], 18);
}

// With jump held the player's vy becomes -1600. Without it his vy stays 900. Either way no humi
// sound plays and no life is lost.
TEST(EnemyTypes, StompingType3GivesNoBounceButTheJumpBonus) {
    for (bool held : {false, true}) {
        EnemyWorld w;
        w.useSpriteSizes();
        const int32_t i = w.put(3, 30000, 30000, 0);
        w.g.player.vy = 900;
        w.g.input.jumpHeld = held;
        w.feetInto(i, 1000);  // it rises 800 before the test: the feet are 1800 deep then
        updateEnemies(w.g);
        EXPECT_EQ(w.g.player.vy, held ? -1600 : 900);
        EXPECT_FALSE(soundsOf(w.g).wasPlayed(w.g.assets.sound.humi));
        EXPECT_EQ(w.g.player.life, 1);
    }
}

// ---- type 4: the jumper ----

TEST(EnemyTypes, TheJumperLeapsWithThePlayer) {
    // Each case sets the jumper's variant, the gap to the player, the player's vy, the jumper's
    // timer and both ground flags; jumps says whether it should leap. A jump needs all of these:
    // variant 1, a gap strictly within ±9000, player vy at most -600, a timer of 1 or less, the
    // player in the air and the jumper on the ground.
    struct Case {
        const char* what;
        int32_t variant, gap, playerVy, timer, playerOnGround, onGround;
        bool jumps;
    } cases[] = {
        {"all set", 1, 0, -600, 0, 0, 1, true},
        {"variant 0 never jumps", 0, 0, -600, 0, 0, 1, false},
        {"gap 8999", 1, 8999, -600, 0, 0, 1, true},
        {"gap 9000", 1, 9000, -600, 0, 0, 1, false},
        {"gap -8999", 1, -8999, -600, 0, 0, 1, true},
        {"gap -9000", 1, -9000, -600, 0, 0, 1, false},
        {"player rising slowly", 1, 0, -599, 0, 0, 1, false},
        {"timer runs out this frame", 1, 0, -600, 1, 0, 1, true},
        {"timer still running", 1, 0, -600, 2, 0, 1, false},
        {"timer spent", 1, 0, -600, -1, 0, 1, true},
        {"player on the ground", 1, 0, -600, 0, 1, 1, false},
        {"jumper in the air", 1, 0, -600, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        EnemyWorld w;
        w.useSpriteSizes();
        const int32_t i = w.put(4, 30000, 30000, c.variant);
        w.g.enemies.timer[i] = c.timer;
        w.g.enemies.onGround[i] = c.onGround;
        w.g.enemies.dir[i] = 2;
        // Puts the player's right edge at 30500 + gap, so gap 0 has the edges just meeting.
        w.g.player.x = 30000 + 500 + c.gap - w.g.player.width;
        w.g.player.y = 10000;
        w.g.player.vy = c.playerVy;
        w.g.player.onGround = c.playerOnGround;
        updateEnemies(w.g);
        // A leap resets timer to 40. Gravity 120 is added in the same frame, so vy reads -1480.
        if (c.jumps) {
            EXPECT_EQ(w.g.enemies.timer[i], 40) << c.what;
            EXPECT_EQ(w.g.enemies.vy[i], -1600 + 120) << c.what;
            EXPECT_EQ(w.g.enemies.y[i], 30000 - 1000 - 1600) << c.what;
        } else {
            EXPECT_EQ(w.g.enemies.vy[i], 120) << c.what;
            // Without a leap gravity still adds 120. The timer counts down only from 0 or above: 2
            // becomes 1, 0 becomes -1, and -1 stays.
            EXPECT_EQ(w.g.enemies.timer[i], c.timer >= 0 ? c.timer - 1 : c.timer) << c.what;
        }
    }
}

// ---- type 6: the grabber ----

TEST(EnemyTypes, TheGrabberHoldsThePlayerNineFramesThenThrowsHim) {
    // For both variants the touch seizes the player without harm and sets timer 10. For the next
    // nine frames he is held at (30000, 27000) with state 0, and the grabber does not move.
    for (int32_t variant : {0, 1}) {
        EnemyWorld w;
        w.useSpriteSizes();
        const int32_t i = w.put(6, 30000, 30000, variant);
        Enemies& e = w.g.enemies;
        Player& p = w.g.player;
        e.physics[i] = 0;
        e.dir[i] = 2;  // stands in the frame of the touch
        p.x = 30000;
        p.y = 30000 + 4900 - 3600;
        updateEnemies(w.g);  // the touch: seized, not harmed
        EXPECT_EQ(e.timer[i], 10);
        EXPECT_EQ(p.life, 1);
        for (int32_t n = 0; n < 9; ++n) {
            // Moving the player away and setting state 2 each frame shows that the hold overrides
            // both.
            p.x = p.y = 0;
            p.state = 2;
            updateEnemies(w.g);
            EXPECT_EQ(p.x, 30000) << n;
            EXPECT_EQ(p.y, 27000) << n;
            EXPECT_EQ(p.state, 0) << n;
            EXPECT_EQ(e.x[i], 30000) << n;
        }
        // The tenth frame throws him: y 26000, vy -1200, vx 700 (840 for variant 1), input locked
        // for 24 frames. The grabber's dir becomes 1 and its variant 0.
        updateEnemies(w.g);  // the throw
        EXPECT_EQ(p.y, 26000);
        EXPECT_EQ(p.vx, variant == 1 ? 840 : 700);
        EXPECT_EQ(p.vy, -1200);
        EXPECT_EQ(p.inputLock, 24);
        EXPECT_EQ(e.dir[i], 1);
        EXPECT_EQ(e.variant[i], 0);
        // Twenty frames on, timer and dir are back to 0 with x unchanged; one more frame then
        // walks it 120 left.
        for (int32_t n = 0; n < 20; ++n) updateEnemies(w.g);
        EXPECT_EQ(e.x[i], 30000);  // it stood still all along
        EXPECT_EQ(e.timer[i], 0);
        EXPECT_EQ(e.dir[i], 0);
        updateEnemies(w.g);
        EXPECT_EQ(e.x[i], 30000 - 120);
        EXPECT_EQ(p.life, 1);
    }
}

// A stomp on the grabber does not bounce the player away: vx becomes 0, vy -1000, he is set on its
// top, and he is still seized (timer 10).
TEST(EnemyTypes, JumpingOnTheGrabberStopsThePlayerAndGetsHimSeized) {
    EnemyWorld w;
    w.useSpriteSizes();
    const int32_t i = w.put(6, 30000, 30000);
    w.g.enemies.physics[i] = 0;
    w.g.enemies.dir[i] = 2;
    w.g.player.vx = 500;
    w.g.player.vy = 500;
    w.feetInto(i, 1000);
    updateEnemies(w.g);
    EXPECT_EQ(w.g.enemies.timer[i], 10);
    EXPECT_EQ(w.g.player.vx, 0);
    EXPECT_EQ(w.g.player.vy, -1000);
    EXPECT_EQ(w.g.player.y, 30000 - 5000 - 1000);
}

// In physics mode 30 one frame lifts it 1600, and vy stays at -1600 with no gravity added. Compare
// the jumper's -1480.
TEST(EnemyTypes, TheGrabberOnASpringFliesUp) {
    EnemyWorld w;
    w.useSpriteSizes();
    const int32_t i = w.put(6, 30000, 30000);
    w.g.enemies.physics[i] = 30;
    w.g.enemies.dir[i] = 2;
    updateEnemies(w.g);
    EXPECT_EQ(w.g.enemies.y[i], 30000 - 1600);
    EXPECT_EQ(w.g.enemies.vy[i], -1600);
}

// A type-102 item overlapping the grabber is picked up: emerge 119, dir 1, held at (30300, 27000).
// The grabber's timer is set to 200 and its dir to 1.
TEST(EnemyTypes, TheGrabberPicksUpAnItemAndThrowsIt) {
    EnemyWorld w;
    w.useSpriteSizes();
    Enemies& e = w.g.enemies;
    const int32_t i = w.put(6, 30000, 30000);
    e.physics[i] = 0;
    const int32_t j = w.put(102, 31000, 32000);
    updateEnemies(w.g);
    EXPECT_EQ(e.emerge[j], 119);
    EXPECT_EQ(e.dir[j], 1);
    EXPECT_EQ(e.x[j], 30300);
    EXPECT_EQ(e.y[j], 27000);
    EXPECT_EQ(e.timer[i], 200);
    EXPECT_EQ(e.dir[i], 1);
    // When its timer reaches 219 the item is let go: emerge 0, raised 800, vy -1200, pushX 700.
    for (int32_t n = 0; n < 19; ++n) updateEnemies(w.g);
    EXPECT_EQ(e.emerge[j], 0);
    EXPECT_EQ(e.y[j], 27000 - 800);
    EXPECT_EQ(e.vy[j], -1200);
    EXPECT_EQ(e.pushX[j], 700);
    EXPECT_EQ(e.timer[i], 219);
    // The next frame clears the grabber's timer and dir. Its only step was 120 right, in the
    // pick-up frame.
    updateEnemies(w.g);
    EXPECT_EQ(e.timer[i], 0);
    EXPECT_EQ(e.dir[i], 0);
    EXPECT_EQ(e.x[i], 30000 + 120);  // one step right in the frame of the pick-up, then it stood
}

namespace {

// Sets up a pole theft. A type-300 fixture stands at 40000 - offset and a type-104 fixture at
// 50000, the player is in state 300 with the castle music as current bgm, and a grounded thief
// (type 6, variant 1) stands at 40000.
struct PoleScene {
    EnemyWorld w;
    int32_t thief;
    PoleScene(int32_t offset, int32_t onGround, int32_t scrollX) {
        w.useSpriteSizes();
        w.g.scrollX = scrollX;
        w.putFixture(0, 300, 40000 - offset, 2000, 1000, 28800);
        w.putFixture(1, 104, 50000, 0, 3000, 42000);
        w.g.player.state = 300;
        w.g.currentBgm = w.g.assets.sound.castle;
        thief = w.put(6, 40000, 30000, 1);
        w.g.enemies.physics[thief] = 0;
        w.g.enemies.onGround[thief] = onGround;
        w.g.player.x = 1000;
    }
};

}  // namespace

// The thief takes the pole only when the offset is 2000 to 3600 inclusive, it is on the ground and
// scrollX is at most 48000. Example: offset 3000 puts the pole at 37000, which succeeds. A theft
// moves the pole to -800000 and the type-104 fixture to -80000000, and sets timer 100.
TEST(EnemyTypes, ThePoleThiefNeedsToStandOnThePolesFoot) {
    struct Case {
        int32_t offset, onGround, scrollX;
        bool takes;
    } cases[] = {
        {2000, 1, 0, true},  {3600, 1, 0, true},      {1999, 1, 0, false},     {3601, 1, 0, false},
        {2000, 0, 0, false}, {2000, 1, 48000, true},  {2000, 1, 48001, false},
    };
    for (const Case& c : cases) {
        PoleScene s(c.offset, c.onGround, c.scrollX);
        updateEnemies(s.w.g);
        EXPECT_EQ(s.w.g.fixtures.x[0] == -800000, c.takes) << c.offset << "," << c.onGround << "," << c.scrollX;
        EXPECT_EQ(s.w.g.enemies.timer[s.thief], c.takes ? 100 : 0) << c.offset << "," << c.onGround;
        EXPECT_EQ(s.w.g.fixtures.x[1], c.takes ? -80000000 : 50000);
    }
}

// The player is in state 300 here, so the theft also sets his state to 0, stops the goal and
// castle sounds, and starts the field music as current bgm.
TEST(EnemyTypes, ThePoleThiefTakesThePlayerOffThePoleAndRestartsTheFieldMusic) {
    PoleScene s(3000, 1, 0);
    Game& g = s.w.g;
    updateEnemies(g);
    EXPECT_EQ(g.player.state, 0);
    EXPECT_EQ(g.currentBgm, g.assets.sound.field);
    EXPECT_TRUE(soundsOf(s.w.g).wasPlayed(g.assets.sound.field));
    EXPECT_GE(s.w.sounds().countStopped(g.assets.sound.goal), 1);
    EXPECT_GE(s.w.sounds().countStopped(g.assets.sound.castle), 1);

    // The timer counts up from 100 and dir becomes 1 at 120. Twenty frames later both are 0 and
    // the thief has stood at 39880 since the theft frame.
    for (int32_t n = 0; n < 19; ++n) updateEnemies(g);
    EXPECT_EQ(g.enemies.timer[s.thief], 119);
    EXPECT_EQ(g.enemies.dir[s.thief], 0);
    updateEnemies(g);
    EXPECT_EQ(g.enemies.timer[s.thief], 120);
    EXPECT_EQ(g.enemies.dir[s.thief], 1);
    for (int32_t n = 0; n < 20; ++n) updateEnemies(g);
    EXPECT_EQ(g.enemies.timer[s.thief], 0);
    EXPECT_EQ(g.enemies.dir[s.thief], 0);
    EXPECT_EQ(g.enemies.x[s.thief], 40000 - 120);  // one step in the frame of the theft, then it stood
    EXPECT_EQ(g.enemies.variant[s.thief], 1);
}

// In state 0 the pole is still taken (timer 100), but no sound is stopped or played and the bgm is
// unchanged.
TEST(EnemyTypes, ThePoleThiefLeavesTheMusicAloneWhenThePlayerIsNotOnThePole) {
    PoleScene s(3000, 1, 0);
    s.w.g.player.state = 0;
    updateEnemies(s.w.g);
    EXPECT_EQ(s.w.g.enemies.timer[s.thief], 100);
    EXPECT_EQ(s.w.g.currentBgm, s.w.g.assets.sound.castle);
    EXPECT_TRUE(s.w.sounds().stopped().empty());
    EXPECT_TRUE(s.w.sounds().played().empty());
}

// ---- types 8, 9 and 30 ----

TEST(EnemyTypes, TheBobberSwingsWithinTwelvePixels) {
    // The bobber (type 8) gains vy 20 a frame up to 300. After 15 frames y has moved 20 + 40 + ...
    // + 300 = 20 × 120 = 2400.
    EnemyWorld w;
    const int32_t i = w.put(8, 30000, 20000);
    Enemies& e = w.g.enemies;
    // The timer stays 0 while the swing builds.
    for (int32_t n = 0; n < 15; ++n) updateEnemies(w.g);
    EXPECT_EQ(e.vy[i], 300);
    EXPECT_EQ(e.y[i], 20000 + 20 * (15 * 16 / 2));
    // Frames 16 to 60 add 300 each, 45 × 300. Swing grows 20 a frame, so it reaches 1200 at frame
    // 60, where timer flips to 1.
    for (int32_t n = 15; n < 59; ++n) updateEnemies(w.g);
    EXPECT_EQ(e.timer[i], 0);
    updateEnemies(w.g);  // the sixtieth frame: swing 1200 turns it
    EXPECT_EQ(e.swing[i], 1200);
    EXPECT_EQ(e.timer[i], 1);
    EXPECT_EQ(e.vy[i], 300);
    EXPECT_EQ(e.y[i], 20000 + 2400 + 45 * 300);
    // With timer 1 the swing falls 20 a frame and vy follows it down, held within ±300: it reads
    // -300 when the swing is back at 0.
    updateEnemies(w.g);
    EXPECT_EQ(e.swing[i], 1180);
    EXPECT_EQ(e.vy[i], 280);
    // Fifty-nine more frames bring the swing from 1180 to 0, still with timer 1.
    for (int32_t n = 0; n < 59; ++n) updateEnemies(w.g);
    EXPECT_EQ(e.swing[i], 0);
    EXPECT_EQ(e.timer[i], 1);
    EXPECT_EQ(e.vy[i], -300);
    updateEnemies(w.g);
    EXPECT_EQ(e.swing[i], -20);
    EXPECT_EQ(e.timer[i], 0);
}

// The leaper (type 9) keeps y while gaining 100 at 42000. Below 42999 it falls at a steady 900.
// Once it passes 53999 it is put back at 42000 with vy -2600, and that rise loses 100 a frame:
// -2600 moves it to 39400, then vy is -2500.
TEST(EnemyTypes, TheLeaperFallsOutOfTheViewAndLeapsBack) {
    struct Case {
        int32_t y, vy, yAfter, vyAfter;
    } cases[] = {
        {42000, 0, 42000, 100},
        {43000, 0, 43000, 900},     // below 42999 it falls at a steady 900
        {53000, 900, 53900, 900},
        {53500, 900, 42000, -2600},  // below 53999 it comes back at 42000
        {42000, -2600, 39400, -2500},
    };
    for (const Case& c : cases) {
        EnemyWorld w;
        const int32_t i = w.put(9, 30000, c.y);
        w.g.enemies.vy[i] = c.vy;
        updateEnemies(w.g);
        EXPECT_EQ(w.g.enemies.y[i], c.yAfter) << c.y;
        EXPECT_EQ(w.g.enemies.vy[i], c.vyAfter) << c.y;
    }
}

// The eater (type 30) counts its timer up each frame and jumps only on the step from 49 to 50, and
// only with the player's y at least 6000. The jump leaves vy -1480 after gravity and moves it to
// (30300, 27400).
TEST(EnemyTypes, TheEaterJumpsAtItsFiftiethFrame) {
    struct Case {
        int32_t timer, playerY;
        bool jumps;
    } cases[] = {{49, 6000, true}, {49, 5999, false}, {48, 6000, false}, {50, 6000, false}};
    for (const Case& c : cases) {
        EnemyWorld w;
        w.useSpriteSizes();
        const int32_t i = w.put(30, 30000, 30000);
        w.g.enemies.timer[i] = c.timer;
        w.g.enemies.dir[i] = 2;
        w.g.player.y = c.playerY;
        updateEnemies(w.g);
        EXPECT_EQ(w.g.enemies.timer[i], c.timer + 1);
        EXPECT_EQ(w.g.enemies.vy[i], c.jumps ? -1480 : 120) << c.timer << "," << c.playerY;
        EXPECT_EQ(w.g.enemies.x[i], c.jumps ? 30300 : 30000) << c.timer << "," << c.playerY;
        EXPECT_EQ(w.g.enemies.y[i], c.jumps ? 27400 : 30000) << c.timer << "," << c.playerY;
    }
}

// Touching the type-102 item removes it but leaves the type-101 one. The eater takes variant 1 and
// speechId 25 for 30 frames, and rises with vy -1480. The next frame moves it up 1480 and gravity
// brings vy to -1360.
TEST(EnemyTypes, TheEaterEatsThePoisonMushroomAndFallsAway) {
    EnemyWorld w;
    w.useSpriteSizes();
    Enemies& e = w.g.enemies;
    const int32_t i = w.put(30, 30000, 30000);
    e.physics[i] = 0;
    e.dir[i] = 2;
    const int32_t other = w.put(101, 30500, 31000);  // not eaten
    const int32_t j = w.put(102, 30500, 31000);
    updateEnemies(w.g);
    EXPECT_LT(e.x[j], -700000);
    EXPECT_GT(e.x[other], 0);
    EXPECT_EQ(e.variant[i], 1);
    EXPECT_EQ(e.physics[i], 0);
    EXPECT_EQ(e.speechId[i], 25);
    EXPECT_EQ(e.speechTimer[i], 30);
    EXPECT_EQ(e.y[i], 30000 - 1600);
    EXPECT_EQ(e.vy[i], -1480);
    updateEnemies(w.g);
    EXPECT_EQ(e.y[i], 30000 - 1600 - 1480);
    EXPECT_EQ(e.vy[i], -1360);
}

// ---- types 85, 86, 87 and 88 ----

TEST(EnemyTypes, ThePillarSlidesTowardsThePlayer) {
    // Each case gives the player's place and the expected variant, dir and step. The pillar (type
    // 85) starts at variant 0 and x 30000. It slides 400 left (variant 5, dir 0) for a player with
    // x 15000 to 30000 and y at least 30000, and 400 right (variant 5, dir 1) for x up to 54000
    // with y at least 24000. Elsewhere it becomes variant 1 with dir 1 and stays put.
    struct Case {
        int32_t px, py, variant, dir, dx;
    } cases[] = {
        // Pillar at screen x 30000.
        {15000, 30000, 5, 0, -400}, {30000, 30000, 5, 0, -400}, {14999, 30000, 1, 1, 0},
        {20000, 29999, 1, 1, 0},    {30000, 24000, 5, 1, 400},  {54000, 24000, 5, 1, 400},
        {54001, 24000, 1, 1, 0},    {40000, 23999, 1, 1, 0},    {40000, 30000, 5, 1, 400},
    };
    for (const Case& c : cases) {
        EnemyWorld w;
        w.useSpriteSizes();
        const int32_t i = w.put(85, 30000, 10000, 0);
        w.g.enemies.physics[i] = 0;
        w.g.player.x = c.px;
        w.g.player.y = c.py;
        w.g.player.hurtTimer = 10;
        updateEnemies(w.g);
        EXPECT_EQ(w.g.enemies.variant[i], c.variant) << c.px << "," << c.py;
        EXPECT_EQ(w.g.enemies.dir[i], c.dir) << c.px << "," << c.py;
        EXPECT_EQ(w.g.enemies.x[i], 30000 + c.dx) << c.px << "," << c.py;
    }
}

// It drops only for a player x of 27000 to 34900 inclusive. The first falling frame moves it 1200,
// and the mode stays 4 either way.
TEST(EnemyTypes, TheDropperFallsWhenThePlayerIsInItsColumn) {
    struct Case {
        int32_t px;
        bool drops;
    } cases[] = {{27000, true}, {26999, false}, {34900, true}, {34901, false}};
    for (const Case& c : cases) {
        EnemyWorld w;
        w.useSpriteSizes();
        const int32_t i = w.put(86, 30000, 10000);
        w.g.player.x = c.px;
        w.g.player.y = 30000;
        updateEnemies(w.g);
        EXPECT_EQ(w.g.enemies.y[i], c.drops ? 11200 : 10000) << c.px;
        EXPECT_EQ(w.g.enemies.physics[i], 4);
    }
}

// Falling for ten frames it stops on the fixture's top at 20000, and its timer reads 1.
TEST(EnemyTypes, TheDropperLandsOnAPipe) {
    EnemyWorld w;
    w.useSpriteSizes();
    w.putFixture(0, 1, 28000, 20000, 10000, 6000);
    const int32_t i = w.put(86, 30000, 10000);
    w.g.player.x = 30000;
    w.g.player.y = 36000;
    for (int32_t n = 0; n < 10; ++n) updateEnemies(w.g);
    EXPECT_EQ(w.g.enemies.y[i], 20000 - 5900 + 100);
    EXPECT_EQ(w.g.enemies.timer[i], 1);
}

// The bar's angle is held in timer as half-degrees and wraps at 720. The turn is -6 when x % 10 is
// 1 and +6 otherwise, so 30001 and 30011 turn back while 30002 turns forward. Wrapping: 718 goes
// to 4 and 2 to 716, while 714 gives 720 and 6 gives 0, so neither end folds there.
TEST(EnemyTypes, TheBarTurnsSixHalfDegreesAFrame) {
    struct Case {
        int32_t x, angle, after;
    } cases[] = {
        {30000, 100, 106}, {30001, 100, 94}, {30011, 100, 94}, {30002, 100, 106},
        {30000, 718, 4},   {30001, 2, 716},  {30000, 714, 720}, {30001, 6, 0},
        {-30009, 100, 106},  // a negative place never counts as "modulo 10 is 1"
    };
    for (const Case& c : cases) {
        EnemyWorld w;
        // Keeps the bar 30000 past scrollX for every x tried.
        w.g.scrollX = c.x - 30000;
        const int32_t i = w.put(87, c.x, 30000, 105);
        w.g.enemies.timer[i] = c.angle;
        updateEnemies(w.g);
        EXPECT_EQ(w.g.enemies.timer[i], c.after) << c.x << "," << c.angle;
    }
}

// Each ball is a box 1800 wide that starts 900 before its centre. Centres lie every 1800 along the
// arm, and variant 105 has balls 0 to 5, so ball 6 at 10800 does not exist. angleBefore + 6 is the
// angle after this frame's turn, since x 30000 turns forward. Type 88 reaches to the opposite side
// at 0 and 360.
TEST(EnemyTypes, EachBallOfTheBarBurnsWhereItIs) {
    struct Case {
        int32_t type, angleBefore, ball;
        int32_t ballX, ballY;   // ball box relative to the pivot
        bool burns;
    } cases[] = {
        // Angle 0: along +x, every 18 pixels; type 88 mirrored.
        {87, -6, 0, -900, -900, true},   {87, -6, 3, 5400 - 900, -900, true},
        {87, -6, 5, 9000 - 900, -900, true}, {87, -6, 6, 10800 - 900, -900, false},
        {88, -6, 3, -5400 - 900, -900, true},
        // Angle 180 half-degrees: straight down.
        {87, 174, 2, -900, 3600 - 900, true}, {88, 174, 2, -900, 3600 - 900, true},
        // Angle 360: to the left for type 87, to the right for type 88.
        {87, 354, 4, -7200 - 900, -900, true}, {88, 354, 4, 7200 - 900, -900, true},
    };
    for (const Case& c : cases) {
        EnemyWorld w;
        const int32_t i = w.put(c.type, 30000, 30000, 105);
        w.g.enemies.timer[i] = c.angleBefore;
        Player& p = w.g.player;
        p.hurtTimer = 10;
        p.life = 5;
        p.width = p.height = 100;
        // A 100 × 100 player spanning offsets 850 to 950 sits in the middle of the ball's box.
        p.x = 30000 + c.ballX + 850;
        p.y = 30000 + c.ballY + 850;
        updateEnemies(w.g);
        EXPECT_EQ(p.life, c.burns ? 4 : 5) << c.type << " ball " << c.ball << " angle " << c.angleBefore + 6;
        if (c.burns) {
            EXPECT_EQ(p.speechId, 51);
            EXPECT_EQ(p.speechTimer, 30);
        }
    }
}

// The player's box covers the whole arm along +x at angle 0, so every ball touches him. In these
// rows the loss is the variant minus 99: 105 costs 6 and 110 costs 11. The 12000-wide box is
// enough for variant 105's six balls.
TEST(EnemyTypes, EveryBallTouchingThePlayerCostsALifePoint) {
    struct Case {
        int32_t variant, width, lost;
    } cases[] = {{105, 12000, 6}, {110, 25000, 11}, {101, 25000, 2}, {100, 25000, 1}};
    for (const Case& c : cases) {
        EnemyWorld w;
        const int32_t i = w.put(87, 30000, 30000, c.variant);
        w.g.enemies.timer[i] = -6;
        Player& p = w.g.player;
        p.life = 20;
        p.hurtTimer = 10;  // protection does not help against the balls
        p.state = 200;
        p.x = 29000;
        p.width = c.width;
        p.y = 28000;
        p.height = 3000;
        updateEnemies(w.g);
        EXPECT_EQ(p.life, 20 - c.lost) << c.variant;
    }
}

// ---- items ----

TEST(EnemyTypes, CollectingItems) {
    // Collected items move to x -90000000. Types 100 (variants 0 and 1) give speech 1 or 2 and the
    // power-up sound, and 101, 102 and 110 take the player's life to 0 with speech 11, 10 or 3.
    // Type 105 plays the coin sound and sets fixture 26's state to 6, while 160 and 199 are taken
    // silently.
    struct Case {
        int32_t type, variant, lifeAfter, speech, sound;   // sound: 0 none, 1 power-up, 2 coin
    } cases[] = {
        {100, 0, 1, 1, 1},  {100, 1, 1, 2, 1},  {100, 7, 1, 0, 0},  {101, 0, 0, 11, 0}, {102, 0, 0, 10, 0},
        {102, 1, 0, 10, 0}, {110, 0, 0, 3, 0},  {105, 0, 1, 0, 2},  {160, 0, 1, 0, 0},  {199, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        EnemyWorld w;
        const int32_t i = w.put(c.type, 30000, 30000, c.variant);
        w.g.enemies.physics[i] = 0;
        w.g.enemies.dir[i] = 2;
        w.g.enemies.width[i] = w.g.enemies.height[i] = 3000;  // 160 and 199 have no picture
        w.feetInto(i, 2900);
        updateEnemies(w.g);
        const SoundHandles& s = w.g.assets.sound;
        EXPECT_EQ(w.g.enemies.x[i], -90000000) << c.type << "/" << c.variant;
        EXPECT_EQ(w.g.player.life, c.lifeAfter) << c.type << "/" << c.variant;
        EXPECT_EQ(w.g.player.speechId, c.speech) << c.type << "/" << c.variant;
        EXPECT_EQ(w.g.player.speechTimer, c.speech ? 30 : 0) << c.type << "/" << c.variant;
        // Compares the whole played list, so exactly one sound or none is allowed.
        EXPECT_EQ(w.sounds().played(), c.sound == 1   ? std::vector<int32_t>{s.powerup}
                                : c.sound == 2 ? std::vector<int32_t>{s.coin}
                                               : std::vector<int32_t>{})
            << c.type << "/" << c.variant;
        // Only type 105 may touch fixture 26's state.
        EXPECT_EQ(w.g.fixtures.state[26], c.type == 105 ? 6 : 0);
    }
}

// Variant 2 makes the player 5200 × 7300, moves him 1100 left and 4000 up, sets state 1 and life
// 50000000, plays the power-up sound and removes the item.
TEST(EnemyTypes, TheGiantMushroomMakesThePlayerGiant) {
    EnemyWorld w;
    const int32_t i = w.put(100, 30000, 30000, 2);
    w.g.enemies.physics[i] = 0;
    w.g.enemies.dir[i] = 2;
    w.feetInto(i, 2900);
    updateEnemies(w.g);
    const Player& p = w.g.player;
    EXPECT_EQ(p.width, 5200);
    EXPECT_EQ(p.height, 7300);
    EXPECT_EQ(p.x, 30000 - 1100);
    EXPECT_EQ(p.y, 30000 + 2900 - 3600 - 4000);
    EXPECT_EQ(p.state, 1);
    EXPECT_EQ(p.life, 50000000);
    EXPECT_TRUE(soundsOf(w.g).wasPlayed(w.g.assets.sound.powerup));
    EXPECT_EQ(w.g.enemies.x[i], -90000000);
}

// A giant player in state 1 loses exactly one point of his 50000000, and the enemy starts no
// speech.
TEST(EnemyTypes, AGiantPlayerOnlyLosesAPointOfHisHugeLife) {
    EnemyWorld w;
    w.g.player.life = 50000000;
    w.g.player.state = 1;
    const int32_t i = w.put(5, 30000, 30000);
    w.g.enemies.physics[i] = 0;
    w.g.enemies.dir[i] = 2;
    w.feetInto(i, 2900);
    updateEnemies(w.g);
    EXPECT_EQ(w.g.player.life, 49999999);
    EXPECT_EQ(w.g.enemies.speechTimer[i], 0);
}

// The mushroom (type 100, variant 2) turns walkers that overlap it into type 90: 6400 × 6300,
// moved 1050 left and 1050 up, variant reset to 0. Type 5 is left alone, and so is the type 0 at
// 28000, which is 2000 above the mushroom.
TEST(EnemyTypes, TheGiantMushroomGrowsWalkersIntoGiants) {
    EnemyWorld w;
    Enemies& e = w.g.enemies;
    const int32_t m = w.put(100, 30000, 30000, 2);
    const int32_t a = w.put(0, 31000, 30000);
    const int32_t b = w.put(4, 29000, 31000, 1);
    const int32_t c = w.put(5, 30500, 30000);
    const int32_t d = w.put(0, 30000, 28000);  // meets a shell's reach but not the mushroom's
    for (int32_t k : {m, a, b, c, d}) e.dir[k] = 2;
    updateEnemies(w.g);
    // Spent on enemies it is moved to -80000000, not the -90000000 used when the player collects
    // it.
    EXPECT_EQ(e.x[m], -80000000);
    EXPECT_EQ(e.type[a], 90);
    EXPECT_EQ(e.width[a], 6400);
    EXPECT_EQ(e.height[a], 6300);
    EXPECT_EQ(e.x[a], 31000 - 1050);
    EXPECT_EQ(e.y[a], 30000 - 1050);
    EXPECT_EQ(e.type[b], 90);
    EXPECT_EQ(e.variant[b], 0);
    EXPECT_EQ(e.x[b], 29000 - 1050);
    EXPECT_EQ(e.type[c], 5);
    EXPECT_EQ(e.type[d], 0);
    EXPECT_EQ(w.sounds().played(), (std::vector<int32_t>{w.g.assets.sound.powerup, w.g.assets.sound.powerup}));
}

// The coin item (type 105, variant 1) sets block 7's content to 80, moves block 0 from y 5000 to
// 14000, plays the coin sound and releases seven hoppers (type 110) into the slots right after its
// own.
TEST(EnemyTypes, TheCoinItemLetsLooseSevenHoppers) {
    EnemyWorld w;
    Game& g = w.g;
    g.scrollX = 80000;
    g.blocks.y[0] = 5000;
    const int32_t i = w.put(105, 100000, 30000, 1);
    g.enemies.physics[i] = 0;
    w.feetInto(i, 2900);
    updateEnemies(g);
    EXPECT_EQ(g.blocks.content[7], 80);
    EXPECT_EQ(g.blocks.y[0], 14000);
    EXPECT_TRUE(soundsOf(w.g).wasPlayed(g.assets.sound.coin));
    EXPECT_EQ(g.enemies.x[i], -90000000);
    // Hopper places as offsets from the item's x of 100000: from -25000 to +25000, at heights
    // -3000 to -12000.
    const int32_t places[7][2] = {{75000, -12000}, {71000, -3000},  {113000, -6000}, {114000, -9000},
                                  {119000, -12000}, {120000, -6000}, {125000, -7000}};
    for (int32_t k = 0; k < 7; ++k) {
        const int32_t s = i + 1 + k;
        EXPECT_EQ(g.enemies.type[s], 110) << k;
        // The walking direction is not fixed, so only a distance of 200 from the place is checked.
        EXPECT_EQ(std::abs(g.enemies.x[s] - places[k][0]), 200) << k;  // each has walked one step
        EXPECT_EQ(g.enemies.y[s], places[k][1]) << k;
    }
    EXPECT_EQ(g.player.life, 1);
}

// The item goes into slot 2. With nextEnemy at 19 the hoppers are handed out from there, and the
// seventh lands in slot 2, replacing the item.
TEST(EnemyTypes, AHopperMayTakeTheSlotOfTheCoinItemThatReleasedIt) {
    EnemyWorld w;
    Game& g = w.g;
    g.nextEnemy = 2;
    const int32_t i = w.put(105, 30000, 30000, 1);
    g.nextEnemy = 19;  // the seventh hopper wraps round onto slot 2
    g.enemies.physics[i] = 0;
    w.feetInto(i, 2900);
    updateEnemies(g);
    EXPECT_EQ(g.enemies.type[i], 110);
    // At item x + 25000, y -7000, the seventh offset of the previous test, with no 200 step
    // applied in this frame.
    EXPECT_EQ(g.enemies.x[i], 30000 + 25000);
    EXPECT_EQ(g.enemies.y[i], -7000);
}

// A floor of twenty type-3 blocks, each 2900 apart, with tops at 30000.
TEST(EnemyTypes, TheHopperJumpsWheneverItLands) {
    EnemyWorld w;
    for (int32_t b = 0; b < 20; ++b) w.putBlock(b, 3, b * 2900, 30000);
    const int32_t i = w.put(110, 20000, 26000);
    Enemies& e = w.g.enemies;
    int32_t hops = 0;
    for (int32_t n = 0; n < 80; ++n) {
        // Reads onGround before the update, because each frame that starts on the ground must end
        // with a 1400 leap, gravity already added to give vy -1280.
        const bool landed = e.onGround[i] == 1;
        updateEnemies(w.g);
        if (landed) {
            ++hops;
            EXPECT_EQ(e.y[i], 27100 - 1200 - 1400) << n;
            EXPECT_EQ(e.vy[i], -1400 + 120) << n;
        }
    }
    EXPECT_GE(hops, 2);
}

// The stomp turns the bobber into type 151. After 20 frames it is more than 3000 below the type-3
// block under it, in physics mode 2.
TEST(EnemyTypes, AStompedBobberFallsThroughTheFloor) {
    EnemyWorld w;
    w.useSpriteSizes();
    w.putBlock(0, 3, 30000, 30000 + 4700);
    const int32_t i = w.put(8, 30000, 30000);
    w.g.player.vy = 500;
    w.feetInto(i, 1000);
    updateEnemies(w.g);
    EXPECT_EQ(w.g.enemies.type[i], 151);
    for (int32_t n = 0; n < 20; ++n) updateEnemies(w.g);
    EXPECT_GT(w.g.enemies.y[i], 30000 + 4700 + 3000);
    EXPECT_EQ(w.g.enemies.physics[i], 2);
}

// Types without a table entry get width 0. Types 160 and 199 are collected, moved to -90000000
// with life unchanged. Every other one, from the int32 extremes to 200 and 1000, stays put and
// takes the player's life to 0.
TEST(EnemyTypes, TypesWithoutAnEntryStandAndHarmOrAreCollected) {
    struct Case {
        int32_t type;
        bool item;
    } cases[] = {{160, true}, {199, true}, {200, false}, {1000, false}, {-5, false}, {2147483647, false},
                 {-2147483647 - 1, false}};
    for (const Case& c : cases) {
        EnemyWorld w;
        const int32_t i = w.put(c.type, 30000, 30000);
        EXPECT_EQ(w.g.enemies.width[i], 0);
        w.g.enemies.physics[i] = 0;
        w.g.enemies.dir[i] = 2;
        // A box of no size: the player straddles its corner.
        w.g.player.x = 30000 - 1500;
        w.g.player.y = 30000 - 3000;
        updateEnemies(w.g);
        EXPECT_EQ(w.g.enemies.x[i], c.item ? -90000000 : 30000) << c.type;
        EXPECT_EQ(w.g.player.life, c.item ? 1 : 0) << c.type;
    }
}
