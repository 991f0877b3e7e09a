// Whole playing frames (player steps, then the object passes) over small
// hand-built scenes.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/step.h"
#include "tests/support/object_world.h"
#include "game/objects/objects.h"

namespace {

// Top edge of the ground row that layGround lays.
constexpr int32_t kGroundY = 36500;

// A floor of ground blocks across the screen, in slots 100 onwards.
void layGround(Game& g) {
    // 17 ground blocks 2900 apart, so their x runs from 0 to 46400.
    for (int k = 0; k < 17; ++k) {
        g.blocks.x[100 + k] = k * 2900;
        g.blocks.y[100 + k] = kGroundY;
        g.blocks.type[100 + k] = 5;
    }
}

void standOnGround(Game& g, int32_t x) {
    g.player.x = x;
    // Feet 100 into the ground top, the same depth a carried player is left at.
    g.player.y = kGroundY - g.player.height + 100;
    g.player.onGround = 1;
}

TEST(BlocksInPlay, JumpingIntoAQuestionBlockPopsACoin) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    layGround(g);
    g.blocks.x[0] = 5000;
    // 8100 above the standing player's top (33000), close enough for one jump to reach.
    g.blocks.y[0] = 24900;
    g.blocks.type[0] = 2;
    standOnGround(g, 5600);

    bool bounced = false;
    SoundLog sounds;
    for (int f = 0; f < 60; ++f) {
        FrameInput in;
        // Held for passes 0 and 1 only, so the jump is short.
        in.keys.down[kKeyZ] = f < 2;   // a short tap: armed, then fired
        const int32_t vyBefore = g.player.vy;
        sounds.add(stepGame(g, in));
        // Catches the first pass where a rising player starts falling after the block has turned
        // into kind 3.
        if (vyBefore < 0 && g.player.vy > 0 && g.blocks.type[0] == 3 && !bounced) {
            bounced = true;
            EXPECT_EQ(g.player.y, 24900 + 3200);   // put under the block's bottom
            EXPECT_EQ(countLiveEffects(g, 0), 1);
        }
    }
    EXPECT_TRUE(bounced);
    EXPECT_EQ(g.blocks.type[0], 3);
    EXPECT_TRUE(sounds.wasPlayed(g.assets.sound.jump));
    EXPECT_EQ(sounds.countPlayed(g.assets.sound.coin), 1);
    EXPECT_EQ(countLiveEffects(g, 0), 0);   // the coin is long gone
    EXPECT_EQ(g.player.onGround, 1);
    // After 60 passes he is back standing on the ground row: 36500 - 3600 + 100.
    EXPECT_EQ(g.player.y, kGroundY - 3600 + 100);
}

TEST(BlocksInPlay, WalkingRightIntoAWallStopsAndCollectsTheCoinOnTheWay) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    layGround(g);
    // A coin at x 12000 on the way, then a two-block wall at 20300 resting on the ground row.
    g.blocks.x[0] = 12000, g.blocks.y[0] = kGroundY - 2900, g.blocks.type[0] = 800;
    g.blocks.x[1] = 20300, g.blocks.y[1] = kGroundY - 2900, g.blocks.type[1] = 5;
    g.blocks.x[2] = 20300, g.blocks.y[2] = kGroundY - 5800, g.blocks.type[2] = 5;
    standOnGround(g, 5600);
    FrameInput right;
    right.pad = kPadRight;
    for (int f = 0; f < 40; ++f) stepGame(g, right);
    EXPECT_EQ(g.blocks.x[0], -800000);
    // Stopped at the wall's left face, 3000 (his width) left of it, with no speed left.
    EXPECT_EQ(g.player.x, 20300 - 3000);
    EXPECT_EQ(g.player.vx, 0);
    EXPECT_EQ(g.player.onGround, 1);
}

TEST(LiftsInPlay, PlayerRidesADropLiftDown) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    g.lifts.x[0] = 3000;
    g.lifts.y[0] = 30000;
    g.lifts.width[0] = 9000;
    // Motion 1 makes the lift drop once it is triggered.
    g.lifts.motion[0] = 1;
    g.player.x = 5600;
    g.player.y = 20000;   // falls onto it
    g.player.onGround = 0;
    int framesOn = 0;
    for (int f = 0; f < 40; ++f) {
        stepGame(g, FrameInput{});
        if (g.player.onGround == 1) {
            ++framesOn;
            // Feet never more than a few pixels into the lift.
            const int32_t feet = g.player.y + g.player.height;
            EXPECT_GE(feet - g.lifts.y[0], 0) << f;
            // Each frame he rides, his feet stay between 0 and 1200 below the lift's top.
            EXPECT_LT(feet - g.lifts.y[0], 1200) << f;
        }
    }
    EXPECT_EQ(g.lifts.triggered[0], 1);
    // More than 1000 below its starting y of 30000, so the lift really moved down.
    EXPECT_GT(g.lifts.y[0], 31000);
    EXPECT_GT(framesOn, 20);
}

}  // namespace
