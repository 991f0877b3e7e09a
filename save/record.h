// The player's record: how often and of what the player died in each area
// and where the last deaths were, the time played and the best times of each
// stage, and the runs finished; its text file (record in the data folder).
//
//   pelkin2-record 1
//   totals deaths=120 frames=345678
//   runs finished=2 best-frames=40000 fewest-deaths=12
//   last-run deaths=3,5,0,1,2,0,0,4,9 frames=1234,2345,...   (or: last-run none)
//   stage 1-1 deaths=12 frames=4567 clears=2 best-frames=1234 fewest-deaths=0
//   area 1-1-0 deaths=12 causes=enemy-3:8,fall:4
//   places 1-1-0 1203,388 977,402 ...                       (world pixels, oldest first)
//   end
//
// Every line must be there exactly once (one stage line per stage, one area
// and one places line per area), "end" last; "none" stands for no best yet.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SaveFile;

constexpr int32_t kRecordFormat = 1;
constexpr int32_t kStageCount = 9;      // 1-1 ... 1-4, 2-1 ... 2-4, 3-1
constexpr int32_t kAreaCount = 17;      // every built area of those stages
constexpr int32_t kPlacesKept = 100;    // the last deaths kept per area
constexpr int32_t kCausesKept = 100;    // distinct causes per area; more count as "other"
constexpr int32_t kMaxCauseNumber = 9999;
// Counters stop here rather than wrap.
constexpr int64_t kMaxRecordCount = 1000000000000000;   // 10^15

// The stages and areas in the order the game lists them; -1 for a key that
// is none of them (the random stage's deaths, say, are the caller's choice).
int32_t stageIndex(int32_t world, int32_t level);
int32_t areaIndex(int32_t world, int32_t level, int32_t area);
std::string stageName(int32_t stage);   // "1-1"; "" for a bad index
std::string areaName(int32_t area);     // "1-2-1"; "" for a bad index
int32_t stageOfArea(int32_t area);      // the stage an area belongs to; -1 for a bad index

enum CauseKind : int32_t {
    kCauseEnemy,     // an enemy or item, by type
    kCauseBlock,     // a block, by kind
    kCauseFixture,   // a fixture (a pipe, say), by kind
    kCauseFall,
    kCauseLava,
    kCauseTimeOut,
    kCauseGiveUp,    // the give-up key
    kCauseOther,
    kCauseLift,      // a lift (a belt that carries the player off), by kind
    kCausePipe,      // a pipe the player travelled, by pipe kind
    kCauseKindCount
};

struct DeathCause {
    int32_t kind = kCauseOther;
    int32_t number = 0;   // the type or kind for enemies, blocks and fixtures; else 0
    auto operator<=>(const DeathCause&) const = default;
};

// "enemy-3", "block-12", "fixture-5", "fall", "lava", "time-out", "give-up",
// "other", "lift-2", "pipe-5": the file's name of a cause.
std::string causeName(DeathCause cause);
// False for an unknown name or a number out of 0..kMaxCauseNumber.
bool causeFromName(const std::string& name, DeathCause& out);
// As a table shows it: "enemy type 3", "a fall", "giving up".
std::string causeDisplayName(DeathCause cause);

struct CauseCount {
    DeathCause cause;
    int64_t count = 0;
    bool operator==(const CauseCount&) const = default;
};

// Where the player died, in world pixels.
struct DeathPlace {
    int32_t x = 0, y = 0;
    bool operator==(const DeathPlace&) const = default;
};

struct AreaRecord {
    int64_t deaths = 0;                  // the sum of the cause counts
    std::vector<CauseCount> causes;      // by cause, in cause order
    std::vector<DeathPlace> places;      // the last kPlacesKept deaths, oldest first
    bool operator==(const AreaRecord&) const = default;
};

struct StageRecord {
    int64_t deaths = 0;
    int64_t frames = 0;          // frames played in the stage, all told
    int64_t clears = 0;          // times the stage was finished
    int64_t bestFrames = -1;     // the fastest finish; -1 before the first
    int64_t fewestDeaths = -1;   // the fewest deaths in one finish; -1 before the first
    bool operator==(const StageRecord&) const = default;
};

// One finished run (from the first stage to the ending), stage by stage.
struct RunSummary {
    int64_t deaths[kStageCount] = {};
    int64_t frames[kStageCount] = {};
    int64_t totalDeaths() const;
    int64_t totalFrames() const;
    bool operator==(const RunSummary&) const = default;
};

struct Record {
    AreaRecord areas[kAreaCount];
    StageRecord stages[kStageCount];
    int64_t totalDeaths = 0;       // every death recorded
    int64_t totalFrames = 0;       // every frame of play recorded
    int64_t runsFinished = 0;
    int64_t bestRunFrames = -1;    // the fastest finished run; -1 before the first
    int64_t fewestRunDeaths = -1;  // the fewest deaths in a finished run; -1 before the first
    bool hasLastRun = false;
    RunSummary lastRun;            // the last finished run, when there is one
    bool operator==(const Record&) const = default;
};

// A death in the area at (x, y) world pixels: counted in the area (by cause,
// and its place kept), its stage and the totals. False (nothing counted)
// for a bad area index or cause.
bool noteDeath(Record& record, int32_t area, DeathCause cause, int32_t x, int32_t y);
// Frames played in a stage (its total and the record's).
bool notePlayFrames(Record& record, int32_t stage, int64_t frames);
// A stage finished in `frames` with `deaths` deaths on the way.
bool noteStageFinished(Record& record, int32_t stage, int64_t frames, int64_t deaths);
// A whole run finished: becomes the last run, and counts for the bests.
void noteRunFinished(Record& record, const RunSummary& run);

// The `n` causes that killed most, most first (ties in cause order).
std::vector<CauseCount> topCauses(const std::vector<CauseCount>& causes, size_t n = 3);
// The causes of all of a stage's areas together, in cause order.
std::vector<CauseCount> stageCauses(const Record& record, int32_t stage);

// Frames at the game's 30 frames a second as minutes, seconds and
// hundredths: 1234 -> "0:41.13"; from an hour on "1:02:03.45"; "-" for a
// negative count (no time yet).
std::string formatFrames(int64_t frames);

// Reads a record file's text. On failure returns false with `error` one line
// ("line 7: area 1-2-0: deaths=5 but its causes add up to 4"), `out` unchanged.
bool parseRecord(const std::string& text, Record& out, std::string& error);
// The file's text; parseRecord reads it back to the same record.
std::string formatRecord(const Record& record);

// Loads the record file into `out` (empty when missing or damaged); returns
// the line to show the player, "" when all went well.
std::string loadRecord(SaveFile& file, Record& out);
bool saveRecord(SaveFile& file, const Record& record, std::string& notice);
