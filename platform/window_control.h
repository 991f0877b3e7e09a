// What the driver asks of a real window between frames: whether play is
// paused, and a wait that keeps the paused picture on screen. Also the
// window's sizes, for tests and --verbose. The headless back end has none of
// this: windowControlOf gives nullptr for it.
#pragma once
#include "platform/kit.h"
#include "platform/window_scale.h"

// The window's own keys, which the game never sees: the game's scan codes
// (0 an empty place) and pad button bits (see DeviceState) of each action.
struct WindowKeys {
    int32_t pause[3] = {25, 0, 0};        // P
    int32_t fullscreen[3] = {87, 0, 0};   // F11 (Alt+Enter always switches too)
    int32_t screenshot[3] = {88, 0, 0};   // F12
    uint32_t padPause = 0, padFullscreen = 0, padScreenshot = 0;
    bool pauseOnFocusLoss = true;
};

class WindowControl {
public:
    virtual ~WindowControl() = default;
    // Paused by the P key (until it is pressed again) or by the window losing
    // its focus (until it has it back, or a key or a click shows that it
    // has; P ends either pause). Music and sounds are paused with it, and
    // the kit's clock stands still.
    virtual bool paused() const = 0;
    // A short wait while paused, handling the window's events; the last
    // picture stays on screen with a small "PAUSE" mark.
    virtual void waitWhilePaused() = 0;
    // The window's size in screen points, the drawable's size in real
    // pixels, and where the picture goes in it.
    virtual PixelSize windowSize() const = 0;
    virtual PixelSize drawableSize() const = 0;
    virtual PixelRect pictureRect() const = 0;
    virtual bool fullscreen() const = 0;
    virtual void setFullscreen(bool on) = 0;
    // The budget of the frame about to be shown, in milliseconds: a display
    // whose refreshes fit it shows every frame for the same number of them.
    virtual void setFrameBudget(int32_t ms) = 0;
    // The keys of the window's actions, from the player's settings.
    virtual void setWindowKeys(const WindowKeys& keys) = 0;
    // The window at this whole multiple of the picture (0, or one the screen
    // has no room for: the largest that fits the screen); nothing while
    // fullscreen.
    virtual void setWindowScale(int32_t scale) = 0;
    // The largest whole multiple of the picture that fits the screen the
    // window is on, with its frame (at least 1).
    virtual int32_t largestScale() const = 0;
};

inline WindowControl* windowControlOf(Kit* kit) { return kit ? kit->window() : nullptr; }
