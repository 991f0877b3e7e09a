/*
 * Checks the player's movement frame by frame: the walking speed rules, friction, gravity and
 * caps, the screen bounds, the fall and lava lines, jumping with its latch, the input lock and the
 * camera follow. Most tables call one pass directly on a fresh PlayerRig: updatePlayerInput for
 * the keys, applyPlayerMotion for friction, gravity, the move and the limits, and followCamera for
 * the scroll. The other tests run whole frames with frame() and check how one pass's result feeds
 * the next, such as a latch armed in one frame firing in the following one. Speeds and positions
 * are in hundredths of a pixel, and the rig's floor puts the standing player at y 32000.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/player_rig.h"

namespace {

// Short names for the pad bits, so the tables stay narrow; they combine with |, as in L | R.
constexpr int32_t L = kPadLeft, R = kPadRight, U = kPadUp, D = kPadDown;

// ---- walking ----

TEST(Walking, FromStandingAcceleratesThenCreepsToTheTopSpeed) {
    PlayerRig r;
    r.standOnFloor();
    r.setKeys(R);
    std::vector<int32_t> expected;
    for (int k = 1; k <= 17; ++k) expected.push_back(40 * k);      // 40 .. 680
    for (int v = 705; v <= 797; v += 4) expected.push_back(v);     // 720 -> 701 + 4, then the creep
    for (int k = 0; k < 5; ++k) expected.push_back(800);           // 801 and above come back to 800
    std::vector<int32_t> speeds, moves;
    int32_t distance = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        // x plus scrollX is the world position, so a frame's move counts even when the camera
        // takes it by scrolling.
        const int32_t before = r.g.player.x + r.g.scrollX;
        r.frame();
        speeds.push_back(r.g.player.vx);
        moves.push_back(r.g.player.x + r.g.scrollX - before);
        distance += moves.back();
    }
    EXPECT_EQ(speeds, expected);
    EXPECT_EQ(moves[17], 705);   // 720 became 701 + 4 before the move
    EXPECT_EQ(moves.back(), 804);   // top speed moves 804 and reads 800 between frames
    // walkDistance equals the summed moves, counting each 804 in full rather than the 800 read
    // between frames.
    EXPECT_EQ(r.g.player.walkDistance, distance);
    EXPECT_EQ(r.g.player.y, 32000);
    EXPECT_EQ(r.g.player.facing, 1);
}

// On the slippery floor the push is 20 and friction still takes 10, so the speed nets 10 a frame
// for 69 frames up to 690; after that, 20 on gives 710, pulled to 701 with 2 added, less 10, so it
// settles at 693. Released, it loses 10 a frame down to 3, and the final 3 snaps to 0.
TEST(Walking, OnASlipperyFloorNetsTenAFrameAndStopsTenAFrame) {
    PlayerRig r;
    r.g.slipperyFloor = 1;
    r.standOnFloor();
    r.setKeys(R);
    for (int k = 1; k <= 69; ++k) {
        r.frame();
        ASSERT_EQ(r.g.player.vx, 10 * k) << "frame " << k;
    }
    r.frames(5);
    EXPECT_EQ(r.g.player.vx, 693);   // 20 on, 701 + 2, then 10 friction
    r.setKeys(0);
    r.frame();
    EXPECT_EQ(r.g.player.vx, 683);
    r.frames(68);
    EXPECT_EQ(r.g.player.vx, 3);
    r.frame();
    EXPECT_EQ(r.g.player.vx, 0);
}

// One walking step, in isolation: the speed, the walk command it leaves and
// the facing.
TEST(Walking, StepTable) {
    // With the direction, a speed of 700 or less gains 40, a result past 700 is pulled to 701, and
    // past 700 gains 4; in the air only speeds up to 500 gain. Against it, 40 comes off, then 60
    // more on the ground or 26 in the air if still above 100. walkCmd 3 is an ordinary walk either
    // way, 1 and -1 a slippery push right and left, 0 none.
    struct Case {
        int32_t pad, grounded, slippery, vx, lock;
        int32_t vxAfter, walkCmd, facing;   // facing 2: untouched
    } cases[] = {
        {R, 1, 0, 0, 0, 40, 3, 1},
        {R, 1, 0, 680, 0, 705, 3, 1},
        {R, 1, 0, 700, 0, 705, 3, 1},
        {R, 1, 0, 701, 0, 705, 3, 1},
        {R, 1, 0, 800, 0, 804, 3, 1},
        {R, 0, 0, 500, 0, 540, 3, 1},     // air control up to 500
        {R, 0, 0, 501, 0, 501, 3, 1},     // and nothing beyond
        {R, 0, 0, 800, 0, 800, 3, 1},
        {L, 0, 0, 600, 0, 534, 3, 0},     // reverse in the air: 40 + 26
        {L, 1, 0, 600, 0, 500, 3, 0},     // on the ground: 40 + 60
        {L, 1, 0, 150, 0, 50, 3, 0},
        {L, 1, 0, 120, 0, 80, 3, 0},      // 80 is no longer above 100
        {L, 0, 0, 120, 0, 80, 3, 0},
        {L, 1, 0, -680, 0, -705, 3, 0},
        {L, 0, 0, -500, 0, -540, 3, 0},
        {L, 0, 0, -501, 0, -501, 3, 0},
        {R, 0, 0, -600, 0, -534, 3, 1},
        {R, 1, 0, -600, 0, -500, 3, 1},
        {R, 1, 1, 0, 0, 20, 1, 1},        // slippery: half the push, the command stays
        {R, 1, 1, 690, 0, 703, 1, 1},
        {L, 1, 1, 600, 0, 580, -1, 0},    // and no reverse brake
        {L | R, 1, 0, 0, 0, 40, 3, 1},    // right wins
        {R, 1, 0, 0, 1, 0, 0, 2},         // locked
        {0, 1, 0, 300, 0, 300, 0, 2},
    };
    for (const Case& c : cases) {
        PlayerRig r;
        Player& p = r.g.player;
        p.onGround = c.grounded;
        p.vx = c.vx;
        p.inputLock = c.lock;
        // 2 is neither facing value, so a facing left untouched reads 2.
        p.facing = 2;
        r.g.slipperyFloor = c.slippery;
        r.g.input.pad = c.pad;
        updatePlayerInput(r.g);
        SCOPED_TRACE(::testing::Message() << "pad " << c.pad << " ground " << c.grounded << " slippery "
                                          << c.slippery << " vx " << c.vx << " lock " << c.lock);
        EXPECT_EQ(p.vx, c.vxAfter);
        EXPECT_EQ(p.walkCmd, c.walkCmd);
        EXPECT_EQ(p.facing, c.facing);
        // horizontal is 0 under the lock and otherwise follows the pad, with right taking
        // precedence over left.
        EXPECT_EQ(r.g.input.horizontal, c.lock > 0 ? 0 : (c.pad & R) ? 1 : (c.pad & L) ? -1 : 0);
    }
}

// downHeld follows the Down key on each call, but stays 0 while inputLock is set.
TEST(Walking, DownIsSampledOnlyWithoutTheLock) {
    PlayerRig r;
    r.g.input.pad = D;
    updatePlayerInput(r.g);
    EXPECT_EQ(r.g.input.downHeld, 1);
    r.g.input.pad = 0;
    updatePlayerInput(r.g);
    EXPECT_EQ(r.g.input.downHeld, 0);
    r.g.input.pad = D;
    r.g.player.inputLock = 1;
    updatePlayerInput(r.g);
    EXPECT_EQ(r.g.input.downHeld, 0);
}

// ---- applying the speed: friction, gravity, caps ----

TEST(Motion, FrictionTable) {
    // Friction acts only on the ground, in states 0, 1, 2 and 300 to 302, and not after an
    // ordinary walk: a normal floor takes 60 and snaps |vx| of 30 or less to 0, so 31 overshoots
    // to -29; a slippery floor takes 10, snaps 5 or less, and applies even after a slippery push
    // (walkCmd 1). onGround is cleared in every row.
    struct Case {
        int32_t vx, slippery, grounded, walkCmd, state, vxAfter;
    } cases[] = {
        {30, 0, 1, 0, 0, 0},   {-30, 0, 1, 0, 0, 0},  {31, 0, 1, 0, 0, -29}, {50, 0, 1, 0, 0, -10},
        {-50, 0, 1, 0, 0, 10}, {100, 0, 1, 0, 0, 40}, {-100, 0, 1, 0, 0, -40},
        {5, 1, 1, 0, 0, 0},    {-5, 1, 1, 0, 0, 0},   {6, 1, 1, 0, 0, -4},   {50, 1, 1, 0, 0, 40},
        {-50, 1, 1, 0, 0, -40},
        {100, 0, 1, 3, 0, 100},     // walked this frame
        {100, 1, 1, 1, 0, 90},      // walking on a slippery floor still slides
        {100, 0, 0, 0, 0, 100},     // in the air
        {100, 0, 1, 0, 1, 40},      // giant
        {100, 0, 1, 0, 2, 40},
        {100, 0, 1, 0, 100, 100},   // pipe
        {100, 0, 1, 0, 200, 100},   // dying
        {100, 0, 1, 0, 300, 40},    // goal and castle walks
        {100, 0, 1, 0, 301, 40},
        {100, 0, 1, 0, 302, 40},
        {100, 0, 1, 0, 2000, 100},
    };
    for (const Case& c : cases) {
        PlayerRig r;
        Player& p = r.g.player;
        p.vx = c.vx;
        p.onGround = c.grounded;
        p.walkCmd = c.walkCmd;
        p.state = c.state;
        r.g.slipperyFloor = c.slippery;
        applyPlayerMotion(r.g);
        EXPECT_EQ(p.vx, c.vxAfter) << "vx " << c.vx << " slippery " << c.slippery << " ground " << c.grounded
                                   << " walk " << c.walkCmd << " state " << c.state;
        EXPECT_EQ(p.onGround, 0);
    }
}

// After the move, state 0 caps vx: 801 to 999 become 800, exactly 1000 stays, and above 1000 loses
// 200 (1001 to 801, 1200 to 1000), mirrored for negatives; gravity adds 100 and state 0 caps vy at
// 1600. State 1 and 200 skip both caps, 2 the vy cap, 3 the vx cap; 100 and 2000 get no gravity.
TEST(Motion, GravityAndCapsTable) {
    struct Case {
        int32_t state, vx, vy, vxAfter, vyAfter;
    } cases[] = {
        {0, 801, 0, 800, 100},     {0, 999, 0, 800, 100},     {0, 1000, 0, 1000, 100},
        {0, 1001, 0, 801, 100},    {0, 1200, 0, 1000, 100},   {0, 800, 0, 800, 100},
        {0, -801, 0, -800, 100},   {0, -999, 0, -800, 100},   {0, -1000, 0, -1000, 100},
        {0, -1001, 0, -801, 100},  {0, -1200, 0, -1000, 100},
        {0, 0, 1500, 0, 1600},     {0, 0, 1550, 0, 1600},     {0, 0, 1600, 0, 1600},
        {1, 1200, 1600, 1200, 1700},   // giant: no caps
        {1, -3000, 0, -3000, 100},
        {2, 0, 1600, 0, 1700},     {3, 1200, 0, 1200, 100},   {9, 0, 0, 0, 100},
        {100, 0, 0, 0, 0},         {200, 1200, 1600, 1200, 1700},   // dying falls uncapped
        {300, 0, 0, 0, 100},       {301, 0, 0, 0, 100},       {302, 0, 0, 0, 100},
        {2000, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        PlayerRig r;
        Player& p = r.g.player;
        p.state = c.state;
        p.vx = c.vx;
        p.vy = c.vy;
        p.x = 20000;
        p.y = 0;
        applyPlayerMotion(r.g);
        SCOPED_TRACE(::testing::Message() << "state " << c.state << " vx " << c.vx << " vy " << c.vy);
        EXPECT_EQ(p.vx, c.vxAfter);
        EXPECT_EQ(p.vy, c.vyAfter);
        EXPECT_EQ(p.x, 20000 + c.vx);   // the move uses the speed before the caps
        // Likewise y moves by vy before gravity is added.
        EXPECT_EQ(p.y, c.vy);
    }
}

// In states 0, 1 and 9 with life above 0, x is held within 100..45000 and vx zeroed when the clamp
// acts; in state 100 or 300, or with life 0 or below, the player moves past the edges with his
// speed kept.
TEST(Motion, ScreenBoundsTable) {
    struct Case {
        int32_t x, vx, state, life, xAfter, vxAfter;
    } cases[] = {
        {150, -100, 0, 1, 100, 0},       {100, 0, 0, 1, 100, 0},        {44900, 200, 0, 1, 45000, 0},
        {45000, 0, 0, 1, 45000, 0},      {150, -100, 9, 1, 100, 0},     {150, -100, 1, 50000000, 100, 0},
        {150, -100, 100, 1, 50, -100},   {150, -100, 300, 1, 50, -100}, {150, -100, 0, 0, 50, -100},
        {44900, 200, 0, -20, 45100, 200},
    };
    for (const Case& c : cases) {
        PlayerRig r;
        Player& p = r.g.player;
        p.x = c.x;
        p.vx = c.vx;
        p.state = c.state;
        p.life = c.life;
        applyPlayerMotion(r.g);
        EXPECT_EQ(p.x, c.xAfter) << "x " << c.x << " state " << c.state << " life " << c.life;
        EXPECT_EQ(p.vx, c.vxAfter) << "x " << c.x << " state " << c.state << " life " << c.life;
    }
}

// Theme 1 kills from y 52000 down, theme 4 already from 38000 with speech 55 for 30 frames, even
// below 52000; a kill sets any life of 0 or more to -2, the giant's included, and a negative life
// is left alone.
TEST(Motion, FallAndLavaLinesTable) {
    struct Case {
        int32_t theme, y, life, lifeAfter, speech;
    } cases[] = {
        {1, 51999, 1, 1, 0},   {1, 52000, 1, -2, 0},  {1, 60000, 0, -2, 0},
        {1, 38000, 1, 1, 0},   {4, 37999, 1, 1, 0},   {4, 38000, 1, -2, 55},
        {4, 52000, 1, -2, 55},   // the lava line catches a fall first
        {1, 52000, 50000000, -2, 0},   // the giant falls to his death too
        {4, 38000, 50000000, -2, 55},
        {1, 52000, -20, -20, 0},   // already dying
        {4, 38000, -1, -1, 0},
    };
    for (const Case& c : cases) {
        PlayerRig r;
        Player& p = r.g.player;
        r.g.stageTheme = c.theme;
        p.y = c.y;
        p.life = c.life;
        applyPlayerMotion(r.g);
        EXPECT_EQ(p.life, c.lifeAfter) << "theme " << c.theme << " y " << c.y << " life " << c.life;
        EXPECT_EQ(p.speechId, c.speech) << "theme " << c.theme << " y " << c.y << " life " << c.life;
        EXPECT_EQ(p.speechTimer, c.speech ? 30 : 0);
    }
}

// The fall line only sets life to -2; state 200 is entered during the next frame, so one frame
// lies between them.
TEST(Motion, TheDeathStartsTheFrameAfterTheFallLine) {
    PlayerRig r;
    r.g.player.y = 51900;
    r.g.player.vy = 100;
    r.frame();
    EXPECT_EQ(r.g.player.life, -2);
    EXPECT_EQ(r.g.player.state, 0);
    r.frame();
    EXPECT_EQ(r.g.player.state, 200);
}

// ---- jumping ----

TEST(Jumping, JumpStartLiftsThePlayerAndPlaysTheSound) {
    // An armed latch (10) with Up held on the ground fires during input sampling: 4 pixels up, vy
    // -1200, jumpTimer 10, the latch spent to 0 and jumpHeld set, with one jump sound.
    PlayerRig r;
    r.standOnFloor();
    r.g.input.jumpLatch = 10;
    r.g.input.pad = U;
    updatePlayerInput(r.g);
    const Player& p = r.g.player;
    EXPECT_EQ(p.y, 32000 - 400);
    EXPECT_EQ(p.vy, -1200);
    EXPECT_EQ(p.jumpTimer, 10);
    EXPECT_EQ(p.onGround, 0);
    EXPECT_EQ(r.g.input.jumpLatch, 0);
    EXPECT_EQ(r.g.input.jumpHeld, 1);
    EXPECT_EQ(r.sounds().played(), std::vector<int32_t>{r.g.assets.sound.jump});
}

// Peak rise in pixels: a tap gives 82, while holding through the boost gives 128 below |vx| 200,
// 142 from 200 and 157 from 600, as the -600 row shows. z rows press the second key given to
// setKeys instead of Up and rise the same.
TEST(Jumping, HeightsDependOnHoldingAndSpeed) {
    struct Case {
        int32_t vx, heldFrames;
        bool z;
        int32_t risePixels;
    } cases[] = {
        {0, 1, false, 82},   {0, 20, false, 128},  {0, 20, true, 128},  {199, 20, false, 128},
        {200, 20, false, 142}, {599, 20, false, 142}, {600, 20, false, 157}, {-600, 20, true, 157},
        {800, 1, false, 82}, {0, 2, false, 82},   // released before the boost frame
    };
    for (const Case& c : cases) {
        PlayerRig r;
        r.standOnFloor();
        r.g.player.vx = c.vx;
        r.g.input.jumpLatch = 10;   // armed: the first frame with the key fires
        int32_t top = r.g.player.y;
        for (int f = 0; f < 60; ++f) {
            if (f < c.heldFrames)
                r.setKeys(c.z ? 0 : U, c.z);
            else
                r.setKeys(0);
            r.frame();
            // The smallest y reached over 60 frames is the top of the arc.
            top = std::min(top, r.g.player.y);
        }
        SCOPED_TRACE(::testing::Message() << "vx " << c.vx << " held " << c.heldFrames);
        EXPECT_EQ(32000 - top, c.risePixels * 100);
        EXPECT_EQ(r.g.player.y, 32000);   // back on the floor
        EXPECT_EQ(r.countPlayed(r.g.assets.sound.jump), 1);
    }
}

// With the key held and the player in the air (this rig is not stood on the floor), the latch
// flips between 10 and 0 every frame while jumpHeld stays 1, and nothing fires off the ground.
TEST(Jumping, AHeldKeyAlternatesTheLatch) {
    PlayerRig r;
    r.setKeys(U);
    std::vector<int32_t> latch, held;
    for (int f = 0; f < 8; ++f) {
        r.frame();
        latch.push_back(r.g.input.jumpLatch);
        held.push_back(r.g.input.jumpHeld);
    }
    EXPECT_EQ(latch, (std::vector<int32_t>{10, 0, 10, 0, 10, 0, 10, 0}));
    EXPECT_EQ(held, std::vector<int32_t>(8, 1));
    EXPECT_EQ(r.countPlayed(r.g.assets.sound.jump), 0);   // never on the ground
}

// Z pressed on the floor arms the latch without jumping; the armed latch survives the release, and
// the next press fires in its first frame.
TEST(Jumping, AReleaseKeepsTheLatchArmedForTheNextPress) {
    PlayerRig r;
    r.standOnFloor();
    r.setKeys(0, true);
    r.frame();   // arms
    EXPECT_EQ(r.g.input.jumpLatch, 10);
    EXPECT_EQ(r.g.player.y, 32000);
    r.setKeys(0);
    r.frames(5);
    EXPECT_EQ(r.g.input.jumpLatch, 10);
    EXPECT_EQ(r.g.input.jumpHeld, 0);
    r.setKeys(0, true);
    r.frame();   // fires at once
    EXPECT_EQ(r.g.player.jumpTimer, 10);
    EXPECT_EQ(r.countPlayed(r.g.assets.sound.jump), 1);
}

// With Up held, the first frame arms and the second fires; since the latch flips each frame, each
// later jump also starts on an even frame, at most two frames after touching down, at equal
// intervals.
TEST(Jumping, HoldingTheKeyBouncesOnEveryLandingInAFiringFrame) {
    PlayerRig r;
    r.standOnFloor();
    r.setKeys(U);
    std::vector<int> starts;
    int lastLanding = -1;
    for (int f = 1; f <= 150; ++f) {
        // Read before the frame, so a jump start can be checked to have come from the ground.
        const int32_t groundedBefore = r.g.player.onGround;
        r.frame();
        if (r.g.player.jumpTimer == 10) {
            starts.push_back(f);
            ASSERT_EQ(groundedBefore, 1);
            if (lastLanding >= 0) {
                EXPECT_LE(f - lastLanding, 2) << "stood too long before the jump at " << f;
            }
        }
        if (r.g.player.onGround == 1 && groundedBefore == 0) lastLanding = f;
    }
    ASSERT_GE(starts.size(), 3u);
    EXPECT_EQ(starts[0], 2);
    for (int s : starts) EXPECT_EQ(s % 2, 0) << "the latch fires every second frame";
    for (size_t i = 2; i < starts.size(); ++i) EXPECT_EQ(starts[i] - starts[i - 1], starts[1] - starts[0]);
}

// With inputLock 3, the first frame arms the latch but jumpHeld stays 0, the second cannot fire,
// the third still samples a lock of 1 and then clears it, and the fourth fires. The second rig
// shows the boost ignores the lock and, at vx -600, sets vy to -1500 while jumpTimer counts from 8
// to 7.
TEST(Jumping, TheLockBlocksTheJumpButNotTheArmingOrTheBoost) {
    PlayerRig r;
    r.standOnFloor();
    r.g.player.inputLock = 3;
    r.setKeys(U);
    r.frame();
    EXPECT_EQ(r.g.input.jumpLatch, 10);
    EXPECT_EQ(r.g.input.jumpHeld, 0);
    r.frame();
    EXPECT_EQ(r.g.input.jumpLatch, 10);   // cannot fire while locked
    EXPECT_EQ(r.g.player.y, 32000);
    r.frame();   // the lock was 1 at sampling
    EXPECT_EQ(r.g.player.inputLock, 0);
    EXPECT_EQ(r.g.player.y, 32000);
    r.frame();   // unlocked: fires
    EXPECT_EQ(r.g.player.jumpTimer, 10);

    PlayerRig b;
    Player& p = b.g.player;
    p.inputLock = 5;
    p.jumpTimer = 8;
    p.vy = -900;
    p.vx = -600;
    b.g.input.pad = U;
    updatePlayerInput(b.g);
    EXPECT_EQ(p.vy, -1500);
    EXPECT_EQ(p.jumpTimer, 7);
}

// The boost acts only when jumpTimer is exactly 8 and vy is -900 or slower, and it sets vy to
// -1300 at vx 0 rather than adding to it.
TEST(Jumping, BoostNeedsTheExactTimerAndARisingSpeed) {
    struct Case {
        int32_t timer, vy, vyAfter;
    } cases[] = {{8, -900, -1300}, {8, -800, -1300}, {8, -901, -901}, {9, -900, -900}, {7, -900, -900}};
    for (const Case& c : cases) {
        PlayerRig r;
        r.g.player.jumpTimer = c.timer;
        r.g.player.vy = c.vy;
        r.g.input.pad = U;
        updatePlayerInput(r.g);
        EXPECT_EQ(r.g.player.vy, c.vyAfter) << "timer " << c.timer << " vy " << c.vy;
    }
}

// hurtTimer drops by one per updatePlayerInput call and stops at -2.
TEST(Jumping, HurtTimerCountsDownToMinusTwo) {
    struct Case {
        int32_t before, after;
    } cases[] = {{40, 39}, {1, 0}, {0, -1}, {-1, -2}, {-2, -2}};
    for (const Case& c : cases) {
        PlayerRig r;
        r.g.player.hurtTimer = c.before;
        updatePlayerInput(r.g);
        EXPECT_EQ(r.g.player.hurtTimer, c.after) << c.before;
    }
}

// ---- input lock ----

TEST(InputLock, CountsDownOnceAFrameAndIgnoresWalkingMeanwhile) {
    // A lock of 2 takes two frames to reach 0, and the push waits for the frame after, when the
    // lock reads 0 at sampling; a negative lock neither counts down nor blocks, so the speed rises
    // on from 40 to 80.
    PlayerRig r;
    r.standOnFloor();
    r.g.player.inputLock = 2;
    r.setKeys(R);
    r.frame();
    EXPECT_EQ(r.g.player.inputLock, 1);
    EXPECT_EQ(r.g.player.vx, 0);
    r.frame();
    EXPECT_EQ(r.g.player.inputLock, 0);
    EXPECT_EQ(r.g.player.vx, 0);
    r.frame();
    EXPECT_EQ(r.g.player.inputLock, 0);
    EXPECT_EQ(r.g.player.vx, 40);
    r.g.player.inputLock = -1;   // left by the launch's area change: not a lock, not counted
    r.frame();
    EXPECT_EQ(r.g.player.inputLock, -1);
    EXPECT_EQ(r.g.player.vx, 80);
}

// ---- camera ----

TEST(Camera, FollowTable) {
    // When x is past 21000 and scrollTravel is below scrollLimit, followCamera pulls x back to
    // 21000 and adds the excess to both scrollX and scrollTravel, not cut at the limit, so 359900
    // + 1000 gives 360900. Otherwise x stays, and scrollY is 0 in every row.
    struct Case {
        int32_t x, travel, limit, xAfter, scrollAfter, travelAfter;
    } cases[] = {
        {21500, 0, 360000, 21000, 1500, 500},
        {21000, 0, 360000, 21000, 1000, 0},
        {20000, 0, 360000, 20000, 1000, 0},         // never moves left
        {21500, 360000, 360000, 21500, 1000, 360000},
        {21500, 0, 0, 21500, 1000, 0},               // an area that does not scroll
        {22000, 359900, 360000, 21000, 2000, 360900},   // the last step is not clipped
    };
    for (const Case& c : cases) {
        PlayerRig r;
        r.g.player.x = c.x;
        r.g.scrollX = 1000;
        r.g.scrollTravel = c.travel;
        r.g.scrollLimit = c.limit;
        followCamera(r.g);
        SCOPED_TRACE(::testing::Message() << "x " << c.x << " travel " << c.travel << " limit " << c.limit);
        EXPECT_EQ(r.g.player.x, c.xAfter);
        EXPECT_EQ(r.g.scrollX, c.scrollAfter);
        EXPECT_EQ(r.g.scrollTravel, c.travelAfter);
        EXPECT_EQ(r.g.scrollY, 0);
    }
}

}  // namespace
