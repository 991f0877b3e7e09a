// Practice: endless lives, nothing counted, and the ghost of the previous
// try in the area, frame for frame.
#include <gtest/gtest.h>

#include "tests/support/env_var.h"
#include "game/game.h"
#include "game/kinds.h"
#include "program/frame.h"
#include "program/ghost.h"
#include "program/player_features.h"
#include "save/storage.h"
#include "tests/program/player_rig.h"

namespace {

std::vector<int32_t> tracedInts(const std::string& trace, const std::string& key) {
    std::vector<int32_t> out;
    const std::string pat = "\"" + key + "\":";
    for (size_t at = trace.find(pat); at != std::string::npos; at = trace.find(pat, at + 1))
        out.push_back(std::stoi(trace.substr(at + pat.size())));
    return out;
}

TEST(Practice, LivesNeverRunOutAndNothingIsCounted) {
    rig::Folder dir("practice_lives");
    EnvVar xdg("XDG_DATA_HOME", dir.path.c_str());
    // Standing still in 1-1 the walkers kill the player again and again.
    const std::string stage = dir.file("stage.jsonl"), practice = dir.file("practice.jsonl");
    ASSERT_EQ(rig::run({"--headless", "--seed", "1", "--stage", "1-1-0", "--frames", "2000", "--trace", stage}), 0);
    ASSERT_EQ(rig::run({"--headless", "--seed", "1", "--practice", "1-1-0", "--frames", "2000", "--trace", practice,
                        "--save-record"}),
              0);
    const std::vector<int32_t> stageLives = tracedInts(rig::readAll(stage), "lives");
    const std::vector<int32_t> practiceLives = tracedInts(rig::readAll(practice), "lives");
    ASSERT_EQ(practiceLives.size(), 2000u);
    EXPECT_LT(*std::min_element(stageLives.begin(), stageLives.end()), 0);
    EXPECT_EQ(*std::min_element(practiceLives.begin(), practiceLives.end()), 2);
    // The same deaths happen (the game's own logic is untouched) ...
    const std::vector<int32_t> a = tracedInts(rig::readAll(stage), "player.x");
    const std::vector<int32_t> b = tracedInts(rig::readAll(practice), "player.x");
    EXPECT_EQ(a, b);
    // ... and none of them counts.
    Record r;
    std::string error;
    if (std::filesystem::exists(recordFilePath())) {
        ASSERT_TRUE(parseRecord(rig::readAll(recordFilePath()), r, error)) << error;
    }
    EXPECT_EQ(r.totalDeaths, 0);
    EXPECT_EQ(r.totalFrames, 0);
}

TEST(Practice, TheGhostFollowsThePreviousTryFrameForFrame) {
    std::unique_ptr<Game> g = std::make_unique<Game>(newGame(1));
    GhostKeeper ghosts;
    g->stageWorld = 1, g->stageLevel = 2, g->stageArea = 0, g->stageReady = 1;
    auto playFrames = [&](int32_t n, int32_t x0, int32_t step) {
        std::vector<GhostView> seen;
        g->gameMode = kModePlay;
        for (int32_t i = 0; i < n; ++i) {
            g->player.x = x0 + i * step, g->player.y = 30000 - i * 10, g->player.facing = i % 2;
            g->scrollX = i * 50;
            ghosts.observe(*g);
            if (auto v = ghosts.view()) seen.push_back(*v);
        }
        g->gameMode = kModeIntro;   // the try ends
        ghosts.observe(*g);
        return seen;
    };
    // The first try has no ghost to follow.
    EXPECT_TRUE(playFrames(40, 5000, 100).empty());
    ASSERT_EQ(ghosts.previous(1).size(), 40u);   // 1-2-0 is the second area
    // The second try sees the first one, frame for frame, for as long as it lasted.
    const std::vector<GhostView> seen = playFrames(60, 9000, 30);
    ASSERT_EQ(seen.size(), 40u);
    for (int32_t i = 0; i < 40; ++i) {
        EXPECT_EQ(seen[i].x, i * 50 + 5000 + i * 100);
        EXPECT_EQ(seen[i].y, 30000 - i * 10);
        EXPECT_EQ(seen[i].facing, i % 2);
    }
    // Now the second try is the one to follow.
    EXPECT_EQ(ghosts.previous(1).size(), 60u);
    // Another area has a ghost of its own.
    g->stageArea = 1;
    EXPECT_TRUE(playFrames(10, 0, 0).empty());
}

TEST(Practice, ThePracticeGhostIsDrawnAsAnOutlineWhereThePreviousTryWas) {
    rig::LoadedGame lg;
    ASSERT_TRUE(lg.started);
    Game& g = *lg.game;
    PlayerFeatures features;
    features.startPractice(g, 0);   // 1-1-0
    FrameHooks hooks;
    hooks.afterStep = [&](Game& game, const FrameOutput& out) { features.afterStep(game, out); };
    hooks.overPicture = [&](const Game& game, Canvas& k) { features.overPicture(game, k); };
    KeySet right;
    right.down[kKeyRight] = 1;
    // The first try walks right and gives up; the second stands still.
    for (int i = 0; i < 40; ++i) runFrame(g, *lg.kit, *lg.media, frameInputOf(KeySet{}), hooks);
    for (int i = 0; i < 60; ++i) runFrame(g, *lg.kit, *lg.media, frameInputOf(right), hooks);
    KeySet giveUp;
    giveUp.down[kKeyO] = 1;
    runFrame(g, *lg.kit, *lg.media, frameInputOf(giveUp), hooks);
    while (g.gameMode != kModeIntro) runFrame(g, *lg.kit, *lg.media, frameInputOf(KeySet{}), hooks);
    EXPECT_EQ(g.lives, 2);
    while (g.gameMode != kModePlay) runFrame(g, *lg.kit, *lg.media, frameInputOf(KeySet{}), hooks);
    for (int i = 0; i < 80; ++i) runFrame(g, *lg.kit, *lg.media, frameInputOf(KeySet{}), hooks);
    const std::optional<GhostView> ghost = features.ghosts().view();
    ASSERT_TRUE(ghost.has_value());
    const int32_t ghostX = (ghost->x - g.scrollX) / 100;
    EXPECT_GT(ghostX, g.player.x / 100 + 40);   // ahead: the first try walked on
    // Its outline is in the picture: light pixels around where it stands.
    const std::vector<uint32_t>& shown = lg.media->canvas.shown();
    const int32_t gy = (ghost->y - g.scrollY) / 100;
    int32_t light = 0;
    for (int32_t y = gy - 1; y < gy + 40; ++y)
        for (int32_t x = ghostX - 1; x < ghostX + 32; ++x)
            if (x >= 0 && y >= 0 && x < 480 && y < 420 && (shown[y * 480 + x] & 0xff) > 0xf0 &&
                ((shown[y * 480 + x] >> 16) & 0xff) > 0xd0)
                ++light;
    EXPECT_GT(light, 20);
}

}  // namespace
