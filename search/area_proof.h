// Proving that an area can be finished: a run of keys a player could press,
// from the moment the area is ready to play (after its intro), that finishes
// it with no life lost. The game's set of areas (Game::areas: an area file
// and those it names to follow it) says where the finish is:
// - the play leaves the set: the goal of its last area leads to a stage
//   that no file makes, or the player enters an area the set has no map of
//   (not from an area with a goal pole, nor through a castle's clay pipe
//   back to its gate);
// - the goal pole or a castle walk with no stage of the set after it, or
//   the ending;
// - in an area without a goal pole, an area of the set that comes later in
//   the order of play (the way on through a pipe, a launch or a door; a way
//   back to an earlier area, or into the same map entered elsewhere, is not
//   an end, and an area with a goal pole ends only there, whatever bonus
//   rooms it has).
// A following area of the set is played on to its own finish.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/keys.h"

struct Game;

// What the area's first ready frame says: the area played and the lives.
struct AreaStart {
    int32_t world = 0, level = 0, area = 0, lives = 0;
    int32_t order = -1;   // the area's place in the game's set of areas; -1 for one not in it
    bool hasGoal = false; // a goal pole stands in it
};
AreaStart areaStartOf(const Game& ready);
// The area is ready to play: in play, the stage built and the intro over.
bool areaReady(const Game& g);
// The state finishes the area that started as `start`.
bool areaFinished(const Game& g, const AreaStart& start);
// The state has lost a life since the start.
bool lifeLost(const Game& g, const AreaStart& start);

// How the proof search goes: passes of the beam search with wider and wider
// beams, each given up when its best state has made no progress for
// `stallLayers` layers or after `maxLayers` layers. Every key set is held for
// `step` frames at least (the last one may be cut short by the finish).
struct ProveSchedule {
    int32_t step = 4;
    std::vector<int32_t> beams = {100, 300, 1000};
    int32_t stallLayers = 100;
    int32_t maxLayers = 3000;
};

// Where a proof search is, after each layer.
struct ProveProgress {
    int32_t pass = 0, passes = 0;   // pass 1..passes
    int32_t beam = 0;
    int32_t layer = 0;
    int64_t bestX = 0;              // the furthest world x any pass reached
};

struct ProveResult {
    bool found = false;
    bool outOfTime = false;
    std::vector<KeySet> keySets;
    std::vector<int32_t> keys;      // an index into keySets for every frame after the ready state
    int32_t pass = 0;               // the pass that found it
    int64_t bestX = 0;
};

// Searches from `ready` (a state where areaReady holds). `outOfTime` is asked
// often and ends the search when it says so; `report` hears of every layer.
ProveResult proveArea(const Game& ready, const ProveSchedule& schedule, const std::function<bool()>& outOfTime,
                      const std::function<void(const ProveProgress&)>& report);
