// Replay files: per-frame keys as runs of frames, an optional seed, and the
// #expect lines that --check verifies.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/keys.h"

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
    // "#area NAME HASH": recorded on a player's area file (--area), named
    // without its folder, with the digest of its text (and of those that
    // follow it); empty for the shipped areas.
    std::string areaName, areaHash;
    int32_t areaLine = 0;
    int64_t totalFrames() const;
};

// Parses a replay. On failure returns false and sets `error` to one line
// naming the line and what is wrong.
bool parseReplay(const std::string& text, const std::string& fileName, Replay& out, std::string& error);
std::string formatReplay(const Replay& replay);
// The keys of a run as a replay line writes them: "right+z", or "-".
std::string keysToText(const KeySet& keys);
// "left", "z", "f1", "0"... to a scan code; -1 for an unknown name.
int32_t keyNameToScanCode(const std::string& name);
// The keys a recording keeps: those with a name, with the numeric pad's
// arrows and the pad recorded as the arrow keys.
KeySet recordableKeys(const KeySet& live);
// A whole decimal number of at most 18 digits, with an optional minus.
bool parseInt64(const std::string& s, int64_t& out);
