// Where the frame loop takes each frame's keys from: the live devices
// (through the player's features, whose screens may take a frame), a
// replay, nothing at all (a headless run without a replay), or any of these
// kept as a recording. The loop asks once per frame, after the window's
// messages and its pause.
#pragma once
#include <functional>
#include <memory>

#include "platform/keys.h"
#include "program/replay.h"
#include "program/replay_cursor.h"

class Canvas;
class Kit;
class PlayerFeatures;
struct Game;

class InputSource {
public:
    virtual ~InputSource() = default;
    // No frames are left (the end of a replay that ends the run).
    virtual bool finished() const { return false; }
    // The game's keys of the next frame into `keys`; false when the frame
    // was taken by one of the program's screens (the game is not stepped).
    virtual bool nextKeys(Game& g, KeySet& keys) = 0;
    // Escape ends the game (not while one of the program's screens is open,
    // where it goes back one screen, also while the window is paused).
    virtual bool escapeEndsGame() const { return true; }
};

// The devices, mapped by the settings; the program's screens run here.
std::unique_ptr<InputSource> liveInput(Kit& kit, Canvas& canvas, PlayerFeatures& features);
// No keys held, ever.
std::unique_ptr<InputSource> silentInput();
// The replay's keys frame by frame; with `endsRun` the run ends with its
// last frame, otherwise no keys are held after it.
std::unique_ptr<InputSource> replayInput(const Replay& replay, bool endsRun);
// Whatever `from` gives, handed to `keep` frame by frame (--record writes
// it to its file as the run goes, program/recording_file.h).
std::unique_ptr<InputSource> recordedInput(std::unique_ptr<InputSource> from,
                                           std::function<void(const KeySet&)> keep);
// Whatever `from` gives, appended to `recording` run by run.
std::unique_ptr<InputSource> recordedInput(std::unique_ptr<InputSource> from, Replay& recording);
