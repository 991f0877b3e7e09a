// The display step: what this frame's picture shows of the timed displays
// (g.shown, taken before their counters move), the counters it moves, and
// the frames in which it moves nothing. What is drawn from it is tested with
// the drawing.
#include <gtest/gtest.h>

#include <memory>

#include "game/display.h"
#include "game/game.h"

namespace {

std::unique_ptr<Game> playing() {
    auto gp = std::make_unique<Game>(newGame(1));
    gp->gameMode = 1, gp->stageReady = 1, gp->blackoutFrames = 0;
    return gp;
}

}  // namespace

TEST(DisplayStep, ShowsEachTextForAsManyFramesAsItsTimerHolds) {
    auto gp = playing();
    Game& g = *gp;
    g.player.speechTimer = 2;
    g.enemies.speechTimer[5] = 1;
    g.enemies.speechTimer[6] = -3;
    int shownPlayer[3], shownEnemy[3];
    for (int f = 0; f < 3; ++f) {
        updateDisplay(g);
        shownPlayer[f] = g.shown.playerSpeech;
        shownEnemy[f] = g.shown.enemySpeech[5];
        EXPECT_EQ(g.shown.enemySpeech[6], 0);
    }
    EXPECT_EQ(shownPlayer[0] * 100 + shownPlayer[1] * 10 + shownPlayer[2], 110);
    EXPECT_EQ(shownEnemy[0] * 100 + shownEnemy[1] * 10 + shownEnemy[2], 100);
    EXPECT_EQ(g.player.speechTimer, 0);
    EXPECT_EQ(g.enemies.speechTimer[5], 0);
    EXPECT_EQ(g.enemies.speechTimer[6], -3);
}

// The window shown is the one before the step moves it: the first opening
// frame shows the height it was opened with.
TEST(DisplayStep, TheHintWindowShownIsTheOneBeforeItMoves) {
    auto gp = playing();
    Game& g = *gp;
    g.hintTimer = 15, g.hintState = 1, g.hintWindowHeight = 306;
    updateDisplay(g);
    EXPECT_EQ(g.shown.hintState, 1);
    EXPECT_EQ(g.shown.hintWindowHeight, 306);
    EXPECT_EQ(g.hintWindowHeight, 1506);
    EXPECT_FALSE(g.frameOutput.waitForKey);
    for (int f = 1; f < 16; ++f) updateDisplay(g);
    EXPECT_EQ(g.shown.hintState, 2);   // the text frame
    EXPECT_EQ(g.hintState, 3);
    EXPECT_FALSE(g.frameOutput.waitForKey);
    updateDisplay(g);   // the first closing frame waits for a key before it is shown
    EXPECT_EQ(g.shown.hintState, 3);
    EXPECT_TRUE(g.frameOutput.waitForKey);
}

TEST(DisplayStep, TheCoverHandsOverToTheStageStartOnlyForAnAreaChange) {
    for (int32_t pending : {0, 1}) {
        auto gp = playing();
        Game& g = *gp;
        g.blackoutFrames = 2, g.areaChangePending = pending;
        updateDisplay(g);
        EXPECT_EQ(g.shown.cover, 1);
        EXPECT_EQ(g.stageReady, 1);
        updateDisplay(g);
        EXPECT_EQ(g.shown.cover, 1);   // the last frame is still covered
        EXPECT_EQ(g.blackoutFrames, 0);
        EXPECT_EQ(g.stageReady, pending ? 0 : 1) << pending;
        updateDisplay(g);
        EXPECT_EQ(g.shown.cover, 0);
    }
}

// Outside play, and in play before the stage is built, nothing is shown and
// no counter moves; the slippery floor follows the theme in every frame.
TEST(DisplayStep, NothingMovesOutsideDrawnPlay) {
    struct Case {
        int32_t mode, stageReady;
    } cases[] = {{100, 1}, {10, 1}, {2, 1}, {1, 0}};
    for (const Case& c : cases) {
        auto gp = playing();
        Game& g = *gp;
        g.gameMode = c.mode, g.stageReady = c.stageReady, g.stageTheme = 5;
        g.player.speechTimer = 4, g.enemies.speechTimer[0] = 4, g.player.walkDistance = 2500;
        g.hintTimer = 9, g.hintState = 1, g.blackoutFrames = 3;
        g.shown.cover = 1, g.shown.playerSpeech = 1;   // from an earlier frame
        updateDisplay(g);
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", stageReady " << c.stageReady);
        EXPECT_EQ(g.shown.cover, 0);
        EXPECT_EQ(g.shown.playerSpeech, 0);
        EXPECT_EQ(g.shown.hintState, 0);
        EXPECT_EQ(g.player.speechTimer, 4);
        EXPECT_EQ(g.enemies.speechTimer[0], 4);
        EXPECT_EQ(g.player.walkDistance, 2500);
        EXPECT_EQ(g.hintTimer, 9);
        EXPECT_EQ(g.blackoutFrames, 3);
        EXPECT_EQ(g.slipperyFloor, 1);
    }
}
