// Keys below the game: the default bindings give the game exactly the keys
// it has always read; the settings screen, driven by key presses, rebinds an
// action and the game then answers the new key; replays play the same
// whatever the settings.
#include <gtest/gtest.h>

#include "game/game.h"
#include "game/kinds.h"
#include "game/step.h"
#include "program/bindings.h"
#include "program/frame.h"
#include "program/menu_input.h"
#include "program/replay.h"
#include "program/settings_screen.h"
#include "save/input_names.h"
#include "tests/program/player_rig.h"

namespace {

DeviceState holding(std::initializer_list<int32_t> keys, uint32_t pad = 0) {
    DeviceState d;
    for (int32_t k : keys) d.keys.down[k] = 1;
    d.padButtons = pad;
    return d;
}

uint32_t button(int32_t b) { return 1u << b; }

TEST(Bindings, TheDefaultsGiveTheGameTheKeysItHasAlwaysRead) {
    struct Case {
        DeviceState held;
        std::vector<int32_t> want;
    };
    const Settings s = defaultSettings();
    const Case cases[] = {
        {holding({kKeyUp}), {kKeyUp}},
        {holding({kKeyZ}), {kKeyZ}},
        {holding({kKeyPad8}), {kKeyUp}},
        {holding({kKeyPad4, kKeyRight}), {kKeyLeft, kKeyRight}},
        {holding({kKeyPad2}), {kKeyDown}},
        {holding({kKeyEnter, kKeyO, kKeyF1, kKeySpace}), {kKeyEnter, kKeyO, kKeyF1, kKeySpace}},
        {holding({kKey1, kKey9, kKey0}), {kKey1, kKey9, kKey0}},
        {holding({kKeyEscape}), {kKeyEscape}},
        {holding({45 /* X */, 15 /* Tab */}), {}},
        // The pad as the window used to give it: south button Z, d-pad and
        // stick the arrows, Start Enter.
        {holding({}, button(kPadA)), {kKeyZ}},
        {holding({}, button(kPadDpadUp) | button(kPadStickLeft)), {kKeyUp, kKeyLeft}},
        {holding({}, button(kPadStickDown) | button(kPadDpadRight)), {kKeyDown, kKeyRight}},
        {holding({}, button(kPadStart)), {kKeyEnter}},
        {holding({}, button(kPadB) | button(kPadY)), {}},
    };
    for (const Case& c : cases) {
        KeySet want;
        for (int32_t k : c.want) want.down[k] = 1;
        EXPECT_EQ(recordableKeys(gameKeysOf(c.held, s)), want) << keysToText(recordableKeys(gameKeysOf(c.held, s)));
    }
}

TEST(Bindings, AReboundKeyGivesItsActionAndTheOldKeyNothing) {
    Settings s = defaultSettings();
    ASSERT_TRUE(bindKey(s, kActJump, 1, 45));    // X in Z's place
    EXPECT_EQ(recordableKeys(gameKeysOf(holding({45}), s)), recordableKeys(gameKeysOf(holding({kKeyZ}), defaultSettings())));
    EXPECT_EQ(recordableKeys(gameKeysOf(holding({kKeyZ}), s)), KeySet{});
    // A digit bound to an action is that action, not the title's stage key.
    ASSERT_TRUE(bindKey(s, kActGiveUp, 1, kKey1));
    KeySet o;
    o.down[kKeyO] = 1;
    EXPECT_EQ(recordableKeys(gameKeysOf(holding({kKey1}), s)), o);
    // The window's keys follow the settings.
    ASSERT_TRUE(bindKey(s, kActPause, 0, 25 /* P */));
    ASSERT_TRUE(bindKey(s, kActPause, 1, 22 /* U */));
    ASSERT_TRUE(bindPadButton(s, kActScreenshot, 0, kPadBack));
    const WindowKeys w = windowKeysOf(s);
    EXPECT_EQ(w.pause[1], 22);
    EXPECT_EQ(w.screenshot[0], 88);
    EXPECT_EQ(w.padScreenshot, button(kPadBack));
}

// Presses one key for a frame and lets it go for a frame.
void press(SettingsScreen& screen, Settings& s, MenuReader& reader, int32_t key) {
    screen.update(reader.read(holding({key})), s);
    screen.update(reader.read(holding({})), s);
}

TEST(Bindings, TheSettingsScreenRebindsJumpAndTheGameJumpsWithTheNewKey) {
    Settings s = defaultSettings();
    SettingsScreen screen;
    screen.open();
    MenuReader reader;
    // Down to the jump row (the page's name, walk left, walk right, jump),
    // right to its second place, Enter, then the new key: X.
    for (int i = 0; i < 3; ++i) press(screen, s, reader, kKeyDown);
    press(screen, s, reader, kKeyRight);
    press(screen, s, reader, kKeyEnter);
    ASSERT_TRUE(screen.capturing());
    press(screen, s, reader, 45);
    EXPECT_FALSE(screen.capturing());
    EXPECT_EQ(s.keys[kActJump][1], 45);
    EXPECT_EQ(s.keys[kActJump][0], kKeyUp);

    // The game, standing in 1-1, jumps when X is held.
    rig::LoadedGame lg;
    ASSERT_TRUE(lg.started);
    Game& g = *lg.game;
    g.stageWorld = 1, g.stageLevel = 1, g.stageArea = 0, g.gameMode = kModeIntro, g.stageReady = 0;
    for (int i = 0; i < 45; ++i) stepGame(g, frameInputOf(KeySet{}));
    ASSERT_EQ(g.gameMode, kModePlay);
    ASSERT_EQ(g.player.onGround, 1);
    const int32_t y = g.player.y;
    for (int i = 0; i < 6; ++i) stepGame(g, frameInputOf(recordableKeys(gameKeysOf(holding({45}), s))));
    EXPECT_LT(g.player.y, y - 1000);
}

TEST(Bindings, TheSettingsScreenSwapsClearsAndGivesUpWaiting) {
    Settings s = defaultSettings();
    SettingsScreen screen;
    screen.open();
    MenuReader reader;
    press(screen, s, reader, kKeyDown);   // walk left, first place (Left)
    press(screen, s, reader, kKeyEnter);
    press(screen, s, reader, kKeyZ);      // Z is jump's: the two swap
    EXPECT_EQ(s.keys[kActWalkLeft][0], kKeyZ);
    EXPECT_EQ(s.keys[kActJump][1], kKeyLeft);
    press(screen, s, reader, 211);        // Delete empties the place
    EXPECT_EQ(s.keys[kActWalkLeft][0], 0);
    press(screen, s, reader, kKeyEnter);
    for (int i = 0; i < SettingsScreen::kCaptureFrames; ++i) screen.update(reader.read(holding({})), s);
    EXPECT_FALSE(screen.capturing());
    EXPECT_EQ(s.keys[kActWalkLeft][0], 0);
    // The sound page: the music volume down by one.
    press(screen, s, reader, kKeyUp);     // the page's name
    press(screen, s, reader, kKeyLeft);   // the last page: sound and window
    press(screen, s, reader, kKeyDown);
    press(screen, s, reader, kKeyLeft);
    EXPECT_EQ(s.musicVolume, kMaxVolume - 1);
    // F1 closes.
    EXPECT_TRUE(screen.update(reader.read(holding({kKeyF1})), s).close);
}

// The window sizes offered stop at the largest the screen has room for (x2
// on a 1920 x 1080 screen); a saved size beyond it steps from there.
TEST(Bindings, TheSettingsScreenOffersOnlyWindowSizesThatFit) {
    struct Case {
        int32_t saved, largest;
        std::vector<int32_t> right;   // the sizes after each press of Right
    } cases[] = {
        {0, 2, {1, 2, 0, 1}},
        {0, 6, {1, 2, 3, 4, 5, 6, 0}},
        {16, 2, {0, 1, 2}},
        {3, 1, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        Settings s = defaultSettings();
        s.windowScale = c.saved;
        SettingsScreen screen;
        screen.open();
        screen.setLargestScale(c.largest);
        screen.select(SettingsScreen::kSoundWindow, 3, 0);   // the window size
        MenuReader reader;
        // The row names the size the window opens at, and a saved one that
        // does not fit as such.
        std::string shown;
        for (const MenuLine& line : screen.view(s, reader.read(holding({}))).lines)
            for (const MenuCell& cell : line.cells) shown += cell.text + "|";
        const std::string expected = c.saved == 0 ? "AS LARGE AS FITS"
                                     : c.saved > c.largest
                                         ? "x " + std::to_string(c.largest) + " (x " + std::to_string(c.saved) + " DOES NOT FIT)"
                                         : "x " + std::to_string(c.saved);
        EXPECT_NE(shown.find("|" + expected + "|"), std::string::npos) << shown;
        std::vector<int32_t> got;
        for (size_t i = 0; i < c.right.size(); ++i) {
            press(screen, s, reader, kKeyRight);
            got.push_back(s.windowScale);
        }
        EXPECT_EQ(got, c.right) << "saved " << c.saved << ", largest " << c.largest;
    }
}

TEST(Bindings, ReplaysPlayTheSameWhateverTheSettings) {
    rig::Folder dir("bindings_replay");
    Settings s = defaultSettings();
    ASSERT_TRUE(bindKey(s, kActJump, 0, 45));
    ASSERT_TRUE(bindKey(s, kActWalkRight, 0, kKeyLeft));
    ASSERT_TRUE(bindKey(s, kActStart, 0, kKeyZ));
    std::ofstream(dir.file("settings.ini")) << formatSettings(s);
    testing::internal::CaptureStdout();
    for (const char* name : {"1-1", "walker_stomps"}) {
        const std::string plain = dir.file(std::string(name) + "-plain.jsonl");
        const std::string bound = dir.file(std::string(name) + "-bound.jsonl");
        EXPECT_EQ(rig::run({"--headless", "--seed", "1", "--replay", rig::replay(name), "--check", "--trace", plain}), 0);
        EXPECT_EQ(rig::run({"--headless", "--seed", "1", "--replay", rig::replay(name), "--check", "--trace", bound,
                            "--settings", dir.file("settings.ini")}),
                  0);
        EXPECT_EQ(rig::readAll(plain), rig::readAll(bound)) << name;
    }
    testing::internal::GetCapturedStdout();
}

}  // namespace
