#include "program/session.h"

#include "game/game.h"
#include "game/harm.h"
#include "game/kinds.h"
#include "game/stage/catalogue.h"

RecordLayout catalogueRecordLayout() {
    RecordLayout layout;
    for (const CatalogueStage& s : catalogueStages()) layout.stages.push_back({s.name, {}});
    for (const CatalogueArea& a : catalogueAreas()) layout.stages[a.stage].areas.push_back(a.name);
    return layout;
}

DeathCause causeOfHarm(int32_t harmCause, int32_t harmCode) {
    const int32_t code = harmCode >= 0 && harmCode <= kMaxCauseNumber ? harmCode : 0;
    switch (harmCause) {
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
    if (g.gameMode == kModeIntro) start(g, false);
}

void RecordKeeper::start(const Game& g, bool fromTitle) {
    playing_ = true;
    stage_ = catalogueStageIndex(g.stageWorld, g.stageLevel);
    counting_ = !practice_ && g.randomStageMode == 0 && stage_ >= 0;
    isRun_ = counting_ && fromTitle && g.stageWorld == 1 && g.stageLevel == 1;
    stageFrames_ = 0, stageDeaths_ = 0;
    run_ = RunSummary{};
}

void RecordKeeper::finishStage() {
    if (counting_ && stage_ >= 0) noteStageFinished(record, stageNameAt(stage_), stageFrames_, stageDeaths_);
    stageFrames_ = 0, stageDeaths_ = 0;
}

RecordEvents RecordKeeper::observe(const Game& g, const FrameOutput& out) {
    RecordEvents ev;
    const int32_t mode = g.gameMode;
    if (lastMode_ == kModeTitle && mode == kModeIntro) start(g, true);
    lastMode_ = mode;
    if (!playing_) return ev;

    if (mode == kModeTitle) {
        // F1, or the credits' end: whatever was not finished stays unfinished.
        playing_ = counting_ = isRun_ = practice_ = false;
        ev.leftPlay = true;
        return ev;
    }
    if (mode == kModeEnding) {
        finishStage();
        ev.stageFinished = counting_;
        if (isRun_) {
            noteRunFinished(record, run_);
            runSummaryPending = true;
            ev.runFinished = true;
        }
        playing_ = counting_ = isRun_ = false;
        practice_ = false;
        return ev;
    }

    const int32_t stage = catalogueStageIndex(g.stageWorld, g.stageLevel);
    if (stage != stage_) {
        // On to the next stage's intro.
        finishStage();
        ev.stageFinished = counting_;
        stage_ = stage;
        if (stage_ < 0) counting_ = isRun_ = false;
    }
    if (stage_ < 0) return ev;
    const std::string stageName = stageNameAt(stage_);
    RunStage* runStage = run_.of(stageName);
    stageFrames_ += 1;
    if (runStage) runStage->frames += 1;
    if (counting_) notePlayFrames(record, stageName, 1);
    const int32_t x = (g.scrollX + g.player.x) / 100, y = (g.scrollY + g.player.y) / 100;
    if (g.gameMode == kModePlay && onMap(x, y)) lastX_ = x, lastY_ = y;
    if (out.died) {
        stageDeaths_ += 1;
        if (runStage) runStage->deaths += 1;
        if (counting_) {
            const bool on = onMap(out.deathX, out.deathY);
            noteDeath(record, catalogueAreaName({g.stageWorld, g.stageLevel, g.stageArea}), stageName,
                      causeOfHarm(out.deathCause, out.deathCode), on ? out.deathX : lastX_, on ? out.deathY : lastY_);
            ev.died = true;
        }
    }
    return ev;
}
