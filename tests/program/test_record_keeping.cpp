// The player's record as the program keeps it: deaths by cause and place
// from committed replays, stage times and bests, whole runs, and what counts
// for nothing (the random stage, practice, replays without --save-record).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/env_var.h"
#include "tests/support/pipe_unblocker.h"
#include "game/game.h"
#include "game/harm.h"
#include "game/kinds.h"
#include "program/session.h"
#include "save/record.h"
#include "save/storage.h"
#include "tests/program/player_rig.h"

namespace {

// Parse failures are reported as non-fatal test failures with the parser's own message, and the
// Record is returned anyway, so the caller's later checks fail on its fields instead of stopping
// the test.
Record readRecord(const std::string& path) {
    Record r;
    std::string error;
    EXPECT_TRUE(parseRecord(rig::readAll(path), path, r, error)) << error;
    return r;
}

// One committed replay that ends in death: the area key it dies in, the cause expected first in
// that area's cause list, and the death count expected both for the area and for the whole record.
struct DyingReplay {
    const char* name;
    const char* area;
    DeathCause cause;
    int64_t deaths;
};

TEST(RecordKeeping, CommittedReplaysThatDieCountTheirDeathsCausesAndPlaces) {
    const DyingReplay cases[] = {
        {"1-1-death", "1-1-0", {kCauseEnemy, kEnemyWalker}, 1},
        {"1-1-giveup", "1-1-0", {kCauseGiveUp, 0}, 1},
        {"1-1-trap-pipe", "1-1-0", {kCausePipe, 0}, 1},
        {"2-4-lava", "2-4-0", {kCauseLava, 0}, 1},
        {"walker_kills", "1-1-0", {kCauseEnemy, kEnemyWalker}, 1},
    };
    // Each case gets a fresh folder with XDG_DATA_HOME pointed at it, so recordFilePath resolves
    // inside it and no case's deaths carry into the next.
    for (const DyingReplay& c : cases) {
        SCOPED_TRACE(c.name);
        rig::Folder data("record_deaths");
        EnvVar xdg("XDG_DATA_HOME", data.path.c_str());
        // Stdout is captured only to keep the program's printing out of the test log; the captured
        // text is thrown away.
        testing::internal::CaptureStdout();
        // --save-record is what lets a replay write the record; the untouched-record test below
        // shows that without it no file appears.
        ASSERT_EQ(rig::run({"--headless", "--seed", "1", "--replay", rig::replay(c.name), "--save-record"}), 0);
        testing::internal::GetCapturedStdout();
        const Record r = readRecord(recordFilePath());
        const AreaRecord& area = areaRecord(r, c.area);
        EXPECT_EQ(area.deaths, c.deaths);
        // Asserted before causes[0] is read, so an empty cause list stops the case instead of
        // indexing past the end.
        ASSERT_FALSE(area.causes.empty());
        EXPECT_EQ(area.causes[0].cause, c.cause) << causeName(area.causes[0].cause);
        // Places hold one entry per death, so their count must match the death count, which also
        // makes places[0] safe to read.
        ASSERT_EQ(area.places.size(), static_cast<size_t>(c.deaths));
        // A place on the area's picture, never the far-off spot a pipe parks the player at.
        EXPECT_GE(area.places[0].x, 0);
        EXPECT_GT(area.places[0].y, -40);
        EXPECT_LT(area.places[0].y, 17 * 29 + 80);
        // With a single replay written into an empty record, the record's total deaths equal the
        // area's.
        EXPECT_EQ(r.totalDeaths, c.deaths);
        EXPECT_GT(r.totalFrames, 0);
    }
}

TEST(RecordKeeping, AFinishedStageCountsItsTimeAndBestsAndShowRecordPrintsThem) {
    rig::Folder data("record_stage");
    EnvVar xdg("XDG_DATA_HOME", data.path.c_str());
    testing::internal::CaptureStdout();
    ASSERT_EQ(rig::run({"--headless", "--seed", "1", "--replay", rig::replay("1-1"), "--save-record"}), 0);
    testing::internal::GetCapturedStdout();
    const Record r = readRecord(recordFilePath());
    const StageRecord& st = stageRecord(r, "1-1");
    // One clear of a replay with no death gives fewestDeaths 0, and the best time can be no longer
    // than the frames counted for the stage.
    EXPECT_EQ(st.clears, 1);
    EXPECT_EQ(st.fewestDeaths, 0);
    EXPECT_GT(st.bestFrames, 600);
    EXPECT_LE(st.bestFrames, st.frames);

    // --show-record runs in the same data folder and must print the best time in formatFrames'
    // form, plus the line for the run summary, which is still empty here.
    testing::internal::CaptureStdout();
    ASSERT_EQ(rig::run({"--show-record"}), 0);
    const std::string shown = testing::internal::GetCapturedStdout();
    EXPECT_NE(shown.find(formatFrames(st.bestFrames)), std::string::npos) << shown;
    EXPECT_NE(shown.find("No run finished yet."), std::string::npos) << shown;
}

TEST(RecordKeeping, ReplaysAndHeadlessRunsLeaveTheRecordAloneUnlessAsked) {
    rig::Folder data("record_untouched");
    EnvVar xdg("XDG_DATA_HOME", data.path.c_str());
    testing::internal::CaptureStdout();
    ASSERT_EQ(rig::run({"--headless", "--seed", "1", "--replay", rig::replay("1-1-death")}), 0);
    ASSERT_EQ(rig::run({"--headless", "--seed", "1", "--stage", "1-1-0", "--frames", "600"}), 0);
    testing::internal::GetCapturedStdout();
    // Neither a plain replay nor a --stage run with a frame limit may create the file; the check
    // is that no file exists, not that an empty record was written.
    EXPECT_FALSE(std::filesystem::exists(recordFilePath()));
}

TEST(RecordKeeping, ShowRecordNamesADamagedFileAndLeavesIt) {
    // Whatever is wrong, one line names the file and says why.
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
        const char* reason;
    };
    const Case cases[] = {
        {"a line it cannot read", [](const std::string& p) { std::ofstream(p) << "pelkin2-record 1\nnonsense\n"; },
         ":2: unknown line 'nonsense')"},
        {"larger than 1 MiB", [](const std::string& p) { std::ofstream(p) << std::string(1 << 20, '#') << "\n"; },
         "' (larger than 1 MiB)"},
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "' (a named pipe, not a file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig::Folder data("record_damaged");
        EnvVar xdg("XDG_DATA_HOME", data.path.c_str());
        // The make functions write straight to recordFilePath, so its folder under the data folder
        // has to exist first.
        std::filesystem::create_directories(data.path / "pelkin2");
        c.make(recordFilePath());
        // net is held across the run; the last check fails with "waited on the pipe" when it
        // reports that it had to unblock the fifo.
        const PipeUnblocker net(recordFilePath());
        testing::internal::CaptureStderr();
        // Each damage case must exit with 1, print exactly one line naming the path and the
        // reason, and leave the damaged file in place.
        EXPECT_EQ(rig::run({"--show-record"}), 1);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(recordFilePath()), std::string::npos) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_TRUE(std::filesystem::exists(recordFilePath()));
        EXPECT_FALSE(net.hadToUnblock()) << "--show-record waited on the pipe";
    }
}

TEST(RecordKeeping, HarmCausesMapToTheRecordsCauses) {
    struct Case {
        int32_t harm, code;
        DeathCause want;
    };
    const Case cases[] = {
        {kHarmEnemy, kEnemyBear, {kCauseEnemy, kEnemyBear}}, {kHarmItem, kItemPoison, {kCauseEnemy, kItemPoison}},
        {kHarmBlock, kBlockStinging, {kCauseBlock, kBlockStinging}},
        {kHarmFixture, kFixtureFallingRow, {kCauseFixture, kFixtureFallingRow}},
        {kHarmLift, 2, {kCauseLift, 2}},     {kHarmPipe, 5, {kCausePipe, 5}},
        {kHarmFall, 0, {kCauseFall, 0}},     {kHarmLava, 0, {kCauseLava, 0}},
        {kHarmGiveUp, 0, {kCauseGiveUp, 0}}, {kHarmUnknown, 0, {kCauseOther, 0}},
        {77, 3, {kCauseOther, 0}},           {kHarmEnemy, -5, {kCauseEnemy, 0}},
    };
    // The cases show the mapping's rules: item harm becomes an enemy cause that keeps its code, an
    // unknown harm kind such as 77 becomes kCauseOther with code 0, and a negative enemy code is
    // cleared to 0.
    for (const Case& c : cases) EXPECT_EQ(causeOfHarm(c.harm, c.code), c.want) << c.harm << "/" << c.code;
}

// The keeper fed a made-up sequence of states, frame by frame.
struct KeeperRig {
    // The game lives on the heap; begin must see it before any observe call.
    std::unique_ptr<Game> g = std::make_unique<Game>(newGame(1));
    RecordKeeper keeper;
    RecordEvents last;
    KeeperRig() { keeper.begin(*g); }
    void frames(int32_t mode, int32_t world, int32_t level, int32_t n, bool dieAtEnd = false) {
        for (int32_t i = 0; i < n; ++i) {
            // Every frame sets the mode and stage again, always with area 0, so the keeper sees
            // only what these arguments describe.
            g->gameMode = mode, g->stageWorld = world, g->stageLevel = level, g->stageArea = 0;
            FrameOutput out;
            // With dieAtEnd, only the last of the n frames reports a death, a fall at (100, 400);
            // last keeps only the final frame's events.
            if (dieAtEnd && i == n - 1) out.died = true, out.deathCause = kHarmFall, out.deathX = 100, out.deathY = 400;
            last = keeper.observe(*g, out);
        }
    }
};

TEST(RecordKeeping, ARunFromTheTitleToTheEndingIsSummedStageByStage) {
    KeeperRig k;
    // Title frames come before any stage and count toward no stage's time.
    k.frames(kModeTitle, 1, 1, 50);
    const int32_t stages[9][2] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 1}};
    for (int32_t s = 0; s < 9; ++s) {
        // Each stage's time is its intro plus its play frames: 1-1 gives 30 + 100 = 130, the
        // figure checked below.
        k.frames(kModeIntro, stages[s][0], stages[s][1], 30);
        k.frames(kModePlay, stages[s][0], stages[s][1], 100 + s, s == 2);
        // 1-3 has 102 play frames, then a new intro of 30 and 10 more play frames, so it sums to
        // 30 + 102 + 30 + 10 = 172 with one death.
        if (s == 2) {   // one death in 1-3, and its intro
            EXPECT_TRUE(k.last.died);
            k.frames(kModeIntro, 1, 3, 30);
            k.frames(kModePlay, 1, 3, 10);
        }
    }
    EXPECT_EQ(k.keeper.runDeaths(), 1);
    k.frames(kModeEnding, 3, 1, 1);
    // The run finishes on the first ending frame; the later ending and title frames must not add
    // to any total, since totalFrames equals the run's own total.
    EXPECT_TRUE(k.last.runFinished);
    EXPECT_TRUE(k.keeper.runSummaryPending);
    k.frames(kModeEnding, 3, 1, 500);
    k.frames(kModeTitle, 1, 1, 1);

    const Record& r = k.keeper.record;
    EXPECT_EQ(r.runsFinished, 1);
    ASSERT_TRUE(r.hasLastRun);
    ASSERT_EQ(r.lastRun.stages.size(), 9u);
    EXPECT_EQ(r.lastRun.stages[0], (RunStage{"1-1", 0, 130}));
    EXPECT_EQ(r.lastRun.stages[2], (RunStage{"1-3", 1, 30 + 102 + 30 + 10}));
    EXPECT_EQ(r.lastRun.stages[8].stage, "3-1");
    EXPECT_EQ(r.lastRun.totalDeaths(), 1);
    // This is the first finished run, so the best run time is the last run's time.
    EXPECT_EQ(r.bestRunFrames, r.lastRun.totalFrames());
    EXPECT_EQ(stageRecord(r, "1-3").fewestDeaths, 1);
    EXPECT_EQ(stageRecord(r, "3-1").clears, 1);
    EXPECT_EQ(r.totalFrames, r.lastRun.totalFrames());
}

TEST(RecordKeeping, TheRandomStageAPracticeAndAStartPastOneOneMakeNoRun) {
    {   // the title's 0 key
        KeeperRig k;
        k.frames(kModeTitle, 1, 1, 5);
        k.g->randomStageMode = 1;
        k.frames(kModeIntro, 1, 1, 30);
        k.frames(kModePlay, 1, 1, 100, true);
        k.frames(kModeIntro, 1, 2, 30);
        // The random stage leaves the record equal to an empty Record, while the run's death count
        // still reaches 1.
        EXPECT_EQ(k.keeper.record, Record{});
        EXPECT_EQ(k.keeper.runDeaths(), 1);   // the overlay still counts
    }
    {   // practice
        KeeperRig k;
        k.frames(kModeTitle, 1, 1, 5);
        // Practice starts from the title; only a return to the title clears practising.
        k.keeper.startPractice();
        k.frames(kModeIntro, 2, 2, 30);
        k.frames(kModePlay, 2, 2, 100, true);
        k.frames(kModeIntro, 2, 3, 30);
        EXPECT_EQ(k.keeper.record, Record{});
        k.frames(kModeTitle, 1, 1, 1);
        EXPECT_FALSE(k.keeper.practising());
    }
    {   // the title's 9 key: 3-1 to the ending counts the stage, not a run
        KeeperRig k;
        k.frames(kModeTitle, 1, 1, 5);
        k.frames(kModeIntro, 3, 1, 30);
        k.frames(kModePlay, 3, 1, 100);
        k.frames(kModeEnding, 3, 1, 1);
        // A start at 3-1 counts that stage's clear when the ending comes, but it is not a run, so
        // no summary is left pending.
        EXPECT_EQ(stageRecord(k.keeper.record, "3-1").clears, 1);
        EXPECT_EQ(k.keeper.record.runsFinished, 0);
        EXPECT_FALSE(k.keeper.runSummaryPending);
    }
    {   // F1 back to the title ends a run unfinished
        KeeperRig k;
        k.frames(kModeTitle, 1, 1, 5);
        k.frames(kModeIntro, 1, 1, 30);
        k.frames(kModePlay, 1, 1, 100);
        k.frames(kModeTitle, 1, 1, 1);
        EXPECT_TRUE(k.last.leftPlay);
        // Going back to the title from play still counts 30 + 100 = 130 frames for 1-1, but no
        // clear and no finished run.
        EXPECT_EQ(stageRecord(k.keeper.record, "1-1").frames, 130);
        EXPECT_EQ(stageRecord(k.keeper.record, "1-1").clears, 0);
        EXPECT_EQ(k.keeper.record.runsFinished, 0);
    }
}

}  // namespace
