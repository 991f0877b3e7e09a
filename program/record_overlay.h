// The record overlay: the stage, its deaths and the run's deaths and time in
// the picture's corner during play, switched by its key (Tab by default) or
// shown from the start with --overlay.
#pragma once
#include "platform/keys.h"
#include "save/settings.h"

class Canvas;
class RecordKeeper;
struct Game;

class RecordOverlay {
public:
    explicit RecordOverlay(bool shown = false) : shown_(shown) {}
    // Before a frame of live play: its key newly held switches it.
    void readKeys(const DeviceState& now, const DeviceState& before, const Settings& settings);
    // Over the game's picture, in play and at intros.
    void overPicture(const Game& g, Canvas& canvas, const RecordKeeper& keeper, bool practice) const;

    bool shown() const { return shown_; }
    void show(bool on) { shown_ = on; }

private:
    bool shown_ = false;
};
