// The mode machine: the stage start, the title with its stage keys, the intro.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/step.h"
#include "game/game.h"
#include "tests/support/frame_io.h"
#include "game/flow/flow.h"
#include "game/player/player.h"
#include "game/stage/world.h"

namespace {

// Each test gets its own game from newGame(1) on the heap; g is declared after gp, so it binds to
// the object gp already owns. The constructor swaps sounds for a log, so sounds() can list what
// was stopped and played.
struct Fixture {
    std::unique_ptr<Game> gp = std::make_unique<Game>(newGame(1));
    Game& g = *gp;
    Fixture() { useFakeSounds(g); }
    // The keys the passes read in the next frames.
    void press(std::initializer_list<int32_t> keys) { g.frameInput = inputOf(keys); }
    SoundLog sounds() const { return soundsOf(g); }
    // A whole frame with the keys now pressed.
    void step() {
        // press leaves the keys in frameInput, and step hands a copy of them to stepGame as the
        // whole frame's input.
        const FrameInput in = g.frameInput;
        stepGame(g, in);
    }
};

// ---- Stage start ----

TEST(StageStart, SelectsTheMusicClearsBuildsAndStartsTheLastMusicSelected) {
    // Each case gives the stage, the music ids stopped in order, and the single id expected to
    // play; each selection stops the music before it, but only the final one is played.
    struct Case {
        int32_t world, level, area;
        std::vector<int32_t> stopped;
        int32_t played;
    } cases[] = {
        // The old music (puyo, 5) stops, field (1) is selected; an area with
        // its own music stops field and selects it (dungeon 2, castle 4).
        {1, 1, 0, {5, 1}, 1},
        {1, 2, 1, {5, 1, 2}, 2},
        {2, 4, 2, {5, 1, 4}, 4},
    };
    for (const Case& c : cases) {
        Fixture f;
        Game& g = f.g;
        g.currentBgm = g.assets.sound.puyo;
        g.stageWorld = c.world, g.stageLevel = c.level, g.stageArea = c.area;
        // Slots left filled as if by an earlier stage, so clearing them to kEmptyX can be seen.
        g.enemies.x[3] = 500;   // from the stage before
        g.effects.x[7] = 500;
        startStage(g);
        SCOPED_TRACE(testing::Message() << c.world << "-" << c.level << "-" << c.area);
        EXPECT_EQ(f.sounds().stopped(), c.stopped);
        EXPECT_EQ(f.sounds().played(), std::vector<int32_t>{c.played});
        EXPECT_EQ(g.currentBgm, c.played);
        EXPECT_EQ(g.enemies.x[3], kEmptyX);
        EXPECT_EQ(g.effects.x[7], kEmptyX);
        EXPECT_EQ(g.stageReady, 1);
    }
}

// startStage puts the player's place, size, speeds and state and the scroll back to fixed values,
// but leaves the input lock, the jump and state timers, the jump latch and the lives as they were;
// 1-1 gives stage theme 1.
TEST(StageStart, ResetsThePlayerAndCameraAndLeavesTheRest) {
    Fixture f;
    Game& g = f.g;
    g.stageWorld = 1, g.stageLevel = 1, g.stageArea = 0;
    Player& p = g.player;
    // Every field gets an unusual value, so both a reset and a kept value are unmistakable.
    p.x = 1, p.y = 2, p.facing = 0, p.life = -2, p.vx = 3, p.vy = 4, p.width = 5, p.height = 6, p.state = 200;
    p.inputLock = 7, p.jumpTimer = 8, p.stateTimer = 9;
    g.input.jumpLatch = 1;
    g.lives = -1;
    g.zoneGreeting = 1, g.stageTheme = 4, g.switchState = 1;
    g.scrollX = g.scrollTravel = 99, g.scrollY = 5;
    startStage(g);
    EXPECT_EQ(p.x, 5600);
    EXPECT_EQ(p.y, 32000);
    EXPECT_EQ(p.facing, 1);
    EXPECT_EQ(p.life, 1);
    EXPECT_EQ(p.vx, 0);
    EXPECT_EQ(p.vy, 0);
    EXPECT_EQ(p.width, 3000);
    EXPECT_EQ(p.height, 3600);
    EXPECT_EQ(p.state, 0);
    EXPECT_EQ(p.inputLock, 7);
    EXPECT_EQ(p.jumpTimer, 8);
    EXPECT_EQ(p.stateTimer, 9);
    EXPECT_EQ(g.input.jumpLatch, 1);
    EXPECT_EQ(g.lives, -1);
    EXPECT_EQ(g.zoneGreeting, 0);
    EXPECT_EQ(g.stageTheme, 1);
    EXPECT_EQ(g.switchState, 0);
    EXPECT_EQ(g.scrollX, 0);
    EXPECT_EQ(g.scrollY, 0);
    EXPECT_EQ(g.scrollTravel, 0);
    EXPECT_EQ(g.nextBlock, 350);   // 1-1 built
}

// With one checkpoint passed, the player starts at screen x 24000 with the camera at 167400,
// putting him at world x 191400. With every random draw at 0, the random layout is fixed: first
// block at -2900, a lift under the player and theme 0, against the built layout's block at 23200,
// no lift and theme 1.
TEST(StageStart, RestartsAtACheckpointAndScattersTheRandomStageOverIt) {
    for (int32_t randomMode : {0, 1}) {
        Fixture f;
        Game& g = f.g;
        g.stageWorld = 1, g.stageLevel = 1, g.stageArea = 0;
        g.checkpointsPassed = 1;
        g.randomStageMode = randomMode;
        g.random.forced = 1;   // every draw 0
        startStage(g);
        SCOPED_TRACE(randomMode);
        EXPECT_EQ(g.player.x, 24000);
        EXPECT_EQ(g.scrollX, 191400 - 24000);
        if (randomMode) {
            EXPECT_EQ(g.blocks.x[0], -2900);
            EXPECT_EQ(g.lifts.x[0], 191400);   // under the player at the checkpoint
            EXPECT_EQ(g.stageTheme, 0);
        } else {
            EXPECT_EQ(g.blocks.x[0], 23200);
            EXPECT_EQ(g.lifts.x[0], kEmptyX);
            EXPECT_EQ(g.stageTheme, 1);
        }
    }
}

// ---- Title ----

TEST(Title, EveryVisitBeginsAtStage11WithTheRandomStageOff) {
    // The first updateTitle call resets the stage to 1-1, area 0, random off and sets modeTimer to
    // 11; later calls only count modeTimer up by one, so the 2-2 picked by key 7 in the second
    // call survives the third.
    Fixture f;
    Game& g = f.g;
    g.stageWorld = 3, g.stageLevel = 2, g.stageArea = 5, g.randomStageMode = 1;
    updateTitle(g);
    EXPECT_EQ(g.modeTimer, 11);
    EXPECT_EQ(g.stageWorld, 1);
    EXPECT_EQ(g.stageLevel, 1);
    EXPECT_EQ(g.stageArea, 0);
    EXPECT_EQ(g.randomStageMode, 0);
    EXPECT_EQ(g.gameMode, 100);
    // Later frames keep a selection made in an earlier one.
    f.press({7});
    updateTitle(g);
    f.press({});
    updateTitle(g);
    EXPECT_EQ(g.modeTimer, 13);
    EXPECT_EQ(g.stageWorld, 2);
    EXPECT_EQ(g.stageLevel, 2);
}

// Key codes 2 to 10 pick the stages in order, four levels to a world: code k gives world (k - 2) /
// 4 + 1 and level (k - 2) % 4 + 1, so 7 gives 2-2 and 10 gives 3-1. With several down, the highest
// code wins whatever order they were set in, as {3, 10} and {10, 3} both give 3-1.
TEST(Title, DigitKeysSelectAStageAndTheLastDownWins) {
    struct Case {
        std::vector<int32_t> keys;
        int32_t world, level;
    } cases[] = {
        {{2}, 1, 1},  {{3}, 1, 2}, {{4}, 1, 3}, {{5}, 1, 4},     {{6}, 2, 1},
        {{7}, 2, 2},  {{8}, 2, 3}, {{9}, 2, 4}, {{10}, 3, 1},    {{10, 3}, 3, 1},
        {{3, 10}, 3, 1}, {{4, 6, 2}, 2, 1},
    };
    for (const Case& c : cases) {
        Fixture f;
        Game& g = f.g;
        g.modeTimer = 20;   // past the first frame
        // A digit selection also puts the area back to 0.
        g.stageArea = 6;
        for (int32_t k : c.keys) g.frameInput.keys.down[k] = 1;
        updateTitle(g);
        EXPECT_EQ(g.stageWorld, c.world) << c.keys[0];
        EXPECT_EQ(g.stageLevel, c.level) << c.keys[0];
        EXPECT_EQ(g.stageArea, 0) << c.keys[0];
        EXPECT_EQ(g.gameMode, 100) << c.keys[0];   // digits alone do not start
    }
}

// Enter, Z or key 0 leaves the title for the intro (mode 10) with two lives, no checkpoints, and
// the timer and stage flag cleared; key 0 also turns the random stage on. These fresh fixtures run
// the first-frame reset, and the digit rows show the digit is still read after it.
TEST(Title, EnterZOrZeroStartsANewGame) {
    struct Case {
        std::vector<int32_t> keys;
        int32_t world, level, randomMode;
    } cases[] = {
        {{kKeyEnter}, 1, 1, 0},
        {{kKeyZ}, 1, 1, 0},
        {{6, kKeyEnter}, 2, 1, 0},   // 5 and Enter in one frame: the digit counts first
        {{kKey0}, 1, 1, 1},          // the random stage over the selected stage
        {{9, kKey0}, 2, 4, 1},
    };
    for (const Case& c : cases) {
        Fixture f;
        Game& g = f.g;
        g.lives = -3, g.checkpointsPassed = 2, g.stageReady = 1;
        for (int32_t k : c.keys) g.frameInput.keys.down[k] = 1;
        updateTitle(g);
        SCOPED_TRACE(c.keys.back());
        EXPECT_EQ(g.gameMode, 10);
        EXPECT_EQ(g.stageWorld, c.world);
        EXPECT_EQ(g.stageLevel, c.level);
        EXPECT_EQ(g.randomStageMode, c.randomMode);
        EXPECT_EQ(g.lives, 2);
        EXPECT_EQ(g.checkpointsPassed, 0);
        EXPECT_EQ(g.modeTimer, 0);
        EXPECT_EQ(g.stageReady, 0);
    }
}

// updateIntro counts modeTimer up by one per call; the call that reaches 30 switches to play (mode
// 1) and zeroes the timer and stageReady, so the following frame builds the stage.
TEST(Intro, LastsThirtyFramesThenPlayBegins) {
    Fixture f;
    Game& g = f.g;
    g.gameMode = 10, g.stageReady = 1;
    for (int i = 1; i < 30; ++i) {
        updateIntro(g);
        ASSERT_EQ(g.gameMode, 10) << i;
        ASSERT_EQ(g.modeTimer, i);
    }
    updateIntro(g);
    EXPECT_EQ(g.gameMode, 1);
    EXPECT_EQ(g.modeTimer, 0);
    EXPECT_EQ(g.stageReady, 0);
}

// The intro ends on reaching or passing 30, so a timer already at 45 ends it on the next call.
TEST(Intro, ATimerAlreadyPastThirtyStillEndsIt) {
    Fixture f;
    Game& g = f.g;
    g.gameMode = 10, g.modeTimer = 45;
    updateIntro(g);
    EXPECT_EQ(g.gameMode, 1);
}

// The whole loop through stepGame: the title frame with 6 and Enter selects 2-1 and starts the
// intro, 29 more frames stay in it, the 30th enters play, and the frame after that builds 2-1,
// whose scroll limit is 272600.
TEST(Modes, FromTheTitleThroughTheIntroIntoStage21) {
    Fixture f;
    Game& g = f.g;
    f.press({6, kKeyEnter});
    f.step();
    EXPECT_EQ(g.gameMode, 10);
    f.press({});
    for (int i = 0; i < 29; ++i) f.step();
    EXPECT_EQ(g.gameMode, 10);
    f.step();   // the intro's last frame: play begins, the stage is not built yet
    EXPECT_EQ(g.gameMode, 1);
    EXPECT_EQ(g.stageReady, 0);
    f.step();
    EXPECT_EQ(g.stageReady, 1);
    EXPECT_EQ(g.stageWorld, 2);
    EXPECT_EQ(g.stageLevel, 1);
    EXPECT_EQ(g.scrollLimit, 272600);
}

}  // namespace
