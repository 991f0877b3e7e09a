// The back ends of the kit on the desktop (the browser's is platform/web/).
#pragma once
#include <memory>
#include <string>

#include "platform/kit.h"

// How the window draws its picture: with the graphics card when the machine
// has one that really draws (Automatic), always with it, or always without
// it, the picture scaled into the window's own pixels by the kit.
enum class WindowDrawing { Automatic, Gpu, Software };

struct WindowOptions {
    bool verbose = false;
    // A replay file feeds the keys: the hint window's key wait returns at
    // once, as in the headless back end (the replay's later frames carry the
    // keys). With live keys, also while recording, it waits for a real key.
    bool replayFeedsKeys = false;
    WindowDrawing drawing = WindowDrawing::Automatic;
    // The window at this whole multiple of the picture (0: the largest that
    // fits the screen), and fullscreen from the start.
    int32_t scale = 0;
    bool fullscreen = false;
};

// A real window with sound and devices (SDL2).
std::unique_ptr<Kit> makeSdlKit(const WindowOptions& options);
// No window, no sound output, no waiting: a virtual clock that advances one
// frame budget per wait, and the same picture as the window, offscreen.
std::unique_ptr<Kit> makeHeadlessKit();
