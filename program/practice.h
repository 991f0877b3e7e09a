// Practice: an area started from its death map (or --practice) with endless
// lives and nothing counted in the record, until play is back on the title
// or reaches the ending; its ghost (program/ghost.cpp) shows the previous
// try in the area.
#pragma once
#include <cstdint>

#include "program/ghost.h"

class Canvas;
class RecordKeeper;
struct Game;

class Practice {
public:
    // Practice of what the game is about to play (--practice).
    void begin(RecordKeeper& keeper);
    // Practice of an area (its number in the record), started now at its
    // intro as --stage starts a stage.
    void start(Game& g, RecordKeeper& keeper, int32_t area);
    // Right after each frame's step: ends with the title or the ending,
    // otherwise tops the lives up at each intro and follows the try.
    void afterStep(Game& g);
    // The ghost over the game's picture in play, when it is switched on.
    void overPicture(const Game& g, Canvas& canvas, bool ghostOn) const;
    // The program ends: the tries are let go.
    void end() { ghosts_.stop(); }

    bool active() const { return active_; }
    GhostKeeper& ghosts() { return ghosts_; }

private:
    bool active_ = false;
    GhostKeeper ghosts_;
};
