// The host the game runs on: the window (or none), the devices, the clock
// and the sound output. Three back ends implement it: a real SDL2 window
// (platform/sdl/), a headless one for tests and tools (kit_headless.cpp) and
// the browser page (platform/web/). The program draws every picture into
// its software canvas (platform/canvas.h) and hands the finished one to
// present; it loads the sounds into a sound bank (platform/sound_bank.h) that
// the kit plays from. Game code never calls the kit, nor includes SDL.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/keys.h"

class SoundBank;
class WindowControl;

class Kit {
public:
    virtual ~Kit() = default;

    // Opens the window titled `title` (or nothing, headless) and the sound
    // device; false after one line on standard error naming what failed.
    virtual bool start(const char* title) = 0;
    // Closes everything; nothing when not running.
    virtual void end() = 0;
    // Handles the window's events; true once it is closed or the kit ended.
    virtual bool pumpEvents() = 0;

    // The clock, 31 bits wide (it wraps to 0), and its waits. waitForKey
    // returns once a key, a click or a pad button has been pressed (the hint
    // window's wait); at once without live devices.
    virtual int32_t nowMilliseconds() = 0;
    virtual void waitMilliseconds(int32_t ms) = 0;
    virtual void waitForKey() = 0;

    // The keyboard alone and the first pad's buttons: what is held now, and
    // what was pressed at any moment since the last sample (a tap shorter
    // than a frame still counts as held in the next frame).
    virtual DeviceState sampleDevices() = 0;

    // Shows a finished picture: 480 x 420 pixels 0xRRGGBB, row by row.
    virtual void present(const std::vector<uint32_t>& picture) = 0;

    // Sounds. The kit plays the sounds of this bank, which the program has
    // loaded and which outlives the kit's end.
    virtual void useSounds(SoundBank& bank) = 0;
    // Starts the handle's next buffer in turn (looped, or once); without
    // `restart` a buffer that still sounds is left alone. False when the
    // handle names no loaded sound.
    virtual bool playSound(int32_t sound, bool loop, bool restart) = 0;
    virtual void stopSound(int32_t sound) = 0;
    virtual bool soundPlaying(int32_t sound) = 0;
    // Music and sound effects volume, each 0 (silent) to 10 (full).
    virtual void setVolumes(int32_t, int32_t) {}

    // The window's own controls (pause, fullscreen, size); nullptr for a kit
    // without a window.
    virtual WindowControl* window() { return nullptr; }
};
