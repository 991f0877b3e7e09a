// The keyboard and the first game pad: what the game's frames read of
// them, the window's own keys and buttons (which the game never sees), and
// the pads started once the first picture is on screen.
#include <sys/stat.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "platform/file_bytes.h"
#include "platform/paths.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_kit.h"

namespace {

// A stick pushed this far (of 32767) counts as a direction.
constexpr int32_t kStickThreshold = 16000;

// The labels on a pad's face buttons, by the kind of pad SDL's game controller
// database reports (the numbers of SDL_GameControllerType, which SDL 2 keeps
// fixed): 0 unknown, 1 and 2 letters with A at the south, 3 and 4 shapes,
// 5 letters with B at the south, 6 a virtual pad, 7 shapes, 8 to 10 other
// pads, 11 to 13 letters with B at the south (either half of a pair of small
// pads, or the pair). Any other kind, and one SDL adds later, is shown by the
// generic names.
constexpr int32_t kPadKindBySdlType[] = {
    kPadKindGeneric, kPadKindLetters,       kPadKindLetters,       kPadKindShapes,        kPadKindShapes,
    kPadKindLettersSouthB, kPadKindGeneric, kPadKindShapes,        kPadKindGeneric,       kPadKindGeneric,
    kPadKindGeneric, kPadKindLettersSouthB, kPadKindLettersSouthB, kPadKindLettersSouthB,
};

// Whether a game scan code is one of an action's keys.
bool boundTo(const int32_t (&keys)[3], int32_t code) {
    return code != 0 && (keys[0] == code || keys[1] == code || keys[2] == code);
}

}  // namespace

void SdlKit::startPadsOnceShown() {
    if (padsStarted_ || !pictureShown_ || !running_) return;
    padsStarted_ = true;
    // One part of SDL starts at a time: the sound thread's has.
    sound_.waitOpen();
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    subsystems_ |= SDL_INIT_GAMECONTROLLER;
    loadPadMappings();
    openFirstPad();
}

void SdlKit::loadPadMappings() {
    if (!(subsystems_ & SDL_INIT_GAMECONTROLLER)) return;
    for (const std::string& file : padMappingFiles(programFolder(), userDataFolder())) {
        struct stat st;
        if (stat(file.c_str(), &st) != 0) continue;   // not there: nothing to say
        // Read as every file is: a regular file of a believable size.
        std::vector<uint8_t> bytes;
        std::string error;
        if (!readFileBytes(file, bytes, error)) {
            std::fprintf(stderr, "pelkin: game pad mappings '%s' cannot be read: %s\n", file.c_str(), error.c_str());
            continue;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (!rw) continue;
        const int added = SDL_GameControllerAddMappingsFromRW(rw, 1);
        if (added < 0)
            std::fprintf(stderr, "pelkin: game pad mappings '%s' cannot be read: %s\n", file.c_str(), SDL_GetError());
        else if (options_.verbose)
            std::fprintf(stderr, "pelkin: %d game pad mappings from '%s'\n", added, file.c_str());
    }
}

void SdlKit::openFirstPad() {
    if (pad_ || !(subsystems_ & SDL_INIT_GAMECONTROLLER)) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if ((pad_ = SDL_GameControllerOpen(i))) {
            padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
            if (options_.verbose) std::fprintf(stderr, "pelkin: game pad '%s'\n", SDL_GameControllerName(pad_));
            return;
        }
    }
}

bool SdlKit::isPauseKey(SDL_Scancode code) const { return boundTo(windowKeys_.pause, scanCodeFromSdl(code)); }

bool SdlKit::handleWindowKey(const SDL_KeyboardEvent& k) {
    const SDL_Scancode code = k.keysym.scancode;
    if (code < 0 || code >= SDL_NUM_SCANCODES) return false;
    const bool alt = (k.keysym.mod & KMOD_ALT) != 0;
    const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    const int32_t game = scanCodeFromSdl(code);
    const bool shot = boundTo(windowKeys_.screenshot, game), pause = boundTo(windowKeys_.pause, game);
    const bool full = boundTo(windowKeys_.fullscreen, game) || (enter && alt);
    if (!(shot || pause || full)) return false;
    swallowed_[code] = true;
    if (k.repeat) return true;
    if (shot) takeScreenshot();
    else if (pause) setPauseReasons(!paused(), false);   // the pause key ends any pause
    else setFullscreen(!fullscreen());
    return true;
}

bool SdlKit::handleWindowButton(int32_t bit) {
    const uint32_t b = bit >= 0 && bit < 32 ? 1u << bit : 0u;
    if (windowKeys_.padScreenshot & b) takeScreenshot();
    else if (windowKeys_.padPause & b) setPauseReasons(!paused(), false);
    else if (windowKeys_.padFullscreen & b) setFullscreen(!fullscreen());
    else return false;
    return true;
}

bool SdlKit::anyButtonHeld() {
    int n = 0;
    const uint8_t* state = SDL_GetKeyboardState(&n);
    for (int i = 0; i < n; ++i)
        if (state[i] && !(i < SDL_NUM_SCANCODES && swallowed_[i])) return true;
    if (SDL_GetMouseState(nullptr, nullptr) != 0) return true;
    if (pad_)
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
            if (SDL_GameControllerGetButton(pad_, static_cast<SDL_GameControllerButton>(b))) return true;
    return false;
}

void SdlKit::notePress(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN) {
        const SDL_Scancode code = e.key.keysym.scancode;
        if (code >= 0 && code < SDL_NUM_SCANCODES) pressedSince_[code] = true;
    } else if (e.type == SDL_CONTROLLERBUTTONDOWN && e.cbutton.button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT) {
        padPressedSince_ |= 1u << (e.cbutton.button + 1);
    }
}

void SdlKit::padRemoved(SDL_JoystickID id) {
    if (!pad_ || id != padId_) return;
    SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    padId_ = -1;
    openFirstPad();
}

DeviceState SdlKit::sampleDevices() {
    DeviceState d;
    if (!running_) return d;
    // Held now, or pressed at any moment since the last sample: a tap that
    // began and ended between two frames still reaches the next one.
    int n = 0;
    const uint8_t* state = SDL_GetKeyboardState(&n);
    uint8_t held[SDL_NUM_SCANCODES] = {};
    for (int i = 0; i < SDL_NUM_SCANCODES; ++i)
        held[i] = ((state && i < n && state[i]) || pressedSince_[i]) && !swallowed_[i];
    std::fill(std::begin(pressedSince_), std::end(pressedSince_), false);
    addSdlKeyboard(held, SDL_NUM_SCANCODES, d.keys);
    d.padButtons = padPressedSince_;
    padPressedSince_ = 0;
    if (!pad_) return d;
    d.hasPad = true;
    for (int b = 0; b <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT; ++b)
        if (SDL_GameControllerGetButton(pad_, static_cast<SDL_GameControllerButton>(b))) d.padButtons |= 1u << (b + 1);
    if (SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kStickThreshold)
        d.padButtons |= 1u << kPadBitTriggerLeft;
    if (SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kStickThreshold)
        d.padButtons |= 1u << (kPadBitTriggerLeft + 1);
    const int32_t sx = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX);
    const int32_t sy = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY);
    if (sx < -kStickThreshold) d.padButtons |= 1u << kPadBitStickLeft;
    if (sx > kStickThreshold) d.padButtons |= 1u << (kPadBitStickLeft + 1);
    if (sy < -kStickThreshold) d.padButtons |= 1u << (kPadBitStickLeft + 2);
    if (sy > kStickThreshold) d.padButtons |= 1u << (kPadBitStickLeft + 3);
    const int32_t type = static_cast<int32_t>(SDL_GameControllerGetType(pad_));
    d.padKind = type >= 0 && type < static_cast<int32_t>(std::size(kPadKindBySdlType)) ? kPadKindBySdlType[type]
                                                                                     : kPadKindGeneric;
    return d;
}
