/*
 * Turns the keys and pad buttons the player binds in the settings into the game's own keys. Two
 * fixed tables give, for each action and slot, the game key that a keyboard binding and a pad
 * binding produce. gameKeysOf first passes through the held keys that are neither bound nor action
 * keys, then adds the table key of every held binding. The other functions read the same settings
 * arrays to find new presses, report whether a key is bound, and collect the window actions' keys
 * and pad button masks.
 */
#include "program/bindings.h"

#include "save/input_names.h"

// Pad buttons are used directly as bit numbers in the padButtons masks, so their numbering must
// match the settings' numbering.
static_assert(kPadA == 1 && kPadDpadRight == 15 && kPadLeftTrigger == kPadBitTriggerLeft &&
                  kPadStickLeft == kPadBitStickLeft && kPadButtonCount == kPadButtonBits,
              "the pad's button bits are numbered as the settings name the buttons");
static_assert(static_cast<int32_t>(kPadLetters) == kPadKindLetters &&
                  static_cast<int32_t>(kPadShapes) == kPadKindShapes &&
                  static_cast<int32_t>(kPadLettersSouthB) == kPadKindLettersSouthB,
              "the pad kinds are numbered as the settings name them");

namespace {

// An action outside 0..kActionCount-1 or a slot outside 0..kBindSlots-1 is rejected here; the
// callers then return 0.
bool validSlot(int32_t action, int32_t slot) {
    return action >= 0 && action < kActionCount && slot >= 0 && slot < kBindSlots;
}

// The game's keys by action, slot by slot; a 0 slot takes the first.
constexpr int32_t kGameKeys[kActionCount][kBindSlots] = {
    {kKeyLeft, kKeyLeft, kKeyLeft},     // walk left
    {kKeyRight, kKeyRight, kKeyRight},  // walk right
    {kKeyUp, kKeyZ, kKeyUp},            // jump
    {kKeyDown, kKeyDown, kKeyDown},     // go down
    {kKeyEnter, kKeyEnter, kKeyEnter},  // start
    {kKeyO, kKeyO, kKeyO},              // give up
    {kKeyF1, kKeyF1, kKeyF1},           // back to title
    {kKeySpace, kKeySpace, kKeySpace},  // fast
    {}, {}, {}, {},                     // pause, fullscreen, screenshot, overlay: not the game's
};
// This table differs from the keyboard one only in the jump row: slot 0 (the south button) gives
// Z, and the other two slots give Up. The last four rows are all zero, so those actions give the
// game no key.
constexpr int32_t kPadGameKeys[kActionCount][kBindSlots] = {
    {kKeyLeft, kKeyLeft, kKeyLeft},
    {kKeyRight, kKeyRight, kKeyRight},
    {kKeyZ, kKeyUp, kKeyUp},            // the south button, the d-pad, the stick
    {kKeyDown, kKeyDown, kKeyDown},
    {kKeyEnter, kKeyEnter, kKeyEnter},
    {kKeyO, kKeyO, kKeyO},
    {kKeyF1, kKeyF1, kKeyF1},
    {kKeySpace, kKeySpace, kKeySpace},
    {}, {}, {}, {},
};

// The keys only a binding gives the game: the actions' keys, and the
// numeric pad's arrows that a recording turns into them.
bool isActionKey(int32_t code) {
    // The numeric pad's arrows are included, so a held Pad8 never reaches the game unless a
    // binding produces it.
    switch (code) {
    case kKeyLeft: case kKeyRight: case kKeyUp: case kKeyDown: case kKeyZ: case kKeyEnter: case kKeyO:
    case kKeyF1: case kKeySpace: case kKeyPad2: case kKeyPad4: case kKeyPad6: case kKeyPad8:
        return true;
    default:
        return false;
    }
}

}  // namespace

int32_t gameKeyOfSlot(int32_t action, int32_t slot) { return validSlot(action, slot) ? kGameKeys[action][slot] : 0; }

int32_t gameKeyOfPadSlot(int32_t action, int32_t slot) {
    return validSlot(action, slot) ? kPadGameKeys[action][slot] : 0;
}

bool actionNewlyPressed(const DeviceState& now, const DeviceState& before, const Settings& s, int32_t action) {
    if (action < 0 || action >= kActionCount) return false;
    for (int32_t k = 0; k < kBindSlots; ++k) {
        const int32_t key = s.keys[action][k], b = s.padButtons[action][k];
        // A key code of 0 marks an empty slot, and only codes 1..255 index the KeySet.
        if (key > 0 && key < 256 && now.keys.down[key] && !before.keys.down[key]) return true;
        // Button 0 and buttons of 32 or more are skipped, so every shift stays inside the 32-bit
        // mask. For example, b = 3 tests bit 3 now and in the previous state.
        if (b > 0 && b < 32 && (now.padButtons >> b & 1u) && !(before.padButtons >> b & 1u)) return true;
    }
    return false;
}

bool keyIsBound(const Settings& s, int32_t key) {
    // A key of 0 or less is an empty slot and is never reported as bound.
    if (key <= 0) return false;
    for (int32_t a = 0; a < kActionCount; ++a)
        for (int32_t k = 0; k < kBindSlots; ++k)
            if (s.keys[a][k] == key) return true;
    return false;
}

bool padButtonIsBound(const Settings& s, int32_t button) {
    if (button <= 0) return false;
    for (int32_t a = 0; a < kActionCount; ++a)
        for (int32_t k = 0; k < kBindSlots; ++k)
            if (s.padButtons[a][k] == button) return true;
    return false;
}

// Example: when some key X is bound to jump slot 1, holding X yields kGameKeys[2][1], which is Z;
// X itself is not passed through because it is bound. A held but unbound Z is also dropped,
// because it is an action key.
KeySet gameKeysOf(const DeviceState& held, const Settings& s) {
    KeySet out;
    for (int32_t code = 0; code < 256; ++code)
        if (held.keys.down[code] && !isActionKey(code) && !keyIsBound(s, code)) out.down[code] = 1;
    for (int32_t a = 0; a < kActionCount; ++a)
        for (int32_t k = 0; k < kBindSlots; ++k) {
            const int32_t key = s.keys[a][k], button = s.padButtons[a][k];
            if (key > 0 && key < 256 && held.keys.down[key] && kGameKeys[a][k]) out.down[kGameKeys[a][k]] = 1;
            if (button > 0 && button < 32 && (held.padButtons >> button & 1u) && kPadGameKeys[a][k])
                out.down[kPadGameKeys[a][k]] = 1;
        }
    return out;
}

WindowKeys windowKeysOf(const Settings& s) {
    WindowKeys w;
    // The three pointer arrays let one loop fill pause, fullscreen and screenshot.
    uint32_t* pads[3] = {&w.padPause, &w.padFullscreen, &w.padScreenshot};
    int32_t* keys[3] = {w.pause, w.fullscreen, w.screenshot};
    const int32_t actions[3] = {kActPause, kActFullscreen, kActScreenshot};
    for (int32_t i = 0; i < 3; ++i) {
        *pads[i] = 0;
        for (int32_t k = 0; k < kBindSlots; ++k) {
            keys[i][k] = s.keys[actions[i]][k];
            const int32_t b = s.padButtons[actions[i]][k];
            // Each bound button in 1..31 sets its own bit in the action's mask, so any of the
            // action's buttons can trigger it.
            if (b > 0 && b < 32) *pads[i] |= 1u << b;
        }
    }
    w.pauseOnFocusLoss = s.pauseOnFocusLoss != 0;
    return w;
}
