/*
 * Drives the player's death through PlayerRig, which supplies a game, held keys, frame stepping
 * and a record of played and stopped sounds. startDeath enters state 200 with life -20, a 12-frame
 * input lock and the death sound. Later frames run the hang, the hop and the fall until the intro
 * mode on frame 101. The O key gives up through the same death and leaves high areas, and F1
 * switches to the title mode without touching player state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/player_rig.h"

namespace {

// Only life values from -9 to 0 start a death; any other value leaves state, life and sounds
// untouched, so a second call during a death at -20 does nothing.
TEST(DeathStart, StartsOnlyForLifeFromMinusNineToZero) {
    struct Case {
        int32_t life;
        bool starts;
    } cases[] = {{1, false}, {0, true}, {-1, true}, {-2, true}, {-9, true},
                 {-10, false}, {-20, false}, {50000000, false}, {49999999, false}};
    for (const Case& c : cases) {
        PlayerRig r;
        r.g.player.life = c.life;
        startDeath(r.g);
        EXPECT_EQ(r.g.player.state, c.starts ? 200 : 0) << c.life;
        // A started death always writes -20, whatever the life value was.
        EXPECT_EQ(r.g.player.life, c.starts ? -20 : c.life) << c.life;
        EXPECT_EQ(r.sounds().played().empty(), !c.starts) << c.life;
    }
}

TEST(DeathStart, LocksInputAndSilencesTheMusicAndTheGoalJingles) {
    PlayerRig r;
    Game& g = r.g;
    g.player.life = -2;
    g.player.stateTimer = 77;
    g.currentBgm = g.assets.sound.castle;
    startDeath(g);
    EXPECT_EQ(g.player.inputLock, 12);
    EXPECT_EQ(g.player.stateTimer, 0);
    // Exactly one sound plays, while three are stopped: the current music and both goal jingles,
    // in that order.
    EXPECT_EQ(r.sounds().played(), std::vector<int32_t>{g.assets.sound.death});
    EXPECT_EQ(r.sounds().stopped(),
              (std::vector<int32_t>{g.assets.sound.castle, g.assets.sound.goal, g.assets.sound.clear4}));
}

// Frames 1 to 12 hold the player still at y 32000 while inputLock counts down from 11 to 0. The
// next frame hops by 1200 with vy -1100, and frame 101 enters mode 10 and takes a life.
TEST(Dying, HangsHopsFallsAndEndsInTheIntroAtFrameOneHundred) {
    PlayerRig r;
    Game& g = r.g;
    g.lives = 0;
    g.player.life = 0;
    g.player.vx = 300;
    for (int f = 1; f <= 12; ++f) {
        // Left is held from the second frame, the first whose sampling sees the
        // lock: only the facing may follow, once the lock has run out.
        r.setKeys(f == 1 ? 0 : kPadLeft);
        r.frame();
        ASSERT_EQ(g.player.y, 32000) << f;
        ASSERT_EQ(g.player.vx, 0) << f;
        ASSERT_EQ(g.player.facing, 1) << f;
        ASSERT_EQ(g.player.inputLock, 12 - f) << f;
    }
    r.frame();   // frame 12 of the state: the hop
    EXPECT_EQ(g.player.y, 32000 - 1200);
    EXPECT_EQ(g.player.vy, -1100);
    EXPECT_EQ(g.player.facing, 0);
    EXPECT_EQ(g.player.vx, 0);
    int32_t fastest = 0;
    // During the fall the horizontal speed stays 0 and the mode stays 1 through frame 100.
    for (int f = 14; f <= 100; ++f) {
        r.frame();
        ASSERT_EQ(g.player.vx, 0) << f;
        ASSERT_EQ(g.gameMode, 1) << f;
        fastest = std::max(fastest, g.player.vy);
    }
    EXPECT_GT(fastest, 1600);   // no fall-speed cap while dying
    EXPECT_EQ(g.player.life, -20);   // the fall line does not touch a dying player
    EXPECT_EQ(g.player.stateTimer, 100);
    EXPECT_EQ(g.lives, 0);
    r.frame();   // the 101st frame counting the start
    EXPECT_EQ(g.gameMode, 10);
    EXPECT_EQ(g.stageReady, 0);
    EXPECT_EQ(g.lives, -1);   // no lower bound
    EXPECT_EQ(g.player.inputLock, 0);
    EXPECT_EQ(g.player.stateTimer, 1);
    EXPECT_EQ(r.countPlayed(g.assets.sound.death), 1);
}

// Life is set to 0 unless it is already 0 or below, as for -20 and -2. Areas 5 and above reset to
// 0 and clear the bonus flag; lower areas keep both. The mode stays 1.
TEST(GiveUp, OKeyKillsAndLeavesHighAreas) {
    struct Case {
        int32_t life, area, lifeAfter, areaAfter, bonusAfter;
    } cases[] = {
        {1, 0, 0, 0, 1},   {1, 2, 0, 2, 1},       {1, 4, 0, 4, 1},   {1, 5, 0, 0, 0},
        {1, 11, 0, 0, 0},  {50000000, 0, 0, 0, 1}, {-20, 5, -20, 0, 0}, {-2, 3, -2, 3, 1},
    };
    for (const Case& c : cases) {
        PlayerRig r;
        r.g.player.life = c.life;
        r.g.stageArea = c.area;
        r.g.bonusReturn = 1;
        r.hold(kKeyO);
        checkQuitKeys(r.g);
        SCOPED_TRACE(::testing::Message() << "life " << c.life << " area " << c.area);
        EXPECT_EQ(r.g.player.life, c.lifeAfter);
        EXPECT_EQ(r.g.stageArea, c.areaAfter);
        EXPECT_EQ(r.g.bonusReturn, c.bonusAfter);
        EXPECT_EQ(r.g.gameMode, 1);
    }
}

// Life 0 from O starts the death in the same frame with y unchanged. Holding O for 41 more frames
// sends area 7 back to 0 again but starts no second death, so the timer reaches 42 and the death
// sound plays once.
TEST(GiveUp, TheDeathStartsInTheSameFrameAndHoldingODoesNothingMore) {
    PlayerRig r;
    r.standOnFloor();
    r.g.stageArea = 6;
    r.hold(kKeyO);
    r.frame();
    EXPECT_EQ(r.g.player.state, 200);
    EXPECT_EQ(r.g.player.y, 32000);
    EXPECT_EQ(r.g.stageArea, 0);
    r.frames(40);
    r.g.stageArea = 7;   // held on: a high area is left again
    r.frame();
    EXPECT_EQ(r.g.stageArea, 0);
    EXPECT_EQ(r.g.player.life, -20);
    EXPECT_EQ(r.g.player.stateTimer, 42);
    EXPECT_EQ(r.countPlayed(r.g.assets.sound.death), 1);
}

// For each state, F1 sets mode 100 and leaves state, life and the two lives as they were.
TEST(QuitKeys, F1GoesToTheTitleAndChangesNothingElse) {
    for (int32_t state : {0, 100, 200, 300, 301, 302}) {
        PlayerRig r;
        r.g.player.state = state;
        r.g.player.life = state == 200 ? -20 : 1;
        r.hold(kKeyF1);
        r.frame();
        EXPECT_EQ(r.g.gameMode, 100) << state;
        EXPECT_EQ(r.g.player.state, state) << state;
        EXPECT_EQ(r.g.player.life, state == 200 ? -20 : 1) << state;
        EXPECT_EQ(r.g.lives, 2) << state;
    }
}

}  // namespace
