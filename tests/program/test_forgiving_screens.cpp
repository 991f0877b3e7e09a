// Screens that forgive: Escape backs out of a key capture and a screen,
// putting every setting back and starting a new record both ask first (the
// old record stays beside the new one), changed settings are saved however
// the program ends, the ghost and overlay switches come back at the next
// start, the bottom line names the keys of the device in use, file problems
// reach the picture, and what killed the player is named as the game names it.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "game/game.h"
#include "game/kinds.h"
#include "program/cause_names.h"
#include "program/menu_input.h"
#include "program/options.h"
#include "program/player_features.h"
#include "program/record_screen.h"
#include "program/settings_screen.h"
#include "save/input_names.h"
#include "save/record.h"
#include "save/settings.h"
#include "save/storage.h"
#include "tests/program/player_rig.h"
#include "tests/support/env_var.h"

namespace {

namespace fs = std::filesystem;

DeviceState holding(std::initializer_list<int32_t> keys, uint32_t pad = 0, bool hasPad = false) {
    DeviceState d;
    for (int32_t k : keys) d.keys.down[k] = 1;
    d.padButtons = pad;
    d.hasPad = hasPad || pad != 0;
    return d;
}

std::string upperCopy(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// One key pressed for a frame and let go for a frame, on a settings screen.
SettingsScreenResult press(SettingsScreen& screen, Settings& s, MenuReader& reader, int32_t key) {
    SettingsScreenResult r = screen.update(reader.read(holding({key})), s);
    const SettingsScreenResult up = screen.update(reader.read(holding({})), s);
    r.close = r.close || up.close, r.changed = r.changed || up.changed;
    return r;
}

TEST(ForgivingScreens, EscapeGivesUpWaitingForAKeyAndThenLeavesTheSettings) {
    Settings s = defaultSettings();
    SettingsScreen screen;
    screen.open();
    MenuReader reader;
    press(screen, s, reader, kKeyDown);    // walk left
    press(screen, s, reader, kKeyEnter);
    ASSERT_TRUE(screen.capturing());
    const SettingsScreenResult r = press(screen, s, reader, kKeyEscape);
    EXPECT_FALSE(screen.capturing());
    EXPECT_FALSE(r.close);
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(s, defaultSettings());
    EXPECT_TRUE(press(screen, s, reader, kKeyEscape).close);
}

TEST(ForgivingScreens, PuttingEverySettingBackAsksFirst) {
    Settings s = defaultSettings();
    s.musicVolume = 3;
    SettingsScreen screen;
    screen.open();
    MenuReader reader;
    press(screen, s, reader, kKeyLeft);    // the sound and window page
    press(screen, s, reader, kKeyUp);      // its last row: put every setting back
    press(screen, s, reader, kKeyEnter);
    ASSERT_TRUE(screen.asking());
    EXPECT_EQ(s.musicVolume, 3);
    EXPECT_NE(screen.view(s, MenuInput{}).prompt, "");
    // No: Escape keeps them, and does not leave the screen.
    EXPECT_FALSE(press(screen, s, reader, kKeyEscape).close);
    EXPECT_FALSE(screen.asking());
    EXPECT_EQ(s.musicVolume, 3);
    // Yes.
    press(screen, s, reader, kKeyEnter);
    EXPECT_TRUE(press(screen, s, reader, kKeyEnter).changed);
    EXPECT_EQ(s, defaultSettings());
}

TEST(ForgivingScreens, TheKeysThatOpenTheScreensCannotStartTheGame) {
    for (int32_t key : {key::kR, key::kS}) {
        Settings s = defaultSettings();
        SettingsScreen screen;
        screen.open();
        MenuReader reader;
        screen.select(SettingsScreen::kKeys, 1 + kActStart, 1);
        press(screen, s, reader, kKeyEnter);
        press(screen, s, reader, key);
        EXPECT_EQ(s, defaultSettings()) << key;
        EXPECT_NE(screen.view(s, MenuInput{}).details.at(0).find("cannot start"), std::string::npos);
        // Any other action takes them.
        screen.select(SettingsScreen::kKeys, 1 + kActJump, 2);
        press(screen, s, reader, kKeyEnter);
        press(screen, s, reader, key);
        EXPECT_EQ(s.keys[kActJump][2], key);
    }
}

TEST(ForgivingScreens, TheBottomLineNamesTheKeysOfTheDeviceUsedLast) {
    Settings s = defaultSettings();
    SettingsScreen screen;
    screen.open();
    MenuReader reader;
    const MenuInput keyboard = reader.read(holding({kKeyDown}, 0, true));
    screen.update(keyboard, s);
    EXPECT_EQ(screen.view(s, keyboard).keys, "ENTER: CHANGE  DEL: CLEAR  ESC: SAVE AND BACK");
    reader.read(holding({}, 0, true));
    // The pad's d-pad down: a pad of no known kind is described by its layout.
    MenuInput pad = reader.read(holding({}, 1u << kPadDpadDown));
    screen.update(pad, s);
    EXPECT_EQ(screen.view(s, pad).keys, "SOUTH: CHANGE  WEST: CLEAR  EAST: SAVE AND BACK");
    pad.padKind = kPadKindShapes;
    EXPECT_EQ(menuKeyNames(pad).choose, upperCopy(padButtonDisplayName(kPadA, kPadShapes)));
    // A key again: the keyboard's names, though the pad is still there.
    reader.read(holding({}, 0, true));
    EXPECT_FALSE(reader.read(holding({kKeyUp}, 0, true)).pad);
}

// The player's files in a temporary home, the program's features as a live
// window has them.
struct Home {
    rig::Folder dir{"forgiving"};
    EnvVar data{"XDG_DATA_HOME", dir.file("data").c_str()};
    EnvVar config{"XDG_CONFIG_HOME", dir.file("config").c_str()};
    std::string settings() const { return dir.file("config/pelkin2/settings.ini"); }
    std::string record() const { return dir.file("data/pelkin2/record"); }
};

void openAndLoad(PlayerFeatures& f) {
    Options o;
    testing::internal::CaptureStderr();
    f.load(o, true);
    testing::internal::GetCapturedStderr();
}

TEST(ForgivingScreens, ANewRecordAsksFirstAndKeepsTheOldOneBesideIt) {
    Home home;
    {
        Record r;
        for (int i = 0; i < 7; ++i) noteDeath(r, "1-1-0", "1-1", {kCauseFall, 0}, 100 + i, 300);
        SaveFile file{home.record(), "record"};
        std::string notice;
        ASSERT_TRUE(saveRecord(file, r, notice)) << notice;
    }
    const std::string before = rig::readAll(home.record());
    rig::LoadedGame lg;
    ASSERT_TRUE(lg.started);
    PlayerFeatures f;
    openAndLoad(f);
    ASSERT_EQ(areaRecord(f.keeper().record, "1-1-0").deaths, 7);
    MenuReader reader;
    f.openScreen(PlayerFeatures::kRecordScreen, DeviceState{});
    auto tap = [&](int32_t key) {
        f.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({key})));
        f.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({})));
    };
    tap(kKeyUp);      // from the first stage up to the last row: a new record
    tap(kKeyEnter);
    ASSERT_TRUE(f.recordScreen().asking());
    tap(kKeyEscape);  // no
    EXPECT_FALSE(f.recordScreen().asking());
    EXPECT_EQ(f.screen(), PlayerFeatures::kRecordScreen);
    EXPECT_EQ(areaRecord(f.keeper().record, "1-1-0").deaths, 7);
    tap(kKeyEnter);
    tap(kKeyEnter);   // yes
    EXPECT_EQ(areaRecord(f.keeper().record, "1-1-0").deaths, 0);
    int32_t kept = 0;
    for (const auto& e : fs::directory_iterator(fs::path(home.record()).parent_path())) {
        const std::string name = e.path().filename().string();
        if (name.rfind("record.", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".old") {
            ++kept;
            EXPECT_EQ(rig::readAll(e.path()), before);
        }
    }
    EXPECT_EQ(kept, 1);
    Record now;
    std::string text, error;
    ASSERT_EQ(readSaveFile(home.record(), text, error), ReadStatus::kRead);
    ASSERT_TRUE(parseRecord(text, home.record(), now, error)) << error;
    EXPECT_EQ(areaRecord(now, "1-1-0").deaths, 0);
    // Escape backs out of the record screen to the title.
    tap(kKeyEscape);
    EXPECT_EQ(f.screen(), PlayerFeatures::kNoScreen);
}

TEST(ForgivingScreens, ChangesAreSavedHoweverTheProgramEndsAndTheSwitchesComeBack) {
    Home home;
    rig::LoadedGame lg;
    ASSERT_TRUE(lg.started);
    {
        PlayerFeatures f;
        openAndLoad(f);
        MenuReader reader;
        f.openScreen(PlayerFeatures::kSettingsScreen, DeviceState{});
        f.settingsScreen().select(SettingsScreen::kSoundWindow, 1, 0);   // the music's volume
        f.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({kKeyLeft})));
        ASSERT_EQ(f.settings().musicVolume, kMaxVolume - 1);
        // The window is closed with the screen still open.
        f.end();
    }
    EXPECT_NE(rig::readAll(home.settings()).find("music = 9\n"), std::string::npos);
    {
        // The ghost's switch on the record screen, left with Escape.
        PlayerFeatures f;
        openAndLoad(f);
        EXPECT_EQ(f.settings().musicVolume, kMaxVolume - 1);
        EXPECT_FALSE(f.overlayShown());
        MenuReader reader;
        f.openScreen(PlayerFeatures::kRecordScreen, DeviceState{});
        for (int32_t key : {kKeyUp, kKeyUp, kKeyUp, kKeyEnter, kKeyEscape}) {   // up to the ghost's row
            f.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({key})));
            f.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({})));
        }
        ASSERT_EQ(f.screen(), PlayerFeatures::kNoScreen);
        EXPECT_FALSE(f.recordScreen().ghost());
    }
    EXPECT_NE(rig::readAll(home.settings()).find("ghost = no\n"), std::string::npos);
    std::string text = rig::readAll(home.settings());
    const size_t at = text.find("[play]");
    ASSERT_NE(at, std::string::npos);
    text.replace(text.find("overlay = no", at), 12, "overlay = yes");
    std::ofstream(home.settings()) << text;
    PlayerFeatures f;
    openAndLoad(f);
    EXPECT_FALSE(f.recordScreen().ghost());
    EXPECT_TRUE(f.overlayShown());
}

TEST(ForgivingScreens, AProblemWithAFileIsShownInALiveWindowForAFewSeconds) {
    Home home;
    fs::create_directories(fs::path(home.settings()).parent_path());
    std::ofstream(home.settings()) << "[pelkin2]\nformat = 1\n[keys]\njump = zz\n";
    PlayerFeatures f;
    openAndLoad(f);
    std::vector<std::string> shown = f.notices().current(1000);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("settings"), std::string::npos) << shown[0];
    EXPECT_EQ(f.notices().current(1000 + Notices::kShownMs - 1).size(), 1u);
    EXPECT_TRUE(f.notices().current(1000 + Notices::kShownMs).empty());
    // Without a live window (a replay, headless) the line goes to standard
    // error alone and the picture stays the game's.
    Options o;
    o.settingsPath = home.settings();
    std::ofstream(home.settings()) << "damaged";
    PlayerFeatures quiet;
    testing::internal::CaptureStderr();
    quiet.load(o, false);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("settings"), std::string::npos);
    EXPECT_TRUE(quiet.notices().current(0).empty());
}

TEST(ForgivingScreens, WhatKilledIsNamedAsTheGameNamesIt) {
    struct Case {
        DeathCause cause;
        const char* name;
    };
    const Case cases[] = {
        {{kCauseEnemy, kEnemyWalker}, "walker"},
        {{kCauseEnemy, kEnemyTopBiterFed}, "biter from above"},
        {{kCauseEnemy, kItemPoison}, "poison mushroom"},
        {{kCauseBlock, kBlockStinging}, "stinging block"},
        {{kCauseBlock, kBlockSpring}, "spring"},
        {{kCauseFixture, kFixtureFallingRow}, "falling ceiling"},
        {{kCauseFixture, kFixtureSpitter}, "spitter"},
        {{kCauseLift, 2}, "belt"},
        {{kCauseEnemy, 77}, "enemy"},   // no such type: no number shown
        {{kCauseBlock, 9999}, "block"},
    };
    for (const Case& c : cases) EXPECT_EQ(causeLabel(c.cause), c.name);

    Home home;
    Record r;
    noteDeath(r, "1-1-0", "1-1", {kCauseEnemy, kEnemyWalker}, 100, 200);
    SaveFile file{home.record(), "record"};
    std::string notice;
    ASSERT_TRUE(saveRecord(file, r, notice)) << notice;
    testing::internal::CaptureStdout();
    EXPECT_EQ(rig::run({"--show-record"}), 0);
    const std::string table = testing::internal::GetCapturedStdout();
    EXPECT_NE(table.find("walker (1)"), std::string::npos) << table;
    EXPECT_EQ(table.find("enemy type"), std::string::npos) << table;
}

}  // namespace
