// The program's screens in each language: every text inside the picture
// and no two texts of a line over each other (the settings rows, the record
// list's columns, the bottom line). With PELKIN_SCREEN_PICTURES set to a
// folder, the pictures are saved there to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/kinds.h"
#include "game/stage/catalogue.h"
#include "platform/canvas.h"
#include "program/language.h"
#include "program/menu_input.h"
#include "program/player_features.h"
#include "save/input_names.h"
#include "save/record.h"
#include "tests/program/player_rig.h"

namespace {

// Each listed key is marked held; an empty list gives a state with nothing held, which the steps
// below use to let go of a key between presses.
DeviceState holding(std::initializer_list<int32_t> keys) {
    DeviceState d;
    for (int32_t k : keys) d.keys.down[k] = 1;
    return d;
}

// One drawn text with its left x, its line's y and a width estimated from its columns; texts with
// the same y are checked as one line.
struct Placed {
    int32_t x, y, w;
    std::string text;
};

// Draws the screen as the frame's input leaves it and checks its texts.
class ScreenLooker {
public:
    // The canvas's recorder keeps the last font size and measures each text as its columns times
    // half that size, so 10 columns at size 16 count as 80 pixels wide.
    ScreenLooker(rig::LoadedGame& lg, PlayerFeatures& f, const std::string& code) : lg_(lg), f_(f), code_(code) {
        lg_.media->canvas.recordInto([this](DrawCall d) {
            if (d.op == "fontSize") size_ = d.a[0];
            if (d.op == "text") texts_.push_back({d.a[0], d.a[1], textColumns(d.text) * size_ / 2, d.text});
        });
    }
    // Hands the canvas an empty recorder so it stops calling into this looker once it is gone.
    ~ScreenLooker() { lg_.media->canvas.recordInto({}); }

    // One frame of the open screen with the keys held, read through the same reader each time so
    // presses are seen against the frame before. Without a name the frame only moves the screen
    // on; with one the picture is shown, saved if the variable is set, and checked.
    void step(std::initializer_list<int32_t> keys, const char* name = nullptr) {
        // Only this frame's texts are checked.
        texts_.clear();
        f_.runScreen(*lg_.game, *lg_.kit, lg_.media->canvas, reader_.read(holding(keys)));
        if (!name) return;
        lg_.media->canvas.flip();
        if (const char* dir = std::getenv("PELKIN_SCREEN_PICTURES"))
            lg_.media->canvas.saveShownPng(std::string(dir) + "/" + code_ + "_" + name + ".png");
        check(name);
    }

private:
    // Every text must lie within x 0 to 480, and on each line, ordered by x, a text may end where
    // the next begins but not past it.
    void check(const char* name) {
        std::map<int32_t, std::vector<Placed>> lines;
        for (const Placed& t : texts_) {
            EXPECT_GE(t.x, 0) << code_ << " " << name << ": \"" << t.text << "\" starts left of the picture";
            EXPECT_LE(t.x + t.w, 480) << code_ << " " << name << ": \"" << t.text << "\" runs out of the picture";
            lines[t.y].push_back(t);
        }
        for (auto& [y, line] : lines) {
            std::sort(line.begin(), line.end(), [](const Placed& a, const Placed& b) { return a.x < b.x; });
            for (size_t i = 1; i < line.size(); ++i)
                EXPECT_LE(line[i - 1].x + line[i - 1].w, line[i].x)
                    << code_ << " " << name << ": \"" << line[i - 1].text << "\" runs into \"" << line[i].text << "\"";
        }
    }

    rig::LoadedGame& lg_;
    PlayerFeatures& f_;
    std::string code_;
    MenuReader reader_;
    // The size used for texts drawn before any fontSize call.
    int32_t size_ = 16;
    std::vector<Placed> texts_;
};

TEST(TranslatedScreens, EveryScreenKeepsItsTextsInPlaceInEveryLanguage) {
    // A fresh game, record and looker for each language, so nothing carries over from the one
    // before.
    for (int32_t l = 0; l < kLanguageCount; ++l) {
        const std::string code = kLanguages[l].code;
        rig::LoadedGame lg;
        ASSERT_TRUE(lg.started);
        std::string error;
        ASSERT_TRUE(useLanguage(lg.media->canvas, code, error)) << error;
        PlayerFeatures features;
        Record& r = features.keeper().record;
        // Twenty deaths in 1-1 of three causes, a stage clear and a finished run give the record
        // screens rows to show.
        for (int i = 0; i < 12; ++i) noteDeath(r, "1-1-0", "1-1", {kCauseEnemy, kEnemyShellWalker}, 400 + 10 * i, 330);
        for (int i = 0; i < 7; ++i) noteDeath(r, "1-1-0", "1-1", {kCauseBlock, kBlockFallThrough}, 300, 330);
        noteDeath(r, "1-1-0", "1-1", {kCauseFixture, kFixtureFallingRow}, 300, 330);
        noteStageFinished(r, "1-1", 123456, 3);
        RunSummary run;
        // The first nine stages of the catalogue, each with its own made-up numbers.
        for (int32_t s = 0; s < 9; ++s) run.stages.push_back({catalogueStages()[s].name, 10 + s, 90000 + 37 * s});
        noteRunFinished(r, run);
        ScreenLooker look(lg, features, code);

        features.openScreen(PlayerFeatures::kRecordScreen, DeviceState{});
        look.step({}, "record");
        // Each press is followed by a frame with nothing held, and the picture is taken there.
        look.step({kKeyEnter}), look.step({}, "deathmap");
        look.step({kKeyF1}), look.step({});
        for (int i = 0; i < 9; ++i) look.step({kKeyDown}), look.step({});
        look.step({}, "record_lastrun");
        look.step({kKeyEnter}), look.step({}, "summary");
        look.step({kKeyEnter}), look.step({});
        for (int i = 0; i < 3; ++i) look.step({kKeyDown}), look.step({});
        look.step({}, "record_reset");
        look.step({kKeyEnter}), look.step({}, "record_ask");
        look.step({kKeyF1}), look.step({}, "record_kept");
        look.step({kKeyF1});
        // F1 from the record list closes the screen.
        EXPECT_FALSE(features.screenOpen());

        features.openScreen(PlayerFeatures::kSettingsScreen, DeviceState{});
        look.step({}, "settings_keys");
        // Down then Enter starts taking a key for the row; the Z held next is bound to it.
        look.step({kKeyDown}), look.step({kKeyEnter}, "settings_capture");
        look.step({key::kZ}, "settings_bound");
        look.step({kKeyUp}), look.step({kKeyRight}, "settings_pad");
        look.step({}), look.step({kKeyRight}, "settings_sound");
        for (int i = 0; i < 8; ++i) look.step({kKeyDown}), look.step({});
        look.step({kKeyEnter}, "settings_ask");
        look.step({kKeyF1}, "settings_unchanged");
        look.step({}), look.step({kKeyF1});
        EXPECT_FALSE(features.screenOpen());
    }
}

// Switching the language on the settings screen changes the canvas's texts in the same step.
TEST(TranslatedScreens, ALanguageChosenOnTheSettingsScreenSpeaksAtOnce) {
    rig::LoadedGame lg;
    ASSERT_TRUE(lg.started);
    std::string error;
    ASSERT_TRUE(useLanguage(lg.media->canvas, "en", error)) << error;
    PlayerFeatures features;
    MenuReader reader;
    // Holds the keys for one frame, then lets go for one.
    auto step = [&](std::initializer_list<int32_t> keys) {
        features.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding(keys)));
        features.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({})));
    };
    features.openScreen(PlayerFeatures::kSettingsScreen, DeviceState{});
    step({kKeyRight}), step({kKeyRight});   // the sound and window page
    for (int i = 0; i < 6; ++i) step({kKeyDown});
    ASSERT_EQ(features.settingsScreen().row(), 6);
    step({kKeyRight});   // system -> English
    EXPECT_EQ(features.settings().language, 1);
    // English leaves the catalogue empty, so texts are drawn as written.
    EXPECT_TRUE(lg.media->canvas.catalogue().empty());
    step({kKeyRight});   // English -> German
    EXPECT_EQ(features.settings().language, 2);
    EXPECT_EQ(lg.media->canvas.catalogue().text("SETTINGS"), "EINSTELLUNGEN");
    // From German (2), three Lefts pass 1 and 0 and go round to 5.
    step({kKeyLeft}), step({kKeyLeft}), step({kKeyLeft});   // back round to Japanese
    EXPECT_EQ(features.settings().language, 5);
    EXPECT_EQ(lg.media->canvas.catalogue().text("SETTINGS"), "\u8a2d\u5b9a");
    EXPECT_EQ(features.languageSetting(), "ja");
}

}  // namespace
