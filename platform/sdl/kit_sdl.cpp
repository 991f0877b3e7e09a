// The window back end: an SDL2 window showing the software picture, SDL2_mixer
// sound, the keyboard and the first game pad, and the real millisecond clock.
// Around the game it adds what a player expects of a window: the picture
// scaled sharply to any window size (and smoothly below one-to-one),
// fullscreen (F11, Alt+Enter), screenshots (F12) and pause (P, or the window
// losing its focus), each on the keys the player's settings give it. None of
// these keys reaches the game.
#include <SDL.h>
#include <SDL_mixer.h>
#ifdef PELKIN_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backends.h"
#include "platform/file_bytes.h"
#include "platform/kit_canvas.h"
#include "platform/picture_decode.h"
#include "platform/sdl/mix_levels.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/quiet_stderr.h"
#include "platform/window_control.h"
#include "platform/window_mark.h"
#include "platform/paths.h"
#include "platform/window_scale.h"
#include "platform/keys.h"

namespace {

constexpr int32_t kPictureW = Canvas::kWidth, kPictureH = Canvas::kHeight;
// A stick pushed this far (of 32767) counts as a direction.
constexpr int32_t kStickThreshold = 16000;
// How long one wait of the paused loop lasts, in milliseconds.
constexpr int32_t kPausedWait = 30;

// The window icon is the program's icon (pelkin2.png beside the game's files,
// the hero three times his size); without it, this one, 16 x 16 drawn at
// twice the size: a small round fellow.
constexpr const char* kIconRows[16] = {
    "................",
    ".....######.....",
    "...##oooooo##...",
    "..#oooooooooo#..",
    ".#oo++oooooooo#.",
    ".#o++ooooooooo#.",
    "#oo+oWWWoWWWooo#",
    "#ooooWKWoWKWooo#",
    "#ooooWKWoWKWooo#",
    "#oooooooooooooo#",
    "#ooppoooooooppo#",
    ".#oooooKKKoooo#.",
    ".#oooooooooooo#.",
    "..##oooooooo##..",
    "....########....",
    "................",
};

SDL_Surface* makeIcon() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < 32; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < 32; ++x) {
            const char c = kIconRows[y / 2][x / 2];
            uint32_t p = 0;
            switch (c) {
                case '#': p = 0xFF1E2A3Cu; break;
                case 'o': p = 0xFF5AC8A0u; break;
                case '+': p = 0xFFB4F0DCu; break;
                case 'W': p = 0xFFFFFFFFu; break;
                case 'K': p = 0xFF101018u; break;
                case 'p': p = 0xFFF08CA0u; break;
                default: p = 0; break;
            }
            row[x] = p;
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

// The program's icon file as a surface; nullptr when it cannot be read.
SDL_Surface* loadIcon(const char* path) {
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> argb;
    std::string error;
    int32_t w = 0, h = 0;
    if (!readFileBytes(path, bytes, error) || !decodePng(bytes, w, h, argb, error)) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int32_t y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    &argb[static_cast<size_t>(y) * static_cast<size_t>(w)], static_cast<size_t>(w) * 4);
    SDL_UnlockSurface(s);
    return s;
}

class SdlKit final : public CanvasKit, public WindowControl {
public:
    explicit SdlKit(const WindowOptions& options) : options_(options) {}
    ~SdlKit() override { kitEnd(); }

    int32_t kitInit() override;
    void kitEnd() override;
    int32_t pumpMessages() override;
    KeySet sampleDeviceKeys() override { return deviceKeys(); }
    int32_t nowMilliseconds() override;
    void waitMilliseconds(int32_t ms) override;
    void waitForKey() override;

    void setWindowTitle(const char* title) override {
        CanvasKit::setWindowTitle(title);
        if (window_) SDL_SetWindowTitle(window_, title_.c_str());
    }

    int32_t playSound(int32_t sound, int32_t playType, int32_t restart) override;
    int32_t stopSound(int32_t sound, int32_t unused) override;
    int32_t isSoundPlaying(int32_t sound) override;

    // WindowControl
    bool paused() const override { return running_ && (pausedByKey_ || pausedByFocus_); }
    void waitWhilePaused() override;
    PixelSize windowSize() const override;
    PixelSize drawableSize() const override;
    PixelRect pictureRect() const override { return pictureRectFor(drawableSize()); }
    bool fullscreen() const override;
    void setFullscreen(bool on) override;
    void setWindowKeys(const WindowKeys& keys) override { windowKeys_ = keys; }
    void setWindowScale(int32_t scale) override;
    void setVolumes(int32_t music, int32_t effects) override;
    DeviceState sampleDevices() override;

protected:
    KeySet deviceKeys() override;
    void present() override;
    bool attachSound(int32_t handle, std::string& error) override;

private:
    struct MixPlayer {
        Mix_Chunk* chunk = nullptr;   // effects: decoded at load
        Mix_Music* music = nullptr;   // music: decoded while playing
        int32_t firstChannel = 0;
    };

    // Handles one event; true when it was one of the window's own keys
    // (which the game never sees, and which is no key for the key wait).
    bool handleEvent(const SDL_Event& e);
    bool handleWindowKey(const SDL_KeyboardEvent& k);
    bool handleWindowButton(int32_t bit);
    bool isPauseKey(SDL_Scancode code) const;
    void applyVolumes();
    void setPauseReasons(bool byKey, bool byFocus);
    void fitToScreenFrame();
    void measureShownWindow();
    void takeScreenshot();
    void openAudio();
    void loadPadMappings();
    void openFirstPad();
    bool anyButtonHeld();
    MixPlayer* player(int32_t sound);

    WindowOptions options_;
    bool running_ = false, closeRequested_ = false, audioOpen_ = false;
    uint32_t subsystems_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Texture* shrunkTexture_ = nullptr;   // the picture shrunk below 1:1
    PixelSize shrunkSize_;
    std::vector<uint32_t> shrunk_;
    // The window's real size in pixels as the display server last reported
    // it ({0, 0} when it cannot be asked), measured at every window event
    // and after every change of mode.
    PixelSize shown_;
    SDL_GameController* pad_ = nullptr;
    SDL_JoystickID padId_ = -1;
    std::vector<MixPlayer> players_;   // by sound handle - 1
    int32_t channels_ = 0;
    int32_t musicOwner_ = 0;        // the sound handle the music stream plays

    // Keys that did a window action, held back from the game until released.
    bool swallowed_[SDL_NUM_SCANCODES] = {};
    bool pausedByKey_ = false, pausedByFocus_ = false;
    uint64_t pausedSince_ = 0;      // SDL ticks when the pause began
    uint64_t pausedTotal_ = 0;      // milliseconds spent paused, off the clock
    bool frameChecked_ = false;     // the window's frame was measured once
    std::vector<uint32_t> marked_;  // the picture with the pause mark
    WindowKeys windowKeys_;         // the window's own keys, from the settings
    int32_t musicVolume_ = 10, effectsVolume_ = 10;   // 0..10
};

// Whether a game scan code is one of an action's keys.
bool boundTo(const int32_t (&keys)[3], int32_t code) {
    return code != 0 && (keys[0] == code || keys[1] == code || keys[2] == code);
}

int32_t SdlKit::kitInit() {
    if (running_) return 0;
    if (closed_) return -1;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The picture is made in software; SDL's software renderer only scales
    // it into the window. A GL renderer would load a whole graphics driver
    // for that (on a machine without a graphics card Mesa's software GL:
    // about 250 ms more start-up, 85 MiB more memory and three times the
    // processor time a frame). SDL_RENDER_DRIVER and
    // SDL_FRAMEBUFFER_ACCELERATION in the environment still choose.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "pelkin: cannot open a window: %s\n", SDL_GetError());
        return -1;
    }
    subsystems_ = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    // Events left from an earlier window of this process are not this one's.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) subsystems_ |= SDL_INIT_GAMECONTROLLER;

    // The largest whole multiple of the picture that the screen has room for.
    SDL_Rect usable{0, 0, kPictureW, kPictureH};
    SDL_GetDisplayUsableBounds(0, &usable);
    PixelSize size = windowSizeFor({usable.w, usable.h}, {0, 0});
    if (options_.scale > 0) size = {kPictureW * options_.scale, kPictureH * options_.scale};
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kPictureW,
                                     kPictureH);
    if (!texture_) {
        std::fprintf(stderr, "pelkin: cannot open a window: %s\n", SDL_GetError());
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        renderer_ = nullptr, window_ = nullptr;
        SDL_QuitSubSystem(subsystems_);
        subsystems_ = 0;
        return -1;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_SetWindowMinimumSize(window_, kPictureW / 2, kPictureH / 2);
    measureShownWindow();
    SDL_Surface* icon = loadIcon("pelkin2.png");
    if (!icon) icon = makeIcon();
    if (icon) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    if (options_.verbose) {
        SDL_RendererInfo info;
        const PixelSize d = drawableSize();
        if (SDL_GetRendererInfo(renderer_, &info) == 0)
            std::fprintf(stderr, "pelkin: window %d x %d (%d x %d pixels) on a usable %d x %d, renderer %s\n",
                         size.w, size.h, d.w, d.h, usable.w, usable.h, info.name);
    }
    openAudio();
    loadPadMappings();
    openFirstPad();
    running_ = true;
    if (options_.scale > 0) frameChecked_ = true;   // the player chose the size
    if (options_.fullscreen) setFullscreen(true);
    present();
    return 0;
}

void SdlKit::openAudio() {
    if (quietly([] { return SDL_InitSubSystem(SDL_INIT_AUDIO); }) != 0) {
        std::fprintf(stderr, "pelkin: no sound device (%s); the game runs silently\n", SDL_GetError());
        return;
    }
    subsystems_ |= SDL_INIT_AUDIO;
    Mix_Init(MIX_INIT_OGG);
    if (quietly([] { return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024); }) != 0) {
        std::fprintf(stderr, "pelkin: no sound device (%s); the game runs silently\n", Mix_GetError());
        Mix_Quit();
        return;
    }
    Mix_AllocateChannels(0);
    audioOpen_ = true;
    applyVolumes();
}

void SdlKit::loadPadMappings() {
    if (!(subsystems_ & SDL_INIT_GAMECONTROLLER)) return;
    for (const std::string& file : padMappingFiles(programFolder(), userDataFolder())) {
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        if (!rw) continue;   // not there: nothing to say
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

void SdlKit::kitEnd() {
    if (!running_) return;
    running_ = false;
    if (audioOpen_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (MixPlayer& p : players_) {
            if (p.chunk) Mix_FreeChunk(p.chunk);
            if (p.music) Mix_FreeMusic(p.music);
        }
        players_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        audioOpen_ = false;
    }
    if (pad_) SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    if (shrunkTexture_) SDL_DestroyTexture(shrunkTexture_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    shrunkTexture_ = nullptr, texture_ = nullptr, renderer_ = nullptr, window_ = nullptr;
    shrunkSize_ = {}, shown_ = {};
    closeCanvas();
    SDL_QuitSubSystem(subsystems_);
    subsystems_ = 0;
}

// ---- window and events ----

void SdlKit::measureShownWindow() {
    shown_ = {};
#ifdef PELKIN_X11
    // On X the window's points are its pixels.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window_ || !SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XWindowAttributes a;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a) && a.width > 0 && a.height > 0)
        shown_ = {a.width, a.height};
#endif
}

PixelSize SdlKit::windowSize() const {
    if (shown_.w > 0 && shown_.h > 0) return shown_;
    PixelSize s;
    if (window_) SDL_GetWindowSize(window_, &s.w, &s.h);
    return s;
}

PixelSize SdlKit::drawableSize() const {
    PixelSize s;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &s.w, &s.h) != 0) s = {};
    return shownDrawable(s, shown_);
}

bool SdlKit::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlKit::setFullscreen(bool on) {
    if (!window_ || on == fullscreen()) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        std::fprintf(stderr, "pelkin: cannot switch fullscreen %s: %s\n", on ? "on" : "off", SDL_GetError());
    // Whatever SDL now assumes, the picture goes where the window really is;
    // should the window manager resize it later, that is a window event.
    measureShownWindow();
    present();
}

void SdlKit::fitToScreenFrame() {
    // Once the window manager has framed the window, its title bar and
    // borders are known; a window that no longer fits the screen with them
    // steps down to the next whole multiple.
    if (frameChecked_ || fullscreen()) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return;
    frameChecked_ = true;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable) != 0) return;
    const PixelSize now = windowSize();
    const PixelSize fit = windowSizeFor({usable.w, usable.h}, {left + right, top + bottom});
    if (fit.w < now.w && fit.h < now.h) {
        SDL_SetWindowSize(window_, fit.w, fit.h);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

void SdlKit::setPauseReasons(bool byKey, bool byFocus) {
    const bool was = pausedByKey_ || pausedByFocus_;
    pausedByKey_ = byKey, pausedByFocus_ = byFocus;
    const bool now = byKey || byFocus;
    if (was == now) return;
    const uint64_t ticks = SDL_GetTicks64();
    if (now) {
        pausedSince_ = ticks;
        if (audioOpen_) Mix_PauseMusic(), Mix_Pause(-1);
    } else {
        pausedTotal_ += ticks - pausedSince_;
        if (audioOpen_) Mix_ResumeMusic(), Mix_Resume(-1);
    }
    present();
}

void SdlKit::takeScreenshot() {
    std::string error;
    const std::string path = saveScreenshot(canvas_.shown(), error);
    if (path.empty()) {
        std::fprintf(stderr, "pelkin: screenshot not saved: %s\n", error.c_str());
        return;
    }
    std::printf("%s\n", path.c_str());
    std::fflush(stdout);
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

void SdlKit::setWindowScale(int32_t scale) {
    if (!window_ || scale < 0) return;
    SDL_Rect usable{0, 0, kPictureW, kPictureH};
    SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable);
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
    PixelSize size = windowSizeFor({usable.w, usable.h}, {left + right, top + bottom});
    if (scale > 0) size = {kPictureW * scale, kPictureH * scale};
    if (fullscreen()) return;
    SDL_SetWindowSize(window_, size.w, size.h);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    present();
}

void SdlKit::setVolumes(int32_t music, int32_t effects) {
    musicVolume_ = std::clamp(music, 0, 10), effectsVolume_ = std::clamp(effects, 0, 10);
    applyVolumes();
}

void SdlKit::applyVolumes() {
    if (!audioOpen_) return;
    // Headroom: every effect at once over the music stays below full scale
    // at the loudest settings (the effects' own level is set on each sound).
    Mix_VolumeMusic(kMusicVolume * musicVolume_ / 10);
    Mix_Volume(-1, MIX_MAX_VOLUME * effectsVolume_ / 10);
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
            // Escape ends the game from anywhere, also during a replay (whose
            // keys the game reads instead of the keyboard) and while paused.
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) closeRequested_ = true;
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
                case SDL_WINDOWEVENT_SIZE_CHANGED: present(); break;
                case SDL_WINDOWEVENT_EXPOSED:
                    fitToScreenFrame();
                    present();
                    break;
                default: break;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (pad_ && e.cbutton.which == padId_) return handleWindowButton(e.cbutton.button + 1);
            break;
        case SDL_CONTROLLERDEVICEADDED: openFirstPad(); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (pad_ && e.cdevice.which == padId_) {
                SDL_GameControllerClose(pad_);
                pad_ = nullptr;
                padId_ = -1;
                openFirstPad();
            }
            break;
        default: break;
    }
    return false;
}

int32_t SdlKit::pumpMessages() {
    if (!running_) return closed_ ? 1 : 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    return closeRequested_ ? 1 : 0;
}

void SdlKit::waitWhilePaused() {
    if (!running_ || !paused()) return;
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, kPausedWait)) {
        handleEvent(e);
        while (SDL_PollEvent(&e)) handleEvent(e);
    }
}

void SdlKit::present() {
    if (!running_) return;
    const std::vector<uint32_t>* picture = &canvas_.shown();
    if (paused()) {
        marked_ = canvas_.shown();
        drawPauseMark(marked_, kPictureW, kPictureH);
        picture = &marked_;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const PixelRect r = pictureRect();
    const SDL_Rect dst{r.x, r.y, r.w, r.h};
    if (r.w <= 0 || r.h <= 0) {
        // Minimised: nothing to draw.
    } else if (pictureScalingFor(r) == PictureScaling::Sharp) {
        SDL_UpdateTexture(texture_, nullptr, picture->data(), kPictureW * 4);
        SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    } else {
        // Shrunk in software with a box filter and shown one-to-one.
        shrinkPicture(*picture, kPictureW, kPictureH, shrunk_, r.w, r.h);
        if (shrunkSize_ != PixelSize{r.w, r.h}) {
            if (shrunkTexture_) SDL_DestroyTexture(shrunkTexture_);
            shrunkTexture_ =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, r.w, r.h);
            shrunkSize_ = shrunkTexture_ ? PixelSize{r.w, r.h} : PixelSize{};
        }
        if (shrunkTexture_ && !shrunk_.empty()) {
            SDL_UpdateTexture(shrunkTexture_, nullptr, shrunk_.data(), r.w * 4);
            SDL_RenderCopy(renderer_, shrunkTexture_, nullptr, &dst);
        }
    }
    SDL_RenderPresent(renderer_);
}

// ---- clock and waits ----

int32_t SdlKit::nowMilliseconds() {
    // Time spent paused is taken off, so to the game a pause never happened.
    const uint64_t ticks = paused() ? pausedSince_ : SDL_GetTicks64();
    return static_cast<int32_t>((ticks - pausedTotal_) & 0x7fffffffu);
}

void SdlKit::waitMilliseconds(int32_t ms) {
    if (ms <= 0 || !running_) return;
    const uint64_t deadline = SDL_GetTicks64() + static_cast<uint64_t>(ms);
    SDL_Event e;
    while (true) {
        while (SDL_PollEvent(&e)) handleEvent(e);
        if (closeRequested_ || !running_) return;
        const uint64_t now = SDL_GetTicks64();
        if (now >= deadline) return;
        // Sleeps keep the wake-up close to the deadline (waiting on the event
        // queue itself can oversleep by milliseconds) while the window stays
        // responsive between them. Each wake-up costs a look at the window's
        // messages: in steps of 4 ms that was a third of the game's processor
        // time at 30 frames a second; 16 ms still answers a close at once.
        SDL_Delay(static_cast<uint32_t>(std::min<uint64_t>(deadline - now, 16)));
    }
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

void SdlKit::waitForKey() {
    // A replay carries the keys in its later frames: no wait, as headless.
    if (!running_ || options_.replayFeedsKeys) return;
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
        if (!SDL_WaitEventTimeout(&e, 100)) continue;
        const bool pausedBefore = paused();
        const bool windowKey = handleEvent(e);
        if (closeRequested_ || !running_) return;
        if (windowKey || pausedBefore) continue;
        if ((e.type == SDL_KEYDOWN && !e.key.repeat) || e.type == SDL_MOUSEBUTTONDOWN ||
            e.type == SDL_CONTROLLERBUTTONDOWN)
            return;
    }
}

// ---- input ----

KeySet SdlKit::deviceKeys() {
    KeySet keys;
    if (!running_) return keys;
    int n = 0;
    const uint8_t* state = SDL_GetKeyboardState(&n);
    uint8_t held[SDL_NUM_SCANCODES] = {};
    for (int i = 0; state && i < n && i < SDL_NUM_SCANCODES; ++i) held[i] = state[i] && !swallowed_[i];
    addSdlKeyboard(held, SDL_NUM_SCANCODES, keys);
    if (pad_) {
        auto button = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad_, b) != 0; };
        const int32_t sx = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX);
        const int32_t sy = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY);
        if (button(SDL_CONTROLLER_BUTTON_DPAD_UP) || sy < -kStickThreshold) keys.down[kKeyUp] = 1;
        if (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || sy > kStickThreshold) keys.down[kKeyDown] = 1;
        if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || sx < -kStickThreshold) keys.down[kKeyLeft] = 1;
        if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || sx > kStickThreshold) keys.down[kKeyRight] = 1;
        // The south face button jumps, Start starts.
        if (button(SDL_CONTROLLER_BUTTON_A)) keys.down[kKeyZ] = 1;
        if (button(SDL_CONTROLLER_BUTTON_START)) keys.down[kKeyEnter] = 1;
    }
    return keys;
}

DeviceState SdlKit::sampleDevices() {
    DeviceState d;
    if (!running_) return d;
    int n = 0;
    const uint8_t* state = SDL_GetKeyboardState(&n);
    uint8_t held[SDL_NUM_SCANCODES] = {};
    for (int i = 0; state && i < n && i < SDL_NUM_SCANCODES; ++i) held[i] = state[i] && !swallowed_[i];
    addSdlKeyboard(held, SDL_NUM_SCANCODES, d.keys);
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
    switch (SDL_GameControllerGetType(pad_)) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE: d.padKind = kPadKindXbox; break;
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: d.padKind = kPadKindPlayStation; break;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: d.padKind = kPadKindNintendo; break;
        default: d.padKind = kPadKindGeneric; break;
    }
    return d;
}

// ---- sound ----

SdlKit::MixPlayer* SdlKit::player(int32_t sound) {
    if (!audioOpen_ || sound < 1 || static_cast<size_t>(sound) > players_.size()) return nullptr;
    MixPlayer& p = players_[static_cast<size_t>(sound) - 1];
    return (p.chunk || p.music) ? &p : nullptr;
}

bool SdlKit::attachSound(int32_t handle, std::string& error) {
    if (!audioOpen_) return true;   // silent: the bank alone keeps the time
    SoundClip* c = sounds_.clip(handle);
    players_.resize(std::max(players_.size(), static_cast<size_t>(handle)));
    MixPlayer& p = players_[static_cast<size_t>(handle) - 1];
    SDL_RWops* rw = SDL_RWFromConstMem(c->bytes.data(), static_cast<int>(c->bytes.size()));
    if (c->streamed) {
        // The file stays in memory (in the bank) and is decoded while it plays.
        p.music = Mix_LoadMUS_RW(rw, 1);
    } else {
        p.chunk = Mix_LoadWAV_RW(rw, 1);
        if (p.chunk) {
            Mix_VolumeChunk(p.chunk, kEffectVolume);
            p.firstChannel = channels_;
            channels_ += static_cast<int32_t>(c->voices.size());
            Mix_AllocateChannels(channels_);
            applyVolumes();
        }
    }
    if (!p.chunk && !p.music) {
        error = std::string("cannot be decoded for playing (") + Mix_GetError() + ")";
        return false;
    }
    return true;
}

int32_t SdlKit::playSound(int32_t sound, int32_t playType, int32_t restart) {
    MixPlayer* p = player(sound);
    if (!p) return CanvasKit::playSound(sound, playType, restart);
    SoundClip* c = sounds_.clip(sound);
    startedSounds_.push_back(sound);
    const bool loop = playType == 3;
    if (p->music) {
        if (restart == 0 && musicOwner_ == sound && Mix_PlayingMusic()) return 0;
        Mix_HaltMusic();
        Mix_PlayMusic(p->music, loop ? -1 : 1);
        musicOwner_ = sound;
        return 0;
    }
    // The handle's buffers (channels) in turn: a fourth play restarts the
    // oldest of three.
    const int32_t index = c->nextVoice;
    c->nextVoice = (c->nextVoice + 1) % static_cast<int32_t>(c->voices.size());
    const int32_t channel = p->firstChannel + index;
    if (restart == 0 && Mix_Playing(channel)) return 0;
    Mix_HaltChannel(channel);
    Mix_PlayChannel(channel, p->chunk, loop ? -1 : 0);
    return 0;
}

int32_t SdlKit::stopSound(int32_t sound, int32_t unused) {
    MixPlayer* p = player(sound);
    if (!p) return CanvasKit::stopSound(sound, unused);
    if (p->music) {
        if (musicOwner_ == sound) Mix_HaltMusic(), musicOwner_ = 0;
        return 0;
    }
    const int32_t n = static_cast<int32_t>(sounds_.clip(sound)->voices.size());
    for (int32_t i = 0; i < n; ++i) Mix_HaltChannel(p->firstChannel + i);
    return 0;
}

int32_t SdlKit::isSoundPlaying(int32_t sound) {
    MixPlayer* p = player(sound);
    if (!p) return CanvasKit::isSoundPlaying(sound);
    if (p->music) return (musicOwner_ == sound && Mix_PlayingMusic()) ? 1 : 0;
    const int32_t n = static_cast<int32_t>(sounds_.clip(sound)->voices.size());
    for (int32_t i = 0; i < n; ++i)
        if (Mix_Playing(p->firstChannel + i)) return 1;
    return 0;
}

}  // namespace

std::unique_ptr<Kit> makeSdlKit(const WindowOptions& options) { return std::make_unique<SdlKit>(options); }
