/*
 * Maps scan codes and pad buttons to the words a settings file stores and to the names a settings
 * screen shows, in both directions. Two constant tables are searched linearly. Lookups by number
 * return the first matching entry. Lookups by name lower-case the name first and compare it with
 * the table's lower-case names, so "Escape" and "ESCAPE" both read as escape. Values that are not
 * found give "", 0 or kPadNone rather than an error.
 */
#include "save/input_names.h"

#include <cctype>

namespace {

// code is the scan code; the name is what keyFromName matches after lower-casing, so every name
// here must stay lower case.
struct KeyEntry {
    int32_t code;
    const char* name;      // in the settings file
    const char* display;   // on a settings screen
};

// Every key the SDL back end reports, by scan code.
constexpr KeyEntry kKeys[] = {
    {1, "escape", "Escape"},
    {2, "1", "1"}, {3, "2", "2"}, {4, "3", "3"}, {5, "4", "4"}, {6, "5", "5"},
    {7, "6", "6"}, {8, "7", "7"}, {9, "8", "8"}, {10, "9", "9"}, {11, "0", "0"},
    {12, "minus", "-"}, {13, "equals", "="}, {14, "backspace", "Backspace"}, {15, "tab", "Tab"},
    {16, "q", "Q"}, {17, "w", "W"}, {18, "e", "E"}, {19, "r", "R"}, {20, "t", "T"},
    {21, "y", "Y"}, {22, "u", "U"}, {23, "i", "I"}, {24, "o", "O"}, {25, "p", "P"},
    {26, "leftbracket", "["}, {27, "rightbracket", "]"}, {28, "enter", "Enter"},
    {29, "lctrl", "Left Ctrl"},
    {30, "a", "A"}, {31, "s", "S"}, {32, "d", "D"}, {33, "f", "F"}, {34, "g", "G"},
    {35, "h", "H"}, {36, "j", "J"}, {37, "k", "K"}, {38, "l", "L"},
    {39, "semicolon", ";"}, {40, "apostrophe", "'"}, {41, "grave", "`"},
    {42, "lshift", "Left Shift"}, {43, "backslash", "\\"},
    {44, "z", "Z"}, {45, "x", "X"}, {46, "c", "C"}, {47, "v", "V"}, {48, "b", "B"},
    {49, "n", "N"}, {50, "m", "M"}, {51, "comma", ","}, {52, "period", "."},
    {53, "slash", "/"}, {54, "rshift", "Right Shift"}, {55, "kp_multiply", "Numpad *"},
    {56, "lalt", "Left Alt"}, {57, "space", "Space"}, {58, "capslock", "Caps Lock"},
    {59, "f1", "F1"}, {60, "f2", "F2"}, {61, "f3", "F3"}, {62, "f4", "F4"}, {63, "f5", "F5"},
    {64, "f6", "F6"}, {65, "f7", "F7"}, {66, "f8", "F8"}, {67, "f9", "F9"}, {68, "f10", "F10"},
    {69, "numlock", "Num Lock"}, {70, "scrolllock", "Scroll Lock"},
    {71, "kp_7", "Numpad 7"}, {72, "kp_8", "Numpad 8"}, {73, "kp_9", "Numpad 9"}, {74, "kp_minus", "Numpad -"},
    {75, "kp_4", "Numpad 4"}, {76, "kp_5", "Numpad 5"}, {77, "kp_6", "Numpad 6"}, {78, "kp_plus", "Numpad +"},
    {79, "kp_1", "Numpad 1"}, {80, "kp_2", "Numpad 2"}, {81, "kp_3", "Numpad 3"}, {82, "kp_0", "Numpad 0"},
    {83, "kp_period", "Numpad ."}, {87, "f11", "F11"}, {88, "f12", "F12"},
    {156, "kp_enter", "Numpad Enter"}, {157, "rctrl", "Right Ctrl"}, {181, "kp_divide", "Numpad /"},
    {183, "printscreen", "Print Screen"}, {184, "ralt", "Right Alt"}, {197, "pause", "Pause"},
    {199, "home", "Home"}, {200, "up", "Up"}, {201, "pageup", "Page Up"}, {203, "left", "Left"},
    {205, "right", "Right"}, {207, "end", "End"}, {208, "down", "Down"},
    {209, "pagedown", "Page Down"}, {210, "insert", "Insert"}, {211, "delete", "Delete"},
    {219, "lgui", "Left Super"}, {220, "rgui", "Right Super"}, {221, "menu", "Menu"},
};

// display is indexed by PadType, so its four entries must stay in the enum's order: generic,
// letters, shapes, letters with B at the south.
struct PadEntry {
    int32_t button;
    const char* name;
    const char* display[kPadTypeCount];   // generic, letters, shapes, letters with B at the south
};

// The names printed at each position: on the last kind of pad the south
// button says B and the east button A, the west Y and the north X.
constexpr PadEntry kPadButtons[] = {
    {kPadA, "a", {"A", "A", "Cross", "B"}},
    {kPadB, "b", {"B", "B", "Circle", "A"}},
    {kPadX, "x", {"X", "X", "Square", "Y"}},
    {kPadY, "y", {"Y", "Y", "Triangle", "X"}},
    {kPadBack, "back", {"Back", "View", "Share", "Minus"}},
    {kPadGuide, "guide", {"Guide", "Guide", "Home", "Home"}},
    {kPadStart, "start", {"Start", "Menu", "Options", "Plus"}},
    {kPadLeftStick, "leftstick", {"Left stick press", "LS", "L3", "Left stick press"}},
    {kPadRightStick, "rightstick", {"Right stick press", "RS", "R3", "Right stick press"}},
    {kPadLeftShoulder, "leftshoulder", {"Left shoulder", "LB", "L1", "L"}},
    {kPadRightShoulder, "rightshoulder", {"Right shoulder", "RB", "R1", "R"}},
    {kPadDpadUp, "dpad_up", {"D-pad up", "D-pad up", "D-pad up", "D-pad up"}},
    {kPadDpadDown, "dpad_down", {"D-pad down", "D-pad down", "D-pad down", "D-pad down"}},
    {kPadDpadLeft, "dpad_left", {"D-pad left", "D-pad left", "D-pad left", "D-pad left"}},
    {kPadDpadRight, "dpad_right", {"D-pad right", "D-pad right", "D-pad right", "D-pad right"}},
    {kPadLeftTrigger, "lefttrigger", {"Left trigger", "LT", "L2", "ZL"}},
    {kPadRightTrigger, "righttrigger", {"Right trigger", "RT", "R2", "ZR"}},
    {kPadStickLeft, "leftstick_left", {"Stick left", "Stick left", "Stick left", "Stick left"}},
    {kPadStickRight, "leftstick_right", {"Stick right", "Stick right", "Stick right", "Stick right"}},
    {kPadStickUp, "leftstick_up", {"Stick up", "Stick up", "Stick up", "Stick up"}},
    {kPadStickDown, "leftstick_down", {"Stick down", "Stick down", "Stick down", "Stick down"}},
};

// Converts through unsigned char because std::tolower on a negative char value is undefined; ASCII
// letters are lowered and other bytes are left as they are.
std::string lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Returns the first entry with the code, or nullptr for codes the table lacks, such as 84.
const KeyEntry* findKey(int32_t code) {
    for (const KeyEntry& k : kKeys)
        if (k.code == code) return &k;
    return nullptr;
}

const PadEntry* findButton(int32_t button) {
    for (const PadEntry& p : kPadButtons)
        if (p.button == button) return &p;
    return nullptr;
}

}  // namespace

std::string keyName(int32_t scanCode) {
    const KeyEntry* k = findKey(scanCode);
    return k ? k->name : "";
}

// Example: "KP_8" is lowered to "kp_8" and gives 72. No entry uses code 0, so the 0 returned for
// an unknown name never stands for a real key.
int32_t keyFromName(const std::string& name) {
    const std::string n = lower(name);
    for (const KeyEntry& k : kKeys)
        if (n == k.name) return k.code;
    return 0;
}

std::string keyDisplayName(int32_t scanCode) {
    const KeyEntry* k = findKey(scanCode);
    return k ? k->display : "";
}

// The table is written in rising scan-code order, so the list comes out sorted by code.
std::vector<int32_t> namedKeys() {
    std::vector<int32_t> out;
    for (const KeyEntry& k : kKeys) out.push_back(k.code);
    return out;
}

std::string padButtonName(int32_t button) {
    const PadEntry* p = findButton(button);
    return p ? p->name : "";
}

// Matches the lowered name against the file names, e.g. "DPAD_UP" gives kPadDpadUp; an unknown
// name gives kPadNone.
int32_t padButtonFromName(const std::string& name) {
    const std::string n = lower(name);
    for (const PadEntry& p : kPadButtons)
        if (n == p.name) return p.button;
    return kPadNone;
}

// Example: kPadA on a kPadShapes pad gives "Cross", and on kPadLettersSouthB it gives "B".
std::string padButtonDisplayName(int32_t button, PadType type) {
    const PadEntry* p = findButton(button);
    if (!p) return "";
    // A type outside 0 to kPadTypeCount - 1 falls back to the generic column, so display is never
    // read past its end.
    const int32_t t = (type >= 0 && type < kPadTypeCount) ? type : kPadGeneric;
    return p->display[t];
}
