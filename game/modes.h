// Names for the game's mode numbers and the hint window's phases; the
// numbers are the values the data and the traces use.
#pragma once
#include <cstdint>

enum GameMode : int32_t {
    kModePlay = 1,
    kModeEnding = 2,
    kModeIntro = 10,
    kModeTitle = 100,
};

enum HintPhase : int32_t {
    kHintClosed = 0,
    kHintOpening = 1,   // the window grows downward
    kHintText = 2,      // the text is shown (one frame; the key wait follows)
    kHintClosing = 3,   // the top edge moves down
};
