/*
 * Checks the replay text format: parseReplay fills in the seed, the runs of frames with their held
 * keys and the #expect lines. The text formatReplay writes must parse back to the same runs. Each
 * malformed input must fail with one message that names the file, the line and the fault.
 */
#include <gtest/gtest.h>

#include "program/driver.h"

TEST(Replay, ParsesRunsSeedAndExpectations) {
    Replay r;
    std::string err;
    // The comment line makes no run, so three runs remain, and their frames sum to 1 + 30 + 12 =
    // 43, the frame the expectation names.
    ASSERT_TRUE(parseReplay("pelkin-replay 1\nseed 1234\n# comment\n1 5+enter\n30 -\n12 right+z\n#expect 43 gameMode=1\n",
                            "t.replay", r, err))
        << err;
    EXPECT_TRUE(r.hasSeed);
    EXPECT_EQ(r.seed, 1234u);
    ASSERT_EQ(r.runs.size(), 3u);
    EXPECT_EQ(r.totalFrames(), 43);
    EXPECT_TRUE(r.runs[0].keys.holds(6));   // the 5 key
    EXPECT_TRUE(r.runs[0].keys.holds(28));  // Enter
    // The third run is "12 right+z", so both of its key codes must be held.
    EXPECT_TRUE(r.runs[2].keys.holds(205));
    EXPECT_TRUE(r.runs[2].keys.holds(44));
    ASSERT_EQ(r.expects.size(), 1u);
    EXPECT_EQ(r.expects[0].frame, 43);
    EXPECT_EQ(r.expects[0].key, "gameMode");
    EXPECT_EQ(r.expects[0].value, "1");
}

TEST(Replay, RoundTripsThroughItsText) {
    Replay r;
    std::string err;
    ASSERT_TRUE(parseReplay("pelkin-replay 1\nseed 7\n3 left+up\n2 -\n", "t", r, err));
    Replay again;
    ASSERT_TRUE(parseReplay(formatReplay(r), "t", again, err)) << err;
    EXPECT_EQ(again.seed, 7u);
    ASSERT_EQ(again.runs.size(), 2u);
    EXPECT_TRUE(again.runs[0].keys == r.runs[0].keys);
    // The "-" run holds no keys but still keeps its frame count of 2 through the round trip.
    EXPECT_EQ(again.runs[1].frames, 2);
}

TEST(Replay, ErrorsNameTheLineAndTheFault) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "t.replay:1: the first line must be 'pelkin-replay 1'"},
        {"pelkin-replay 2\n", "t.replay:1: unsupported replay version '2'"},
        {"hello\n", "t.replay:1: the first line must be 'pelkin-replay 1'"},
        {"pelkin-replay 1\n3 jump\n", "t.replay:2: unknown key 'jump'"},
        {"pelkin-replay 1\n0 z\n", "t.replay:2: bad frame count '0' (a number from 1 to 100000000)"},
        {"pelkin-replay 1\nx z\n", "t.replay:2: bad frame count 'x' (a number from 1 to 100000000)"},
        // The limits as they are: the largest count reads, one more does not.
        {"pelkin-replay 1\n100000001 z\n", "t.replay:2: bad frame count '100000001' (a number from 1 to 100000000)"},
        {"pelkin-replay 1\n2147483647 z\n", "t.replay:2: bad frame count '2147483647' (a number from 1 to 100000000)"},
        {"pelkin-replay 1\n#expect 4294967297 a=1\n",
         "t.replay:2: bad expectation frame '4294967297' (a frame number from 1 to 2147483647, or 'end')"},
        {"pelkin-replay 1\n3\n", "t.replay:2: expected '<frames> <keys>', for example '12 right+z'"},
        {"pelkin-replay 1\nseed -4\n", "t.replay:2: the seed must be one number >= 0"},
        {"pelkin-replay 1\n\n# c\n5 z+\n", "t.replay:4: unknown key ''"},
        {"pelkin-replay 1\n#expect x a=1\n", "t.replay:2: bad expectation frame 'x' (a frame number from 1 to 2147483647, or 'end')"},
    };
    for (const Case& c : cases) {
        Replay r;
        std::string err;
        EXPECT_FALSE(parseReplay(c.text, "t.replay", r, err)) << c.text;
        EXPECT_EQ(err, c.message) << c.text;
    }
    Replay longest;
    std::string err;
    // Both upper limits are accepted together, even though the expectation's frame lies far past
    // the replay's 100000000 frames.
    ASSERT_TRUE(parseReplay("pelkin-replay 1\n100000000 -\n#expect 2147483647 a=1\n", "t.replay", longest, err)) << err;
    EXPECT_EQ(longest.totalFrames(), 100000000);
    ASSERT_EQ(longest.expects.size(), 1u);
    EXPECT_EQ(longest.expects[0].frame, 2147483647);
}
