// What looks at the frames as the loop runs them, each registered as the
// options ask: the trace (--trace), the state dumps (--dump), the
// screenshots (--screenshot), the replay's #expect lines (--check), the
// crash recorder and the frame times (--frame-times). Each looks at the
// frame after it has run and changes nothing of the game. One that writes a
// file names a failure to write it in one line and fails the run: the loop
// stops and the program exits with 1.
#pragma once
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "program/crash.h"
#include "program/options.h"
#include "program/replay.h"

class Canvas;
struct Game;
struct FrameInput;

// A frame as the loop ran it: its number (1 for the first), its input and
// the files of the sounds it started.
struct FrameSeen {
    int64_t frame = 0;
    const FrameInput& input;
    const std::vector<std::string>& sounds;
};

class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    // Before the frame numbered `frame` + 1 is run with the input `in`.
    virtual void frameStarts(int64_t /*frame*/, const FrameInput& /*in*/) {}
    // The picture of the frame after `frame` is on its way to the screen.
    virtual void pictureShown(int64_t /*frame*/) {}
    // Right after the frame has run.
    virtual void frameDone(const Game& /*g*/, const FrameSeen& /*f*/) {}
    // The loop has ended after `frames` frames; `sounds` are the last
    // frame's.
    virtual void loopEnded(const Game& /*g*/, int64_t /*frames*/, const std::vector<std::string>& /*sounds*/) {}
    // A file it writes could not be written (the line has been said).
    virtual bool failed() const { return false; }
};

// The trace file, one JSON line a frame. Null, with one line on standard
// error, when the file cannot be written.
std::unique_ptr<FrameObserver> traceWriter(const std::string& path);
// --frame-times: a line as each frame starts and one as the loop ends,
// "wall-clock microseconds since 1970, processor microseconds of the whole
// process", and one "shown" line with the same figures once the first
// frame's picture is on its way to the screen (bench/window_bench.sh reads
// it). Null, with one line on standard error, when it cannot be written.
std::unique_ptr<FrameObserver> frameTimesWriter(const std::string& path);
// The state dumps at their frames. A dump or screenshot whose frame the run
// never reaches fails the run as it ends.
std::unique_ptr<FrameObserver> dumpWriter(const std::vector<FrameFile>& dumps);
// The screenshots at their frames, from the kit's picture.
std::unique_ptr<FrameObserver> screenshotTaker(const Canvas& canvas, const std::vector<FrameFile>& shots);
// Keeps the run so far as a replay for a crash report (program/crash.h).
std::unique_ptr<FrameObserver> crashKeeper(uint64_t seed);

// --check: the replay's #expect lines, each compared after its frame (the
// end's after the loop), a mismatch named on standard error with its line.
class ExpectChecker : public FrameObserver {
public:
    ExpectChecker(const Replay& replay, const std::string& path) : replay_(replay), path_(path) {}
    void frameDone(const Game& g, const FrameSeen& f) override;
    void loopEnded(const Game& g, int64_t frames, const std::vector<std::string>& sounds) override;
    int failures() const { return failures_; }

private:
    void check(const Game& g, int64_t frame, const std::vector<std::string>& sounds, bool isEnd);

    const Replay& replay_;
    std::string path_;
    int failures_ = 0;
};
