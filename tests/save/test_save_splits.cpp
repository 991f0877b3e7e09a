// Splits: each split against the personal best and the golds, the best and
// the golds kept from finished runs, the sum of best segments, and the
// differences as a timer shows them.
#include <gtest/gtest.h>

#include "save/splits.h"

namespace {

// Two finished runs of the same way: the second is slower in total but
// faster over the underground.
const SplitTimes kFirst = {{"1-1", 1000}, {"1-2-1", 1600}, {"1-2-2", 2600}, {"1-2", 3000}};
const SplitTimes kSecond = {{"1-1", 1100}, {"1-2-1", 1650}, {"1-2-2", 2500}, {"1-2", 3030}};

SplitRecord afterRuns(const std::vector<SplitTimes>& runs) {
    SplitRecord r;
    for (const SplitTimes& run : runs) {
        for (size_t i = 0; i < run.size(); ++i) noteSplitSegment(r, run, i);
        noteSplitsFinished(r, run);
    }
    return r;
}

}  // namespace

TEST(Splits, SegmentsAreNamedByTheirTwoEnds) {
    EXPECT_EQ(segmentName(kFirst, 0), "start>1-1");
    EXPECT_EQ(segmentName(kFirst, 2), "1-2-1>1-2-2");
    EXPECT_EQ(segmentName(kFirst, 4), "");
}

TEST(Splits, TheFirstRunIsTheBestAndEverySegmentItsGold) {
    const SplitRecord r = afterRuns({kFirst});
    EXPECT_EQ(r.best, kFirst);
    EXPECT_EQ(r.last, kFirst);
    EXPECT_EQ(r.golds.at("start>1-1"), 1000);
    EXPECT_EQ(r.golds.at("1-2-2>1-2"), 400);
    EXPECT_EQ(sumOfBestSegments(r), 3000);
    // Nothing to compare the first run with: no difference, no gold.
    for (const SplitResult& s : splitResults(kFirst, SplitRecord{})) EXPECT_FALSE(s.compared || s.gold) << s.name;
}

TEST(Splits, ASecondRunIsComparedSplitBySplitAndKeepsItsFasterSegments) {
    const SplitRecord one = afterRuns({kFirst});
    const std::vector<SplitResult> results = splitResults(kSecond, one);
    ASSERT_EQ(results.size(), 4u);
    struct Want {
        int64_t difference, segment;
        bool gold;
    };
    const Want want[] = {{100, 1100, false}, {50, 550, true}, {-100, 850, true}, {30, 530, false}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(results[i].name);
        EXPECT_TRUE(results[i].compared);
        EXPECT_EQ(results[i].difference, want[i].difference);
        EXPECT_EQ(results[i].segment, want[i].segment);
        EXPECT_EQ(results[i].gold, want[i].gold);
    }
    const SplitRecord two = afterRuns({kFirst, kSecond});
    EXPECT_EQ(two.best, kFirst);    // the slower run is only the last
    EXPECT_EQ(two.last, kSecond);
    EXPECT_EQ(two.golds.at("1-1>1-2-1"), 550);
    EXPECT_EQ(two.golds.at("1-2-1>1-2-2"), 850);
    EXPECT_EQ(two.golds.at("start>1-1"), 1000);
    // 1000 + 550 + 850 + 400
    EXPECT_EQ(sumOfBestSegments(two), 2800);
    // A faster third run becomes the best.
    const SplitTimes third = {{"1-1", 990}, {"1-2-1", 1500}, {"1-2-2", 2300}, {"1-2", 2700}};
    EXPECT_EQ(afterRuns({kFirst, kSecond, third}).best, third);
}

TEST(Splits, AnotherWayIsComparedWhereItMeetsTheBest) {
    const SplitRecord one = afterRuns({kFirst});
    // Through a bonus area the best never entered, and past an area it did.
    const SplitTimes other = {{"1-1", 1000}, {"1-3-5", 1300}, {"1-2", 2950}};
    const std::vector<SplitResult> r = splitResults(other, one);
    EXPECT_TRUE(r[0].compared);
    EXPECT_FALSE(r[1].compared);
    EXPECT_FALSE(r[1].gold);   // a segment never run before is no gold
    EXPECT_TRUE(r[2].compared);
    EXPECT_EQ(r[2].difference, -50);
}

TEST(Splits, AnAssistedFinishIsTheLastAndNothingMore) {
    SplitRecord r = afterRuns({kFirst});
    const SplitTimes fast = {{"1-1", 10}, {"1-2", 20}};
    noteAssistedFinish(r, fast);
    EXPECT_EQ(r.last, fast);
    EXPECT_EQ(r.best, kFirst);
    EXPECT_EQ(sumOfBestSegments(r), 3000);
}

TEST(Splits, NoSumWithoutABestOrWithASegmentWithoutGold) {
    EXPECT_EQ(sumOfBestSegments(SplitRecord{}), -1);
    SplitRecord r = afterRuns({kFirst});
    r.golds.erase("1-2-1>1-2-2");
    EXPECT_EQ(sumOfBestSegments(r), -1);
}

TEST(Splits, DifferencesReadAsATimerShowsThem) {
    struct Case {
        int64_t frames;
        const char* text;
    };
    for (const Case& c : {Case{0, "0.00"}, Case{1, "+0.03"}, Case{-1, "-0.03"}, Case{37, "+1.23"}, Case{-30, "-1.00"},
                          Case{1875, "+1:02.50"}, Case{-108000, "-60:00.00"}})
        EXPECT_EQ(formatSplitDifference(c.frames), c.text) << c.frames;
}
