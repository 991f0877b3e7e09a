// The window back end on SDL's dummy video and audio drivers: the same
// picture as the headless kit, closing, and sound on a device.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backends.h"
#include "tests/support/files.h"

namespace {

// A window kit on SDL's dummy video and audio drivers (no display needed),
// or nullptr when even that cannot start.
std::unique_ptr<Kit> openWindowKit() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto kit = makeSdlKit(WindowOptions{});
    kit->setWindowTitle("Pelkin 2");
    testing::internal::CaptureStderr();
    const bool ok = kit->kitInit() == 0;
    testing::internal::GetCapturedStderr();
    return ok ? std::move(kit) : nullptr;
}

// One drawing of everything the game draws, on any kit.
void drawScene(Kit& kit, const std::string& sheetPath) {
    kit.setTransparentColour(153, 255, 255);
    const int32_t sheet = kit.loadImage(sheetPath.c_str(), 0);
    const int32_t cell = kit.cutImage(4, 2, 12, 10, sheet);
    kit.setDrawTarget(-2);
    kit.clearScreen();
    kit.drawBox(0, 0, 48000, 42000, kit.colour(160, 180, 250), 1);
    kit.drawBox(20, 20, 120, 60, kit.colour(10, 10, 10), 0);
    kit.drawLine(0, 419, 479, 0, kit.colour(255, 0, 0), 1);
    kit.drawOval(240, 210, 50, 30, kit.colour(0, 128, 0), 1, 1);
    kit.drawOval(240, 210, 60, 40, kit.colour(0, 0, 0), 0, 1);
    for (int i = 0; i < 8; ++i) {
        kit.drawImage(10 + 30 * i, 300, cell, 1);
        kit.drawImageMirrored(10 + 30 * i, 320, cell, 1);
        kit.drawImageRotated(30 + 30 * i, 360, 1.0 + 0.25 * i, 0.4 * i, cell, 1, 0, 0);
    }
    kit.setFontSize(16);
    kit.setFontThickness(4);
    kit.drawText(150, 40, "LIFE \x81\x7e 2", kit.colour(255, 255, 255), 0);
    kit.setFontSize(20);
    kit.setFontThickness(5);
    kit.setFontType(1);
    kit.drawText(150, 80, "YAHOO!!", kit.colour(255, 255, 255), 0);
    kit.setFontType(0);
    kit.drawFormattedText(150, 120, kit.colour(0, 0, 0), "(\x81\x45\x83\xd6\x81\x45 )\xc9\xbc %d", 7);
    kit.flipScreen();
}

}  // namespace

TEST(KitWindow, DrawsTheSamePictureAsHeadless) {
    auto window = openWindowKit();
    if (!window) GTEST_SKIP() << "no window can be opened here";
    TempDir dir;
    ASSERT_TRUE(writePng(dir.file("sheet.png"), 24, 16, [](int x, int y) {
        return ((x + y) % 5 == 0) ? 0x99FFFFu : (static_cast<uint32_t>(x * 10) << 16) | (y * 15 << 8) | 0x40;
    }));
    auto headless = makeHeadlessKit();
    headless->kitInit();
    drawScene(*window, dir.file("sheet.png"));
    drawScene(*headless, dir.file("sheet.png"));
    EXPECT_TRUE(window->shownPicture() == headless->shownPicture());
    int sky = 0;
    for (uint32_t p : window->shownPicture()) sky += p == 0xA0B4FA;
    EXPECT_GT(sky, 100000);   // the scene was really drawn
    TempDir shots;
    EXPECT_TRUE(window->savePicturePng(shots.file("w.png")));
    window->kitEnd();
}

TEST(KitWindow, ClosingEndsPumpingAndWaiting) {
    auto kit = openWindowKit();
    if (!kit) GTEST_SKIP() << "no window can be opened here";
    EXPECT_EQ(kit->pumpMessages(), 0);
    EXPECT_GE(kit->nowMilliseconds(), 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_NE(kit->pumpMessages(), 0);
    // A wait or a key wait with the window closing returns at once.
    const uint32_t start = SDL_GetTicks();
    kit->waitMilliseconds(30000);
    kit->waitForKey();
    EXPECT_LT(SDL_GetTicks() - start, 10000u);
    kit->kitEnd();
    EXPECT_NE(kit->pumpMessages(), 0);
    kit->kitEnd();
    kit->drawBox(0, 0, 10, 10, 0xFFFFFF, 1);   // harmless on a closed kit
}

TEST(KitWindow, SoundBuffersAndMusicOnADevice) {
    auto kit = openWindowKit();
    if (!kit) GTEST_SKIP() << "no window can be opened here";
    TempDir dir;
    ASSERT_TRUE(writeWav(dir.file("SE/hit.wav"), 2000));
    kit->setSoundLoadMode(2);
    const int32_t music = kit->loadSound(fixturePath("tone_1250ms.ogg").c_str(), 3, -1);
    kit->setSoundLoadMode(0);
    const int32_t effect = kit->loadSound(dir.file("SE/hit.wav").c_str(), 3, -1);
    ASSERT_GT(music, 0);
    ASSERT_GT(effect, 0);
    EXPECT_NE(music, effect);
    EXPECT_EQ(kit->soundName(effect), dir.file("SE/hit.wav"));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(kit->playSound(effect, 1, 1), 0);
    EXPECT_EQ(kit->isSoundPlaying(effect), 1);
    kit->stopSound(effect, 0);
    EXPECT_EQ(kit->isSoundPlaying(effect), 0);
    kit->playSound(music, 3, 1);
    EXPECT_EQ(kit->isSoundPlaying(music), 1);
    EXPECT_EQ(kit->isSoundPlaying(effect), 0);
    kit->stopSound(music, 0);
    EXPECT_EQ(kit->isSoundPlaying(music), 0);
    EXPECT_EQ(kit->takeStartedSounds().size(), 5u);
    kit->kitEnd();
    EXPECT_EQ(kit->isSoundPlaying(music), -1);
}
