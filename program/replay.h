// Replay files: per-frame keys as runs of frames, an optional seed, and the
// #expect lines that --check verifies.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

// The keys a replay line can name, one bit each: a run keeps its keys in four
// bytes, so a long replay takes little more memory than its text.
struct ReplayKeys {
    uint32_t bits = 0;
    ReplayKeys() = default;
    // The keys of `keys` that have a name (any other is not kept).
    ReplayKeys(const KeySet& keys);
    KeySet keySet() const;
    bool holds(int32_t scanCode) const;
    bool operator==(const ReplayKeys&) const = default;
};

// The most frames one line of a replay may hold (about five weeks of play).
constexpr int64_t kMaxRunFrames = 100000000;

// One run of frames that hold the same keys.
struct ReplayRun {
    int32_t frames = 0;
    ReplayKeys keys;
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

// The parser fed one line at a time, for a file read as it comes: `line`
// and `finish` return false with `error()` naming the line and the fault.
class ReplayReader {
public:
    ReplayReader(const std::string& fileName, Replay& out);
    bool line(std::string_view text);
    bool finish();
    const std::string& error() const { return error_; }
    int32_t lines() const { return lineNo_; }   // read so far

private:
    bool fail(const std::string& what);
    std::string fileName_;
    Replay& out_;
    std::string error_;
    int32_t lineNo_ = 0;
    bool sawHeader_ = false;
};

// The most text a replay file may hold (a run of hours is a few megabytes)
// and the longest line.
constexpr int64_t kReplayFileLimit = int64_t{64} << 20;
constexpr int64_t kReplayLineLimit = 4096;
// Reads the replay file at `path` line by line as it parses it. Only a
// regular file of at most kReplayFileLimit bytes is read; false with one
// line in `error` (naming the file) otherwise.
bool readReplayFile(const std::string& path, Replay& out, std::string& error);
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
