// The record overlay: the stage and its deaths, and the run's deaths and
// time while the play can count as a run (PRACTICE in practice), during
// play, switched by its key (Tab by default; the settings remember it) or
// shown from the start with --overlay. It is placed after each step where
// it covers nothing solid in the frame's view (render/overlay_place.h): the
// top left corner whenever it is clear, else a place that stays put until
// something solid reaches it.
#pragma once
#include "platform/keys.h"
#include "render/overlay_place.h"
#include "render/program_layers.h"
#include "save/settings.h"

class Canvas;
class RecordKeeper;
struct Game;

class RecordOverlay {
public:
    explicit RecordOverlay(bool shown = false) : shown_(shown) {}
    // Before a frame of live play: its key newly held switches it.
    void readKeys(const DeviceState& now, const DeviceState& before, const Settings& settings);
    // Right after each frame's step: its text and its place in the view.
    void afterStep(const Game& g, const RecordKeeper& keeper, bool practice);
    // Over the game's picture, in play and at intros.
    void overPicture(const Game& g, Canvas& canvas, const RecordKeeper& keeper) const;

    bool shown() const { return shown_; }
    void show(bool on) { shown_ = on, placed_ = false; }
    // The texts it is drawn in (the canvas's), for its size; English until set.
    void useTexts(const Catalogue* texts) { texts_ = texts; }

private:
    const Catalogue* texts_ = nullptr;
    bool shown_ = false;
    bool placed_ = false;   // the view below is this frame's
    OverlayView view_;
    ScreenBox box_;
};
