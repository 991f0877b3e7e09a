// The player's settings: keys and pad buttons for every action, the
// volumes, the window; their INI file (settings.ini in the config folder).
//
//   [pelkin2]
//   format = 1
//   [keys]
//   jump = up z kp_8        up to three key names; "none" for an empty place
//   [pad]
//   jump = a dpad_up leftstick_up
//   [sound]
//   music = 10              0 (silent) to 10 (as loud as the game has always been)
//   [window]
//   scale = 0               0 picks the largest that fits the screen
//   fullscreen = no
//   pause_on_focus_loss = yes
//   [play]
//   ghost = yes             practice shows the previous try
//   overlay = no            the record overlay shown
//   [assist]
//   game_speed = 100        50 to 100 (percent): the same frames, further apart
//   skip_after_deaths = 0   0 (off), or the deaths in one area after which
//                           its skip is offered
//   [timer]
//   connect = no            send the run to a speedrun timer at 127.0.0.1:16834
//
// Every entry must be there exactly once (those added after the first files
// were written, such as the [play] entries, may be missing: they keep their
// defaults); a file with anything missing, doubled, unknown or out of range
// is damaged as a whole (see storage.h).
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "save/input_names.h"

struct SaveFile;

// What the player can bind. Escape is not among them: it always quits.
enum Action : int32_t {
    kActWalkLeft,
    kActWalkRight,
    kActJump,
    kActGoDown,
    kActStart,        // start on the title screen (Enter, the pad's Start)
    kActGiveUp,
    kActBackToTitle,
    kActFast,
    kActPause,
    kActFullscreen,
    kActScreenshot,
    kActOverlay,
    kActSkipArea,     // takes the assist's offer to skip the area
    kActionCount
};

constexpr int32_t kBindSlots = 3;           // keys (and pad buttons) per action
constexpr int32_t kSettingsFormat = 1;      // the format this game writes and reads
constexpr int32_t kMaxVolume = 10;
constexpr int32_t kMaxWindowScale = 16;
constexpr int32_t kSlowestGameSpeed = 50, kFullGameSpeed = 100;   // percent
constexpr int32_t kMaxSkipDeaths = 99;

struct Settings {
    // Every value takes its default from the table of settings (settingRows);
    // the key and pad places start empty.
    Settings();
    // Scan codes and pad buttons by action and slot; 0 is an empty slot. A
    // key (or button) is bound at most once over all actions.
    int32_t keys[kActionCount][kBindSlots] = {};
    int32_t padButtons[kActionCount][kBindSlots] = {};
    int32_t musicVolume = 0;
    int32_t effectsVolume = 0;
    int32_t windowScale = 0;          // 0: automatic
    int32_t fullscreen = 0;
    int32_t pauseOnFocusLoss = 0;
    int32_t ghost = 0;                // practice shows the ghost of the previous try
    int32_t overlay = 0;              // the record overlay is shown
    int32_t gameSpeed = 0;            // percent; below 100 the frames come further apart (assist)
    int32_t skipAfterDeaths = 0;      // 0: off; else the deaths in an area that offer its skip (assist)
    int32_t language = 0;             // the pictures' texts: 0 the system's, else kLanguageWords[language]
    int32_t timer = 0;                // the run goes to a speedrun timer's server
    bool operator==(const Settings&) const = default;
};

// How a setting is written in the file.
enum class SettingType : int32_t {
    kNumber,   // a whole number from `low` to `high`
    kYesNo,    // yes or no (1 or 0)
    kWord,     // one of the row's words (its index, `low` to `high`)
};

// The words of the language setting: the system's, then the languages the
// game speaks by their codes (program/language.h has them in this order).
constexpr const char* kLanguageWords[] = {"system", "en", "de", "fr", "es", "ja"};
constexpr int32_t kLanguageWordCount = 6;

// How the settings screen shows and changes a setting (on its sound and
// window page, in the table's order); kNone keeps it off that screen.
enum class SettingControl : int32_t {
    kNone,
    kBar,          // a bar of `high` marks; left and right step by one
    kWindowSize,   // x 1, x 2 ... as large as fits, then automatic again
    kOnOff,        // any of left, right, choose turns it over
    kPercent,      // "80 %"; left and right step by ten
    kDeaths,       // OFF, then "AFTER 3 DEATHS"; left and right step by one
    kLanguage,     // the language: left and right go through the row's words
};

// One setting other than the key and pad places: adding a setting is a field
// above and one row in the table.
struct SettingRow {
    const char* section;         // [section] in the file
    const char* name;            // name = value
    int32_t Settings::*field;
    SettingType type;
    int32_t low, high;           // a number's range (yes/no: 0 and 1)
    int32_t defaultValue;
    const char* zeroMeans;       // a number whose 0 is special ("automatic"), or nullptr
    bool optional;               // files written before it was added leave it out
    const char* display;         // as the settings screen names it
    SettingControl control;
    const char* const* words = nullptr;   // kWord: the words, by value
};

// Every row, in the file's order (rows of one section together).
std::span<const SettingRow> settingRows();

// The game as it has always been: the arrows and the numeric pad walk, Up, Z
// and numeric 8 jump, O gives up, F1 goes back to the title, Space runs
// fast, Enter starts, P pauses, F11 fullscreen, F12 screenshot, Tab overlay,
// N skips an area when the assist offers it (the pad's north face button);
// the pad's d-pad and stick walk, its south button jumps, Start starts.
Settings defaultSettings();

// "walk_left" (the file's name), "Walk left" (a settings screen's); "" for a
// bad action.
std::string actionName(int32_t action);
std::string actionDisplayName(int32_t action);
// The action of a file name; -1 for none.
int32_t actionFromName(const std::string& name);

// Puts `key` in the slot. If the key was bound elsewhere (another action or
// another slot of this one), the slot's old key goes there instead: the two
// swap, so no key ever does two things. Key 0 empties the slot. False (and
// nothing changed) for a bad action or slot, a key with no name, or Escape.
bool bindKey(Settings& settings, int32_t action, int32_t slot, int32_t key);
// The same for pad buttons.
bool bindPadButton(Settings& settings, int32_t action, int32_t slot, int32_t button);

// Reads a settings file's text, named `fileName` in messages. On failure
// returns false with `error` one line naming the place and what is wrong
// ("FILE:9: [keys] jump: unknown key name 'zz'"), and leaves `out` as it was.
bool parseSettings(const std::string& text, const std::string& fileName, Settings& out, std::string& error);
// The file's text; parseSettings reads it back to the same settings.
std::string formatSettings(const Settings& settings);

// Loads the settings file into `out` (the defaults when it is missing or
// damaged); returns the line to show the player, "" when all went well.
std::string loadSettings(SaveFile& file, Settings& out);
// Saves them; see SaveFile::save.
bool saveSettings(SaveFile& file, const Settings& settings, std::string& notice);
