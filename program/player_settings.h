// The player's settings, kept and applied: read once at the start (for a
// window with live keys, or a named --settings file), given to the kit (the
// volumes, the window's own keys, its size), and written back when the
// settings screen changed them.
#pragma once
#include <string>

#include "platform/backends.h"
#include "save/settings.h"
#include "save/storage.h"

class Kit;
struct Options;

class PlayerSettings {
public:
    // Reads the settings file when live or named; a problem is one line on
    // standard error and the game plays on with the defaults.
    void load(const Options& o, bool live);
    // The window as the settings and the command line ask.
    void windowOptions(const Options& o, WindowOptions& w) const;
    // Gives the kit the volumes and the window's keys; with `window`, also
    // the window's size and fullscreen.
    void apply(Kit& kit, bool window) const;
    // Writes the file, if it was read (a replay's settings are never saved).
    void save();

    const Settings& settings() const { return settings_; }
    Settings& settings() { return settings_; }

private:
    Settings settings_ = defaultSettings();
    SaveFile file_;
    bool loaded_ = false;   // a file may be written
};
