// The window's own keys follow the player's settings: a rebound fullscreen
// key, pause on another key, and no pause on a lost focus when the settings
// say so. Skipped when no X display can be opened (tools/test.sh runs the
// tests under xvfb-run).
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "tests/support/env_var.h"
#include "platform/backends.h"
#include "platform/window_control.h"
#include "program/bindings.h"
#include "save/settings.h"

namespace {

// One window on the display at a time (a second one would take the focus).
struct DisplayLock {
    int fd = -1;
    DisplayLock() {
        std::string name = "/tmp/pelkin-tests-display-";
        for (const char* d = std::getenv("DISPLAY"); d && *d; ++d) name += (*d == '/' || *d == ':') ? '_' : *d;
        fd = open((name + ".lock").c_str(), O_RDWR | O_CREAT, 0666);
        if (fd >= 0) flock(fd, LOCK_EX);
    }
    ~DisplayLock() {
        if (fd >= 0) close(fd);
    }
};

void press(SDL_Scancode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = key;
        SDL_PushEvent(&e);
    }
}

TEST(PlayerWindow, TheWindowsKeysAndFocusPauseFollowTheSettings) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    DisplayLock lock;
    EnvVar video("SDL_VIDEODRIVER", "x11"), audio("SDL_AUDIODRIVER", "dummy");
    std::unique_ptr<Kit> kit = makeSdlKit(WindowOptions{});
    testing::internal::CaptureStderr();
    const bool ok = kit->kitInit() == 0;
    const std::string why = testing::internal::GetCapturedStderr();
    if (!ok) GTEST_SKIP() << why;
    WindowControl* w = windowControlOf(kit.get());
    ASSERT_NE(w, nullptr);

    Settings s = defaultSettings();
    ASSERT_TRUE(bindKey(s, kActFullscreen, 0, 67));   // F9 in F11's place
    ASSERT_TRUE(bindKey(s, kActPause, 1, 22));        // U pauses too
    s.pauseOnFocusLoss = 0;
    w->setWindowKeys(windowKeysOf(s));

    press(SDL_SCANCODE_F11);
    kit->pumpMessages();
    EXPECT_FALSE(w->fullscreen());
    press(SDL_SCANCODE_F9);
    kit->pumpMessages();
    EXPECT_TRUE(w->fullscreen());
    press(SDL_SCANCODE_F9);
    kit->pumpMessages();
    EXPECT_FALSE(w->fullscreen());

    press(SDL_SCANCODE_U);
    kit->pumpMessages();
    EXPECT_TRUE(w->paused());
    press(SDL_SCANCODE_P);
    kit->pumpMessages();
    EXPECT_FALSE(w->paused());

    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    kit->pumpMessages();
    EXPECT_FALSE(w->paused());
    kit->kitEnd();
}

}  // namespace
