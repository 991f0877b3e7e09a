// The program's layers and screens as pictures: the overlay stays in its
// corner and leaves the picture alone when off; the record screen, a death
// map with its marks and the settings screen draw in the game's look.
// With PELKIN_SCREEN_PICTURES set to a folder, the pictures are saved there
// to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/env_var.h"
#include "game/game.h"
#include "game/kinds.h"
#include "platform/canvas.h"
#include "game/stage/catalogue.h"
#include "platform/kit.h"
#include "program/frame.h"
#include "program/menu_input.h"
#include "program/player_features.h"
#include "render/render.h"
#include "save/record.h"
#include "tests/program/player_rig.h"

namespace {

void keep(const Canvas& canvas, const std::string& name) {
    if (const char* dir = std::getenv("PELKIN_SCREEN_PICTURES")) canvas.saveShownPng(std::string(dir) + "/" + name);
}

TEST(ProgramLayers, TheOverlayDrawsOnlyInItsCornerAndNothingWhenOff) {
    rig::Folder dir("overlay");
    const std::string on = dir.file("on.png"), plain = dir.file("plain.png");
    testing::internal::CaptureStdout();
    ASSERT_EQ(rig::run({"--headless", "--seed", "1", "--replay", rig::replay("1-1-death"), "--screenshot",
                        "150:" + plain}),
              0);
    ASSERT_EQ(rig::run({"--headless", "--seed", "1", "--replay", rig::replay("1-1-death"), "--overlay",
                        "--screenshot", "150:" + on}),
              0);
    testing::internal::GetCapturedStdout();
    // --overlay changes the picture of the run.
    const std::string plainBytes = rig::readAll(plain), onBytes = rig::readAll(on);
    EXPECT_NE(plainBytes, onBytes);

    // Pixel by pixel: draw one frame of 1-1 twice, the second with the overlay.
    rig::LoadedGame a;
    ASSERT_TRUE(a.started);
    PlayerFeatures features;
    Game& g = *a.game;
    g.stageWorld = 1, g.stageLevel = 1, g.stageArea = 0, g.gameMode = kModeIntro, g.stageReady = 0;
    FrameHooks hooks;
    hooks.afterStep = [&](Game& game, const FrameOutput& out) { features.afterStep(game, out); };
    for (int i = 0; i < 60; ++i) runFrame(g, *a.kit, *a.media, frameInputOf(KeySet{}), hooks);
    const std::vector<uint32_t> without = a.media->canvas.shown();
    hooks.overPicture = [&](const Game& game, Canvas& k) {
        // The overlay as the program draws it with Tab on.
        OverlayView v;
        v.stage = "1-1", v.stageDeaths = 3, v.runDeaths = 12, v.runTime = "12:34.56";
        drawRecordOverlay(k, v);
    };
    Game copy = g;
    drawFrame(copy, a.media->canvas);
    hooks.overPicture(copy, a.media->canvas);
    a.media->canvas.flip();
    const std::vector<uint32_t> with = a.media->canvas.shown();
    keep(a.media->canvas, "overlay.png");
    int32_t changed = 0, outside = 0;
    for (int32_t y = 0; y < 420; ++y)
        for (int32_t x = 0; x < 480; ++x)
            if (with[y * 480 + x] != without[y * 480 + x]) {
                ++changed;
                if (x > 240 || y > 40) ++outside;
            }
    EXPECT_GT(changed, 100);
    EXPECT_EQ(outside, 0);
    // Off: the program's layer draws nothing over the game's own picture.
    drawFrame(copy, a.media->canvas);
    features.overPicture(copy, a.media->canvas);
    a.media->canvas.flip();
    EXPECT_EQ(a.media->canvas.shown(), without);
    // And the text settings the game left are the ones it finds again.
    EXPECT_EQ(a.media->canvas.fontState().size, 16);
}

DeviceState holding(std::initializer_list<int32_t> keys) {
    DeviceState d;
    for (int32_t k : keys) d.keys.down[k] = 1;
    return d;
}

TEST(ProgramLayers, TheRecordScreenAndADeathMapShowTheRecord) {
    rig::LoadedGame lg;
    ASSERT_TRUE(lg.started);
    PlayerFeatures features;
    Record& r = features.keeper().record;
    // Deaths in 1-1-0: the newest at (300, 330).
    for (int i = 0; i < 30; ++i) noteDeath(r, "1-1-0", "1-1", {kCauseEnemy, kEnemyWalker}, 400 + 10 * i, 330);
    noteDeath(r, "1-1-0", "1-1", {kCauseFall, 0}, 300, 330);
    noteStageFinished(r, "1-1", 1000, 3);
    features.openScreen(PlayerFeatures::kRecordScreen, DeviceState{});
    MenuReader reader;
    features.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({})));
    lg.media->canvas.flip();
    keep(lg.media->canvas, "record.png");
    const std::vector<uint32_t> list = lg.media->canvas.shown();
    // The sky of the game behind it, and the selected row's white band.
    EXPECT_EQ(list[5 * 480 + 5], 0xa0b4faU);
    EXPECT_EQ(list[(44 + 18 + 6) * 480 + 240], 0xffffffU);

    // Enter on 1-1: its death map.
    features.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({kKeyEnter})));
    features.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({})));
    ASSERT_EQ(features.recordScreen().page(), RecordScreen::kMap);
    lg.media->canvas.flip();
    keep(lg.media->canvas, "deathmap.png");
    const std::vector<uint32_t>& map = lg.media->canvas.shown();
    // The newest mark: bright red at its centre.
    const int32_t mx = 300 / kDeathMapShrink, my = (330 + 12) / kDeathMapShrink + kDeathMapTop;
    const uint32_t centre = map[my * 480 + mx];
    EXPECT_GT((centre >> 16) & 0xff, 0xd0u) << std::hex << centre;
    EXPECT_LT((centre >> 8) & 0xff, 0x60u) << std::hex << centre;
    // Right scrolls the map; F1 goes back to the list, F1 again closes.
    features.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({kKeyRight})));
    features.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({kKeyF1})));
    EXPECT_EQ(features.recordScreen().page(), RecordScreen::kStages);
    features.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({})));
    features.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({kKeyF1})));
    EXPECT_FALSE(features.screenOpen());

    // After a finished run the screen opens on its summary.
    RunSummary run;
    for (int32_t s = 0; s < 9; ++s)
        run.stages.push_back({catalogueStages()[s].name, s % 3, 900 + 37 * s});
    noteRunFinished(r, run);
    features.openScreen(PlayerFeatures::kRecordScreen, DeviceState{});
    features.recordScreen().open(true);
    features.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({})));
    lg.media->canvas.flip();
    keep(lg.media->canvas, "summary.png");
    EXPECT_EQ(features.recordScreen().page(), RecordScreen::kSummary);
    features.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({kKeyEnter})));
    EXPECT_EQ(features.recordScreen().page(), RecordScreen::kStages);
}

TEST(ProgramLayers, TheSplitsPageShowsTheBestRunTheGoldsAndTheLastRun) {
    rig::LoadedGame lg;
    ASSERT_TRUE(lg.started);
    PlayerFeatures features;
    Record& r = features.keeper().record;
    const SplitTimes best = {{"1-1", 1034}, {"1-2-1", 1204}, {"1-2", 2171}};
    const SplitTimes last = {{"1-1", 1000}, {"1-2-1", 1300}, {"1-2", 2200}};
    for (const SplitTimes& run : {best, last}) {
        for (size_t i = 0; i < run.size(); ++i) noteSplitSegment(r.runSplits, run, i);
        noteSplitsFinished(r.runSplits, run);
    }
    features.openScreen(PlayerFeatures::kRecordScreen, DeviceState{});
    MenuReader reader;
    auto press = [&](int32_t key) {
        features.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({key})));
        features.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({})));
    };
    // The Splits row comes after the stages: Up from the first row goes
    // round to the last (Start a new record), then up past the others.
    const int32_t stages = static_cast<int32_t>(catalogueStages().size());
    for (int32_t i = 0; i < stages; ++i) press(kKeyDown);
    press(kKeyEnter);
    ASSERT_EQ(features.recordScreen().page(), RecordScreen::kSplits);
    lg.media->canvas.flip();
    keep(lg.media->canvas, "splits.png");
    const MenuView v = features.recordScreen().menuView(r);
    EXPECT_EQ(v.title, "SPLITS OF THE RUN");
    auto row = [&](size_t i) {
        std::string text;
        for (const MenuCell& c : v.lines.at(i).cells) text += c.text + "|";
        return text;
    };
    // Each split: the best run's time, its segment's gold, the last run's
    // time and how it stood.
    EXPECT_EQ(row(1), "1-1|0:34.46|0:33.33|0:33.33|-1.13|");
    EXPECT_EQ(row(2), "1-2-1|0:40.13|0:05.66|0:43.33|+3.20|");
    EXPECT_EQ(row(3), "1-2|1:12.36|0:30.00|1:13.33|+0.96|");
    // 1000 + 170 + 900 frames.
    EXPECT_EQ(v.details.at(0), "Sum of best segments: 1:09.00.  Best: 1:12.36.");
    // Right: the first stage's own splits, none yet.
    press(kKeyRight);
    EXPECT_EQ(features.recordScreen().menuView(r).title, "SPLITS OF STAGE 1-1");
    press(kKeyF1);
    EXPECT_EQ(features.recordScreen().page(), RecordScreen::kStages);
}

TEST(ProgramLayers, PractiseFromADeathMapStartsTheAreaAndTheSettingsScreenDraws) {
    rig::LoadedGame lg;
    ASSERT_TRUE(lg.started);
    PlayerFeatures features;
    MenuReader reader;
    features.openScreen(PlayerFeatures::kSettingsScreen, DeviceState{});
    features.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({})));
    lg.media->canvas.flip();
    keep(lg.media->canvas, "settings_keys.png");
    features.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({kKeyDown})));
    features.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({kKeyEnter})));
    lg.media->canvas.flip();
    keep(lg.media->canvas, "settings_capture.png");
    EXPECT_TRUE(features.settingsScreen().capturing());
    features.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({kKeyLeft})));   // the same key back
    features.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({kKeyUp})));
    EXPECT_EQ(features.settingsScreen().row(), 0);
    features.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({kKeyRight})));
    lg.media->canvas.flip();
    keep(lg.media->canvas, "settings_pad.png");
    features.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({})));
    features.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({kKeyRight})));
    lg.media->canvas.flip();
    keep(lg.media->canvas, "settings_sound.png");
    features.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({kKeyF1})));
    EXPECT_FALSE(features.screenOpen());

    // The record screen: 1-2's map, the next area (1-2-1), practise it.
    features.openScreen(PlayerFeatures::kRecordScreen, DeviceState{});
    for (const int32_t key : {kKeyDown, kKeyEnter, kKeyDown, kKeyEnter}) {
        features.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({key})));
        features.runScreen(*lg.game, *lg.kit, lg.media->canvas, reader.read(holding({})));
    }
    EXPECT_FALSE(features.screenOpen());
    const Game& g = *lg.game;
    EXPECT_EQ(g.gameMode, kModeIntro);
    EXPECT_EQ(g.stageWorld * 100 + g.stageLevel * 10 + g.stageArea, 121);
    EXPECT_TRUE(features.keeper().practising());
}

}  // namespace
