#include <gtest/gtest.h>

#include <memory>

#include "game/frame.h"
#include "game/game.h"
#include "game/wrappers.h"
#include "fake_kit.h"

namespace {

struct Fixture {
    FakeKit kit;
    std::unique_ptr<Game> game = std::make_unique<Game>(newGame(&kit, 1));
    Game& g = *game;
};

}  // namespace

TEST(FrameWait, WaitsTheRestOfTheBudgetAndNeverMore) {
    struct Case {
        int32_t start, now, budget, waited;
    } cases[] = {
        {1000, 1000, 33, 33},              // nothing passed yet
        {1000, 1020, 33, 13},              // the rest of the frame
        {1000, 1033, 33, 0},               // exactly the budget: no wait
        {1000, 1050, 33, 0},               // a late frame is not made up
        {2147483600, 10, 33, 0},           // the clock wrapped: negative elapsed, no wait
        {0, 16, 16, 0},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.g.frameStartTime = c.start;
        f.kit.clock = 0;
        frameWait(f.g, c.now, c.budget);
        EXPECT_EQ(f.kit.clock, c.waited) << c.start << " " << c.now;
    }
}

TEST(FramePacing, SpaceHeldHalvesTheBudget) {
    Fixture f;
    f.g.gameMode = 100;
    updateFrame(f.g);
    EXPECT_EQ(f.kit.clock, 33);
    f.kit.keys.down[kKeySpace] = 1;
    updateFrame(f.g);
    EXPECT_EQ(f.kit.clock, 33 + 16);
    f.kit.keys.down[kKeySpace] = 0;
    updateFrame(f.g);
    EXPECT_EQ(f.kit.clock, 33 + 16 + 33);
}

TEST(FrameWrappers, SwitchMusicStopsTheCurrentAndSelectsTheNew) {
    Fixture f;
    useFakeSounds(f.g);
    f.g.currentBgm = f.g.assets.sound.field;
    switchMusic(f.g, f.g.assets.sound.castle);
    EXPECT_EQ(f.g.currentBgm, f.g.assets.sound.castle);
    ASSERT_EQ(f.kit.stopped.size(), 1u);
    EXPECT_EQ(f.kit.stopped[0], f.g.assets.sound.field);
    EXPECT_TRUE(f.kit.played.empty());   // the caller starts the new music
    // With the handle already current it only stops the music.
    switchMusic(f.g, f.g.assets.sound.castle);
    EXPECT_EQ(f.kit.stopped.back(), f.g.assets.sound.castle);
    EXPECT_TRUE(f.kit.played.empty());
}

TEST(FrameModes, EndingRequestTurnsIntoTheEndingAtTheFrameStart) {
    Fixture f;
    f.g.gameMode = 1;
    f.g.stageReady = 1;
    f.g.endingRequest = 1;
    updateGame(f.g);
    EXPECT_EQ(f.g.gameMode, 2);
}
