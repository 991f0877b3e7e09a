// Splits from committed replays of whole runs: the frame of each split, the
// best run and the golds after two runs, and the same split events from a
// replay as from the same keys played live, through the same frame code.
#include <gtest/gtest.h>

#include "tests/support/env_var.h"
#include "tests/support/test_kit.h"
#include "game/game.h"
#include "program/frame.h"
#include "program/input_source.h"
#include "program/options.h"
#include "program/player_features.h"
#include "program/replay.h"
#include "program/startup.h"
#include "save/record.h"
#include "save/storage.h"
#include "tests/program/player_rig.h"

namespace {

Record readRecord(const std::string& path) {
    Record r;
    std::string error;
    EXPECT_TRUE(parseRecord(rig::readAll(path), path, r, error)) << error;
    return r;
}

// run-1-4 from the title to the crystal's ending: the frames of its splits
// from the title's start (the trace's frame less the title's one). A
// give-up at the very start of a stage puts 131 frames into it.
const SplitTimes kCleanRun = {{"1-1", 1034}, {"1-2-1", 1204}, {"1-2-2", 1744},
                              {"1-2", 2171}, {"1-3", 2991},  {"1-4", 3838}};

SplitTimes later(SplitTimes times, size_t from, int64_t frames) {
    for (size_t i = from; i < times.size(); ++i) times[i].frames += frames;
    return times;
}

}  // namespace

TEST(SplitReplays, TwoWholeRunsKeepTheBestRunAndEachSegmentsGold) {
    rig::Folder data("split_runs");
    EnvVar xdg("XDG_DATA_HOME", data.path.c_str());
    testing::internal::CaptureStdout();
    ASSERT_EQ(rig::run({"--headless", "--replay", rig::replay("run-1-4-giveup-1-1"), "--save-record"}), 0);
    const Record first = readRecord(recordFilePath());
    ASSERT_EQ(rig::run({"--headless", "--replay", rig::replay("run-1-4-giveup-1-2"), "--save-record"}), 0);
    testing::internal::GetCapturedStdout();
    const Record r = readRecord(recordFilePath());

    const SplitTimes a = later(kCleanRun, 0, 131), b = later(kCleanRun, 1, 131);
    EXPECT_EQ(first.runSplits.best, a);
    EXPECT_EQ(first.bestRunFrames, a.back().frames);
    // The second run ends level with the first: the first stays the best.
    EXPECT_EQ(r.runsFinished, 2);
    EXPECT_EQ(r.runSplits.best, a);
    EXPECT_EQ(r.runSplits.last, b);
    // 1-1 is the second run's, the rest of 1-2 the first's.
    EXPECT_EQ(r.runSplits.golds.at("start>1-1"), 1034);
    EXPECT_EQ(r.runSplits.golds.at("1-1>1-2-1"), 170);
    EXPECT_EQ(r.runSplits.golds.at("1-2-2>1-2"), 427);
    EXPECT_EQ(sumOfBestSegments(r.runSplits), kCleanRun.back().frames);
    // Each stage keeps its own splits from its intro.
    EXPECT_EQ(r.stageSplits.at("1-2").best, (SplitTimes{{"1-2-1", 170}, {"1-2-2", 710}, {"1-2", 1137}}));
    EXPECT_EQ(r.stageSplits.at("1-2").best.back().frames, stageRecord(r, "1-2").bestFrames);
    EXPECT_EQ(stageRecord(r, "1-1").bestFrames, 1034);
}

namespace {

// One frame loop over an input source, as the program's: the keys, then the
// frame with the player's features around it; the split events of every
// frame, each with the frame it came in.
std::vector<std::pair<int64_t, SplitEvent>> splitsOf(InputSource& input, TestKit& kit, PlayerFeatures& features,
                                                    Game& g, int64_t frames, const std::function<void(int64_t)>& feed) {
    FrameHooks hooks;
    hooks.skipped = [&](const Game&) { features.noteSkip(); };
    hooks.afterStep = [&](Game& game, const FrameOutput& out) { features.afterStep(game, out); };
    hooks.overPicture = [&](const Game& game, Canvas& canvas) { features.overPicture(game, canvas); };
    hooks.speedPercent = [&] { return features.gameSpeed(); };
    std::vector<std::pair<int64_t, SplitEvent>> out;
    for (int64_t frame = 0; frame < frames;) {
        feed(frame);
        KeySet keys;
        if (!input.nextKeys(g, keys)) continue;
        runFrame(g, kit, kit.media, frameInputOf(keys), hooks);
        ++frame;
        kit.calls.clear();
        for (const SplitEvent& e : features.splitEvents()) out.push_back({frame, e});
    }
    return out;
}

}  // namespace

TEST(SplitReplays, AReplaySplitsAsTheSamePlayDidLive) {
    rig::Folder home("split_live");
    EnvVar data("XDG_DATA_HOME", home.file("data").c_str());
    EnvVar config("XDG_CONFIG_HOME", home.file("config").c_str());
    Replay replay;
    std::string error;
    ASSERT_TRUE(parseReplay(rig::readAll(rig::replay("run-1-4")), "run-1-4", replay, error)) << error;
    const int64_t frames = replay.totalFrames();
    Options o;

    // Live: the replay's keys held on the keyboard, frame by frame, through
    // the default settings.
    TestKit liveKit;
    Game live = newGame(replay.seed);
    ASSERT_TRUE(startGame(live, liveKit, liveKit.media));
    PlayerFeatures liveFeatures;
    liveFeatures.load(o, true);
    liveFeatures.attach(liveKit, live, o);
    const std::unique_ptr<InputSource> devices = liveInput(liveKit, liveKit.media.canvas, liveFeatures);
    ReplayCursor cursor(replay.runs);
    const auto liveSplits = splitsOf(*devices, liveKit, liveFeatures, live, frames, [&](int64_t) {
        liveKit.devices = DeviceState{};
        liveKit.devices.keys = cursor.next();
    });

    TestKit replayKit;
    Game played = newGame(replay.seed);
    ASSERT_TRUE(startGame(played, replayKit, replayKit.media));
    PlayerFeatures replayFeatures;
    replayFeatures.load(o, false);
    replayFeatures.attach(replayKit, played, o);
    const std::unique_ptr<InputSource> fromFile = replayInput(replay, true);
    const auto replaySplits = splitsOf(*fromFile, replayKit, replayFeatures, played, frames, [](int64_t) {});

    ASSERT_EQ(liveSplits.size(), replaySplits.size());
    ASSERT_EQ(liveSplits.size(), kCleanRun.size() + 1);   // the start, and a split at each point
    for (size_t i = 0; i < liveSplits.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(liveSplits[i].first, replaySplits[i].first);
        EXPECT_EQ(liveSplits[i].second.kind, replaySplits[i].second.kind);
        EXPECT_EQ(liveSplits[i].second.name, replaySplits[i].second.name);
        EXPECT_EQ(liveSplits[i].second.frames, replaySplits[i].second.frames);
        if (i > 0) {
            EXPECT_EQ(liveSplits[i].second.name, kCleanRun[i - 1].name);
            EXPECT_EQ(liveSplits[i].second.frames, kCleanRun[i - 1].frames);
            // Each split comes in the frame after the frames it counts (and the title's).
            EXPECT_EQ(liveSplits[i].first, kCleanRun[i - 1].frames + 2);
        }
    }
    EXPECT_EQ(liveSplits.back().second.kind, SplitEventKind::kFinish);
    EXPECT_EQ(liveFeatures.keeper().record.runSplits, replayFeatures.keeper().record.runSplits);
}
