#include "program/menu_input.h"

#include <algorithm>
#include <cctype>

#include "platform/shown_text.h"
#include "save/input_names.h"

namespace {

constexpr int32_t kRepeatAfter = 12, kRepeatEvery = 3;   // frames

bool bit(uint32_t bits, int32_t n) { return n >= 0 && n < 32 && ((bits >> n) & 1u) != 0; }

bool dirHeld(const DeviceState& d, int32_t dir) {
    // up, down, left, right: the arrows, the numeric pad, the d-pad (12..15), the stick (18..21)
    constexpr int32_t keys[4][2] = {{kKeyUp, kKeyPad8}, {kKeyDown, kKeyPad2}, {kKeyLeft, kKeyPad4},
                                    {kKeyRight, kKeyPad6}};
    constexpr int32_t dpad[4] = {12, 13, 14, 15}, stick[4] = {20, 21, 18, 19};
    return d.keys.down[keys[dir][0]] || d.keys.down[keys[dir][1]] || bit(d.padButtons, dpad[dir]) ||
           bit(d.padButtons, stick[dir]);
}

}  // namespace

MenuInput MenuReader::read(const DeviceState& now) {
    MenuInput in;
    in.padKind = now.padKind;
    bool* dirs[4] = {&in.up, &in.down, &in.left, &in.right};
    for (int32_t d = 0; d < 4; ++d) {
        if (!dirHeld(now, d)) {
            heldFrames_[d] = 0;
            continue;
        }
        const int32_t n = heldFrames_[d]++;
        *dirs[d] = n == 0 || (n >= kRepeatAfter && (n - kRepeatAfter) % kRepeatEvery == 0);
    }
    for (int32_t code = 1; code < 256 && !in.key; ++code)
        if (now.keys.down[code] && !last_.keys.down[code]) in.key = code;
    for (int32_t b = 1; b < kPadButtonBits && !in.padButton; ++b)
        if (bit(now.padButtons, b) && !bit(last_.padButtons, b)) in.padButton = b;
    auto newKey = [&](int32_t code) { return now.keys.down[code] && !last_.keys.down[code]; };
    auto newButton = [&](int32_t b) { return bit(now.padButtons, b) && !bit(last_.padButtons, b); };
    in.choose = newKey(kKeyEnter) || newKey(156) || newButton(1);   // Enter, numeric Enter, A
    in.escape = newKey(kKeyEscape);
    in.back = newKey(kKeyF1) || in.escape || newButton(2);          // F1, Escape, B
    in.clear = newKey(211) || newKey(14) || newButton(3);           // Delete, Backspace, X
    // The device used last names the keys: a new key press turns to the
    // keyboard, a new pad button (or a stick pushed) to the pad.
    if (in.key) pad_ = false;
    if (in.padButton) pad_ = true;
    in.pad = pad_ && now.hasPad;
    last_ = now;
    return in;
}

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

MenuKeyNames menuKeyNames(const MenuInput& in, const Catalogue& c) {
    if (!in.pad) return {c.text(N_("ARROWS")), c.text(N_("ENTER")), c.text(N_("ESC")), c.text(N_("DEL"))};
    // A pad the game knows by name shows its own labels; any other is
    // described by where the buttons sit in its diamond.
    if (in.padKind == kPadKindGeneric)
        return {c.text(N_("D-PAD")), c.text(N_("SOUTH")), c.text(N_("EAST")), c.text(N_("WEST"))};
    const PadType type = static_cast<PadType>(std::clamp(in.padKind, 0, kPadTypeCount - 1));
    return {c.text(N_("D-PAD")), upper(padButtonDisplayName(kPadA, type)), upper(padButtonDisplayName(kPadB, type)),
            upper(padButtonDisplayName(kPadX, type))};
}

std::string footerLine(std::initializer_list<std::pair<std::string, std::string>> parts, const Catalogue& c) {
    std::string out;
    for (const auto& [key, what] : parts) out += (out.empty() ? "" : "  ") + key + ": " + c.text(what);
    return out;
}

std::string footer(std::initializer_list<std::pair<std::string, std::string>> parts) {
    std::string out;
    for (const auto& [key, what] : parts) out += (out.empty() ? "" : "  ") + key + ": " + what;
    return out;
}
