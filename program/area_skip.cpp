/*
 * Works out where an area skip leads and carries it out when the skip key arrives. skipTarget
 * finds the game's area in the catalogue and scans the entries after it, using onTheWay to pass
 * over side areas and dead ends and endsTheGame to send the clear-switch area to the ending.
 * takeAreaSkip removes the key from the frame's input, checks canSkipNow, and then either asks for
 * the ending or enters the target area with the lives kept. SkipOffer counts deaths per area name
 * from the moment play leaves the title, and combines that count with the same two checks.
 */
#include "program/area_skip.h"

#include "game/game.h"
#include "game/kinds.h"
#include "game/stage/area_text.h"

namespace {

// An area on the stage's way: numbered below 5 (the game's side areas are
// 5 and up) and not one whose deaths restart another area (a dead end).
bool onTheWay(const CatalogueArea& a) {
    // Side areas are rejected by number alone, before any definition is read.
    if (a.key.area >= 5) return false;
    // With no definition there are no rows to inspect, so the area counts as on the way.
    if (!a.definition) return true;
    for (const AreaRow& row : a.definition->rows)
        if (row.kind == RowKind::Area && row.arg[0] != a.key.area) return false;
    return true;
}

// An area holding the switch that clears the game: its way ends in the
// credits.
bool endsTheGame(const CatalogueArea& a) {
    if (!a.definition) return false;
    for (const AreaRow& row : a.definition->rows)
        if (row.kind == RowKind::Block && row.arg[2] == kBlockClearSwitch) return true;
    return false;
}

}  // namespace

SkipTarget skipTarget(const Game& g) {
    SkipTarget t;
    const std::vector<CatalogueArea>& areas = catalogueAreas();
    // The area is looked up by world, level and area; when it is not in the catalogue, the result
    // keeps any false and no skip is offered.
    const int32_t here = catalogueAreaIndex({g.stageWorld, g.stageLevel, g.stageArea});
    if (here < 0) return t;
    const int32_t stage = areas[here].stage;
    // This is checked before the scan, so an area holding the clear switch always leads to the
    // ending, even when later areas of its stage exist.
    if (endsTheGame(areas[here])) {
        t.any = t.ending = true;
        return t;
    }
    // Example: here is index 3 of stage 1, index 4 is a stage 1 area numbered 5 (skipped) and
    // index 5 belongs to stage 2; the result is the first catalogue entry of stage 2, which need
    // not be index 5.
    for (size_t a = static_cast<size_t>(here) + 1; a < areas.size(); ++a) {
        if (areas[a].stage == stage && !onTheWay(areas[a])) continue;
        if (areas[a].stage != stage) {
            // The next stage, from its first area.
            for (const CatalogueArea& first : areas)
                if (first.stage == areas[a].stage) {
                    t.any = true, t.key = first.key;
                    return t;
                }
        }
        t.any = true, t.key = areas[a].key;
        return t;
    }
    // No later catalogue entry: the last stage, so the skip goes to the ending.
    t.any = t.ending = true;
    return t;
}

bool canSkipNow(const Game& g) {
    if (g.randomStageMode != 0) return false;
    return g.gameMode == kModeIntro || (g.gameMode == kModePlay && g.player.state == kStateDying);
}

bool takeAreaSkip(Game& g, FrameInput& in) {
    if (!in.keys.down[kKeySkipArea]) return false;
    // The key is cleared before the checks, so the game never sees it, even when the skip is
    // refused.
    in.keys.down[kKeySkipArea] = 0;
    if (!canSkipNow(g)) return false;
    const SkipTarget t = skipTarget(g);
    if (!t.any) return false;
    // Any area change already pending is dropped, so only the skip's target is entered.
    g.areaChangePending = 0;
    if (t.ending) {
        g.endingRequest = 1;
        g.modeTimer = 0;
        return true;
    }
    // The lives are read before enterStage and written back after it, so the skip leaves them as
    // they were.
    const int32_t lives = g.lives;
    enterStage(g, t.key);
    g.lives = lives;
    return true;
}

void SkipOffer::afterStep(const Game& g, const FrameOutput& out) {
    if (g.gameMode == kModeTitle) {
        // Going back to the title starts every count again from zero.
        deaths_.clear();
        return;
    }
    if (!out.died) return;
    // Deaths are keyed by the area's catalogue name; the first death creates the entry at zero
    // before it is incremented.
    int32_t& n = deaths_[catalogueAreaName({g.stageWorld, g.stageLevel, g.stageArea})];
    // The count stops at a million, so it can never overflow.
    if (n < 1000000) n += 1;
}

int32_t SkipOffer::deathsHere(const Game& g) const {
    const auto it = deaths_.find(catalogueAreaName({g.stageWorld, g.stageLevel, g.stageArea}));
    return it == deaths_.end() ? 0 : it->second;
}

bool SkipOffer::offered(const Game& g, int32_t afterDeaths) const {
    // An afterDeaths of 0 or less never offers the skip, and nothing else is checked in that case.
    return afterDeaths > 0 && canSkipNow(g) && skipTarget(g).any && deathsHere(g) >= afterDeaths;
}
