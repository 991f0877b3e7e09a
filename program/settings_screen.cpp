#include "program/settings_screen.h"

#include <algorithm>

#include "save/input_names.h"

namespace {

constexpr const char* kPageNames[SettingsScreen::kPageCount] = {"KEYS", "PAD", "SOUND AND WINDOW"};
constexpr int32_t kSoundRows = 6;   // music, effects, scale, fullscreen, focus pause, defaults
constexpr int32_t kSlotX[kBindSlots] = {168, 272, 376};

MenuCell cell(int32_t x, const std::string& text, bool right = false) { return MenuCell{x, text, right}; }

std::string onOff(int32_t v) { return v ? "ON" : "OFF"; }

std::string bar(int32_t v) {
    std::string s;
    for (int32_t i = 0; i < kMaxVolume; ++i) s += i < v ? '|' : '.';
    return s + " " + std::to_string(v);
}

}  // namespace

void SettingsScreen::open() {
    page_ = kKeys, row_ = 0, slot_ = 0, captureLeft_ = 0;
    message_.clear();
}

int32_t SettingsScreen::rowCount() const { return 1 + (page_ == kSoundWindow ? kSoundRows : kActionCount); }

SettingsScreenResult SettingsScreen::update(const MenuInput& in, Settings& s) {
    SettingsScreenResult r;
    const int32_t action = row_ - 1;
    if (captureLeft_ > 0) {
        // Waiting for the place's new key or button; nothing else counts.
        --captureLeft_;
        bool done = false, ok = false;
        if (page_ == kKeys && in.key != 0 && in.key != kKeyEscape) {
            ok = bindKey(s, action, slot_, in.key);
            done = true;
            message_ = ok ? actionDisplayName(action) + ": " + keyDisplayName(in.key)
                          : "That key cannot be bound.";
        } else if (page_ == kPad && in.padButton != 0) {
            ok = bindPadButton(s, action, slot_, in.padButton);
            done = true;
            message_ = ok ? actionDisplayName(action) + ": " + padButtonDisplayName(in.padButton,
                                                                                  static_cast<PadType>(in.padKind))
                          : "That button cannot be bound.";
        }
        if (done) captureLeft_ = 0;
        else if (captureLeft_ == 0) message_ = "Nothing was changed.";
        r.changed = ok;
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
    if (page_ == kKeys || page_ == kPad) {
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
    const int32_t step = (in.right || in.choose ? 1 : 0) - (in.left ? 1 : 0);
    if (step == 0) return r;
    switch (row_) {
    case 1: s.musicVolume = std::clamp(s.musicVolume + step, 0, kMaxVolume); break;
    case 2: s.effectsVolume = std::clamp(s.effectsVolume + step, 0, kMaxVolume); break;
    case 3:
        s.windowScale = (std::min(s.windowScale, largestScale_) + step + largestScale_ + 1) % (largestScale_ + 1);
        break;
    case 4: s.fullscreen = !s.fullscreen; break;
    case 5: s.pauseOnFocusLoss = !s.pauseOnFocusLoss; break;
    case 6:
        if (!in.choose) return r;
        s = defaultSettings();
        message_ = "Every setting is back as it came.";
        break;
    default: return r;
    }
    r.changed = true;
    return r;
}

MenuView SettingsScreen::view(const Settings& s, int32_t padKind) const {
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
        v.keys = row_ == 0 ? "LEFT/RIGHT: PAGE  UP/DOWN: CHOOSE  F1/B: SAVE AND BACK"
                           : "ENTER/A: CHANGE  DEL/X: CLEAR  F1/B: SAVE AND BACK";
        v.details.push_back(message_.empty() ? (page_ == kKeys ? "A key bound elsewhere swaps places with this one."
                                                               : "A button bound elsewhere swaps places with this one.")
                                             : message_);
    } else {
        const std::string rows[kSoundRows][2] = {
            {"Music volume", bar(s.musicVolume)},
            {"Effects volume", bar(s.effectsVolume)},
            {"Window size", s.windowScale == 0 ? "AS LARGE AS FITS" : "x " + std::to_string(s.windowScale)},
            {"Fullscreen", onOff(s.fullscreen)},
            {"Pause when the window loses focus", onOff(s.pauseOnFocusLoss)},
            {"Put every setting back as it came", ""},
        };
        for (int32_t i = 0; i < kSoundRows; ++i) {
            MenuLine line;
            line.cells = {cell(20, rows[i][0])};
            if (!rows[i][1].empty()) line.cells.push_back(cell(300, rows[i][1]));
            line.selected = row_ == i + 1;
            line.selectedCell = rows[i][1].empty() ? -1 : 1;
            v.lines.push_back(line);
        }
        v.keys = "LEFT/RIGHT: CHANGE  UP/DOWN: CHOOSE  F1/B: SAVE AND BACK";
        v.details.push_back(message_.empty() ? "The command line's --scale and --fullscreen win for one run."
                                             : message_);
    }
    return v;
}
