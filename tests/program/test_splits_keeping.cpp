// Splits as the program keeps them from the frames: the split points of a
// run and of a stage, the events a timer is told, the best and the golds
// after two runs, and assisted play kept out of every best.
#include <gtest/gtest.h>

#include "game/game.h"
#include "game/harm.h"
#include "game/kinds.h"
#include "program/session.h"
#include "save/record.h"

namespace {

// The keeper fed a made-up sequence of states, frame by frame, gathering the
// split events as a timer would.
struct SplitRig {
    std::unique_ptr<Game> g = std::make_unique<Game>(newGame(1));
    RecordKeeper keeper;
    SplitEvents events;
    SplitRig() { keeper.begin(*g); }
    void frames(int32_t mode, int32_t world, int32_t level, int32_t area, int32_t n, bool dieAtEnd = false) {
        for (int32_t i = 0; i < n; ++i) {
            g->gameMode = mode, g->stageWorld = world, g->stageLevel = level, g->stageArea = area;
            FrameOutput out;
            if (dieAtEnd && i == n - 1) out.died = true, out.deathCause = kHarmFall, out.deathX = 100, out.deathY = 400;
            keeper.clearSplitEvents();
            keeper.observe(*g, out);
            events.insert(events.end(), keeper.splitEvents().begin(), keeper.splitEvents().end());
        }
    }
    // From the title through 1-1 and the three areas of 1-2 to the ending;
    // `underground` frames in 1-2-1, with a death there that starts 1-2 again
    // from its first area when `dies`.
    void run(int32_t underground, bool dies = false) {
        frames(kModeTitle, 1, 1, 0, 5);
        frames(kModeIntro, 1, 1, 0, 30);
        frames(kModePlay, 1, 1, 0, 100);
        frames(kModeIntro, 1, 2, 0, 30);
        frames(kModePlay, 1, 2, 0, 50);
        if (dies) {
            frames(kModePlay, 1, 2, 1, 20, true);
            frames(kModeIntro, 1, 2, 0, 30);
            frames(kModePlay, 1, 2, 0, 50);
        }
        frames(kModePlay, 1, 2, 1, underground);
        frames(kModePlay, 1, 2, 2, 70);
        frames(kModeEnding, 1, 2, 2, 1);
        frames(kModeEnding, 1, 2, 2, 10);
        frames(kModeTitle, 1, 1, 0, 1);
    }
};

SplitTimes timesOf(const SplitEvents& events) {
    SplitTimes out;
    for (const SplitEvent& e : events)
        if (e.kind == SplitEventKind::kSplit || e.kind == SplitEventKind::kFinish) out.push_back({e.name, e.frames});
    return out;
}

}  // namespace

TEST(SplitKeeping, ARunSplitsAtEachNewAreaAndEachStageEnd) {
    SplitRig k;
    k.run(200, true);
    // 1-1: 30 + 100; 1-2-0 reached at its start; the death in 1-2-1 goes back
    // to 1-2-0 and into 1-2-1 again, which is no new split.
    const SplitTimes want = {{"1-1", 130}, {"1-2-1", 210}, {"1-2-2", 210 + 20 + 30 + 50 + 200}, {"1-2", 580}};
    EXPECT_EQ(timesOf(k.events), want);
    // A start, three splits and the finish; the title after the credits
    // resets nothing.
    ASSERT_EQ(k.events.size(), 5u);
    EXPECT_EQ(k.events.front().kind, SplitEventKind::kStart);
    EXPECT_TRUE(k.events.front().run);
    EXPECT_EQ(k.events[4].kind, SplitEventKind::kFinish);
    // The run's frames are the record's: the splits end at the run's time.
    const Record& r = k.keeper.record;
    EXPECT_EQ(r.bestRunFrames, 580);
    EXPECT_EQ(r.runSplits.best, want);
    // The stage's own splits count from its intro.
    const SplitTimes stage = {{"1-2-1", 80}, {"1-2-2", 80 + 300}, {"1-2", 450}};
    EXPECT_EQ(r.stageSplits.at("1-2").best, stage);
    EXPECT_EQ(r.stageSplits.at("1-2").best.back().frames, stageRecord(r, "1-2").bestFrames);
}

TEST(SplitKeeping, TheSecondRunIsComparedWithTheFirstAndKeepsItsGolds) {
    SplitRig k;
    k.run(300);
    k.events.clear();
    k.run(250);
    // Level with the first up to 1-2-1, 50 frames ahead from the underground on.
    const SplitTimes times = timesOf(k.events);
    ASSERT_EQ(times.size(), 4u);
    std::vector<int64_t> differences;
    std::vector<bool> golds;
    for (const SplitEvent& e : k.events)
        if (e.kind == SplitEventKind::kSplit || e.kind == SplitEventKind::kFinish) {
            EXPECT_TRUE(e.result.compared) << e.name;
            differences.push_back(e.result.difference);
            golds.push_back(e.result.gold);
        }
    EXPECT_EQ(differences, (std::vector<int64_t>{0, 0, -50, -50}));
    EXPECT_EQ(golds, (std::vector<bool>{false, false, true, false}));
    const SplitRecord& run = k.keeper.record.runSplits;
    EXPECT_EQ(run.best, times);
    EXPECT_EQ(run.golds.at("1-2-1>1-2-2"), 250);
    EXPECT_EQ(sumOfBestSegments(run), times.back().frames);
    // The overlay shows the last split.
    EXPECT_TRUE(k.keeper.hasSplit());
    EXPECT_EQ(k.keeper.lastSplit().name, "1-2");
}

TEST(SplitKeeping, AnAssistedRunIsMarkedAndKeptOutOfTheBests) {
    SplitRig k;
    k.run(300);
    const Record before = k.keeper.record;
    // The same way 200 frames faster, with one frame of assist in 1-2.
    k.frames(kModeTitle, 1, 1, 0, 5);
    k.frames(kModeIntro, 1, 1, 0, 30);
    k.frames(kModePlay, 1, 1, 0, 100);
    k.frames(kModeIntro, 1, 2, 0, 30);
    k.keeper.noteAssist();
    k.frames(kModePlay, 1, 2, 0, 50);
    k.frames(kModePlay, 1, 2, 1, 100);
    k.frames(kModePlay, 1, 2, 2, 70);
    k.frames(kModeEnding, 1, 2, 2, 1);
    const Record& r = k.keeper.record;
    EXPECT_EQ(r.runsFinished, 1);
    EXPECT_EQ(r.assistedRuns, 1);
    EXPECT_TRUE(r.lastRunAssisted);
    EXPECT_EQ(r.bestRunFrames, before.bestRunFrames);
    EXPECT_EQ(r.runSplits.best, before.runSplits.best);
    EXPECT_EQ(r.runSplits.golds.at("1-1>1-2-1"), before.runSplits.golds.at("1-1>1-2-1"));
    EXPECT_EQ(r.runSplits.golds.at("1-2-1>1-2-2"), before.runSplits.golds.at("1-2-1>1-2-2"));
    EXPECT_EQ(r.runSplits.last.back().frames, 130 + 250);
    // 1-1 was played without assist: its clear counts; 1-2's does not.
    EXPECT_EQ(stageRecord(r, "1-1").clears, 2);
    EXPECT_EQ(stageRecord(r, "1-2").clears, 1);
    EXPECT_EQ(stageRecord(r, "1-2").bestFrames, stageRecord(before, "1-2").bestFrames);
    EXPECT_EQ(r.stageSplits.at("1-2"), before.stageSplits.at("1-2"));
    for (const SplitEvent& e : k.events)
        if (e.kind == SplitEventKind::kFinish && e.frames == 380) EXPECT_TRUE(e.assisted);
}

TEST(SplitKeeping, AStagePlayedAloneSplitsAsItsOwnSubject) {
    SplitRig k;
    k.frames(kModeTitle, 1, 1, 0, 5);
    k.frames(kModeIntro, 2, 2, 0, 30);   // the title's 6 key
    k.frames(kModePlay, 2, 2, 0, 40);
    k.frames(kModePlay, 2, 2, 1, 40);
    k.frames(kModeIntro, 2, 3, 0, 30);
    ASSERT_EQ(k.events.size(), 4u);
    EXPECT_EQ(k.events[0].kind, SplitEventKind::kStart);
    EXPECT_FALSE(k.events[0].run);
    EXPECT_EQ(k.events[0].subject, "2-2");
    EXPECT_EQ(timesOf(k.events), (SplitTimes{{"2-2-1", 70}, {"2-2", 110}}));
    EXPECT_EQ(k.events[2].kind, SplitEventKind::kFinish);
    EXPECT_EQ(k.events[3].kind, SplitEventKind::kStart);
    EXPECT_EQ(k.events[3].subject, "2-3");
    EXPECT_TRUE(k.keeper.record.runSplits.best.empty());
    // F1 back to the title gives the play up.
    k.frames(kModePlay, 2, 3, 0, 10);
    k.frames(kModeTitle, 1, 1, 0, 1);
    EXPECT_EQ(k.events.back().kind, SplitEventKind::kReset);
    EXPECT_EQ(k.events.back().frames, 40);
}
