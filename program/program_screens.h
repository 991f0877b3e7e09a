// The program's own screens (the record with its death maps, and the
// settings), opened from the title by their keys or, after a finished run,
// on its summary. They run outside the game's modes: while one is open the
// game is not stepped, and it goes on exactly where it was when the screen
// closes. The keys that closed a screen are kept from the game until they
// are let go. R and S (and the pad's Back) open them from the title whatever
// they are bound to; while one is open Escape goes back one screen instead of
// ending the game; the settings are saved as their screen is left.
#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "platform/keys.h"
#include "program/menu_input.h"
#include "program/record_screen.h"
#include "program/settings_screen.h"
#include "render/program_layers.h"
#include "save/record.h"

class Canvas;
class Kit;
class KeptRecord;
class Notices;
class Practice;
class PlayerSettings;
struct Game;

class ProgramScreens {
public:
    enum Screen { kNoScreen, kRecordScreen, kSettingsScreen };

    // The settings it changes, the record it shows and the practice it
    // starts; the file problems it shows over its pictures.
    ProgramScreens(PlayerSettings& settings, KeptRecord& record, Practice& practice, Notices& notices);
    ~ProgramScreens();
    ProgramScreens(const ProgramScreens&) = delete;
    ProgramScreens& operator=(const ProgramScreens&) = delete;

    // Practice starts by changing the game between frames, which a
    // recording could not play back; so no screens while recording.
    void allow(bool allowed) { allowed_ = allowed; }
    bool allowed() const { return allowed_; }

    // Before a frame of live play, with the devices now and at the frame
    // before: opens a screen if the title asks, runs an open one (draws,
    // shows and paces its picture) and returns true when it took the frame.
    bool takeFrame(Game& g, Kit& kit, Canvas& canvas, const DeviceState& now, const DeviceState& before);
    // The devices as the game may see them: without the keys that closed a
    // screen, until they are let go.
    DeviceState withoutHeldBack(const DeviceState& now);

    void open(Screen s, const DeviceState& held);
    // One frame of the open screen with this input; draws it into the kit
    // (not shown).
    void run(Game& g, Kit& kit, Canvas& canvas, const MenuInput& in);

    Screen screen() const { return screen_; }
    bool isOpen() const { return screen_ != kNoScreen; }
    SettingsScreen& settingsScreen() { return settingsScreen_; }
    RecordScreen& recordScreen() { return recordScreen_; }
    const RecordScreen& recordScreen() const { return recordScreen_; }

private:
    void openSettings(Screen returnTo);
    void runSettings(Kit& kit, Canvas& canvas, const MenuInput& in);
    void runRecord(Game& g, Canvas& canvas, const MenuInput& in);
    void draw(const Game& g, Canvas& canvas, const MenuInput& in);
    // Tells the window who owns Escape now.
    void syncEscape(Kit& kit);
    const AreaPicture& areaPicture(const Game& g, Canvas& canvas, int32_t area);

    PlayerSettings& settings_;
    KeptRecord& record_;
    Practice& practice_;
    Notices& notices_;
    bool allowed_ = true;
    bool escapeEndsGame_ = true;    // as the window was last told

    Screen screen_ = kNoScreen;
    Screen returnTo_ = kNoScreen;   // the settings screen opened from the record screen
    bool settingsChanged_ = false;
    MenuReader menu_;
    KeySet heldBack_;               // keys held as a screen closed, kept from the game until let go
    uint32_t padHeldBack_ = 0;
    RecordScreen recordScreen_;
    SettingsScreen settingsScreen_;
    std::unique_ptr<Game> scratch_;   // builds the death maps' areas
    std::map<int32_t, AreaPicture> pictures_;   // by the area's index in the stage catalogue
    MarkImages marks_;
    bool marksMade_ = false;
};
