// The player's record, kept from the frames as they run: every death with
// its cause and place, the time played in each stage, each stage finished
// with its time and deaths, and each whole run.
//
// Time is counted in game frames, so a replay of the same input counts the
// same. A stage's time runs from its intro (the title's start, or the
// previous stage's end) through every frame of play, death and intro in it
// to the frame the game moves on to the next stage's intro or to the ending;
// a run's time is its stages' times together, from the title to the credits.
//
// What counts: play started from the title (at any stage its digit keys
// choose) or by --stage counts deaths and time for its stages and areas, and
// a stage finished counts for its bests. A run counts only when it started
// from the title at 1-1 and reached the ending without going back to the
// title. The random stage (the title's 0 key) and practice count for nothing.
//
// Splits (save/splits.h) are kept as the frames run: a split point is an area
// entered for the first time in its stage, or a stage finished; each one is
// told as a SplitEvent (program/split_events.h) and, unless the run or the
// stage has used assist, its segment may become the gold. A finish sets the
// personal best's splits when it is the fastest. Play that used assist (a
// slower game, an area skipped) counts its deaths and time but sets no best
// time, no best split and no fewest deaths, and a run of it is marked.
#pragma once
#include <cstdint>
#include <set>
#include <string>

#include "program/split_events.h"
#include "save/record.h"

struct Game;

// An area's key as the game holds it, to see when it changes.
struct AreaKeyInts {
    int32_t world = -1, level = -1, area = -1;
    bool operator==(const AreaKeyInts&) const = default;
};

// The game's stages and their areas as the record's tables list them.
RecordLayout catalogueRecordLayout();
struct FrameOutput;

// The record's cause of what the game reports harmed the player: enemies
// and items by type, blocks, fixtures, lifts and pipes by kind.
DeathCause causeOfHarm(int32_t harmCause, int32_t harmCode);

// What a frame did to the record: the moments to save it.
struct RecordEvents {
    bool died = false;
    bool stageFinished = false;
    bool runFinished = false;
    bool leftPlay = false;     // back on the title
    bool any() const { return died || stageFinished || runFinished || leftPlay; }
};

class RecordKeeper {
public:
    Record record;

    // Takes the game as it stands before its first frame (on the title, or
    // at a stage's intro for --stage).
    void begin(const Game& g);
    // After each frame's step.
    RecordEvents observe(const Game& g, const FrameOutput& out);

    // This frame used assist (the game slowed, an area skipped): the run and
    // the stage being played are marked. Told before the frame's observe.
    void noteAssist() { assistNow_ = true; }
    bool runAssisted() const { return runAssisted_; }

    // The split events since they were last cleared, oldest first (at most
    // kMaxPendingEvents are kept).
    const SplitEvents& splitEvents() const { return splitEvents_; }
    void clearSplitEvents() { splitEvents_.clear(); }
    static constexpr size_t kMaxPendingEvents = 64;
    // The last split of this play, for the overlay (hasSplit() false before
    // the first).
    bool hasSplit() const { return hasSplit_; }
    const SplitResult& lastSplit() const { return lastSplit_; }

    // Practice counts for nothing (until play is back on the title).
    void startPractice() { practice_ = true; }
    bool practising() const { return practice_; }

    // For the overlay: the stage and the play since the title.
    bool playing() const { return playing_; }
    // The play since the title can still count as a run.
    bool countsAsRun() const { return isRun_; }
    int32_t stage() const { return stage_; }
    int64_t stageDeaths() const { return stageDeaths_; }
    int64_t runDeaths() const { return run_.totalDeaths(); }
    int64_t runFrames() const { return run_.totalFrames(); }
    // Set when a run reached the ending; the program shows its summary once
    // the game is back on the title and then clears it.
    bool runSummaryPending = false;

private:
    void start(const Game& g, bool fromTitle);
    void finishStage(bool endsRun);
    void startSubject();
    void split(const std::string& name, bool finishesStage, bool finishesRun);
    void tell(SplitEventKind kind, const std::string& name, int64_t frames, const SplitResult& result);

    int32_t lastMode_ = 100;
    bool playing_ = false;    // from a start until back on the title or the ending
    bool counting_ = false;   // and it counts for the record
    bool isRun_ = false;
    bool practice_ = false;
    int32_t stage_ = -1;
    // The player's last place inside the area's picture, for deaths the
    // game reports from off it (a pipe parks the player far away).
    int32_t lastX_ = 0, lastY_ = 0;
    int64_t stageFrames_ = 0, stageDeaths_ = 0;
    RunSummary run_;
    // The splits of this run and of this stage so far, and the areas of the
    // stage reached.
    SplitTimes runSplits_, stageSplits_;
    std::set<std::string> reached_;
    AreaKeyInts areaKey_;
    std::string areaName_;
    bool assistNow_ = false, runAssisted_ = false, stageAssisted_ = false;
    SplitEvents splitEvents_;
    bool hasSplit_ = false;
    SplitResult lastSplit_;
};
