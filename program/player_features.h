// What the program adds around the game for the player, wired around the
// frame: the settings (program/player_settings.h: keys mapped to the game's
// keys, volumes, the window), the record kept from every frame and saved at
// its moments (program/kept_record.h), practice with its ghost
// (program/practice.h), the overlay (program/record_overlay.h), and the
// program's own screens (program/program_screens.h: record, death maps,
// settings), which run outside the game's modes, and the speedrun timer
// (program/timer_feed.h), when the settings or --timer-server ask for it. In
// a window with live keys
// it also draws over the title a line naming the screens' keys, and shows the
// problems with the player's files (program/notices.h) for a few seconds.
//
// The screens only ever open in a window with live keys: a replay never
// opens them, and its keys reach the game as they are, whatever the
// settings.
#pragma once
#include <cstdint>

#include "platform/backends.h"
#include "platform/keys.h"
#include "program/area_skip.h"
#include "program/kept_record.h"
#include "program/notices.h"
#include "program/player_settings.h"
#include "program/practice.h"
#include "program/program_screens.h"
#include "program/record_overlay.h"
#include "program/timer_feed.h"

class Canvas;
class Kit;
struct Game;
struct FrameOutput;
struct Options;

class PlayerFeatures {
public:
    // Reads the settings (for a window with live keys, or a named
    // --settings file) and the record (when it may be saved). Problems are
    // one line each on standard error, and in a live window on the picture
    // too; the game plays on with defaults.
    void load(const Options& o, bool live);
    // The window as the settings and the command line ask.
    void windowOptions(const Options& o, WindowOptions& w) const { settings_.windowOptions(o, w); }
    // Gives the kit what the settings say and takes the game's first state.
    void attach(Kit& kit, Game& g, const Options& o);

    // For a frame of live play, before it: true when one of the program's
    // screens takes the frame (it has drawn and shown its picture, and the
    // game is not stepped). Otherwise `keys` are the game's keys.
    bool beforeFrame(Game& g, Kit& kit, Canvas& canvas, KeySet& keys);
    // Right after each frame's step.
    void afterStep(Game& g, const FrameOutput& out);
    // The frame's input skipped the area (before its step): the play used
    // assist.
    void noteSkip() { record_.keeper.noteAssist(); }
    // The game's speed in percent, as the settings say (read in a window with
    // live keys, or from --settings FILE): 100 when they were not read.
    int32_t gameSpeed() const;
    // The skip is offered this frame (the assist is on and the area has
    // seen its deaths).
    bool skipOffered(const Game& g) const;
    // The window's pause began (true) or ended (false): no frame runs between.
    void pauseChanged(bool paused) { timer_.pauseChanged(paused); }
    // Over the game's picture, before it is shown.
    void overPicture(const Game& g, Canvas& canvas) const;
    // The program ends, however it ends (Escape in play, the window closed,
    // even with a screen open): the record and any changed settings are
    // saved.
    void end();

    // The language the settings name: "" or "system" for the system's.
    std::string languageSetting() const {
        const int32_t v = settings_.settings().language;
        return v > 0 && v < kLanguageWordCount ? kLanguageWords[v] : "";
    }
    // The texts the pictures are drawn in (the canvas's), which the overlay
    // is measured in.
    void useTexts(const Catalogue& texts) { overlay_.useTexts(&texts); }
    const Settings& settings() const { return settings_.settings(); }
    Settings& settings() { return settings_.settings(); }
    RecordKeeper& keeper() { return record_.keeper; }
    // The split events of the last frame stepped (before the first frame,
    // those of the start): what a speedrun timer is told, on the live and
    // the replay path alike.
    const SplitEvents& splitEvents() const { return record_.keeper.splitEvents(); }
    GhostKeeper& ghosts() { return practice_.ghosts(); }
    bool overlayShown() const { return overlay_.shown(); }
    bool screenOpen() const { return screens_.isOpen(); }

    // The program's screens, for tests that drive them without a window.
    using Screen = ProgramScreens::Screen;
    static constexpr Screen kNoScreen = ProgramScreens::kNoScreen;
    static constexpr Screen kRecordScreen = ProgramScreens::kRecordScreen;
    static constexpr Screen kSettingsScreen = ProgramScreens::kSettingsScreen;
    Screen screen() const { return screens_.screen(); }
    void openScreen(Screen s, const DeviceState& held) { screens_.open(s, held); }
    // One frame of a screen with this input; draws it into the kit (not shown).
    void runScreen(Game& g, Kit& kit, Canvas& canvas, const MenuInput& in) { screens_.run(g, kit, canvas, in); }
    // Starts practice of an area from the title.
    void startPractice(Game& g, int32_t area) { practice_.start(g, record_.keeper, area); }
    SettingsScreen& settingsScreen() { return screens_.settingsScreen(); }
    RecordScreen& recordScreen() { return screens_.recordScreen(); }
    Notices& notices() { return notices_; }
    const TimerFeed& timer() const { return timer_; }

private:
    mutable Notices notices_;   // its clock runs as the lines are drawn
    PlayerSettings settings_{notices_};
    KeptRecord record_{notices_};
    Practice practice_;
    RecordOverlay overlay_;
    SkipOffer skip_;
    ProgramScreens screens_{settings_, record_, practice_, notices_};
    TimerFeed timer_;
    bool live_ = false;         // a window with live keys: the program's lines may be drawn
    DeviceState last_;   // the devices as the frame before saw them
    int32_t clock_ = 0;  // the kit's clock when this frame's devices were read
};
