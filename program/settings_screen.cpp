/*
 * Drives the settings screen's three pages from menu input and builds what it shows. update sends
 * each frame's input to one handler: the key-capture countdown while it runs, the reset question
 * while it waits, page switching on row 0, the bindings handler for the keys and pad pages, or the
 * sound and window handler. The sound and window rows come from the settings table, and change()
 * and valueText() step and show each row by its control kind, through the row's pointer to a
 * Settings field. view reads the same state (page, row, place, countdown, question, message) to
 * lay out the lines, prompt, footer and the line under the list.
 */
#include "program/settings_screen.h"

#include <algorithm>
#include <vector>

#include "platform/shown_text.h"
#include "program/language.h"
#include "save/input_names.h"

namespace {

// Indexed by page_, so its order follows the Page enum.
constexpr const char* kPageNames[SettingsScreen::kPageCount] = {N_("KEYS"), N_("PAD"), N_("SOUND AND WINDOW")};

// The settings the sound and window page shows, in the table's order; the
// page's last row puts every setting back.
std::vector<const SettingRow*> soundWindowRows() {
    std::vector<const SettingRow*> out;
    for (const SettingRow& r : settingRows())
        if (r.control != SettingControl::kNone) out.push_back(&r);
    return out;
}

// A saved size larger than the screen holds opens the largest that fits (the
// file keeps what the player wrote): the row says which one the window has.
std::string windowSizeText(const Catalogue& c, int32_t scale, int32_t largest) {
    // A scale of 0 is the setting for the largest size that fits, so it is shown as words, not a
    // number.
    if (scale == 0) return c.text(N_("AS LARGE AS FITS"));
    // Example: with a largest of 3, a saved 5 shows "x 3 (x 5 DOES NOT FIT)".
    if (scale > largest)
        return fillIn(c.text(N_("x {1} (x {2} DOES NOT FIT)")), {std::to_string(largest), std::to_string(scale)});
    return "x " + std::to_string(scale);
}

// The x position of each binding place's column, one per place.
constexpr int32_t kSlotX[kBindSlots] = {168, 272, 376};

MenuCell cell(int32_t x, const std::string& text, bool right = false) { return MenuCell{x, text, right}; }

std::string onOff(const Catalogue& c, int32_t v) { return c.text(v ? N_("ON") : N_("OFF")); }

// The language setting by the name each language has for itself; the
// system's in the language shown.
std::string languageName(const Catalogue& c, int32_t v) {
    // Zero, negative or out-of-table values show as the system's language.
    if (v <= 0 || v >= kLanguageWordCount) return c.text(N_("SYSTEM"));
    const int32_t i = languageIndex(kLanguageWords[v]);
    // A word the language table doesn't list is shown as it stands.
    return i >= 0 ? kLanguages[i].name : kLanguageWords[v];
}

std::string bar(int32_t v, int32_t marks) {
    std::string s;
    // One mark per step up to `marks`, filled up to v: v 3 of 5 gives "|||.. 3".
    for (int32_t i = 0; i < marks; ++i) s += i < v ? '|' : '.';
    return s + " " + std::to_string(v);
}

std::string valueText(const SettingRow& row, const Settings& s, int32_t largestScale, const Catalogue& c) {
    // Each row points at its Settings field as a pointer to member, so one function serves every
    // row.
    const int32_t v = s.*row.field;
    switch (row.control) {
    case SettingControl::kBar: return bar(v, row.high);
    case SettingControl::kWindowSize: return windowSizeText(c, v, largestScale);
    case SettingControl::kOnOff: return onOff(c, v);
    case SettingControl::kPercent: return std::to_string(v) + " %";
    case SettingControl::kDeaths:
        // Zero or less turns it off; 1 has its own singular text.
        if (v <= 0) return c.text(N_("OFF"));
        return v == 1 ? c.text(N_("AFTER 1 DEATH")) : fillIn(c.text(N_("AFTER {1} DEATHS")), {std::to_string(v)});
    case SettingControl::kLanguage: return languageName(c, v);
    case SettingControl::kNone: break;
    }
    return "";
}

// A row's value one step on (`step` is -1 or 1).
void change(const SettingRow& row, Settings& s, int32_t step, int32_t largestScale) {
    // A reference into the settings, so the step changes them in place.
    int32_t& v = s.*row.field;
    switch (row.control) {
    case SettingControl::kBar: v = std::clamp(v + step, row.low, row.high); break;
    case SettingControl::kWindowSize:
        // Cycles 0 (as large as fits) through largestScale, wrapping both ways; a saved size above
        // the largest steps from the largest. Example, largest 4: 6 with +1 gives (4+1+5)%5 = 0,
        // and 0 with -1 gives 4.
        v = (std::min(v, largestScale) + step + largestScale + 1) % (largestScale + 1);
        break;
    case SettingControl::kOnOff: v = !v; break;
    // Snaps down to tens first, so 37 steps to 40 or 20, then clamps to the row's range.
    case SettingControl::kPercent: v = std::clamp(v / 10 * 10 + 10 * step, row.low, row.high); break;
    case SettingControl::kDeaths: v = std::clamp(v + step, row.low, row.high); break;
    // Wraps within low..high both ways; adding the range's width keeps the left side of % from
    // going negative: low 0, high 3, v 0, step -1 gives 3.
    case SettingControl::kLanguage: v = (v - row.low + step + row.high - row.low + 1) % (row.high - row.low + 1) + row.low; break;
    case SettingControl::kNone: break;
    }
}

// The keys that open the program's screens on the title (R, S, the pad's
// Back) cannot start the game: on the title they open their screen.
bool opensAScreen(int32_t action, int32_t key, int32_t button) {
    // Only the start action is refused; R, S or Back bound to any other action pass.
    return action == kActStart && (key == key::kR || key == key::kS || button == kPadBack);
}

}  // namespace

void SettingsScreen::open() {
    // largestScale_ is kept; only setLargestScale sets it.
    page_ = kKeys, row_ = 0, slot_ = 0, captureLeft_ = 0, asking_ = false;
    message_ = {};
}

int32_t SettingsScreen::rowCount() const {
    // Row 0 is the page name; the sound and window page adds one row per setting plus the put-back
    // row, the bindings pages one row per action.
    return 1 + (page_ == kSoundWindow ? static_cast<int32_t>(soundWindowRows().size()) + 1 : kActionCount);
}

SettingsScreenResult SettingsScreen::update(const MenuInput& in, Settings& s) {
    // A running capture takes the frame's input before anything else, back included.
    if (captureLeft_ > 0) return updateCapture(in, s);
    SettingsScreenResult r;
    // While the question waits, every other input is ignored.
    if (asking_) {
        // Every setting back as it came? Enter (A) says yes, Escape, F1 (B) no.
        if (in.choose) {
            // r.changed makes the program apply the restored defaults at once.
            s = defaultSettings();
            say(N_("Every setting is back as it came."));
            r.changed = true;
            asking_ = false;
        } else if (in.back) {
            say(N_("Nothing was changed."));
            asking_ = false;
        }
        return r;
    }
    // Back closes the screen from any row.
    if (in.back) {
        r.close = true;
        return r;
    }
    const int32_t n = rowCount();
    // Up and down wrap around the page's rows, the page-name row included.
    if (in.up) row_ = (row_ + n - 1) % n;
    if (in.down) row_ = (row_ + 1) % n;
    if (in.up || in.down) message_ = {};
    if (row_ == 0) {
        if (in.left || in.right) {
            // Left adds kPageCount-1, which steps back one page without a negative remainder; row_
            // stays 0, so the other page's row count cannot leave it out of range.
            page_ = static_cast<Page>((page_ + (in.left ? kPageCount - 1 : 1)) % kPageCount);
            message_ = {};
        }
        return r;
    }
    return page_ == kSoundWindow ? updateSoundWindow(in, s) : updateBindings(in, s);
}

// Waiting for the place's new key or button; Escape gives up, nothing else
// counts.
SettingsScreenResult SettingsScreen::updateCapture(const MenuInput& in, Settings& s) {
    SettingsScreenResult r;
    // Row 0 is the page name, so row r binds action r-1.
    const int32_t action = row_ - 1;
    // The countdown falls each frame; when it reaches 0 with nothing pressed, the wait ends with
    // nothing changed.
    --captureLeft_;
    bool done = false, ok = false;
    // Escape gives up at once and is never bound.
    if (in.escape) {
        captureLeft_ = 0;
        say(N_("Nothing was changed."));
        return r;
    }
    // Only input from the page's own device ends the wait; a pad button on the keys page, or a key
    // on the pad page, is ignored.
    if (page_ == kKeys && in.key != 0) {
        done = true;
        if (opensAScreen(action, in.key, 0)) {
            say(N_("R and S open the record and settings on the title: they cannot start."));
        } else {
            // bindKey reports whether the key was taken; a refused key still ends the wait.
            ok = bindKey(s, action, slot_, in.key);
            if (ok) say(N_("{1}: {2}"), {actionDisplayName(action), keyDisplayName(in.key)});
            else say(N_("That key cannot be bound."));
        }
    } else if (page_ == kPad && in.padButton != 0) {
        done = true;
        if (opensAScreen(action, 0, in.padButton)) {
            say(N_("Back opens the record on the title: it cannot start."));
        } else {
            ok = bindPadButton(s, action, slot_, in.padButton);
            if (ok)
                say(N_("{1}: {2}"), {actionDisplayName(action),
                                     padButtonDisplayName(in.padButton, static_cast<PadType>(in.padKind))});
            else say(N_("That button cannot be bound."));
        }
    }
    if (done) captureLeft_ = 0;
    else if (captureLeft_ == 0) say(N_("Nothing was changed."));
    // changed is set only when a binding was made.
    r.changed = ok;
    return r;
}

// A row of the keys or the pad page: left and right choose the place.
SettingsScreenResult SettingsScreen::updateBindings(const MenuInput& in, Settings& s) {
    SettingsScreenResult r;
    const int32_t action = row_ - 1;
    // Left and right wrap around the three places.
    if (in.left) slot_ = (slot_ + kBindSlots - 1) % kBindSlots;
    if (in.right) slot_ = (slot_ + 1) % kBindSlots;
    if (in.choose) {
        // Starts the wait: the following frames go to updateCapture.
        captureLeft_ = kCaptureFrames;
        message_ = {};
    } else if (in.clear) {
        // Binding code 0 empties the place; the result says whether anything changed.
        r.changed = page_ == kKeys ? bindKey(s, action, slot_, 0) : bindPadButton(s, action, slot_, 0);
        say(N_("Place cleared."));
    }
    return r;
}

// A row of the sound and window page.
SettingsScreenResult SettingsScreen::updateSoundWindow(const MenuInput& in, Settings& s) {
    SettingsScreenResult r;
    // Right and choose step up, left steps down; both at once cancel out.
    const int32_t step = (in.right || in.choose ? 1 : 0) - (in.left ? 1 : 0);
    if (step == 0) return r;
    const std::vector<const SettingRow*> rows = soundWindowRows();
    const int32_t i = row_ - 1;
    if (i == static_cast<int32_t>(rows.size())) {   // put every setting back
        // On the put-back row only choose opens the question; left and right do nothing.
        if (in.choose) asking_ = true, message_ = {};
        return r;
    }
    if (i < 0 || i > static_cast<int32_t>(rows.size())) return r;
    change(*rows[i], s, step, largestScale_);
    r.changed = true;
    return r;
}

MenuView SettingsScreen::view(const Settings& s, const MenuInput& in, const Catalogue& c) const {
    const int32_t padKind = in.padKind;
    const MenuKeyNames k = menuKeyNames(in, c);
    auto footer = [&](std::initializer_list<std::pair<std::string, std::string>> parts) {
        return footerLine(parts, c);
    };
    // The line under the list: a message, the action's name in it shown as
    // the list shows it.
    ScreenMessage shown = message_;
    // The first value is an action name kept untranslated, so it is looked up in the catalogue
    // here.
    if (!shown.values.empty()) shown.values[0] = c.text(shown.values[0]);
    const std::string message = shown.empty() ? "" : shown.in(c);
    MenuView v;
    v.title = c.text(N_("SETTINGS"));
    MenuLine pageLine;
    // The arrows and the page's name; this line is selected when row_ is 0.
    pageLine.cells = {cell(20, "<"), cell(44, c.text(kPageNames[page_])), cell(452, ">")};
    pageLine.selected = row_ == 0;
    v.lines.push_back(pageLine);
    if (page_ == kKeys || page_ == kPad) {
        for (int32_t a = 0; a < kActionCount; ++a) {
            MenuLine line;
            line.small = true;
            line.cells.push_back(cell(20, c.text(actionDisplayName(a))));
            for (int32_t k = 0; k < kBindSlots; ++k) {
                const int32_t code = page_ == kKeys ? s.keys[a][k] : s.padButtons[a][k];
                // Code 0 marks an empty place, shown as "-".
                std::string name = code == 0 ? "-"
                                   : page_ == kKeys ? keyDisplayName(code)
                                                    : padButtonDisplayName(code, static_cast<PadType>(padKind));
                // The place waiting for its new key shows "?".
                if (capturing() && row_ == a + 1 && slot_ == k) name = "?";
                line.cells.push_back(cell(kSlotX[k], name));
            }
            line.selected = row_ == a + 1;
            // Cell 0 is the action's name, so place k is cell k+1.
            line.selectedCell = 1 + slot_;
            v.lines.push_back(line);
        }
        if (capturing())
            v.prompt = fillIn(c.text(page_ == kKeys ? N_("Press the new key ({1})") : N_("Press the new button ({1})")),
                              {std::to_string((captureLeft_ + 29) / 30)});
        v.keys = capturing() ? footer({{c.text(page_ == kKeys ? N_("ANY KEY") : N_("ANY BUTTON")), N_("BIND")},
                                       {c.text(N_("ESC")), N_("KEEP IT")}})
                 : row_ == 0 ? footer({{k.move, N_("PAGE, CHOOSE")}, {k.back, N_("SAVE AND BACK")}})
                             : footer({{k.choose, N_("CHANGE")}, {k.clear, N_("CLEAR")}, {k.back, N_("SAVE AND BACK")}});
        v.details.push_back(message.empty()
                                ? c.text(page_ == kKeys ? N_("A key bound elsewhere swaps places with this one.")
                                                        : N_("A button bound elsewhere swaps places with this one."))
                                : message);
    } else {
        const std::vector<const SettingRow*> rows = soundWindowRows();
        // One line per setting plus the put-back row.
        const int32_t n = static_cast<int32_t>(rows.size()) + 1;
        for (int32_t i = 0; i < n; ++i) {
            const std::string name = c.text(i < n - 1 ? rows[i]->display : N_("Put every setting back as it came"));
            const std::string value = i < n - 1 ? valueText(*rows[i], s, largestScale_, c) : "";
            MenuLine line;
            line.cells = {cell(20, name)};
            if (!value.empty()) line.cells.push_back(cell(300, value));
            line.selected = row_ == i + 1;
            // The put-back row has no value cell, so no cell in it is marked.
            line.selectedCell = value.empty() ? -1 : 1;
            v.lines.push_back(line);
        }
        v.keys = footer({{k.move, N_("CHOOSE, CHANGE")}, {k.back, N_("SAVE AND BACK")}});
        if (row_ == n) v.keys = footer({{k.choose, N_("PUT BACK")}, {k.back, N_("SAVE AND BACK")}});
        // The question's prompt and footer replace the row's own.
        if (asking_) {
            v.prompt = c.text(N_("Put every setting back as it came?"));
            v.keys = footer({{k.choose, N_("YES")}, {k.back, N_("NO")}});
        }
        // Percent and deaths rows are the assist settings, so they get the assist note; row_ < n
        // leaves out the put-back row.
        const bool assist = row_ >= 1 && row_ < n && (rows[row_ - 1]->control == SettingControl::kPercent ||
                                                       rows[row_ - 1]->control == SettingControl::kDeaths);
        v.details.push_back(!message.empty() ? message
                            : assist ? c.text(N_("Assist: a run that uses it is marked and sets no best."))
                                     : c.text(N_("The command line's --scale and --fullscreen win for one run.")));
    }
    return v;
}
