/*
 * Drives updateLifts over hand-placed lifts and checks, frame by frame, how lifts move, catch and
 * carry the player and walking enemies, and what each lift kind, motion and special does to them.
 * Each test builds a fresh world with makeObjectWorld and fills one or more slots with placeLift.
 * Many tests then set the player with putFeetAt before calling updateLifts once or in a loop.
 * Where the player must fall between frames, playerStep does his own move and fall before
 * updateLifts runs, in the order of a game frame. Positions and speeds are in hundredths of a
 * pixel, so 100 is one pixel.
 */
#include <gtest/gtest.h>

#include "tests/support/object_world.h"
#include "game/objects/objects.h"

namespace {

// The test lift's top-left corner, world and (camera at 0) screen; 90 pixels wide.
constexpr int32_t kLx = 30000, kLy = 20000, kLw = 9000;

// Sets every per-slot field the lift code reads, so a slot starts with no speeds, triggers or
// counters left from the world's defaults. Motion and kind default to 0, which the patrol table
// shows is a lift that does not move on its own. The chained assignment zeroes vy, ay, triggered,
// dir, speed and counter together.
void placeLift(Game& g, int slot, int32_t x, int32_t y, int32_t w, int32_t motion = 0, int32_t kind = 0) {
    Lifts& l = g.lifts;
    l.x[slot] = x;
    l.y[slot] = y;
    l.width[slot] = w;
    l.motion[slot] = motion;
    l.kind[slot] = kind;
    l.vy[slot] = l.ay[slot] = l.triggered[slot] = l.dir[slot] = l.speed[slot] = l.counter[slot] = 0;
    l.special[slot] = 0;
}

// Feet `depth` below the lift's top, in its middle.
void putFeetAt(Game& g, int32_t liftY, int32_t depth, int32_t vy) {
    // The player's x is 30 pixels right of the lift's left end, inside the horizontal landing
    // range that the landing table maps out (from the lift's x - 2499 to its x + 8499).
    g.player.x = kLx + 3000;
    // Subtracting the height puts the feet, not the head, depth below liftY; with the 3600 height
    // these tests expect, depth 300 puts y at liftY - 3300.
    g.player.y = liftY + depth - g.player.height;
    g.player.vy = vy;
    // Cleared so that a 1 afterwards can only have come from updateLifts.
    g.player.onGround = 0;
}

// The player's own steps of a frame, as far as the lifts care: move, fall.
void playerStep(Game& g) {
    // The move comes before gravity, so a fall speed of v carries the feet v down this frame and
    // updateLifts then sees a speed of v + 100.
    g.player.y += g.player.vy;
    g.player.vy += 100;
    // Cleared every frame, so standing on a lift must be set again by updateLifts in each frame.
    g.player.onGround = 0;
}

// One row of the landing table: dx is the player's x minus the lift's x, depth how far his feet
// start below the lift's top, vy his vertical speed, and lands the expected outcome.
struct LandCase {
    int32_t dx, depth, vy;
    bool lands;
};

// The rows map the vertical range: below vy 100 the feet are caught 1 to 1199 below the top, from
// vy 100 up the limit is vy + 900 (2400 at 1500), a rise of 101 fails where 100 is caught, and
// feet exactly on the top (depth 0) are not caught.
TEST(Lifts, LandingWindowGrowsWithTheFallSpeed) {
    for (const LandCase c : {LandCase{3000, 1, 0, true}, LandCase{3000, 0, 0, false}, LandCase{3000, 1199, 0, true},
                             LandCase{3000, 1200, 0, false}, LandCase{3000, 1199, 99, true},
                             LandCase{3000, 1200, 99, false}, // At exactly 100 the window is vy + 900, a little shorter than 1200.
                             LandCase{3000, 999, 100, true}, LandCase{3000, 1000, 100, false},
                             LandCase{3000, 1000, -100, true}, LandCase{3000, 1000, -101, false},
                             // Falling at 1500 a frame, the feet may be up to 24 pixels in.
                             LandCase{3000, 2399, 1500, true}, LandCase{3000, 2400, 1500, false},
                             LandCase{-2499, 500, 0, true}, LandCase{-2500, 500, 0, false},
                             LandCase{8499, 500, 0, true}, LandCase{8500, 500, 0, false}}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        placeLift(g, 0, kLx, kLy, kLw);
        putFeetAt(g, kLy, c.depth, c.vy);
        g.player.x = kLx + c.dx;
        // Saved so that a miss can be checked as leaving y untouched.
        const int32_t y = g.player.y;
        updateLifts(g);
        EXPECT_EQ(g.player.onGround, c.lands ? 1 : 0) << c.dx << " " << c.depth << " " << c.vy;
        // A catch puts the feet one pixel into the lift's top whatever the depth was: 20000 - 3600
        // + 100 = 16500.
        EXPECT_EQ(g.player.y, c.lands ? kLy - 3600 + 100 : y);
        EXPECT_EQ(g.player.vy, c.lands ? 0 : c.vy);
    }
}

// With life 0 the player is skipped, while the lift still applies its own vy of 50.
TEST(Lifts, DeadPlayerIsNotCarriedButTheLiftMoves) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeLift(g, 0, kLx, kLy, kLw);
    g.lifts.vy[0] = 50;
    putFeetAt(g, kLy, 500, 0);
    g.player.life = 0;
    updateLifts(g);
    EXPECT_EQ(g.player.onGround, 0);
    EXPECT_EQ(g.lifts.y[0], kLy + 50);
}

// Two frames with vy 100 and ay 10: the first moves 100 and then raises vy to 110, the second
// moves 110 and raises it to 120, for 210 in all; accelerating first would give 230.
TEST(Lifts, VerticalSpeedMovesBeforeTheAccelerationActs) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeLift(g, 0, kLx, kLy, kLw);
    g.lifts.vy[0] = 100;
    g.lifts.ay[0] = 10;
    updateLifts(g);
    updateLifts(g);
    EXPECT_EQ(g.lifts.y[0], kLy + 100 + 110);
    EXPECT_EQ(g.lifts.vy[0], 120);
}

// A lift is only updated while its screen x (its x minus scrollX) lies from -12010 minus its
// width, here -21010, up to 60100; one unit further out, it keeps its y even with vy set.
TEST(Lifts, LiftWindow) {
    struct Case {
        int32_t sx;
        bool moves;
    };
    for (const Case c : {Case{60100, true}, Case{60101, false}, Case{-12010 - kLw, true}, Case{-12011 - kLw, false}}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        g.scrollX = 100000;
        placeLift(g, 0, g.scrollX + c.sx, kLy, kLw);
        g.lifts.vy[0] = 10;
        updateLifts(g);
        EXPECT_EQ(g.lifts.y[0], c.moves ? kLy + 10 : kLy) << c.sx;
    }
}

// Motion 1 is triggered by the player's first catch and holds still for three updates, then moves
// by vy and gains 60 after each move, so the drops run 60, 120, 180 and vy reads 240 after the
// sixth update.
TEST(Lifts, DropLiftStartsInTheThirdFrameAndCarriesThePlayerDown) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeLift(g, 0, kLx, kLy, kLw, 1);
    putFeetAt(g, kLy, 300, 400);
    std::vector<int32_t> ys;
    for (int f = 0; f < 6; ++f) {
        // From the second frame on, the player falls first, as in a game frame, and each update
        // must catch him again.
        if (f > 0) playerStep(g);
        updateLifts(g);
        ys.push_back(g.lifts.y[0]);
        EXPECT_EQ(g.player.onGround, 1) << f;
        EXPECT_EQ(g.lifts.triggered[0], 1);
    }
    EXPECT_EQ(ys, (std::vector<int32_t>{kLy, kLy, kLy, kLy + 60, kLy + 180, kLy + 360}));
    EXPECT_EQ(g.lifts.ay[0], 60);
    // He is put on the lift's top as it was at the start of its turn, one
    // pixel in, and then moved by its new speed.
    EXPECT_EQ(g.lifts.vy[0], 240);
    EXPECT_EQ(g.player.y + g.player.height, kLy + 180 + 100 + 240);
}

// Motion 5 wraps at two lines: a step that would carry the lift past -2100 upward puts it at
// 44000, and one that would carry it past 44000 downward puts it at -2100. Ending exactly on a
// line, as -1800 - 300 and 43700 + 300 do, does not wrap.
TEST(Lifts, ElevatorWrapsAroundTheView) {
    struct Case {
        int32_t y, vy, yAfter;
    };
    for (const Case c : {Case{-1800, -300, -2100}, Case{-1900, -300, 44000}, Case{43700, 300, 44000},
                         Case{43800, 300, -2100}}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        placeLift(g, 10, kLx, c.y, kLw, 5);
        g.lifts.vy[10] = c.vy;
        // The player is put far below the lift so he never meets it.
        g.player.y = 60000;
        updateLifts(g);
        EXPECT_EQ(g.lifts.y[10], c.yAfter) << c.y << " " << c.vy;
    }
}

// For motion 5 the counter sets dir on each update, overwriting the opposite dir set here: counter
// 0 gives dir 0 and a rise of 150, counter 1 gives dir 1 and a drop of 150.
TEST(Lifts, ElevatorDirectionComesFromItsCounter) {
    for (int32_t counter : {0, 1}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        placeLift(g, 0, kLx, kLy, kLw, 5);
        g.lifts.speed[0] = 150;
        g.lifts.counter[0] = counter;
        g.lifts.dir[0] = 1 - counter;
        updateLifts(g);
        EXPECT_EQ(g.lifts.dir[0], counter);
        EXPECT_EQ(g.lifts.y[0], counter == 0 ? kLy - 150 : kLy + 150);
    }
}

// Motion 2 moves the lift left, 4 right, and 3 vertically with dir 0 up and 1 down, each by its
// speed of 200; motion 0 stays put. The rider is caught every time, but his x is never shifted
// with the lift.
TEST(Lifts, PatrolsMoveTheLiftButNotThePlayer) {
    struct Case {
        int32_t motion, dir;
        int32_t dx, dy;
    };
    for (const Case c : {Case{2, 0, -200, 0}, Case{4, 1, 200, 0}, Case{3, 0, 0, -200}, Case{3, 1, 0, 200},
                         Case{0, 1, 0, 0}}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        placeLift(g, 0, kLx, kLy, kLw, c.motion);
        g.lifts.speed[0] = 200;
        g.lifts.dir[0] = c.dir;
        putFeetAt(g, kLy, 300, 0);
        const int32_t px = g.player.x;
        updateLifts(g);
        EXPECT_EQ(g.lifts.x[0], kLx + c.dx) << c.motion << " " << c.dir;
        EXPECT_EQ(g.lifts.y[0], kLy + c.dy);
        EXPECT_EQ(g.player.x, px);
        EXPECT_EQ(g.player.onGround, 1);
    }
}

// Kind 2 sets the rider's vx to -2400 and adds one per ridden frame to the lift's counter; the
// hundredth ridden frame sets his life to 0 with speech 53 for 30 frames and drops the counter to
// -5000.
TEST(Lifts, LeftBeltCarriesThePlayerToHisDeathAfter100Frames) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeLift(g, 0, kLx, kLy, kLw, 0, 2);
    for (int f = 1; f <= 99; ++f) {
        // The feet are put back each frame, since nothing else here moves the player or undoes the
        // catch.
        putFeetAt(g, kLy, 200, 0);
        updateLifts(g);
        ASSERT_EQ(g.player.life, 1) << f;
        ASSERT_EQ(g.player.vx, -2400);
    }
    EXPECT_EQ(g.lifts.counter[0], 99);
    putFeetAt(g, kLy, 200, 0);
    updateLifts(g);
    EXPECT_EQ(g.player.life, 0);
    EXPECT_EQ(g.player.speechId, 53);
    EXPECT_EQ(g.player.speechTimer, 30);
    EXPECT_EQ(g.lifts.counter[0], -5000);
}

TEST(Lifts, SteppingOffTheBeltLetsTheCounterRunBack) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeLift(g, 0, kLx, kLy, kLw, 0, 2);
    for (int f = 0; f < 60; ++f) {
        putFeetAt(g, kLy, 200, 0);
        updateLifts(g);
    }
    EXPECT_EQ(g.lifts.counter[0], 60);
    // Moving the player away and clearing his vx takes away both the catch and the leftward belt
    // speed, so the counter can only fall.
    g.player.y = 40000;
    g.player.vx = 0;
    // The counter falls by one per frame off the belt, 60 to 50 in ten frames, and the next 100
    // frames stop it at 0 rather than -50.
    for (int f = 0; f < 10; ++f) updateLifts(g);
    EXPECT_EQ(g.lifts.counter[0], 50);
    for (int f = 0; f < 100; ++f) updateLifts(g);
    EXPECT_EQ(g.lifts.counter[0], 0);
}

// The rest check looks only for the leftward belt speed, so on the right belt
// the ridden time never builds up.
TEST(Lifts, RightBeltPushesRightButItsCounterRunsStraightBack) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    // Kind 3 sets vx to +2400; 150 ridden frames, past the 100 that end the left belt's rider,
    // leave the counter at 0 and the player alive.
    placeLift(g, 0, kLx, kLy, kLw, 0, 3);
    for (int f = 0; f < 150; ++f) {
        putFeetAt(g, kLy, 200, 0);
        updateLifts(g);
        ASSERT_EQ(g.player.vx, 2400);
    }
    EXPECT_EQ(g.lifts.counter[0], 0);
    EXPECT_EQ(g.player.life, 1);
}

// Kind 1 breaks on its first catch: it is moved to x -70000000, plays the brockbreak sound and
// fills two effect slots starting at nextEffect, here 3 and 4.
TEST(Lifts, CrumblingLiftBreaksAtTheFirstLanding) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeLift(g, 0, kLx, kLy, kLw, 0, 1);
    g.nextEffect = 3;
    putFeetAt(g, kLy, 300, 500);
    updateLifts(g);
    EXPECT_EQ(g.lifts.x[0], -70000000);
    EXPECT_TRUE(soundsOf(g).wasPlayed(g.assets.sound.brockbreak));
    // Expected debris: kinds 2 and 3, at the lift's x + 200 and + 4300, 10 pixels above its top,
    // flying apart at 240 and up at 1400 under a gravity of 160, 45 pixels square, with 120 frames
    // of life.
    const int32_t kind[2] = {2, 3}, x[2] = {kLx + 200, kLx + 4300}, vx[2] = {-240, 240};
    for (int k = 0; k < 2; ++k) {
        const int s = 3 + k;
        EXPECT_EQ(g.effects.kind[s], kind[k]);
        EXPECT_EQ(g.effects.x[s], x[k]);
        EXPECT_EQ(g.effects.y[s], kLy - 1000);
        EXPECT_EQ(g.effects.vx[s], vx[k]);
        EXPECT_EQ(g.effects.vy[s], -1400);
        EXPECT_EQ(g.effects.ay[s], 160);
        EXPECT_EQ(g.effects.width[s], 4500);
        EXPECT_EQ(g.effects.height[s], 4500);
        EXPECT_EQ(g.effects.life[s], 120);
    }
    // Next frame the player falls through where it was.
    playerStep(g);
    updateLifts(g);
    EXPECT_EQ(g.player.onGround, 0);
    // Only the two pieces from the break were taken, so the index moved from 3 to 5.
    EXPECT_EQ(g.nextEffect, 5);
}

// Kind 12 catches a falling player at its top + 1 pixel like any lift, but sends him up at -800
// instead of setting onGround, so over 40 frames of falling back he bounces at least twice.
TEST(Lifts, BouncyLiftNeverLetsThePlayerStand) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeLift(g, 0, kLx, kLy, kLw, 0, 12);
    putFeetAt(g, kLy, 300, 700);
    int landings = 0;
    for (int f = 0; f < 40; ++f) {
        if (f > 0) playerStep(g);
        updateLifts(g);
        EXPECT_EQ(g.player.onGround, 0);
        // A vy of exactly -800 marks a frame in which the lift caught him.
        if (g.player.vy == -800) {
            ++landings;
            EXPECT_EQ(g.player.y, kLy - 3600 + 100);
        }
    }
    EXPECT_GE(landings, 2);
}

// Special 2 hits a head less than 600 from the lift's top, above or below: the player is pushed
// 110 down, a rising speed is reversed (-600 becomes 600) while a falling one is kept, hurtTimer
// becomes 40, and a life is lost unless hurtTimer was still above 0.
TEST(Lifts, HarmfulUndersideHurtsTheHeadUnlessProtected) {
    struct Case {
        int32_t dy, vy, hurtTimer;
        bool hit, hurts;
    };
    // d is 1200 for a rising player: the head must be within 6 pixels of the lift's top.
    for (const Case c : {Case{0, -600, -2, true, true}, Case{599, -600, 0, true, true}, Case{600, -600, 0, false, false},
                         Case{-599, -600, 0, true, true}, Case{-600, -600, 0, false, false},
                         Case{100, -600, 1, true, false}, Case{100, 50, -2, true, true}}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        placeLift(g, 0, kLx, kLy, kLw);
        g.lifts.special[0] = 2;
        g.player.x = kLx + 3000;
        g.player.y = kLy + c.dy;
        g.player.vy = c.vy;
        g.player.hurtTimer = c.hurtTimer;
        // Three lives, so a loss shows as 2 without ending the player.
        g.player.life = 3;
        updateLifts(g);
        EXPECT_EQ(g.player.y, kLy + c.dy + (c.hit ? 110 : 0)) << c.dy << " " << c.vy;
        EXPECT_EQ(g.player.vy, c.hit && c.vy < 0 ? -c.vy : c.vy);
        EXPECT_EQ(g.player.life, c.hurts ? 2 : 3);
        EXPECT_EQ(g.player.hurtTimer, c.hit ? 40 : c.hurtTimer);
    }
}

// Standing on a lift with special 1 raises the vy of lifts 10 and 11 from 300 to 900; both sit at
// kEmptyX, out of the player's reach.
TEST(Lifts, TriggerLiftSendsLifts10And11Down) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeLift(g, 0, kLx, kLy, kLw);
    g.lifts.special[0] = 1;
    placeLift(g, 10, kEmptyX, 1, 9000, 5);
    placeLift(g, 11, kEmptyX, 1, 9000, 5);
    g.lifts.vy[10] = g.lifts.vy[11] = 300;
    putFeetAt(g, kLy, 300, 0);
    updateLifts(g);
    EXPECT_EQ(g.lifts.vy[10], 900);
    EXPECT_EQ(g.lifts.vy[11], 900);
}

// Kind 11 triggers once the player's x is less than 4500 left of the lift, whatever his height,
// and sets ay to 60 without moving that update; each later update applies vy on both sides of the
// acceleration, so the lift falls 60 and then 180.
TEST(Lifts, ApproachedLiftDropsTwiceAsFast) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeLift(g, 0, kLx, kLy, kLw, 0, 11);
    g.player.y = 1000;   // far above: height does not matter
    g.player.x = kLx - 4499;
    updateLifts(g);
    EXPECT_EQ(g.lifts.triggered[0], 1);
    EXPECT_EQ(g.lifts.ay[0], 60);
    EXPECT_EQ(g.lifts.y[0], kLy);
    updateLifts(g);   // vy 0 -> 60, then the second step adds 60
    EXPECT_EQ(g.lifts.y[0], kLy + 60);
    updateLifts(g);   // +60, vy 120, +120
    EXPECT_EQ(g.lifts.y[0], kLy + 60 + 60 + 120);

    // Just out of reach it stays.
    auto gp2 = makeObjectWorld();
    Game& h = *gp2;
    placeLift(h, 0, kLx, kLy, kLw, 0, 11);
    // One unit further left than the 4499 above: h keeps its default player y and the lift stays
    // untriggered.
    h.player.x = kLx - 4500;
    updateLifts(h);
    EXPECT_EQ(h.lifts.triggered[0], 0);
}

// Motion 6 triggers with the player's x less than 2500 left of the lift even 200 pixels below it;
// ay stays 0 on the triggering update, becomes 40 on the next, and the first move of 40 comes on
// the fourth update.
TEST(Lifts, LiftPassedUnderOrOverDropsAtAnyHeight) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeLift(g, 0, kLx, kLy, kLw, 6);
    g.player.x = kLx - 2499;
    g.player.y = 40000;
    updateLifts(g);
    EXPECT_EQ(g.lifts.triggered[0], 1);
    EXPECT_EQ(g.lifts.ay[0], 0);
    updateLifts(g);
    EXPECT_EQ(g.lifts.ay[0], 40);
    updateLifts(g);
    EXPECT_EQ(g.lifts.y[0], kLy);
    EXPECT_EQ(g.lifts.vy[0], 40);
    updateLifts(g);
    EXPECT_EQ(g.lifts.y[0], kLy + 40);
}

// Motion 7 catches the player at its top + 1 pixel and throws him in the same update: with jump
// held he gets 400 up, vy -1400 and jumpTimer 10, otherwise 810 up, vy -600 and jumpTimer -1;
// onGround stays 1 in both.
TEST(Lifts, SpringLiftThrowsThePlayerUp) {
    for (int32_t held : {0, 1}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        placeLift(g, 0, kLx, kLy, kLw, 7);
        putFeetAt(g, kLy, 300, 500);
        g.input.jumpHeld = held;
        updateLifts(g);
        const int32_t top = kLy - 3600 + 100;
        EXPECT_EQ(g.player.y, held ? top - 400 : top - 810);
        EXPECT_EQ(g.player.vy, held ? -1400 : -600);
        EXPECT_EQ(g.player.jumpTimer, held ? 10 : -1);
        EXPECT_EQ(g.player.onGround, 1);
    }
}

// Only enemies with physics 1 are caught. A caught enemy's bottom is set to 20100, one pixel below
// the lift's top before its move of 100, and its vy cleared; a rise faster than 100, or physics 0
// or 2, leaves y and vy as they were.
TEST(Lifts, WalkingEnemiesLandOnLifts) {
    struct Case {
        int32_t physics, bottomDepth, vy;
        bool lands;
    };
    // With the player standing still, d is 1200: the enemy's bottom must lie
    // between the lift's top - 1 pixel and 17 pixels below it.
    for (const Case c : {Case{1, 0, 300, true}, Case{1, -99, 300, true}, Case{1, -100, 300, false},
                         Case{1, 1699, 300, true}, Case{1, 1700, 300, false}, Case{1, 500, -100, true},
                         Case{1, 500, -101, false}, Case{2, 500, 300, false}, Case{0, 500, 300, false}}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        g.scrollX = 5000;
        placeLift(g, 0, kLx, kLy, kLw);
        g.lifts.vy[0] = 100;   // the lift's old y counts
        Enemies& e = g.enemies;
        // Slot 2 starts 20 pixels into the lift, 29 pixels wide and 28 tall.
        e.x[2] = kLx + 2000;
        e.width[2] = 2900;
        e.height[2] = 2800;
        e.y[2] = kLy + c.bottomDepth - 2800;
        e.vy[2] = c.vy;
        e.physics[2] = c.physics;
        e.onGround[2] = 0;
        // The player is kept far below so that only the enemy meets the lift.
        g.player.y = 60000;
        updateLifts(g);
        EXPECT_EQ(e.onGround[2], c.lands ? 1 : 0) << c.physics << " " << c.bottomDepth << " " << c.vy;
        EXPECT_EQ(e.y[2], c.lands ? kLy - 2800 + 100 : kLy + c.bottomDepth - 2800);
        EXPECT_EQ(e.vy[2], c.lands ? 0 : c.vy);
    }
}

// An enemy 29 pixels wide is caught only if its right end passes the lift's x + 500 and its x
// stays below the lift's right end - 500: dx -2399 and 8499 are caught, -2400 and 8500 miss.
TEST(Lifts, EnemiesMustMeetTheLiftHorizontally) {
    for (int32_t dx : {-2400, -2399, kLw - 501, kLw - 500}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        placeLift(g, 0, kLx, kLy, kLw);
        Enemies& e = g.enemies;
        e.x[0] = kLx + dx;
        e.width[0] = 2900;
        e.height[0] = 2800;
        e.y[0] = kLy + 300 - 2800;
        e.vy[0] = 100;
        e.physics[0] = 1;
        g.player.y = 60000;
        updateLifts(g);
        const bool lands = dx == -2399 || dx == kLw - 501;
        EXPECT_EQ(e.onGround[0], lands ? 1 : 0) << dx;
    }
}

}  // namespace
