// What the program adds around the game for the player: the settings (keys
// mapped to the game's keys, volumes, the window), the record kept from
// every frame and saved at its moments, the overlay, practice with its
// ghost, and the program's own screens (record, death maps, settings),
// which run outside the game's modes: while one is open the game is not
// stepped, and it goes on exactly where it was when the screen closes.
//
// The screens only ever open in a window with live keys: a replay never
// opens them, and its keys reach the game as they are, whatever the
// settings.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/backends.h"
#include "program/ghost.h"
#include "program/menu_input.h"
#include "program/notices.h"
#include "program/record_screen.h"
#include "program/session.h"
#include "program/settings_screen.h"
#include "render/overlay_place.h"
#include "render/program_layers.h"
#include "save/settings.h"
#include "save/storage.h"

class Kit;
struct Game;
struct FrameOutput;
struct Options;

class PlayerFeatures {
public:
    // Reads the settings (for a window with live keys, or a named
    // --settings file) and the record (when it may be saved). Problems are
    // one line each on standard error, and in a live window on the picture
    // for a few seconds; the game plays on with defaults.
    void load(const Options& o, bool live);
    // The window as the settings and the command line ask.
    void windowOptions(const Options& o, WindowOptions& w) const;
    // Gives the kit what the settings say and takes the game's first state.
    void attach(Kit& kit, Game& g, const Options& o);

    // For a frame of live play, before it: true when one of the program's
    // screens takes the frame (it has drawn and shown its picture, and the
    // game is not stepped). Otherwise `keys` are the game's keys.
    bool beforeFrame(Game& g, Kit& kit, KeySet& keys);
    // Right after each frame's step.
    void afterStep(Game& g, const FrameOutput& out);
    // Over the game's picture, before it is shown.
    void overPicture(const Game& g, Kit& kit) const;
    // The program ends, however it ends (Escape in play, the window
    // closed, even while a screen is open): the record and any settings
    // not yet saved are saved.
    void end();

    const Settings& settings() const { return settings_; }
    Settings& settings() { return settings_; }
    RecordKeeper& keeper() { return keeper_; }
    GhostKeeper& ghosts() { return ghosts_; }
    bool overlayShown() const { return overlay_; }
    bool screenOpen() const { return screen_ != kNoScreen; }

    // The program's screens, for tests that drive them without a window.
    enum Screen { kNoScreen, kRecordScreen, kSettingsScreen };
    Screen screen() const { return screen_; }
    void openScreen(Screen s, const DeviceState& held);
    // One frame of a screen with this input; draws it into the kit (not shown).
    void runScreen(Game& g, Kit& kit, const MenuInput& in);
    // Starts practice of an area from the title.
    void startPractice(Game& g, int32_t area);
    SettingsScreen& settingsScreen() { return settingsScreen_; }
    RecordScreen& recordScreen() { return recordScreen_; }

    Notices& notices() { return notices_; }

private:
    void saveRecordNow();
    void saveSettingsNow();
    void resetRecord();
    void setScreen(Kit& kit, Screen s);
    void syncEscape(Kit& kit);
    void say(const std::string& line) { notices_.add(line, live_); }
    void applySettings(Kit& kit, bool window);
    const AreaPicture& areaPicture(const Game& g, Kit& kit, int32_t area);

    Settings settings_ = defaultSettings();
    SaveFile settingsFile_;
    bool settingsLoaded_ = false;   // a file may be written
    SaveFile recordFile_;
    bool keepRecord_ = false;
    Record saved_;                  // as the file has it: nothing new, nothing written
    RecordKeeper keeper_;
    GhostKeeper ghosts_;
    bool practice_ = false;
    bool overlay_ = false;
    bool screensAllowed_ = true;    // not while recording: a recording holds the game's frames alone
    bool escapeEndsGame_ = true;    // as the window was last told
    bool live_ = false;             // a window with live keys: the program's lines may be drawn
    Settings settingsSaved_ = defaultSettings();   // as the file has them
    mutable Notices notices_;     // its clock runs as the lines are drawn
    OverlayView overlayView_;       // placed after each step, drawn over its picture
    ScreenBox overlayBox_;

    Screen screen_ = kNoScreen;
    Screen returnTo_ = kNoScreen;   // the settings screen opened from the record screen
    bool settingsChanged_ = false;
    MenuReader menu_;
    DeviceState last_;
    KeySet heldBack_;               // keys held as a screen closed, kept from the game until let go
    uint32_t padHeldBack_ = 0;
    RecordScreen recordScreen_;
    SettingsScreen settingsScreen_;
    std::unique_ptr<Game> scratch_;   // builds the death maps' areas
    AreaPicture pictures_[kAreaCount];
    MarkImages marks_;
    bool marksMade_ = false;
};
