// One frame as a step: the input it takes, the output it gives (the frame's
// budget, the sound requests in order, the key wait and the end of the
// program), the modes it serves, and the sound wrappers of the passes.
#include <gtest/gtest.h>

#include <memory>

#include "game/game.h"
#include "game/step.h"
#include "game/stage/stage.h"
#include "game/wrappers.h"
#include "tests/support/frame_io.h"

namespace {

struct Fixture {
    std::unique_ptr<Game> game = std::make_unique<Game>(newGame(1));
    Game& g = *game;
    Fixture() { useFakeSounds(g); }
};

TEST(Step, TheBudgetIs33MillisecondsOr16WhileSpaceIsHeld) {
    for (int32_t mode : {100, 10, 1, 2}) {
        Fixture f;
        f.g.gameMode = mode;
        SCOPED_TRACE(mode);
        EXPECT_EQ(stepGame(f.g, FrameInput{}).budgetMs, 33);
        EXPECT_EQ(stepGame(f.g, inputOf({kKeySpace})).budgetMs, 16);
        EXPECT_EQ(stepGame(f.g, inputOf({kKeyZ})).budgetMs, 33);
    }
}

TEST(Step, TakesTheInputAndStartsAFreshOutput) {
    Fixture f;
    Game& g = f.g;
    g.modeTimer = 20;   // the title past its first frame
    playSoundEffect(g, g.assets.sound.coin);   // asked outside any frame
    g.frameOutput.waitForKey = true;
    g.frameOutput.quit = true;
    FrameInput in = inputOf({kKey9, kKeyRight});
    in.pad |= kPadUp;
    const FrameOutput out = stepGame(g, in);
    EXPECT_TRUE(g.frameInput.keys == in.keys);
    EXPECT_EQ(g.frameInput.pad, kPadRight | kPadUp);
    EXPECT_EQ(g.input.pad, kPadRight | kPadUp);
    EXPECT_FALSE(out.waitForKey);
    EXPECT_FALSE(out.quit);
    EXPECT_EQ(out.soundCount, 0);   // the title asks for nothing
    EXPECT_EQ(g.stageWorld * 10 + g.stageLevel, 31);   // the 9 key on the title
    // The output returned is the one the passes filled.
    EXPECT_EQ(g.frameOutput.soundCount, out.soundCount);
    EXPECT_EQ(g.frameOutput.budgetMs, out.budgetMs);
}

TEST(Step, EndingRequestTurnsIntoTheEndingAtTheFrameStart) {
    Fixture f;
    f.g.gameMode = 1;
    f.g.stageReady = 1;
    f.g.endingRequest = 1;
    const FrameOutput out = stepGame(f.g, FrameInput{});
    EXPECT_EQ(f.g.gameMode, 2);
    // The ending's first frame ran in it: its music was asked for.
    EXPECT_EQ(soundsOf(out).played(), std::vector<int32_t>{f.g.assets.sound.puyo});
}

// While the hint window is open the world stands still, but the window
// itself moves on (the display step runs).
TEST(Step, TheHintWindowHoldsTheWorldButNotItself) {
    Fixture f;
    Game& g = f.g;
    clearWorldTables(g);
    g.gameMode = 1, g.stageReady = 1, g.blackoutFrames = 0;
    g.player.x = 5600, g.player.y = 20000, g.player.width = 3000, g.player.height = 3600, g.player.life = 1;
    g.hintState = 1, g.hintTimer = 15, g.hintWindowHeight = 300;
    stepGame(g, inputOf({kKeyRight}));
    EXPECT_EQ(g.player.x, 5600);
    EXPECT_EQ(g.player.y, 20000);
    EXPECT_EQ(g.hintTimer, 14);
    EXPECT_EQ(g.hintWindowHeight, 1500);
    g.hintState = 0, g.hintTimer = 0;
    for (int f = 0; f < 3; ++f) stepGame(g, inputOf({kKeyRight}));
    EXPECT_GT(g.player.x, 5600);   // walking
    EXPECT_GT(g.player.y, 20000);  // and falling
}

TEST(Step, PlayBuildsTheStageInItsFirstFrame) {
    Fixture f;
    Game& g = f.g;
    g.gameMode = 1, g.stageReady = 0;
    g.stageWorld = 1, g.stageLevel = 2, g.stageArea = 0;
    const FrameOutput out = stepGame(g, FrameInput{});
    EXPECT_EQ(g.stageReady, 1);
    EXPECT_EQ(g.currentBgm, g.assets.sound.field);
    // The old music stops, the stage's music starts, looped.
    const SoundLog asked = soundsOf(out);
    ASSERT_FALSE(asked.requests.empty());
    const SoundRequest& music = asked.requests.back();
    EXPECT_EQ(music.op, SoundOp::Play);
    EXPECT_EQ(music.sound, g.assets.sound.field);
    EXPECT_EQ(music.playType, 3);
}

// ---- the sound wrappers ----

TEST(SoundRequests, EachWrapperAsksForItsOwnOperation) {
    Fixture f;
    Game& g = f.g;
    g.currentBgm = g.assets.sound.castle;
    playSoundEffect(g, g.assets.sound.jump);
    playSoundEffectUnlessPlaying(g, g.assets.sound.kirra);
    stopSound(g, g.assets.sound.goal);
    startMusic(g);
    struct Want {
        SoundOp op;
        int32_t sound, playType, restart;
    } want[] = {
        {SoundOp::Play, g.assets.sound.jump, 1, 1},
        {SoundOp::PlayUnlessPlaying, g.assets.sound.kirra, 1, 1},
        {SoundOp::Stop, g.assets.sound.goal, 0, 0},
        {SoundOp::Play, g.assets.sound.castle, 3, 1},
    };
    ASSERT_EQ(g.frameOutput.soundCount, 4);
    for (int i = 0; i < 4; ++i) {
        const SoundRequest& r = g.frameOutput.sounds[i];
        EXPECT_EQ(r.op, want[i].op) << i;
        EXPECT_EQ(r.sound, want[i].sound) << i;
        EXPECT_EQ(r.playType, want[i].playType) << i;
        EXPECT_EQ(r.restart, want[i].restart) << i;
    }
}

TEST(SoundRequests, SwitchMusicStopsTheCurrentAndSelectsTheNew) {
    Fixture f;
    f.g.currentBgm = f.g.assets.sound.field;
    switchMusic(f.g, f.g.assets.sound.castle);
    EXPECT_EQ(f.g.currentBgm, f.g.assets.sound.castle);
    EXPECT_EQ(soundsOf(f.g).stopped(), std::vector<int32_t>{f.g.assets.sound.field});
    EXPECT_TRUE(soundsOf(f.g).played().empty());   // the caller starts the new music
    // With the handle already current it only stops the music.
    switchMusic(f.g, f.g.assets.sound.castle);
    EXPECT_EQ(soundsOf(f.g).stopped().back(), f.g.assets.sound.castle);
    EXPECT_TRUE(soundsOf(f.g).played().empty());
}

TEST(SoundRequests, AFullListDropsTheRestAndAnEndedProgramAsksForNothing) {
    Fixture f;
    Game& g = f.g;
    for (int i = 0; i < kMaxSoundRequests + 5; ++i) playSoundEffect(g, g.assets.sound.coin);
    EXPECT_EQ(g.frameOutput.soundCount, kMaxSoundRequests);
    stopSound(g, g.assets.sound.coin);
    EXPECT_EQ(g.frameOutput.sounds[kMaxSoundRequests - 1].op, SoundOp::Play);

    clearSounds(g);
    playSoundEffect(g, g.assets.sound.jump);
    g.frameOutput.quit = true;
    playSoundEffect(g, g.assets.sound.coin);
    stopSound(g, g.assets.sound.jump);
    EXPECT_EQ(soundsOf(g).played(), std::vector<int32_t>{g.assets.sound.jump});
    EXPECT_TRUE(soundsOf(g).stopped().empty());
}

// ---- the random numbers ----

TEST(Random, RangesIncludeBothEnds) {
    Random r;
    seedRandom(r, 99);
    EXPECT_EQ(randomUpTo(r, 0), 0);
    bool seen[4] = {};
    for (int i = 0; i < 400; ++i) {
        int32_t v = randomUpTo(r, 3);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
        seen[v] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
}

TEST(Random, SameSeedSameNumbers) {
    Random a, b;
    seedRandom(a, 5);
    seedRandom(b, 5);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(randomUpTo(a, 1000), randomUpTo(b, 1000));
}

TEST(Random, ForcedModesForTests) {
    Random r;
    r.forced = 1;
    EXPECT_EQ(randomUpTo(r, 142), 0);
    r.forced = 2;
    EXPECT_EQ(randomUpTo(r, 142), 142);
}

}  // namespace
