// The names of keys and pad buttons: the word a settings file writes for
// each, and the name a settings screen shows the player.
//
// Keys are the game's scan codes (the numbering of KeySet, the
// same as the SDL back end's key table). The few the game itself reads are
// named in game/player/player.h; this layer keeps its own table of every key
// it can name so it depends on nothing of the game.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A few scan codes the default bindings use.
namespace key {
constexpr int32_t kEscape = 1, kEnter = 28, kZ = 44, kO = 24, kP = 25, kTab = 15, kSpace = 57;
constexpr int32_t kN = 49;   // skips the area when the assist offers it
constexpr int32_t kR = 19, kS = 31;   // on the title they open the record and the settings
constexpr int32_t kF1 = 59, kF11 = 87, kF12 = 88;
constexpr int32_t kUp = 200, kLeft = 203, kRight = 205, kDown = 208;
constexpr int32_t kPad2 = 80, kPad4 = 75, kPad6 = 77, kPad8 = 72;
}  // namespace key

// The file name of a key ("left", "z", "kp_8", "f11"); "" for a code with no
// name. Names are lower case; reading ignores case.
std::string keyName(int32_t scanCode);
// The scan code of a key name; 0 for an unknown name.
int32_t keyFromName(const std::string& name);
// How a settings screen shows a key ("Left", "Z", "Numpad 8", "F11").
std::string keyDisplayName(int32_t scanCode);
// Every key that has a name, in table order.
std::vector<int32_t> namedKeys();

// Pad buttons by position, as SDL's game controller names them: "a" is the
// south face button whatever is printed on it. 0 is no button. The left
// stick's four directions count as buttons, so walking by the stick can be
// bound like the d-pad.
enum PadButton : int32_t {
    kPadNone = 0,
    kPadA, kPadB, kPadX, kPadY,
    kPadBack, kPadGuide, kPadStart,
    kPadLeftStick, kPadRightStick, kPadLeftShoulder, kPadRightShoulder,
    kPadDpadUp, kPadDpadDown, kPadDpadLeft, kPadDpadRight,
    kPadLeftTrigger, kPadRightTrigger,
    kPadStickLeft, kPadStickRight, kPadStickUp, kPadStickDown,
    kPadButtonCount
};

// The kinds of pad whose buttons carry different names, by what is printed
// on the four face buttons in their diamond: letters with A at the south,
// shapes (a cross at the south), or letters with B at the south and A at the
// east.
enum PadType : int32_t { kPadGeneric = 0, kPadLetters, kPadShapes, kPadLettersSouthB, kPadTypeCount };

// The file name of a button ("a", "start", "dpad_up", "leftstick_left");
// "" for none or a bad value.
std::string padButtonName(int32_t button);
// The button of a name; kPadNone for an unknown name. Reading ignores case.
int32_t padButtonFromName(const std::string& name);
// How the pad in the player's hands names the button: the south button is
// "A" on most pads, "Cross" on a pad of shapes and "B" on a pad whose south
// button is labelled B.
std::string padButtonDisplayName(int32_t button, PadType type);
