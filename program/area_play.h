// While a player's area file is played (--area): the end of the play at the
// last area's goal, and a new save of its files, which builds the area again
// at its intro.
#pragma once
#include <cstdint>
#include <string>

#include "program/area_files.h"

struct Game;
class Notices;

class AreaPlay {
public:
    // `chain` is what the game plays (Game::areas points at its set) and is
    // replaced in place on a new save; `shipped` is played after the end in
    // a window. `reloadEvery`: look at the files every so many frames (0:
    // never; -1: every 10 frames in a window with live keys, else never).
    AreaPlay(std::string path, AreaChain& chain, const AreaSet& shipped, bool live, int32_t reloadEvery);

    // After each frame's step.
    void afterStep(Game& g, Notices& notices);
    // The play has ended (at the goal of the last area, without a window).
    const bool& ended() const { return ended_; }

private:
    std::string path_;
    AreaChain& chain_;
    const AreaSet& shipped_;
    bool live_;
    bool ended_ = false;
    int32_t every_ = 0, sinceLook_ = 0;
    AreaWatch watch_;
};
