// The beam search: finds keys that play the game from a state to a goal.
//
// The game is deterministic: the same state and keys give the same frames, so
// a state can be copied and played on with different keys. From the start
// state the search tries short runs of held keys (right, jump, wait, down...)
// layer by layer: every kept state is played on with each key set for `step`
// frames (a run a player could hold: a search's keys change at most every
// `step` frames), the most advanced distinct states are kept, and the search
// stops at the first frame that meets the goal.
//
// It steps the game alone (stepGame), nothing else: no kit, no pictures, no
// sounds, so any number of searches may run side by side.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/keys.h"

struct Game;

struct SearchOptions {
    std::vector<KeySet> keySets;      // the key sets tried, each held for a whole step
    int32_t step = 4;                 // frames per step
    int32_t beam = 500;               // states kept per layer
    int32_t steps = 400;              // layers at most
    int64_t fallY = 38000;            // a falling player below this y is lost
    // Met at the end of a frame: the search ends there. Tested before a state
    // is dropped as lost, so a trap can be a goal too.
    std::function<bool(const Game&)> goal;
    // More states to drop (none when empty).
    std::function<bool(const Game&)> avoid;
    // How far on a state is; more is better. A state already on its way
    // (pipe travel, goal pole, castle walk) always counts as further.
    std::function<int64_t(const Game&)> progress;
};

// What a finished layer looks like, for a progress report.
struct SearchLayer {
    int32_t depth = 0;                // layers done
    int32_t states = 0;               // states kept
    int64_t bestProgress = 0;         // the best kept state's progress
};

struct SearchHooks {
    // Asked before each state is played on: true ends the search, unfinished.
    std::function<bool()> stop;
    std::function<void(const SearchLayer&)> layerDone;
};

struct SearchResult {
    bool found = false;
    bool stopped = false;             // ended by the stop hook
    // The key set (an index into keySets) of every frame after the start:
    // the way to the goal, else the way to the furthest state of the last layer.
    std::vector<int32_t> keys;
    int64_t bestProgress = 0;         // of that furthest state
    int32_t layers = 0;
};

// The bonus a state on its way gets on top of its progress.
constexpr int64_t kCommittedBonus = int64_t(1) << 40;

SearchResult beamSearch(const Game& start, const SearchOptions& o, const SearchHooks& hooks = {});

// The keys of a search as runs: each a key set index and how many frames in a row.
struct KeyRun {
    int32_t frames = 0;
    int32_t keySet = 0;
};
std::vector<KeyRun> keyRunsOf(const std::vector<int32_t>& keys);

// The key sets a search tries unless told otherwise: none, right, right+z,
// left, left+z, z, down.
std::vector<KeySet> defaultSearchKeySets();
