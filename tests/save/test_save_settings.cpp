// The settings: today's keys as defaults, rebinding by swapping, the file
// read back exactly, and every kind of damaged file costing the player
// nothing but one line.
#include <gtest/gtest.h>

#include <algorithm>

#include "save/settings.h"
#include "save/storage.h"
#include "save_fixtures.h"

using namespace savetest;

namespace {

// Returns the block that starts with the "[name]" header line and runs through the last line
// before the next blank line, including that line's newline. If no blank line follows, the block
// runs to the end of the text. A missing header gives "". For example, in "[a]\nx = 1\n\n[b]", end
// is 9, so substr(0, 10) yields "[a]\nx = 1\n".
std::string section(const std::string& text, const std::string& name) {
    const size_t start = text.find("[" + name + "]\n");
    if (start == std::string::npos) return "";
    const size_t end = text.find("\n\n", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
}

// Replaces only the first occurrence of `from`. A missing `from` is reported as a test failure
// naming it, and the text comes back unchanged, so a stale fixture shows up without stopping the
// test.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// Pins the full default layout of both binding sections. Any change to a default binding or to its
// order breaks this test on purpose.
TEST(SaveSettings, TheDefaultsAreTheKeysOfTheGameToday) {
    const std::string text = formatSettings(defaultSettings());
    EXPECT_EQ(section(text, "keys"),
              "[keys]\n"
              "walk_left = left kp_4\n"
              "walk_right = right kp_6\n"
              "jump = up z kp_8\n"
              "go_down = down kp_2\n"
              "start = enter\n"
              "give_up = o\n"
              "back_to_title = f1\n"
              "fast = space\n"
              "pause = p\n"
              "fullscreen = f11\n"
              "screenshot = f12\n"
              "overlay = tab\n"
              "skip_area = n\n");
    EXPECT_EQ(section(text, "pad"),
              "[pad]\n"
              "walk_left = dpad_left leftstick_left\n"
              "walk_right = dpad_right leftstick_right\n"
              "jump = a dpad_up leftstick_up\n"
              "go_down = dpad_down leftstick_down\n"
              "start = start\n"
              "give_up = none\n"
              "back_to_title = none\n"
              "fast = none\n"
              "pause = none\n"
              "fullscreen = none\n"
              "screenshot = none\n"
              "overlay = none\n"
              "skip_area = y\n");
    // These fields are checked directly because the test only compares the [keys] and [pad]
    // sections of the text.
    const Settings d = defaultSettings();
    EXPECT_EQ(d.musicVolume, 10);
    EXPECT_EQ(d.effectsVolume, 10);
    EXPECT_EQ(d.windowScale, 0);
    EXPECT_EQ(d.fullscreen, 0);
    EXPECT_EQ(d.pauseOnFocusLoss, 1);
}

// Names are matched without regard to case ("Enter" works), and an unknown name gives 0, the same
// value that marks an empty place.
TEST(SaveSettings, TheNamesAreTheGamesScanCodes) {
    // The numbering the game and the replays use.
    EXPECT_EQ(keyFromName("left"), 203);
    EXPECT_EQ(keyFromName("z"), 44);
    EXPECT_EQ(keyFromName("Enter"), 28);
    EXPECT_EQ(keyFromName("f1"), 59);
    EXPECT_EQ(keyFromName("0"), 11);
    EXPECT_EQ(keyFromName("kp_8"), 72);
    EXPECT_EQ(keyFromName("f12"), 88);
    EXPECT_EQ(keyFromName("nosuchkey"), 0);
    // Every named key reads back from its name and has a name to show.
    for (int32_t code : namedKeys()) {
        EXPECT_EQ(keyFromName(keyName(code)), code) << code;
        EXPECT_FALSE(keyDisplayName(code).empty()) << code;
    }
    EXPECT_EQ(keyDisplayName(key::kPad8), "Numpad 8");
    // Codes without a name, such as 0 (empty) and 255, give an empty name rather than failing.
    EXPECT_EQ(keyName(0), "");
    EXPECT_EQ(keyName(255), "");
}

// The display label depends on the pad type. The file name of a button (padButtonName) does not,
// so a file stays valid when a different pad is plugged in.
TEST(SaveSettings, PadButtonsAreShownAsThePadNamesThem) {
    struct Case {
        int32_t button;
        PadType type;
        const char* shown;
    };
    const Case cases[] = {
        {kPadA, kPadGeneric, "A"},       {kPadA, kPadLetters, "A"},
        {kPadA, kPadShapes, "Cross"}, {kPadA, kPadLettersSouthB, "B"},
        {kPadB, kPadLettersSouthB, "A"},      {kPadY, kPadShapes, "Triangle"},
        {kPadStart, kPadShapes, "Options"}, {kPadStart, kPadLettersSouthB, "Plus"},
        {kPadLeftShoulder, kPadLetters, "LB"}, {kPadLeftShoulder, kPadShapes, "L1"},
        {kPadDpadUp, kPadLettersSouthB, "D-pad up"}, {kPadStickLeft, kPadLetters, "Stick left"},
        {kPadA, static_cast<PadType>(99), "A"},   // an unknown kind of pad: the usual names
        {kPadNone, kPadLetters, ""},        {kPadButtonCount, kPadLetters, ""},
    };
    // Each case reports both the button and the type on failure, because the same button shows
    // differently across types.
    for (const Case& c : cases) EXPECT_EQ(padButtonDisplayName(c.button, c.type), c.shown) << c.button << " " << c.type;
    // Every real button, from kPadA up to but not including kPadButtonCount, reads back from its
    // own file name.
    for (int32_t b = kPadA; b < kPadButtonCount; ++b) EXPECT_EQ(padButtonFromName(padButtonName(b)), b) << b;
    EXPECT_EQ(padButtonFromName("DPAD_UP"), kPadDpadUp);
    EXPECT_EQ(padButtonFromName("cross"), kPadNone);   // files name buttons by position
}

// A key holds at most one place across all actions. Binding a key that is already in use moves the
// key that the target place held into the key's old place.
TEST(SaveSettings, RebindingSwapsWithTheKeyBoundElsewhere) {
    struct Case {
        const char* what;
        int32_t action, slot, key;
        const char* keysAfter;   // the [keys] lines that differ from the defaults
    };
    // Trace of the first case: fast's place 0 held space and z sat in jump's place 1. After the
    // bind, fast = z and jump's place 1 takes space, so only those two lines differ.
    const Case cases[] = {
        {"Z from jump to fast: fast's Space goes to Z's place", kActFast, 0, key::kZ,
         "jump = up space kp_8\nfast = z\n"},
        {"within one action: the two places swap", kActJump, 0, key::kPad8, "jump = kp_8 z up\n"},
        {"a key bound nowhere takes an empty place", kActGiveUp, 1, keyFromName("x"), "give_up = o x\n"},
        {"into an empty place: the key's old place is left empty", kActPause, 2, key::kSpace,
         "fast = none\npause = p none space\n"},
        {"key 0 empties the place", kActJump, 1, 0, "jump = up none kp_8\n"},
        {"the key it already holds: nothing changes", kActJump, 1, key::kZ, ""},
    };
    // The default [keys] block, against which each case's output is diffed line by line.
    const std::string before = section(formatSettings(defaultSettings()), "keys");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings s = defaultSettings();
        ASSERT_TRUE(bindKey(s, c.action, c.slot, c.key));
        // The lines that changed.
        std::string changed;
        std::istringstream after(section(formatSettings(s), "keys"));
        for (std::string line; std::getline(after, line);)
            if (before.find(line + "\n") == std::string::npos) changed += line + "\n";
        EXPECT_EQ(changed, c.keysAfter);
        // Still a file that reads back: no key bound twice.
        Settings back;
        std::string error;
        // parseSettings rejects a key that is bound twice, so a successful parse that also equals
        // `s` shows the swap left no duplicates.
        EXPECT_TRUE(parseSettings(formatSettings(s), "settings.ini", back, error)) << error;
        EXPECT_EQ(back, s);
    }
    // Refused, and nothing changed.
    const Settings d = defaultSettings();
    Settings s = d;
    // Escape can never be bound. The matching parse error says escape always quits.
    EXPECT_FALSE(bindKey(s, kActJump, 0, key::kEscape));
    // There are three places per action, indexed 0 to 2, so both 3 and -1 are outside the range.
    EXPECT_FALSE(bindKey(s, kActJump, 3, key::kZ));
    EXPECT_FALSE(bindKey(s, kActJump, -1, key::kZ));
    EXPECT_FALSE(bindKey(s, kActionCount, 0, key::kZ));
    EXPECT_FALSE(bindKey(s, kActJump, 0, 250));   // no such key
    // A refused bind leaves the whole Settings untouched, not just the target place.
    EXPECT_EQ(s, d);

    // Pad buttons the same way.
    ASSERT_TRUE(bindPadButton(s, kActStart, 0, kPadA));
    EXPECT_EQ(s.padButtons[kActStart][0], kPadA);
    EXPECT_EQ(s.padButtons[kActJump][0], kPadStart);
    // kPadButtonCount is one past the last button, so it is refused like an unknown key.
    EXPECT_FALSE(bindPadButton(s, kActStart, 0, kPadButtonCount));
}

// Mixes empty places, volumes at 0, and every switch flipped from its default, so that both
// parsing and formatting are exercised away from the defaults.
TEST(SaveSettings, TheFileReadsBackToTheSameSettings) {
    Settings s = defaultSettings();
    bindKey(s, kActFast, 1, keyFromName("lshift"));
    bindKey(s, kActOverlay, 2, keyFromName("f3"));   // place 1 stays empty
    bindKey(s, kActGiveUp, 0, 0);
    bindPadButton(s, kActFast, 0, kPadRightShoulder);
    bindPadButton(s, kActPause, 1, kPadBack);
    s.musicVolume = 0;
    s.effectsVolume = 7;
    s.windowScale = 3;
    s.fullscreen = 1;
    s.pauseOnFocusLoss = 0;
    s.timer = 1;
    const std::string text = formatSettings(s);
    // An empty place inside the list is written as "none", so f3 keeps place 2 when read back.
    EXPECT_NE(text.find("overlay = tab none f3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n[timer]\nconnect = yes\n"), std::string::npos) << text;
    EXPECT_NE(text.find("give_up = none\n"), std::string::npos) << text;
    Settings back;
    std::string error;
    ASSERT_TRUE(parseSettings(text, "settings.ini", back, error)) << error;
    EXPECT_EQ(back, s);
    // Formatting is canonical: the parsed settings reproduce the exact bytes, not just equal
    // values.
    EXPECT_EQ(formatSettings(back), text);
}

TEST(SaveSettings, TheGhostAndOverlaySwitchesAreKeptAndOlderFilesWithoutThemStillRead) {
    Settings s = defaultSettings();
    // The comma operator makes this two assignments, setting both switches away from their
    // defaults.
    s.ghost = 0, s.overlay = 1;
    const std::string text = formatSettings(s);
    EXPECT_NE(text.find("[play]\nghost = no\noverlay = yes\n"), std::string::npos) << text;
    Settings back;
    std::string error;
    ASSERT_TRUE(parseSettings(text, "settings.ini", back, error)) << error;
    EXPECT_EQ(back, s);
    // A file written before the switches were kept: no [play] at all, or
    // only one of its entries. The rest keep their defaults.
    const std::string old = text.substr(0, text.find("\n[play]")) + "\n";
    // Reset first, so the checked values must come from parseSettings filling defaults rather than
    // from what `back` held before.
    back = Settings{};
    ASSERT_TRUE(parseSettings(old, "settings.ini", back, error)) << error;
    EXPECT_EQ(back.ghost, 1);
    EXPECT_EQ(back.overlay, 0);
    // Only overlay is given, so ghost still falls back to its default of 1.
    ASSERT_TRUE(parseSettings(old + "[play]\noverlay = yes\n", "settings.ini", back, error)) << error;
    EXPECT_EQ(back.ghost, 1);
    EXPECT_EQ(back.overlay, 1);
    // Nor the timer's: it stays off.
    EXPECT_EQ(back.timer, 0);
}

TEST(SaveSettings, TheAssistIsKeptAndAFileWrittenBeforeItTakesItsDefaults) {
    Settings s = defaultSettings();
    s.gameSpeed = 70, s.skipAfterDeaths = 5;
    const std::string text = formatSettings(s);
    // Pins the order and naming of the [assist] entries. The damage cases below rely on the
    // "game_speed = 100" and "skip_after_deaths = 0" default lines.
    EXPECT_NE(text.find("[assist]\ngame_speed = 70\nskip_after_deaths = 5\n"), std::string::npos) << text;
    Settings back;
    std::string error;
    ASSERT_TRUE(parseSettings(text, "settings.ini", back, error)) << error;
    EXPECT_EQ(back, s);
    // Written before the assist: no [assist], no skip_area lines. Full speed,
    // no skip offered, and the skip on N and the pad's Y...
    std::string old = formatSettings(defaultSettings());
    // Removes [assist] and anything after it, then both skip_area lines, to imitate a file written
    // before those entries existed.
    old = old.substr(0, old.find("\n[assist]")) + "\n";
    old = replaced(old, "skip_area = n\n", "");
    old = replaced(old, "skip_area = y\n", "");
    ASSERT_TRUE(parseSettings(old, "settings.ini", back, error)) << error;
    // A full match with the defaults means the missing skip_area lines were filled with N and pad
    // Y, and the missing assist values with their defaults.
    EXPECT_EQ(back, defaultSettings());
    // ...unless the file gave them to another action.
    ASSERT_TRUE(parseSettings(replaced(replaced(old, "give_up = o", "give_up = n"), "give_up = none", "give_up = y"),
                              "settings.ini", back, error))
        << error;
    EXPECT_EQ(back.keys[kActGiveUp][0], key::kN);
    EXPECT_EQ(back.keys[kActSkipArea][0], 0);
    EXPECT_EQ(back.padButtons[kActSkipArea][0], 0);
}

// The language is stored as an index into kLanguageWords, where 0 is "system".
TEST(SaveSettings, TheLanguageIsKeptByItsCodeAndAFileWithoutItSpeaksTheSystems) {
    Settings s = defaultSettings();
    EXPECT_EQ(s.language, 0);
    EXPECT_NE(formatSettings(s).find("\nlanguage = system\n"), std::string::npos);
    for (int32_t i = 0; i < kLanguageWordCount; ++i) {
        s.language = i;
        const std::string text = formatSettings(s);
        EXPECT_NE(text.find(std::string("\nlanguage = ") + kLanguageWords[i] + "\n"), std::string::npos) << text;
        Settings back;
        std::string error;
        ASSERT_TRUE(parseSettings(text, "settings.ini", back, error)) << error;
        EXPECT_EQ(back.language, i);
    }
    // Written by hand in capitals, and left out by an older file.
    std::string text = formatSettings(defaultSettings());
    // 17 is the length of "language = system". The upper-case "DE" checks that codes are read
    // without regard to case.
    text.replace(text.find("language = system"), 17, "language = DE");
    Settings back;
    std::string error;
    ASSERT_TRUE(parseSettings(text, "settings.ini", back, error)) << error;
    // "de" is the third word in the list shown by the damage message (system, en, de, ...), hence
    // index 2.
    EXPECT_EQ(back.language, 2);
    // 14 is the length of "language = DE\n", so the whole line goes away and the default takes its
    // place.
    text.erase(text.find("language = DE\n"), 14);
    ASSERT_TRUE(parseSettings(text, "settings.ini", back, error)) << error;
    EXPECT_EQ(back.language, 0);
}

TEST(SaveSettings, AHandWrittenFileMayUseAnyCaseIndentingAndComments) {
    std::string text = formatSettings(defaultSettings());
    text = "\xEF\xBB\xBF" + text;   // a byte order mark first
    // Extra spaces, upper-case names and a trailing ";" comment are all accepted. kp_8 is dropped,
    // so jump's place 2 becomes 0.
    text = replaced(text, "jump = up z kp_8\n", "   Jump =   UP   Z  ; the old ones\n");
    // A tab indent, a "#" comment line and a CRLF line end in the same file.
    text = replaced(text, "music = 10\n", "\t# quieter\n\tmusic = 4\r\n");
    // "On" is accepted as yes, in any case.
    text = replaced(text, "fullscreen = no\n", "FULLSCREEN = On\n");
    Settings s;
    std::string error;
    ASSERT_TRUE(parseSettings(text, "settings.ini", s, error)) << error;
    Settings want = defaultSettings();
    want.keys[kActJump][2] = 0;
    want.musicVolume = 4;
    want.fullscreen = 1;
    EXPECT_EQ(s, want);
}

namespace {

// The default file with one change.
struct Damage {
    const char* what;
    // The whole file contents, which may be binary or contain a zero byte.
    std::string bytes;
    std::string says;   // a piece of the line the player sees
};

std::vector<Damage> damagedSettings() {
    const std::string good = formatSettings(defaultSettings());
    std::string garbage;
    uint32_t x = 12345;
    for (int i = 0; i < 4096; ++i) {
        // A fixed seed and update give the same bytes on every run. The top byte of each state
        // becomes one character of garbage.
        x = x * 1103515245 + 12345;
        garbage += static_cast<char>(x >> 24);
    }
    std::string huge;
    while (huge.size() <= static_cast<size_t>(kMaxSaveFileBytes)) huge += "# a comment line, and more of them\n";
    // Two cases need care. The zero byte is built with an explicit length of 10, so the NUL stays
    // inside the string. Deleting the [window] header makes "scale" land in [sound], so the error
    // is an unknown entry there.
    return {
        {"empty", "", "empty"},
        {"only blanks", "\n  \n\n", "empty"},
        {"binary garbage", garbage, "binary data"},
        {"a zero byte in a good file", replaced(good, "jump = up", std::string("jump = \0up", 10)), "binary data"},
        {"huge", huge, "larger than 1 MiB"},
        {"newer format", replaced(good, "format = 1", "format = 2"), "newer version of the game (format 2"},
        {"newer format with things unknown", "[pelkin2]\nformat = 5\n[gamma]\nlevel = 3\n", "newer version"},
        {"no format", replaced(good, "format = 1\n", ""), "no [pelkin2] format"},
        {"another program's file", "[Desktop Entry]\nName=Thing\n", "no [pelkin2] format"},
        {"missing key", replaced(good, "go_down = down kp_2\n", ""), "[keys] go_down is missing"},
        {"missing section", replaced(good, "[window]\n", ""), "[sound] unknown entry 'scale'"},
        {"duplicated key", replaced(good, "fast = space\n", "fast = space\nfast = space\n"),
         "[keys] fast is given twice"},
        {"unknown key name", replaced(good, "jump = up z kp_8", "jump = up zz kp_8"),
         "settings.ini:10: [keys] jump: unknown key name 'zz'"},
        {"unknown pad button", replaced(good, "start = start\n", "start = select\n"),
         "[pad] start: unknown pad button name 'select'"},
        {"four keys", replaced(good, "jump = up z kp_8", "jump = up z kp_8 x"), "more than 3 keys"},
        {"no key at all", replaced(good, "pause = p\n", "pause =\n"), "no key given"},
        {"a key bound twice", replaced(good, "fast = space", "fast = z"),
         "settings.ini:15: [keys] 'z' is bound twice (jump and fast)"},
        {"a key twice in one action", replaced(good, "jump = up z kp_8", "jump = z z"), "'z' is bound twice (jump)"},
        {"escape", replaced(good, "give_up = o", "give_up = escape"), "escape always quits"},
        {"unknown entry", replaced(good, "[sound]\n", "[sound]\nbass = 3\n"), "[sound] unknown entry 'bass'"},
        {"a game speed off the scale", replaced(good, "game_speed = 100", "game_speed = 40"),
         "[assist] game_speed: bad value '40' (50 to 100)"},
        {"a skip after too many deaths", replaced(good, "skip_after_deaths = 0", "skip_after_deaths = 100"),
         "[assist] skip_after_deaths: bad value '100' (0 for off, or 1 to 99)"},
        {"unknown section", good + "[cheats]\nlives = 99\n",   // named at its entry's line
         "settings.ini:" + std::to_string(std::count(good.begin(), good.end(), '\n') + 2) +
             ": unknown section [cheats]"},
        {"volume too high", replaced(good, "music = 10", "music = 11"),
         "settings.ini:38: [sound] music: bad value '11' (0 to 10)"},
        {"volume not a number", replaced(good, "effects = 10", "effects = loud"), "bad value 'loud'"},
        {"negative scale", replaced(good, "scale = 0", "scale = -1"), "[window] scale: bad value '-1'"},
        {"scale too large", replaced(good, "scale = 0", "scale = 17"), "scale: bad value '17'"},
        {"not yes or no", replaced(good, "fullscreen = no\n", "fullscreen = maybe\n"), "(yes or no)"},
        {"not an entry", replaced(good, "[keys]\n", "[keys]\njust some words\n"),
         "settings.ini:8: neither '[section]' nor 'name = value'"},
        {"ghost neither yes nor no", replaced(good, "ghost = yes", "ghost = often"), "[play] ghost: bad value 'often'"},
        {"unknown play entry", replaced(good, "[play]\n", "[play]\nspeed = 2\n"), "[play] unknown entry 'speed'"},
        {"a language the game does not speak", replaced(good, "language = system", "language = tlh"),
         "[play] language: bad value 'tlh' (system, en, de, fr, es, ja)"},
        {"a line too long", replaced(good, "[keys]\n", "[keys]\n#" + std::string(300, 'x') + "\n"),
         "settings.ini:8: the line is too long"},
    };
}

}  // namespace

// Covers every damaged file: the bad file is moved aside, the settings fall back to the defaults,
// and a one-line notice names the file, the damage and where it was kept.
TEST(SaveSettings, ADamagedFileIsKeptAsideAndTheGameStartsFromTheDefaults) {
    for (const Damage& d : damagedSettings()) {
        SCOPED_TRACE(d.what);
        Scratch dir;
        const std::string path = dir.file("pelkin2/settings.ini");
        writeAll(path, d.bytes);
        SaveFile file{path, "settings"};
        Settings s;
        // A non-default value is set beforehand, so that the equality check shows loading resets
        // everything even when the file is rejected.
        s.musicVolume = 2;
        const std::string notice = loadSettings(file, s);
        EXPECT_EQ(s, defaultSettings());
        // The notice must fit on one line under 600 bytes, whatever damage it describes.
        EXPECT_EQ(notice.find('\n'), std::string::npos) << notice;
        EXPECT_NE(notice.find("the settings file '" + path + "' is damaged"), std::string::npos) << notice;
        EXPECT_NE(notice.find(d.says), std::string::npos) << notice << "\n  wants: " << d.says;
        EXPECT_NE(notice.find("kept it as '" + path + ".bad'"), std::string::npos) << notice;
        EXPECT_LT(notice.size(), 600u);
        // The damaged file is renamed rather than copied, so the path is free for a fresh save.
        EXPECT_FALSE(fs::exists(path));
        EXPECT_TRUE(readAll(path + ".bad") == d.bytes);
        // A damaged file does not block saving: the defaults can still be written to the same
        // path.
        EXPECT_TRUE(file.canSave);

        // A second damaged file keeps the first.
        writeAll(path, "second\n");
        // With ".bad" already taken, the next damaged file goes to ".bad.1" and the earlier copy
        // is left as it was.
        SaveFile again{path, "settings"};
        const std::string second = loadSettings(again, s);
        EXPECT_NE(second.find("kept it as '" + path + ".bad.1'"), std::string::npos) << second;
        EXPECT_TRUE(readAll(path + ".bad") == d.bytes);
        EXPECT_EQ(readAll(path + ".bad.1"), "second\n");

        // The defaults are saved and read back.
        std::string saveNotice;
        // Saving over the freed path and loading again with no notice shows the path fully
        // recovers.
        EXPECT_TRUE(saveSettings(again, s, saveNotice)) << saveNotice;
        Settings back;
        EXPECT_EQ(loadSettings(again, back), "");
        EXPECT_EQ(back, defaultSettings());
    }
}

TEST(SaveSettings, SavedSettingsComeBackNextTime) {
    Scratch dir;
    // The path sits under nested directories inside the scratch area.
    SaveFile file{dir.file("config/pelkin2/settings.ini"), "settings"};
    Settings s;
    EXPECT_EQ(loadSettings(file, s), "");   // the first start: no file, no line
    EXPECT_EQ(s, defaultSettings());
    // A swap as well as a plain value change, so the saved file carries a non-default binding.
    bindKey(s, kActJump, 0, keyFromName("space"));
    s.effectsVolume = 5;
    std::string notice;
    ASSERT_TRUE(saveSettings(file, s, notice)) << notice;
    // A new SaveFile for the same path, so nothing carried in the first object affects the reload.
    SaveFile next{dir.file("config/pelkin2/settings.ini"), "settings"};
    Settings back;
    EXPECT_EQ(loadSettings(next, back), "");
    EXPECT_EQ(back, s);
}
