// The settings screen, opened from the title with S (or from the record
// screen): the keys and the pad buttons of every action (three places each;
// a key bound elsewhere swaps with the place's old key), the music and
// effects volumes, the window's size, fullscreen, and pausing when the
// window loses its focus. The same values as the settings file; the program
// saves them when the screen closes, however it closes (Escape, F1, the
// window closed). Escape goes back (and gives up waiting for a key);
// putting every setting back asks first.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/catalogue.h"
#include "program/menu_input.h"
#include "render/program_layers.h"
#include "save/settings.h"

struct SettingsScreenResult {
    bool close = false;
    bool changed = false;   // apply the settings now
};

class SettingsScreen {
public:
    enum Page { kKeys, kPad, kSoundWindow, kPageCount };
    // How long a place waits for its new key or button, in frames.
    static constexpr int32_t kCaptureFrames = 150;
    static constexpr int32_t kLargestScale = 6;

    void open();
    // The largest window scale the screen has room for: the sizes offered
    // stop there.
    void setLargestScale(int32_t scale) { largestScale_ = scale < 1 ? 1 : scale > kLargestScale ? kLargestScale : scale; }
    SettingsScreenResult update(const MenuInput& in, Settings& settings);
    // `in` is the frame's input: the bottom line names the keys of the
    // device it came from.
    // Its texts in the catalogue's language.
    MenuView view(const Settings& settings, const MenuInput& in, const Catalogue& c = englishTexts()) const;

    Page page() const { return page_; }
    int32_t row() const { return row_; }
    int32_t slot() const { return slot_; }
    bool capturing() const { return captureLeft_ > 0; }
    bool asking() const { return asking_; }
    void select(Page page, int32_t row, int32_t slot) { page_ = page, row_ = row, slot_ = slot; }

private:
    int32_t rowCount() const;
    SettingsScreenResult updateCapture(const MenuInput& in, Settings& settings);
    SettingsScreenResult updateBindings(const MenuInput& in, Settings& settings);
    SettingsScreenResult updateSoundWindow(const MenuInput& in, Settings& settings);

    Page page_ = kKeys;
    int32_t row_ = 0;       // 0 is the page's name
    int32_t slot_ = 0;
    int32_t captureLeft_ = 0;
    int32_t largestScale_ = kLargestScale;
    bool asking_ = false;   // "put every setting back?" waits for its answer
    // The line under the list (an action's name in it is shown translated).
    ScreenMessage message_;
    void say(const char* pattern, std::vector<std::string> values = {}) { message_ = {pattern, std::move(values)}; }
};
