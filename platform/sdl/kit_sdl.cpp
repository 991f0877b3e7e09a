// The window back end: an SDL2 window showing the program's pictures,
// sound through SDL2_mixer, the keyboard and the first game pad, and the
// real millisecond clock. Around the game it adds what a player expects of
// a window: the picture scaled sharply to any window size (and smoothly
// below one-to-one), fullscreen (F11, Alt+Enter), screenshots (F12) and
// pause (P, or the window losing its focus), each on the keys the player's
// settings give it. None of these keys reaches the game.
//
// This file: start and end, the window's events, the clock, the waits and
// the pause. The window and its picture are in sdl_window.cpp, keyboard and
// pads in sdl_input.cpp, the sounds in sdl_sound.cpp.
//
// Start-up is arranged for the first picture: the window opens and shows
// the title before anything else starts. Then the sound device opens on a
// thread of its own, where the game's sound files are read and made
// playable while the game goes on (a sound asked for earlier is kept and
// played once they are), and the game pads start.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/sdl/sdl_kit.h"

namespace {

// How long one wait of the paused loop lasts, in milliseconds.
constexpr int32_t kPausedWait = 30;
// The longest sleep of a frame's wait between two looks at the window's
// events, in nanoseconds. Each look costs some processor time; 16 ms still
// answers a close at once.
constexpr int64_t kEventLook = 16 * 1000000;

}  // namespace

SdlKit::SdlKit(const WindowOptions& options) : options_(options), picture_(kPictureW * kPictureH, 0) {}

int SdlKit::startVideo() {
    // The game reads keys, never text. SDL opens the display's input method
    // in the user's locale, and on X that means parsing the locale's whole
    // table of compose sequences (some 5700 lines for a UTF-8 locale, a fifth
    // of the processor time before the first picture) for text input the
    // game never asks for. In the C locale the table is empty; the keys and
    // their scan codes are the same. Nothing else runs on another thread yet
    // while the environment is changed and put back.
    const char* before = std::getenv("LC_ALL");
    const std::string saved = before ? before : "";
    setenv("LC_ALL", "C", 1);
    const int status = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (before) setenv("LC_ALL", saved.c_str(), 1);
    else unsetenv("LC_ALL");
    return status;
}

bool SdlKit::start(const char* title) {
    if (running_) return true;
    if (ended_) return false;
    title_ = title ? title : "";
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The window's own pixels are the display server's (shared memory on X),
    // never the texture of a GL renderer made behind the kit's back.
    // SDL_FRAMEBUFFER_ACCELERATION in the environment still chooses.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (startVideo() != 0) {
        std::fprintf(stderr, "pelkin: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    subsystems_ = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    // Events left from an earlier window of this process are not this one's.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // The sound device opens once the first picture is on screen
    // (startSoundOnceShown).
    if (!openWindow()) {
        const std::string error = SDL_GetError();
        std::fprintf(stderr, "pelkin: cannot open a window: %s\n", error.c_str());
        SDL_QuitSubSystem(subsystems_);
        subsystems_ = 0;
        return false;
    }
    running_ = true;
    clock_ = FrameClock();   // the game's clock starts with the window
    repaintAll_ = true;
    if (options_.fullscreen) setFullscreen(true);
    repaint();
    return true;
}

void SdlKit::end() {
    if (!running_) return;
    running_ = false, ended_ = true;
    sound_.close();
    soundsReady_ = false;
    waiting_.clear();
    musicOwner_ = 0;
    if (pad_) SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    closeRenderer();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr, surface_ = nullptr;
    shown_ = {};
    SDL_QuitSubSystem(subsystems_);
    subsystems_ = 0;
}

void SdlKit::setPauseReasons(bool byKey, bool byFocus) {
    const bool was = pausedByKey_ || pausedByFocus_;
    pausedByKey_ = byKey, pausedByFocus_ = byFocus;
    const bool now = byKey || byFocus;
    if (was == now) return;
    // Before every sound is playable nothing has been played to pause.
    if (now) clock_.pause();
    else clock_.resume();
    pauseSounds(now);
    repaint();
}

bool SdlKit::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: closeRequested_ = true; break;
        case SDL_KEYDOWN:
            // A key or a click reaches the window only when it has the
            // input again: that ends a pause of a lost focus, even should
            // the focus event itself never come (P itself ends any pause).
            if (pausedByFocus_ && !isPauseKey(e.key.keysym.scancode)) setPauseReasons(pausedByKey_, false);
            if (handleWindowKey(e.key)) return true;
            notePress(e);
            // Escape ends the game from anywhere, also during a replay (whose
            // keys the game reads instead of the keyboard) and while paused.
            // A held Escape's repeats end nothing: the press that closed a
            // program's screen must not end the game it goes back to.
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE && windowKeys_.escapeEndsGame && !e.key.repeat)
                closeRequested_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (pausedByFocus_) setPauseReasons(pausedByKey_, false);
            break;
        case SDL_KEYUP:
            if (e.key.keysym.scancode >= 0 && e.key.keysym.scancode < SDL_NUM_SCANCODES &&
                swallowed_[e.key.keysym.scancode]) {
                swallowed_[e.key.keysym.scancode] = false;
                return true;
            }
            break;
        case SDL_WINDOWEVENT:
            measureShownWindow();
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (windowKeys_.pauseOnFocusLoss) setPauseReasons(pausedByKey_, true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: setPauseReasons(pausedByKey_, false); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    repaintAll_ = true;
                    repaint();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    fitToScreenFrame();
                    repaintAll_ = true;
                    repaint();
                    break;
                case SDL_WINDOWEVENT_DISPLAY_CHANGED: readRefreshRate(); break;
                default: break;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (pad_ && e.cbutton.which == padId_) {
                if (handleWindowButton(e.cbutton.button + 1)) return true;
                notePress(e);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED: openFirstPad(); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            padRemoved(e.cdevice.which);
            break;
        default: break;
    }
    return false;
}

bool SdlKit::pumpEvents() {
    if (!running_) return ended_;
    startSoundOnceShown();
    startPadsOnceShown();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    return closeRequested_;
}

void SdlKit::waitWhilePaused() {
    if (!running_ || !paused()) return;
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, kPausedWait)) {
        handleEvent(e);
        while (SDL_PollEvent(&e)) handleEvent(e);
    }
}

int32_t SdlKit::nowMilliseconds() {
    // Time spent paused is taken off, so to the game a pause never happened.
    return static_cast<int32_t>(clock_.milliseconds() & 0x7fffffff);
}

void SdlKit::waitMilliseconds(int32_t ms) {
    if (ms <= 0 || !running_) return;
    // The wait ends on the millisecond the frame's budget runs out; the
    // window's events are handled meanwhile, and the game pads started
    // once the first picture is on screen.
    const int64_t deadline = clock_.instantAfter(ms);
    SDL_Event e;
    while (true) {
        while (SDL_PollEvent(&e)) handleEvent(e);
        if (closeRequested_ || !running_ || paused()) return;
        startSoundOnceShown();
        startPadsOnceShown();
        const int64_t now = FrameClock::systemNanoseconds();
        if (now >= deadline) return;
        FrameClock::sleepUntil(std::min(deadline, now + kEventLook));
    }
}

void SdlKit::waitForKey() {
    // A replay carries the keys in its later frames: no wait, as headless.
    if (!running_ || options_.replayFeedsKeys) return;
    startPadsOnceShown();   // a pad's button ends the wait too
    SDL_Event e;
    // First until nothing is held, then until something is pressed.
    while (true) {
        while (SDL_PollEvent(&e)) handleEvent(e);
        if (closeRequested_ || !running_) return;
        if (!anyButtonHeld()) break;
        if (SDL_WaitEventTimeout(&e, 20)) handleEvent(e);
    }
    // A pause holds the wait as it holds the game: a key pressed while
    // paused (also the key or click that ends a pause of a lost focus) only
    // does what it does to the pause, and once play goes on the window still
    // waits for its key. Escape and closing the window end the wait anyway.
    while (true) {
        startSoundOnceShown();   // a sound kept before the wait is heard during it
        if (!SDL_WaitEventTimeout(&e, 100)) continue;
        const bool pausedBefore = paused();
        const bool windowKey = handleEvent(e);
        if (closeRequested_ || !running_) return;
        if (windowKey || pausedBefore) continue;
        if ((e.type == SDL_KEYDOWN && !e.key.repeat) || e.type == SDL_MOUSEBUTTONDOWN ||
            e.type == SDL_CONTROLLERBUTTONDOWN) {
            // The presses that ended the wait are the wait's: the next frame
            // sees a key only while it is still held.
            std::fill(std::begin(pressedSince_), std::end(pressedSince_), false);
            padPressedSince_ = 0;
            return;
        }
    }
}

std::unique_ptr<Kit> makeSdlKit(const WindowOptions& options) { return std::make_unique<SdlKit>(options); }
