/*
 * Reads and writes the player's settings file. kActions names the bindable actions and kRows
 * describes every other setting (field, range, default), so the constructor, parsing, writing and
 * the screens all walk the same two tables. parseSettings works in steps: it reads the INI
 * entries, lowercases their sections and names, runs checkFormat and then checkEntries, reads each
 * entry into a fresh Settings and runs checkUnique on keys and pad. Optional actions the file
 * leaves out then take their defaults, and only after that is `out` overwritten. formatSettings
 * writes the entries in the same order, and bindSwapping keeps each key in one slot across all
 * actions.
 */
#include "save/settings.h"

#include <algorithm>
#include <set>
#include <vector>

#include "platform/shown_text.h"
#include "platform/text_fields.h"
#include "save/ini_file.h"
#include "save/storage.h"

namespace {

// Its index in kActions is the Action value, and `name` is the word used in the file.
struct ActionEntry {
    const char* name;
    const char* display;   // as the settings screen shows it (translated there)
    bool optional = false;   // added after the first files: a file may leave it out
};

// Indexed by Action, so the entries must stay in the enum's order.
constexpr ActionEntry kActions[kActionCount] = {
    {"walk_left", N_("Walk left")},   {"walk_right", N_("Walk right")},
    {"jump", N_("Jump")},             {"go_down", N_("Go down a pipe")},
    {"start", N_("Start")},           {"give_up", N_("Give up")},
    {"back_to_title", N_("Back to the title")},
    {"fast", N_("Run fast")},         {"pause", N_("Pause")},
    {"fullscreen", N_("Fullscreen")}, {"screenshot", N_("Screenshot")},
    {"overlay", N_("Overlay")},
    {"skip_area", N_("Skip an area"), true},
};

// The views from splitWords are copied into strings of their own.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    for (std::string_view w : splitWords(s)) out.emplace_back(w);
    return out;
}

bool validAction(int32_t action) { return action >= 0 && action < kActionCount; }
bool validSlot(int32_t slot) { return slot >= 0 && slot < kBindSlots; }

// Puts `value` into table[action][slot], swapping with wherever it was.
void bindSwapping(int32_t (&table)[kActionCount][kBindSlots], int32_t action, int32_t slot, int32_t value) {
    // With Up in jump slot 0 and Z in walk_left slot 1, binding Z to jump slot 0 puts Up in
    // walk_left slot 1. A value of 0 skips the search, since 0 marks every empty slot.
    const int32_t old = table[action][slot];
    if (value != 0)
        for (auto& row : table)
            for (int32_t& v : row)
                if (v == value) v = old;
    table[action][slot] = value;
}

// The settings other than the key and pad places, in the file's order.
constexpr SettingRow kRows[] = {
    // section, name, field, type, low, high, default, 0 means, optional, shown as, screen control
    {"sound", "music", &Settings::musicVolume, SettingType::kNumber, 0, kMaxVolume, kMaxVolume, nullptr, false,
     N_("Music volume"), SettingControl::kBar},
    {"sound", "effects", &Settings::effectsVolume, SettingType::kNumber, 0, kMaxVolume, kMaxVolume, nullptr, false,
     N_("Effects volume"), SettingControl::kBar},
    {"window", "scale", &Settings::windowScale, SettingType::kNumber, 0, kMaxWindowScale, 0, "automatic", false,
     N_("Window size"), SettingControl::kWindowSize},
    {"window", "fullscreen", &Settings::fullscreen, SettingType::kYesNo, 0, 1, 0, nullptr, false, N_("Fullscreen"),
     SettingControl::kOnOff},
    {"window", "pause_on_focus_loss", &Settings::pauseOnFocusLoss, SettingType::kYesNo, 0, 1, 1, nullptr, false,
     N_("Pause when the window loses focus"), SettingControl::kOnOff},
    {"play", "ghost", &Settings::ghost, SettingType::kYesNo, 0, 1, 1, nullptr, true, N_("Ghost in practice"),
     SettingControl::kNone},
    {"play", "overlay", &Settings::overlay, SettingType::kYesNo, 0, 1, 0, nullptr, true, N_("Overlay"),
     SettingControl::kNone},
    {"play", "language", &Settings::language, SettingType::kWord, 0, kLanguageWordCount - 1, 0, nullptr, true,
     N_("Language"), SettingControl::kLanguage, kLanguageWords},
    {"assist", "game_speed", &Settings::gameSpeed, SettingType::kNumber, kSlowestGameSpeed, kFullGameSpeed,
     kFullGameSpeed, nullptr, true, N_("Game speed (assist)"), SettingControl::kPercent},
    {"assist", "skip_after_deaths", &Settings::skipAfterDeaths, SettingType::kNumber, 0, kMaxSkipDeaths, 0, "off",
     true, N_("Offer to skip an area (assist)"), SettingControl::kDeaths},
    {"timer", "connect", &Settings::timer, SettingType::kYesNo, 0, 1, 0, nullptr, true, N_("Speedrun timer"),
     SettingControl::kOnOff},
};

// An entry the file may hold: the format, a key or pad line, or a row.
struct FileEntry {
    // The file's [section] and name, both lowercase like the parsed entries they are matched
    // against.
    std::string section, name;
    // A required entry missing from a file makes the whole file fail.
    bool required;
};

// Every entry in the file's order.
std::vector<FileEntry> fileEntries() {
    // The format line comes first and is always required.
    std::vector<FileEntry> out = {{"pelkin2", "format", true}};
    // Each action appears once under [keys] and once under [pad]; an optional action is not
    // required in either.
    for (const char* section : {"keys", "pad"})
        for (const ActionEntry& a : kActions) out.push_back({section, a.name, !a.optional});
    for (const SettingRow& r : kRows) out.push_back({r.section, r.name, !r.optional});
    return out;
}

// Gives nullptr for the format, key and pad entries, which have no row.
const SettingRow* rowOf(const std::string& section, const std::string& name) {
    for (const SettingRow& r : kRows)
        if (section == r.section && name == r.name) return &r;
    return nullptr;
}

// A sign is refused before the range check, whatever `low` is.
bool parseNumber(const std::string& s, int32_t low, int32_t high, int32_t& out) {
    int64_t v = 0;
    if (s.empty() || s[0] == '-' || !parseInteger(s, low, high, v)) return false;
    out = static_cast<int32_t>(v);
    return true;
}

// Matched in lowercase, so "Yes", "ON" and "1" all give 1.
bool parseYesNo(const std::string& s, int32_t& out) {
    const std::string v = lower(s);
    if (v == "yes" || v == "true" || v == "on" || v == "1") out = 1;
    else if (v == "no" || v == "false" || v == "off" || v == "0") out = 0;
    else return false;
    return true;
}

// A binding line: up to three names, "none" for an empty place. `lookUp`
// gives 0 for an unknown name.
bool parseBinding(const std::string& value, const char* what, int32_t (*lookUp)(const std::string&),
                  int32_t (&slots)[kBindSlots], std::string& error) {
    // "up z" fills slots {Up, Z, 0}. An empty value or more than kBindSlots names is an error.
    const std::vector<std::string> names = words(value);
    if (names.empty()) {
        error = std::string("no ") + what + " given (write 'none' for no " + what + ")";
        return false;
    }
    if (names.size() > static_cast<size_t>(kBindSlots)) {
        error = "more than " + std::to_string(kBindSlots) + " " + what + "s";
        return false;
    }
    // Slots are cleared first so nothing from earlier values remains.
    for (int32_t i = 0; i < kBindSlots; ++i) slots[i] = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        // "none" leaves its slot empty but still takes a position, so "none z" puts Z in slot 1.
        if (lower(names[i]) == "none") continue;
        const int32_t v = lookUp(names[i]);
        if (v == 0) {
            error = std::string("unknown ") + what + " name " + quoted(names[i]);
            return false;
        }
        slots[i] = v;
    }
    return true;
}

// Adapters that give the name lookups the function-pointer type parseBinding takes.
int32_t keyLookUp(const std::string& name) { return keyFromName(name); }
int32_t padLookUp(const std::string& name) { return padButtonFromName(name); }

// Each key (button) once over all actions.
bool checkUnique(const int32_t (&table)[kActionCount][kBindSlots], const char* section,
                 std::string (*nameOf)(int32_t), const std::string& fileName, const int32_t (&lines)[kActionCount],
                 std::string& error) {
    // Each nonzero value is compared with every earlier slot: earlier actions, and earlier slots
    // of the same action. The repeat is reported at the later action's line, so Z on walk_left and
    // jump gives "(walk_left and jump)" at jump's line, and Z twice in jump gives "(jump)". Only
    // the file's own lines have filled the table by now, so lines[a] is set for every action that
    // holds a value.
    for (int32_t a = 0; a < kActionCount; ++a)
        for (int32_t s = 0; s < kBindSlots; ++s) {
            const int32_t v = table[a][s];
            if (v == 0) continue;
            for (int32_t b = 0; b <= a; ++b)
                for (int32_t t = 0; t < kBindSlots; ++t) {
                    if (b == a && t >= s) break;
                    if (table[b][t] != v) continue;
                    error = placeLine(fileName, lines[a],
                                      std::string("[") + section + "] " + quoted(nameOf(v)) + " is bound twice (" +
                                          kActions[b].name +
                                          (b == a ? "" : std::string(" and ") + kActions[a].name) + ")");
                    return false;
                }
        }
    return true;
}

std::string bindingText(const int32_t (&slots)[kBindSlots], std::string (*nameOf)(int32_t)) {
    // Empty slots after the last filled one are dropped, and inner ones are written "none": {0, Z,
    // 0} gives "none z". A code whose name is empty is also written "none".
    int32_t last = -1;
    for (int32_t i = 0; i < kBindSlots; ++i)
        if (slots[i] != 0) last = i;
    if (last < 0) return "none";
    std::string out;
    for (int32_t i = 0; i <= last; ++i) {
        if (i > 0) out += ' ';
        const std::string n = slots[i] != 0 ? nameOf(slots[i]) : "";
        out += n.empty() ? "none" : n;
    }
    return out;
}

std::string keyNameOf(int32_t code) { return keyName(code); }
std::string padNameOf(int32_t button) { return padButtonName(button); }

// The format first: a newer file may hold anything.
bool checkFormat(const std::vector<IniEntry>& got, const std::string& fileName, std::string& error) {
    // Every failure names the file and the entry's line.
    auto fail = [&](int32_t line, const std::string& what) {
        error = placeLine(fileName, line, what);
        return false;
    };
    // Every format line is checked, and a doubled one is refused later by checkEntries. Because
    // this runs first, a newer file with unknown entries is reported by its version rather than by
    // its first unknown entry.
    int32_t formats = 0;
    for (const IniEntry& e : got) {
        if (e.section != "pelkin2" || e.name != "format") continue;
        ++formats;
        int32_t format = 0;
        if (!parseNumber(e.value, 1, 999999, format)) return fail(e.line, "[pelkin2] format: bad value " + quoted(e.value));
        if (format > kSettingsFormat)
            return fail(e.line, "written by a newer version of the game (format " + std::to_string(format) +
                                    ", this one reads " + std::to_string(kSettingsFormat) + ")");
    }
    if (formats == 0) return fail(1, "no [pelkin2] format line: not a settings file of this game");
    return true;
}

// Every entry known and given once; then every required entry there.
bool checkEntries(const std::vector<IniEntry>& got, const std::string& fileName, std::string& error) {
    auto fail = [&](int32_t line, const std::string& what) {
        error = placeLine(fileName, line, what);
        return false;
    };
    // One pass over a file of any length: each entry is checked against the
    // few dozen the game knows, and against those seen before by a set.
    const std::vector<FileEntry> entries = fileEntries();
    std::set<std::string> seen;
    for (const IniEntry& e : got) {
        // sectionKnown lets an unknown section be told apart from an unknown entry in a known
        // section.
        bool sectionKnown = false, known = false;
        for (const FileEntry& f : entries) {
            sectionKnown = sectionKnown || f.section == e.section;
            known = known || (f.section == e.section && f.name == e.name);
        }
        // Only the first 40 characters of an unknown section name are quoted.
        if (!sectionKnown) return fail(e.line, "unknown section [" + e.section.substr(0, 40) + "]");
        if (!known) return fail(e.line, "[" + e.section + "] unknown entry " + quoted(e.name));
        // The section and name are joined with a newline into one key, so a repeated pair is
        // caught at its second line.
        if (!seen.insert(e.section + "\n" + e.name).second)
            return fail(e.line, "[" + e.section + "] " + e.name + " is given twice");
    }
    int32_t lastLine = 1;
    for (const IniEntry& e : got) lastLine = std::max(lastLine, e.line);
    for (const FileEntry& f : entries)
        if (f.required && !seen.count(f.section + "\n" + f.name))
            return fail(lastLine, "[" + f.section + "] " + f.name + " is missing");
    return true;
}

// A row's value from the file; `why` says what is wrong.
bool readRow(const SettingRow& row, const std::string& value, Settings& s, std::string& why) {
    // A reference through the row's member pointer, so the parse writes straight into the
    // setting's field.
    int32_t& v = s.*row.field;
    if (row.type == SettingType::kWord) {
        std::string list;
        for (int32_t i = row.low; i <= row.high; ++i) {
            // The lowercased value is matched against the words from low to high, and its index is
            // stored. On a miss the list feeds the message, such as "(system, en, de, fr, es,
            // ja)".
            if (lower(value) == row.words[i]) return v = i, true;
            list += std::string(i == row.low ? "" : ", ") + row.words[i];
        }
        why = "bad value " + quoted(value) + " (" + list + ")";
        return false;
    }
    if (row.type == SettingType::kYesNo) {
        if (parseYesNo(value, v)) return true;
        why = "bad value " + quoted(value) + " (yes or no)";
        return false;
    }
    // A row with a special 0 explains itself in the message: scale gives "0 for automatic, or 1 to
    // 16", while music gives "0 to 10".
    if (parseNumber(value, row.low, row.high, v)) return true;
    const std::string range = std::to_string(row.low) + " to " + std::to_string(row.high);
    why = "bad value " + quoted(value) + " (" +
          (row.zeroMeans ? std::string("0 for ") + row.zeroMeans + ", or 1 to " + std::to_string(row.high) : range) +
          ")";
    return false;
}

// An entry's value (the entries are known by now); the key and pad lines
// note where they stand, for checkUnique.
bool readEntry(const IniEntry& e, Settings& s, int32_t (&keyLines)[kActionCount], int32_t (&padLines)[kActionCount],
               std::string& why) {
    if (e.section == "keys") {
        // This is never -1 here, because checkEntries already accepted the name under [keys].
        const int32_t a = actionFromName(e.name);
        keyLines[a] = e.line;
        if (!parseBinding(e.value, "key", keyLookUp, s.keys[a], why)) return false;
        for (int32_t k : s.keys[a])
            if (k == key::kEscape) return why = "escape always quits and cannot be bound", false;
        return true;
    }
    if (e.section == "pad") {
        const int32_t a = actionFromName(e.name);
        padLines[a] = e.line;
        return parseBinding(e.value, "pad button", padLookUp, s.padButtons[a], why);
    }
    const SettingRow* row = rowOf(e.section, e.name);
    // A null row can only be the format line, which checkFormat has already read.
    return row == nullptr || readRow(*row, e.value, s, why);   // the format was read first
}

bool boundAnywhere(const int32_t (&table)[kActionCount][kBindSlots], int32_t value) {
    for (const auto& row : table)
        for (int32_t v : row)
            if (v == value) return true;
    return false;
}

std::string rowText(const SettingRow& row, const Settings& s) {
    const int32_t v = s.*row.field;
    if (row.type == SettingType::kYesNo) return v ? "yes" : "no";
    // The clamp keeps the index inside the row's words even for an out-of-range value.
    if (row.type == SettingType::kWord) return row.words[std::clamp(v, row.low, row.high)];
    return std::to_string(v);
}

}  // namespace

// Every row's field takes its default; the key and pad arrays stay zero through their
// initializers.
Settings::Settings() {
    for (const SettingRow& r : kRows) this->*r.field = r.defaultValue;
}

std::span<const SettingRow> settingRows() { return kRows; }

// The lambdas fill slots from 0 in list order, and each list holds at most kBindSlots codes.
// Actions with no pad list keep empty pad slots.
Settings defaultSettings() {
    Settings s;
    auto keys = [&](int32_t action, std::initializer_list<int32_t> list) {
        int32_t i = 0;
        for (int32_t k : list) s.keys[action][i++] = k;
    };
    auto pad = [&](int32_t action, std::initializer_list<int32_t> list) {
        int32_t i = 0;
        for (int32_t b : list) s.padButtons[action][i++] = b;
    };
    keys(kActWalkLeft, {key::kLeft, key::kPad4});
    keys(kActWalkRight, {key::kRight, key::kPad6});
    keys(kActJump, {key::kUp, key::kZ, key::kPad8});
    keys(kActGoDown, {key::kDown, key::kPad2});
    keys(kActStart, {key::kEnter});
    keys(kActGiveUp, {key::kO});
    keys(kActBackToTitle, {key::kF1});
    keys(kActFast, {key::kSpace});
    keys(kActPause, {key::kP});
    keys(kActFullscreen, {key::kF11});
    keys(kActScreenshot, {key::kF12});
    keys(kActOverlay, {key::kTab});
    keys(kActSkipArea, {key::kN});
    pad(kActWalkLeft, {kPadDpadLeft, kPadStickLeft});
    pad(kActWalkRight, {kPadDpadRight, kPadStickRight});
    pad(kActJump, {kPadA, kPadDpadUp, kPadStickUp});
    pad(kActGoDown, {kPadDpadDown, kPadStickDown});
    pad(kActStart, {kPadStart});
    pad(kActSkipArea, {kPadY});
    return s;
}

std::string actionName(int32_t action) { return validAction(action) ? kActions[action].name : ""; }
std::string actionDisplayName(int32_t action) { return validAction(action) ? kActions[action].display : ""; }

// Matching is case-insensitive, and -1 marks an unknown name.
int32_t actionFromName(const std::string& name) {
    const std::string n = lower(name);
    for (int32_t a = 0; a < kActionCount; ++a)
        if (n == kActions[a].name) return a;
    return -1;
}

// Key 0 is allowed and empties the slot. Nothing changes when the action, slot or key is refused.
bool bindKey(Settings& settings, int32_t action, int32_t slot, int32_t key) {
    if (!validAction(action) || !validSlot(slot)) return false;
    if (key != 0 && (keyName(key).empty() || key == key::kEscape)) return false;
    bindSwapping(settings.keys, action, slot, key);
    return true;
}

bool bindPadButton(Settings& settings, int32_t action, int32_t slot, int32_t button) {
    if (!validAction(action) || !validSlot(slot)) return false;
    if (button != 0 && padButtonName(button).empty()) return false;
    bindSwapping(settings.padButtons, action, slot, button);
    return true;
}

bool parseSettings(const std::string& text, const std::string& fileName, Settings& out, std::string& error) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        error = placeLine(fileName, 1, "empty");
        return false;
    }
    std::vector<IniEntry> got;
    if (!readIniEntries(text, fileName, got, error)) return false;
    // Sections and names are lowercased, so every later comparison is case-insensitive.
    for (IniEntry& e : got) e.section = lower(e.section), e.name = lower(e.name);
    if (!checkFormat(got, fileName, error) || !checkEntries(got, fileName, error)) return false;

    // A fresh Settings takes the values, so `out` stays as it was on any failure.
    Settings s;
    // A line of 0 means the file did not give that action.
    int32_t keyLines[kActionCount] = {}, padLines[kActionCount] = {};
    for (const IniEntry& e : got) {
        std::string why;
        if (!readEntry(e, s, keyLines, padLines, why)) {
            error = placeLine(fileName, e.line, "[" + e.section + "] " + e.name + ": " + why);
            return false;
        }
    }
    // Uniqueness is checked only once all lines are read, since a clash may involve any two
    // actions.
    if (!checkUnique(s.keys, "keys", keyNameOf, fileName, keyLines, error)) return false;
    if (!checkUnique(s.padButtons, "pad", padNameOf, fileName, padLines, error)) return false;
    // An action the file leaves out (one it was written before) takes its
    // default keys and buttons, those the file has not given to another.
    const Settings defaults = defaultSettings();
    // Only optional actions can be absent here, since checkEntries requires the rest. A file
    // without skip_area gives it N unless the file bound N elsewhere, in which case that slot
    // stays empty; keys and buttons are decided separately.
    for (int32_t a = 0; a < kActionCount; ++a) {
        if (!kActions[a].optional) continue;
        for (int32_t k = 0; k < kBindSlots; ++k) {
            const int32_t key = defaults.keys[a][k], button = defaults.padButtons[a][k];
            if (keyLines[a] == 0 && key != 0 && !boundAnywhere(s.keys, key)) s.keys[a][k] = key;
            if (padLines[a] == 0 && button != 0 && !boundAnywhere(s.padButtons, button)) s.padButtons[a][k] = button;
        }
    }
    // `out` changes only here, after every check has passed.
    out = s;
    return true;
}

// Entries follow the order of fileEntries, and parseSettings reads the result back to equal
// settings.
std::string formatSettings(const Settings& s) {
    std::string out;
    out += "# Pelkin 2 settings, rewritten by the game whenever they change.\n";
    out += "# Keys and pad buttons by name, up to three for each action ('none' for an\n";
    out += "# empty place); volumes 0 to 10; window scale 0 picks the largest that fits.\n";
    out += "[pelkin2]\nformat = " + std::to_string(kSettingsFormat) + "\n";
    out += "\n[keys]\n";
    for (int32_t a = 0; a < kActionCount; ++a)
        out += std::string(kActions[a].name) + " = " + bindingText(s.keys[a], keyNameOf) + "\n";
    out += "\n[pad]\n";
    for (int32_t a = 0; a < kActionCount; ++a)
        out += std::string(kActions[a].name) + " = " + bindingText(s.padButtons[a], padNameOf) + "\n";
    // Starting from "", the first row opens its section. A header is written only when the section
    // changes, so rows of one section must sit together in kRows.
    const char* section = "";
    for (const SettingRow& r : kRows) {
        if (std::string_view(section) != r.section) out += std::string("\n[") + r.section + "]\n";
        section = r.section;
        out += std::string(r.name) + " = " + rowText(r, s) + "\n";
    }
    return out;
}

std::string loadSettings(SaveFile& file, Settings& out) {
    // The defaults are set before the load and set again on any notice, so `out` is never left
    // half read.
    out = defaultSettings();
    const std::string notice = file.load([&](const std::string& text, std::string& error) {
        return parseSettings(text, file.path, out, error);
    });
    if (!notice.empty()) out = defaultSettings();
    return notice;
}

// Only the text is made here; writing it and the notice are the file's work.
bool saveSettings(SaveFile& file, const Settings& settings, std::string& notice) {
    return file.save(formatSettings(settings), notice);
}
