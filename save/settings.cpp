#include "save/settings.h"

#include <algorithm>
#include <vector>

#include "platform/shown_text.h"
#include "platform/text_fields.h"
#include "save/ini_file.h"
#include "save/storage.h"

namespace {

struct ActionEntry {
    const char* name;
    const char* display;   // as the settings screen shows it (translated there)
};

constexpr ActionEntry kActions[kActionCount] = {
    {"walk_left", N_("Walk left")},   {"walk_right", N_("Walk right")},
    {"jump", N_("Jump")},             {"go_down", N_("Go down a pipe")},
    {"start", N_("Start")},           {"give_up", N_("Give up")},
    {"back_to_title", N_("Back to the title")},
    {"fast", N_("Run fast")},         {"pause", N_("Pause")},
    {"fullscreen", N_("Fullscreen")}, {"screenshot", N_("Screenshot")},
    {"overlay", N_("Overlay")},
};

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    for (std::string_view w : splitWords(s)) out.emplace_back(w);
    return out;
}

bool validAction(int32_t action) { return action >= 0 && action < kActionCount; }
bool validSlot(int32_t slot) { return slot >= 0 && slot < kBindSlots; }

// Puts `value` into table[action][slot], swapping with wherever it was.
void bindSwapping(int32_t (&table)[kActionCount][kBindSlots], int32_t action, int32_t slot, int32_t value) {
    const int32_t old = table[action][slot];
    if (value != 0)
        for (auto& row : table)
            for (int32_t& v : row)
                if (v == value) v = old;
    table[action][slot] = value;
}

// The names each section must hold, exactly once.
std::vector<std::string> namesOf(const std::string& section) {
    if (section == "pelkin2") return {"format"};
    if (section == "keys" || section == "pad") {
        std::vector<std::string> out;
        for (const ActionEntry& a : kActions) out.push_back(a.name);
        return out;
    }
    if (section == "sound") return {"music", "effects"};
    if (section == "window") return {"scale", "fullscreen", "pause_on_focus_loss"};
    if (section == "play") return {"ghost", "overlay"};
    return {};
}

const char* const kSections[] = {"pelkin2", "keys", "pad", "sound", "window", "play"};

// Added after the first files were written: a file without them still reads.
bool optionalSection(const std::string& section) { return section == "play"; }

bool parseNumber(const std::string& s, int32_t low, int32_t high, int32_t& out) {
    int64_t v = 0;
    if (s.empty() || s[0] == '-' || !parseInteger(s, low, high, v)) return false;
    out = static_cast<int32_t>(v);
    return true;
}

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
    const std::vector<std::string> names = words(value);
    if (names.empty()) {
        error = std::string("no ") + what + " given (write 'none' for no " + what + ")";
        return false;
    }
    if (names.size() > static_cast<size_t>(kBindSlots)) {
        error = "more than " + std::to_string(kBindSlots) + " " + what + "s";
        return false;
    }
    for (int32_t i = 0; i < kBindSlots; ++i) slots[i] = 0;
    for (size_t i = 0; i < names.size(); ++i) {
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

int32_t keyLookUp(const std::string& name) { return keyFromName(name); }
int32_t padLookUp(const std::string& name) { return padButtonFromName(name); }

// Each key (button) once over all actions.
bool checkUnique(const int32_t (&table)[kActionCount][kBindSlots], const char* section,
                 std::string (*nameOf)(int32_t), const std::string& fileName, const int32_t (&lines)[kActionCount],
                 std::string& error) {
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

}  // namespace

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
    pad(kActWalkLeft, {kPadDpadLeft, kPadStickLeft});
    pad(kActWalkRight, {kPadDpadRight, kPadStickRight});
    pad(kActJump, {kPadA, kPadDpadUp, kPadStickUp});
    pad(kActGoDown, {kPadDpadDown, kPadStickDown});
    pad(kActStart, {kPadStart});
    return s;
}

std::string actionName(int32_t action) { return validAction(action) ? kActions[action].name : ""; }
std::string actionDisplayName(int32_t action) { return validAction(action) ? kActions[action].display : ""; }

int32_t actionFromName(const std::string& name) {
    const std::string n = lower(name);
    for (int32_t a = 0; a < kActionCount; ++a)
        if (n == kActions[a].name) return a;
    return -1;
}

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
    auto fail = [&](int32_t line, const std::string& what) {
        error = placeLine(fileName, line, what);
        return false;
    };
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return fail(1, "empty");
    std::vector<IniEntry> got;
    if (!readIniEntries(text, fileName, got, error)) return false;
    for (IniEntry& e : got) e.section = lower(e.section), e.name = lower(e.name);

    // The format first: a newer file may hold anything.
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

    // Every entry known and given once; then every entry there.
    for (size_t i = 0; i < got.size(); ++i) {
        const IniEntry& e = got[i];
        bool known = false;
        for (const char* s : kSections) known = known || e.section == s;
        if (!known) return fail(e.line, "unknown section [" + e.section.substr(0, 40) + "]");
        known = false;
        for (const std::string& n : namesOf(e.section)) known = known || n == e.name;
        if (!known) return fail(e.line, "[" + e.section + "] unknown entry " + quoted(e.name));
        for (size_t j = 0; j < i; ++j)
            if (got[j].section == e.section && got[j].name == e.name)
                return fail(e.line, "[" + e.section + "] " + e.name + " is given twice");
    }
    int32_t lastLine = 1;
    for (const IniEntry& e : got) lastLine = std::max(lastLine, e.line);
    for (const char* s : kSections)
        for (const std::string& n : optionalSection(s) ? std::vector<std::string>{} : namesOf(s)) {
            bool found = false;
            for (const IniEntry& e : got) found = found || (e.section == s && e.name == n);
            if (!found) return fail(lastLine, std::string("[") + s + "] " + n + " is missing");
        }

    Settings s;
    int32_t keyLines[kActionCount] = {}, padLines[kActionCount] = {};
    for (const IniEntry& e : got) {
        std::string why;
        bool ok = true;
        if (e.section == "keys") {
            keyLines[actionFromName(e.name)] = e.line;
            ok = parseBinding(e.value, "key", keyLookUp, s.keys[actionFromName(e.name)], why);
            if (ok)
                for (int32_t k : s.keys[actionFromName(e.name)])
                    if (k == key::kEscape) {
                        ok = false;
                        why = "escape always quits and cannot be bound";
                    }
        } else if (e.section == "pad") {
            padLines[actionFromName(e.name)] = e.line;
            ok = parseBinding(e.value, "pad button", padLookUp, s.padButtons[actionFromName(e.name)], why);
        } else if (e.section == "sound") {
            int32_t& v = e.name == "music" ? s.musicVolume : s.effectsVolume;
            ok = parseNumber(e.value, 0, kMaxVolume, v);
            if (!ok) why = "bad value " + quoted(e.value) + " (0 to " + std::to_string(kMaxVolume) + ")";
        } else if (e.section == "play") {
            ok = parseYesNo(e.value, e.name == "ghost" ? s.ghost : s.overlay);
            if (!ok) why = "bad value " + quoted(e.value) + " (yes or no)";
        } else if (e.section == "window") {
            if (e.name == "scale") {
                ok = parseNumber(e.value, 0, kMaxWindowScale, s.windowScale);
                if (!ok)
                    why = "bad value " + quoted(e.value) + " (0 for automatic, or 1 to " +
                          std::to_string(kMaxWindowScale) + ")";
            } else {
                ok = parseYesNo(e.value, e.name == "fullscreen" ? s.fullscreen : s.pauseOnFocusLoss);
                if (!ok) why = "bad value " + quoted(e.value) + " (yes or no)";
            }
        }
        if (!ok) return fail(e.line, "[" + e.section + "] " + e.name + ": " + why);
    }
    if (!checkUnique(s.keys, "keys", keyNameOf, fileName, keyLines, error)) return false;
    if (!checkUnique(s.padButtons, "pad", padNameOf, fileName, padLines, error)) return false;
    out = s;
    return true;
}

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
    out += "\n[sound]\n";
    out += "music = " + std::to_string(s.musicVolume) + "\n";
    out += "effects = " + std::to_string(s.effectsVolume) + "\n";
    out += "\n[window]\n";
    out += "scale = " + std::to_string(s.windowScale) + "\n";
    out += std::string("fullscreen = ") + (s.fullscreen ? "yes" : "no") + "\n";
    out += std::string("pause_on_focus_loss = ") + (s.pauseOnFocusLoss ? "yes" : "no") + "\n";
    out += "\n[play]\n";
    out += std::string("ghost = ") + (s.ghost ? "yes" : "no") + "\n";
    out += std::string("overlay = ") + (s.overlay ? "yes" : "no") + "\n";
    return out;
}

std::string loadSettings(SaveFile& file, Settings& out) {
    out = defaultSettings();
    const std::string notice = file.load([&](const std::string& text, std::string& error) {
        return parseSettings(text, file.path, out, error);
    });
    if (!notice.empty()) out = defaultSettings();
    return notice;
}

bool saveSettings(SaveFile& file, const Settings& settings, std::string& notice) {
    return file.save(formatSettings(settings), notice);
}
