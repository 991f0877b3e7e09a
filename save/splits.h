// Splits: the time of a run (or of one stage) at each of its split points,
// compared with the personal best and with the best time ever of each
// segment (its "gold").
//
// A split point is named by what was reached: an area entered for the first
// time in its stage ("1-2-1"), or a stage finished ("1-2"). Times are game
// frames (30 a second) since the start of the run or of the stage, so a
// replay of the same input splits at the same frames; frames that are not
// stepped (a pause, the program's screens) never count.
//
// A segment is the stretch between two split points next to each other and
// is named by both ("1-2-1>1-2"); the first of a run or a stage comes from
// "start". Runs may take different ways (a bonus area, or a stage that ends
// the game early), so a split is compared with the personal best's split of
// the same name, when it has one.
//
// This is pure bookkeeping: it knows nothing of the game or the files.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr int32_t kMaxSplits = 200;   // split points kept per run or stage
constexpr const char* kSplitStart = "start";

struct SplitTime {
    std::string name;
    int64_t frames = 0;   // since the start
    bool operator==(const SplitTime&) const = default;
};
using SplitTimes = std::vector<SplitTime>;

// What the record keeps of the splits of a run, or of one stage.
struct SplitRecord {
    SplitTimes best;                        // the splits of the fastest finish
    SplitTimes last;                        // the splits of the last finish
    std::map<std::string, int64_t> golds;   // by segment: its fastest ever
    bool operator==(const SplitRecord&) const = default;
};

// "start>1-2-1", "1-2-1>1-2": the segment ending at split `i` of `times`.
std::string segmentName(const SplitTimes& times, size_t i);

struct SplitResult {
    std::string name;
    int64_t frames = 0;        // since the start
    int64_t segment = 0;       // since the split before
    bool compared = false;     // the personal best has this split
    int64_t difference = 0;    // frames minus the personal best's, when compared
    bool gold = false;         // the segment beat its best time ever
    bool operator==(const SplitResult&) const = default;
};

// The result of split `i` of `times` against the record as it was before
// the split (the gold is then the record's). Out of range: an empty result.
SplitResult splitResult(const SplitTimes& times, size_t i, const SplitRecord& record);
// Every split of `times`, each against the record as it was.
std::vector<SplitResult> splitResults(const SplitTimes& times, const SplitRecord& record);

// Split `i` of `times` was reached: its segment becomes the gold when it is
// the first of its name or beats the gold.
void noteSplitSegment(SplitRecord& record, const SplitTimes& times, size_t i);
// A finish: it becomes the last, and the best when it is the first or the
// faster (the time of its last split). Its segments are not noted here.
void noteSplitsFinished(SplitRecord& record, const SplitTimes& times);
// The same for a finish that used assist: the last alone.
void noteAssistedFinish(SplitRecord& record, const SplitTimes& times);

// The personal best's segments, each at its gold, added up; -1 without a
// best or when one of its segments has no gold.
int64_t sumOfBestSegments(const SplitRecord& record);

// A difference of frames in seconds with hundredths and its sign, as a
// timer shows it: "+1.23", "-0.07", "+1:02.50"; "0.00" for none.
std::string formatSplitDifference(int64_t frames);
