// --record: the frames' keys written to the file as the run goes, so that a
// crash, a closed terminal or a full disk loses seconds of the recording,
// never the run. The file is made before the first frame (a path that
// cannot be written stops the program before it starts) and starts with
// the replay's header and seed; a run's line is written when the keys
// change, and every 120 frames the run held at that moment is written as it
// stands (the next frame starts a new line with the same keys: the replay
// plays the same) and everything goes to the disk. What is in the file at
// any moment is a whole replay of the run up to its last line.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "game/game.h"
#include "program/frame_observers.h"
#include "program/replay.h"

class RecordingFile : public FrameObserver {
public:
    static constexpr int32_t kFlushFrames = 120;

    RecordingFile() = default;
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;
    ~RecordingFile() override;

    // Makes the file at `path` with the header and the seed (and the area
    // file it is played on, for --area); false after one line naming
    // --record and the file.
    bool open(const std::string& path, uint64_t seed, const std::string& areaName = "",
              const std::string& areaHash = "");
    // One frame's keys, as the input gives them.
    void frame(const KeySet& keys);
    // The last run written and the file closed.
    void loopEnded(const Game& g, int64_t frames, const std::vector<std::string>& sounds) override;
    bool failed() const override { return failed_; }

private:
    void writeRun();
    void fail(const std::string& what);

    std::FILE* file_ = nullptr;
    std::string path_;
    ReplayKeys keys_;
    int32_t runFrames_ = 0;     // of the run not yet written
    int32_t sinceFlush_ = 0;
    bool failed_ = false;
};
