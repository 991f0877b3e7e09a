// The window back end on SDL's dummy video and audio drivers: presenting,
// screenshots' picture, closing, and sound on a device.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backends.h"
#include "platform/sdl/sdl_kit.h"
#include "platform/sound_bank.h"
#include "platform/window_control.h"
#include "tests/support/files.h"

namespace {

// A window kit on SDL's dummy video and audio drivers (no display needed),
// or nullptr when even that cannot start.
std::unique_ptr<Kit> openWindowKit() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto kit = makeSdlKit(WindowOptions{});
    testing::internal::CaptureStderr();
    const bool ok = kit->start("Pelkin 2");
    testing::internal::GetCapturedStderr();
    return ok ? std::move(kit) : nullptr;
}

// Runs the window's waits until its sounds are playable on the device (they
// are read once a picture is on screen); false when they never are.
bool waitForPlayableSounds(Kit& kit) {
    auto& window = dynamic_cast<SdlKit&>(kit);
    for (int i = 0; i < 1000 && !window.soundsPlayable(); ++i) kit.waitMilliseconds(10);
    return window.soundsPlayable();
}

}  // namespace

TEST(KitWindow, PresentsPicturesAndHasWindowControls) {
    auto kit = openWindowKit();
    if (!kit) GTEST_SKIP() << "no window can be opened here";
    WindowControl* w = kit->window();
    ASSERT_NE(w, nullptr);
    EXPECT_GE(w->largestScale(), 1);
    std::vector<uint32_t> picture(480 * 420, 0xA0B4FA);
    kit->present(picture);
    kit->present(std::vector<uint32_t>(7, 0));   // not a picture: ignored
    EXPECT_FALSE(kit->pumpEvents());
    kit->end();
    kit->present(picture);   // harmless on a closed kit
}

TEST(KitWindow, ClosingEndsPumpingAndWaiting) {
    auto kit = openWindowKit();
    if (!kit) GTEST_SKIP() << "no window can be opened here";
    EXPECT_FALSE(kit->pumpEvents());
    EXPECT_GE(kit->nowMilliseconds(), 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(kit->pumpEvents());
    // A wait or a key wait with the window closing returns at once.
    const uint32_t start = SDL_GetTicks();
    kit->waitMilliseconds(30000);
    kit->waitForKey();
    EXPECT_LT(SDL_GetTicks() - start, 10000u);
    kit->end();
    EXPECT_TRUE(kit->pumpEvents());
    kit->end();
    EXPECT_FALSE(kit->start("Pelkin 2"));
}

TEST(KitWindow, SoundBuffersAndMusicOnADevice) {
    TempDir dir;
    ASSERT_TRUE(writeWav(dir.file("SE/hit.wav"), 2000));
    SoundBank bank;
    std::string error;
    const int32_t music = bank.load(fixturePath("tone_1250ms.ogg"), 2, 3, error);
    const int32_t effect = bank.load(dir.file("SE/hit.wav"), 0, 3, error);
    ASSERT_GT(music, 0);
    ASSERT_GT(effect, 0);
    auto kit = openWindowKit();
    if (!kit) GTEST_SKIP() << "no window can be opened here";
    kit->useSounds(bank);
    kit->present(std::vector<uint32_t>(480 * 420, 0));
    if (!waitForPlayableSounds(*kit)) GTEST_SKIP() << "no dummy sound device here";
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(kit->playSound(effect, false, true));
    EXPECT_TRUE(kit->soundPlaying(effect));
    kit->stopSound(effect);
    EXPECT_FALSE(kit->soundPlaying(effect));
    EXPECT_TRUE(kit->playSound(music, true, true));
    EXPECT_TRUE(kit->soundPlaying(music));
    EXPECT_FALSE(kit->soundPlaying(effect));
    kit->stopSound(music);
    EXPECT_FALSE(kit->soundPlaying(music));
    EXPECT_FALSE(kit->playSound(effect + 1, false, true));   // no such sound
    kit->end();
    EXPECT_FALSE(kit->soundPlaying(music));
    EXPECT_FALSE(kit->playSound(music, true, true));
}

// The sound files are read after the first picture. What the first frame
// asks of the sounds before that is kept, and heard once they are playable,
// in the order it was asked; meanwhile the bank's clock answers.
TEST(KitWindow, SoundsAskedForBeforeTheirFilesAreReadAreHeardInOrder) {
    TempDir dir;
    ASSERT_TRUE(writeWav(dir.file("SE/a.wav"), 3000));
    ASSERT_TRUE(writeWav(dir.file("SE/b.wav"), 3000));
    SoundBank bank;
    std::string error;
    const int32_t music = bank.load(fixturePath("tone_1250ms.ogg"), 2, 3, error);
    const int32_t a = bank.load(dir.file("SE/a.wav"), 0, 3, error);
    const int32_t b = bank.load(dir.file("SE/b.wav"), 0, 3, error);
    ASSERT_GT(music, 0);
    ASSERT_GT(b, 0) << error;
    auto kit = openWindowKit();
    if (!kit) GTEST_SKIP() << "no window can be opened here";
    kit->useSounds(bank);
    EXPECT_TRUE(kit->playSound(music, true, true));
    EXPECT_TRUE(kit->playSound(a, false, true));
    kit->stopSound(a);
    EXPECT_TRUE(kit->playSound(b, false, true));
    EXPECT_TRUE(kit->soundPlaying(b));
    EXPECT_FALSE(kit->soundPlaying(a));
    if (!waitForPlayableSounds(*kit)) GTEST_SKIP() << "no dummy sound device here";
    // Heard: the music, and the effect asked for last; the one stopped
    // after its play stays stopped.
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(kit->soundPlaying(music));
    EXPECT_TRUE(kit->soundPlaying(b));
    EXPECT_FALSE(kit->soundPlaying(a));
    kit->end();
}
