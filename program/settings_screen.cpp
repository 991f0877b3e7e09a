#include "program/settings_screen.h"

#include <algorithm>

#include "platform/shown_text.h"
#include "save/input_names.h"

namespace {

constexpr const char* kPageNames[SettingsScreen::kPageCount] = {N_("KEYS"), N_("PAD"), N_("SOUND AND WINDOW")};
constexpr int32_t kSoundRows = 6;   // music, effects, scale, fullscreen, focus pause, defaults

// A saved size larger than the screen holds opens the largest that fits (the
// file keeps what the player wrote): the row says which one the window has.
std::string windowSizeText(const Catalogue& c, int32_t scale, int32_t largest) {
    if (scale == 0) return c.text(N_("AS LARGE AS FITS"));
    if (scale > largest)
        return fillIn(c.text(N_("x {1} (x {2} DOES NOT FIT)")), {std::to_string(largest), std::to_string(scale)});
    return "x " + std::to_string(scale);
}

constexpr int32_t kSlotX[kBindSlots] = {168, 272, 376};

MenuCell cell(int32_t x, const std::string& text, bool right = false) { return MenuCell{x, text, right}; }

std::string onOff(const Catalogue& c, int32_t v) { return c.text(v ? N_("ON") : N_("OFF")); }

std::string bar(int32_t v) {
    std::string s;
    for (int32_t i = 0; i < kMaxVolume; ++i) s += i < v ? '|' : '.';
    return s + " " + std::to_string(v);
}

// The keys that open the program's screens on the title (R, S, the pad's
// Back) cannot start the game: on the title they open their screen.
bool opensAScreen(int32_t action, int32_t key, int32_t button) {
    return action == kActStart && (key == key::kR || key == key::kS || button == kPadBack);
}

}  // namespace

void SettingsScreen::open() {
    page_ = kKeys, row_ = 0, slot_ = 0, captureLeft_ = 0, asking_ = false;
    message_ = {};
}

int32_t SettingsScreen::rowCount() const { return 1 + (page_ == kSoundWindow ? kSoundRows : kActionCount); }

SettingsScreenResult SettingsScreen::update(const MenuInput& in, Settings& s) {
    SettingsScreenResult r;
    const int32_t action = row_ - 1;
    if (captureLeft_ > 0) {
        // Waiting for the place's new key or button; Escape gives up, nothing
        // else counts.
        --captureLeft_;
        bool done = false, ok = false;
        if (in.escape) {
            captureLeft_ = 0;
            say(N_("Nothing was changed."));
            return r;
        }
        if (page_ == kKeys && in.key != 0) {
            done = true;
            if (opensAScreen(action, in.key, 0)) {
                say(N_("R and S open the record and settings on the title: they cannot start."));
            } else {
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
        r.changed = ok;
        return r;
    }
    if (asking_) {
        // Every setting back as it came? Enter (A) says yes, Escape, F1 (B) no.
        if (in.choose) {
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
    if (in.back) {
        r.close = true;
        return r;
    }
    const int32_t n = rowCount();
    if (in.up) row_ = (row_ + n - 1) % n;
    if (in.down) row_ = (row_ + 1) % n;
    if (in.up || in.down) message_ = {};
    if (row_ == 0) {
        if (in.left || in.right) {
            page_ = static_cast<Page>((page_ + (in.left ? kPageCount - 1 : 1)) % kPageCount);
            message_ = {};
        }
        return r;
    }
    if (page_ == kKeys || page_ == kPad) {
        if (in.left) slot_ = (slot_ + kBindSlots - 1) % kBindSlots;
        if (in.right) slot_ = (slot_ + 1) % kBindSlots;
        if (in.choose) {
            captureLeft_ = kCaptureFrames;
            message_ = {};
        } else if (in.clear) {
            r.changed = page_ == kKeys ? bindKey(s, action, slot_, 0) : bindPadButton(s, action, slot_, 0);
            say(N_("Place cleared."));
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
        if (in.choose) asking_ = true, message_ = {};
        return r;
    default: return r;
    }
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
    if (!shown.values.empty()) shown.values[0] = c.text(shown.values[0]);
    const std::string message = shown.empty() ? "" : shown.in(c);
    MenuView v;
    v.title = c.text(N_("SETTINGS"));
    MenuLine pageLine;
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
        const std::string rows[kSoundRows][2] = {
            {c.text(N_("Music volume")), bar(s.musicVolume)},
            {c.text(N_("Effects volume")), bar(s.effectsVolume)},
            {c.text(N_("Window size")), windowSizeText(c, s.windowScale, largestScale_)},
            {c.text(N_("Fullscreen")), onOff(c, s.fullscreen)},
            {c.text(N_("Pause when the window loses focus")), onOff(c, s.pauseOnFocusLoss)},
            {c.text(N_("Put every setting back as it came")), ""},
        };
        for (int32_t i = 0; i < kSoundRows; ++i) {
            MenuLine line;
            line.cells = {cell(20, rows[i][0])};
            if (!rows[i][1].empty()) line.cells.push_back(cell(300, rows[i][1]));
            line.selected = row_ == i + 1;
            line.selectedCell = rows[i][1].empty() ? -1 : 1;
            v.lines.push_back(line);
        }
        v.keys = footer({{k.move, N_("CHOOSE, CHANGE")}, {k.back, N_("SAVE AND BACK")}});
        if (row_ == kSoundRows) v.keys = footer({{k.choose, N_("PUT BACK")}, {k.back, N_("SAVE AND BACK")}});
        if (asking_) {
            v.prompt = c.text(N_("Put every setting back as it came?"));
            v.keys = footer({{k.choose, N_("YES")}, {k.back, N_("NO")}});
        }
        v.details.push_back(message.empty() ? c.text(N_("The command line's --scale and --fullscreen win for one run."))
                                            : message);
    }
    return v;
}
