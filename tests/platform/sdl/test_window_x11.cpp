// The real window on an X display (tools/test.sh runs the tests under
// xvfb-run on a 1920 x 1080 screen): its size, the sharp picture with black
// bars, fullscreen, pause, screenshots, the key wait, and Escape. Skipped
// when no display can be opened.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "platform/backends.h"
#include "program/driver.h"
#include "platform/window_control.h"
#include "tests/support/env_var.h"
#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace {

// One window on the display at a time, also when the tests run side by side
// (ctest -j): a second window would take the focus, and a window that loses
// its focus pauses.
struct DisplayLock {
    int fd = -1;
    DisplayLock() {
        std::string name = "/tmp/pelkin-tests-display-";
        for (const char* d = std::getenv("DISPLAY"); d && *d; ++d) name += (*d == '/' || *d == ':') ? '_' : *d;
        name += ".lock";
        fd = open(name.c_str(), O_RDWR | O_CREAT, 0666);
        if (fd >= 0) flock(fd, LOCK_EX);
    }
    ~DisplayLock() {
        if (fd >= 0) close(fd);   // and the lock goes with it
    }
};

// A real X11 window with SDL's software renderer (whose pixels can be read
// back) and a silent sound driver.
struct RealWindow {
    DisplayLock lock;
    EnvVar video{"SDL_VIDEODRIVER", "x11"};
    EnvVar audio{"SDL_AUDIODRIVER", "dummy"};
    EnvVar renderer{"SDL_RENDER_DRIVER", "software"};
    std::unique_ptr<Kit> kit;
    WindowControl* control = nullptr;
    std::string why = "no DISPLAY";

    explicit RealWindow(WindowOptions options = {}) {
        if (!std::getenv("DISPLAY")) return;
        // Right after a window of an earlier test closed, the display can
        // refuse a new connection for a moment: a few tries.
        for (int attempt = 0; attempt < 5 && !kit; ++attempt) {
            if (attempt > 0) SDL_Delay(100);
            kit = makeSdlKit(options);
            kit->setWindowTitle("Pelkin 2");
            testing::internal::CaptureStderr();
            const bool ok = kit->kitInit() == 0;
            why = testing::internal::GetCapturedStderr();
            if (!ok) kit.reset();
        }
        if (!kit) return;
        control = windowControlOf(kit.get());
        // Until the window has the focus the display gave it (a second at most).
        for (int i = 0; i < 100 && !SDL_GetKeyboardFocus(); ++i) {
            kit->pumpMessages();
            SDL_Delay(10);
        }
        kit->pumpMessages();
    }
    ~RealWindow() {
        if (kit) kit->kitEnd();
    }
    // The SDL window of the kit (the only one open).
    SDL_Window* sdlWindow() const {
        for (Uint32 id = 1; id < 1000; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
        return nullptr;
    }
    // What the window shows now, as 0xRRGGBB pixels of its drawable.
    std::vector<uint32_t> screen(PixelSize& size) const {
        SDL_Renderer* r = SDL_GetRenderer(sdlWindow());
        size = control->drawableSize();
        std::vector<uint32_t> pixels(static_cast<size_t>(size.w) * size.h);
        if (!r || SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), size.w * 4) != 0)
            pixels.clear();
        for (uint32_t& p : pixels) p &= 0xFFFFFF;
        return pixels;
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

    EXPECT_EQ(w.kit->pumpMessages(), 0);
    press(SDL_SCANCODE_Z);
    EXPECT_EQ(w.kit->pumpMessages(), 0);
    push(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    EXPECT_NE(w.kit->pumpMessages(), 0);
}

TEST(RealWindow, ThePictureIsScaledSharplyWithBlackBars) {
    RealWindow w;
    if (!w.kit) GTEST_SKIP() << "no X display can be opened here: " << w.why;
    TempDir dir;
    ASSERT_TRUE(writePng(dir.file("p.png"), 480, 420, patternAt));
    const int32_t image = w.kit->loadImage(dir.file("p.png").c_str(), 0);
    w.kit->drawImage(0, 0, image, 0);
    w.kit->flipScreen();

    SDL_Window* sdl = w.sdlWindow();
    ASSERT_NE(sdl, nullptr);
    for (const PixelSize size : {PixelSize{1100, 900}, PixelSize{700, 500}}) {
        SDL_SetWindowSize(sdl, size.w, size.h);
        for (int i = 0; i < 200 && w.control->drawableSize() != size; ++i) {
            w.kit->pumpMessages();
            SDL_Delay(5);
        }
        ASSERT_EQ(w.control->drawableSize(), size);
        w.kit->flipScreen();
        PixelSize got;
        const std::vector<uint32_t> screen = w.screen(got);
        ASSERT_EQ(screen.size(), static_cast<size_t>(size.w) * size.h);
        const PixelRect r = pictureRectFor(size);
        const int scale = r.w / 480;
        ASSERT_GE(scale, 1);
        int wrong = 0;
        for (int y = 0; y < size.h; ++y)
            for (int x = 0; x < size.w; ++x) {
                const bool inside = x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
                const uint32_t want = inside ? patternAt((x - r.x) / scale, (y - r.y) / scale) : 0;
                wrong += screen[static_cast<size_t>(y) * size.w + x] != want;
            }
        EXPECT_EQ(wrong, 0) << size.w << " x " << size.h << ": every screen pixel is one picture pixel, or black";
    }
}

TEST(RealWindow, FullscreenOnF11AndAltEnter) {
    RealWindow w;
    if (!w.kit) GTEST_SKIP() << "no X display can be opened here: " << w.why;
    press(SDL_SCANCODE_F11);
    w.kit->pumpMessages();
    EXPECT_TRUE(w.control->fullscreen());
    press(SDL_SCANCODE_RETURN, KMOD_LALT);
    w.kit->pumpMessages();
    EXPECT_FALSE(w.control->fullscreen());
    press(SDL_SCANCODE_RETURN);   // Enter alone is the game's
    w.kit->pumpMessages();
    EXPECT_FALSE(w.control->fullscreen());
    EXPECT_EQ(w.kit->pumpMessages(), 0);
}

TEST(RealWindow, PauseStopsTheClockAndMarksOnlyTheScreen) {
    RealWindow w;
    if (!w.kit) GTEST_SKIP() << "no X display can be opened here: " << w.why;
    w.kit->drawBox(0, 0, 480, 420, 0x5080C0, 1);
    w.kit->flipScreen();
    const std::vector<uint32_t> picture = w.kit->shownPicture();
    auto whiteOnScreen = [&] {
        PixelSize size;
        int n = 0;
        for (uint32_t p : w.screen(size)) n += p == 0xFFFFFF;
        return n;
    };
    EXPECT_EQ(whiteOnScreen(), 0);

    const uint64_t realStart = SDL_GetTicks64();
    press(SDL_SCANCODE_P);
    w.kit->pumpMessages();
    ASSERT_TRUE(w.control->paused());
    const int32_t t1 = w.kit->nowMilliseconds();
    SDL_Delay(60);
    w.control->waitWhilePaused();
    EXPECT_EQ(w.kit->nowMilliseconds(), t1);   // the game's clock stands still
    EXPECT_GT(whiteOnScreen(), 100);           // the PAUSE mark is on screen
    EXPECT_EQ(w.kit->shownPicture(), picture); // but not in the game's picture

    press(SDL_SCANCODE_P);
    w.kit->pumpMessages();
    EXPECT_FALSE(w.control->paused());
    const int32_t t2 = w.kit->nowMilliseconds();
    const uint64_t realElapsed = SDL_GetTicks64() - realStart;
    EXPECT_LE(static_cast<uint64_t>(t2 - t1), realElapsed - 60);   // the paused time is off the clock
    EXPECT_EQ(whiteOnScreen(), 0);                                  // and the mark is gone

    // Escape still ends the game while paused.
    press(SDL_SCANCODE_P);
    push(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    EXPECT_NE(w.kit->pumpMessages(), 0);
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
            w.kit->pumpMessages();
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
        w.kit->pumpMessages();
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
    w.kit->drawBox(0, 0, 480, 420, 0x102030, 1);
    w.kit->flipScreen();
    press(SDL_SCANCODE_P);   // the pause mark stays out of the file
    press(SDL_SCANCODE_F12);
    press(SDL_SCANCODE_F12);
    testing::internal::CaptureStdout();
    w.kit->pumpMessages();
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(said, home.file("Pictures/pelkin-0001.png") + "\n" + home.file("Pictures/pelkin-0002.png") + "\n");
    auto kit = makeHeadlessKit();
    kit->kitInit();
    const int32_t shot = kit->loadImage(home.file("Pictures/pelkin-0002.png").c_str(), 0);
    int32_t sw = 0, sh = 0;
    ASSERT_EQ(kit->imageSize(shot, &sw, &sh), 0);
    EXPECT_EQ(sw, 480);
    EXPECT_EQ(sh, 420);
    kit->drawImage(0, 0, shot, 0);
    kit->flipScreen();
    EXPECT_EQ(kit->shownPicture(), w.kit->shownPicture());
}

// Presses keys from a timer thread while a key wait runs: P (a window key)
// on the first tick when asked, Z on every tick from the third on.
struct KeyTimer {
    SDL_atomic_t count{}, zPushed{};
    bool pFirst = false;
    SDL_TimerID id = 0;
    KeyTimer(Uint32 interval, bool p) : pFirst(p) {
        SDL_InitSubSystem(SDL_INIT_TIMER);
        id = SDL_AddTimer(interval, tick, this);
    }
    ~KeyTimer() {
        SDL_RemoveTimer(id);
        SDL_QuitSubSystem(SDL_INIT_TIMER);
    }
    static Uint32 tick(Uint32 interval, void* param) {
        auto* t = static_cast<KeyTimer*>(param);
        const int n = SDL_AtomicIncRef(&t->count);
        if (n == 0 && t->pFirst) push(SDL_KEYDOWN, SDL_SCANCODE_P);
        if (n >= 2) {
            SDL_AtomicIncRef(&t->zPushed);   // counted before the wait can see it
            push(SDL_KEYDOWN, SDL_SCANCODE_Z);
        }
        return interval;
    }
};

TEST(RealWindow, TheKeyWaitReturnsAtOnceUnderAReplay) {
    {
        RealWindow replay(WindowOptions{false, true});
        if (!replay.kit) GTEST_SKIP() << "no X display can be opened here: " << replay.why;
        push(SDL_KEYDOWN, SDL_SCANCODE_Z);   // a live key, should the wait wrongly wait
        KeyTimer timer(500, false);          // and more, so that it would end
        replay.kit->waitForKey();
        EXPECT_EQ(SDL_AtomicGet(&timer.zPushed), 0);   // returned before any further key
        EXPECT_EQ(queuedKeyDowns(), 1);                // without taking the one there
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // With live keys (also while recording) it waits for a key; the window's
    // own keys are none.
    RealWindow live;
    ASSERT_NE(live.kit, nullptr);
    KeyTimer timer(50, true);
    live.kit->waitForKey();
    EXPECT_GE(SDL_AtomicGet(&timer.zPushed), 1);   // P did not end the wait
    EXPECT_TRUE(live.control->paused());            // but it did its own work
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
