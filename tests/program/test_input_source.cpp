// The frame loop's input sources: a replay gives its keys frame by frame and
// ends the run with its last frame when asked to; a recording keeps exactly
// the keys it passes on, run by run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "program/input_source.h"

namespace {

Replay replayOf(const std::string& text) {
    Replay r;
    std::string error;
    EXPECT_TRUE(parseReplay(text, "t.replay", r, error)) << error;
    return r;
}

// Each frame's keys as a replay line writes them, until the source is
// finished or `most` frames have been asked for.
std::vector<std::string> drain(InputSource& input, Game& g, int32_t most) {
    std::vector<std::string> out;
    KeySet keys;
    while (!input.finished() && static_cast<int32_t>(out.size()) < most) {
        EXPECT_TRUE(input.nextKeys(g, keys));
        out.push_back(keysToText(keys));
    }
    return out;
}

TEST(InputSource, AReplayRecordedGivesTheSameReplayBack) {
    auto g = std::make_unique<Game>(newGame(1));
    const Replay replay = replayOf("pelkin-replay 1\nseed 3\n2 right\n1 -\n3 right+z\n");
    Replay recording;
    std::unique_ptr<InputSource> input = recordedInput(replayInput(replay, true), recording);
    const std::vector<std::string> seen = drain(*input, *g, 100);
    EXPECT_EQ(seen, (std::vector<std::string>{"right", "right", "-", "right+z", "right+z", "right+z"}));
    EXPECT_EQ(formatReplay(recording), formatReplay(Replay{false, 0, replay.runs, {}, {}, {}, 0}));
}

TEST(InputSource, AReplayThatDoesNotEndTheRunHoldsNoKeysAfterIt) {
    auto g = std::make_unique<Game>(newGame(1));
    const Replay replay = replayOf("pelkin-replay 1\n2 left\n");
    std::unique_ptr<InputSource> input = replayInput(replay, false);
    EXPECT_EQ(drain(*input, *g, 4), (std::vector<std::string>{"left", "left", "-", "-"}));
    EXPECT_FALSE(input->finished());
}

TEST(InputSource, ASilentRecordingIsOneRunOfNoKeys) {
    auto g = std::make_unique<Game>(newGame(1));
    Replay recording;
    std::unique_ptr<InputSource> input = recordedInput(silentInput(), recording);
    drain(*input, *g, 5);
    ASSERT_EQ(recording.runs.size(), 1u);
    EXPECT_EQ(recording.runs[0].frames, 5);
    EXPECT_TRUE(recording.runs[0].keys == KeySet{});
}

}  // namespace
