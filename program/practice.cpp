#include "program/practice.h"

#include "game/game.h"
#include "game/kinds.h"
#include "program/options.h"
#include "program/session.h"
#include "save/record.h"

void Practice::begin(RecordKeeper& keeper) {
    active_ = true;
    keeper.startPractice();
}

void Practice::start(Game& g, RecordKeeper& keeper, int32_t area) {
    int32_t w = 1, l = 1, a = 0;
    parseStageKey(areaName(area), w, l, a);
    // As --stage starts a stage, as if the title had started it.
    g.stageWorld = w, g.stageLevel = l, g.stageArea = a, g.randomStageMode = 0;
    g.gameMode = kModeIntro, g.lives = 2, g.checkpointsPassed = 0, g.modeTimer = 0, g.stageReady = 0;
    begin(keeper);
}

void Practice::afterStep(Game& g) {
    if (!active_) return;
    if (g.gameMode == kModeTitle || g.gameMode == kModeEnding) {
        active_ = false;
        ghosts_.stop();
    } else {
        // Endless lives: each intro shows the lives the practice began with.
        if (g.gameMode == kModeIntro && g.lives < 2) g.lives = 2;
        ghosts_.observe(g);
    }
}

void Practice::overPicture(const Game& g, Canvas& canvas, bool ghostOn) const {
    if (active_ && ghostOn && g.gameMode == kModePlay && g.stageReady >= 1)
        if (std::optional<GhostView> ghost = ghosts_.view()) drawGhost(g, canvas, *ghost);
}
