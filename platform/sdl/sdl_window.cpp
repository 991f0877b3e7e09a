// The window and its picture: the window opened at a size that fits the
// screen, how the picture reaches it, sizes, fullscreen and screenshots.
//
// The picture reaches the screen one of two ways. With a graphics card that
// really draws, SDL's accelerated renderer scales it as a texture and shows
// it in step with the display's refresh. Without one, the kit scales it into
// the window's own pixels itself (whole-number scaling is a few row copies)
// and hands them to the display server: no graphics driver is loaded for
// that, which on a machine without a card (where GL is Mesa's software
// rasteriser) saves a quarter of a second of start-up, 85 MiB of memory and
// most of the processor time a frame.
#include <SDL.h>
#ifdef PELKIN_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file_bytes.h"
#include "platform/paths.h"
#include "platform/picture_decode.h"
#include "platform/sdl/display_choice.h"
#include "platform/sdl/picture_blit.h"
#include "platform/sdl/sdl_kit.h"
#include "platform/window_mark.h"

namespace {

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

}  // namespace

SDL_Window* SdlKit::makeWindow(PixelSize size) {
    // Hidden until its way of drawing is settled (for a GL renderer SDL
    // makes the window again).
    return SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
}

bool SdlKit::openWindow() {
    // The window at the player's scale, or the largest whole multiple of the
    // picture that the screen has room for; a scale the screen has no room
    // for is taken down to that (its frame is measured once it is shown).
    const PixelSize size = sizeForScale(options_.scale, {0, 0});
    window_ = makeWindow(size);
    if (window_) chooseDrawing();
    if (!window_ || (!renderer_ && !surface_)) {
        closeWindow();
        return false;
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
    if (!drawingWarning_.empty()) std::fprintf(stderr, "pelkin: %s\n", drawingWarning_.c_str());
    if (options_.verbose) {
        SDL_Rect usable{0, 0, 0, 0};
        SDL_GetDisplayUsableBounds(0, &usable);
        const PixelSize d = drawableSize();
        std::fprintf(stderr, "pelkin: window %d x %d (%d x %d pixels) on a usable %d x %d refreshed at %d Hz, %s\n",
                     size.w, size.h, d.w, d.h, usable.w, usable.h, refreshHz_, drawingName_.c_str());
    }
    // A scale of the player's own is kept as given (when it fits) once the
    // window manager has framed the window.
    if (options_.scale > 0 && size.w == kPictureW * options_.scale) frameChecked_ = true;
    return true;
}

void SdlKit::closeWindow() {
    closeRenderer();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr, surface_ = nullptr;
    shown_ = {};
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
    repaint();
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

void SdlKit::takeScreenshot() {
    std::string error;
    const std::string path = saveScreenshot(picture_, error);
    if (path.empty()) {
        std::fprintf(stderr, "pelkin: screenshot not saved: %s\n", error.c_str());
        return;
    }
    std::printf("%s\n", path.c_str());
    std::fflush(stdout);
}

PixelSize SdlKit::sizeForScale(int32_t scale, PixelSize frame) const {
    SDL_Rect usable{0, 0, kPictureW, kPictureH};
    SDL_GetDisplayUsableBounds(window_ ? std::max(SDL_GetWindowDisplayIndex(window_), 0) : 0, &usable);
    const int32_t fitted = fitWindowScale(scale, {usable.w, usable.h}, frame);
    return {kPictureW * fitted, kPictureH * fitted};
}

int32_t SdlKit::largestScale() const {
    if (!window_) return 1;
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
    return sizeForScale(0, {left + right, top + bottom}).w / kPictureW;
}

void SdlKit::setWindowScale(int32_t scale) {
    if (!window_ || scale < 0 || fullscreen()) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
    const PixelSize size = sizeForScale(scale, {left + right, top + bottom});
    SDL_SetWindowSize(window_, size.w, size.h);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    repaint();
}

void SdlKit::present(const std::vector<uint32_t>& picture) {
    if (!running_ || picture.size() != picture_.size()) return;
    picture_ = picture;
    pictureShown_ = true;
    repaint();
}

void SdlKit::repaint() {
    if (!running_) return;
    const std::vector<uint32_t>* picture = &picture_;
    if (paused()) {
        marked_ = picture_;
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
    // New pixels (or a new place for the picture): the black around the
    // picture is painted, once, and the picture drawn whole. Else only the
    // picture's rows that changed since the last picture are drawn; and
    // when the window was uncovered or changed, all of it is handed over
    // again, from the pixels that are still there.
    const bool fresh = s->userdata != this || size != surfaceSize_ || r != surfaceRect_;
    const bool whole = fresh || repaintAll_;
    s->userdata = this;
    surface_ = s, surfaceSize_ = size, surfaceRect_ = r, repaintAll_ = false;
    const bool sharp = pictureScalingFor(r) == PictureScaling::Sharp;
    if (r.w > 0 && r.h > 0 && !sharp) shrinkPicture(picture, kPictureW, kPictureH, shrunk_, r.w, r.h);
    const bool drawable = r.w > 0 && r.h > 0 && (sharp || !shrunk_.empty());
    const uint32_t* source = sharp ? picture.data() : shrunk_.data();
    const PixelSize sourceSize = sharp ? PixelSize{kPictureW, kPictureH} : PixelSize{r.w, r.h};
    const int32_t scale = sharp ? r.w / kPictureW : 1;
    // The last picture drawn, to tell the rows that changed (sharp only);
    // none when the picture is drawn whole, which then becomes the last.
    const bool drawWhole = fresh || !sharp || lastPicture_.size() != picture.size();
    std::vector<uint32_t>* last = drawWhole ? nullptr : &lastPicture_;
    changed_.clear();

    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    const SDL_PixelFormat* f = s->format;
    if (f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF) {
        // The picture's own format (X's 24-bit visuals): straight in.
        const PixelTarget to{static_cast<uint8_t*>(s->pixels), s->pitch, size, f->Amask};
        if (fresh) fillAround(to, drawable ? r : PixelRect{});
        if (drawable) blitPicture(source, sourceSize.w, sourceSize.h, scale, to, r.x, r.y, last, changed_);
        if (!sharp || !drawable) lastPicture_.clear();
        else if (drawWhole) lastPicture_ = picture;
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
