// The window back end: an SDL2 window showing the software picture, SDL2_mixer
// sound, the keyboard and the first game pad, and the real millisecond clock.
// Around the game it adds what a player expects of a window: the picture
// scaled sharply to any window size (and smoothly below one-to-one),
// fullscreen (F11, Alt+Enter), screenshots (F12) and pause (P, or the window
// losing its focus), each on the keys the player's settings give it. None of
// these keys reaches the game.
//
// The picture reaches the screen one of two ways. With a graphics card that
// really draws, SDL's accelerated renderer scales it as a texture and shows
// it in step with the display's refresh. Without one, the kit scales it into
// the window's own pixels itself (whole-number scaling is a few row copies)
// and hands them to the display server: no graphics driver is loaded for
// that, which on a machine without a card (where GL is Mesa's software
// rasteriser) saves a quarter of a second of start-up, 85 MiB of memory and
// most of the processor time a frame.
//
// Start-up is arranged for the first picture: the sound device opens on a
// thread of its own while the window opens, the game's sounds are made
// playable there while it draws its first frame, and the game pads start
// once that frame is on screen.
#include <SDL.h>
#include <SDL_mixer.h>
#ifdef PELKIN_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backends.h"
#include "platform/file_bytes.h"
#include "platform/kit_canvas.h"
#include "platform/picture_decode.h"
#include "platform/sdl/display_choice.h"
#include "platform/sdl/frame_clock.h"
#include "platform/sdl/mix_levels.h"
#include "platform/sdl/picture_blit.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sound_device.h"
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
// The longest sleep of a frame's wait between two looks at the window's
// events, in nanoseconds. Each look costs some processor time; 16 ms still
// answers a close at once.
constexpr int64_t kEventLook = 16 * 1000000;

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
    void flipScreen() override {
        CanvasKit::flipScreen();
        pictureShown_ = running_;
    }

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
    void setFrameBudget(int32_t ms) override;
    void setWindowKeys(const WindowKeys& keys) override { windowKeys_ = keys; }
    void setWindowScale(int32_t scale) override;
    void setVolumes(int32_t music, int32_t effects) override;
    DeviceState sampleDevices() override;

protected:
    KeySet deviceKeys() override;
    void present() override;
    bool attachSound(int32_t handle, std::string& error) override;

private:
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
    int startVideo();
    SDL_Window* makeWindow(PixelSize size);
    void chooseDrawing();
    bool graphicsCardLikely(std::string& why);
    bool openGpuRenderer(bool refuseSoftwareGl, std::string& why);
    void closeRenderer();
    void readRefreshRate();
    void presentToSurface(const std::vector<uint32_t>& picture);
    void presentWithRenderer(const std::vector<uint32_t>& picture);
    // Starts the game pads once the first picture is on screen (their start
    // can take a while on a machine with many input devices).
    void startPadsOnceShown();
    void loadPadMappings();
    void openFirstPad();
    bool anyButtonHeld();
    // The player of a sound, once every loaded sound is playable; nullptr
    // without a sound device.
    const SoundDevice::Player* player(int32_t sound);

    WindowOptions options_;
    bool running_ = false, closeRequested_ = false;
    uint32_t subsystems_ = 0;
    SDL_Window* window_ = nullptr;

    // With a graphics card: SDL's renderer and the picture as a texture.
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Texture* shrunkTexture_ = nullptr;   // the picture shrunk below 1:1
    PixelSize shrunkSize_;
    bool vsync_ = false;            // the renderer shows pictures on the refresh
    bool glSwap_ = false;           // ... through GL, whose swap interval the kit sets
    int32_t swapInterval_ = 1;
    int32_t refreshHz_ = 0;         // the display's refresh rate, 0 when unknown
    std::string drawingName_;       // for --verbose
    std::string drawingWarning_;    // said once the sound thread lets standard error be
    // Without one: the window's own pixels, as last drawn.
    SDL_Surface* surface_ = nullptr;
    PixelSize surfaceSize_;
    PixelRect surfaceRect_;
    bool repaintAll_ = true;        // the black around the picture too
    std::vector<uint32_t> shrunk_;
    std::vector<uint32_t> lastPicture_;     // the picture the window's pixels show
    std::vector<PixelRect> changed_;        // what changed in them
    std::vector<SDL_Rect> rects_;
    std::vector<uint32_t> converted_;       // for a window of another pixel format

    // The window's real size in pixels as the display server last reported
    // it ({0, 0} when it cannot be asked), measured at every window event
    // and after every change of mode.
    PixelSize shown_;
    SDL_GameController* pad_ = nullptr;
    SDL_JoystickID padId_ = -1;
    bool pictureShown_ = false, padsStarted_ = false;
    SoundDevice sound_;
    bool soundsReady_ = false;      // the sound thread is done and the volumes set
    int32_t musicOwner_ = 0;        // the sound handle the music stream plays
    FrameClock clock_;

    // Keys that did a window action, held back from the game until released.
    bool swallowed_[SDL_NUM_SCANCODES] = {};
    bool pausedByKey_ = false, pausedByFocus_ = false;
    bool frameChecked_ = false;     // the window's frame was measured once
    std::vector<uint32_t> marked_;  // the picture with the pause mark
    WindowKeys windowKeys_;         // the window's own keys, from the settings
    int32_t musicVolume_ = 10, effectsVolume_ = 10;   // 0..10
};

// Whether a game scan code is one of an action's keys.
bool boundTo(const int32_t (&keys)[3], int32_t code) {
    return code != 0 && (keys[0] == code || keys[1] == code || keys[2] == code);
}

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

SDL_Window* SdlKit::makeWindow(PixelSize size) {
    // Hidden until its way of drawing is settled (for a GL renderer SDL
    // makes the window again).
    return SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
}

int32_t SdlKit::kitInit() {
    if (running_) return 0;
    if (closed_) return -1;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The window's own pixels are the display server's (shared memory on X),
    // never the texture of a GL renderer made behind the kit's back.
    // SDL_FRAMEBUFFER_ACCELERATION in the environment still chooses.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (startVideo() != 0) {
        std::fprintf(stderr, "pelkin: cannot open a window: %s\n", SDL_GetError());
        return -1;
    }
    subsystems_ = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    // Events left from an earlier window of this process are not this one's.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // The sound device opens meanwhile. Until it has (waitOpen), nothing
    // here starts or stops another part of SDL, nor says anything: its
    // thread mutes standard error while the sound libraries start.
    sound_.start();

    // The largest whole multiple of the picture that the screen has room for.
    SDL_Rect usable{0, 0, kPictureW, kPictureH};
    SDL_GetDisplayUsableBounds(0, &usable);
    PixelSize size = windowSizeFor({usable.w, usable.h}, {0, 0});
    if (options_.scale > 0) size = {kPictureW * options_.scale, kPictureH * options_.scale};
    window_ = makeWindow(size);
    if (window_) chooseDrawing();
    if (!window_ || (!renderer_ && !surface_)) {
        const std::string error = SDL_GetError();
        closeRenderer();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr, surface_ = nullptr;
        sound_.close();
        std::fprintf(stderr, "pelkin: cannot open a window: %s\n", error.c_str());
        SDL_QuitSubSystem(subsystems_);
        subsystems_ = 0;
        return -1;
    }
    SDL_SetWindowMinimumSize(window_, kPictureW / 2, kPictureH / 2);
    SDL_Surface* icon = loadIcon("pelkin2.png");
    if (!icon) icon = makeIcon();
    if (icon) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    SDL_ShowWindow(window_);
    measureShownWindow();
    readRefreshRate();
    sound_.waitOpen();   // one line when there is no sound device
    if (!drawingWarning_.empty()) std::fprintf(stderr, "pelkin: %s\n", drawingWarning_.c_str());
    if (options_.verbose) {
        const PixelSize d = drawableSize();
        std::fprintf(stderr, "pelkin: window %d x %d (%d x %d pixels) on a usable %d x %d refreshed at %d Hz, %s\n",
                     size.w, size.h, d.w, d.h, usable.w, usable.h, refreshHz_, drawingName_.c_str());
    }
    running_ = true;
    clock_ = FrameClock();   // the game's clock starts with the window
    repaintAll_ = true;
    if (options_.scale > 0) frameChecked_ = true;   // the player chose the size
    if (options_.fullscreen) setFullscreen(true);
    present();
    return 0;
}

bool SdlKit::graphicsCardLikely(std::string& why) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) {
        why = "no display";
        return false;
    }
    // Linux draws on a graphics card through a render node (NVIDIA's own
    // driver also through its control device).
    if (!hasRenderNode("/dev/dri") && access("/dev/nvidiactl", R_OK | W_OK) != 0) {
        why = "no graphics device";
        return false;
    }
#ifdef PELKIN_X11
    // An X server lets its programs draw on the card with DRI (NVIDIA's
    // with an extension of its own); without it (Xvfb, a VNC server) GL
    // draws in software.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
        int op, event, error;
        Display* d = info.info.x11.display;
        if (!XQueryExtension(d, "DRI3", &op, &event, &error) && !XQueryExtension(d, "DRI2", &op, &event, &error) &&
            !XQueryExtension(d, "NV-GLX", &op, &event, &error)) {
            why = "the X server draws on no graphics card";
            return false;
        }
    }
#endif
    return true;
}

bool SdlKit::openGpuRenderer(bool refuseSoftwareGl, std::string& why) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) {
        why = renderer_ ? std::string("SDL's software renderer") : std::string("no renderer: ") + SDL_GetError();
        closeRenderer();
        return false;
    }
    drawingName_ = std::string("drawn by the ") + info.name + " renderer";
    glSwap_ = std::strncmp(info.name, "opengl", 6) == 0;
    if (glSwap_) {
        // The renderer's GL context is current: what draws?
        using GetString = const unsigned char* (*)(unsigned int);
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
        const std::string gl = name ? reinterpret_cast<const char*>(name) : "";
        if (refuseSoftwareGl && isSoftwareGlRenderer(gl)) {
            why = "GL draws in software: " + gl;
            closeRenderer();
            return false;
        }
        if (!gl.empty()) drawingName_ += " (" + gl + ")";
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kPictureW, kPictureH);
    if (!texture_) {
        why = std::string("no texture: ") + SDL_GetError();
        closeRenderer();
        return false;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    swapInterval_ = 1;
    if (vsync_) drawingName_ += ", shown on the display's refresh";
    return true;
}

void SdlKit::chooseDrawing() {
    // SDL_RENDER_DRIVER in the environment chooses as it always did:
    // "software" draws without the card, any other names SDL's renderer.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool askedSoftware = asked && SDL_strcasecmp(asked, "software") == 0;
    std::string why;
    bool gpu = false, refuseSoftwareGl = true;
    switch (options_.drawing) {
        case WindowDrawing::Software: why = "--renderer software"; break;
        case WindowDrawing::Gpu: gpu = true, refuseSoftwareGl = false; break;
        case WindowDrawing::Automatic:
            if (askedSoftware) why = "SDL_RENDER_DRIVER=software";
            else if (asked && *asked) gpu = true, refuseSoftwareGl = false;
            else gpu = graphicsCardLikely(why);
            break;
    }
    if (gpu) {
        if (openGpuRenderer(refuseSoftwareGl, why)) return;
        if (options_.drawing == WindowDrawing::Gpu)
            drawingWarning_ = "cannot draw with the graphics card (" + why + "); drawing without it";
        // SDL made the window again for GL; a plain one draws into its own
        // pixels.
        if (SDL_GetWindowFlags(window_) & SDL_WINDOW_OPENGL) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            SDL_DestroyWindow(window_);
            window_ = makeWindow({w, h});
            if (!window_) return;
        }
    }
    surface_ = SDL_GetWindowSurface(window_);
    if (!surface_) {
        // A display that gives a window no pixels of its own: SDL's
        // renderer after all.
        std::string ignored;
        openGpuRenderer(false, ignored);
        return;
    }
    surfaceSize_ = {surface_->w, surface_->h};
    drawingName_ = "drawn without a graphics card (" + why + ")";
}

void SdlKit::closeRenderer() {
    if (shrunkTexture_) SDL_DestroyTexture(shrunkTexture_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    shrunkTexture_ = nullptr, texture_ = nullptr, renderer_ = nullptr;
    shrunkSize_ = {};
    vsync_ = glSwap_ = false;
}

void SdlKit::readRefreshRate() {
    SDL_DisplayMode mode;
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
    refreshHz_ = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}

void SdlKit::setFrameBudget(int32_t ms) {
    if (!renderer_ || !vsync_ || !glSwap_) return;
    // Each frame for the same whole number of refreshes when that fits the
    // budget (the display paces the game); else on every refresh, each
    // frame shown from the first refresh after it is drawn (the game's
    // clock paces); and no waiting for a display too slow for the budget.
    const int32_t n = refreshesPerFrame(ms, refreshHz_);
    int32_t interval = n;
    if (n == 0) interval = refreshHz_ > 0 && int64_t{ms} * refreshHz_ < 1000 ? 0 : 1;
    if (interval == swapInterval_) return;
    if (SDL_GL_SetSwapInterval(interval) == 0) swapInterval_ = interval;
    else if (interval > 1 && swapInterval_ != 1 && SDL_GL_SetSwapInterval(1) == 0) swapInterval_ = 1;
}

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
    sound_.close();
    soundsReady_ = false;
    musicOwner_ = 0;
    if (pad_) SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    closeRenderer();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr, surface_ = nullptr;
    shown_ = {};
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
    if (renderer_) {
        if (SDL_GetRendererOutputSize(renderer_, &s.w, &s.h) != 0) s = {};
    } else if (window_) {
        SDL_GetWindowSizeInPixels(window_, &s.w, &s.h);   // the size of its pixels
    }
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
    // Before every sound is playable nothing has been played to pause.
    const bool sounding = sound_.ready();
    if (now) {
        clock_.pause();
        if (sounding) Mix_PauseMusic(), Mix_Pause(-1);
    } else {
        clock_.resume();
        if (sounding) Mix_ResumeMusic(), Mix_Resume(-1);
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
    // Set once every sound is playable (before that nothing plays), and
    // again when a sound loaded later adds channels.
    if (!sound_.ready()) return;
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
                    present();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    fitToScreenFrame();
                    repaintAll_ = true;
                    present();
                    break;
                case SDL_WINDOWEVENT_DISPLAY_CHANGED: readRefreshRate(); break;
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
    startPadsOnceShown();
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
    if (renderer_) presentWithRenderer(*picture);
    else presentToSurface(*picture);
}

void SdlKit::presentToSurface(const std::vector<uint32_t>& picture) {
    // The window's own pixels; SDL makes new ones when its size changes,
    // which the kit marks as its own when it first draws into them.
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return;
    const PixelSize size{s->w, s->h};
    const PixelRect r = pictureRectFor(shownDrawable(size, shown_));
    // When anything about the window changed, everything is painted, the
    // black around the picture too; else only the picture's rows that
    // changed since the last picture are drawn and handed over.
    const bool whole = repaintAll_ || s->userdata != this || size != surfaceSize_ || r != surfaceRect_;
    s->userdata = this;
    surface_ = s, surfaceSize_ = size, surfaceRect_ = r, repaintAll_ = false;
    const bool sharp = pictureScalingFor(r) == PictureScaling::Sharp;
    if (r.w > 0 && r.h > 0 && !sharp) shrinkPicture(picture, kPictureW, kPictureH, shrunk_, r.w, r.h);
    const bool drawable = r.w > 0 && r.h > 0 && (sharp || !shrunk_.empty());
    const uint32_t* source = sharp ? picture.data() : shrunk_.data();
    const PixelSize sourceSize = sharp ? PixelSize{kPictureW, kPictureH} : PixelSize{r.w, r.h};
    const int32_t scale = sharp ? r.w / kPictureW : 1;
    // The last picture drawn, to tell the rows that changed (sharp only).
    // A whole window is painted black first, as if the last picture had
    // been black: its black rows need no drawing (the first picture, while
    // the game loads, is all black).
    std::vector<uint32_t>* last = sharp ? &lastPicture_ : nullptr;
    if (!sharp) lastPicture_.clear();
    else if (whole || lastPicture_.size() != picture.size()) lastPicture_.assign(picture.size(), 0);
    changed_.clear();

    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    const SDL_PixelFormat* f = s->format;
    if (f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF) {
        // The picture's own format (X's 24-bit visuals): straight in.
        const PixelTarget to{static_cast<uint8_t*>(s->pixels), s->pitch, size, f->Amask};
        if (whole) fillAround(to, sharp ? PixelRect{} : r);
        if (drawable) blitPicture(source, sourceSize.w, sourceSize.h, scale, to, r.x, r.y, last, changed_);
    } else {
        // Another format: the whole window made in ours and converted.
        converted_.resize(static_cast<size_t>(size.w) * static_cast<size_t>(size.h));
        const PixelTarget to{reinterpret_cast<uint8_t*>(converted_.data()), size.w * 4, size, 0};
        fillAround(to, r);
        if (drawable) blitPicture(source, sourceSize.w, sourceSize.h, scale, to, r.x, r.y, nullptr, changed_);
        SDL_ConvertPixels(size.w, size.h, SDL_PIXELFORMAT_RGB888, converted_.data(), size.w * 4, f->format,
                          s->pixels, s->pitch);
        lastPicture_.clear();
        changed_.clear();
        changed_.push_back({0, 0, size.w, size.h});
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (whole) {
        SDL_UpdateWindowSurface(window_);
        return;
    }
    // Nothing changed: nothing to hand over.
    if (changed_.empty()) return;
    rects_.resize(changed_.size());
    for (size_t i = 0; i < changed_.size(); ++i) rects_[i] = {changed_[i].x, changed_[i].y, changed_[i].w, changed_[i].h};
    SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
}

void SdlKit::presentWithRenderer(const std::vector<uint32_t>& picture) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const PixelRect r = pictureRect();
    const SDL_Rect dst{r.x, r.y, r.w, r.h};
    if (r.w <= 0 || r.h <= 0) {
        // Minimised: nothing to draw.
    } else if (pictureScalingFor(r) == PictureScaling::Sharp) {
        SDL_UpdateTexture(texture_, nullptr, picture.data(), kPictureW * 4);
        SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    } else {
        // Shrunk in software with a box filter and shown one-to-one.
        shrinkPicture(picture, kPictureW, kPictureH, shrunk_, r.w, r.h);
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
    // With the display's refresh: returns once the picture is queued for
    // it, which can be a refresh away.
    SDL_RenderPresent(renderer_);
}

// ---- clock and waits ----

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
        startPadsOnceShown();
        const int64_t now = FrameClock::systemNanoseconds();
        if (now >= deadline) return;
        FrameClock::sleepUntil(std::min(deadline, now + kEventLook));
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

const SoundDevice::Player* SdlKit::player(int32_t sound) {
    if (!running_) return nullptr;
    if (!soundsReady_) {
        sound_.waitReady();
        soundsReady_ = true;
        applyVolumes();
    }
    return sound_.player(sound);
}

bool SdlKit::attachSound(int32_t handle, std::string&) {
    // Without a sound device the bank alone keeps the time.
    if (!sound_.waitOpen()) return true;
    SoundClip* c = sounds_.clip(handle);
    const int32_t voices = static_cast<int32_t>(c->voices.size());
    // Music is decoded while it plays, from the file kept in the bank; an
    // effect's file goes to the sound thread, which keeps its samples.
    if (c->streamed) sound_.attach(handle, c->name, {}, c->bytes.data(), c->bytes.size(), voices);
    else sound_.attach(handle, c->name, std::move(c->bytes), nullptr, 0, voices);
    applyVolumes();   // a sound loaded once the others are playable: its new channels
    return true;
}

int32_t SdlKit::playSound(int32_t sound, int32_t playType, int32_t restart) {
    const SoundDevice::Player* p = player(sound);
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
    const SoundDevice::Player* p = player(sound);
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
    const SoundDevice::Player* p = player(sound);
    if (!p) return CanvasKit::isSoundPlaying(sound);
    if (p->music) return (musicOwner_ == sound && Mix_PlayingMusic()) ? 1 : 0;
    const int32_t n = static_cast<int32_t>(sounds_.clip(sound)->voices.size());
    for (int32_t i = 0; i < n; ++i)
        if (Mix_Playing(p->firstChannel + i)) return 1;
    return 0;
}

}  // namespace

std::unique_ptr<Kit> makeSdlKit(const WindowOptions& options) { return std::make_unique<SdlKit>(options); }
