#include "program/replay_cursor.h"

const std::vector<ReplayRun> ReplayCursor::kNoRuns;

ReplayCursor::ReplayCursor(const std::vector<ReplayRun>& runs) : runs_(&runs) {
    left_ = runs.empty() ? 0 : runs[0].frames;
    while (run_ < runs_->size() && left_ <= 0) {
        ++run_;
        if (run_ < runs_->size()) left_ = (*runs_)[run_].frames;
    }
}

const KeySet& ReplayCursor::next() {
    ++frames_;
    if (done()) {
        keys_ = KeySet{};
        return keys_;
    }
    keys_ = (*runs_)[run_].keys.keySet();
    // On to the next run with frames once this one is spent, so that done()
    // says at once when the last frame has been handed out.
    if (--left_ <= 0) {
        do {
            ++run_;
            if (run_ < runs_->size()) left_ = (*runs_)[run_].frames;
        } while (run_ < runs_->size() && left_ <= 0);
    }
    return keys_;
}
