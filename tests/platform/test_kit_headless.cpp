// The headless back end: its clock, its devices and shutting down; the pad
// bits of a frame's keys; and the
// keyboard's SDL scan codes as the game's key codes (the window back end
// itself is tested in sdl/).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/backends.h"
#include "platform/sound_bank.h"
#include "platform/sdl/sdl_keys.h"
#include "tests/support/files.h"
#include "platform/keys.h"

TEST(KitHeadless, TheClockAdvancesByExactlyTheTimeWaited) {
    auto kit = makeHeadlessKit();
    ASSERT_TRUE(kit->start("Pelkin 2"));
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

TEST(KitKeys, PadBitsComeFromTheArrowsAndTheNumericPad) {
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
        EXPECT_EQ(padBitsFromKeys(keys), c.pad);
    }
}

TEST(KitHeadless, HasNoDevicesAndEndsOnce) {
    TempDir dir;
    ASSERT_TRUE(writeWav(dir.file("a.wav"), 500));
    SoundBank bank;
    std::string error;
    const int32_t sound = bank.load(dir.file("a.wav"), 0, 3, error);
    ASSERT_GT(sound, 0) << error;
    auto kit = makeHeadlessKit();
    ASSERT_TRUE(kit->start("Pelkin 2"));
    kit->useSounds(bank);
    EXPECT_FALSE(kit->pumpEvents());
    EXPECT_EQ(kit->window(), nullptr);
    const DeviceState d = kit->sampleDevices();
    EXPECT_TRUE(d.keys == KeySet{});
    EXPECT_EQ(d.padButtons, 0u);
    EXPECT_FALSE(d.hasPad);
    EXPECT_TRUE(kit->playSound(sound, false, true));

    kit->end();
    EXPECT_TRUE(kit->pumpEvents());
    // The rest of a frame runs against the ended kit: nothing happens.
    EXPECT_FALSE(kit->soundPlaying(sound));
    EXPECT_FALSE(kit->playSound(sound, false, true));
    kit->waitMilliseconds(33);
    EXPECT_EQ(kit->nowMilliseconds(), 0);
    kit->end();   // a second call does nothing
    EXPECT_TRUE(kit->pumpEvents());
    EXPECT_FALSE(kit->start("Pelkin 2"));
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
