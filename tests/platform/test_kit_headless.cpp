// The headless back end: its clock, replay keys and shutting down; and the
// keyboard's SDL scan codes as the game's key codes (the window back end
// itself is tested in sdl/).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/backends.h"
#include "platform/sdl/sdl_keys.h"
#include "tests/support/files.h"
#include "platform/keys.h"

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
