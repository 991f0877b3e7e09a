// The moments a speedrun timer splits at, as the record keeper sees them in
// the frames (program/session.h): a run (or a stage played alone) starts,
// reaches a split point, finishes, or is given up. Each frame's events come
// in the order they happened, with the game frames since the start, so a
// replay gives the same events at the same frames as the play it records.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "save/splits.h"

enum class SplitEventKind : int32_t {
    kStart,    // the run (or the stage) starts: its frame 0
    kSplit,    // a split point reached: an area entered for the first time in its stage, a stage finished
    kFinish,   // the last split: the run reached the ending (or a stage played alone was finished)
    kReset,    // given up unfinished: back on the title
};

struct SplitEvent {
    SplitEventKind kind = SplitEventKind::kSplit;
    bool run = false;           // of a run from 1-1; else of a stage played alone
    std::string subject;        // "run", or the stage's name ("1-2")
    std::string name;           // the split point's name (kSplit, kFinish)
    int64_t frames = 0;         // game frames since the start
    bool assisted = false;      // the run (or stage) has used assist so far
    SplitResult result;         // against the personal best before it (kSplit, kFinish)
};
using SplitEvents = std::vector<SplitEvent>;
