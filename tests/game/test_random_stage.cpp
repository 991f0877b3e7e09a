// The random stage: its outcomes with the random source forced, and the exact
// order of its draws against a second source with the same seed.
#include <gtest/gtest.h>

#include <memory>

#include "game/game.h"
#include "game/random.h"
#include "game/stage/stage.h"
#include "game/stage/world.h"

namespace {

// Stage 1-1 as built, the player moved, and spawn types left over from an
// earlier stage in the slots 1-1 does not fill.
std::unique_ptr<Game> builtStage(uint64_t seed) {
    auto gp = std::make_unique<Game>(newGame(seed));
    Game& g = *gp;
    g.stageWorld = 1, g.stageLevel = 1, g.stageArea = 0;
    // Every spawn slot first gets its own type 40 + i, so any slot that buildStage leaves alone
    // still holds a non-zero type that the scatter must either overwrite or keep.
    for (int i = 0; i < kSpawnSlots; ++i) g.enemySpawns.type[i] = 40 + i;
    // Non-zero lift fields in slot 0 let expectStartLift show that the scatter clears each of them
    // to 0.
    g.lifts.special[0] = g.lifts.motion[0] = 2, g.lifts.vy[0] = 9, g.lifts.kind[0] = 12;
    clearWorldTables(g);
    buildStage(g);
    // These two values fix the start lift's x that expectStartLift checks: 24000 + 167400 =
    // 191400.
    g.player.x = 24000, g.scrollX = 167400;   // as a checkpoint restart leaves them
    // Every block gets coinCount 3 and timer 4. The forced-zero test then shows the scatter leaves
    // both untouched while it rewrites position, type and content.
    for (int i = 0; i < kBlockSlots; ++i) g.blocks.coinCount[i] = 3, g.blocks.timer[i] = 4;
    g.stageTheme = 1;
    // Theme 1 and lift counter 7 are set after buildStage so that a change to either one shows.
    // The scatter resets the counter to 1.
    g.nextLift = 7;
    return gp;
}

// Lift slot 0 is rebuilt at the player's stage x whatever the draws were, so every test ends with
// this same check.
void expectStartLift(const Game& g) {
    EXPECT_EQ(g.lifts.x[0], 24000 + 167400);
    EXPECT_EQ(g.lifts.y[0], 36500);
    EXPECT_EQ(g.lifts.width[0], 3000);
    EXPECT_EQ(g.lifts.special[0], 0);
    EXPECT_EQ(g.lifts.motion[0], 0);
    EXPECT_EQ(g.lifts.vy[0], 0);
    EXPECT_EQ(g.lifts.kind[0], 0);
    EXPECT_EQ(g.nextLift, 1);
}

TEST(RandomStage, AlwaysZeroMovesEverySlotToTheTopLeft) {
    auto gp = builtStage(1);
    Game& g = *gp;
    // With every draw 0, each keep test (draw > 1) fails and every slot is redrawn. Block x = 0 *
    // 2900 - 2900 = -2900 and y = 0 * 2900 - 1200 = -1200. Spawn y = -4200, and the retype draw of
    // 0 fires with type 0. The theme's first draw of 0 leads to a second draw that picks theme 0.
    g.random.forced = 1;
    scatterRandomStage(g);
    for (int i = 0; i < kBlockSlots; ++i) {
        ASSERT_EQ(g.blocks.x[i], -2900) << i;
        ASSERT_EQ(g.blocks.y[i], -1200) << i;
        ASSERT_EQ(g.blocks.type[i], 0) << i;
        ASSERT_EQ(g.blocks.content[i], 0) << i;
        ASSERT_EQ(g.blocks.coinCount[i], 3) << i;
        ASSERT_EQ(g.blocks.timer[i], 4) << i;
    }
    for (int i = 0; i < kSpawnSlots; ++i) {
        ASSERT_EQ(g.enemySpawns.x[i], -2900) << i;
        ASSERT_EQ(g.enemySpawns.y[i], -4200) << i;
        ASSERT_EQ(g.enemySpawns.type[i], 0) << i;
        ASSERT_EQ(g.enemySpawns.hold[i], 1) << i;
    }
    expectStartLift(g);
    EXPECT_EQ(g.stageTheme, 0);
}

TEST(RandomStage, AlwaysTheBoundChangesNothingButTheLift) {
    auto gp = builtStage(1);
    Game& g = *gp;
    auto before = std::make_unique<Game>(g);
    // With every draw at its bound, the block draw of 3 and the spawn draw of 2 both exceed 1, so
    // every slot is kept. The theme draw of 4 is not 0, so the theme stays 1.
    g.random.forced = 2;
    scatterRandomStage(g);
    for (int i = 0; i < kBlockSlots; ++i) {
        ASSERT_EQ(g.blocks.x[i], before->blocks.x[i]) << i;
        ASSERT_EQ(g.blocks.type[i], before->blocks.type[i]) << i;
        ASSERT_EQ(g.blocks.content[i], before->blocks.content[i]) << i;
    }
    for (int i = 0; i < kSpawnSlots; ++i) {
        ASSERT_EQ(g.enemySpawns.x[i], before->enemySpawns.x[i]) << i;
        ASSERT_EQ(g.enemySpawns.type[i], before->enemySpawns.type[i]) << i;
    }
    expectStartLift(g);
    EXPECT_EQ(g.stageTheme, 1);
}

// The generator's draws, one by one, from a second source with the same seed.
TEST(RandomStage, DrawsInItsExactOrder) {
    for (uint64_t seed : {1u, 2u, 77u, 123456u}) {
        auto gp = builtStage(seed);
        Game& g = *gp;
        auto before = std::make_unique<Game>(g);
        // r starts in the same state as the game's source. Replaying the same calls in the same
        // order must therefore reproduce each value the scatter drew.
        Random r = g.random;
        scatterRandomStage(g);

        int redraws = 0, kept = 0;
        for (int i = 0; i < kBlockSlots; ++i) {
            // A draw above 1 keeps the block slot untouched and uses no further draws for it.
            if (randomUpTo(r, 3) > 1) {
                ASSERT_EQ(g.blocks.x[i], before->blocks.x[i]);
                ASSERT_EQ(g.blocks.type[i], before->blocks.type[i]);
                ++kept;
                continue;
            }
            // A redrawn slot takes its draws in the order x, y, type, content, and these
            // assertions call randomUpTo in that same order.
            ASSERT_EQ(g.blocks.x[i], randomUpTo(r, 500) * 2900 - 2900) << seed << " block " << i;
            ASSERT_EQ(g.blocks.y[i], randomUpTo(r, 14) * 2900 - 1200) << seed << " block " << i;
            int32_t t = randomUpTo(r, 142);
            // A first type draw from 9 to 99 is replaced by a second draw up to 8.
            if (t >= 9 && t <= 99) t = randomUpTo(r, 8), ++redraws;
            ASSERT_EQ(g.blocks.type[i], t) << seed << " block " << i;
            ASSERT_EQ(g.blocks.content[i], randomUpTo(r, 4)) << seed << " block " << i;
        }
        int retyped = 0;
        for (int i = 0; i < kSpawnSlots; ++i) {
            if (randomUpTo(r, 2) > 1) {
                ASSERT_EQ(g.enemySpawns.x[i], before->enemySpawns.x[i]);
                ASSERT_EQ(g.enemySpawns.type[i], before->enemySpawns.type[i]);
                continue;
            }
            ASSERT_EQ(g.enemySpawns.x[i], randomUpTo(r, 500) * 2900 - 2900) << seed << " spawn " << i;
            ASSERT_EQ(g.enemySpawns.y[i], randomUpTo(r, 15) * 2900 - 4200) << seed << " spawn " << i;
            // Only a draw of 0 retypes the spawn. Otherwise its type stays the one left over
            // before the scatter.
            if (randomUpTo(r, 6) == 0) {
                ASSERT_EQ(g.enemySpawns.type[i], randomUpTo(r, 9)) << seed << " spawn " << i;
                ++retyped;
            } else {
                ASSERT_EQ(g.enemySpawns.type[i], before->enemySpawns.type[i]) << seed << " spawn " << i;
            }
        }
        // The theme takes one draw, and a second only when the first is 0.
        const int32_t theme = randomUpTo(r, 4) == 0 ? randomUpTo(r, 5) : 1;
        EXPECT_EQ(g.stageTheme, theme) << seed;
        // No draw more or fewer than these: both sources end in the same state.
        EXPECT_EQ(g.random.state, r.state) << seed;
        expectStartLift(g);
        // The seeds exercise both branches of every choice.
        EXPECT_GT(redraws, 0);
        EXPECT_GT(kept, 0);
        EXPECT_GT(retyped, 0);
    }
}

}  // namespace
