// The window's own keys follow the player's settings: a rebound fullscreen
// key, pause on another key, and no pause on a lost focus when the settings
// say so. A tap pressed and let go between two frames reaches the game, and
// a saved window scale the screen has no room for opens a window that fits. Skipped when no X display can be opened (tools/test.sh runs the
// tests under xvfb-run).
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <memory>

#include "tests/support/asset_folder.h"
#include "tests/support/env_var.h"
#include "tests/support/files.h"
#include "game/game.h"
#include "game/kinds.h"
#include "platform/backends.h"
#include "platform/window_control.h"
#include "program/bindings.h"
#include "program/frame.h"
#include "program/media.h"
#include "program/startup.h"
#include "save/settings.h"
#include "tests/support/display_lock.h"

namespace {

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
    const bool ok = kit->start("Pelkin 2");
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
    kit->pumpEvents();
    EXPECT_FALSE(w->fullscreen());
    press(SDL_SCANCODE_F9);
    kit->pumpEvents();
    EXPECT_TRUE(w->fullscreen());
    press(SDL_SCANCODE_F9);
    kit->pumpEvents();
    EXPECT_FALSE(w->fullscreen());

    press(SDL_SCANCODE_U);
    kit->pumpEvents();
    EXPECT_TRUE(w->paused());
    press(SDL_SCANCODE_P);
    kit->pumpEvents();
    EXPECT_FALSE(w->paused());

    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    kit->pumpEvents();
    EXPECT_FALSE(w->paused());
    kit->end();
}

// A key pressed and let go between two frames (during the first frame's
// wait) counts as held in the next frame's input: the hero turns and walks
// left. Once: the frame after that sees nothing.
TEST(PlayerWindow, ATapShorterThanAFrameReachesTheGame) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    DisplayLock lock;
    EnvVar video("SDL_VIDEODRIVER", "x11"), audio("SDL_AUDIODRIVER", "dummy");
    auto media = std::make_unique<Media>();
    std::unique_ptr<Kit> kit = makeSdlKit(WindowOptions{});
    auto g = std::make_unique<Game>(newGame(1));
    bool ok = false;
    {
        WorkingDirectory wd(faults::realAssets());
        testing::internal::CaptureStderr();
        ok = startGame(*g, *kit, *media);
        const std::string why = testing::internal::GetCapturedStderr();
        if (!ok) GTEST_SKIP() << why;
    }
    const Settings settings = defaultSettings();
    auto frame = [&] {
        const FrameInput in = frameInputOf(gameKeysOf(kit->sampleDevices(), settings));
        runFrame(*g, *kit, *media, in);
        return in;
    };
    // 1-1 in play, the hero standing on its ground.
    g->stageWorld = 1, g->stageLevel = 1, g->stageArea = 0, g->gameMode = kModePlay, g->stageReady = 0;
    for (int i = 0; i < 60 && !(g->stageReady == 1 && g->player.onGround == 1); ++i) frame();
    ASSERT_EQ(g->player.onGround, 1);
    frame();
    ASSERT_EQ(g->player.facing, 1);   // to the right, as every stage starts
    const int32_t x = g->player.x;

    // The tap: down and up within a few milliseconds, both handled in the
    // wait before the next frame.
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_LEFT;
        SDL_PushEvent(&e);
    }
    kit->waitMilliseconds(5);
    EXPECT_EQ(SDL_GetKeyboardState(nullptr)[SDL_SCANCODE_LEFT], 0);   // not held any more
    const FrameInput tapped = frame();
    EXPECT_EQ(tapped.keys.down[kKeyLeft], 1);
    EXPECT_EQ(tapped.pad, kPadLeft);
    EXPECT_EQ(g->player.facing, 0) << "the hero did not turn";
    EXPECT_LT(g->player.x, x);
    EXPECT_EQ(frame().keys.down[kKeyLeft], 0);   // the tap counted once
    kit->end();
}

// A saved scale of 16 (a 7680 x 6720 window) opens the largest window the
// screen has room for, and the settings screen offers no size beyond it.
TEST(PlayerWindow, AScaleTooLargeForTheScreenOpensAWindowThatFits) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    DisplayLock lock;
    EnvVar video("SDL_VIDEODRIVER", "x11"), audio("SDL_AUDIODRIVER", "dummy");
    WindowOptions options;
    options.scale = 16;
    std::unique_ptr<Kit> kit = makeSdlKit(options);
    testing::internal::CaptureStderr();
    const bool ok = kit->start("Pelkin 2");
    const std::string why = testing::internal::GetCapturedStderr();
    if (!ok) GTEST_SKIP() << why;
    WindowControl* w = kit->window();
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < 30; ++i) kit->pumpEvents(), SDL_Delay(10);   // a window manager has its say
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    const PixelSize size = w->windowSize();
    EXPECT_LE(size.w, usable.w);
    EXPECT_LE(size.h, usable.h);
    EXPECT_EQ(size.w % 480, 0);
    EXPECT_EQ(size.w / 480, size.h / 420);
    EXPECT_EQ(size.w / 480, w->largestScale());
    if (usable.w == 1920 && usable.h == 1080) EXPECT_EQ(size, (PixelSize{960, 840}));
    // Asked for again (the settings screen's choice), the same.
    w->setWindowScale(16);
    kit->pumpEvents();
    EXPECT_LE(w->windowSize().h, usable.h);
    kit->end();
}

}  // namespace
