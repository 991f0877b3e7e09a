// The program's screens read the devices themselves, with fixed keys that no
// setting can take away: the arrows (and the numeric pad's) or the pad's
// d-pad and stick move, Enter or the pad's A chooses, F1 or the pad's B goes
// back (and so does Escape: on these screens it never quits the program),
// Delete or Backspace or the pad's X clears. Moves repeat while held.
//
// The screens name their keys by the device the player used last: the
// keyboard's when a key was pressed last, the pad's when a pad button was.
#pragma once
#include <cstdint>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/catalogue.h"
#include "platform/keys.h"

struct MenuInput {
    bool up = false, down = false, left = false, right = false;
    bool choose = false, back = false, clear = false;
    int32_t key = 0;         // a key pressed in this frame (the lowest code), 0 for none
    int32_t padButton = 0;   // a pad button pressed in this frame, 0 for none
    int32_t padKind = kPadKindGeneric;
    bool escape = false;     // Escape (also counted in `back`)
    bool pad = false;        // the pad was the device used last
    bool pressed(int32_t code) const { return key == code; }
};

class MenuReader {
public:
    // The input of a frame from the devices as they are now.
    MenuInput read(const DeviceState& now);
    // Forget what was held: a screen opened by a key does not see it again.
    void settle(const DeviceState& now) { last_ = now; }

private:
    DeviceState last_;
    bool pad_ = false;
    int32_t heldFrames_[4] = {};   // up, down, left, right
};

// A line a screen shows: an English text with placeholders ({1}...) and what
// fills them in, shown in the catalogue's language.
struct ScreenMessage {
    std::string pattern;
    std::vector<std::string> values;
    bool empty() const { return pattern.empty(); }
    std::string in(const Catalogue& c) const { return fillIn(c.text(pattern), values); }
};

// How a screen's bottom line names its keys on the device in use.
struct MenuKeyNames {
    std::string move, choose, back, clear;
};
// The keyboard's and the pad's words in the catalogue's language (a pad's
// own button labels stay as the pad names them).
MenuKeyNames menuKeyNames(const MenuInput& in, const Catalogue& c = englishTexts());
// "ENTER: OPEN  ESC: BACK" from pairs of key and what it does.
std::string footer(std::initializer_list<std::pair<std::string, std::string>> parts);
// The same with what each key does (an English text) in the catalogue's
// language; the keys are given as they are shown.
std::string footerLine(std::initializer_list<std::pair<std::string, std::string>> parts, const Catalogue& c);
