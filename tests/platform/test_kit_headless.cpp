// The two back ends: the headless clock, replay keys, shutting down, and the
// window back end drawing exactly the headless picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/backends.h"
#include "platform/sdl/sdl_keys.h"
#include "kit_fixtures.h"
#include "game/player/player.h"

TEST(KitHeadless, TheClockAdvancesByExactlyTheTimeWaited) {
    auto kit = makeHeadlessKit();
    ASSERT_EQ(kit->kitInit(), 0);
    EXPECT_EQ(kit->nowMilliseconds(), 0);
    kit->waitMilliseconds(33);
    EXPECT_EQ(kit->nowMilliseconds(), 33);
    kit->waitMilliseconds(0);
    kit->waitMilliseconds(-50);
    EXPECT_EQ(kit->nowMilliseconds(), 33);
    kit->waitForKey();   // returns at once and takes no time
    EXPECT_EQ(kit->nowMilliseconds(), 33);
    // 31 bits wide: it wraps to 0.
    kit->waitMilliseconds(0x7fffffff - 33);
    EXPECT_EQ(kit->nowMilliseconds(), 0x7fffffff);
    kit->waitMilliseconds(5);
    EXPECT_EQ(kit->nowMilliseconds(), 4);
}

TEST(KitHeadless, ReplayKeysFeedKeysAndPad) {
    auto kit = makeHeadlessKit();
    kit->kitInit();
    struct Case {
        std::vector<int> keys;
        int32_t pad;
    } cases[] = {
        {{}, 0},
        {{kKeyDown}, kPadDown},
        {{kKeyLeft, kKeyRight}, kPadLeft | kPadRight},   // both may be set at once
        {{kKeyUp, kKeyZ}, kPadUp},
        {{kKeyPad2, kKeyPad4, kKeyPad6, kKeyPad8}, kPadDown | kPadLeft | kPadRight | kPadUp},
        {{kKeySpace, kKeyEnter, kKeyO}, 0},
    };
    for (const Case& c : cases) {
        KeySet keys;
        for (int k : c.keys) keys.down[k] = 1;
        kit->setReplayKeys(&keys);
        EXPECT_EQ(kit->readPad(0x1001), c.pad);
        for (int code = 0; code < 256; ++code) {
            const bool held = std::find(c.keys.begin(), c.keys.end(), code) != c.keys.end();
            ASSERT_EQ(kit->isKeyDown(code), held ? 1 : 0) << code;
        }
    }
    KeySet z;
    z.down[kKeyZ] = 1;
    kit->setReplayKeys(&z);
    z.down[kKeyZ] = 0;   // the kit keeps its own copy
    EXPECT_EQ(kit->isKeyDown(kKeyZ), 1);
    EXPECT_EQ(kit->isKeyDown(-1), 0);
    EXPECT_EQ(kit->isKeyDown(256), 0);
    kit->setReplayKeys(nullptr);   // back to the devices: none here
    EXPECT_EQ(kit->isKeyDown(kKeyZ), 0);
    EXPECT_TRUE(kit->sampleDeviceKeys() == KeySet{});
}

TEST(KitHeadless, KitEndShutsDownOnce) {
    TempDir dir;
    ASSERT_TRUE(writePng(dir.file("a.png"), 2, 2, [](int, int) { return 0xFF0000u; }));
    auto kit = makeHeadlessKit();
    ASSERT_EQ(kit->kitInit(), 0);
    EXPECT_EQ(kit->pumpMessages(), 0);
    const int32_t img = kit->loadImage(dir.file("a.png").c_str(), 0);
    kit->drawBox(0, 0, 480, 420, 0x00FF00, 1);
    kit->flipScreen();
    const std::vector<uint32_t> before = kit->shownPicture();

    kit->kitEnd();
    EXPECT_NE(kit->pumpMessages(), 0);
    // The rest of a frame runs against the closed kit: nothing happens.
    kit->drawImage(0, 0, img, 1);
    kit->drawBox(0, 0, 480, 420, 0x0000FF, 1);
    kit->flipScreen();
    EXPECT_EQ(kit->shownPicture(), before);
    EXPECT_EQ(kit->loadImage(dir.file("a.png").c_str(), 0), -1);
    kit->kitEnd();   // a second call does nothing
    EXPECT_NE(kit->pumpMessages(), 0);
}

TEST(KitKeys, SdlScancodesMapToTheGamesCodes) {
    struct Case {
        SDL_Scancode sdl;
        int32_t code;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, kKeyEscape}, {SDL_SCANCODE_1, kKey1},   {SDL_SCANCODE_9, kKey9},
        {SDL_SCANCODE_0, kKey0},           {SDL_SCANCODE_O, kKeyO},   {SDL_SCANCODE_RETURN, kKeyEnter},
        {SDL_SCANCODE_Z, kKeyZ},           {SDL_SCANCODE_SPACE, kKeySpace}, {SDL_SCANCODE_F1, kKeyF1},
        {SDL_SCANCODE_UP, kKeyUp},         {SDL_SCANCODE_LEFT, kKeyLeft},   {SDL_SCANCODE_RIGHT, kKeyRight},
        {SDL_SCANCODE_DOWN, kKeyDown},     {SDL_SCANCODE_KP_8, kKeyPad8},   {SDL_SCANCODE_KP_4, kKeyPad4},
        {SDL_SCANCODE_KP_6, kKeyPad6},     {SDL_SCANCODE_KP_2, kKeyPad2},   {SDL_SCANCODE_A, 30},
        {SDL_SCANCODE_F12, 88},            {SDL_SCANCODE_KP_ENTER, 156},    {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(scanCodeFromSdl(c.sdl), c.code) << SDL_GetScancodeName(c.sdl);
    uint8_t state[SDL_NUM_SCANCODES] = {};
    state[SDL_SCANCODE_KP_4] = 1;
    state[SDL_SCANCODE_Z] = 1;
    KeySet keys;
    addSdlKeyboard(state, SDL_NUM_SCANCODES, keys);
    EXPECT_EQ(padBitsFromKeys(keys), kPadLeft);
    EXPECT_TRUE(keys.down[kKeyZ]);
}

// ---- the window back end ----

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
