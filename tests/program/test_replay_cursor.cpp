// The replay cursor hands out each run's keys for as many frames as the run
// counts, passes over runs of no frames, says when the last frame is out,
// and holds no keys after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/replay_cursor.h"

namespace {

KeySet holding(int32_t code) {
    KeySet k;
    if (code > 0) k.down[code] = 1;
    return k;
}

// Each frame's key as a letter: a, b, c for the runs' keys, '-' for none.
std::string walk(const std::vector<ReplayRun>& runs, int32_t frames, std::string* doneAfter) {
    ReplayCursor cursor(runs);
    std::string seen;
    for (int32_t f = 0; f < frames; ++f) {
        doneAfter->push_back(cursor.done() ? '1' : '0');
        const KeySet& keys = cursor.next();
        char c = '-';
        for (int32_t code = 1; code <= 3; ++code)
            if (keys.down[code]) c = static_cast<char>('a' + code - 1);
        seen.push_back(c);
    }
    doneAfter->push_back(cursor.done() ? '1' : '0');
    return seen;
}

TEST(ReplayCursor, HandsOutEveryRunForItsFramesThenNoKeys) {
    struct Case {
        std::vector<ReplayRun> runs;
        int32_t frames;
        const char* keys;   // what each frame holds
        const char* done;   // done() before each frame and after the last
    };
    const Case cases[] = {
        {{}, 2, "--", "111"},
        {{{2, holding(1)}, {1, holding(2)}}, 5, "aab--", "000111"},
        {{{1, holding(0)}, {2, holding(3)}}, 3, "-cc", "0001"},
        // Runs of no frames (a solver's or a tool's own) are passed over,
        // also at the start and at the end.
        {{{0, holding(2)}, {1, holding(1)}, {0, holding(3)}, {1, holding(2)}, {0, holding(3)}}, 3, "ab-", "0011"},
    };
    for (const Case& c : cases) {
        std::string done;
        EXPECT_EQ(walk(c.runs, c.frames, &done), c.keys);
        EXPECT_EQ(done, c.done);
    }
}

TEST(ReplayCursor, CountsTheFramesHandedOutAndAnEmptyCursorHoldsNothing) {
    const std::vector<ReplayRun> runs = {{3, holding(1)}};
    ReplayCursor cursor(runs);
    for (int32_t i = 0; i < 5; ++i) cursor.next();
    EXPECT_EQ(cursor.frames(), 5);
    ReplayCursor none;
    EXPECT_TRUE(none.done());
    EXPECT_FALSE(none.next().down[1]);
}

}  // namespace
