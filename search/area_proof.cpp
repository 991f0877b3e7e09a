#include "search/area_proof.h"

#include <algorithm>

#include "game/game.h"
#include "game/kinds.h"
#include "game/stage/catalogue.h"
#include "game/stage/world.h"
#include "search/beam_search.h"

AreaStart areaStartOf(const Game& ready) {
    AreaStart s{ready.stageWorld, ready.stageLevel, ready.stageArea, ready.lives,
                catalogueAreaIndex(areaSetOf(ready), {ready.stageWorld, ready.stageLevel, ready.stageArea})};
    for (int32_t i = 0; i < kFixtureSlots; ++i) s.hasGoal = s.hasGoal || ready.fixtures.kind[i] == kFixtureGoal;
    return s;
}

bool areaReady(const Game& g) { return g.gameMode == kModePlay && g.stageReady == 1; }

bool lifeLost(const Game& g, const AreaStart& start) { return g.lives < start.lives; }

namespace {

bool inSet(const AreaSet& set, int32_t world, int32_t level, int32_t area) {
    return findAreaDefinition(set, {world, level, area}) != nullptr;
}

// The goal pole or a castle walk, with no stage of the set after it.
bool lastGoal(const Game& g, const AreaSet& set) {
    switch (g.player.state) {
    case kStateGoalPole: return !inSet(set, g.stageWorld, g.stageLevel + 1, 0);
    case kStateCastleWalk: return !inSet(set, g.stageWorld + 1, 1, 0);
    case kStateLastCastleWalk: return true;
    default: return false;
    }
}

// A castle's clay pipes lead back to its gate: they add this to the area
// (the player's pipe run); the castle's first area answers to that one too.
constexpr int32_t kBackToTheGate = 10;

// Play has gone to an area the set has no map of. Another stage is the way
// on (the goal of the set's last area leads there). In the same stage it is
// the way on too (a room's way out, the way down into the next area), except
// from an area with a goal pole, which ends only there, and through a clay
// pipe back to the gate, which starts the castle over (2-4-2 proven alone is
// finished at its switch, not in its first pipe).
bool wayOnOutOfSet(const Game& g, const AreaStart& start) {
    if (g.stageWorld != start.world || g.stageLevel != start.level) return true;
    return !start.hasGoal && g.stageArea != start.area + kBackToTheGate;
}

}  // namespace

bool areaFinished(const Game& g, const AreaStart& start) {
    if (lifeLost(g, start)) return false;
    if (g.gameMode == kModeEnding) return true;
    const AreaSet& set = areaSetOf(g);
    if (!inSet(set, g.stageWorld, g.stageLevel, g.stageArea)) return wayOnOutOfSet(g, start);
    if (g.gameMode != kModePlay || g.player.life < 1 || g.player.state == kStateDying) return false;
    if (lastGoal(g, set)) return true;
    if (start.hasGoal || g.stageWorld != start.world || g.stageLevel != start.level || g.stageArea == start.area)
        return false;
    return catalogueAreaIndex(set, {g.stageWorld, g.stageLevel, g.stageArea}) > start.order;
}

namespace {

// Below this y a falling player has missed every floor of the map: the top of
// the lowest row with ground, blocks, pipes or lifts in it, plus 1500 (so a
// player is lost a little below row 13 in an area whose ground is row 13).
int64_t fallLineOf(const Game& g) {
    int32_t lowest = 13;
    for (int32_t r = 14; r < kMapRows; ++r)
        for (int32_t c = 0; c < kMapColumns; ++c) {
            const int32_t t = g.tileMap[r][c];
            if ((t >= 1 && t <= 8) || (t >= 10 && t <= 29) || (t >= 40 && t <= 44)) lowest = r;
        }
    return int64_t(2900) * lowest - 1200 + 1500;
}

// One pass with one beam width; `bestX` keeps the furthest x of every pass.
SearchResult provePass(const Game& ready, const ProveSchedule& schedule, SearchOptions& options, int32_t pass,
                       const std::function<bool()>& outOfTime,
                       const std::function<void(const ProveProgress&)>& report, int64_t& bestX) {
    int32_t improvedAt = 0, layer = 0;
    int64_t passBest = INT64_MIN;
    SearchHooks hooks;
    hooks.stop = [&] { return outOfTime() || layer - improvedAt > schedule.stallLayers; };
    hooks.layerDone = [&](const SearchLayer& l) {
        layer = l.depth;
        if (l.bestProgress > passBest) passBest = l.bestProgress, improvedAt = l.depth;
        bestX = std::max(bestX, l.bestProgress & (kCommittedBonus - 1));
        if (report) report({pass, static_cast<int32_t>(schedule.beams.size()), options.beam, l.depth, bestX});
    };
    return beamSearch(ready, options, hooks);
}

}  // namespace

ProveResult proveArea(const Game& ready, const ProveSchedule& schedule, const std::function<bool()>& outOfTime,
                      const std::function<void(const ProveProgress&)>& report) {
    const AreaStart start = areaStartOf(ready);
    ProveResult result;
    result.keySets = defaultSearchKeySets();
    SearchOptions options;
    options.keySets = result.keySets;
    options.step = schedule.step;
    options.steps = schedule.maxLayers;
    options.fallY = fallLineOf(ready);
    options.goal = [&](const Game& g) { return areaFinished(g, start); };
    options.progress = [](const Game& g) { return int64_t(g.player.x) + g.scrollX; };
    for (size_t i = 0; i < schedule.beams.size() && !result.found; ++i) {
        options.beam = schedule.beams[i];
        const SearchResult r =
            provePass(ready, schedule, options, static_cast<int32_t>(i) + 1, outOfTime, report, result.bestX);
        if (r.found) {
            result.found = true;
            result.keys = r.keys;
            result.pass = static_cast<int32_t>(i) + 1;
        } else if (outOfTime()) {
            result.outOfTime = true;
            break;
        }
    }
    return result;
}
