// The program's side of a frame: the input read once from the kit, the
// sounds served in the order asked, the key wait before the picture, the end
// of the program without a picture, and the pacing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "program/frame.h"
#include "tests/support/test_kit.h"

namespace {

// The position of the first call `op` at or after `from`; -1 for none.
int indexOf(const TestKit& kit, const std::string& op, int from = 0) {
    for (int i = from; i < static_cast<int>(kit.calls.size()); ++i)
        if (kit.calls[i].op == op) return i;
    return -1;
}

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
        TestKit kit;
        frameWait(kit, c.start, c.now, c.budget);
        EXPECT_EQ(kit.clock, c.waited) << c.start << " " << c.now;
        EXPECT_EQ(kit.count("wait"), c.waited > 0 ? 1 : 0) << c.start << " " << c.now;
    }
}

TEST(FramePacing, SpaceHeldHalvesTheBudget) {
    TestKit kit;
    auto g = std::make_unique<Game>(newGame(1));
    runFrame(*g, kit, kit.media, frameInputOf(kit.devices.keys));
    EXPECT_EQ(kit.clock, 33);
    kit.devices.keys.down[kKeySpace] = 1;
    runFrame(*g, kit, kit.media, frameInputOf(kit.devices.keys));
    EXPECT_EQ(kit.clock, 33 + 16);
    kit.devices.keys.down[kKeySpace] = 0;
    runFrame(*g, kit, kit.media, frameInputOf(kit.devices.keys));
    EXPECT_EQ(kit.clock, 33 + 16 + 33);
}

TEST(FrameInputs, TheKeysHeldAndThePadBitsOfThem) {
    KeySet keys;
    keys.down[kKeyZ] = 1;
    keys.down[kKeyEnter] = 1;
    keys.down[255] = 1;
    keys.down[kKeyLeft] = 1;
    keys.down[kKeyPad8] = 1;
    const FrameInput in = frameInputOf(keys);
    EXPECT_TRUE(in.keys == keys);
    EXPECT_EQ(in.pad, kPadLeft | kPadUp);
}

TEST(ServeSounds, PlaysAndStopsInTheOrderAsked) {
    TestKit kit;
    kit.playing = {7};
    FrameOutput out;
    const SoundRequest asked[] = {
        {SoundOp::Play, 3, 1, 1},
        {SoundOp::Stop, 4, 0, 0},
        {SoundOp::PlayUnlessPlaying, 7, 1, 1},   // still sounding: not started again
        {SoundOp::PlayUnlessPlaying, 8, 1, 1},
        {SoundOp::Play, 5, 3, 1},                // music, looped
        {SoundOp::Play, 7, 1, 1},                // a plain play starts it whatever
    };
    for (const SoundRequest& r : asked) out.sounds[out.soundCount++] = r;
    std::vector<int32_t> started;
    serveSounds(kit, out, started);
    std::vector<std::string> got;
    for (const KitCall& c : kit.calls) got.push_back(c.str());
    EXPECT_EQ(got, (std::vector<std::string>{"play 3 0 1", "stop 4", "isPlaying 7", "isPlaying 8", "play 8 0 1",
                                             "play 5 1 1", "play 7 0 1"}));
    EXPECT_EQ(started, (std::vector<int32_t>{3, 8, 5, 7}));
}

TEST(ServeSounds, AnAbsurdCountServesOnlyTheList) {
    TestKit kit;
    FrameOutput out;
    out.sounds[0] = {SoundOp::Play, 9, 1, 1};
    out.soundCount = kMaxSoundRequests + 100;
    std::vector<int32_t> started;
    serveSounds(kit, out, started);
    EXPECT_EQ(kit.count("play"), kMaxSoundRequests);
    out.soundCount = -5;
    kit.calls.clear();
    serveSounds(kit, out, started);
    EXPECT_TRUE(kit.calls.empty());
}

// A frame: the step's sounds, the picture (clear ... flip, present), then the
// rest of the frame's budget.
TEST(RunFrame, StepSoundsPictureAndWaitInThatOrder) {
    TestKit kit;
    auto gp = std::make_unique<Game>(newGame(1));
    Game& g = *gp;
    g.assets.sound.field = 11;
    g.gameMode = 1, g.stageReady = 0;   // the stage start asks for its music
    g.stageWorld = 1, g.stageLevel = 1, g.stageArea = 0;
    runFrame(g, kit, kit.media, frameInputOf(kit.devices.keys));
    const int play = indexOf(kit, "play"), clear = indexOf(kit, "clear"), flip = indexOf(kit, "flip"),
              present = indexOf(kit, "present"), wait = indexOf(kit, "wait");
    ASSERT_GE(play, 0) << kit.dump();
    EXPECT_EQ(kit.calls[play].str(), "play 11 1 1");
    EXPECT_LT(play, clear);
    EXPECT_LT(clear, flip);
    EXPECT_EQ(present, flip + 1);
    EXPECT_LT(present, wait);
    EXPECT_EQ(kit.picture, kit.canvas().shown());
    EXPECT_EQ(indexOf(kit, "waitForKey"), -1);
    EXPECT_EQ(indexOf(kit, "end"), -1);
}

// The program's look once the picture is on its way to the screen (the
// first picture's time for --frame-times) comes after the flip and before
// the wait.
TEST(RunFrame, TheShownHookComesBetweenTheFlipAndTheWait) {
    TestKit kit;
    auto g = std::make_unique<Game>(newGame(1));
    int shownAt = -1, looks = 0;
    FrameHooks hooks;
    hooks.shown = [&] { shownAt = static_cast<int>(kit.calls.size()), ++looks; };
    runFrame(*g, kit, kit.media, frameInputOf(kit.devices.keys), hooks);
    EXPECT_EQ(looks, 1);
    EXPECT_EQ(shownAt, indexOf(kit, "present") + 1) << kit.dump();
    EXPECT_EQ(shownAt, indexOf(kit, "wait")) << kit.dump();
}

// The hint window's key wait comes after the step and before the picture of
// the frame that follows its text is shown.
TEST(RunFrame, TheKeyWaitComesBeforeTheFrameIsShown) {
    TestKit kit;
    auto gp = std::make_unique<Game>(newGame(1));
    Game& g = *gp;
    g.gameMode = 1, g.stageReady = 1, g.blackoutFrames = 0;
    g.hintId = 1, g.hintTimer = 15, g.hintState = 1, g.hintWindowHeight = 306;
    std::vector<int> waitedIn;
    for (int frame = 0; frame < 31; ++frame) {
        kit.calls.clear();
        runFrame(g, kit, kit.media, frameInputOf(kit.devices.keys));
        const int wait = indexOf(kit, "waitForKey");
        if (wait < 0) continue;
        waitedIn.push_back(frame);
        EXPECT_LT(wait, indexOf(kit, "clear"));
        EXPECT_EQ(indexOf(kit, "waitForKey", wait + 1), -1);   // once
    }
    EXPECT_EQ(waitedIn, std::vector<int>{16});   // 15 opening frames, the text frame, then the wait
    EXPECT_EQ(g.hintState, 0);
}

// The ending's 1 key: the kit is shut down, and nothing is drawn, sounded or
// waited for after it.
TEST(RunFrame, QuitEndsTheKitWithoutAPicture) {
    TestKit kit;
    auto gp = std::make_unique<Game>(newGame(1));
    Game& g = *gp;
    g.assets.sound.puyo = 5, g.assets.sound.castle = 4;
    g.gameMode = 2, g.modeTimer = 30, g.currentBgm = 5;
    kit.devices.keys.down[kKey1] = 1;
    const FrameOutput out = runFrame(g, kit, kit.media, frameInputOf(kit.devices.keys));
    EXPECT_TRUE(out.quit);
    EXPECT_EQ(kit.count("end"), 1);
    EXPECT_EQ(kit.count("flip"), 0);
    EXPECT_EQ(kit.count("present"), 0);
    EXPECT_EQ(kit.count("clear"), 0);
    EXPECT_EQ(kit.count("wait"), 0);
    EXPECT_TRUE(kit.pumpEvents());
    // What the frame would have asked after the key is not served: the
    // credits reaching -200 in that frame do not stop the music.
    TestKit kit2;
    auto gp2 = std::make_unique<Game>(newGame(1));
    Game& h = *gp2;
    h.assets.sound.puyo = 5;
    h.gameMode = 2, h.modeTimer = 30, h.currentBgm = 5;
    for (int32_t& y : h.creditY) y = 97999900;
    h.creditY[18] = -100;
    kit2.devices.keys.down[kKey1] = 1;
    runFrame(h, kit2, kit2.media, frameInputOf(kit2.devices.keys));
    EXPECT_EQ(h.creditY[18], -200);
    EXPECT_TRUE(kit2.stopped().empty());
    EXPECT_EQ(kit2.count("end"), 1);
}
