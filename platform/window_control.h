// What the driver asks of a real window between frames: whether play is
// paused, and a wait that keeps the paused picture on screen. Also the
// window's sizes, for tests and --verbose. The headless back end has none of
// this: windowControlOf gives nullptr for it.
#pragma once
#include "platform/kit.h"
#include "platform/window_scale.h"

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
};

inline WindowControl* windowControlOf(Kit* kit) { return dynamic_cast<WindowControl*>(kit); }
