/*
 * Keeps the record overlay's text and place up to date. Its key toggles it, and each step rebuilds
 * its lines from the record keeper and places its box. The picture pass then draws it.
 */
#include "program/record_overlay.h"

#include <string>

#include "game/game.h"
#include "game/kinds.h"
#include "platform/shown_text.h"
#include "program/bindings.h"
#include "program/session.h"
#include "render/program_layers.h"
#include "save/record.h"


void RecordOverlay::readKeys(const DeviceState& now, const DeviceState& before, const Settings& settings) {
    // Only the frame on which the key goes down counts, so holding the key does not toggle it
    // again on every frame.
    if (actionNewlyPressed(now, before, settings, kActOverlay)) show(!shown_);
}

void RecordOverlay::afterStep(const Game& g, const RecordKeeper& keeper, bool practice) {
    if (!shown_) return;
    OverlayView& v = view_;
    v.stage = std::to_string(g.stageWorld) + "-" + std::to_string(g.stageLevel);
    v.stageDeaths = keeper.stageDeaths();
    v.runDeaths = keeper.runDeaths();
    v.runTime = formatFrames(keeper.runFrames());
    v.practice = practice;
    v.run = keeper.countsAsRun();
    v.split.clear();
    v.splitLook = kSplitEven;
    const Catalogue& c = texts_ ? *texts_ : englishTexts();
    if (keeper.hasSplit() && !practice) {
        const SplitResult& r = keeper.lastSplit();
        // "SPLIT 1-2-1  -1.23": against the best, or the time where there is none.
        const std::string line = c.text(N_("SPLIT {1}  {2}"));
        if (r.compared) {
            v.split = fillIn(line, {r.name, formatSplitDifference(r.difference)});
            // A gold split shows as gold first; otherwise the sign of the difference picks ahead,
            // behind or even.
            v.splitLook = r.gold ? kSplitGold : r.difference < 0 ? kSplitAhead : r.difference > 0 ? kSplitBehind : kSplitEven;
        } else {
            v.split = fillIn(line, {r.name, formatFrames(r.frames)});
            v.splitLook = r.gold ? kSplitGold : kSplitEven;
        }
    }
    int32_t w = 0, h = 0;
    recordOverlaySize(v, w, h, c);
    // At an intro the picture is black: the corner.
    box_ = g.gameMode == kModePlay ? placeOverlay(g, w, h, placed_ ? &box_ : nullptr) : ScreenBox{6, 4, w, h};
    v.x = box_.x, v.y = box_.y;
    placed_ = true;
}

void RecordOverlay::overPicture(const Game& g, Canvas& canvas, const RecordKeeper& keeper) const {
    const bool inPlay = g.gameMode == kModePlay || g.gameMode == kModeIntro;
    // Draws nothing until afterStep has placed it once since it was shown.
    if (!shown_ || !placed_ || !inPlay || !keeper.playing()) return;
    drawRecordOverlay(canvas, view_);
}
