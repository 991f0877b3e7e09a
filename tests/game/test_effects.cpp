/*
 * Checks the effect slots that spawnEffect fills and updateEffects moves. Slots form a ring of 201
 * entries chosen by g.nextEffect. Each update moves an effect by its speed, then adds ay to vy,
 * and counts its life down. An effect ends when its life runs out or it leaves the view, and its
 * slot then holds x == kEmptyX. Positions count in hundredths of a pixel, so 800 is 8 pixels.
 */
#include <gtest/gtest.h>

#include "tests/support/object_world.h"
#include "game/objects/objects.h"

namespace {

// The argument order is x, y, vx, vy, ay, width, height, kind, life, as the expected slot fields
// show.
TEST(Effects, SpawnWritesTheNextSlotAndAdvancesTheCounter) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    g.nextEffect = 7;
    spawnEffect(g, 100, 200, 3, -4, 5, 600, 700, 2, 9);
    EXPECT_EQ(g.nextEffect, 8);
    const Effects& e = g.effects;
    EXPECT_EQ(e.x[7], 100);
    EXPECT_EQ(e.y[7], 200);
    EXPECT_EQ(e.vx[7], 3);
    EXPECT_EQ(e.vy[7], -4);
    EXPECT_EQ(e.ay[7], 5);
    EXPECT_EQ(e.width[7], 600);
    EXPECT_EQ(e.height[7], 700);
    EXPECT_EQ(e.kind[7], 2);
    EXPECT_EQ(e.life[7], 9);
}

// Starting from slot 0, 201 spawns fill slots 0 to 200, with k = 200 giving x 1200, and bring the
// counter back to 0. The next spawn then overwrites slot 0 while slot 1 keeps its old value.
TEST(Effects, The202ndEffectReplacesTheFirst) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    for (int k = 0; k < 201; ++k) spawnEffect(g, 1000 + k, 0, 0, 0, 0, 100, 100, 1, 50);
    EXPECT_EQ(g.nextEffect, 0);
    EXPECT_EQ(g.effects.x[200], 1200);
    spawnEffect(g, 77, 0, 0, 0, 0, 100, 100, 0, 50);
    EXPECT_EQ(g.effects.x[0], 77);
    EXPECT_EQ(g.effects.kind[0], 0);
    EXPECT_EQ(g.effects.x[1], 1001);
    EXPECT_EQ(g.nextEffect, 1);
}

// An out-of-range counter is reset to 0 and is not taken modulo 201. With modulo, 5000 would have
// given slot 176; here every bad value writes slot 0 and leaves the counter at 1.
TEST(Effects, ACounterLeftOutOfRangeIsWrappedBeforeUse) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    for (int32_t bad : {201, 5000, -3}) {
        g.nextEffect = bad;
        spawnEffect(g, 55, 0, 0, 0, 0, 100, 100, 0, 5);
        EXPECT_EQ(g.effects.x[0], 55) << bad;
        EXPECT_EQ(g.nextEffect, 1) << bad;
    }
}

// With scrollX 50000 the coin sits 10000 into the view. A life of 16 lasts 16 updates, and the
// 17th update empties the slot. Frame 15 sums 16 moves of 800 - 40k for k = 0 to 15, which is
// 12800 - 4800.
TEST(Effects, CoinRisesSlowsAndEndsAfterItsLife) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    g.scrollX = 50000;
    spawnEffect(g, 60000, 20000, 0, -800, 40, 3000, 3000, 0, 16);
    std::vector<int32_t> ys;
    for (int f = 0; f < 16; ++f) {
        updateEffects(g);
        ASSERT_NE(g.effects.x[0], kEmptyX) << "frame " << f;
        ys.push_back(g.effects.y[0]);
    }
    // 8 pixels up in the first frame, then 0.4 pixels less each frame.
    EXPECT_EQ(ys[0], 19200);
    EXPECT_EQ(ys[1], 18440);
    EXPECT_EQ(ys[15], 20000 - 16 * 800 + 40 * (15 * 16 / 2));
    EXPECT_EQ(g.effects.vy[0], -800 + 16 * 40);
    updateEffects(g);
    EXPECT_EQ(g.effects.x[0], kEmptyX);
}

// Two updates move x by -300 twice. y moves -1000 and then -840, because the first update adds 160
// to vy only after moving.
TEST(Effects, HorizontalSpeedStaysAndGravityActsAfterTheMove) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    spawnEffect(g, 10000, 10000, -300, -1000, 160, 1000, 1000, 1, 120);
    updateEffects(g);
    updateEffects(g);
    EXPECT_EQ(g.effects.x[0], 10000 - 600);
    EXPECT_EQ(g.effects.y[0], 10000 - 1000 - 840);
    EXPECT_EQ(g.effects.vy[0], -1000 + 320);
    EXPECT_EQ(g.effects.life[0], 118);
}

// Where an effect ends regardless of its remaining life. Sizes count in whole
// pixels only, so a width of 1099 acts as 1000.
struct EdgeCase {
    const char* what;
    int32_t x, y, width, height;
    bool ends;
};

class EffectEdges : public ::testing::TestWithParam<EdgeCase> {};

// The effect is spawned at screen position (x, y) and does not move. One update therefore tests
// only the out-of-view rule: it ends if x plus the whole-pixel width is left of -10, if y is above
// 48000 or more, or if y plus height is below -8010.
TEST_P(EffectEdges, EndsOnlyOffTheLeftBelowOrFarAbove) {
    const EdgeCase c = GetParam();
    auto gp = makeObjectWorld();
    Game& g = *gp;
    g.scrollX = 100000;
    spawnEffect(g, c.x + g.scrollX, c.y, 0, 0, 0, c.width, c.height, 1, 100);
    updateEffects(g);
    EXPECT_EQ(g.effects.x[0] == kEmptyX, c.ends) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EffectEdges,
    ::testing::Values(EdgeCase{"just left, right edge at -10", -1010, 10000, 1000, 1000, false},
                      EdgeCase{"left of the view", -1011, 10000, 1000, 1000, true},
                      EdgeCase{"fraction of a pixel does not count", -1011, 10000, 1099, 1000, true},
                      EdgeCase{"top at 48000", 10000, 48000, 1000, 1000, false},
                      EdgeCase{"top below 48000", 10000, 48001, 1000, 1000, true},
                      EdgeCase{"bottom at -8010", 10000, -9010, 1000, 1000, false},
                      EdgeCase{"far above", 10000, -9011, 1000, 1000, true},
                      EdgeCase{"far right lives on", 900000, 10000, 1000, 1000, false}));

// Nothing is removed for being right of the view. After 50 updates x is 85000, and one more update
// after the scroll leaves it 35500 into the view.
TEST(Effects, AnEffectOffTheRightComesBackIntoViewAsTheCameraScrolls) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    spawnEffect(g, 60000, 10000, 500, 0, 0, 3000, 3000, 0, 200);
    for (int f = 0; f < 50; ++f) updateEffects(g);
    EXPECT_EQ(g.effects.x[0], 60000 + 50 * 500);
    g.scrollX = 50000;
    updateEffects(g);
    EXPECT_EQ(g.effects.x[0] - g.scrollX, 35500);
}

TEST(Effects, FragmentsFallingOutOfTheViewEndBeforeTheirLife) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    spawnEffect(g, 10000, 40000, 0, 1000, 0, 1000, 1000, 1, 120);
    int frames = 0;
    // The 200-frame cap ends the loop even if the effect never ended.
    while (g.effects.x[0] != kEmptyX && frames < 200) {
        updateEffects(g);
        ++frames;
    }
    // 40000 + 8 * 1000 = 48000 still lives; the next pass moves it to 49000, the one after ends it.
    EXPECT_EQ(frames, 10);
}

}  // namespace
