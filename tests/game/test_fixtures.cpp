/*
 * Drives updateFixtures over fresh worlds from makeObjectWorld and checks how fixtures act on the
 * player: solids that stop and carry him, pipes that take him in, platforms that fall, trigger
 * zones that fire and are parked at -800000000, the goal pole, checkpoints and the spitter. Each
 * test writes fixtures into numbered slots of the per-field Fixtures arrays, sets the player and
 * input, runs one or more passes and compares positions, states, counters, sounds or random state.
 * Positions are in hundredths of a pixel, so 6000 is 60 pixels; the landing cases show a player
 * 3600 tall.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/object_world.h"
#include "game/objects/objects.h"

namespace {

// The test fixture's top-left corner, world and (camera at 0) screen.
constexpr int32_t kFx = 30000, kFy = 20000;

// Writes one fixture into a slot of the parallel arrays and zeroes state and counter, so a
// platform starts at rest; tests that need a running state, such as the spitter's period, set it
// after this call.
void placeFixture(Game& g, int slot, int32_t x, int32_t y, int32_t w, int32_t h, int32_t kind,
                  int32_t variant = 0) {
    Fixtures& f = g.fixtures;
    f.x[slot] = x;
    f.y[slot] = y;
    f.width[slot] = w;
    f.height[slot] = h;
    f.kind[slot] = kind;
    f.variant[slot] = variant;
    f.state[slot] = 0;
    f.counter[slot] = 0;
}

// ---- solid fixtures ----

struct SolidCase {
    // Label printed with every failed expectation of the case.
    const char* what;
    int32_t dx, dy, vx, vy;   // player's top left relative to the fixture
    // Expected values after one pass, x and y again relative to the fixture; onGround is 0 or 1.
    int32_t xAfter, yAfter, vxAfter, vyAfter, onGround;
};

// No shared setup: each case builds its own world, so nothing carries over between cases.
class FixtureSolid : public ::testing::TestWithParam<SolidCase> {};

// One pass against a 60-pixel-square solid of kind 1 in slot 4, then offset, speed and onGround
// are compared with the case.
TEST_P(FixtureSolid, StopsAndCarriesThePlayer) {
    const SolidCase c = GetParam();
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeFixture(g, 4, kFx, kFy, 6000, 6000, 1);
    g.player.x = kFx + c.dx;
    g.player.y = kFy + c.dy;
    g.player.vx = c.vx;
    g.player.vy = c.vy;
    updateFixtures(g);
    EXPECT_EQ(g.player.x - kFx, c.xAfter) << c.what;
    EXPECT_EQ(g.player.y - kFy, c.yAfter) << c.what;
    EXPECT_EQ(g.player.vx, c.vxAfter) << c.what;
    EXPECT_EQ(g.player.vy, c.vyAfter) << c.what;
    EXPECT_EQ(g.player.onGround, c.onGround) << c.what;
}

// Landing trace: top -2600 with a 3600-tall player puts the feet 1000 into the block; falling at
// 300 he is set to -3500, feet one pixel in, vy 0, onGround 1. Feet 2399 in (-1201) are caught,
// 2400 (-1200) are not, and vy -101 is too fast upward. Side faces push to -3200 or 6200 and zero
// vx whatever its sign. From below, a rising player goes to 6200 with vy set to 600, a falling one
// keeps his vy.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixtureSolid,
    ::testing::Values(
        SolidCase{"landing, sunk one pixel", 1000, -2600, 200, 300, 1000, -3500, 200, 0, 1},
        SolidCase{"feet 23.99 pixels in", 1000, -1201, 0, 300, 1000, -3500, 0, 0, 1},
        SolidCase{"feet 24 pixels in: not caught", 1000, -1200, 0, 300, 1000, -1200, 0, 300, 0},
        SolidCase{"rising too fast to land", 1000, -2600, 0, -101, 1000, -2600, 0, -101, 0},
        SolidCase{"standing on the edge is not pushed off", -2700, -3500, 300, 0, -2700, -3500, 300, 0, 1},
        SolidCase{"left face", -3100, 1000, 300, 0, -3200, 1000, 0, 0, 0},
        SolidCase{"left face, whatever the direction", -3100, 1000, -300, 0, -3200, 1000, 0, 0, 0},
        SolidCase{"right face", 6100, 1000, -300, 0, 6200, 1000, 0, 0, 0},
        SolidCase{"right face, whatever the direction", 6100, 1000, 300, 0, 6200, 1000, 0, 0, 0},
        SolidCase{"bottom, rising", 1000, 5900, 0, -900, 1000, 6200, 0, 600, 0},
        SolidCase{"bottom, falling keeps its speed", 1000, 5900, 0, 300, 1000, 6200, 0, 300, 0},
        SolidCase{"clear below", 1000, 6200, 0, -900, 1000, 6200, 0, -900, 0}));

// The landing of the first solid case is the probe: kinds below 100 and kind 200 hold him up,
// while 100, 101, 300 and 500 let him fall through.
TEST(Fixtures, SolidKindsAndTheWallAreSolidZonesAreNot) {
    for (int32_t kind : {0, 2, 5, 40, 50, 200, 100, 101, 300, 500}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        placeFixture(g, 0, kFx, kFy, 6000, 6000, kind);
        g.player.x = kFx + 1000;
        g.player.y = kFy - 2600;
        g.player.vy = 300;
        updateFixtures(g);
        const bool solid = kind < 100 || kind == 200;
        EXPECT_EQ(g.player.onGround, solid ? 1 : 0) << kind;
    }
}

// States 100 (what pipe entry sets) and 200 skip the solid, so y stays and onGround stays 0, while
// the zone in slot 1 still fires and is parked.
TEST(Fixtures, PipeTravelAndDyingPassThroughSolids) {
    for (int32_t state : {100, 200}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        placeFixture(g, 0, kFx, kFy, 6000, 6000, 1);
        placeFixture(g, 1, kFx, kFy, 6000, 6000, 101);   // zones still fire
        g.player.state = state;
        g.player.x = kFx + 1000;
        g.player.y = kFy - 2600;
        g.player.vy = 300;
        updateFixtures(g);
        EXPECT_EQ(g.player.onGround, 0);
        EXPECT_EQ(g.player.y, kFy - 2600);
        // -800000000 is where a fired zone is parked, as the zone tests below also read it.
        EXPECT_EQ(g.fixtures.x[1], -800000000);
    }
}

// The end of a pass clears walkCmd and input.horizontal even with no fixture placed by the test,
// so a later pass sees no leftover walk or held direction.
TEST(Fixtures, WalkRequestAndHeldDirectionAreSpentAfterThePass) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    g.player.walkCmd = 3;
    g.input.horizontal = 1;
    updateFixtures(g);
    EXPECT_EQ(g.player.walkCmd, 0);
    EXPECT_EQ(g.input.horizontal, 0);
}

// ---- pipes ----

TEST(Fixtures, DownwardPipeLetsInOnlyItsTravelVariants) {
    struct Case {
        int32_t variant;
        bool enters;
    };
    // Variants 0, 1, 2, 5 and 6 of the downward pipe, kind 50, take the player in; 3, 4 and 7 do
    // not. Entry sets state 100, copies the variant into pipeKind, resets stateTimer from 7 to 0
    // and plays dokan.
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, true}, Case{3, false}, Case{4, false},
                         Case{5, true}, Case{6, true}, Case{7, false}}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        placeFixture(g, 0, kFx, kFy, 6000, 11800, 50, c.variant);
        g.player.x = kFx + 1500;
        // Feet one pixel into the pipe's top while falling at 100, so the solid pass lands him on
        // it before down is checked.
        g.player.y = kFy - 3600 + 100;
        g.player.vy = 100;
        g.player.stateTimer = 7;
        g.input.downHeld = 1;
        updateFixtures(g);
        EXPECT_EQ(g.player.state, c.enters ? 100 : 0) << c.variant;
        EXPECT_EQ(g.player.pipeKind, c.enters ? c.variant : 0);
        EXPECT_EQ(g.player.stateTimer, c.enters ? 0 : 7);
        EXPECT_EQ(soundsOf(g).wasPlayed(g.assets.sound.dokan), c.enters);
    }
}

TEST(Fixtures, DownwardPipeNeedsDownStandingAndTheMiddle) {
    struct Case {
        const char* what;
        int32_t dx, down, state;
        bool enters;
    };
    // Entry needs down held, state 0 and dx from -199 to 2999 inclusive; state 1 and the edges
    // just outside that range keep him out.
    for (const Case c : {Case{"middle", 1500, 1, 0, true}, Case{"no down", 1500, 0, 0, false},
                         Case{"too far left", -200, 1, 0, false}, Case{"left limit", -199, 1, 0, true},
                         Case{"right limit", 2999, 1, 0, true}, Case{"too far right", 3000, 1, 0, false},
                         Case{"giant", 1500, 1, 1, false}}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        placeFixture(g, 0, kFx, kFy, 6000, 11800, 50, 1);
        g.player.x = kFx + c.dx;
        g.player.y = kFy - 3600 + 100;
        g.player.state = c.state;
        g.input.downHeld = c.down;
        updateFixtures(g);
        EXPECT_EQ(g.player.state == 100, c.enters) << c.what;
    }
    // Hovering just above the pipe without standing on it does nothing.
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeFixture(g, 0, kFx, kFy, 6000, 11800, 50, 1);
    g.player.x = kFx + 1500;
    // Feet 400 above the pipe top: not landed, so holding down does nothing.
    g.player.y = kFy - 3600 - 500;
    g.input.downHeld = 1;
    updateFixtures(g);
    EXPECT_EQ(g.player.state, 0);
}

TEST(Fixtures, SidePipeTakesThePlayerWalkingRightIntoItsMouth) {
    struct Case {
        int32_t variant, horizontal, onGround;
        int32_t state, pipeKind;
    };
    // Side pipe, kind 40: variants 0, 2 and 6 take him, 1 does not, and only with horizontal 1 and
    // onGround 1. Variant 0 stores pipeKind 10, variant 2 stores 3, and variant 6 sets state 3
    // instead of 100 with pipeKind 6.
    for (const Case c : {Case{0, 1, 1, 100, 10}, Case{2, 1, 1, 100, 3}, Case{6, 1, 1, 3, 6}, Case{1, 1, 1, 0, 0},
                         Case{2, 0, 1, 0, 0}, Case{2, -1, 1, 0, 0}, Case{2, 1, 0, 0, 0}}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        placeFixture(g, 0, kFx, kFy, 6000, 6000, 40, c.variant);
        // x -3100 overlaps the left face by 100, so the face pushes him back to -3200 before the
        // pipe test runs.
        g.player.x = kFx - 3100;
        g.player.y = kFy + 1500;
        g.player.vx = 400;
        g.player.onGround = c.onGround;   // carried by the ground earlier in the frame
        g.input.horizontal = c.horizontal;
        updateFixtures(g);
        EXPECT_EQ(g.player.x, kFx - 3200);   // the face stops him first
        EXPECT_EQ(g.player.state, c.state) << c.variant << " " << c.horizontal << " " << c.onGround;
        EXPECT_EQ(g.player.pipeKind, c.pipeKind);
        EXPECT_EQ(soundsOf(g).wasPlayed(g.assets.sound.dokan), c.state != 0);
        // Cleared at the end of the pass, whether or not he went in.
        EXPECT_EQ(g.input.horizontal, 0);
    }
}

// ---- falling platforms ----

struct DropCase {
    const char* what;
    // dx is relative to the platform, but py is an absolute y.
    int32_t variant, dx, py;
    bool falls;
    // The first fall step also moves y by this amount, as the test below checks.
    int32_t counter;   // after the first fall step
};

class FallingPlatform : public ::testing::TestWithParam<DropCase> {};

// Kind 51, 90 by 30 pixels, in slot 5: the triggering pass sets state 1 and already moves the
// platform down by its counter, so y ends at kFy + counter.
TEST_P(FallingPlatform, SetOffByThePlayerUnderIt) {
    const DropCase c = GetParam();
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeFixture(g, 5, kFx, kFy, 9000, 3000, 51, c.variant);
    g.player.x = kFx + c.dx;
    g.player.y = c.py;
    updateFixtures(g);
    EXPECT_EQ(g.fixtures.state[5], c.falls ? 1 : 0) << c.what;
    EXPECT_EQ(g.fixtures.counter[5], c.falls ? c.counter : 0) << c.what;
    EXPECT_EQ(g.fixtures.y[5], kFy + (c.falls ? c.counter : 0)) << c.what;
}

// Variants 0 and 10 fall with py 25000 but not 19300; variant 0 needs dx 1000, while variant 10
// already takes dx 200. Variant 3 wants py of at least 30000 and fails at dx -100. Variant 4 falls
// from py 25000 and starts at 220 instead of 120. Variant 7 never falls.
INSTANTIATE_TEST_SUITE_P(
    Variants, FallingPlatform,
    ::testing::Values(DropCase{"v0 under it", 0, 1000, 25000, true, 120},
                      DropCase{"v0 not far enough in", 0, 200, 25000, false, 0},
                      DropCase{"v0 above its underside", 0, 1000, 19300, false, 0},
                      DropCase{"v10 reaches further left", 10, 200, 25000, true, 120},
                      DropCase{"v3 low player under it", 3, 1000, 30000, true, 120},
                      DropCase{"v3 player too high", 3, 1000, 29999, false, 0},
                      DropCase{"v3 not far enough in", 3, -100, 30000, false, 0},
                      DropCase{"v4 starts faster", 4, 1000, 25000, true, 220},
                      DropCase{"v4 player too high", 4, 1000, 24999, false, 0},
                      DropCase{"unknown variant", 7, 1000, 30000, false, 0}));

// Variant 1 waits until platform 27 has dropped below 24999 while the
// player's right edge (a screen value) is left of platform 27's world x.
TEST(Fixtures, PlatformWatchingSlot27ComparesScreenWithWorld) {
    struct Case {
        int slot;
        int32_t y27;
        bool falls;
    };
    // A variant-1 platform in slot 5 falls when slot 27's y is 25000 but not at 24999; put in slot
    // 27 itself, with y 25000, it does not fall.
    for (const Case c : {Case{5, 25000, true}, Case{5, 24999, false}, Case{27, 25000, false}}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        g.scrollX = 100000;
        placeFixture(g, 27, 120000, c.y27, 3000, 3000, 0);   // on screen at 200, left of the player
        if (c.slot != 27) placeFixture(g, c.slot, 140000, kFy, 9000, 3000, 51, 1);
        // Slot 27 becomes the watching platform only in the third case; otherwise it stays kind 0,
        // a plain solid.
        g.fixtures.kind[27] = c.slot == 27 ? 51 : 0;
        g.fixtures.variant[27] = c.slot == 27 ? 1 : 0;
        g.player.x = 30000;
        g.player.y = 5000;
        updateFixtures(g);
        EXPECT_EQ(g.fixtures.state[c.slot], c.falls ? 1 : 0) << c.slot << " " << c.y27;
    }
}

TEST(Fixtures, PlatformWatchingSlot28FollowsItDown) {
    struct Case {
        int slot;
        int32_t y28, life;
        bool falls;
    };
    // Variant 2 falls when slot 28 is at y 48000 and life is nonzero; y 47999, life 0, or the
    // platform sitting in slot 28 itself leave it at rest.
    for (const Case c : {Case{5, 48000, 1, true}, Case{5, 47999, 1, false}, Case{5, 48000, 0, false},
                         Case{28, 48000, 1, false}}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        // Kind 0 marker far to the right, placed only so its y can be set.
        placeFixture(g, 28, 900000, c.y28, 3000, 3000, 0);
        if (c.slot != 28) placeFixture(g, c.slot, kFx, kFy, 9000, 3000, 51, 2);
        // Here slot 28 is the watching platform itself, overwriting the marker just placed.
        if (c.slot == 28) {
            placeFixture(g, 28, kFx, c.y28, 9000, 3000, 51, 2);
        }
        g.player.life = c.life;
        g.player.y = 5000;   // anywhere
        updateFixtures(g);
        EXPECT_EQ(g.fixtures.state[c.slot], c.falls ? 1 : 0) << c.slot << " " << c.y28 << " " << c.life;
    }
}

TEST(Fixtures, FallingPlatformCrushesAndStopsBelowTheStage) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    // Variant 0 starts falling from the player below it, as in the parameterized cases.
    placeFixture(g, 0, kFx, kFy, 9000, 3000, 51, 0);
    g.player.x = kFx + 1000;
    g.player.y = kFy + 9000;   // under it, out of reach at first
    g.player.life = 5;
    updateFixtures(g);
    ASSERT_EQ(g.fixtures.state[0], 1);
    int32_t y = g.fixtures.y[0];
    // It comes down 240, 360, ... and crushes the player once it overlaps him.
    int frames = 1;
    // y is refreshed before each pass, so after the loop it holds the platform's y from before the
    // pass that took the life; the cap of 50 stops the loop if no crush happens.
    while (g.player.life == 5 && frames < 50) {
        y = g.fixtures.y[0];
        updateFixtures(g);
        ++frames;
    }
    // The crushing pass takes exactly one life and clears onGround.
    EXPECT_EQ(g.player.life, 4);
    EXPECT_GT(y + 3000 + 200, g.player.y);   // the overlap test uses the position before the move
    EXPECT_EQ(g.player.onGround, 0);
    updateFixtures(g);
    EXPECT_EQ(g.player.life, 3);   // every frame of the overlap

    // Far below, it stops once past 60000.
    g.player.y = 100000;
    // The counter is expected at 1600 and y between 60001 and 61600: at most one step of 1600 past
    // the 60000 line.
    for (int f = 0; f < 100; ++f) updateFixtures(g);
    EXPECT_GT(g.fixtures.y[0], 60000);
    EXPECT_LE(g.fixtures.y[0], 60000 + 1600);
    EXPECT_EQ(g.fixtures.counter[0], 1600);
}

// Dropping platform, kind 52, 150 by 30 pixels: x -799 starts it and -800 does not, and the
// starting pass already drops it 120. Held inside it for 200 passes, the player keeps his life,
// and with no stop line it ends past 200000.
TEST(Fixtures, DroppingPlatformFallsWhenApproachedAndNeverCrushes) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeFixture(g, 0, kFx, kFy, 15000, 3000, 52);
    g.player.x = kFx - 800;   // the right edge must be more than 22 pixels in
    // Feet 2999 above the platform top, within the reach the next test shows.
    g.player.y = kFy - 3000 - 3600 + 1;
    updateFixtures(g);
    EXPECT_EQ(g.fixtures.state[0], 0);
    g.player.x = kFx - 799;
    updateFixtures(g);
    EXPECT_EQ(g.fixtures.state[0], 1);
    EXPECT_EQ(g.fixtures.y[0], kFy + 120);
    g.player.life = 1;
    for (int f = 0; f < 200; ++f) {
        g.player.y = g.fixtures.y[0] + 500;   // inside it
        updateFixtures(g);
    }
    EXPECT_EQ(g.player.life, 1);
    EXPECT_GT(g.fixtures.y[0], 200000);   // off the stage, without end
}

TEST(Fixtures, DroppingPlatformWaitsForTheFeetToComeNear) {
    // Feet 3000 above the top do not start it; 2999 do.
    for (int32_t gap : {3000, 2999}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        placeFixture(g, 0, kFx, kFy, 15000, 3000, 52);
        g.player.x = kFx + 5000;
        g.player.y = kFy - gap - 3600;
        updateFixtures(g);
        EXPECT_EQ(g.fixtures.state[0], gap == 2999 ? 1 : 0) << gap;
    }
}

// ---- trigger zones ----

// A zone the player stands in, at (kFx, kFy), 6000 wide and high.
struct ZoneWorld {
    // gp is declared before g, so it is initialised first and g binds to the Game it owns.
    std::unique_ptr<Game> gp = makeObjectWorld();
    Game& g = *gp;
    SoundLog sounds() const { return soundsOf(g); }
    // The zone goes into slot 2 and the player 10 pixels inside its top-left corner.
    ZoneWorld(int32_t kind, int32_t variant) {
        placeFixture(g, 2, kFx, kFy, 6000, 6000, kind, variant);
        g.player.x = kFx + 1000;
        g.player.y = kFy + 1000;
    }
};

TEST(Fixtures, ZoneOverlapTest) {
    struct Case {
        int32_t dx, dy;
        bool fires;
    };
    // The zone fires for dx from -2799 to 5799 and dy from -3599 to 6199, each bound checked on
    // both sides; a fired kind-101 zone shows as x parked at -800000000.
    for (const Case c : {Case{1000, 1000, true}, Case{-2800, 1000, false}, Case{-2799, 1000, true},
                         Case{5799, 1000, true}, Case{5800, 1000, false}, Case{1000, -3600, false},
                         Case{1000, -3599, true}, Case{1000, 6199, true}, Case{1000, 6200, false}}) {
        ZoneWorld w(101, 0);
        w.g.player.x = kFx + c.dx;
        w.g.player.y = kFy + c.dy;
        updateFixtures(w.g);
        EXPECT_EQ(w.g.fixtures.x[2] == -800000000, c.fires) << c.dx << "," << c.dy;
    }
}

TEST(Fixtures, EnemyZonesAreUsedUpWithTheirSound) {
    struct Case {
        int32_t kind, variant;
        bool usedUp, kirra;
    };
    // Kinds 100 and 101 fire with kirra, 103 and 104 fire silently; variant 2 of kinds 100 and 103
    // and variant 1 of kind 104 stay in place on this pass.
    for (const Case c : {Case{100, 0, true, true}, Case{100, 2, false, false}, Case{101, 0, true, true},
                         Case{101, 5, true, true}, Case{103, 0, true, false}, Case{103, 2, false, false},
                         Case{104, 0, true, false}, Case{104, 1, false, false}}) {
        ZoneWorld w(c.kind, c.variant);
        updateFixtures(w.g);
        EXPECT_EQ(w.g.fixtures.x[2] == -800000000, c.usedUp) << c.kind << "/" << c.variant;
        EXPECT_EQ(soundsOf(w.g).wasPlayed(w.g.assets.sound.kirra), c.kirra) << c.kind << "/" << c.variant;
        // Used up, it never fires again.
        updateFixtures(w.g);
        EXPECT_LE(soundsOf(w.g).countPlayed(w.g.assets.sound.kirra), 1);
    }
}

// Kind 100 variant 1 fires with block 1 of type 114 but not of type 3.
TEST(Fixtures, GuardedZoneFiresWhileBlock1IsNotUsed) {
    for (int32_t blockType : {3, 114}) {
        ZoneWorld w(100, 1);
        w.g.blocks.type[1] = blockType;
        updateFixtures(w.g);
        EXPECT_EQ(w.g.fixtures.x[2] == -800000000, blockType != 3) << blockType;
    }
}

// Speech goes to the enemy slot nextEnemy points at, here 5: timer 10, id 50.
TEST(Fixtures, SpeakingZoneTalksThroughTheNextEnemySlot) {
    ZoneWorld w(103, 0);
    w.g.nextEnemy = 5;
    updateFixtures(w.g);
    EXPECT_EQ(w.g.enemies.speechTimer[5], 10);
    EXPECT_EQ(w.g.enemies.speechId[5], 50);
}

// Kind 103 variant 1 fires when block 6's type is 6 or 3 but not 7; firing sets block 9's content
// to 500 and speech id 50 on enemy slot 0, where a fresh world's nextEnemy points.
TEST(Fixtures, TrapZoneWatchesBlock6AndStartsTheHintBlockSliding) {
    for (int32_t blockType : {7, 6, 3}) {
        ZoneWorld w(103, 1);
        w.g.blocks.type[6] = blockType;
        w.g.blocks.content[9] = 4;
        updateFixtures(w.g);
        const bool fires = blockType < 7;
        EXPECT_EQ(w.g.fixtures.x[2] == -800000000, fires) << blockType;
        EXPECT_EQ(w.g.blocks.content[9], fires ? 500 : 4);
        EXPECT_EQ(w.g.enemies.speechId[0], fires ? 50 : 0);
    }
}

struct Zone102Case {
    int32_t variant;
    // Expected change of the zone's x after the pass.
    int32_t dxAfter;        // zone's move; ignored when used up
    int32_t variantAfter;
    int32_t kindAfter;
    bool usedUp;
    // Number of kirra plays in the one pass.
    int kirra;
};

class Zone102 : public ::testing::TestWithParam<Zone102Case> {};

// scrollLimit starts at 360000 so that variant 20's reset to 0 can be seen; variant 7 sets
// zoneGreeting to 1 and variant 30 sets state 302.
TEST_P(Zone102, ByVariant) {
    const Zone102Case c = GetParam();
    ZoneWorld w(102, c.variant);
    Game& g = w.g;
    g.scrollLimit = 360000;
    updateFixtures(g);
    if (c.usedUp) {
        EXPECT_EQ(g.fixtures.x[2], -800000000) << c.variant;
    } else {
        EXPECT_EQ(g.fixtures.x[2], kFx + c.dxAfter) << c.variant;
    }
    EXPECT_EQ(g.fixtures.variant[2], c.variantAfter) << c.variant;
    EXPECT_EQ(g.fixtures.kind[2], c.kindAfter) << c.variant;
    EXPECT_EQ(soundsOf(w.g).countPlayed(g.assets.sound.kirra), c.kirra) << c.variant;
    EXPECT_EQ(g.zoneGreeting, c.variant == 7 ? 1 : 0);
    EXPECT_EQ(g.scrollLimit, c.variant == 20 ? 0 : 360000);
    EXPECT_EQ(g.player.state, c.variant == 30 ? 302 : 0);
}

// Most variants are used up at once. Variant 2 steps 12000 left and becomes 3; 3 steps 12000 right
// and becomes 4; 4 is used up with variant 0; 10 steps 15000 left and turns into kind 101. Kirra
// sounds only for 2, 4 and 8.
INSTANTIATE_TEST_SUITE_P(Variants, Zone102,
                         ::testing::Values(Zone102Case{0, 0, 0, 102, true, 0}, Zone102Case{1, 0, 1, 102, true, 0},
                                           Zone102Case{2, -12000, 3, 102, false, 1},
                                           Zone102Case{3, 12000, 4, 102, false, 0},
                                           Zone102Case{4, 0, 0, 102, true, 1}, Zone102Case{7, 0, 7, 102, true, 0},
                                           Zone102Case{8, 0, 8, 102, true, 1}, Zone102Case{9, 0, 9, 102, true, 0},
                                           Zone102Case{10, -15000, 10, 101, false, 0},
                                           Zone102Case{12, 0, 12, 102, true, 0},
                                           Zone102Case{20, 0, 20, 102, true, 0},
                                           Zone102Case{30, 0, 30, 102, true, 0},
                                           Zone102Case{55, 0, 55, 102, true, 0}));

// Variant 30 also zeroes stateTimer and vy, plays clear4 and stops exactly one sound: the current
// background music.
TEST(Fixtures, StageClearZoneStartsTheWalkToTheNextWorld) {
    ZoneWorld w(102, 30);
    w.g.player.vy = 700;
    w.g.player.stateTimer = 5;
    updateFixtures(w.g);
    EXPECT_EQ(w.g.player.state, 302);
    EXPECT_EQ(w.g.player.stateTimer, 0);
    EXPECT_EQ(w.g.player.vy, 0);
    EXPECT_TRUE(soundsOf(w.g).wasPlayed(w.g.assets.sound.clear4));
    ASSERT_EQ(w.sounds().stopped().size(), 1u);
    EXPECT_EQ(w.sounds().stopped()[0], w.g.currentBgm);
}

// Variant 2 over five passes: it moves away and becomes 3; the player following it brings it back
// to kFx as variant 4; variant 4 waits while he is outside and on his return fires, is used up and
// gives the second kirra.
TEST(Fixtures, FiringZoneStepsAsideComesBackAndFiresAgain) {
    ZoneWorld w(102, 2);
    Game& g = w.g;
    updateFixtures(g);   // fires, steps 120 pixels left
    EXPECT_EQ(g.fixtures.x[2], kFx - 12000);
    updateFixtures(g);   // the player is no longer inside it
    // Already 3 from the first pass; the second pass leaves it unchanged.
    EXPECT_EQ(g.fixtures.variant[2], 3);
    g.player.x -= 12000;
    updateFixtures(g);   // comes back
    EXPECT_EQ(g.fixtures.x[2], kFx);
    EXPECT_EQ(g.fixtures.variant[2], 4);
    updateFixtures(g);   // the player stayed behind
    EXPECT_EQ(g.fixtures.variant[2], 4);
    g.player.x += 12000;
    updateFixtures(g);   // fires again and is used up
    EXPECT_EQ(g.fixtures.x[2], -800000000);
    EXPECT_EQ(soundsOf(w.g).countPlayed(g.assets.sound.kirra), 2);
}

// Variant 10 turns into kind 101 without a sound; once the player follows it 150 pixels left, it
// fires like any kind-101 zone.
TEST(Fixtures, ZoneTurnedIntoKind101FiresAsOneInTheNextFrame) {
    ZoneWorld w(102, 10);
    Game& g = w.g;
    updateFixtures(g);
    EXPECT_EQ(g.fixtures.kind[2], 101);
    EXPECT_TRUE(w.sounds().played().empty());
    g.player.x -= 15000;
    updateFixtures(g);
    EXPECT_EQ(g.fixtures.x[2], -800000000);
    EXPECT_TRUE(soundsOf(w.g).wasPlayed(g.assets.sound.kirra));
}

// Kind 105 does nothing while the player is on the ground or rising; airborne with vy 0 it reaches
// variant 2 after two passes, and on the third becomes 3, parks at -8000000 and moves block 1 left
// and block 2 right by 3000 each.
TEST(Fixtures, FloorPartsUnderAFallingPlayer) {
    ZoneWorld w(105, 0);
    Game& g = w.g;
    g.blocks.x[1] = 98600;
    g.blocks.x[2] = 101500;
    g.player.onGround = 1;
    updateFixtures(g);
    EXPECT_EQ(g.blocks.x[1], 98600);
    g.player.onGround = 0;
    g.player.vy = -1;
    updateFixtures(g);
    EXPECT_EQ(g.blocks.x[1], 98600);
    g.player.vy = 0;
    for (int f = 0; f < 2; ++f) updateFixtures(g);
    EXPECT_EQ(g.fixtures.variant[2], 2);
    EXPECT_EQ(g.fixtures.x[2], kFx);
    updateFixtures(g);
    EXPECT_EQ(g.fixtures.variant[2], 3);
    EXPECT_EQ(g.fixtures.x[2], -8000000);
    EXPECT_EQ(g.blocks.x[1], 98600 - 3000);
    EXPECT_EQ(g.blocks.x[2], 101500 + 3000);
}

TEST(Fixtures, GoalPoleStartsTheGoalSlide) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    g.scrollX = 300000;
    placeFixture(g, 0, 340000, 5800, 3000, 29000, 300);
    // Player x is a screen value, 1000 inside the pole's screen x of 40000.
    g.player.x = 340000 - g.scrollX + 1000;
    g.player.y = 20000;
    g.player.stateTimer = 4;
    updateFixtures(g);
    EXPECT_EQ(g.player.state, 300);
    EXPECT_EQ(g.player.stateTimer, 0);
    // Taking the pole sets his x 2000 left of the pole on screen.
    EXPECT_EQ(g.player.x, 340000 - g.scrollX - 2000);
    EXPECT_TRUE(soundsOf(g).wasPlayed(g.assets.sound.goal));
    EXPECT_EQ(soundsOf(g).stopped().size(), 1u);
    // Only once: the state is no longer 0.
    updateFixtures(g);
    EXPECT_EQ(soundsOf(g).countPlayed(g.assets.sound.goal), 1);
}

TEST(Fixtures, GoalPoleIgnoresTheFootAndTheDead) {
    struct Case {
        int32_t y, life;
        bool takes;
    };
    // Pole top 5800, height 29000: the player's top must be above 5800 + 29000 - 2800.
    for (const Case c : {Case{31999, 1, true}, Case{32000, 1, false}, Case{20000, 0, false}}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        placeFixture(g, 0, 40000, 5800, 3000, 29000, 300);
        g.player.x = 40000;
        g.player.y = c.y;
        g.player.life = c.life;
        updateFixtures(g);
        EXPECT_EQ(g.player.state == 300, c.takes) << c.y << " " << c.life;
    }
}

// Two overlapping checkpoints, kind 500: life 0 counts neither; with life 1 each adds one, 1
// becoming 3, and is parked at -80000000, so the third pass adds nothing.
TEST(Fixtures, CheckpointCountsOnce) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeFixture(g, 0, 40000, 10000, 3000, 9000, 500);
    placeFixture(g, 1, 40000, 10000, 3000, 9000, 500);
    g.checkpointsPassed = 1;
    g.player.x = 40000;
    g.player.y = 12000;
    g.player.life = 0;
    updateFixtures(g);
    EXPECT_EQ(g.checkpointsPassed, 1);
    g.player.life = 1;
    updateFixtures(g);
    EXPECT_EQ(g.checkpointsPassed, 3);
    EXPECT_EQ(g.fixtures.x[0], -80000000);
    updateFixtures(g);
    EXPECT_EQ(g.checkpointsPassed, 3);
}

// ---- the spitter ----

TEST(Fixtures, SpitterThrowsOncePerPeriodWhileInsideTheWindow) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    // Spitter, kind 180, in slot 26; its state is the period in passes, here 6.
    placeFixture(g, 26, 40000, 22900, 3000, 3000, 180);
    g.fixtures.state[26] = 6;
    g.player.y = 40000;   // nowhere near it: it throws all the same
    std::vector<int> throws;
    // Each throw draws from the generator, so any change of its state marks a throw; they come on
    // passes 6, 12 and 18 and reset the counter.
    for (int f = 1; f <= 18; ++f) {
        const uint64_t before = g.random.state;
        updateFixtures(g);
        if (g.random.state != before) throws.push_back(f);
    }
    EXPECT_EQ(throws, (std::vector<int>{6, 12, 18}));
    EXPECT_EQ(g.fixtures.counter[26], 0);

    // Two draws per throw: 0..900, then 0..600.
    Random expected = g.random;
    randomUpTo(expected, 900);
    randomUpTo(expected, 600);
    for (int f = 0; f < 6; ++f) updateFixtures(g);
    EXPECT_EQ(g.random.state, expected.state);

    // Out of the window it neither counts nor throws.
    g.scrollX = 40000 + 3000 + 12001;
    const uint64_t before = g.random.state;
    for (int f = 0; f < 20; ++f) updateFixtures(g);
    EXPECT_EQ(g.random.state, before);
    EXPECT_EQ(g.fixtures.counter[26], 0);
}

// With period 48 the counter reaches 20; once the period drops to 6, the next pass throws and
// resets the counter to 0.
TEST(Fixtures, SpitterWhosePeriodDropsBelowItsCounterThrowsAtOnce) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeFixture(g, 26, 40000, 22900, 3000, 3000, 180);
    g.fixtures.state[26] = 48;
    for (int f = 0; f < 20; ++f) updateFixtures(g);
    EXPECT_EQ(g.fixtures.counter[26], 20);
    g.fixtures.state[26] = 6;
    updateFixtures(g);
    EXPECT_EQ(g.fixtures.counter[26], 0);
}

TEST(Fixtures, FixtureWindow) {
    struct Case {
        int32_t sx, width;
        bool seen;
    };
    // For a fixture 3000 wide, screen x from -15000 to 48000 inclusive is inside; period 100 keeps
    // it from throwing, so a counter of 1 shows the pass counted it.
    for (const Case c : {Case{48000, 3000, true}, Case{48001, 3000, false}, Case{-15000, 3000, true},
                         Case{-15001, 3000, false}}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        g.scrollX = 100000;
        placeFixture(g, 0, g.scrollX + c.sx, 0, c.width, 3000, 180);
        g.fixtures.state[0] = 100;
        updateFixtures(g);
        EXPECT_EQ(g.fixtures.counter[0], c.seen ? 1 : 0) << c.sx;
    }
}

}  // namespace
