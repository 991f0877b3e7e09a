#include "program/settings_screen.h"

#include <algorithm>
#include <vector>

#include "save/input_names.h"

namespace {

constexpr const char* kPageNames[SettingsScreen::kPageCount] = {"KEYS", "PAD", "SOUND AND WINDOW"};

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
std::string windowSizeText(int32_t scale, int32_t largest) {
    if (scale == 0) return "AS LARGE AS FITS";
    if (scale > largest) return "x " + std::to_string(largest) + " (x " + std::to_string(scale) + " DOES NOT FIT)";
    return "x " + std::to_string(scale);
}

constexpr int32_t kSlotX[kBindSlots] = {168, 272, 376};

MenuCell cell(int32_t x, const std::string& text, bool right = false) { return MenuCell{x, text, right}; }

std::string onOff(int32_t v) { return v ? "ON" : "OFF"; }

std::string bar(int32_t v, int32_t marks) {
    std::string s;
    for (int32_t i = 0; i < marks; ++i) s += i < v ? '|' : '.';
    return s + " " + std::to_string(v);
}

std::string valueText(const SettingRow& row, const Settings& s, int32_t largestScale) {
    const int32_t v = s.*row.field;
    switch (row.control) {
    case SettingControl::kBar: return bar(v, row.high);
    case SettingControl::kWindowSize: return windowSizeText(v, largestScale);
    case SettingControl::kOnOff: return onOff(v);
    case SettingControl::kPercent: return std::to_string(v) + " %";
    case SettingControl::kDeaths:
        if (v <= 0) return "OFF";
        return v == 1 ? "AFTER 1 DEATH" : "AFTER " + std::to_string(v) + " DEATHS";
    case SettingControl::kNone: break;
    }
    return "";
}

// A row's value one step on (`step` is -1 or 1).
void change(const SettingRow& row, Settings& s, int32_t step, int32_t largestScale) {
    int32_t& v = s.*row.field;
    switch (row.control) {
    case SettingControl::kBar: v = std::clamp(v + step, row.low, row.high); break;
    case SettingControl::kWindowSize:
        v = (std::min(v, largestScale) + step + largestScale + 1) % (largestScale + 1);
        break;
    case SettingControl::kOnOff: v = !v; break;
    case SettingControl::kPercent: v = std::clamp(v / 10 * 10 + 10 * step, row.low, row.high); break;
    case SettingControl::kDeaths: v = std::clamp(v + step, row.low, row.high); break;
    case SettingControl::kNone: break;
    }
}

// The keys that open the program's screens on the title (R, S, the pad's
// Back) cannot start the game: on the title they open their screen.
bool opensAScreen(int32_t action, int32_t key, int32_t button) {
    return action == kActStart && (key == key::kR || key == key::kS || button == kPadBack);
}

}  // namespace

void SettingsScreen::open() {
    page_ = kKeys, row_ = 0, slot_ = 0, captureLeft_ = 0, asking_ = false;
    message_.clear();
}

int32_t SettingsScreen::rowCount() const {
    return 1 + (page_ == kSoundWindow ? static_cast<int32_t>(soundWindowRows().size()) + 1 : kActionCount);
}

SettingsScreenResult SettingsScreen::update(const MenuInput& in, Settings& s) {
    if (captureLeft_ > 0) return updateCapture(in, s);
    SettingsScreenResult r;
    if (asking_) {
        // Every setting back as it came? Enter (A) says yes, Escape, F1 (B) no.
        if (in.choose) {
            s = defaultSettings();
            message_ = "Every setting is back as it came.";
            r.changed = true;
            asking_ = false;
        } else if (in.back) {
            message_ = "Nothing was changed.";
            asking_ = false;
        }
        return r;
    }
    if (in.back) {
        r.close = true;
        return r;
    }
    const int32_t n = rowCount();
    if (in.up) row_ = (row_ + n - 1) % n;
    if (in.down) row_ = (row_ + 1) % n;
    if (in.up || in.down) message_.clear();
    if (row_ == 0) {
        if (in.left || in.right) {
            page_ = static_cast<Page>((page_ + (in.left ? kPageCount - 1 : 1)) % kPageCount);
            message_.clear();
        }
        return r;
    }
    return page_ == kSoundWindow ? updateSoundWindow(in, s) : updateBindings(in, s);
}

// Waiting for the place's new key or button; Escape gives up, nothing else
// counts.
SettingsScreenResult SettingsScreen::updateCapture(const MenuInput& in, Settings& s) {
    SettingsScreenResult r;
    const int32_t action = row_ - 1;
    --captureLeft_;
    bool done = false, ok = false;
    if (in.escape) {
        captureLeft_ = 0;
        message_ = "Nothing was changed.";
        return r;
    }
    if (page_ == kKeys && in.key != 0) {
        done = true;
        if (opensAScreen(action, in.key, 0)) {
            message_ = "R and S open the record and settings on the title: they cannot start.";
        } else {
            ok = bindKey(s, action, slot_, in.key);
            message_ = ok ? actionDisplayName(action) + ": " + keyDisplayName(in.key) : "That key cannot be bound.";
        }
    } else if (page_ == kPad && in.padButton != 0) {
        done = true;
        if (opensAScreen(action, 0, in.padButton)) {
            message_ = "Back opens the record on the title: it cannot start.";
        } else {
            ok = bindPadButton(s, action, slot_, in.padButton);
            message_ = ok ? actionDisplayName(action) + ": " +
                                padButtonDisplayName(in.padButton, static_cast<PadType>(in.padKind))
                          : "That button cannot be bound.";
        }
    }
    if (done) captureLeft_ = 0;
    else if (captureLeft_ == 0) message_ = "Nothing was changed.";
    r.changed = ok;
    return r;
}

// A row of the keys or the pad page: left and right choose the place.
SettingsScreenResult SettingsScreen::updateBindings(const MenuInput& in, Settings& s) {
    SettingsScreenResult r;
    const int32_t action = row_ - 1;
    if (in.left) slot_ = (slot_ + kBindSlots - 1) % kBindSlots;
    if (in.right) slot_ = (slot_ + 1) % kBindSlots;
    if (in.choose) {
        captureLeft_ = kCaptureFrames;
        message_.clear();
    } else if (in.clear) {
        r.changed = page_ == kKeys ? bindKey(s, action, slot_, 0) : bindPadButton(s, action, slot_, 0);
        message_ = "Place cleared.";
    }
    return r;
}

// A row of the sound and window page.
SettingsScreenResult SettingsScreen::updateSoundWindow(const MenuInput& in, Settings& s) {
    SettingsScreenResult r;
    const int32_t step = (in.right || in.choose ? 1 : 0) - (in.left ? 1 : 0);
    if (step == 0) return r;
    const std::vector<const SettingRow*> rows = soundWindowRows();
    const int32_t i = row_ - 1;
    if (i == static_cast<int32_t>(rows.size())) {   // put every setting back
        if (in.choose) asking_ = true, message_.clear();
        return r;
    }
    if (i < 0 || i > static_cast<int32_t>(rows.size())) return r;
    change(*rows[i], s, step, largestScale_);
    r.changed = true;
    return r;
}

MenuView SettingsScreen::view(const Settings& s, const MenuInput& in) const {
    const int32_t padKind = in.padKind;
    const MenuKeyNames k = menuKeyNames(in);
    MenuView v;
    v.title = "SETTINGS";
    MenuLine pageLine;
    pageLine.cells = {cell(20, "<"), cell(44, kPageNames[page_]), cell(452, ">")};
    pageLine.selected = row_ == 0;
    v.lines.push_back(pageLine);
    if (page_ == kKeys || page_ == kPad) {
        for (int32_t a = 0; a < kActionCount; ++a) {
            MenuLine line;
            line.small = true;
            line.cells.push_back(cell(20, actionDisplayName(a)));
            for (int32_t k = 0; k < kBindSlots; ++k) {
                const int32_t code = page_ == kKeys ? s.keys[a][k] : s.padButtons[a][k];
                std::string name = code == 0 ? "-"
                                   : page_ == kKeys ? keyDisplayName(code)
                                                    : padButtonDisplayName(code, static_cast<PadType>(padKind));
                if (capturing() && row_ == a + 1 && slot_ == k) name = "?";
                line.cells.push_back(cell(kSlotX[k], name));
            }
            line.selected = row_ == a + 1;
            line.selectedCell = 1 + slot_;
            v.lines.push_back(line);
        }
        if (capturing())
            v.prompt = page_ == kKeys ? "Press the new key (" + std::to_string((captureLeft_ + 29) / 30) + ")"
                                      : "Press the new button (" + std::to_string((captureLeft_ + 29) / 30) + ")";
        v.keys = capturing() ? footer({{page_ == kKeys ? "ANY KEY" : "ANY BUTTON", "BIND"}, {"ESC", "KEEP IT"}})
                 : row_ == 0 ? footer({{k.move, "PAGE, CHOOSE"}, {k.back, "SAVE AND BACK"}})
                             : footer({{k.choose, "CHANGE"}, {k.clear, "CLEAR"}, {k.back, "SAVE AND BACK"}});
        v.details.push_back(message_.empty() ? (page_ == kKeys ? "A key bound elsewhere swaps places with this one."
                                                               : "A button bound elsewhere swaps places with this one.")
                                             : message_);
    } else {
        const std::vector<const SettingRow*> rows = soundWindowRows();
        const int32_t n = static_cast<int32_t>(rows.size()) + 1;
        for (int32_t i = 0; i < n; ++i) {
            const std::string name = i < n - 1 ? rows[i]->display : "Put every setting back as it came";
            const std::string value = i < n - 1 ? valueText(*rows[i], s, largestScale_) : "";
            MenuLine line;
            line.cells = {cell(20, name)};
            if (!value.empty()) line.cells.push_back(cell(300, value));
            line.selected = row_ == i + 1;
            line.selectedCell = value.empty() ? -1 : 1;
            v.lines.push_back(line);
        }
        v.keys = footer({{k.move, "CHOOSE, CHANGE"}, {k.back, "SAVE AND BACK"}});
        if (row_ == n) v.keys = footer({{k.choose, "PUT BACK"}, {k.back, "SAVE AND BACK"}});
        if (asking_) {
            v.prompt = "Put every setting back as it came?";
            v.keys = footer({{k.choose, "YES"}, {k.back, "NO"}});
        }
        const bool assist = row_ >= 1 && row_ < n && (rows[row_ - 1]->control == SettingControl::kPercent ||
                                                       rows[row_ - 1]->control == SettingControl::kDeaths);
        v.details.push_back(!message_.empty() ? message_
                            : assist ? "Assist: a run that uses it is marked and sets no best."
                                     : "The command line's --scale and --fullscreen win for one run.");
    }
    return v;
}
