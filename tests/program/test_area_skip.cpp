// The assist: where a skip leads, when the frame acts on the skip key, a
// replay that skips through a whole run (marked, and kept out of every best),
// the offer after the chosen deaths, and the assist's rows on the settings
// screen.
#include <gtest/gtest.h>

#include "tests/support/env_var.h"
#include "game/game.h"
#include "game/kinds.h"
#include "program/area_skip.h"
#include "program/frame.h"
#include "program/menu_input.h"
#include "program/settings_screen.h"
#include "save/record.h"
#include "save/storage.h"
#include "tests/program/player_rig.h"

namespace {

// Builds a fresh game placed only at the given area and names where skipTarget leads from it:
// "none" when it finds no target, "ending" when the skip ends the game, else the target area's key
// name.
std::string targetName(int32_t world, int32_t level, int32_t area) {
    Game g = newGame(1);
    g.stageWorld = world, g.stageLevel = level, g.stageArea = area;
    const SkipTarget t = skipTarget(g);
    if (!t.any) return "none";
    return t.ending ? "ending" : areaKeyName(t.key);
}

}  // namespace

TEST(AreaSkip, ASkipGoesOnAlongTheStageThenToTheNextStage) {
    struct Case {
        int32_t world, level, area;
        const char* to;
    };
    // Each row is a starting area and the name targetName should give; from 2-4-12 the skip joins
    // 2-4-1, the same place 2-4-0 leads to.
    const Case cases[] = {
        {1, 1, 0, "1-2-0"},  {1, 2, 0, "1-2-1"},  {1, 2, 1, "1-2-2"}, {1, 2, 2, "1-3-0"},
        {1, 3, 0, "1-4-0"},    // past the dead-end room and the bonus area
        {1, 3, 1, "1-4-0"},  {1, 3, 5, "1-4-0"},  {1, 3, 6, "1-4-0"},   // 1-3-6 is 1-3-0
        {1, 4, 0, "ending"},   // the crystal's castle ends the game
        {2, 3, 0, "2-4-0"},  {2, 4, 0, "2-4-1"},  {2, 4, 12, "2-4-1"},  {2, 4, 2, "ending"},
        {3, 1, 0, "ending"},   // the last stage of all
        {9, 9, 0, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(targetName(c.world, c.level, c.area), c.to) << c.world << "-" << c.level << "-" << c.area;
}

// Only an intro, or a death during play, takes the skip; the random stage mode refuses it even
// from an intro.
TEST(AreaSkip, TheFrameSkipsOnlyFromADeathOrAnIntroAndKeepsTheLives) {
    struct Case {
        const char* what;
        int32_t mode, state, random;
        bool skips;
    };
    const Case cases[] = {
        {"intro", kModeIntro, kStateNormal, 0, true},
        {"dying", kModePlay, kStateDying, 0, true},
        {"playing", kModePlay, kStateNormal, 0, false},
        {"title", kModeTitle, kStateNormal, 0, false},
        {"the random stage", kModeIntro, kStateNormal, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g = newGame(1);
        g.gameMode = c.mode, g.player.state = c.state, g.randomStageMode = c.random;
        // Lives start at -7, a value nothing in the skip would set, so any touch to them shows;
        // from 1-2-0 a taken skip lands on 1-2-1, hence stageArea 1 below.
        g.stageWorld = 1, g.stageLevel = 2, g.stageArea = 0, g.lives = -7;
        FrameInput in;
        in.keys.down[kKeySkipArea] = 1;
        EXPECT_EQ(takeAreaSkip(g, in), c.skips);
        // The skip key is cleared from the input whether or not the skip was taken.
        EXPECT_EQ(in.keys.down[kKeySkipArea], 0) << "the game never sees the key";
        EXPECT_EQ(g.stageArea, c.skips ? 1 : 0);
        EXPECT_EQ(g.lives, -7);
        if (c.skips) EXPECT_EQ(g.gameMode, kModeIntro);
    }
    // Without the key nothing happens.
    Game g = newGame(1);
    // An intro at 1-2-0 would skip if asked, so this case shows the missing key alone keeps the
    // area at 0.
    g.gameMode = kModeIntro, g.stageWorld = 1, g.stageLevel = 2;
    FrameInput none;
    EXPECT_FALSE(takeAreaSkip(g, none));
    EXPECT_EQ(g.stageArea, 0);
}

TEST(AreaSkip, AReplaySkipsThroughARunThatIsMarkedAndSetsNoBest) {
    rig::Folder dir("skip_run");
    // Points the data folder into the test's folder, where recordFilePath then finds the record
    // this run saves.
    EnvVar xdg("XDG_DATA_HOME", dir.file("data").c_str());
    // Start a run at 1-1, and at its intro skip six times: 1-2-0, 1-2-1,
    // 1-2-2, 1-3-0, 1-4-0, and the ending.
    const std::string replay = dir.file("skips.replay");
    {
        std::ofstream out(replay);
        // One enter frame and ten idle ones come before the six frames with skip held, so those
        // six fall on frames 11 to 16, one skip each, as the splits below show; the #expect lines
        // check the areas reached partway and at the end.
        out << "pelkin-replay 1\nseed 1\n1 enter\n10 -\n6 skip\n20 -\n"
               "#expect 12 stageWorld=1 stageLevel=2 stageArea=0 gameMode=10\n"
               "#expect 16 stageLevel=4 stageArea=0 gameMode=10\n"
               "#expect 17 gameMode=2\n";
    }
    testing::internal::CaptureStdout();
    // --check makes the #expect lines decide the status checked next, and --save-record writes the
    // record read afterwards.
    const int status = rig::run({"--headless", "--replay", replay, "--check", "--save-record"});
    const std::string said = testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0) << said;
    Record r;
    std::string error;
    ASSERT_TRUE(parseRecord(rig::readAll(recordFilePath()), recordFilePath(), r, error)) << error;
    // The run reached the ending through skips, so it counts as assisted, not finished, and every
    // best stays at -1.
    EXPECT_EQ(r.runsFinished, 0);
    EXPECT_EQ(r.assistedRuns, 1);
    ASSERT_TRUE(r.hasLastRun);
    EXPECT_TRUE(r.lastRunAssisted);
    EXPECT_EQ(r.bestRunFrames, -1);
    EXPECT_EQ(r.fewestRunDeaths, -1);
    EXPECT_TRUE(r.runSplits.best.empty());
    EXPECT_TRUE(r.runSplits.golds.empty());
    // The last run's splits are kept, to be seen: one a frame from the 11th.
    const SplitTimes want = {{"1-1", 11}, {"1-2-1", 12}, {"1-2-2", 13}, {"1-2", 14}, {"1-3", 15}, {"1-4", 16}};
    EXPECT_EQ(r.runSplits.last, want);
    // Passing through a stage by skips counts as no clear of it.
    for (const char* stage : {"1-1", "1-2", "1-3", "1-4"}) {
        EXPECT_EQ(stageRecord(r, stage).clears, 0) << stage;
        EXPECT_EQ(stageRecord(r, stage).bestFrames, -1) << stage;
    }
    EXPECT_TRUE(r.stageSplits.empty());
}

// offered(g, n) asks whether n deaths in the current area have been reached; n of 0 means the
// offer is off.
TEST(AreaSkip, TheOfferComesAfterTheChosenDeathsInOneArea) {
    SkipOffer offer;
    Game g = newGame(1);
    g.gameMode = kModePlay, g.player.state = kStateDying, g.stageWorld = 1, g.stageLevel = 2, g.stageArea = 1;
    FrameOutput died;
    died.died = true;
    EXPECT_FALSE(offer.offered(g, 2));
    // Each step whose output says died adds one death to the current area's count.
    offer.afterStep(g, died);
    EXPECT_FALSE(offer.offered(g, 2));
    offer.afterStep(g, died);
    EXPECT_TRUE(offer.offered(g, 2));
    EXPECT_FALSE(offer.offered(g, 0)) << "off";
    g.stageArea = 2;
    EXPECT_FALSE(offer.offered(g, 2)) << "another area's deaths";
    g.stageArea = 1, g.player.state = kStateNormal;
    EXPECT_FALSE(offer.offered(g, 2)) << "not while playing";
    g.gameMode = kModeTitle;
    // A step taken on the title clears the counted deaths, so coming back through the intro finds
    // none.
    offer.afterStep(g, FrameOutput{});
    g.gameMode = kModeIntro;
    EXPECT_FALSE(offer.offered(g, 2)) << "the title forgets them";
}

namespace {

// A device state with only the listed keys down and no pad buttons.
DeviceState holding(std::initializer_list<int32_t> keys) {
    DeviceState d;
    for (int32_t k : keys) d.keys.down[k] = 1;
    return d;
}

// Renders one row as its cell texts, each followed by "|", from a frame with no key held.
std::string shownLine(const SettingsScreen& screen, const Settings& s, MenuReader& reader, int32_t row) {
    const MenuView v = screen.view(s, reader.read(holding({})));
    std::string text;
    for (const MenuCell& c : v.lines.at(row).cells) text += c.text + "|";
    return text;
}

}  // namespace

TEST(AreaSkip, TheAssistRowsStepThroughTheirValues) {
    Settings s = defaultSettings();
    SettingsScreen screen;
    screen.open();
    MenuReader reader;
    screen.select(SettingsScreen::kSoundWindow, 7, 0);   // the game speed (after the language)
    EXPECT_EQ(shownLine(screen, s, reader, 7), "Game speed (assist)|100 %|");
    std::vector<int32_t> speeds;
    // Each Left press is followed by an empty frame; the speed drops by 10 from 100 and stays at
    // 50 once it reaches it.
    for (int i = 0; i < 7; ++i) {
        screen.update(reader.read(holding({kKeyLeft})), s);
        screen.update(reader.read(holding({})), s);
        speeds.push_back(s.gameSpeed);
    }
    EXPECT_EQ(speeds, (std::vector<int32_t>{90, 80, 70, 60, 50, 50, 50}));
    EXPECT_EQ(shownLine(screen, s, reader, 7), "Game speed (assist)|50 %|");
    screen.select(SettingsScreen::kSoundWindow, 8, 0);   // the skip's offer
    EXPECT_EQ(shownLine(screen, s, reader, 8), "Offer to skip an area (assist)|OFF|");
    // Two presses of Right step the offer from OFF to one death, then to two, which is the value
    // stored in skipAfterDeaths.
    for (const char* want : {"AFTER 1 DEATH", "AFTER 2 DEATHS"}) {
        screen.update(reader.read(holding({kKeyRight})), s);
        screen.update(reader.read(holding({})), s);
        EXPECT_EQ(shownLine(screen, s, reader, 8), std::string("Offer to skip an area (assist)|") + want + "|");
    }
    EXPECT_EQ(s.skipAfterDeaths, 2);
    const MenuView v = screen.view(s, reader.read(holding({})));
    EXPECT_EQ(v.details.at(0), "Assist: a run that uses it is marked and sets no best.");
}

// The budget grows as 100 / speed, rounded down: 33 at 50 gives 66, 33 at 70 gives 47, 16 at 50
// gives 32; speeds outside 50 to 100 (0, 49, 120) leave it unchanged.
TEST(AreaSkip, TheSpeedStretchesTheFramesBudgetOnly) {
    struct Case {
        int32_t budget, speed, paced;
    };
    for (const Case& c : {Case{33, 100, 33}, Case{33, 50, 66}, Case{33, 70, 47}, Case{16, 50, 32}, Case{33, 0, 33},
                          Case{33, 120, 33}, Case{33, 49, 33}})
        EXPECT_EQ(pacedBudget(c.budget, c.speed), c.paced) << c.budget << " at " << c.speed;
}
