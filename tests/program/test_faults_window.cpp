// Faults from outside the game met in the window back end (SDL's dummy
// drivers): the window closed while the hint window waits for a key, and no
// sound device. In each the game says what is wrong in one line (or none)
// and plays on, or ends as the player asked.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/backends.h"
#include "platform/kit.h"
#include "program/media.h"
#include "program/driver.h"
#include "program/frame.h"
#include "tests/support/asset_folder.h"
#include "tests/support/env_var.h"

namespace {

namespace fs = std::filesystem;

// Ends the test program when a wait never returns, instead of hanging.
struct Watchdog {
    explicit Watchdog(unsigned seconds) {
        signal(SIGALRM, [](int) {
            const char msg[] = "test_faults: a wait did not return; the watchdog ended the test\n";
            [[maybe_unused]] ssize_t n = write(2, msg, sizeof msg - 1);
            _exit(3);
        });
        alarm(seconds);
    }
    ~Watchdog() { alarm(0); }
};

// A window kit on SDL's dummy video driver, with the game's assets loaded;
// nullptr when no window can be opened here. `errors` gets standard error.
std::unique_ptr<Kit> startWindowGame(std::unique_ptr<Game>& g, Media& media, std::string& errors) {
    auto kit = makeSdlKit(WindowOptions{});
    g = std::make_unique<Game>(newGame(1));
    WorkingDirectory wd(faults::realAssets());
    testing::internal::CaptureStderr();
    const bool started = startGame(*g, *kit, media);
    errors = testing::internal::GetCapturedStderr();
    if (!started) return nullptr;
    return kit;
}

}  // namespace

TEST(Faults, ClosingTheWindowWhileTheHintWindowWaitsForAKey) {
    EnvVar video("SDL_VIDEODRIVER", "dummy"), audio("SDL_AUDIODRIVER", "dummy");
    std::unique_ptr<Game> gp;
    std::string errors;
    auto media = std::make_unique<Media>();
    auto kit = startWindowGame(gp, *media, errors);
    if (!kit) GTEST_SKIP() << "no window can be opened here: " << errors;
    Game& g = *gp;
    KeySet none;

    // Stage 1-1 built, then its hint window with the text shown: the next
    // frame starts closing it, the one after waits for a key first.
    g.stageWorld = 1, g.stageLevel = 1, g.stageArea = 0, g.gameMode = 1, g.stageReady = 0;
    runFrame(g, *kit, *media, frameInputOf(none));
    ASSERT_EQ(g.stageReady, 1);
    g.hintState = 2, g.hintTimer = 80000000, g.hintId = 1, g.hintWindowHeight = 18300;
    runFrame(g, *kit, *media, frameInputOf(none));
    ASSERT_EQ(g.hintState, 3);
    ASSERT_EQ(g.hintTimer, 15);
    EXPECT_FALSE(kit->pumpEvents());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    {
        Watchdog dog(20);
        runFrame(g, *kit, *media, frameInputOf(none));   // the key wait sees the close and returns
    }
    EXPECT_EQ(g.hintState, 3);
    EXPECT_EQ(g.hintTimer, 14);
    EXPECT_TRUE(kit->pumpEvents());   // and the frame loop ends
    kit->end();
}

TEST(Faults, NoSoundDeviceGivesOneLineAndASilentGame) {
    EnvVar video("SDL_VIDEODRIVER", "dummy"), audio("SDL_AUDIODRIVER", "no-such-sound-driver");
    std::unique_ptr<Game> gp;
    std::string errors;
    auto media = std::make_unique<Media>();
    auto kit = startWindowGame(gp, *media, errors);
    if (!kit) GTEST_SKIP() << "no window can be opened here: " << errors;
    Game& g = *gp;
    EXPECT_EQ(errors, "");   // the sound device opens once the first picture is on screen

    // Every sound still has a handle; the game starts a stage and plays on
    // (Space held: 16 ms frames), its music "playing" on the kit's clock.
    EXPECT_GT(g.assets.sound.jump, 0);
    EXPECT_GT(g.assets.sound.field, 0);
    KeySet keys;
    keys.down[kKeySpace] = 1;
    keys.down[kKeyEnter] = 1;
    testing::internal::CaptureStderr();
    for (int f = 0; f < 40 && !kit->pumpEvents(); ++f) runFrame(g, *kit, *media, frameInputOf(keys));
    errors = testing::internal::GetCapturedStderr();
    const std::vector<std::string> lines = faults::lines(errors);
    ASSERT_EQ(lines.size(), 1u) << errors;
    EXPECT_NE(lines[0].find("sound"), std::string::npos) << lines[0];
    EXPECT_EQ(g.gameMode, 1);
    EXPECT_EQ(g.stageReady, 1);
    EXPECT_TRUE(kit->soundPlaying(g.currentBgm));
    EXPECT_TRUE(kit->playSound(g.assets.sound.jump, false, true));
    kit->end();
}
