// The record: deaths by area and cause with their last places, stage and run
// bests, the file read back exactly, damaged files, times as the player
// reads them, and the table shown on request.
#include <gtest/gtest.h>

#include <sstream>

#include "save/record.h"
#include "save/record_table.h"
#include "save/storage.h"
#include "save_fixtures.h"

using namespace savetest;

namespace {

// The nine stages in play order. Both the run in playedRecord and gameLayout take their stages
// from here.
const char* const kStages[] = {"1-1", "1-2", "1-3", "1-4", "2-1", "2-2", "2-3", "2-4", "3-1"};
// Fall, lava and giving up carry the number 0. A fall with a number is refused, as the death test
// shows.
constexpr DeathCause kFall{kCauseFall, 0};
constexpr DeathCause kLava{kCauseLava, 0};
constexpr DeathCause kGiveUp{kCauseGiveUp, 0};
// Enemy and block causes carry the type or kind as their number.
DeathCause enemy(int32_t type) { return {kCauseEnemy, type}; }
DeathCause block(int32_t kind) { return {kCauseBlock, kind}; }

// A record with something in every part.
Record playedRecord() {
    // Fills the areas, stages, last run, run splits and one stage's splits. The file and table
    // tests check their text against these exact numbers.
    Record r;
    // Area 1-2-0 gets 7 deaths, all to enemy type 3.
    for (int32_t i = 0; i < 7; ++i) noteDeath(r, "1-2-0", "1-2", enemy(3), 1000 + i, 300);
    for (int32_t i = 0; i < 4; ++i) noteDeath(r, "1-2-1", "1-2", kFall, 2000 + i * 10, 420);
    noteDeath(r, "1-2-1", "1-2", block(12), 2500, 150);
    // A give-up at x -40 shows that a place may be negative.
    noteDeath(r, "1-2-1", "1-2", kGiveUp, -40, 0);
    noteDeath(r, "3-1-0", "3-1", {kCauseFixture, 5}, 8000, 200);
    noteDeath(r, "3-1-0", "3-1", kLava, 8100, 410);
    noteDeath(r, "3-1-0", "3-1", {kCauseTimeOut, 0}, 8200, 100);
    // Play frames add up to 1234 + 40000 + 9000 = 50234, the total that the damaged-file cases
    // edit.
    notePlayFrames(r, "1-1", 1234);
    notePlayFrames(r, "1-2", 40000);
    notePlayFrames(r, "3-1", 9000);
    noteStageFinished(r, "1-1", 1234, 0);
    // Stage 1-2 is cleared twice. The best time, 15000, comes from the second clear and the fewest
    // deaths, 9, from the first, so each best is kept on its own.
    noteStageFinished(r, "1-2", 20000, 9);
    noteStageFinished(r, "1-2", 15000, 12);
    // A stage that is present but empty is written with best-frames = none.
    r.stages["1-3"] = StageRecord{};   // a stage played for nothing
    RunSummary run;
    // Stage s gets s deaths and 1000(s + 1) frames, so the run has 0 + 1 + ... + 8 = 36 deaths and
    // 45000 frames.
    for (int32_t s = 0; s < 9; ++s) run.stages.push_back({kStages[s], s, 1000 * (s + 1)});
    noteRunFinished(r, run);
    const SplitTimes runSplits = {{"1-1", 1000}, {"1-2-1", 1900}, {"1-2", 3000}};
    // Every segment is noted in order before the splits are finished. The golds become the segment
    // lengths: start to 1-1 is 1000, 1-1 to 1-2-1 is 900, and 1-2-1 to 1-2 is 1100.
    for (size_t i = 0; i < runSplits.size(); ++i) noteSplitSegment(r.runSplits, runSplits, i);
    noteSplitsFinished(r.runSplits, runSplits);
    const SplitTimes stage = {{"1-2-1", 900}, {"1-2-2", 1500}, {"1-2", 2000}};
    // Stage 1-2's own splits are reached through the pointer that stageSplitsOf returns.
    for (size_t i = 0; i < stage.size(); ++i) noteSplitSegment(*stageSplitsOf(r, "1-2"), stage, i);
    noteSplitsFinished(*stageSplitsOf(r, "1-2"), stage);
    return r;
}

// The game's stages and areas, as the program hands them to the table.
RecordLayout gameLayout() {
    // Each area goes to the stage whose name, followed by a dash, starts the area's name.
    // rfind(..., 0) == 0 is a prefix test, so "1-3-5" goes to 1-3 and "1-2-1" to 1-2.
    RecordLayout l;
    for (const char* s : kStages) l.stages.push_back({s, {}});
    for (const char* a : {"1-1-0", "1-2-0", "1-2-1", "1-2-2", "1-3-0", "1-3-1", "1-3-5", "1-4-0", "2-1-0", "2-2-0",
                          "2-2-1", "2-2-2", "2-3-0", "2-4-0", "2-4-1", "2-4-2", "3-1-0"})
        for (RecordLayout::Stage& s : l.stages)
            if (std::string(a).rfind(s.name + "-", 0) == 0) s.areas.push_back(a);
    return l;
}

// Reads a file kept with the test data in the source tree.
std::string fixture(const std::string& name) {
    return readAll(std::string(PELKIN_SOURCE_DIR) + "/tests/fixtures/record/" + name);
}

}  // namespace

// Letters, digits, dashes, underscores and dots are accepted, up to 40 characters: the long good
// name is x and 39 digits. One more character, an empty name, a space, brackets, '=' or a
// non-ASCII letter is refused.
TEST(SaveRecord, NamesAreShortWordsOfLettersDigitsAndDashes) {
    for (const char* good : {"1-2-1", "1-2", "my_area.v2", "A", "x234567890123456789012345678901234567890"})
        EXPECT_TRUE(validRecordName(good)) << good;
    for (const char* bad : {"", "a b", "[x]", "a=b", "x2345678901234567890123456789012345678901", "ü"})
        EXPECT_FALSE(validRecordName(bad)) << bad;
}

// Of i = 1 to 130, every third death is a fall, giving 43 falls and 87 enemy deaths. Only the last
// 100 places are kept, i = 31 to 130, so the first one kept is (310, 31).
TEST(SaveRecord, ADeathCountsInItsAreaStageAndTotalsAndKeepsTheLastHundredPlaces) {
    Record r;
    for (int32_t i = 1; i <= 130; ++i)
        ASSERT_TRUE(noteDeath(r, "1-2-1", "1-2", i % 3 == 0 ? kFall : enemy(7), i * 10, i));
    const AreaRecord& a = areaRecord(r, "1-2-1");
    EXPECT_EQ(a.deaths, 130);
    EXPECT_EQ(a.causes, (std::vector<CauseCount>{{enemy(7), 87}, {kFall, 43}}));
    ASSERT_EQ(a.places.size(), 100u);
    EXPECT_EQ(a.places.front(), (DeathPlace{310, 31}));   // oldest first
    EXPECT_EQ(a.places.back(), (DeathPlace{1300, 130}));
    EXPECT_EQ(stageRecord(r, "1-2").deaths, 130);
    EXPECT_EQ(stageRecord(r, "1-1").deaths, 0);
    EXPECT_EQ(r.areas.size(), 1u);   // looking up another adds nothing
    EXPECT_EQ(r.totalDeaths, 130);

    // Nothing counted for what is no name or no cause.
    EXPECT_FALSE(noteDeath(r, "", "1-2", kFall, 0, 0));
    EXPECT_FALSE(noteDeath(r, "1-2-1", "one two", kFall, 0, 0));
    EXPECT_FALSE(noteDeath(r, "1-2-1", "1-2", {kCauseKindCount, 0}, 0, 0));
    EXPECT_FALSE(noteDeath(r, "1-2-1", "1-2", enemy(kMaxCauseNumber + 1), 0, 0));
    EXPECT_FALSE(noteDeath(r, "1-2-1", "1-2", {kCauseFall, 3}, 0, 0));
    EXPECT_EQ(r.totalDeaths, 130);

    // The record keeps at most kMaxRecordNames areas.
    for (int32_t i = 1; i < kMaxRecordNames; ++i) ASSERT_TRUE(noteDeath(r, "a" + std::to_string(i), "1-2", kFall, 0, 0));
    EXPECT_FALSE(noteDeath(r, "one-too-many", "1-2", kFall, 0, 0));
    EXPECT_TRUE(noteDeath(r, "1-2-1", "1-2", kFall, 0, 0));
}

// 150 different enemy types in one area keep only kCausesKept entries: kCausesKept - 1 named
// causes and one "other" entry that holds the rest.
TEST(SaveRecord, ManyCausesInOneAreaFoldIntoOther) {
    Record r;
    for (int32_t type = 0; type < 150; ++type) noteDeath(r, "1-1-0", "1-1", enemy(type), 0, 0);
    // Enemy 3 already has its own entry, so its second death adds to that entry and not to
    // "other", bringing the sum to 151.
    noteDeath(r, "1-1-0", "1-1", enemy(3), 0, 0);   // a known one still counts as itself
    const AreaRecord& a = areaRecord(r, "1-1-0");
    EXPECT_EQ(a.causes.size(), static_cast<size_t>(kCausesKept));
    int64_t sum = 0, other = 0, three = 0;
    for (const CauseCount& c : a.causes) {
        sum += c.count;
        if (c.cause == DeathCause{kCauseOther, 0}) other = c.count;
        if (c.cause == enemy(3)) three = c.count;
    }
    EXPECT_EQ(sum, 151);
    EXPECT_EQ(other, 150 - (kCausesKept - 1));
    EXPECT_EQ(three, 2);
    // The folded causes survive a trip through the file text unchanged.
    Record back;
    std::string error;
    EXPECT_TRUE(parseRecord(formatRecord(r), "record", back, error)) << error;
    EXPECT_EQ(back, r);
}

// The best time is the lowest over all clears and the fewest deaths the lowest over all clears, so
// 4500 and 1 come from different clears.
TEST(SaveRecord, StageAndRunBestsKeepTheBest) {
    Record r;
    EXPECT_TRUE(noteStageFinished(r, "2-3", 5000, 4));
    EXPECT_TRUE(noteStageFinished(r, "2-3", 6000, 1));   // slower but fewer deaths
    EXPECT_TRUE(noteStageFinished(r, "2-3", 4500, 9));
    EXPECT_EQ(stageRecord(r, "2-3").clears, 3);
    EXPECT_EQ(stageRecord(r, "2-3").bestFrames, 4500);
    EXPECT_EQ(stageRecord(r, "2-3").fewestDeaths, 1);
    // An empty name or negative frames are refused, and so are negative play frames below.
    EXPECT_FALSE(noteStageFinished(r, "", 1, 1));
    EXPECT_FALSE(noteStageFinished(r, "2-3", -1, 1));
    EXPECT_TRUE(notePlayFrames(r, "2-3", 700));
    EXPECT_TRUE(notePlayFrames(r, "2-3", 300));
    EXPECT_FALSE(notePlayFrames(r, "2-3", -5));
    EXPECT_EQ(stageRecord(r, "2-3").frames, 1000);
    EXPECT_EQ(r.totalFrames, 1000);

    // A run's frames and deaths are the sums over its stages. The fastest run, 100 frames, comes
    // from one run and the fewest deaths, 2, from the other, while the last run is simply the one
    // noted latest.
    RunSummary fast, safe;
    fast.stages = {{"1-1", 50, 100}};
    safe.stages = {{"3-1", 2, 900}};
    noteRunFinished(r, fast);
    noteRunFinished(r, safe);
    EXPECT_EQ(r.runsFinished, 2);
    EXPECT_EQ(r.bestRunFrames, 100);
    EXPECT_EQ(r.fewestRunDeaths, 2);
    EXPECT_TRUE(r.hasLastRun);
    EXPECT_EQ(r.lastRun, safe);
}

// (kMaxRecordCount - 5) + 100 stops at kMaxRecordCount, for the stage and for the total alike, and
// the capped value survives the file.
TEST(SaveRecord, CountersStopRatherThanWrap) {
    Record r;
    notePlayFrames(r, "1-1", kMaxRecordCount - 5);
    notePlayFrames(r, "1-1", 100);
    EXPECT_EQ(stageRecord(r, "1-1").frames, kMaxRecordCount);
    EXPECT_EQ(r.totalFrames, kMaxRecordCount);
    Record back;
    std::string error;
    EXPECT_TRUE(parseRecord(formatRecord(r), "record", back, error)) << error;
    EXPECT_EQ(back, r);
}

// Causes are ordered by count, highest first, and cut to three by default or to the given limit.
// Of the two causes with 4 deaths, enemy-2 is kept and block-1 dropped.
TEST(SaveRecord, TheThreeCausesThatKilledMost) {
    const std::vector<CauseCount> causes = {
        {enemy(2), 4}, {enemy(9), 7}, {block(1), 4}, {kFall, 9}, {kLava, 1}};
    EXPECT_EQ(topCauses(causes), (std::vector<CauseCount>{{kFall, 9}, {enemy(9), 7}, {enemy(2), 4}}));
    EXPECT_EQ(topCauses(causes, 1), (std::vector<CauseCount>{{kFall, 9}}));
    EXPECT_EQ(topCauses({{kLava, 2}}), (std::vector<CauseCount>{{kLava, 2}}));
    EXPECT_TRUE(topCauses({}).empty());

    // A stage's causes are those of its areas together.
    Record r;
    noteDeath(r, "1-2-0", "1-2", kFall, 0, 0);
    noteDeath(r, "1-2-1", "1-2", kFall, 0, 0);
    noteDeath(r, "1-2-2", "1-2", enemy(1), 0, 0);
    noteDeath(r, "1-1-0", "1-1", kLava, 0, 0);
    // The counts of the listed areas are added together and 1-1-0 is left out. The result lists
    // enemy-1 before fall, which is not an order by count.
    EXPECT_EQ(areasCauses(r, {"1-2-0", "1-2-1", "1-2-2"}), (std::vector<CauseCount>{{enemy(1), 1}, {kFall, 2}}));
}

// Every kind of cause has a name that reads back to the same cause. The display names are longer
// phrases meant for the table.
TEST(SaveRecord, CausesHaveOneNameEach) {
    const DeathCause all[] = {enemy(0), enemy(42), block(kMaxCauseNumber), {kCauseFixture, 5}, kFall, kLava,
                              {kCauseTimeOut, 0}, kGiveUp, {kCauseOther, 0}};
    for (DeathCause c : all) {
        DeathCause back;
        ASSERT_TRUE(causeFromName(causeName(c), back)) << causeName(c);
        EXPECT_EQ(back, c) << causeName(c);
    }
    EXPECT_EQ(causeName(enemy(3)), "enemy-3");
    EXPECT_EQ(causeName({kCauseTimeOut, 0}), "time-out");
    EXPECT_EQ(causeDisplayName(block(12)), "block kind 12");
    EXPECT_EQ(causeDisplayName(kFall), "a fall");
    DeathCause c;
    // Refused forms: a number that is missing or empty, a non-digit, a negative number written
    // with a second dash, a leading zero, a number too large, a number on a cause that carries
    // none, a wrong case, an unknown word, and an empty name.
    for (const char* bad : {"enemy", "enemy-", "enemy-x", "enemy--1", "enemy-03", "enemy-10000", "fall-1", "Fall",
                            "drowning", ""})
        EXPECT_FALSE(causeFromName(bad, c)) << bad;
}

TEST(SaveRecord, FramesAreShownAsMinutesSecondsAndHundredths) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0:00.00"},     {1, "0:00.03"},       {2, "0:00.06"},         {3, "0:00.10"},
        {30, "0:01.00"},    {1234, "0:41.13"},    {1799, "0:59.96"},      {1800, "1:00.00"},
        {17999, "9:59.96"}, {107999, "59:59.96"}, {108000, "1:00:00.00"}, {1234567, "11:25:52.23"},
        {-1, "-"},
    };
    for (const auto& [frames, text] : cases) EXPECT_EQ(formatFrames(frames), text) << frames;
}

// Formatting the record read back gives the same text, byte for byte, so the format has one way of
// writing each record.
TEST(SaveRecord, TheFileReadsBackToTheSameRecord) {
    for (const Record& r : {Record{}, playedRecord()}) {
        const std::string text = formatRecord(r);
        Record back;
        std::string error;
        ASSERT_TRUE(parseRecord(text, "record", back, error)) << error << "\n" << text;
        EXPECT_EQ(back, r);
        EXPECT_EQ(formatRecord(back), text);
    }
    const std::string text = formatRecord(playedRecord());
    // An area section lists its causes by name, with their counts, and its places as x,y in the
    // order the deaths happened.
    EXPECT_NE(text.find("\n[area 1-2-1]\ndeaths = 6\ncauses = block-12:1 fall:4 give-up:1\n"
                        "places = 2000,420 2010,420 2020,420 2030,420 2500,150 -40,0\n"),
              std::string::npos)
        << text;
    // Stage 1-2's 13 deaths are the 7 in 1-2-0 plus the 6 in 1-2-1.
    EXPECT_NE(text.find("\n[stage 1-2]\ndeaths = 13\nframes = 40000\nclears = 2\nbest-frames = 15000\n"
                        "fewest-deaths = 9\n"),
              std::string::npos);
    EXPECT_NE(text.find("\n[stage 1-3]\ndeaths = 0\nframes = 0\nclears = 0\nbest-frames = none\n"), std::string::npos);
    EXPECT_NE(text.find("\n[last-run]\n"), std::string::npos);
    // A last-run line is the stage name, then its deaths and its frames.
    EXPECT_NE(text.find("\n3-1 = 8 9000\n"), std::string::npos);
    // Golds are keyed by segment as from>to, with "start" standing before the first split.
    EXPECT_NE(text.find("\n[splits run]\nbest = 1-1:1000 1-2-1:1900 1-2:3000\nlast = 1-1:1000 1-2-1:1900 1-2:3000\n"
                        "golds = 1-1>1-2-1:900 1-2-1>1-2:1100 start>1-1:1000\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n[splits 1-2]\nbest = 1-2-1:900 1-2-2:1500 1-2:2000\n"), std::string::npos);
    // Nothing of assist is written until a run has used it.
    EXPECT_EQ(text.find("assist"), std::string::npos);
}

// A run that used assist is the last run, marked, and among the assisted
// runs; it sets no best and is not among the runs finished.
TEST(SaveRecord, AnAssistedRunIsMarkedAndSetsNoBest) {
    // An assisted run leaves runsFinished and the bests alone; -1 means no best yet. It still
    // counts as an assisted run and becomes the last run.
    Record r;
    RunSummary slow;
    slow.stages = {{"1-1", 2, 3000}, {"1-2", 1, 5000}};
    noteRunFinished(r, slow, true);
    EXPECT_EQ(r.runsFinished, 0);
    EXPECT_EQ(r.assistedRuns, 1);
    EXPECT_EQ(r.bestRunFrames, -1);
    EXPECT_EQ(r.fewestRunDeaths, -1);
    EXPECT_TRUE(r.hasLastRun && r.lastRunAssisted);
    RunSummary plain;
    plain.stages = {{"1-1", 4, 4000}, {"1-2", 3, 6000}};
    noteRunFinished(r, plain);
    // The plain run sets the bests from its sums: 4000 + 6000 = 10000 frames and 4 + 3 = 7 deaths.
    EXPECT_EQ(r.bestRunFrames, 10000);
    EXPECT_EQ(r.fewestRunDeaths, 7);
    EXPECT_FALSE(r.lastRunAssisted);
    noteRunFinished(r, slow, true);   // faster and with fewer deaths, but assisted
    EXPECT_EQ(r.bestRunFrames, 10000);
    EXPECT_EQ(r.fewestRunDeaths, 7);
    EXPECT_EQ(r.runsFinished, 1);
    EXPECT_EQ(r.assistedRuns, 2);
    const std::string text = formatRecord(r);
    EXPECT_NE(text.find("assisted-runs = 2\nlast-run-assisted = yes\n"), std::string::npos) << text;
    Record back;
    std::string error;
    ASSERT_TRUE(parseRecord(text, "record", back, error)) << error;
    EXPECT_EQ(back, r);
}

// 150 deaths with 9-digit coordinates and 120 fixture kinds would make very long lists. The writer
// splits them over many lines of at most 180 characters, and the reader joins repeated keys back
// into one list.
TEST(SaveRecord, LongListsGoOnOverLinesTheIniReaderTakesWhole) {
    Record r;
    for (int32_t i = 0; i < 150; ++i)
        noteDeath(r, "2-4-0", "2-4", {kCauseFixture, 1000 + i % 120}, -999999999 + i, 999999999 - i);
    const std::string text = formatRecord(r);
    size_t longest = 0, placeLines = 0, causeLines = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        longest = std::max(longest, line.size());
        placeLines += line.rfind("places = ", 0) == 0;
        causeLines += line.rfind("causes = ", 0) == 0;
    }
    EXPECT_LE(longest, 180u);
    EXPECT_GT(placeLines, 10u);
    EXPECT_GE(causeLines, 5u);
    Record back;
    std::string error;
    ASSERT_TRUE(parseRecord(text, "record", back, error)) << error;
    EXPECT_EQ(back, r);
}

// A record file written by the game before the record was an INI file: it is
// read whole, and saved again in today's format with nothing lost.
TEST(SaveRecord, ARecordOfTheFirstFormatIsReadAndSavedInTheNewOne) {
    // The test folder starts empty, and the pelkin2 folder inside it is made by writeAll.
    Scratch dir;
    const std::string path = dir.file("pelkin2/record");
    const std::string old = fixture("format1.record");
    // The fixture starts with the first format's header line.
    ASSERT_EQ(old.rfind("pelkin2-record 1\n", 0), 0u);
    writeAll(path, old);
    SaveFile file{path, "record"};
    Record r;
    // An empty notice means the file loaded without complaint.
    ASSERT_EQ(loadRecord(file, r), "");
    EXPECT_EQ(r.totalDeaths, 128);
    EXPECT_EQ(r.totalFrames, 7940);
    EXPECT_EQ(r.runsFinished, 2);
    EXPECT_EQ(r.bestRunFrames, 10000);
    EXPECT_EQ(r.fewestRunDeaths, 14);
    ASSERT_TRUE(r.hasLastRun);
    ASSERT_EQ(r.lastRun.stages.size(), 9u);
    EXPECT_EQ(r.lastRun.stages[2], (RunStage{"1-3", 2, 900}));
    EXPECT_EQ(r.lastRun.stages[8], (RunStage{"3-1", 1, 679}));
    EXPECT_EQ(r.stages.size(), 9u);
    EXPECT_EQ(r.areas.size(), 17u);
    EXPECT_EQ(stageRecord(r, "1-1"), (StageRecord{3, 1711, 1, 1034, 0}));
    // -1 in the last two fields stands for no best on a stage with no clear.
    EXPECT_EQ(stageRecord(r, "2-2"), (StageRecord{2, 1038, 0, -1, -1}));
    EXPECT_EQ(areaRecord(r, "1-1-0").causes,
              (std::vector<CauseCount>{{enemy(0), 2}, {kGiveUp, 1}}));
    EXPECT_EQ(areaRecord(r, "1-1-0").places, (std::vector<DeathPlace>{{234, 330}, {227, 330}, {78, 330}}));
    EXPECT_EQ(areaRecord(r, "2-2-1").causes, (std::vector<CauseCount>{{{kCausePipe, 10}, 1}}));
    const AreaRecord& a130 = areaRecord(r, "1-3-0");
    EXPECT_EQ(a130.deaths, 121);
    EXPECT_EQ(a130.places.size(), 100u);
    EXPECT_EQ(a130.places.back(), (DeathPlace{3120, 388}));

    // Saved in today's format and read back: the same record.
    std::string notice;
    ASSERT_TRUE(saveRecord(file, r, notice)) << notice;
    const std::string saved = readAll(path);
    // Saving replaces the old header with the INI section and its format number.
    EXPECT_EQ(saved.find("pelkin2-record 1"), std::string::npos);
    EXPECT_NE(saved.find("[pelkin2-record]\nformat = 2\n"), std::string::npos);
    SaveFile again{path, "record"};
    Record back;
    ASSERT_EQ(loadRecord(again, back), "");
    EXPECT_EQ(back, r);
    // The old format was read without being taken for damage, so nothing was moved aside.
    EXPECT_FALSE(fs::exists(path + ".bad"));
}

namespace {

// One damaged file for the damage test: its name in the trace, its full contents, and a piece of
// the notice it must produce.
struct Damage {
    const char* what;
    std::string bytes;
    const char* says;   // a piece of the line the player sees; "FILE" stands for the file's path
};

// Most cases are the played record's text with one piece replaced; the rest are built whole or
// made from the first-format fixture.
std::vector<Damage> damagedRecords() {
    const std::string good = formatRecord(playedRecord());
    // Replaces the first occurrence only. A piece that is not found fails the test, so a change in
    // the written format cannot quietly turn a case into a valid file.
    auto edit = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    std::string garbage;
    for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 7919) % 256);
    std::string huge = good;
    while (huge.size() <= static_cast<size_t>(kMaxSaveFileBytes)) huge += "# padding padding padding\n";
    // An area with 101 deaths and 11 lines of 10 places each, 110 places in all, goes past the
    // limit of 100 places.
    std::string hundredOne = "[area 1-1-0]\ndeaths = 101\ncauses = fall:101\n";
    for (int i = 0; i < 11; ++i) hundredOne += "places = 1,1 2,2 3,3 4,4 5,5 6,6 7,7 8,8 9,9 10,10\n";
    const std::string old = fixture("format1.record");
    auto editOld = [&](const std::string& from, const std::string& to) {
        std::string t = old;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    // A line of 110,000 fields (989 KB, under the size limit): refused at
    // once, for what it is (bench/bench_save.cpp times it).
    std::string manyFields = "stage 1-1 deaths=3";
    for (int i = 0; i < 110000; ++i) manyFields += " f" + std::to_string(i) + "=0";
    return {
        {"empty", "", "FILE:1: empty"},
        {"binary garbage", garbage, "binary data"},
        {"huge", huge, "larger than 1 MiB"},
        {"newer format", edit("format = 2", "format = 3"), "FILE:4: written by a newer version of the game (format 3"},
        {"no format", edit("format = 2\n", ""), "FILE:1: not a record file of this game"},
        {"a bad format", edit("format = 2", "format = two"), "FILE:4: bad format version 'two'"},
        {"another program's file", "[Desktop Entry]\nName=Thing\n", "FILE:1: not a record file"},
        {"not an entry", edit("[stage 1-1]\n", "[stage 1-1]\nsome words\n"), "neither '[section]' nor 'name = value'"},
        {"a line too long", edit("[stage 1-1]\n", "[stage 1-1]\n#" + std::string(300, 'x') + "\n"),
         "the line is too long"},
        {"a missing total", edit("runs-finished = 1\n", ""), "FILE:4: [pelkin2-record] runs-finished is missing"},
        {"a missing stage entry", edit("clears = 2\n", ""), "[stage 1-2] clears is missing"},
        {"a doubled entry", edit("frames = 40000\n", "frames = 40000\nframes = 3\n"), "[stage 1-2] frames is given twice"},
        {"an unknown entry", edit("runs-finished = 1\n", "runs-finished = 1\nlives = 9\n"),
         "FILE:8: [pelkin2-record] unknown entry 'lives'"},
        {"an unknown section", edit("[stage 1-1]", "[bonus 1-1]"), "unknown section '[bonus 1-1]'"},
        {"a bad name", edit("[stage 1-1]", "[stage 1 1]"), "unknown section '[stage 1 1]'"},
        {"an unknown cause", edit("causes = enemy-3:7", "causes = drowning:7"), "[area 1-2-0] unknown cause 'drowning'"},
        {"causes that do not add up", edit("causes = enemy-3:7", "causes = enemy-3:6"),
         "[area 1-2-0] deaths = 7 but its causes add up to 6"},
        {"a cause given twice", edit("causes = enemy-3:7", "causes = enemy-3:3\ncauses = enemy-3:4"),
         "cause enemy-3 is given twice"},
        {"a negative count", edit("deaths = 16", "deaths = -16"), "FILE:5: [pelkin2-record] deaths: bad number '-16'"},
        {"a huge count", edit("frames = 50234", "frames = 99999999999999999999"), "frames: bad number"},
        {"a bad place", edit("places = 1000,300", "places = 1000;300"), "bad place '1000;300'"},
        {"more than a hundred places", good + hundredOne, "more than 100 places"},
        {"more places than deaths", edit("deaths = 7\n", "deaths = 7\nplaces = 5,5\n"),
         "[area 1-2-0] more places than deaths"},
        {"bests without a clear", edit("clears = 0\nbest-frames = none", "clears = 0\nbest-frames = 55"),
         "[stage 1-3] its bests do not agree"},
        {"a split without frames", edit("best = 1-1:1000", "best = 1-1"), "[splits run] best: bad split '1-1'"},
        {"a split given twice", edit("1-2-1:1900 1-2:3000\nlast", "1-2-1:1900 1-2-1:3000\nlast"),
         "[splits run] best: split 1-2-1 is given twice"},
        {"splits out of order", edit("best = 1-1:1000 1-2-1:1900", "best = 1-1:1000 1-2-1:900"),
         "split 1-2-1 comes before the split ahead of it"},
        {"a gold without its two splits", edit("golds = 1-1>1-2-1:900", "golds = 1-2-1:900"),
         "[splits run] golds: bad segment '1-2-1:900'"},
        {"an unknown splits entry", edit("[splits run]\n", "[splits run]\nworst = 1-1:5\n"),
         "[splits run] unknown entry 'worst'"},
        {"the last run marked without a run", edit("runs-finished = 1\n", "runs-finished = 1\nlast-run-assisted = maybe\n"),
         "last-run-assisted: wants yes or no, found 'maybe'"},
        {"a run stage without frames", edit("\n3-1 = 8 9000\n", "\n3-1 = 8\n"), "[last-run] 3-1: wants deaths and frames"},
        {"an old file cut short", old.substr(0, old.find("\nstage 2-1") + 1), "the end line is missing"},
        {"an old file with an unknown cause", editOld("causes=fall:1", "causes=drowning:1"),
         "FILE:34: area 2-2-0: unknown cause 'drowning'"},
        {"an old file with eight stages in its last run", editOld("last-run deaths=0,", "last-run deaths="),
         "FILE:6: deaths: wants 9 numbers"},
        {"an old file with a line twice", editOld("stage 1-2 ", "stage 1-1 "), "FILE:8: stage 1-1 is given twice"},
        {"an old file with a line of 110,000 fields", editOld("stage 1-1 deaths=3", manyFields),
         "FILE:7: more than 102 words on the line"},
    };
}

}  // namespace

// Each damaged file leaves the record empty, even though it started full, and gives a one-line
// notice naming the path, the fault and where the file was kept. The file is moved to path.bad.
TEST(SaveRecord, ADamagedFileIsKeptAsideAndTheRecordStartsEmpty) {
    for (const Damage& d : damagedRecords()) {
        SCOPED_TRACE(d.what);
        Scratch dir;
        const std::string path = dir.file("pelkin2/record");
        writeAll(path, d.bytes);
        SaveFile file{path, "record"};
        Record r = playedRecord();
        const std::string notice = loadRecord(file, r);
        EXPECT_EQ(r, Record{});
        EXPECT_EQ(notice.find('\n'), std::string::npos) << notice;
        EXPECT_NE(notice.find("the record file '" + path + "' is damaged"), std::string::npos) << notice;
        std::string says = d.says;
        // A says value that starts with FILE has FILE replaced by the real path, so line-numbered
        // messages are matched whole.
        if (says.rfind("FILE", 0) == 0) says.replace(0, 4, path);
        EXPECT_NE(notice.find(says), std::string::npos) << notice << "\n  wants: " << says;
        EXPECT_NE(notice.find("kept it as '" + path + ".bad'"), std::string::npos) << notice;
        EXPECT_TRUE(readAll(path + ".bad") == d.bytes);
        EXPECT_FALSE(fs::exists(path));

        // A second damaged file goes to .bad.1 and leaves the first .bad as it was.
        writeAll(path, d.bytes + "again");
        SaveFile again{path, "record"};
        EXPECT_NE(loadRecord(again, r).find("kept it as '" + path + ".bad.1'"), std::string::npos);
        EXPECT_TRUE(readAll(path + ".bad") == d.bytes);
        EXPECT_TRUE(readAll(path + ".bad.1") == d.bytes + "again");
    }
}

// With no file yet, loading gives no notice and an empty record. The first save makes the missing
// share/pelkin2 folders.
TEST(SaveRecord, ASavedRecordComesBackNextTime) {
    Scratch dir;
    SaveFile file{dir.file("share/pelkin2/record"), "record"};
    Record r;
    EXPECT_EQ(loadRecord(file, r), "");
    EXPECT_EQ(r, Record{});
    r = playedRecord();
    std::string notice;
    ASSERT_TRUE(saveRecord(file, r, notice)) << notice;
    SaveFile next{dir.file("share/pelkin2/record"), "record"};
    Record back;
    EXPECT_EQ(loadRecord(next, back), "");
    EXPECT_EQ(back, r);
}

// Times are frames at 30 a second. Stage 1-2's 40000 played frames show as 22:13.33, and the 50234
// frames in all as 27:54.46. The run's first stage, 1000 frames, shows as 0:33.33. Stages and
// areas follow the layout's order, including those with no deaths.
TEST(SaveRecord, TheTableShowsStagesAreasAndRuns) {
    EXPECT_EQ(formatRecordTable(playedRecord(), gameLayout()),
              "Stage  Best time  Fewest deaths  Deaths    Played  Most deaths from\n"
              "1-1      0:41.13              0       0   0:41.13  -\n"
              "1-2      8:20.00              9      13  22:13.33  enemy type 3 (7), a fall (4), block kind 12 (1)\n"
              "1-3            -              -       0   0:00.00  -\n"
              "1-4            -              -       0   0:00.00  -\n"
              "2-1            -              -       0   0:00.00  -\n"
              "2-2            -              -       0   0:00.00  -\n"
              "2-3            -              -       0   0:00.00  -\n"
              "2-4            -              -       0   0:00.00  -\n"
              "3-1            -              -       3   5:00.00  fixture kind 5 (1), lava (1), running out of time (1)\n"
              "\n"
              "Area   Deaths  Most deaths from\n"
              "1-1-0       0  -\n"
              "1-2-0       7  enemy type 3 (7)\n"
              "1-2-1       6  a fall (4), block kind 12 (1), giving up (1)\n"
              "1-2-2       0  -\n"
              "1-3-0       0  -\n"
              "1-3-1       0  -\n"
              "1-3-5       0  -\n"
              "1-4-0       0  -\n"
              "2-1-0       0  -\n"
              "2-2-0       0  -\n"
              "2-2-1       0  -\n"
              "2-2-2       0  -\n"
              "2-3-0       0  -\n"
              "2-4-0       0  -\n"
              "2-4-1       0  -\n"
              "2-4-2       0  -\n"
              "3-1-0       3  fixture kind 5 (1), lava (1), running out of time (1)\n"
              "\n"
              "All play: 16 deaths in 27:54.46.\n"
              "Runs finished: 1; the fastest 25:00.00, the fewest deaths 36.\n"
              "The last finished run: 36 deaths in 25:00.00: 1-1 0:33.33 (0), 1-2 1:06.66 (1), 1-3 1:40.00 (2), "
              "1-4 2:13.33 (3), 2-1 2:46.66 (4), 2-2 3:20.00 (5), 2-3 3:53.33 (6), 2-4 4:26.66 (7), "
              "3-1 5:00.00 (8).\n");
    // An empty record says that no run has finished and leaves out the last-run line.
    const std::string empty = formatRecordTable(Record{}, gameLayout());
    EXPECT_NE(empty.find("No run finished yet.\n"), std::string::npos) << empty;
    EXPECT_EQ(empty.find("The last finished run"), std::string::npos) << empty;
}
