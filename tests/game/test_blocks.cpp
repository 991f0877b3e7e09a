/*
 * Tests the per-frame block pass updateBlocks and the helpers breakBlock and coinPop on blocks
 * placed by hand into fresh worlds from makeObjectWorld. Each test fills chosen slots with
 * placeBlock and positions the player with putBelow, putOnTop or direct writes. It then runs one
 * or more passes and checks player position and velocity, block kind, content and x, live effect
 * counts, the enemy table and the logged sounds. Positions are in units of 1/100 pixel, and a
 * block x of -800000 marks a removed block. Parameterised suites cover bumping from below, landing
 * on top and the side faces kind by kind, and the remaining tests cover kinds that act over
 * several frames and player states that skip collisions.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/object_world.h"
#include "game/objects/objects.h"

namespace {

// The test block sits at world (30000, 20000); with the camera at 0 that is
// also its screen position.
constexpr int32_t kBx = 30000, kBy = 20000;

// Writes every per-slot field the pass reads, so a slot reused within one world starts with no
// leftover coin count or timer; content defaults to 0.
void placeBlock(Game& g, int slot, int32_t x, int32_t y, int32_t type, int32_t content = 0) {
    g.blocks.x[slot] = x;
    g.blocks.y[slot] = y;
    g.blocks.type[slot] = type;
    g.blocks.content[slot] = content;
    g.blocks.coinCount[slot] = 0;
    g.blocks.timer[slot] = 0;
}

// Head just under the block, rising.
void putBelow(Game& g, int32_t sx, int32_t sy, int32_t vy = -1000) {
    g.player.x = sx;
    // The block's bottom is at sy + 3000 (the bump test expects the player 200 past it), so a top
    // at sy + 2000 puts the head 1000 units inside the block.
    g.player.y = sy + 2000;
    g.player.vy = vy;
    // Cleared because a head overlap while standing does not count as a bump (see
    // NoBumpWhileStandingOrStartingAJump).
    g.player.onGround = 0;
}

// Feet 5 pixels into the block's top, falling.
void putOnTop(Game& g, int32_t sx, int32_t sy) {
    g.player.x = sx;
    // With the default height of 3600 the feet end at sy + 500; kinds that do not carry leave y
    // here, which is kBy - 3100 in BlockTop.
    g.player.y = sy - 3600 + 500;
    g.player.vy = 300;
    g.player.onGround = 0;
}

// ---- bumping from below, kind by kind ----

struct BumpCase {
    // kind and content go into slot 5 before the pass; typeAfter and contentAfter are what that
    // slot holds after one pass.
    int32_t kind, content;
    int32_t typeAfter;
    bool removed;
    // A pointer to a member of SoundHandles, applied to g.assets.sound so each case can name a
    // handle before any Game exists.
    int32_t SoundHandles::*sound;   // nullptr: no sound at all
    // coins counts live effects of kind 0 and fragments counts those of kind 1.
    int coins, fragments;
    int32_t emerge;                 // left on the slot the next creation fills
    int32_t contentAfter;
};

class BlockBump : public ::testing::TestWithParam<BumpCase> {};

// Every case starts with the head 1000 inside the block's bottom while rising at -1000, then runs
// exactly one pass.
TEST_P(BlockBump, PushesThePlayerDownAndReacts) {
    const BumpCase c = GetParam();
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeBlock(g, 5, kBx, kBy, c.kind, c.content);
    putBelow(g, kBx, kBy, -1000);
    updateBlocks(g);

    // Put 200 below the block's bottom, bounced down at two thirds (truncated).
    EXPECT_EQ(g.player.y, kBy + 3200);
    // vy -1000 becomes 1000 * 2 / 3 = 666.67, which truncates to 666, now pointing down.
    EXPECT_EQ(g.player.vy, 666);
    EXPECT_EQ(g.blocks.type[5], c.typeAfter);
    // Removal is seen only through the -800000 marker on x; the kind is checked separately on the
    // line above.
    EXPECT_EQ(g.blocks.x[5] == -800000, c.removed);
    EXPECT_EQ(g.blocks.content[5], c.contentAfter);
    if (c.sound) {
        EXPECT_TRUE(soundsOf(g).wasPlayed(g.assets.sound.*c.sound));
    } else {
        // With no sound named, the whole play log must be empty, so the kind is silent and not
        // just missing one particular sound.
        EXPECT_TRUE(soundsOf(g).played().empty());
    }
    EXPECT_EQ(countLiveEffects(g, 0), c.coins);
    EXPECT_EQ(countLiveEffects(g, 1), c.fragments);
    // Slot 0 of a fresh enemy table stands for the slot the next creation fills; an expected 0
    // means no rise was left there.
    EXPECT_EQ(g.enemies.emerge[0], c.emerge);
}

// Kind 1 breaks into 4 fragments. Kinds 2, 7 and 100 turn into kind 3 and pop one coin. Kinds 3
// and 5 do nothing. Kinds 101 to 104 turn into kind 3 with a rise of 16, or 20 for kind 101 with
// content 4. Kind 102 with content 1 changes kind silently. Kind 114 acts according to its
// content. Kind 142 ignores the bump. Kind 300 plays the hint sound and keeps its content, and
// kind 301 breaks like kind 1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BlockBump,
    ::testing::Values(
        BumpCase{1, 0, 1, true, &SoundHandles::brockbreak, 0, 4, 0, 0},
        BumpCase{2, 0, 3, false, &SoundHandles::coin, 1, 0, 0, 0},
        BumpCase{3, 0, 3, false, nullptr, 0, 0, 0, 0},
        BumpCase{5, 0, 5, false, nullptr, 0, 0, 0, 0},
        BumpCase{7, 0, 3, false, &SoundHandles::coin, 1, 0, 0, 0},
        BumpCase{100, 0, 3, false, &SoundHandles::coin, 1, 0, 0, 0},
        BumpCase{100, 10, 3, false, &SoundHandles::coin, 1, 0, 0, 10},
        BumpCase{101, 0, 3, false, &SoundHandles::brockkinoko, 0, 0, 16, 0},
        BumpCase{101, 2, 3, false, &SoundHandles::brockkinoko, 0, 0, 16, 2},
        BumpCase{101, 4, 3, false, &SoundHandles::brockkinoko, 0, 0, 20, 4},
        BumpCase{102, 0, 3, false, &SoundHandles::brockkinoko, 0, 0, 16, 0},
        BumpCase{102, 1, 3, false, nullptr, 0, 0, 0, 1},
        BumpCase{102, 3, 3, false, &SoundHandles::brockkinoko, 0, 0, 16, 3},
        BumpCase{103, 0, 3, false, &SoundHandles::brockkinoko, 0, 0, 16, 0},
        BumpCase{104, 1, 3, false, &SoundHandles::brockkinoko, 0, 0, 16, 1},
        // The endless item block releases its first item in the frame of the bump.
        BumpCase{110, 0, 111, false, &SoundHandles::brockkinoko, 0, 0, 16, 0},
        // The coin fountain pays its first coin in the frame of the bump.
        BumpCase{112, 0, 113, false, &SoundHandles::coin, 1, 0, 0, 0},
        BumpCase{114, 0, 3, false, &SoundHandles::brockkinoko, 0, 0, 16, 0},
        BumpCase{114, 1, 114, false, nullptr, 0, 0, 0, 1},
        BumpCase{114, 2, 115, false, &SoundHandles::coin, 1, 0, 0, 0},
        BumpCase{114, 10, 3, false, &SoundHandles::coin, 1, 0, 0, 10},
        BumpCase{116, 0, 3, false, &SoundHandles::brockkinoko, 0, 0, 0, 0},
        BumpCase{124, 0, 3, false, &SoundHandles::pswitch, 0, 0, 0, 0},
        BumpCase{142, 0, 142, false, nullptr, 0, 0, 0, 0},
        BumpCase{300, 200, 300, false, &SoundHandles::hintBlock, 0, 0, 0, 200},
        BumpCase{301, 0, 301, true, &SoundHandles::brockbreak, 0, 4, 0, 0}));

// hurtTimer 30 puts a protection counter in play, yet life still ends at 0, a speech with id 3
// starts for 30 frames, and the block keeps kind 10.
TEST(Blocks, AHurtingBlockCostsALifePointWhateverTheProtection) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeBlock(g, 0, kBx, kBy, 10);
    putBelow(g, kBx, kBy);
    g.player.hurtTimer = 30;
    updateBlocks(g);
    EXPECT_EQ(g.player.life, 0);
    EXPECT_EQ(g.player.speechId, 3);
    EXPECT_EQ(g.player.speechTimer, 30);
    EXPECT_EQ(g.blocks.type[0], 10);
}

// Calls the two effect makers directly instead of going through a bump, then checks every field of
// the effects they fill.
TEST(Blocks, BreakAndCoinPopMakeTheirEffects) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeBlock(g, 3, kBx, kBy, 1);
    // Starting the effect allocator at 10 puts the four fragments in slots 10 to 13 and the later
    // coin in slot 14, which shows that one slot is taken per effect in order.
    g.nextEffect = 10;
    breakBlock(g, 3);
    EXPECT_EQ(g.blocks.x[3], -800000);
    EXPECT_EQ(g.blocks.type[3], 1);   // removal keeps the kind
    // Fragments fly out in two mirrored pairs: ±300 sideways with -1000 up, then ±240 sideways
    // with -1400 up. All share gravity 160, a 1000 square size and a life of 120.
    const int32_t vx[4] = {300, -300, 240, -240}, vy[4] = {-1000, -1000, -1400, -1400};
    for (int k = 0; k < 4; ++k) {
        const int s = 10 + k;
        EXPECT_EQ(g.effects.x[s], kBx + 1200);
        EXPECT_EQ(g.effects.y[s], kBy + 1200);
        EXPECT_EQ(g.effects.vx[s], vx[k]);
        EXPECT_EQ(g.effects.vy[s], vy[k]);
        EXPECT_EQ(g.effects.ay[s], 160);
        EXPECT_EQ(g.effects.width[s], 1000);
        EXPECT_EQ(g.effects.height[s], 1000);
        EXPECT_EQ(g.effects.kind[s], 1);
        EXPECT_EQ(g.effects.life[s], 120);
    }
    EXPECT_TRUE(soundsOf(g).wasPlayed(g.assets.sound.brockbreak));

    // Uses the same world, so the coin takes slot 14, the next slot after the four fragments.
    placeBlock(g, 4, kBx, kBy, 2);
    coinPop(g, 4);
    EXPECT_EQ(g.effects.x[14], kBx + 10);
    EXPECT_EQ(g.effects.y[14], kBy);
    EXPECT_EQ(g.effects.vx[14], 0);
    EXPECT_EQ(g.effects.vy[14], -800);
    EXPECT_EQ(g.effects.ay[14], 40);
    EXPECT_EQ(g.effects.width[14], 3000);
    EXPECT_EQ(g.effects.kind[14], 0);
    EXPECT_EQ(g.effects.life[14], 16);
    EXPECT_TRUE(soundsOf(g).wasPlayed(g.assets.sound.coin));
    // A coin pop leaves the block where it is, unlike breakBlock.
    EXPECT_EQ(g.blocks.x[4], kBx);
}

// A head overlapping a block from a standing start (or in the frame a jump
// starts) does not bump it; the side tests run instead.
TEST(Blocks, NoBumpWhileStandingOrStartingAJump) {
    struct Case {
        int32_t onGround, jumpTimer;
        bool bumps;
    };
    // Airborne with jumpTimer 9, the head overlap bumps. Standing (onGround 1), or with jumpTimer
    // 10 in the jump's first frame, it does not.
    for (const Case c : {Case{0, 9, true}, Case{1, -1, false}, Case{0, 10, false}}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        placeBlock(g, 0, kBx, kBy, 2);
        g.player.x = kBx - 1500;
        g.player.y = kBy + 500;
        g.player.vx = 300;
        g.player.vy = -500;
        g.player.onGround = c.onGround;
        g.player.jumpTimer = c.jumpTimer;
        updateBlocks(g);
        if (c.bumps) {
            EXPECT_EQ(g.blocks.type[0], 3);
            EXPECT_EQ(g.player.y, kBy + 3200);
            // When the bump happens x is untouched, so the side push does not also run for that
            // block.
            EXPECT_EQ(g.player.x, kBx - 1500);
        } else {
            EXPECT_EQ(g.blocks.type[0], 2) << c.onGround << " " << c.jumpTimer;
            EXPECT_EQ(g.player.y, kBy + 500);
            // Player width 3000: the right edge is stopped at the block's x, at kBx - 3000.
            EXPECT_EQ(g.player.x, kBx - 3000);   // stopped at the left face
            EXPECT_EQ(g.player.vx, 0);
        }
    }
}

TEST(Blocks, ABlockThatCarriedThePlayerEarlierInThePassStopsLaterBumps) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    // Slot 0 carries the player; slot 1 overlaps his head from above.
    placeBlock(g, 0, kBx, kBy, 3);
    // This block's bottom is at kBy - 2500, and the head at kBy - 3400 sits 900 inside it.
    placeBlock(g, 1, kBx, kBy - 5500, 2);
    putOnTop(g, kBx, kBy);
    // Feet at kBy + 200, 2 pixels into slot 0's top, with no vertical speed.
    g.player.y = kBy - 3600 + 200;
    g.player.vy = 0;
    updateBlocks(g);
    EXPECT_EQ(g.player.onGround, 1);
    // Slot 0 comes first in the pass and sets onGround, and that stops slot 1's bump even though
    // the head overlaps it.
    EXPECT_EQ(g.blocks.type[1], 2);
    // The same blocks the other way round: the bump comes first.
    auto gp2 = makeObjectWorld();
    Game& h = *gp2;
    placeBlock(h, 1, kBx, kBy, 3);
    // Now the overhead block is in slot 0 and is checked while onGround is still 0. A vy of 0 is
    // enough for the bump because the player is airborne.
    placeBlock(h, 0, kBx, kBy - 5500, 2);
    h.player.x = kBx;
    h.player.y = kBy - 3600 + 200;
    h.player.vy = 0;
    h.player.onGround = 0;
    updateBlocks(h);
    EXPECT_EQ(h.blocks.type[0], 3);
}

// ---- standing on a block ----

struct TopCase {
    int32_t kind, content;
    bool carried;
    // vy and state are the player's after the pass; typeAfter and contentAfter are the block
    // slot's.
    int32_t vy, state, typeAfter, contentAfter;
    int32_t SoundHandles::*sound;
};

class BlockTop : public ::testing::TestWithParam<TopCase> {};

TEST_P(BlockTop, LandingOnTheBlock) {
    const TopCase c = GetParam();
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeBlock(g, 0, kBx, kBy, c.kind, c.content);
    putOnTop(g, kBx, kBy);
    updateBlocks(g);
    // A carried player ends with feet 100 into the top; otherwise y stays as putOnTop placed it,
    // so this pass does not move him vertically.
    EXPECT_EQ(g.player.onGround, c.carried ? 1 : 0);
    EXPECT_EQ(g.player.y, c.carried ? kBy - 3600 + 100 : kBy - 3100);   // sunk one pixel in
    EXPECT_EQ(g.player.vy, c.vy);
    EXPECT_EQ(g.player.state, c.state);
    EXPECT_EQ(g.blocks.type[0], c.typeAfter);
    EXPECT_EQ(g.blocks.content[0], c.contentAfter);
    // No else branch: a top landing with no sound named is not checked for silence.
    if (c.sound) {
        EXPECT_TRUE(soundsOf(g).wasPlayed(g.assets.sound.*c.sound));
    }
}

// Solid kinds 3 and 1 carry the player with vy 0. Kind 117 throws him up: with content 0 or 1 at
// -1500 and state 2, content becoming 1; with content 2 or 3 at -1600, state 0 and content 3. Kind
// 120 throws at -2400 with state 3. Kind 115 breaks, and the other kinds leave the falling vy of
// 300 alone.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BlockTop,
    ::testing::Values(TopCase{3, 0, true, 0, 0, 3, 0, nullptr}, TopCase{1, 0, true, 0, 0, 1, 0, nullptr},
                      TopCase{800, 0, false, 300, 0, 800, 0, nullptr},  // a coin carries nobody
                      TopCase{7, 0, false, 300, 0, 7, 0, nullptr},      // invisible: only bumped
                      TopCase{110, 0, false, 300, 0, 110, 0, nullptr},
                      TopCase{114, 1, false, 300, 0, 114, 1, nullptr},
                      TopCase{118, 0, false, 300, 0, 118, 0, nullptr},  // falls through
                      TopCase{115, 0, false, 300, 0, 115, 0, &SoundHandles::brockbreak},
                      TopCase{120, 0, false, -2400, 3, 120, 0, nullptr},
                      TopCase{117, 0, false, -1500, 2, 117, 1, &SoundHandles::jumpBlock},
                      TopCase{117, 1, false, -1500, 2, 117, 1, &SoundHandles::jumpBlock},
                      TopCase{117, 2, false, -1600, 0, 117, 3, &SoundHandles::jumpBlock},
                      TopCase{117, 3, false, -1600, 0, 117, 3, &SoundHandles::jumpBlock}));

TEST(Blocks, ARisingPlayerIsNotCarried) {
    // The carry limit lies between these two values: vy -100 is still carried and -101 is not.
    for (int32_t vy : {-100, -101}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        placeBlock(g, 0, kBx, kBy, 3);
        putOnTop(g, kBx, kBy);
        g.player.vy = vy;
        updateBlocks(g);
        EXPECT_EQ(g.player.onGround, vy >= -100 ? 1 : 0) << vy;
    }
}

TEST(Blocks, TheBrokenStepBreaksInsteadOfCarrying) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeBlock(g, 0, kBx, kBy, 115);
    putOnTop(g, kBx, kBy);
    updateBlocks(g);
    EXPECT_EQ(g.blocks.x[0], -800000);
    EXPECT_EQ(countLiveEffects(g, 1), 4);
}

// Kind 400 is the p-switch, landed on from above.
TEST(Blocks, PSwitchTurnsEveryBlockButInvisibleOnesIntoCoins) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeBlock(g, 0, kBx, kBy, 400);
    placeBlock(g, 1, kBx, kBy - 5000, 1);       // over the head: a coin collected at once
    // Turned into a coin but not collected: relative to this coin the player's top left is at dx
    // -2900 and dy -6000, outside the dy range of -2399 to 4599 tested below. Slot 1's coin is at
    // dx 0 and dy 1900, inside it.
    placeBlock(g, 2, kBx + 2900, kBy + 2900, 5); // ground
    placeBlock(g, 3, kBx + 9000, kBy, 7);
    // kEmptyX marks an unused slot, and this one is still converted.
    placeBlock(g, 640, kEmptyX, 1, 300);        // even empty slots change
    putOnTop(g, kBx, kBy);
    updateBlocks(g);
    // The pressed switch goes to -8000000, not to the usual -800000 removal marker.
    EXPECT_EQ(g.blocks.x[0], -8000000);
    // The switch stops the fall (vy 0) without carrying, so onGround stays 0.
    EXPECT_EQ(g.player.vy, 0);
    EXPECT_EQ(g.player.onGround, 0);
    EXPECT_EQ(g.blocks.type[1], 800);
    EXPECT_EQ(g.blocks.x[1], -800000);          // the later slot sees the change in the same pass
    EXPECT_EQ(g.blocks.type[2], 800);
    EXPECT_EQ(g.blocks.x[2], kBx + 2900);
    EXPECT_EQ(g.blocks.type[3], 7);
    EXPECT_EQ(g.blocks.type[640], 800);
    EXPECT_TRUE(soundsOf(g).wasPlayed(g.assets.sound.pswitch));
    EXPECT_TRUE(soundsOf(g).wasPlayed(g.assets.sound.coin));
    // Exactly one sound is stopped, and it is the current background music.
    ASSERT_EQ(soundsOf(g).stopped().size(), 1u);
    EXPECT_EQ(soundsOf(g).stopped()[0], g.currentBgm);
}

// ---- sides ----

struct SideCase {
    const char* what;
    int32_t kind, dx, vx;
    int32_t xAfter, vxAfter;   // relative to the block
};

class BlockSides : public ::testing::TestWithParam<SideCase> {};

TEST_P(BlockSides, StopsAtTheFaces) {
    const SideCase c = GetParam();
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeBlock(g, 0, kBx, kBy, c.kind);
    g.player.x = kBx + c.dx;
    g.player.y = kBy - 1000;   // head above the block's top third, feet below its top
    g.player.vx = c.vx;
    // Rising slowly at -200, and the head is above the block, so only the side tests apply.
    g.player.vy = -200;
    updateBlocks(g);
    EXPECT_EQ(g.player.x - kBx, c.xAfter) << c.what;
    EXPECT_EQ(g.player.vx, c.vxAfter) << c.what;
}

// Pushing into a face, or standing still in it, moves the player to the face (±3000) and zeroes
// vx. Moving away leaves him as he is, and at exactly -3000 there is no overlap. Kinds 7, 110, 114
// and 117 have no sides, but kind 118 does.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockSides,
    ::testing::Values(SideCase{"left face, walking right", 1, -2500, 300, -3000, 0},
                      SideCase{"left face, standing still", 1, -2500, 0, -3000, 0},
                      SideCase{"left face, walking away", 1, -2500, -300, -2500, -300},
                      SideCase{"right face, walking left", 1, 2500, -300, 3000, 0},
                      SideCase{"right face, walking away", 1, 2500, 300, 2500, 300},
                      SideCase{"just clear of the left face", 1, -3000, 300, -3000, 300},
                      SideCase{"invisible block", 7, -2500, 300, -2500, 300},
                      SideCase{"hidden item block", 110, -2500, 300, -2500, 300},
                      SideCase{"kind 114", 114, -2500, 300, -2500, 300},
                      SideCase{"jump pad", 117, -2500, 300, -2500, 300},
                      SideCase{"fall-through block still has sides", 118, -2500, 300, -3000, 0}));

// ---- touching ----

TEST(Blocks, CoinsAreCollectedInsideTheTouchZoneOnly) {
    struct Case {
        int32_t dx, dy;   // player's top left relative to the coin
        bool taken;
    };
    // Inclusive ranges of the player's top left relative to the coin: dx from -3399 to 2999 and dy
    // from -2399 to 4599; each case sits one unit inside or on the first value outside.
    for (const Case c : {Case{0, 0, true}, Case{0, -2399, true}, Case{0, -2400, false}, Case{0, 4599, true},
                         Case{0, 4600, false}, Case{-3399, 0, true}, Case{-3400, 0, false}, Case{2999, 0, true},
                         Case{3000, 0, false}}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        placeBlock(g, 0, kBx, kBy, 800);
        g.player.x = kBx + c.dx;
        g.player.y = kBy + c.dy;
        updateBlocks(g);
        EXPECT_EQ(g.blocks.x[0] == -800000, c.taken) << c.dx << "," << c.dy;
        EXPECT_EQ(soundsOf(g).wasPlayed(g.assets.sound.coin), c.taken);
    }
}

TEST(Blocks, StageClearSwitchDropsLift20AndStartsTheClearWalk) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeBlock(g, 0, kBx, kBy, 140);
    g.player.x = kBx;
    g.player.y = kBy;
    // A non-zero stateTimer, so the check below shows the clear walk resets it to 0.
    g.player.stateTimer = 9;
    updateBlocks(g);
    EXPECT_EQ(g.blocks.x[0], -800000);
    // Lift slot 20 is the one the clear switch drops: its motion and triggered flag are both set
    // to 1.
    EXPECT_EQ(g.lifts.motion[20], 1);
    EXPECT_EQ(g.lifts.triggered[20], 1);
    EXPECT_EQ(g.player.state, 301);
    EXPECT_EQ(g.player.stateTimer, 0);
    EXPECT_TRUE(soundsOf(g).wasPlayed(g.assets.sound.clear4));
    ASSERT_EQ(soundsOf(g).stopped().size(), 1u);
    // Kind 141 looks alike but does nothing and is not solid.
    placeBlock(g, 1, kBx, kBy, 141);
    // Clears the 301 left by the first pass before checking kind 141 in the same world.
    g.player.state = 0;
    updateBlocks(g);
    EXPECT_EQ(g.blocks.x[1], kBx);
    // y unchanged with the player inside the block: kind 141 neither collides nor reacts.
    EXPECT_EQ(g.player.y, kBy);
}

// ---- the special kinds over several frames ----

TEST(Blocks, FleeingBlockKeepsItsDistanceAboveTheRisingPlayer) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    // The block's world x of kBx + 10000 is screen x kBx at this scroll, right above the player,
    // whose x is compared in screen terms.
    g.scrollX = 10000;
    placeBlock(g, 0, kBx + 10000, kBy, 100, 0);
    g.player.x = kBx;
    g.player.y = kBy + 4000;
    g.player.vy = -1200;
    for (int f = 0; f < 3; ++f) {
        updateBlocks(g);
        // While the player rises the block is set to 4200 above his top each pass, whatever his
        // speed.
        EXPECT_EQ(g.blocks.y[0], g.player.y - 4200);
        EXPECT_EQ(g.blocks.type[0], 100);
        // The block pass does not move the player, so the test advances him by vy itself.
        g.player.y += g.player.vy;
    }
    // Falling, the player no longer drives it.
    const int32_t y = g.blocks.y[0];
    g.player.vy = 100;
    updateBlocks(g);
    EXPECT_EQ(g.blocks.y[0], y);
    EXPECT_TRUE(soundsOf(g).played().empty());
}

TEST(Blocks, DodgingBlockJumpsAwayFromThePlayersSide) {
    struct Case {
        int32_t dx, move;
    };
    // A player centre left of the block (dx -1700 or -1) sends it 3000 right. dx 0 or right of it
    // sends it 3000 left.
    for (const Case c : {Case{-1700, 3000}, Case{-1, 3000}, Case{0, -3000}, Case{1700, -3000}}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        placeBlock(g, 0, kBx, kBy, 100, 1);
        putBelow(g, kBx + c.dx, kBy);
        updateBlocks(g);
        EXPECT_EQ(g.blocks.x[0], kBx + c.move) << c.dx;
        EXPECT_EQ(g.blocks.type[0], 100);
        // The player is still pushed below as in a normal bump, and the block neither changes kind
        // nor makes a sound.
        EXPECT_EQ(g.player.y, kBy + 3200);
        EXPECT_TRUE(soundsOf(g).played().empty());
    }
}

TEST(Blocks, EndlessItemBlockReleasesEvery16FramesWhileOnScreen) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeBlock(g, 0, kBx, kBy, 110);
    putBelow(g, kBx, kBy);
    updateBlocks(g);
    // Moves the player well away so that later passes cannot bump the block again.
    g.player.y = 40000;
    std::vector<int> releaseFrames{0};
    for (int f = 1; f <= 40; ++f) {
        const size_t before = soundsOf(g).played().size();
        updateBlocks(g);
        // A release is detected as any new sound in the log during that pass.
        if (soundsOf(g).played().size() > before) releaseFrames.push_back(f);
    }
    EXPECT_EQ(releaseFrames, (std::vector<int>{0, 16, 32}));
    EXPECT_EQ(soundsOf(g).countPlayed(g.assets.sound.brockkinoko), 3);
    // Its left edge off the left of the screen: it pauses.
    const int32_t timer = g.blocks.timer[0];
    // Block screen x becomes -1, so its left edge is off screen and its timer stops.
    g.scrollX = kBx + 1;
    for (int f = 0; f < 30; ++f) updateBlocks(g);
    EXPECT_EQ(g.blocks.timer[0], timer);
    g.scrollX = kBx;
    updateBlocks(g);
    // At screen x 0 it counts again, by one per pass.
    EXPECT_EQ(g.blocks.timer[0], timer + 1);
}

TEST(Blocks, CoinFountainPaysExactlyTwentyCoinsThreeFramesApart) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeBlock(g, 0, kBx, kBy, 112);
    putBelow(g, kBx, kBy);
    updateBlocks(g);
    g.player.y = 40000;
    EXPECT_EQ(g.blocks.coinCount[0], 1);
    // Coins come every 3 passes: passes 3, 6, ..., 54 add 18 coins to the first, giving 19, and
    // pass 57 = 3 * 19 pays the twentieth.
    for (int f = 1; f <= 56; ++f) updateBlocks(g);
    EXPECT_EQ(g.blocks.coinCount[0], 19);
    updateBlocks(g);   // frame 57
    EXPECT_EQ(g.blocks.coinCount[0], 20);
    // Twenty is the cap: further passes neither pay coins nor change the kind away from 113.
    for (int f = 0; f < 30; ++f) updateBlocks(g);
    EXPECT_EQ(g.blocks.coinCount[0], 20);
    EXPECT_EQ(soundsOf(g).countPlayed(g.assets.sound.coin), 20);
    EXPECT_EQ(g.blocks.type[0], 113);
}

TEST(Blocks, CoinFountainPausesWhenScrolledOffToTheLeft) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeBlock(g, 0, kBx, kBy, 113);
    g.blocks.timer[0] = 999;
    // Block screen x is -100, so even a timer far past any payout point stays at 999 and pays
    // nothing.
    g.scrollX = kBx + 100;
    for (int f = 0; f < 10; ++f) updateBlocks(g);
    EXPECT_EQ(g.blocks.coinCount[0], 0);
    EXPECT_EQ(g.blocks.timer[0], 999);
}

TEST(Blocks, SwitchBlocksFlipTheCommonStateAndTheBars) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    // Placed as 130 with content 1: it shows as 131 while the state is 0.
    placeBlock(g, 0, kBx, kBy, 130, 1);
    // Only enemies of types 87 and 88 with variant 105 switch to 110 below; type 86, and type 87
    // with variant 101, are left alone.
    g.enemies.type[0] = 87, g.enemies.variant[0] = 105;
    g.enemies.type[1] = 88, g.enemies.variant[1] = 105;
    g.enemies.type[2] = 86, g.enemies.variant[2] = 105;
    g.enemies.type[3] = 87, g.enemies.variant[3] = 101;
    // Away from the block: this pass only sets the shown kind from the shared state.
    g.player.y = 40000;
    updateBlocks(g);
    EXPECT_EQ(g.blocks.type[0], 131);
    EXPECT_TRUE(soundsOf(g).played().empty());

    putBelow(g, kBx, kBy);
    updateBlocks(g);
    EXPECT_EQ(g.switchState, 1);
    EXPECT_EQ(soundsOf(g).countPlayed(g.assets.sound.pswitch), 1);
    EXPECT_EQ(g.enemies.variant[0], 110);
    EXPECT_EQ(g.enemies.variant[1], 110);
    EXPECT_EQ(g.enemies.variant[2], 105);
    EXPECT_EQ(g.enemies.variant[3], 101);
    EXPECT_EQ(g.enemySpawns.variant[3], 105);
    EXPECT_EQ(g.blocks.type[0], 130);   // the look follows at once

    // Bumped again as 130 with content 1: nothing.
    putBelow(g, kBx, kBy);
    updateBlocks(g);
    EXPECT_EQ(g.switchState, 1);
    EXPECT_EQ(soundsOf(g).countPlayed(g.assets.sound.pswitch), 1);

    // A plain 130 switch sets the state back to 0.
    placeBlock(g, 1, kBx + 10000, kBy, 130, 0);
    putBelow(g, kBx + 10000, kBy);
    updateBlocks(g);
    EXPECT_EQ(g.switchState, 0);
    EXPECT_EQ(g.blocks.type[1], 131);
    EXPECT_EQ(soundsOf(g).countPlayed(g.assets.sound.pswitch), 2);
    // Slot 0 took its look before slot 1 flipped the state; it follows in the next pass.
    EXPECT_EQ(g.blocks.type[0], 130);
    g.player.y = 40000;
    updateBlocks(g);
    EXPECT_EQ(g.blocks.type[0], 131);
}

TEST(Blocks, Kind131WithContent2IsInert) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeBlock(g, 0, kBx, kBy, 131, 2);
    putBelow(g, kBx, kBy);
    updateBlocks(g);
    EXPECT_EQ(g.switchState, 0);
    EXPECT_TRUE(soundsOf(g).played().empty());
}

// Kind 114 with content 10 while the switch is on: it becomes a 130 switch,
// and the switch test later in the same pass sees the new kind.
TEST(Blocks, HiddenSwitchBlockBecomesASwitchSeenByTheLaterTests) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeBlock(g, 0, kBx, kBy, 114, 10);
    g.switchState = 1;
    // An enemy that flips to 110 shows that the switch logic ran in the same pass.
    g.enemies.type[4] = 88, g.enemies.variant[4] = 105;
    putBelow(g, kBx, kBy);
    updateBlocks(g);
    EXPECT_EQ(g.switchState, 0);
    EXPECT_EQ(g.blocks.content[0], 2);
    EXPECT_EQ(g.blocks.type[0], 131);   // 130, shown as 131 while the state is 0
    // Two p-switch sounds in one pass: one for the change into a switch and one for the switch
    // test that sees the new kind.
    EXPECT_EQ(soundsOf(g).countPlayed(g.assets.sound.pswitch), 2);
    EXPECT_EQ(g.enemies.variant[4], 110);
    // No coin effect, unlike kind 114 with content 10 in BlockBump with the switch off.
    EXPECT_EQ(countLiveEffects(g, 0), 0);
}

TEST(Blocks, SurpriseBlockPutsAPSwitchOneRowUp) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeBlock(g, 5, 30150, 20050, 116);   // off the pixel grid: whole pixels count
    // New blocks are written at nextBlock, so the p-switch goes into slot 40 and the counter moves
    // to 41.
    g.nextBlock = 40;
    putBelow(g, 30150, 20050);
    updateBlocks(g);
    EXPECT_EQ(g.blocks.type[5], 3);
    EXPECT_EQ(g.nextBlock, 41);
    EXPECT_EQ(g.blocks.type[40], 400);
    // x 30150 drops to whole pixels as 30100. y 20050 becomes 20000 and then goes up one 2900-unit
    // row to 17100.
    EXPECT_EQ(g.blocks.x[40], 30100);
    EXPECT_EQ(g.blocks.y[40], 17100);
    EXPECT_TRUE(soundsOf(g).wasPlayed(g.assets.sound.brockkinoko));
}

TEST(Blocks, UsedSwitchBlockRetunesTheOtherBars) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    placeBlock(g, 0, kBx, kBy, 124);
    g.enemies.type[0] = 87, g.enemies.variant[0] = 101;
    g.enemies.type[1] = 88, g.enemies.variant[1] = 105;
    putBelow(g, kBx, kBy);
    updateBlocks(g);
    // Here a type 87 bar with variant 101 becomes 120, while the type 88 bar with variant 105 is
    // unchanged.
    EXPECT_EQ(g.enemies.variant[0], 120);
    EXPECT_EQ(g.enemies.variant[1], 105);
}

TEST(Blocks, HintBlockOpensTheWindow) {
    struct Case {
        int32_t content, id, height, contentAfter;
        bool opens;
    };
    // Content 4 and 100 open the window with their own id. Content 540 opens id 100 and moves on
    // to 541. Contents 541 and 101 open nothing. The hint sound plays in every case.
    for (const Case c : {Case{4, 4, 303, 4, true}, Case{100, 100, 399, 100, true}, Case{540, 100, 400, 541, true},
                         Case{541, 0, 0, 541, false}, Case{101, 0, 0, 101, false}}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        placeBlock(g, 0, kBx, kBy, 300, c.content);
        putBelow(g, kBx, kBy);
        updateBlocks(g);
        EXPECT_TRUE(soundsOf(g).wasPlayed(g.assets.sound.hintBlock));
        EXPECT_EQ(g.hintState, c.opens ? 1 : 0) << c.content;
        EXPECT_EQ(g.hintTimer, c.opens ? 15 : 0);
        EXPECT_EQ(g.hintId, c.id);
        EXPECT_EQ(g.hintWindowHeight, c.height);
        EXPECT_EQ(g.blocks.content[0], c.contentAfter);
    }
}

TEST(Blocks, SlidingHintBlockWaits40FramesThenSlidesLeft) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    g.scrollX = 100000;
    // Screen x 63001 is one unit past the right edge of the window in which blocks are updated, so
    // the content does not count.
    placeBlock(g, 0, g.scrollX + 63001, kBy, 300, 500);   // just beyond the block window
    updateBlocks(g);
    EXPECT_EQ(g.blocks.content[0], 500);
    g.blocks.x[0] = g.scrollX + 63000;
    for (int f = 0; f < 40; ++f) updateBlocks(g);
    // 40 passes inside the window count the content from 500 up to 540 while x stays put.
    EXPECT_EQ(g.blocks.content[0], 540);
    EXPECT_EQ(g.blocks.x[0], g.scrollX + 63000);
    updateBlocks(g);
    updateBlocks(g);
    // Two more passes move the block 1000 to the left, and the content stays at 540.
    EXPECT_EQ(g.blocks.x[0], g.scrollX + 62000);
    EXPECT_EQ(g.blocks.content[0], 540);
}

TEST(Blocks, BlockWindowOnTheLeft) {
    // Screen x -6010 is still inside the window on the left (content counts to 501), and -6011 is
    // outside it.
    for (int32_t sx : {-6010, -6011}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        g.scrollX = 100000;
        placeBlock(g, 0, g.scrollX + sx, kBy, 300, 500);
        updateBlocks(g);
        EXPECT_EQ(g.blocks.content[0], sx == -6010 ? 501 : 500);
    }
}

TEST(Blocks, GiantBreaksEveryBlockHeOverlaps) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    // State 1 with a 6000 by 7200 body: overlapped blocks break instead of colliding.
    g.player.state = 1;
    g.player.x = kBx;
    g.player.y = kBy;
    g.player.width = 6000;
    g.player.height = 7200;
    placeBlock(g, 0, kBx - 2900, kBy, 5);       // overlaps by 100
    placeBlock(g, 1, kBx + 3000, kBy + 3000, 800);
    // Overlaps the player's bottom right corner by 100 on both axes.
    placeBlock(g, 2, kBx + 5900, kBy + 7100, 3);
    placeBlock(g, 3, kBx - 3000, kBy, 5);       // touches only
    placeBlock(g, 4, kBx, kBy + 7200, 2);       // under the feet
    updateBlocks(g);
    for (int i : {0, 1, 2}) EXPECT_EQ(g.blocks.x[i], -800000) << i;
    EXPECT_EQ(g.blocks.x[3], kBx - 3000);
    EXPECT_EQ(g.blocks.x[4], kBx);
    EXPECT_EQ(g.player.onGround, 0);
    // Three broken blocks at 4 fragments each; the coin in slot 1 breaks too and is not collected.
    EXPECT_EQ(countLiveEffects(g, 1), 12);
}

TEST(Blocks, LaunchedOrDyingPlayerMeetsNoBlock) {
    // States 2 and 200 both skip block contact: no carry, no coin pickup, no bump and no sound.
    for (int32_t state : {2, 200}) {
        auto gp = makeObjectWorld();
        Game& g = *gp;
        g.player.state = state;
        placeBlock(g, 0, kBx, kBy, 3);
        placeBlock(g, 1, kBx, kBy - 5000, 800);
        placeBlock(g, 2, kBx + 20000, kBy, 2);
        putOnTop(g, kBx, kBy);
        g.switchState = 1;
        placeBlock(g, 3, kBx, kBy + 9000, 131);   // looks still follow the switch
        updateBlocks(g);
        EXPECT_EQ(g.player.onGround, 0);
        // Feet still 500 into the solid block, but no push and no carry.
        EXPECT_EQ(g.player.y, kBy - 3100);
        EXPECT_EQ(g.blocks.x[1], kBx);
        EXPECT_EQ(g.blocks.type[3], 130);
        EXPECT_TRUE(soundsOf(g).played().empty());
    }
}

TEST(Blocks, PipeTravelSkipsTheBumpButNotTheSides) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    // State 100, travelling through a pipe.
    g.player.state = 100;
    placeBlock(g, 0, kBx, kBy, 2);
    g.player.x = kBx - 1500;
    g.player.y = kBy + 500;
    g.player.vx = 300;
    g.player.vy = -500;
    updateBlocks(g);
    EXPECT_EQ(g.blocks.type[0], 2);
    // The side push still stops him at the left face, even though the bump was skipped.
    EXPECT_EQ(g.player.x, kBx - 3000);
}

}  // namespace
