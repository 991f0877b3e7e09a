// Steps through a replay's runs frame by frame: each run's keys for as many
// frames as it counts (a run of no frames is passed over), then no keys at
// all once every run is played.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/keys.h"
#include "program/replay.h"

class ReplayCursor {
public:
    ReplayCursor() = default;
    // The runs are read where they are: they outlive the cursor and stay
    // as they are while it steps.
    explicit ReplayCursor(const std::vector<ReplayRun>& runs);
    // The keys of the next frame (kept until the next call).
    const KeySet& next();
    // Every frame of every run has been handed out.
    bool done() const { return run_ >= runs_->size(); }
    // The frames handed out so far (past the end too).
    int64_t frames() const { return frames_; }

private:
    static const std::vector<ReplayRun> kNoRuns;
    const std::vector<ReplayRun>* runs_ = &kNoRuns;
    size_t run_ = 0;        // the run being played
    int32_t left_ = 0;      // its frames still to play
    int64_t frames_ = 0;
    KeySet keys_;           // the frame's keys as next() hands them out
};
