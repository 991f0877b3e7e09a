// The end of a run from the ending screen: the 1 key there ends the frame's
// step with a request to quit, the program's side of the frame shuts the kit
// down (drawing nothing more), the frame loop sees it at the next frame start and stops,
// and the loop's own closing end finds nothing left to do. Driven like the
// program's loop: the headless kit, the real start-up and assets, runFrame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/backends.h"
#include "platform/kit.h"
#include "program/driver.h"
#include "program/frame.h"
#include "tests/support/test_kit.h"

namespace {

// The headless kit, passed through, counting the shutdowns it is asked for and
// those that found it still running.
struct EndCountingKit {
    TestKit kit{makeHeadlessKit()};
    int endsWhileRunning = 0;
    EndCountingKit() {
        kit.onCall = [this](const KitCall& c) {
            if (c.op == "end" && !kit.inner()->pumpEvents()) ++endsWhileRunning;
        };
    }
    int endCalls() const { return kit.count("end"); }
};

struct GameRun {
    EndCountingKit ends;
    TestKit& kit = ends.kit;
    std::unique_ptr<Game> gp = std::make_unique<Game>(newGame(1));
    Game& g = *gp;
};

// The program's frame loop: stop when the kit reports it is closed (checked
// at each frame start) or Escape is held, else one frame with these keys.
// Returns the number of frames run; stops after `limit` frames.
int runLoop(GameRun& r, const std::vector<std::pair<int, KeySet>>& script, int limit) {
    int frame = 0;
    size_t part = 0;
    int left = script.empty() ? 0 : script[0].first;
    KeySet keys;
    while (frame < limit) {
        if (r.kit.pumpEvents()) break;
        while (part < script.size() && left == 0) {
            ++part;
            if (part < script.size()) left = script[part].first;
        }
        keys = part < script.size() ? script[part].second : KeySet{};
        if (left > 0) --left;
        if (keys.down[kKeyEscape]) break;
        runFrame(r.g, r.kit, r.kit.media, frameInputOf(keys));
        ++frame;
    }
    return frame;
}

KeySet keysOf(std::initializer_list<int32_t> codes) {
    KeySet k;
    for (int32_t c : codes) k.down[c] = 1;
    return k;
}

TEST(RunEnd, TheOneKeyOnTheEndingStopsTheLoopAndShutsTheKitDownOnce) {
    GameRun r;
    ASSERT_TRUE(startGame(r.g, r.kit, r.kit.media)) << "run from assets/";
    // As the last castle walk leaves it: the request turns into the ending at the next frame start.
    r.g.gameMode = 1;
    r.g.stageReady = 1;
    r.g.endingRequest = 1;

    const int frames = runLoop(r, {{20, KeySet{}}, {30, keysOf({kKey1})}}, 200);
    // The ending ran 20 frames, then the frame with 1 held asked to quit and the
    // kit was shut down after its step; the next frame start saw it and the
    // loop stopped there.
    EXPECT_EQ(frames, 21);
    EXPECT_EQ(r.g.gameMode, 2);
    EXPECT_EQ(r.g.modeTimer, 22);   // the rest of that frame still ran
    EXPECT_EQ(r.ends.endCalls(), 1);
    EXPECT_EQ(r.ends.endsWhileRunning, 1);
    EXPECT_TRUE(r.kit.pumpEvents());

    // The program's own closing call after its loop finds the kit already down.
    const int32_t clock = r.kit.nowMilliseconds();
    r.kit.end();
    EXPECT_EQ(r.ends.endCalls(), 2);
    EXPECT_EQ(r.ends.endsWhileRunning, 1);
    EXPECT_TRUE(r.kit.pumpEvents());
    // A frame run against the closed kit changes nothing the kit counts.
    runFrame(r.g, r.kit, r.kit.media, frameInputOf(KeySet{}));
    EXPECT_EQ(r.kit.nowMilliseconds(), clock);
    EXPECT_EQ(r.ends.endsWhileRunning, 1);
}

TEST(RunEnd, TheOneKeyInTheFirstEndingFrameEndsAtOnce) {
    GameRun r;
    ASSERT_TRUE(startGame(r.g, r.kit, r.kit.media));
    r.g.gameMode = 1;
    r.g.stageReady = 1;
    r.g.endingRequest = 1;
    EXPECT_EQ(runLoop(r, {{5, keysOf({kKey1, kKeySpace})}}, 50), 1);
    EXPECT_EQ(r.ends.endCalls(), 1);
    EXPECT_EQ(r.g.gameMode, 2);
}

TEST(RunEnd, TheOneKeyElsewhereEndsNothing) {
    // Held for 40 frames in each mode: the title only selects 1-1 with it, the
    // intro and play ignore it, and the kit stays up.
    struct Case {
        const char* name;
        int32_t mode;
    } cases[] = {{"title", 100}, {"intro", 10}, {"play", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun r;
        ASSERT_TRUE(startGame(r.g, r.kit, r.kit.media));
        r.g.gameMode = c.mode;
        r.g.stageWorld = 2, r.g.stageLevel = 3;
        EXPECT_EQ(runLoop(r, {{40, keysOf({kKey1})}}, 40), 40);
        EXPECT_EQ(r.ends.endCalls(), 0);
        EXPECT_FALSE(r.kit.pumpEvents());
        if (c.mode == 100) {
            EXPECT_EQ(r.g.stageWorld * 10 + r.g.stageLevel, 11);
        }
    }
}

}  // namespace
