// The real window on an X display (tools/test.sh runs the tests under
// xvfb-run on a 1920 x 1080 screen, with no window manager): its size, the
// sharp picture with black bars (and the smooth one below one-to-one),
// fullscreen, pause, screenshots, the key wait, and Escape. Skipped when no
// display can be opened.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#ifdef PELKIN_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

#include "platform/backends.h"
#include "platform/canvas.h"
#include "program/driver.h"
#include "platform/window_control.h"
#include "tests/support/env_var.h"
#include "tests/support/files.h"
#include "tests/support/display_lock.h"

namespace fs = std::filesystem;

namespace {

// One window on the display at a time, also when the tests run side by side
// (ctest -j): a second window would take the focus, and a window that loses
// its focus pauses.
// A real X11 window drawn without a graphics card (whose pixels can be read
// back) and a silent sound driver.
struct RealWindow {
    DisplayLock lock;
    EnvVar video{"SDL_VIDEODRIVER", "x11"};
    EnvVar audio{"SDL_AUDIODRIVER", "dummy"};
    EnvVar renderer{"SDL_RENDER_DRIVER", "software"};
    std::unique_ptr<Kit> kit;
    Canvas canvas;   // what the game would draw into
    WindowControl* control = nullptr;
    std::string why = "no DISPLAY";

    explicit RealWindow(WindowOptions options = {}) {
        if (!std::getenv("DISPLAY")) return;
        // Right after a window of an earlier test closed, the display can
        // refuse a new connection for a moment: a few tries.
        for (int attempt = 0; attempt < 5 && !kit; ++attempt) {
            if (attempt > 0) SDL_Delay(100);
            kit = makeSdlKit(options);
            testing::internal::CaptureStderr();
            const bool ok = kit->start("Pelkin 2");
            why = testing::internal::GetCapturedStderr();
            if (!ok) kit.reset();
        }
        if (!kit) return;
        control = windowControlOf(kit.get());
        // Until the window has the focus the display gave it (a second at most).
        for (int i = 0; i < 100 && !SDL_GetKeyboardFocus(); ++i) {
            kit->pumpEvents();
            SDL_Delay(10);
        }
        kit->pumpEvents();
    }
    ~RealWindow() {
        if (kit) kit->end();
    }
    // The canvas's picture is finished and goes to the window.
    void show() {
        canvas.flip();
        kit->present(canvas.shown());
    }
    // The SDL window of the kit (the only one open).
    SDL_Window* sdlWindow() const {
        for (Uint32 id = 1; id < 1000; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
        return nullptr;
    }
    // What the window shows now, as 0xRRGGBB pixels of its drawable: read
    // through its renderer, or (drawn without a graphics card) from its own
    // pixels.
    std::vector<uint32_t> screen(PixelSize& size) const {
        SDL_Renderer* r = SDL_GetRenderer(sdlWindow());
        size = control->drawableSize();
        std::vector<uint32_t> pixels(static_cast<size_t>(size.w) * size.h);
        const SDL_Rect shown{0, 0, size.w, size.h};
        SDL_Surface* own = r ? nullptr : SDL_GetWindowSurface(sdlWindow());
        if (r && SDL_RenderReadPixels(r, &shown, SDL_PIXELFORMAT_RGB888, pixels.data(), size.w * 4) != 0)
            pixels.clear();
        if (!r && (!own || own->w < size.w || own->h < size.h ||
                   SDL_ConvertPixels(size.w, size.h, own->format->format, own->pixels, own->pitch,
                                     SDL_PIXELFORMAT_RGB888, pixels.data(), size.w * 4) != 0))
            pixels.clear();
        for (uint32_t& p : pixels) p &= 0xFFFFFF;
        return pixels;
    }
    // What the X server shows in the window, as 0xRRGGBB pixels, and the
    // window's size there: the screen itself, whatever SDL believes.
    std::vector<uint32_t> xScreen(PixelSize& size) const {
        std::vector<uint32_t> pixels;
        size = {};
#ifdef PELKIN_X11
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(sdlWindow(), &info) || info.subsystem != SDL_SYSWM_X11) return pixels;
        Display* d = info.info.x11.display;
        const Window xw = info.info.x11.window;
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, xw, &a)) return pixels;
        XImage* image = XGetImage(d, xw, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                                  AllPlanes, ZPixmap);
        if (!image) return pixels;
        if (image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 && image->blue_mask == 0xFF) {
            size = {a.width, a.height};
            pixels.resize(static_cast<size_t>(a.width) * static_cast<size_t>(a.height));
            for (int y = 0; y < a.height; ++y)
                for (int x = 0; x < a.width; ++x)
                    pixels[static_cast<size_t>(y) * a.width + x] = static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
        }
        XDestroyImage(image);
#endif
        return pixels;
    }
    // Handles the window's events for a while (a window manager, if any,
    // has its say), then shows the picture again.
    void settle() {
        for (int i = 0; i < 30; ++i) {
            kit->pumpEvents();
            SDL_Delay(10);
        }
        show();
    }
};

void push(Uint32 type, SDL_Scancode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = key;
    e.key.keysym.sym = SDL_GetKeyFromScancode(key);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

void press(SDL_Scancode key, Uint16 mod = KMOD_NONE) {
    push(SDL_KEYDOWN, key, mod);
    push(SDL_KEYUP, key, mod);
}

void pushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

int queuedKeyDowns() { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN); }

// A picture in which every pixel differs from its neighbours.
uint32_t patternAt(int x, int y) {
    return (static_cast<uint32_t>(x * 5 & 255) << 16) | (static_cast<uint32_t>(y * 3 & 255) << 8) |
           static_cast<uint32_t>((x ^ y) & 255) | 0x010101;
}

}  // namespace

TEST(RealWindow, OpensAtTheLargestWholeMultipleAndEndsOnEscape) {
    RealWindow w;
    if (!w.kit) GTEST_SKIP() << "no X display can be opened here: " << w.why;
    ASSERT_NE(w.control, nullptr);
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    const PixelSize expected = windowSizeFor({usable.w, usable.h}, {0, 0});
    if (usable.w == 1920 && usable.h == 1080) {
        EXPECT_EQ(expected, (PixelSize{960, 840}));
    }
    EXPECT_EQ(w.control->windowSize(), expected);
    EXPECT_EQ(w.control->pictureRect(), pictureRectFor(w.control->drawableSize()));
    EXPECT_FALSE(w.control->fullscreen());
    EXPECT_FALSE(w.control->paused());

    EXPECT_FALSE(w.kit->pumpEvents());
    press(SDL_SCANCODE_Z);
    EXPECT_FALSE(w.kit->pumpEvents());
    push(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(w.kit->pumpEvents());
}

// Counts the screen pixels that differ from what the picture scaled into
// rectangle r of a drawable of this size should give: black outside it;
// inside, by whole numbers each picture pixel a sharp square, and below
// one-to-one the picture shrunk smoothly.
int wrongPixels(const std::vector<uint32_t>& screen, PixelSize size, PixelRect r, const std::vector<uint32_t>& picture) {
    if (screen.size() != static_cast<size_t>(size.w) * size.h) return -1;
    std::vector<uint32_t> shrunk;
    const bool sharp = pictureScalingFor(r) == PictureScaling::Sharp;
    if (!sharp) shrinkPicture(picture, 480, 420, shrunk, r.w, r.h);
    const int scale = std::max(1, r.w / 480);
    int wrong = 0;
    for (int y = 0; y < size.h; ++y)
        for (int x = 0; x < size.w; ++x) {
            const bool inside = x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
            uint32_t want = 0;
            if (inside && sharp) want = picture[static_cast<size_t>((y - r.y) / scale * 480 + (x - r.x) / scale)];
            else if (inside) want = shrunk[static_cast<size_t>((y - r.y) * r.w + (x - r.x))];
            wrong += screen[static_cast<size_t>(y) * size.w + x] != want;
        }
    return wrong;
}

std::vector<uint32_t> pictureOf(const std::function<uint32_t(int, int)>& colour) {
    std::vector<uint32_t> picture(480 * 420);
    for (int y = 0; y < 420; ++y)
        for (int x = 0; x < 480; ++x) picture[static_cast<size_t>(y * 480 + x)] = colour(x, y) & 0xFFFFFF;
    return picture;
}

// Shows a picture in the window through the kit, as the game would.
void showPicture(RealWindow& w, const std::function<uint32_t(int, int)>& colour) {
    TempDir dir;
    ASSERT_TRUE(writePng(dir.file("p.png"), 480, 420, colour));
    const int32_t image = w.canvas.loadImage(dir.file("p.png"));
    w.canvas.drawImage(0, 0, image, 0);
    w.show();
}

void resizeWindow(RealWindow& w, PixelSize size) {
    SDL_SetWindowSize(w.sdlWindow(), size.w, size.h);
    for (int i = 0; i < 200 && w.control->drawableSize() != size; ++i) {
        w.kit->pumpEvents();
        SDL_Delay(5);
    }
    w.show();
}

TEST(RealWindow, ThePictureIsScaledSharplyWithBlackBars) {
    RealWindow w;
    if (!w.kit) GTEST_SKIP() << "no X display can be opened here: " << w.why;
    showPicture(w, patternAt);
    const std::vector<uint32_t> picture = pictureOf(patternAt);
    for (const PixelSize size : {PixelSize{1100, 900}, PixelSize{700, 500}, PixelSize{300, 262}}) {
        resizeWindow(w, size);
        ASSERT_EQ(w.control->drawableSize(), size);
        PixelSize got;
        const std::vector<uint32_t> screen = w.screen(got);
        EXPECT_EQ(wrongPixels(screen, size, pictureRectFor(size), picture), 0)
            << size.w << " x " << size.h << ": every screen pixel is the scaled picture's, or black";
    }
}

TEST(RealWindow, ASmallWindowKeepsEveryThinLine) {
    // Below one-to-one the picture is shrunk smoothly: a line one pixel wide
    // still shows at a quarter of white or more where it was, rather than
    // dropping out where sharp scaling would skip its column.
    RealWindow w;
    if (!w.kit) GTEST_SKIP() << "no X display can be opened here: " << w.why;
    auto lines = [](int x, int) -> uint32_t { return x % 4 == 1 ? 0xFFFFFF : 0; };
    showPicture(w, lines);
    for (const PixelSize size : {PixelSize{300, 262}, PixelSize{400, 350}, PixelSize{240, 210}}) {
        resizeWindow(w, size);
        SCOPED_TRACE(testing::Message() << size.w << " x " << size.h);
        ASSERT_EQ(w.control->drawableSize(), size);
        PixelSize got;
        const std::vector<uint32_t> screen = w.screen(got);
        ASSERT_EQ(screen.size(), static_cast<size_t>(size.w) * size.h);
        const PixelRect r = pictureRectFor(size);
        int lost = 0;
        for (int line = 1; line < 480; line += 4) {
            const int x = r.x + (2 * line + 1) * r.w / 960;   // the screen column holding its middle
            const uint32_t p = screen[static_cast<size_t>((r.y + r.h / 2) * size.w + x)];
            lost += (p & 0xFF) < 0x3F;
        }
        EXPECT_EQ(lost, 0) << "of 120 lines";
        EXPECT_EQ(wrongPixels(screen, size, r, pictureOf(lines)), 0);
    }
}

TEST(RealWindow, FullscreenTwiceKeepsThePictureWhereTheWindowIs) {
    // Without a window manager (as here under Xvfb) fullscreen is never
    // granted and the window keeps its size, though SDL sizes its drawable
    // for the whole screen; with one, the window fills the screen. Either
    // way the X server must show the whole picture placed in the window's
    // real size, after the switch on and after the switch off.
    RealWindow w;
    if (!w.kit) GTEST_SKIP() << "no X display can be opened here: " << w.why;
#ifndef PELKIN_X11
    GTEST_SKIP() << "built without Xlib: the screen cannot be read back";
#endif
    showPicture(w, patternAt);
    const std::vector<uint32_t> picture = pictureOf(patternAt);
    for (const char* step : {"opened", "F11", "F11 again"}) {
        SCOPED_TRACE(step);
        if (step[0] == 'F') press(SDL_SCANCODE_F11);
        w.settle();
        PixelSize size;
        const std::vector<uint32_t> screen = w.xScreen(size);
        ASSERT_FALSE(screen.empty());
        EXPECT_EQ(w.control->pictureRect(), pictureRectFor(size));
        EXPECT_EQ(wrongPixels(screen, size, pictureRectFor(size), picture), 0)
            << "in a window of " << size.w << " x " << size.h;
    }
    EXPECT_FALSE(w.control->fullscreen());
}

TEST(RealWindow, EachPictureReachesTheScreenThoughOnlyItsChangedRowsAreHandedOver) {
    // What the X server shows, not what SDL holds: the rows of a picture
    // that differ from the last one are all that is sent.
    RealWindow w;
    if (!w.kit) GTEST_SKIP() << "no X display can be opened here: " << w.why;
#ifndef PELKIN_X11
    GTEST_SKIP() << "built without Xlib: the screen cannot be read back";
#endif
    auto changedRows = [](int x, int y) {
        return (y == 0 || (y >= 100 && y < 103) || y == 419) ? patternAt(x + 7, y) ^ 0x808080 : patternAt(x, y);
    };
    auto shows = [&](const std::function<uint32_t(int, int)>& colour) {
        PixelSize size;
        const std::vector<uint32_t> screen = w.xScreen(size);
        if (screen.empty()) return -1;
        return wrongPixels(screen, size, pictureRectFor(size), pictureOf(colour));
    };
    showPicture(w, patternAt);
    EXPECT_EQ(shows(patternAt), 0);
    showPicture(w, changedRows);
    EXPECT_EQ(shows(changedRows), 0);
    w.show();   // the same picture again
    EXPECT_EQ(shows(changedRows), 0);
    showPicture(w, patternAt);
    EXPECT_EQ(shows(patternAt), 0);
}

TEST(RealWindow, FullscreenOnF11AndAltEnter) {
    RealWindow w;
    if (!w.kit) GTEST_SKIP() << "no X display can be opened here: " << w.why;
    press(SDL_SCANCODE_F11);
    w.kit->pumpEvents();
    EXPECT_TRUE(w.control->fullscreen());
    press(SDL_SCANCODE_RETURN, KMOD_LALT);
    w.kit->pumpEvents();
    EXPECT_FALSE(w.control->fullscreen());
    press(SDL_SCANCODE_RETURN);   // Enter alone is the game's
    w.kit->pumpEvents();
    EXPECT_FALSE(w.control->fullscreen());
    EXPECT_FALSE(w.kit->pumpEvents());
}

TEST(RealWindow, PauseStopsTheClockAndMarksOnlyTheScreen) {
    RealWindow w;
    if (!w.kit) GTEST_SKIP() << "no X display can be opened here: " << w.why;
    w.canvas.drawBox(0, 0, 480, 420, 0x5080C0, 1);
    w.show();
    const std::vector<uint32_t> picture = w.canvas.shown();
    auto whiteOnScreen = [&] {
        PixelSize size;
        int n = 0;
        for (uint32_t p : w.screen(size)) n += p == 0xFFFFFF;
        return n;
    };
    EXPECT_EQ(whiteOnScreen(), 0);

    const uint64_t realStart = SDL_GetTicks64();
    press(SDL_SCANCODE_P);
    w.kit->pumpEvents();
    ASSERT_TRUE(w.control->paused());
    const int32_t t1 = w.kit->nowMilliseconds();
    SDL_Delay(60);
    w.control->waitWhilePaused();
    EXPECT_EQ(w.kit->nowMilliseconds(), t1);   // the game's clock stands still
    EXPECT_GT(whiteOnScreen(), 100);           // the PAUSE mark is on screen
    EXPECT_EQ(w.canvas.shown(), picture); // but not in the game's picture

    press(SDL_SCANCODE_P);
    w.kit->pumpEvents();
    EXPECT_FALSE(w.control->paused());
    const int32_t t2 = w.kit->nowMilliseconds();
    const uint64_t realElapsed = SDL_GetTicks64() - realStart;
    EXPECT_LE(static_cast<uint64_t>(t2 - t1), realElapsed - 60);   // the paused time is off the clock
    EXPECT_EQ(whiteOnScreen(), 0);                                  // and the mark is gone

    // Escape still ends the game while paused.
    press(SDL_SCANCODE_P);
    push(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(w.kit->pumpEvents());
}

TEST(RealWindow, PauseReasons) {
    RealWindow w;
    if (!w.kit) GTEST_SKIP() << "no X display can be opened here: " << w.why;
    enum Step { kP, kLost, kGained, kClick, kZ };
    struct Case {
        std::vector<Step> steps;
        bool paused;
    } cases[] = {
        {{kP}, true},
        {{kP, kP}, false},
        {{kLost}, true},
        {{kLost, kGained}, false},
        {{kP, kLost, kGained}, true},    // the focus back does not end a pause of P
        {{kLost, kP}, false},            // P ends a pause of the focus, and starts none
        {{kP, kLost, kP}, false},
        {{kLost, kClick}, false},        // a click or a key means the focus is back
        {{kLost, kZ}, false},
        {{kP, kClick}, true},
        {{kP, kZ}, true},
    };
    for (const Case& c : cases) {
        if (w.control->paused()) {
            press(SDL_SCANCODE_P);
            w.kit->pumpEvents();
        }
        ASSERT_FALSE(w.control->paused());
        for (Step step : c.steps) {
            SDL_Event e{};
            switch (step) {
                case kP: press(SDL_SCANCODE_P); break;
                case kZ: press(SDL_SCANCODE_Z); break;
                case kLost: pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); break;
                case kGained: pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); break;
                case kClick:
                    e.type = SDL_MOUSEBUTTONDOWN;
                    e.button.button = SDL_BUTTON_LEFT;
                    SDL_PushEvent(&e);
                    break;
            }
        }
        w.kit->pumpEvents();
        EXPECT_EQ(w.control->paused(), c.paused) << testing::PrintToString(c.steps);
    }
}

TEST(RealWindow, F12SavesTheGamesPictureAndPrintsWhere) {
    RealWindow w;
    if (!w.kit) GTEST_SKIP() << "no X display can be opened here: " << w.why;
    TempDir home;
    EnvVar h("HOME", home.path.c_str());
    EnvVar pics("XDG_PICTURES_DIR", nullptr);
    EnvVar config("XDG_CONFIG_HOME", nullptr);
    fs::create_directories(home.file("Pictures"));
    w.canvas.drawBox(0, 0, 480, 420, 0x102030, 1);
    w.show();
    press(SDL_SCANCODE_P);   // the pause mark stays out of the file
    press(SDL_SCANCODE_F12);
    press(SDL_SCANCODE_F12);
    testing::internal::CaptureStdout();
    w.kit->pumpEvents();
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(said, home.file("Pictures/pelkin-0001.png") + "\n" + home.file("Pictures/pelkin-0002.png") + "\n");
    Canvas check;
    const int32_t shot = check.loadImage(home.file("Pictures/pelkin-0002.png"));
    int32_t sw = 0, sh = 0;
    ASSERT_EQ(check.imageSize(shot, &sw, &sh), 0);
    EXPECT_EQ(sw, 480);
    EXPECT_EQ(sh, 420);
    check.drawImage(0, 0, shot, 0);
    check.flip();
    EXPECT_EQ(check.shown(), w.canvas.shown());
}

// Pushes events from a timer thread while a key wait runs: on tick i the
// steps of script[i], then from tick `finalAt` on the final step on every
// tick (counted before the wait can see it), and should the wait still run
// two seconds later, a close of the window.
enum class Step { P, Z, Escape, Click, PadButton, FocusLost };

void pushStep(Step step) {
    SDL_Event e{};
    switch (step) {
        case Step::P: press(SDL_SCANCODE_P); break;
        case Step::Z: press(SDL_SCANCODE_Z); break;
        case Step::Escape: press(SDL_SCANCODE_ESCAPE); break;
        case Step::FocusLost: pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); break;
        case Step::Click:
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            SDL_PushEvent(&e);
            break;
        case Step::PadButton:
            e.type = SDL_CONTROLLERBUTTONDOWN;
            e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
            SDL_PushEvent(&e);
            break;
    }
}

struct StepTimer {
    std::vector<std::vector<Step>> script;
    Step final;
    int finalAt;
    SDL_atomic_t ticks{}, finalPushed{};
    SDL_TimerID id = 0;
    StepTimer(std::vector<std::vector<Step>> s, Step f, int at, Uint32 interval)
        : script(std::move(s)), final(f), finalAt(at) {
        SDL_InitSubSystem(SDL_INIT_TIMER);
        id = SDL_AddTimer(interval, tick, this);
    }
    ~StepTimer() {
        SDL_RemoveTimer(id);
        SDL_QuitSubSystem(SDL_INIT_TIMER);
    }
    static Uint32 tick(Uint32 interval, void* param) {
        auto* t = static_cast<StepTimer*>(param);
        const int n = SDL_AtomicIncRef(&t->ticks);
        if (n < static_cast<int>(t->script.size()))
            for (Step step : t->script[static_cast<size_t>(n)]) pushStep(step);
        if (n >= t->finalAt) {
            SDL_AtomicIncRef(&t->finalPushed);
            pushStep(t->final);
        }
        if (n >= t->finalAt + 40) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        return interval;
    }
};

TEST(RealWindow, TheKeyWaitReturnsAtOnceUnderAReplay) {
    RealWindow replay(WindowOptions{false, true});
    if (!replay.kit) GTEST_SKIP() << "no X display can be opened here: " << replay.why;
    push(SDL_KEYDOWN, SDL_SCANCODE_Z);   // a live key, should the wait wrongly wait
    StepTimer timer({}, Step::Z, 0, 500);   // and more, so that it would end
    replay.kit->waitForKey();
    EXPECT_EQ(SDL_AtomicGet(&timer.finalPushed), 0);   // returned before any further key
    EXPECT_EQ(queuedKeyDowns(), 1);                    // without taking the one there
}

TEST(RealWindow, TheKeyWaitEndsOnAKeyAndStandsStillWhilePaused) {
    // With live keys (also while recording) the wait (a hint window's) ends
    // on a key, a click or a pad button. The window's own keys are none, and
    // a pause holds the wait: what is pressed while paused does not end it,
    // and after the pause it waits on for a key. Escape ends it anyway.
    struct Case {
        const char* what;
        std::vector<std::vector<Step>> script;   // one tick each, the first after 50 ms
        Step final;                              // pushed from tick 8 on
        bool endsBeforeFinal, pausedAfter, closed;
    } cases[] = {
        {"a key ends it", {{}, {Step::Z}}, Step::Z, true, false, false},
        {"a click ends it", {{}, {Step::Click}}, Step::Z, true, false, false},
        {"a pad button ends it", {{}, {Step::PadButton}}, Step::Z, true, false, false},
        {"P pauses and goes on; a key then", {{Step::P}, {}, {Step::P}}, Step::Z, false, false, false},
        {"keys while paused", {{Step::P}, {Step::Z, Step::Z}, {Step::P}}, Step::Z, false, false, false},
        {"a click and a pad button while paused", {{Step::P}, {Step::Click, Step::PadButton}, {Step::P}},
         Step::Click, false, false, false},
        {"the key that ends a pause of a lost focus", {{Step::FocusLost}, {Step::Z}}, Step::Z, false, false, false},
        {"Escape while paused", {{Step::P}, {Step::Z}}, Step::Escape, false, true, true},
    };
    RealWindow w;
    if (!w.kit) GTEST_SKIP() << "no X display can be opened here: " << w.why;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(w.control->paused());
        StepTimer timer(c.script, c.final, 8, 50);
        w.kit->waitForKey();
        EXPECT_EQ(SDL_AtomicGet(&timer.finalPushed) == 0, c.endsBeforeFinal);
        EXPECT_EQ(w.control->paused(), c.pausedAfter);
        SDL_RemoveTimer(timer.id);
        SDL_Delay(60);   // a tick already running ends
        EXPECT_EQ(w.kit->pumpEvents(), c.closed);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

namespace {

std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return lines;
    char buf[8192];
    while (std::fgets(buf, sizeof buf, f)) lines.emplace_back(buf);
    std::fclose(f);
    return lines;
}

int runPelkin(std::vector<std::string> args) {
    args.insert(args.begin(), "pelkin");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return runProgram(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

TEST(RealWindow, AReplayInTheWindowPlaysAsHeadlessAndStandsStillWhilePaused) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    TempDir dir;
    ASSERT_TRUE(writeBytes(dir.file("r.replay"), "pelkin-replay 1\nseed 5\n4 -\n2 enter\n54 -\n"));
    ASSERT_EQ(runPelkin({"--headless", "--replay", dir.file("r.replay"), "--trace", dir.file("headless.jsonl")}), 0);
    const std::vector<std::string> headless = readLines(dir.file("headless.jsonl"));
    ASSERT_EQ(headless.size(), 60u);

    // In the window at game speed (two seconds for 60 frames). Once the
    // trace shows that frames run (its first lines reach the file), P
    // pauses; a second later Escape ends the game, long before the replay
    // could have ended had the frames gone on.
    DisplayLock lock;
    EnvVar video{"SDL_VIDEODRIVER", "x11"};
    EnvVar audio{"SDL_AUDIODRIVER", "dummy"};
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER), 0);   // the queue lives from the start
    struct Keys {
        std::string trace;
        int pausedAt = -1, ticks = 0;   // touched by the timer thread only
    } keys{dir.file("window.jsonl")};
    const SDL_TimerID timer = SDL_AddTimer(
        50,
        [](Uint32 interval, void* param) -> Uint32 {
            auto* k = static_cast<Keys*>(param);
            ++k->ticks;
            std::error_code ec;
            if (k->pausedAt < 0 && fs::exists(k->trace, ec) && fs::file_size(k->trace, ec) > 0) {
                press(SDL_SCANCODE_P);
                k->pausedAt = k->ticks;
            }
            if (k->pausedAt >= 0 && k->ticks >= k->pausedAt + 20) push(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
            if (k->ticks >= 600) {   // half a minute: something hangs, close the window
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
            return interval;
        },
        &keys);
    testing::internal::CaptureStderr();
    const int status = runPelkin({"--replay", dir.file("r.replay"), "--trace", dir.file("window.jsonl")});
    const std::string said = testing::internal::GetCapturedStderr();
    SDL_RemoveTimer(timer);
    SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER);
    if (said.find("cannot open a window") != std::string::npos) GTEST_SKIP() << said;
    EXPECT_EQ(status, 0) << said;
    const std::vector<std::string> window = readLines(dir.file("window.jsonl"));
    EXPECT_GT(window.size(), 0u) << said;
    EXPECT_LT(window.size(), 30u) << "frames ran while paused";
    for (size_t i = 0; i < window.size() && i < headless.size(); ++i) ASSERT_EQ(window[i], headless[i]) << i;
}

TEST(RealWindow, TheHintWindowDoesNotStopAReplay) {
    // A committed replay that opens a hint block's window, which waits for a
    // key in live play. Played in the window it must run through at game
    // speed, its expectations met; a timer closes the window should it hang.
    const std::string replay = std::string(PELKIN_SOURCE_DIR) + "/tests/replays/1-3-hint-block.replay";
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    if (!fs::exists(replay)) GTEST_SKIP() << "no " << replay;
    DisplayLock lock;
    EnvVar video{"SDL_VIDEODRIVER", "x11"};
    EnvVar audio{"SDL_AUDIODRIVER", "dummy"};
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER), 0);
    const SDL_TimerID guard = SDL_AddTimer(
        60000,
        [](Uint32 interval, void*) -> Uint32 {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            return interval;
        },
        nullptr);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = runPelkin({"--replay", replay, "--check"});
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string result = testing::internal::GetCapturedStdout();
    SDL_RemoveTimer(guard);
    SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER);
    if (said.find("cannot open a window") != std::string::npos) GTEST_SKIP() << said;
    EXPECT_EQ(status, 0) << said << result;
    EXPECT_EQ(result.rfind("replay passed: ", 0), 0u) << said << result;
}
