// The player's settings, kept and applied: read once at the start (for a
// window with live keys, or a named --settings file), given to the kit (the
// volumes, the window's own keys, its size), and written back whenever they
// differ from the file: as the settings screen is left (however it is left),
// and as the program ends (the ghost's and the overlay's switches, and a
// screen left open when the window was closed).
#pragma once
#include <string>

#include "platform/backends.h"
#include "save/settings.h"
#include "save/storage.h"

class Kit;
class Notices;
struct Options;

class PlayerSettings {
public:
    // Problems are told through `notices`.
    explicit PlayerSettings(Notices& notices) : notices_(notices) {}

    // Reads the settings file when live or named; a problem is one line on
    // standard error (and on the picture) and the game plays on with the
    // defaults.
    void load(const Options& o, bool live);
    // The window as the settings and the command line ask.
    void windowOptions(const Options& o, WindowOptions& w) const;
    // Gives the kit the volumes and the window's keys; with `window`, also
    // the window's size and fullscreen. `escapeEndsGame` is false while one
    // of the program's screens is open (Escape goes back there).
    void apply(Kit& kit, bool window, bool escapeEndsGame = true) const;
    // Writes the file if it was read (a replay's settings are never saved)
    // and the settings differ from it.
    void save();
    bool loaded() const { return loaded_; }

    const Settings& settings() const { return settings_; }
    Settings& settings() { return settings_; }

private:
    Notices& notices_;
    Settings settings_ = defaultSettings();
    Settings saved_ = defaultSettings();   // as the file has them
    SaveFile file_;
    bool loaded_ = false;   // a file may be written
};
