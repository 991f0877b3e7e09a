/*
 * Turns the game's frames into the player's record. RecordKeeper::observe, called each frame,
 * follows the game mode and the catalogue stage to start, split, finish or abandon a subject: a
 * run, when play starts from the title at world 1 level 1, or otherwise a stage played alone. It
 * counts frames and deaths for the stage and the run, notes play time and deaths with their cause
 * and place, and queues split events, keeping at most kMaxPendingEvents. catalogueRecordLayout and
 * causeOfHarm put the catalogue's stages and the game's harm codes into the record's terms.
 */
#include "program/session.h"

#include "game/game.h"
#include "game/harm.h"
#include "game/kinds.h"
#include "game/stage/catalogue.h"

RecordLayout catalogueRecordLayout() {
    RecordLayout layout;
    for (const CatalogueStage& s : catalogueStages()) layout.stages.push_back({s.name, {}});
    // Each area is put under the stage its index names, so that index must be within the
    // catalogue's stages.
    for (const CatalogueArea& a : catalogueAreas()) layout.stages[a.stage].areas.push_back(a.name);
    return layout;
}

DeathCause causeOfHarm(int32_t harmCause, int32_t harmCode) {
    // A code outside 0..kMaxCauseNumber becomes 0.
    const int32_t code = harmCode >= 0 && harmCode <= kMaxCauseNumber ? harmCode : 0;
    switch (harmCause) {
    // Enemies and items share one cause; falls, lava and giving up keep no code.
    case kHarmEnemy:
    case kHarmItem: return {kCauseEnemy, code};
    case kHarmBlock: return {kCauseBlock, code};
    case kHarmFixture: return {kCauseFixture, code};
    case kHarmLift: return {kCauseLift, code};
    case kHarmPipe: return {kCausePipe, code};
    case kHarmFall: return {kCauseFall, 0};
    case kHarmLava: return {kCauseLava, 0};
    case kHarmGiveUp: return {kCauseGiveUp, 0};
    default: return {kCauseOther, 0};
    }
}

namespace {

std::string stageNameAt(int32_t stage) {
    const std::vector<CatalogueStage>& stages = catalogueStages();
    return stage >= 0 && stage < static_cast<int32_t>(stages.size()) ? stages[stage].name : "";
}

// Inside an area's picture, with room for a fall below it: world pixels.
bool onMap(int32_t x, int32_t y) { return x >= 0 && x < 1000000 && y >= -40 && y < 17 * 29 + 80; }

}  // namespace

void RecordKeeper::begin(const Game& g) {
    lastMode_ = g.gameMode;
    // Play already at an intro is started as not from the title, so it can never count as a run.
    if (g.gameMode == kModeIntro) start(g, false);
}

void RecordKeeper::start(const Game& g, bool fromTitle) {
    playing_ = true;
    stage_ = catalogueStageIndex(g.stageWorld, g.stageLevel);
    // Practice, random stage mode and stages outside the catalogue are not counted.
    counting_ = !practice_ && g.randomStageMode == 0 && stage_ >= 0;
    // Only counted play started from the title at world 1 level 1 is a run.
    isRun_ = counting_ && fromTitle && g.stageWorld == 1 && g.stageLevel == 1;
    stageFrames_ = 0, stageDeaths_ = 0;
    run_ = RunSummary{};
    runSplits_.clear();
    runAssisted_ = false;
    hasSplit_ = false;
    startSubject();
}

// A run, or a stage played alone, starts its splits.
void RecordKeeper::startSubject() {
    stageSplits_.clear();
    reached_.clear();
    stageAssisted_ = false;
    if (!counting_) return;
    // A run tells its start once; its later stages do not start it again.
    if (isRun_ && !runSplits_.empty()) return;   // the run goes on into its next stage
    tell(SplitEventKind::kStart, "", 0, SplitResult{});
}

void RecordKeeper::tell(SplitEventKind kind, const std::string& name, int64_t frames, const SplitResult& result) {
    // When the queue is full the oldest event is dropped.
    if (splitEvents_.size() >= kMaxPendingEvents) splitEvents_.erase(splitEvents_.begin());
    SplitEvent e;
    e.kind = kind;
    e.run = isRun_;
    e.subject = isRun_ ? "run" : stageNameAt(stage_);
    e.name = name;
    e.frames = frames;
    e.assisted = isRun_ ? runAssisted_ : stageAssisted_;
    e.result = result;
    splitEvents_.push_back(e);
}

// A split point of the stage (and of the run): its time against the best
// as the record had it, then its segment noted for the golds.
void RecordKeeper::split(const std::string& name, bool finishesStage, bool finishesRun) {
    if (!counting_) return;
    const std::string stageName = stageNameAt(stage_);
    // The split is compared with the record's best before its segment is noted. An assisted stage
    // still gets its result but leaves the record's segments unchanged.
    if (validRecordName(stageName) && stageSplits_.size() < static_cast<size_t>(kMaxSplits)) {
        stageSplits_.push_back({name, stageFrames_});
        const size_t i = stageSplits_.size() - 1;
        const auto known = record.stageSplits.find(stageName);
        const SplitResult result = splitResult(stageSplits_, i, known == record.stageSplits.end() ? SplitRecord{} : known->second);
        if (!stageAssisted_)
            if (SplitRecord* stage = stageSplitsOf(record, stageName)) noteSplitSegment(*stage, stageSplits_, i);
        // Within a run only the run's event is told, so each split gives one event.
        if (!isRun_) {
            tell(finishesStage ? SplitEventKind::kFinish : SplitEventKind::kSplit, name, stageFrames_, result);
            hasSplit_ = true, lastSplit_ = result;
        }
    }
    if (isRun_ && runSplits_.size() < static_cast<size_t>(kMaxSplits)) {
        // A run's split time is the whole run so far, not the stage's frames.
        runSplits_.push_back({name, run_.totalFrames()});
        const size_t i = runSplits_.size() - 1;
        const SplitResult result = splitResult(runSplits_, i, record.runSplits);
        if (!runAssisted_) noteSplitSegment(record.runSplits, runSplits_, i);
        tell(finishesRun ? SplitEventKind::kFinish : SplitEventKind::kSplit, name, result.frames, result);
        hasSplit_ = true, lastSplit_ = result;
    }
}

void RecordKeeper::finishStage(bool endsRun) {
    if (counting_ && stage_ >= 0) {
        const std::string name = stageNameAt(stage_);
        // A finished stage is a split named after the stage itself.
        split(name, true, endsRun);
        if (!stageAssisted_) {
            noteStageFinished(record, name, stageFrames_, stageDeaths_);
            if (SplitRecord* sr = stageSplitsOf(record, name)) noteSplitsFinished(*sr, stageSplits_);
        }
    }
    // The counters start again even when nothing was counted.
    stageFrames_ = 0, stageDeaths_ = 0;
}

RecordEvents RecordKeeper::observe(const Game& g, const FrameOutput& out) {
    RecordEvents ev;
    const int32_t mode = g.gameMode;
    // Only a change from the title to an intro starts a subject that can be a run.
    if (lastMode_ == kModeTitle && mode == kModeIntro) start(g, true);
    lastMode_ = mode;
    // An assist marks both the stage and the run as assisted for the rest of them.
    if (assistNow_ && playing_) runAssisted_ = stageAssisted_ = true;
    assistNow_ = false;
    if (!playing_) return ev;

    if (mode == kModeTitle) {
        // F1, or the credits' end: whatever was not finished stays unfinished.
        if (counting_) tell(SplitEventKind::kReset, "", isRun_ ? run_.totalFrames() : stageFrames_, SplitResult{});
        playing_ = counting_ = isRun_ = practice_ = false;
        ev.leftPlay = true;
        return ev;
    }
    if (mode == kModeEnding) {
        finishStage(isRun_);
        ev.stageFinished = counting_;
        // An assisted run is still finished, but its splits are noted apart from the best.
        if (isRun_) {
            noteRunFinished(record, run_, runAssisted_);
            if (runAssisted_) noteAssistedFinish(record.runSplits, runSplits_);
            else noteSplitsFinished(record.runSplits, runSplits_);
            runSummaryPending = true;
            ev.runFinished = true;
        }
        playing_ = counting_ = isRun_ = false;
        practice_ = false;
        return ev;
    }

    const int32_t stage = catalogueStageIndex(g.stageWorld, g.stageLevel);
    // A change of stage finishes the one left, without ending the run, and starts the next;
    // leaving the catalogue stops counting and ends the run.
    if (stage != stage_) {
        // On to the next stage's intro.
        finishStage(false);
        ev.stageFinished = counting_;
        stage_ = stage;
        if (stage_ < 0) counting_ = isRun_ = false;
        startSubject();
    }
    if (stage_ < 0) return ev;
    // An area entered for the first time in this stage is a split point;
    // the area a stage starts in is its start.
    const AreaKeyInts key{g.stageWorld, g.stageLevel, g.stageArea};
    if (!(key == areaKey_)) {
        areaKey_ = key;
        areaName_ = catalogueAreaName({g.stageWorld, g.stageLevel, g.stageArea});
    }
    // The first entry into an area in this stage is a split, except for the area the stage starts
    // in, where stageFrames_ is still 0; reached_ is emptied at each new subject.
    if (!areaName_.empty() && reached_.insert(areaName_).second && stageFrames_ > 0) split(areaName_, false, false);
    const std::string stageName = stageNameAt(stage_);
    RunStage* runStage = run_.of(stageName);
    // Frames and deaths are summed even when not counted; the record changes only when counting.
    stageFrames_ += 1;
    if (runStage) runStage->frames += 1;
    if (counting_) notePlayFrames(record, stageName, 1);
    // Dividing by 100 gives world pixels, as onMap takes them.
    const int32_t x = (g.scrollX + g.player.x) / 100, y = (g.scrollY + g.player.y) / 100;
    // The last place seen during play stands in for a death whose own place is off the map.
    if (g.gameMode == kModePlay && onMap(x, y)) lastX_ = x, lastY_ = y;
    if (out.died) {
        stageDeaths_ += 1;
        if (runStage) runStage->deaths += 1;
        if (counting_) {
            const bool on = onMap(out.deathX, out.deathY);
            noteDeath(record, areaName_, stageName, causeOfHarm(out.deathCause, out.deathCode),
                      on ? out.deathX : lastX_, on ? out.deathY : lastY_);
            ev.died = true;
        }
    }
    return ev;
}
