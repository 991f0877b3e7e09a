// The record: deaths by area and cause with their last places, stage and run
// bests, the file read back exactly, damaged files, times as the player
// reads them, and the table shown on request.
#include <gtest/gtest.h>

#include "save/record.h"
#include "save/record_table.h"
#include "save/storage.h"
#include "save_fixtures.h"

using namespace savetest;

namespace {

constexpr DeathCause kFall{kCauseFall, 0};
constexpr DeathCause kLava{kCauseLava, 0};
constexpr DeathCause kGiveUp{kCauseGiveUp, 0};
DeathCause enemy(int32_t type) { return {kCauseEnemy, type}; }
DeathCause block(int32_t kind) { return {kCauseBlock, kind}; }

// A record with something in every part.
Record playedRecord() {
    Record r;
    const int32_t a120 = areaIndex(1, 2, 0), a121 = areaIndex(1, 2, 1), a310 = areaIndex(3, 1, 0);
    for (int32_t i = 0; i < 7; ++i) noteDeath(r, a120, enemy(3), 1000 + i, 300);
    for (int32_t i = 0; i < 4; ++i) noteDeath(r, a121, kFall, 2000 + i * 10, 420);
    noteDeath(r, a121, block(12), 2500, 150);
    noteDeath(r, a121, kGiveUp, -40, 0);
    noteDeath(r, a310, {kCauseFixture, 5}, 8000, 200);
    noteDeath(r, a310, kLava, 8100, 410);
    noteDeath(r, a310, {kCauseTimeOut, 0}, 8200, 100);
    notePlayFrames(r, 0, 1234);
    notePlayFrames(r, 1, 40000);
    notePlayFrames(r, 8, 9000);
    noteStageFinished(r, 0, 1234, 0);
    noteStageFinished(r, 1, 20000, 9);
    noteStageFinished(r, 1, 15000, 12);
    RunSummary run;
    for (int32_t s = 0; s < kStageCount; ++s) {
        run.deaths[s] = s;
        run.frames[s] = 1000 * (s + 1);
    }
    noteRunFinished(r, run);
    return r;
}

}  // namespace

TEST(SaveRecord, TheAreasAreTheSeventeenOfTheCatalogue) {
    const char* names[kAreaCount] = {"1-1-0", "1-2-0", "1-2-1", "1-2-2", "1-3-0", "1-3-1", "1-3-5", "1-4-0", "2-1-0",
                                     "2-2-0", "2-2-1", "2-2-2", "2-3-0", "2-4-0", "2-4-1", "2-4-2", "3-1-0"};
    for (int32_t a = 0; a < kAreaCount; ++a) {
        EXPECT_EQ(areaName(a), names[a]);
        int32_t w = 0, l = 0, n = 0;
        ASSERT_EQ(std::sscanf(names[a], "%d-%d-%d", &w, &l, &n), 3);
        EXPECT_EQ(areaIndex(w, l, n), a);
        EXPECT_EQ(stageName(stageOfArea(a)), std::to_string(w) + "-" + std::to_string(l));
    }
    // Other starts in a main area count as it.
    EXPECT_EQ(areaIndex(1, 3, 6), areaIndex(1, 3, 0));
    EXPECT_EQ(areaIndex(2, 4, 10), areaIndex(2, 4, 0));
    EXPECT_EQ(areaIndex(2, 4, 12), areaIndex(2, 4, 0));
    EXPECT_EQ(areaIndex(1, 1, 1), -1);
    EXPECT_EQ(areaIndex(0, 0, 0), -1);
    EXPECT_EQ(stageIndex(3, 2), -1);
    EXPECT_EQ(stageName(kStageCount), "");
    EXPECT_EQ(areaName(-1), "");
    EXPECT_EQ(stageOfArea(kAreaCount), -1);
}

TEST(SaveRecord, ADeathCountsInItsAreaStageAndTotalsAndKeepsTheLastHundredPlaces) {
    Record r;
    const int32_t area = areaIndex(1, 2, 1);
    for (int32_t i = 1; i <= 130; ++i)
        ASSERT_TRUE(noteDeath(r, area, i % 3 == 0 ? kFall : enemy(7), i * 10, i));
    const AreaRecord& a = r.areas[area];
    EXPECT_EQ(a.deaths, 130);
    EXPECT_EQ(a.causes, (std::vector<CauseCount>{{enemy(7), 87}, {kFall, 43}}));
    ASSERT_EQ(a.places.size(), 100u);
    EXPECT_EQ(a.places.front(), (DeathPlace{310, 31}));   // oldest first
    EXPECT_EQ(a.places.back(), (DeathPlace{1300, 130}));
    EXPECT_EQ(r.stages[stageIndex(1, 2)].deaths, 130);
    EXPECT_EQ(r.stages[stageIndex(1, 1)].deaths, 0);
    EXPECT_EQ(r.totalDeaths, 130);

    // Nothing counted for what is no area or no cause.
    EXPECT_FALSE(noteDeath(r, -1, kFall, 0, 0));
    EXPECT_FALSE(noteDeath(r, kAreaCount, kFall, 0, 0));
    EXPECT_FALSE(noteDeath(r, area, {kCauseKindCount, 0}, 0, 0));
    EXPECT_FALSE(noteDeath(r, area, enemy(kMaxCauseNumber + 1), 0, 0));
    EXPECT_FALSE(noteDeath(r, area, {kCauseFall, 3}, 0, 0));
    EXPECT_EQ(r.totalDeaths, 130);
}

TEST(SaveRecord, ManyCausesInOneAreaFoldIntoOther) {
    Record r;
    for (int32_t type = 0; type < 150; ++type) noteDeath(r, 0, enemy(type), 0, 0);
    noteDeath(r, 0, enemy(3), 0, 0);   // a known one still counts as itself
    const AreaRecord& a = r.areas[0];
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
    Record back;
    std::string error;
    EXPECT_TRUE(parseRecord(formatRecord(r), back, error)) << error;
    EXPECT_EQ(back, r);
}

TEST(SaveRecord, StageAndRunBestsKeepTheBest) {
    Record r;
    const int32_t s = stageIndex(2, 3);
    EXPECT_TRUE(noteStageFinished(r, s, 5000, 4));
    EXPECT_TRUE(noteStageFinished(r, s, 6000, 1));   // slower but fewer deaths
    EXPECT_TRUE(noteStageFinished(r, s, 4500, 9));
    EXPECT_EQ(r.stages[s].clears, 3);
    EXPECT_EQ(r.stages[s].bestFrames, 4500);
    EXPECT_EQ(r.stages[s].fewestDeaths, 1);
    EXPECT_FALSE(noteStageFinished(r, kStageCount, 1, 1));
    EXPECT_FALSE(noteStageFinished(r, s, -1, 1));
    EXPECT_TRUE(notePlayFrames(r, s, 700));
    EXPECT_TRUE(notePlayFrames(r, s, 300));
    EXPECT_FALSE(notePlayFrames(r, s, -5));
    EXPECT_EQ(r.stages[s].frames, 1000);
    EXPECT_EQ(r.totalFrames, 1000);

    RunSummary fast, safe;
    fast.frames[0] = 100;
    fast.deaths[0] = 50;
    safe.frames[8] = 900;
    safe.deaths[8] = 2;
    noteRunFinished(r, fast);
    noteRunFinished(r, safe);
    EXPECT_EQ(r.runsFinished, 2);
    EXPECT_EQ(r.bestRunFrames, 100);
    EXPECT_EQ(r.fewestRunDeaths, 2);
    EXPECT_TRUE(r.hasLastRun);
    EXPECT_EQ(r.lastRun, safe);
}

TEST(SaveRecord, CountersStopRatherThanWrap) {
    Record r;
    notePlayFrames(r, 0, kMaxRecordCount - 5);
    notePlayFrames(r, 0, 100);
    EXPECT_EQ(r.stages[0].frames, kMaxRecordCount);
    EXPECT_EQ(r.totalFrames, kMaxRecordCount);
    Record back;
    std::string error;
    EXPECT_TRUE(parseRecord(formatRecord(r), back, error)) << error;
    EXPECT_EQ(back, r);
}

TEST(SaveRecord, TheThreeCausesThatKilledMost) {
    const std::vector<CauseCount> causes = {
        {enemy(2), 4}, {enemy(9), 7}, {block(1), 4}, {kFall, 9}, {kLava, 1}};
    EXPECT_EQ(topCauses(causes), (std::vector<CauseCount>{{kFall, 9}, {enemy(9), 7}, {enemy(2), 4}}));
    EXPECT_EQ(topCauses(causes, 1), (std::vector<CauseCount>{{kFall, 9}}));
    EXPECT_EQ(topCauses({{kLava, 2}}), (std::vector<CauseCount>{{kLava, 2}}));
    EXPECT_TRUE(topCauses({}).empty());

    // A stage's causes are those of its areas together.
    Record r;
    noteDeath(r, areaIndex(1, 2, 0), kFall, 0, 0);
    noteDeath(r, areaIndex(1, 2, 1), kFall, 0, 0);
    noteDeath(r, areaIndex(1, 2, 2), enemy(1), 0, 0);
    noteDeath(r, areaIndex(1, 1, 0), kLava, 0, 0);
    EXPECT_EQ(stageCauses(r, stageIndex(1, 2)), (std::vector<CauseCount>{{enemy(1), 1}, {kFall, 2}}));
}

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

TEST(SaveRecord, TheFileReadsBackToTheSameRecord) {
    for (const Record& r : {Record{}, playedRecord()}) {
        const std::string text = formatRecord(r);
        Record back;
        std::string error;
        ASSERT_TRUE(parseRecord(text, back, error)) << error << "\n" << text;
        EXPECT_EQ(back, r);
        EXPECT_EQ(formatRecord(back), text);
    }
    const std::string text = formatRecord(playedRecord());
    EXPECT_NE(text.find("\narea 1-2-1 deaths=6 causes=block-12:1,fall:4,give-up:1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nplaces 1-2-1 2000,420 2010,420 2020,420 2030,420 2500,150 -40,0\n"), std::string::npos);
    EXPECT_NE(text.find("\nstage 1-2 deaths=13 frames=40000 clears=2 best-frames=15000 fewest-deaths=9\n"),
              std::string::npos);
    EXPECT_NE(text.find("\nstage 1-3 deaths=0 frames=0 clears=0 best-frames=none fewest-deaths=none\n"),
              std::string::npos);
    EXPECT_NE(text.find("\nplaces 1-1-0\n"), std::string::npos);
}

namespace {

struct Damage {
    const char* what;
    std::string bytes;
    const char* says;
};

std::vector<Damage> damagedRecords() {
    const std::string good = formatRecord(playedRecord());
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
    std::string hundredOne = "places 1-1-0";
    for (int i = 0; i < 101; ++i) hundredOne += " 1,1";
    return {
        {"empty", "", "empty"},
        {"binary garbage", garbage, "binary data"},
        {"huge", huge, "larger than 1 MiB"},
        {"newer format", edit("pelkin2-record 1", "pelkin2-record 2"), "newer version of the game (format 2"},
        {"no version line", edit("pelkin2-record 1\n", ""), "not a record file"},
        {"a bad version", edit("pelkin2-record 1", "pelkin2-record one"), "bad format version 'one'"},
        {"cut short", good.substr(0, good.find("\nstage 2-1") + 1), "the line of stage 2-1 is missing"},
        {"no end line", edit("end\n", ""), "the end line is missing (the file is cut short)"},
        {"something after the end", good + "totals deaths=1 frames=1\n", "something after the end line"},
        {"a missing stage", edit("stage 2-2 ", "# "), "the line of stage 2-2 is missing"},
        {"a duplicated line", edit("stage 1-1 ", "stage 1-2 "), "the line of stage 1-2 is given twice"},
        {"a missing field", edit("totals deaths=", "totals dead="), "deaths= is missing"},
        {"an unknown field",
         edit("runs finished=1", "runs finished=1 lives=9"), "unknown field 'lives'"},
        {"a doubled field", edit("totals deaths=", "totals frames=3 deaths="), "frames is given twice"},
        {"an unknown line", edit("end\n", "bonus 5\nend\n"), "unknown line 'bonus'"},
        {"an unknown stage", edit("stage 3-1 ", "stage 3-2 "), "unknown stage '3-2'"},
        {"an unknown cause", edit("causes=enemy-3:7", "causes=drowning:7"), "unknown cause 'drowning'"},
        {"causes that do not add up", edit("causes=enemy-3:7", "causes=enemy-3:6"), "but its causes add up to 6"},
        {"a negative count", edit("totals deaths=", "totals deaths=-"), "bad number"},
        {"a huge count", edit("frames=1234 ", "frames=99999999999999999999 "), "bad number"},
        {"a bad place", edit("places 1-2-0 1000,300", "places 1-2-0 1000;300"), "bad place '1000;300'"},
        {"more than a hundred places", edit("places 1-1-0\n", hundredOne + "\n"), "more than 100 places"},
        {"more places than deaths", edit("places 1-1-0\n", "places 1-1-0 5,5\n"), "more places than deaths"},
        {"bests without a clear", edit("stage 1-3 deaths=0 frames=0 clears=0 best-frames=none",
                                       "stage 1-3 deaths=0 frames=0 clears=0 best-frames=55"),
         "do not agree"},
        {"a last run of eight stages", edit("last-run deaths=0,", "last-run deaths="), "wants 9 numbers"},
    };
}

}  // namespace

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
        EXPECT_NE(notice.find(d.says), std::string::npos) << notice;
        EXPECT_NE(notice.find("kept it as '" + path + ".bad'"), std::string::npos) << notice;
        EXPECT_TRUE(readAll(path + ".bad") == d.bytes);
        EXPECT_FALSE(fs::exists(path));

        writeAll(path, d.bytes + "again");
        SaveFile again{path, "record"};
        EXPECT_NE(loadRecord(again, r).find("kept it as '" + path + ".bad.1'"), std::string::npos);
        EXPECT_TRUE(readAll(path + ".bad") == d.bytes);
        EXPECT_TRUE(readAll(path + ".bad.1") == d.bytes + "again");
    }
}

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

TEST(SaveRecord, TheTableShowsStagesAreasAndRuns) {
    EXPECT_EQ(formatRecordTable(playedRecord()),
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
    const std::string empty = formatRecordTable(Record{});
    EXPECT_NE(empty.find("No run finished yet.\n"), std::string::npos) << empty;
    EXPECT_EQ(empty.find("The last finished run"), std::string::npos) << empty;
}
