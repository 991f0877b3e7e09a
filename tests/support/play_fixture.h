// A game in play for the tests of the drawing code, drawn through a test kit
// that writes down every call; and a sprite table whose filled cells are
// those the game's sheets fill, each with its own handle.
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/assets.h"
#include "game/display.h"
#include "game/game.h"
#include "render/render.h"
#include "test_kit.h"

constexpr int32_t rgb(int32_t r, int32_t g, int32_t b) { return (r << 16) | (g << 8) | b; }
constexpr int32_t kBlack = 0, kWhite = 0xFFFFFF;

// The handle the test sprite table gives cell (index, group).
constexpr int32_t H(int32_t index, int32_t group) { return 1000 * (group + 1) + index; }

// Fills the cells the game's sheets fill (and only those).
inline void fillTestSprites(Game& g) {
    auto fill = [&](int32_t group, std::initializer_list<int32_t> cells) {
        for (int32_t i : cells) g.assets.sprites[i][group] = H(i, group);
    };
    fill(kGroupPlayer, {0, 1, 2, 3, 41});
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t i : {0, 1, 2, 3, 4, 5, 6, 10}) g.assets.sprites[30 * r + i][kGroupBlock] = H(30 * r + i, kGroupBlock);
    fill(kGroupBlock, {8, 16});
    fill(kGroupItem, {0});
    fill(kGroupEnemy, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 30, 31, 80, 81, 82, 83, 84, 86, 90, 100, 101, 102, 105, 110,
                       130, 150, 151, 152, 155});
    fill(kGroupBackground, {0, 1, 2, 3, 4, 5, 6, 20, 31});
    fill(kGroupBlock2, {0, 1, 2, 3, 4, 10, 11, 12, 13, 14});
    g.assets.titleImage = 77;
}

// A game in play with empty world tables, the test sprites and no cover.
struct PlayFixture {
    std::unique_ptr<TestKit> kit = std::make_unique<TestKit>();
    std::unique_ptr<Game> gp = std::make_unique<Game>(newGame(1));
    Game& g = *gp;

    PlayFixture() {
        fillTestSprites(g);
        g.gameMode = 1;
        g.stageReady = 1;
        g.stageTheme = 1;
        g.blackoutFrames = 0;
        g.player.x = 5600, g.player.y = 32000, g.player.width = 3000, g.player.height = 3600;
        g.player.facing = 1, g.player.onGround = 1;
        clearTables();
    }
    // The picture of the state as it is, on a fresh record.
    void draw() {
        kit->calls.clear();
        renderFrame(g, kit->canvas());
    }
    // The display half of a frame: the display step takes what this frame
    // shows and moves its counters, then the picture is drawn.
    void frame() {
        g.frameOutput = FrameOutput{};
        updateDisplay(g);
        draw();
    }
    void clearTables() {
        std::fill(std::begin(g.blocks.x), std::end(g.blocks.x), kEmptyX);
        std::fill(std::begin(g.lifts.x), std::end(g.lifts.x), kEmptyX);
        std::fill(std::begin(g.fixtures.x), std::end(g.fixtures.x), kEmptyX);
        std::fill(std::begin(g.enemies.x), std::end(g.enemies.x), kEmptyX);
        std::fill(std::begin(g.enemySpawns.x), std::end(g.enemySpawns.x), kEmptyX);
        std::fill(std::begin(g.effects.x), std::end(g.effects.x), kEmptyX);
        std::fill(std::begin(g.backdrops.x), std::end(g.backdrops.x), kEmptyX);
    }
};
