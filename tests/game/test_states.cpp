/*
 * Drives the player's scripted states through a PlayerRig, one frame() call per game frame. Each
 * test checks position, state, life, area and sound requests at the frames where a script acts,
 * starting from stateTimer 0 and counting frames from 1. Pipes (state 100) carry the player to
 * another area, kill it, or spit it back out, depending on pipeKind. Launches (states 2 and 3)
 * rise until a frame starts at y -6000 or less; the goal pole (300) slides and walks the player
 * into the next level. The castle walks (301, 302) scroll the camera, place two signs and end the
 * world, and each area change shown brings a 20-frame blackout and stops the current music.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/player_rig.h"

namespace {

// The y the scripts give a player taken off the field. Tests compare against it, or against it
// plus one more frame's rise.
constexpr int32_t kParked = -80000000;

// A rig with the player just entered into a pipe of the given kind.
void enterPipe(PlayerRig& r, int32_t kind) {
    r.g.player.x = 10000;
    r.g.player.y = 20000;
    r.g.player.state = 100;
    r.g.player.stateTimer = 0;
    r.g.player.pipeKind = kind;
    r.g.stageArea = 1;
}

// ---- pipes ----

TEST(Pipe, KindsThatLeadToAnotherArea) {
    // Kinds 1 and 6 move the player down 240 a frame and kind 3 moves it right; 16 such steps make
    // 3840.
    struct Case {
        int32_t kind, dx, dy, areaAfter;
    } cases[] = {{1, 0, 240, 2}, {3, 240, 0, 2}, {6, 0, 240, 11}};
    for (const Case& c : cases) {
        PlayerRig r;
        Game& g = r.g;
        enterPipe(r, c.kind);
        r.setKeys(kPadLeft);   // not locked, but nothing moves: only the facing follows
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
        for (int f = 1; f <= 16; ++f) {
            r.frame();
            ASSERT_EQ(g.player.x, 10000 + c.dx * f) << f;
            ASSERT_EQ(g.player.y, 20000 + c.dy * f) << f;
            ASSERT_EQ(g.player.vx, 0) << f;
            ASSERT_EQ(g.player.vy, 0) << f;
        }
        EXPECT_EQ(g.player.facing, 0);
        // Frames 17 to 19 hold the player still at the pipe's end, in the same area.
        r.frames(3);
        EXPECT_EQ(g.player.x, 10000 + c.dx * 16);
        EXPECT_EQ(g.player.y, 20000 + c.dy * 16);
        EXPECT_EQ(g.stageArea, 1);
        EXPECT_EQ(g.areaChangePending, 0);
        // Frame 20 switches the area, parks the player and clears pipeKind, while keeping state
        // 100 and life 1.
        r.frame();   // frame 20
        EXPECT_EQ(g.stageArea, c.areaAfter);
        EXPECT_EQ(g.player.y, kParked);
        EXPECT_EQ(g.player.pipeKind, 0);
        EXPECT_EQ(g.player.state, 100);
        EXPECT_EQ(g.player.life, 1);
        EXPECT_EQ(g.areaChangePending, 1);
        EXPECT_EQ(g.blackoutFrames, 20);
        EXPECT_EQ(r.countStopped(g.currentBgm), 1);
        r.frames(20);   // the cover's time: still waiting in the pipe, unharmed
        EXPECT_EQ(g.player.state, 100);
        EXPECT_EQ(g.player.life, 1);
        EXPECT_EQ(g.stageArea, c.areaAfter);
    }
}

// Kinds 2 and 5 descend like the others, but frame 19 turns the player to state 2000 with life 0
// and a 30-frame speech. The death sound waits for the next frame's switch to state 200, and the
// area never changes.
TEST(Pipe, DeadlyKindsSpeakAtFrameNineteenAndDieTheFrameAfter) {
    struct Case {
        int32_t kind, speech;
    } cases[] = {{2, 51}, {5, 52}};
    for (const Case& c : cases) {
        PlayerRig r;
        Game& g = r.g;
        enterPipe(r, c.kind);
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
        r.frames(18);
        EXPECT_EQ(g.player.state, 100);
        EXPECT_EQ(g.player.life, 1);
        // The descent stopped after 16 steps: 20000 + 3840.
        EXPECT_EQ(g.player.y, 20000 + 16 * 240);
        r.frame();   // 19
        EXPECT_EQ(g.player.state, 2000);
        EXPECT_EQ(g.player.stateTimer, 0);
        EXPECT_EQ(g.player.life, 0);
        EXPECT_EQ(g.player.speechId, c.speech);
        EXPECT_EQ(g.player.speechTimer, 30);
        EXPECT_EQ(g.player.vy, 0);   // no gravity in the pipe death
        EXPECT_EQ(r.countPlayed(g.assets.sound.death), 0);
        r.frame();
        EXPECT_EQ(g.player.state, 200);
        EXPECT_EQ(r.countPlayed(g.assets.sound.death), 1);
        EXPECT_EQ(g.stageArea, 1);
        EXPECT_EQ(g.areaChangePending, 0);
    }
}

// Kind 0 parks the player after its 16 steps, at frame 17, earlier than the area kinds. It then
// waits in state 100 with life 1 until frame 160 sets state 0 and life 0.
TEST(Pipe, KindZeroSinksVanishesAndDiesAtFrameOneHundredSixty) {
    PlayerRig r;
    Game& g = r.g;
    enterPipe(r, 0);
    r.frames(16);
    EXPECT_EQ(g.player.y, 20000 + 3840);
    r.frame();
    EXPECT_EQ(g.player.y, kParked);
    for (int f = 18; f <= 159; ++f) {
        r.frame();
        ASSERT_EQ(g.player.y, kParked) << f;
        ASSERT_EQ(g.player.state, 100) << f;
        ASSERT_EQ(g.player.life, 1) << f;
    }
    r.frame();   // 160
    EXPECT_EQ(g.player.state, 0);
    EXPECT_EQ(g.player.life, 0);
    EXPECT_EQ(r.countPlayed(g.assets.sound.death), 0);
    r.frame();
    EXPECT_EQ(g.player.state, 200);
    EXPECT_EQ(r.countPlayed(g.assets.sound.death), 1);
    EXPECT_EQ(g.areaChangePending, 0);
}

// Kind 10 goes right 240 a frame for 16 frames, rising 1100 on the last one, then rests and plays
// kirra at frame 20. From frame 24 it walks left 2000 a frame, facing left.
TEST(Pipe, KindTenSpitsThePlayerBackOutToTheLeft) {
    PlayerRig r;
    Game& g = r.g;
    enterPipe(r, 10);
    r.frames(15);
    EXPECT_EQ(g.player.x, 10000 + 15 * 240);
    EXPECT_EQ(g.player.y, 20000);
    r.frame();   // 16: the last step in, and up
    EXPECT_EQ(g.player.x, 10000 + 3840);
    EXPECT_EQ(g.player.y, 20000 - 1100);
    r.frames(3);
    EXPECT_FALSE(soundsOf(r.g).wasPlayed(g.assets.sound.kirra));
    r.frame();   // 20
    EXPECT_EQ(r.countPlayed(g.assets.sound.kirra), 1);
    r.frames(3);   // 21-23: still
    EXPECT_EQ(g.player.x, 10000 + 3840);
    EXPECT_EQ(g.player.facing, 1);
    r.frame();   // 24
    EXPECT_EQ(g.player.x, 10000 + 3840 - 2000);
    EXPECT_EQ(g.player.facing, 0);
    r.frames(23);   // 47
    EXPECT_EQ(g.player.state, 100);
    EXPECT_EQ(g.player.life, 1);
    // Frames 24 to 48 are 25 steps, so x = 13840 - 50000 = -36160 when life runs out.
    r.frame();   // 48
    EXPECT_EQ(g.player.x, 10000 + 3840 - 25 * 2000);   // far past the left edge: not clamped
    EXPECT_EQ(g.player.state, 0);
    EXPECT_EQ(g.player.life, 0);
    r.frame();
    EXPECT_EQ(g.player.state, 200);
    EXPECT_EQ(r.countPlayed(g.assets.sound.kirra), 1);
}

// ---- launches ----

TEST(Launch, ToTheUpperAreaWhenAboveTheTop) {
    // The area changes on the first frame that starts at y -6000 or less. From 3000, six steps of
    // 1500 reach -6000, so the change comes on frame 7. From 3100, frame 7 starts at -5900 and the
    // change waits for frame 8. -6000 changes at once and -5999 one frame later.
    struct Case {
        int32_t y0, changeFrame;
    } cases[] = {{3000, 7}, {3100, 8}, {-5999, 2}, {-6000, 1}};
    for (const Case& c : cases) {
        PlayerRig r;
        Game& g = r.g;
        g.stageArea = 0;
        g.player.y = c.y0;
        g.player.state = 2;
        g.player.stateTimer = 0;
        r.setKeys(kPadRight);
        SCOPED_TRACE(::testing::Message() << "y " << c.y0);
        for (int f = 1; f < c.changeFrame; ++f) {
            r.frame();
            ASSERT_EQ(g.player.y, c.y0 - 1500 * f) << f;   // 15 pixels a frame
            ASSERT_EQ(g.player.state, 2) << f;
            ASSERT_EQ(g.player.stateTimer, f) << f;
            ASSERT_EQ(g.player.inputLock, 1) << f;
            ASSERT_EQ(g.player.vx, 40) << f;   // the lock starts after the first frame's sampling
        }
        EXPECT_EQ(g.stageArea, 0);
        r.frame();
        // Leaving through the top resets state and timer to 0, releases the input lock to -1 and
        // keeps the player alive in area 5.
        EXPECT_EQ(g.stageArea, 5);
        EXPECT_EQ(g.player.state, 0);
        EXPECT_EQ(g.player.stateTimer, 0);
        EXPECT_EQ(g.player.inputLock, -1);
        EXPECT_EQ(g.areaChangePending, 1);
        EXPECT_EQ(g.blackoutFrames, 20);
        EXPECT_EQ(r.countStopped(g.currentBgm), 1);
        EXPECT_EQ(g.player.life, 1);
    }
}

// State 3 rises 2400 a frame with no input lock, so the held right key adds 40 to vx each frame.
TEST(Launch, FatalLaunchRisesSteerableAndDiesAboveTheTop) {
    PlayerRig r;
    Game& g = r.g;
    g.player.y = 3000;
    g.player.state = 3;
    g.player.stateTimer = 0;
    r.setKeys(kPadRight);
    for (int f = 1; f <= 4; ++f) {
        r.frame();
        ASSERT_EQ(g.player.y, 3000 - 2400 * f) << f;   // 24 pixels a frame
        ASSERT_EQ(g.player.vx, 40 * f) << f;           // steered like any jump
        ASSERT_EQ(g.player.life, 1) << f;
    }
    EXPECT_EQ(g.player.inputLock, 0);
    r.frame();   // starts at -6600: out of the top
    EXPECT_EQ(g.player.life, 0);
    // The player is parked first, and the frame's rise of 2400 is still applied after that.
    EXPECT_EQ(g.player.y, kParked - 2400);
    EXPECT_EQ(g.player.state, 3);
    r.frame();
    EXPECT_EQ(g.player.state, 200);
    EXPECT_EQ(g.stageArea, 0);
    EXPECT_EQ(g.areaChangePending, 0);
}

// ---- the goal pole ----

TEST(Goal, SlidesWalksInAndStartsTheNextLevelAtFrame250) {
    PlayerRig r;
    Game& g = r.g;
    g.scrollLimit = 0;
    g.stageLevel = 2;
    g.stageArea = 3;
    g.checkpointsPassed = 2;
    g.modeTimer = 7;
    g.player.x = 1000;
    g.player.y = 10000;
    g.player.facing = 0;
    // The floor line sits 3600 below the y at which the player comes to rest.
    r.floorLine = 32000 + 3600;
    g.player.state = 300;
    g.player.stateTimer = 0;
    r.setKeys(kPadLeft, true);   // locked out for the whole sequence
    r.frame();
    EXPECT_EQ(g.player.y, 10000);
    EXPECT_EQ(g.player.inputLock, 2);
    r.frame();   // 2: the slide
    EXPECT_EQ(g.player.y, 10600);
    EXPECT_EQ(g.player.facing, 1);
    r.frames(40);   // 42: down on the ground long since
    EXPECT_EQ(g.player.y, 32000);
    EXPECT_EQ(g.player.x, 1000);
    r.frame();   // 43: nothing happens
    EXPECT_EQ(g.player.x, 1000);
    // Frames 44 to 108 walk right 300 a frame despite the held left key: 65 steps put x at 20500.
    for (int f = 44; f <= 108; ++f) {
        r.frame();
        ASSERT_EQ(g.player.x, 1000 + 300 * (f - 43)) << f;
        ASSERT_EQ(g.player.inputLock, 2) << f;
    }
    r.frame();   // 109: only what friction left of the walk
    EXPECT_EQ(g.player.x, 20500 + 240);
    EXPECT_EQ(g.player.y, 32000);
    r.frame();   // 110: gone in
    EXPECT_EQ(g.player.y, kParked);
    EXPECT_EQ(g.player.vx, 0);
    // Frames 111 to 249 wait in game mode 1. Frame 250 switches to mode 10 with level 3, area 0,
    // no checkpoints and stageReady 0.
    r.frames(139);   // 249
    EXPECT_EQ(g.gameMode, 1);
    EXPECT_EQ(g.stageLevel, 2);
    r.frame();   // 250
    EXPECT_EQ(g.gameMode, 10);
    EXPECT_EQ(g.modeTimer, 0);
    EXPECT_EQ(g.stageLevel, 3);
    EXPECT_EQ(g.stageArea, 0);
    EXPECT_EQ(g.stageReady, 0);
    EXPECT_EQ(g.checkpointsPassed, 0);
    EXPECT_EQ(g.player.facing, 1);
    EXPECT_EQ(g.player.life, 1);
    EXPECT_EQ(r.countPlayed(g.assets.sound.jump), 0);
}

// ---- the castle walks ----

TEST(CastleWalk, CameraRunsAheadSignsAppearAndTheWalkEndsAt440) {
    // The camera scrolls 500 a frame, moving scrollTravel with it, from frame 2 through
    // lastCameraFrame. That is 102 for state 301 and 60 for 302, after which the camera holds
    // until the signs appear at frame 200.
    struct Case {
        int32_t state, lastCameraFrame, signX1, signX2;
    } cases[] = {{301, 102, 338200, 332400}, {302, 60, 454200, 448400}};
    for (const Case& c : cases) {
        PlayerRig r;
        Game& g = r.g;
        SCOPED_TRACE(::testing::Message() << "state " << c.state);
        r.standOnFloor();
        g.scrollX = 100000;
        g.scrollTravel = 50000;
        g.stageWorld = 2;
        g.stageLevel = 4;
        g.checkpointsPassed = 1;
        g.modeTimer = 5;
        g.nextBackdrop = 5;
        g.player.x = 20000;
        g.player.vx = 500;
        g.player.vy = 300;
        g.player.state = c.state;
        g.player.stateTimer = 0;
        r.frame();
        EXPECT_EQ(g.player.x, 20000);
        EXPECT_EQ(g.scrollX, 100000);
        EXPECT_EQ(g.player.inputLock, 2);
        for (int f = 2; f <= c.lastCameraFrame; ++f) {
            r.frame();
            ASSERT_EQ(g.scrollX, 100000 + 500 * (f - 1)) << f;
            ASSERT_EQ(g.scrollTravel, 50000 + 500 * (f - 1)) << f;
            if (f <= 100) {
                ASSERT_EQ(g.player.x, 20000 - 250 * (f - 1)) << f;   // walks at half the view's pace
            }
        }
        const int32_t scrollEnd = g.scrollX;
        r.frames(199 - c.lastCameraFrame);
        EXPECT_EQ(g.scrollX, scrollEnd);
        EXPECT_EQ(g.player.facing, 1);
        EXPECT_FALSE(soundsOf(r.g).wasPlayed(g.assets.sound.allclear));
        // Frame 200 plays allclear once and writes the two signs into backdrop slots 5 and 6,
        // starting at nextBackdrop 5 and leaving it at 7.
        r.frame();   // 200
        EXPECT_EQ(r.countPlayed(g.assets.sound.allclear), 1);
        EXPECT_EQ(g.backdrops.kind[5], 101);
        EXPECT_EQ(g.backdrops.x[5], c.signX1);
        EXPECT_EQ(g.backdrops.y[5], 11600);
        EXPECT_EQ(g.backdrops.kind[6], 102);
        EXPECT_EQ(g.backdrops.x[6], c.signX2);
        EXPECT_EQ(g.backdrops.y[6], 17400);
        EXPECT_EQ(g.nextBackdrop, 7);
        r.frames(239);   // 439
        EXPECT_EQ(g.endingRequest, 0);
        EXPECT_EQ(g.gameMode, 1);
        EXPECT_EQ(g.player.inputLock, 2);
        // Frame 440 ends the walk. State 301 only raises endingRequest and leaves the world and
        // mode as they were, while 302 starts world 3, level 1 in mode 10.
        r.frame();   // 440
        if (c.state == 301) {
            EXPECT_EQ(g.endingRequest, 1);
            EXPECT_EQ(g.gameMode, 1);   // the ending begins at the next frame start
            EXPECT_EQ(g.stageWorld, 2);
            EXPECT_EQ(g.stageReady, 1);
        } else {
            EXPECT_EQ(g.endingRequest, 0);
            EXPECT_EQ(g.gameMode, 10);
            EXPECT_EQ(g.modeTimer, 0);
            EXPECT_EQ(g.stageWorld, 3);
            EXPECT_EQ(g.stageLevel, 1);
            EXPECT_EQ(g.stageArea, 0);
            EXPECT_EQ(g.stageReady, 0);
            EXPECT_EQ(g.checkpointsPassed, 0);
        }
        EXPECT_EQ(r.countPlayed(g.assets.sound.allclear), 1);
    }
}

// Sign slots run 0 to 40. A counter past 40, or a negative one, starts at 0, and a second sign
// after slot 40 wraps to 0.
TEST(CastleWalk, SignSlotsWrapAtTheBackdropTableEnd) {
    struct Case {
        int32_t next, first, second, nextAfter;
    } cases[] = {{0, 0, 1, 2}, {39, 39, 40, 0}, {40, 40, 0, 1}, {41, 0, 1, 2}, {-3, 0, 1, 2}};
    for (const Case& c : cases) {
        PlayerRig r;
        Game& g = r.g;
        g.nextBackdrop = c.next;
        g.player.state = 301;
        // A timer of 199 makes this single call the frame-200 step that places the signs.
        g.player.stateTimer = 199;
        updatePlayerState(g);
        SCOPED_TRACE(::testing::Message() << "next " << c.next);
        EXPECT_EQ(g.backdrops.kind[c.first], 101);
        EXPECT_EQ(g.backdrops.kind[c.second], 102);
        EXPECT_EQ(g.nextBackdrop, c.nextAfter);
    }
}

}  // namespace
