// The program: start-up, the frame loop, and the options of the headless
// driver (replays, recording, traces, state dumps, screenshots).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit.h"

struct Game;

// One run of frames that hold the same keys.
struct ReplayRun {
    int32_t frames = 0;
    KeySet keys;
};

// An expectation checked by --check: after `frame` (0 = the last frame run),
// the trace value of `key` must read `value`.
struct ReplayExpect {
    int32_t frame = 0;
    int32_t line = 0;
    std::string key, value;
};

struct Replay {
    bool hasSeed = false;
    uint64_t seed = 0;
    std::vector<ReplayRun> runs;
    std::vector<ReplayExpect> expects;
    int64_t totalFrames() const;
};

// Parses a replay. On failure returns false and sets `error` to one line
// naming the line and what is wrong.
bool parseReplay(const std::string& text, const std::string& fileName, Replay& out, std::string& error);
std::string formatReplay(const Replay& replay);
// "left", "z", "f1", "0"... to a scan code; -1 for an unknown name.
int32_t keyNameToScanCode(const std::string& name);

// The trace line and the dump object of the current state, as JSON.
std::string traceJson(const Game& g, int64_t frame, const std::vector<std::string>& sounds);
std::string dumpJson(const Game& g, int64_t frame, const std::vector<std::string>& sounds);
// The trace values as key/value text pairs (numbers as digits, strings bare).
std::vector<std::pair<std::string, std::string>> traceValues(const Game& g, int64_t frame,
                                                             const std::vector<std::string>& sounds);

// The start-up sequence on a kit: configure, init, load assets, default font.
// Returns false when the kit fails to start.
bool startGame(Game& g, Kit& kit);

int runProgram(int argc, char** argv);
