// The player's record: how often and of what the player died in each area
// and where the last deaths were, the time played and the best times of each
// stage, and the runs finished; its file (record in the data folder).
//
// Areas and stages are kept by their names ("1-2-1", "1-2"): the record knows
// no list of them (the game's stage catalogue does), and keeps whatever
// names the game gives it. The file is an INI file, one section per stage
// and area (see save/record_file.cpp); a file of the first format, a line
// per stage and area, is read too and saved in the new one.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "save/splits.h"

struct SaveFile;

constexpr int32_t kRecordFormat = 2;
constexpr int32_t kPlacesKept = 100;    // the last deaths kept per area
constexpr int32_t kCausesKept = 100;    // distinct causes per area; more count as "other"
constexpr int32_t kMaxCauseNumber = 9999;
constexpr int32_t kMaxRecordNames = 1000;   // areas, stages, and stages of a run kept at most
// Counters stop here rather than wrap.
constexpr int64_t kMaxRecordCount = 1000000000000000;   // 10^15

// A name the record keeps: 1 to 40 letters, digits, '-', '_' or '.'.
bool validRecordName(std::string_view name);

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

// One stage of a run: its deaths and frames.
struct RunStage {
    std::string stage;
    int64_t deaths = 0;
    int64_t frames = 0;
    bool operator==(const RunStage&) const = default;
};

// One finished run (from the first stage to the ending), stage by stage in
// the order played.
struct RunSummary {
    std::vector<RunStage> stages;
    // The stage's entry, added at the end when it has none (nullptr past
    // kMaxRecordNames stages or for a bad name).
    RunStage* of(const std::string& stage);
    int64_t totalDeaths() const;
    int64_t totalFrames() const;
    bool operator==(const RunSummary&) const = default;
};

struct Record {
    std::map<std::string, AreaRecord> areas;     // by area name
    std::map<std::string, StageRecord> stages;   // by stage name
    int64_t totalDeaths = 0;       // every death recorded
    int64_t totalFrames = 0;       // every frame of play recorded
    int64_t runsFinished = 0;
    int64_t bestRunFrames = -1;    // the fastest finished run; -1 before the first
    int64_t fewestRunDeaths = -1;  // the fewest deaths in a finished run; -1 before the first
    bool hasLastRun = false;
    RunSummary lastRun;            // the last finished run, when there is one
    // Runs finished with assist (a slower game, an area skipped): they are
    // not among runsFinished and set no best.
    int64_t assistedRuns = 0;
    bool lastRunAssisted = false;  // the last run used assist
    SplitRecord runSplits;                          // the runs' splits
    std::map<std::string, SplitRecord> stageSplits; // each stage's, by stage name
    bool operator==(const Record&) const = default;
};

// An area's or a stage's record; an empty one when the record has none.
const AreaRecord& areaRecord(const Record& record, const std::string& area);
const StageRecord& stageRecord(const Record& record, const std::string& stage);

// A death in an area of a stage at (x, y) world pixels: counted in the area
// (by cause, and its place kept), its stage and the totals. False (nothing
// counted) for a bad name or cause, or a new name past kMaxRecordNames.
bool noteDeath(Record& record, const std::string& area, const std::string& stage, DeathCause cause, int32_t x,
               int32_t y);
// Frames played in a stage (its total and the record's).
bool notePlayFrames(Record& record, const std::string& stage, int64_t frames);
// A stage finished in `frames` with `deaths` deaths on the way.
bool noteStageFinished(Record& record, const std::string& stage, int64_t frames, int64_t deaths);
// A whole run finished: becomes the last run, and counts for the bests
// unless it used assist (then it is counted among the assisted runs alone).
void noteRunFinished(Record& record, const RunSummary& run, bool assisted = false);
// A stage's splits, made when new; nullptr for a bad name or a new one past
// kMaxRecordNames.
SplitRecord* stageSplitsOf(Record& record, const std::string& stage);

// The stages, each with its areas, in the order a table shows them (the
// game's stage catalogue, handed down by the program).
struct RecordLayout {
    struct Stage {
        std::string name;
        std::vector<std::string> areas;
    };
    std::vector<Stage> stages;
};

// The `n` causes that killed most, most first (ties in cause order).
std::vector<CauseCount> topCauses(const std::vector<CauseCount>& causes, size_t n = 3);
// The causes of these areas together, in cause order (a stage's areas).
std::vector<CauseCount> areasCauses(const Record& record, const std::vector<std::string>& areas);

// Frames at the game's 30 frames a second as minutes, seconds and
// hundredths: 1234 -> "0:41.13"; from an hour on "1:02:03.45"; "-" for a
// negative count (no time yet).
std::string formatFrames(int64_t frames);

// Reads a record file's text (this format or the first), named `fileName`
// in messages. On failure returns false with `error` one line
// ("FILE:7: [area 1-2-0] deaths = 5 but its causes add up to 4"), `out`
// unchanged.
bool parseRecord(const std::string& text, const std::string& fileName, Record& out, std::string& error);
// The file's text; parseRecord reads it back to the same record.
std::string formatRecord(const Record& record);

// Loads the record file into `out` (empty when missing or damaged); returns
// the line to show the player, "" when all went well.
std::string loadRecord(SaveFile& file, Record& out);
bool saveRecord(SaveFile& file, const Record& record, std::string& notice);
