// The stage builder: what each tile code makes, the slot order of the walk,
// the counters it continues and wraps, and the restart at a checkpoint.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "game/game.h"
#include "game/stage/stage.h"
#include "game/stage/world.h"

namespace {

struct Cell {
    int row, column, code;
};

// A game whose key has no area, so the builder walks the map the test wrote
// and the counters start where the test left them after the clear.
std::unique_ptr<Game> gameWithMap(const std::vector<Cell>& cells) {
    auto gp = std::make_unique<Game>(newGame(1));
    Game& g = *gp;
    g.stageWorld = 9, g.stageLevel = 9, g.stageArea = 0;
    clearWorldTables(g);
    std::memset(g.tileMap, 0, sizeof g.tileMap);
    for (const Cell& c : cells) g.tileMap[c.row][c.column] = static_cast<uint8_t>(c.code);
    return gp;
}

TEST(Builder, EachTileCodeMakesItsObject) {
    struct Case {
        int row, column, code;
        char table;   // b block, l lift, f fixture, s spawn, d backdrop
        int32_t x, y, kind, width, height;
    } cases[] = {
        {13, 0, 5, 'b', 0, 36500, 5, 0, 0},
        {5, 3, 1, 'b', 8700, 13300, 1, 0, 0},
        {9, 10, 19, 'b', 29000, 24900, 19, 0, 0},
        {4, 2, 9, 'b', 5800, 10400, 800, 0, 0},           // a loose coin
        {7, 66, 30, 'f', 191400, 19100, 500, 3000, 6000},  // checkpoint
        {10, 20, 40, 'f', 58000, 27800, 1, 6000, 3000},    // pipe mouth
        {11, 20, 41, 'f', 58500, 30700, 2, 5000, 3000},    // pipe body: 5 pixels in
        {11, 3, 43, 'f', 8700, 31200, 1, 2900, 5300},
        {11, 4, 44, 'f', 11600, 31400, 5, 3900, 5000},
        {2, 123, 99, 'f', 356700, 4600, 300, 3000, 30000},  // goal pole from row 2
        {12, 1, 99, 'f', 2900, 33600, 300, 3000, 0},        // from row 12: no height
        {16, 0, 99, 'f', 0, 45200, 300, 3000, -12000},
        {12, 5, 50, 's', 14500, 33600, 0, 0, 0},
        {3, 5, 54, 's', 14500, 7500, 4, 0, 0},
        {0, 9, 79, 's', 26100, -1200, 29, 0, 0},
        {10, 1, 80, 'd', 2900, 27800, 0, 0, 0},
        {8, 7, 85, 'd', 20300, 22000, 5, 0, 0},
        {1, 1000, 89, 'd', 2900000, 1700, 9, 0, 0},          // the last column is walked
        {8, 8, 21, 'l', 23200, 22000, 0, 3000, 0},
        {8, 8, 29, 'l', 23200, 22000, 0, 3000, 0},
    };
    for (const Case& c : cases) {
        auto gp = gameWithMap({{c.row, c.column, c.code}});
        Game& g = *gp;
        g.nextLift = 3;
        g.lifts.motion[3] = 7, g.lifts.special[3] = 2;   // left over from an earlier stage
        buildStage(g);
        SCOPED_TRACE(testing::Message() << "code " << c.code << " at row " << c.row << ", column " << c.column);
        switch (c.table) {
            case 'b':
                EXPECT_EQ(g.nextBlock, 1);
                EXPECT_EQ(g.blocks.x[0], c.x);
                EXPECT_EQ(g.blocks.y[0], c.y);
                EXPECT_EQ(g.blocks.type[0], c.kind);
                break;
            case 'f':
                EXPECT_EQ(g.nextFixture, 1);
                EXPECT_EQ(g.fixtures.x[0], c.x);
                EXPECT_EQ(g.fixtures.y[0], c.y);
                EXPECT_EQ(g.fixtures.kind[0], c.kind);
                EXPECT_EQ(g.fixtures.width[0], c.width);
                EXPECT_EQ(g.fixtures.height[0], c.height);
                break;
            case 's':
                EXPECT_EQ(g.nextEnemySpawn, 1);
                EXPECT_EQ(g.enemySpawns.x[0], c.x);
                EXPECT_EQ(g.enemySpawns.y[0], c.y);
                EXPECT_EQ(g.enemySpawns.type[0], c.kind);
                EXPECT_EQ(g.enemySpawns.hold[0], 1);
                break;
            case 'd':
                EXPECT_EQ(g.nextBackdrop, 1);
                EXPECT_EQ(g.backdrops.x[0], c.x);
                EXPECT_EQ(g.backdrops.y[0], c.y);
                EXPECT_EQ(g.backdrops.kind[0], c.kind);
                break;
            case 'l':
                // A still lift: no motion or special left from before.
                EXPECT_EQ(g.nextLift, 4);
                EXPECT_EQ(g.lifts.x[3], c.x);
                EXPECT_EQ(g.lifts.y[3], c.y);
                EXPECT_EQ(g.lifts.width[3], 3000);
                EXPECT_EQ(g.lifts.motion[3], 0);
                EXPECT_EQ(g.lifts.special[3], 0);
                EXPECT_EQ(g.lifts.kind[3], 0);
                break;
        }
        // Nothing lands in the other tables.
        EXPECT_EQ(g.nextBlock + g.nextFixture + g.nextEnemySpawn + g.nextBackdrop + g.nextLift - 3, 1);
    }
}

TEST(Builder, MarkersAndUnknownCodesMakeNothing) {
    std::vector<Cell> cells;
    int column = 0;
    for (int code : {97, 98, 0, 31, 42, 45, 49, 90, 96, 100, 255}) cells.push_back({5, column++, code});
    auto gp = gameWithMap(cells);
    Game& g = *gp;
    buildStage(g);
    EXPECT_EQ(g.nextBlock, 0);
    EXPECT_EQ(g.nextFixture, 0);
    EXPECT_EQ(g.nextEnemySpawn, 0);
    EXPECT_EQ(g.nextBackdrop, 0);
    EXPECT_EQ(g.nextLift, 0);
    EXPECT_EQ(g.scrollLimit, 360000);
}

TEST(Builder, WalksColumnByColumnTopToBottomAfterTheCataloguesSlots) {
    // Column 1 before column 2; within a column, row 3 before row 9.
    auto gp = gameWithMap({{9, 2, 1}, {3, 2, 2}, {13, 1, 5}, {14, 1, 6}, {5, 2, 50}, {2, 1, 51}});
    Game& g = *gp;
    g.nextBlock = 7, g.nextEnemySpawn = 2;   // as a catalogue would leave them
    buildStage(g);
    EXPECT_EQ(g.blocks.type[7], 5);
    EXPECT_EQ(g.blocks.type[8], 6);
    EXPECT_EQ(g.blocks.type[9], 2);
    EXPECT_EQ(g.blocks.type[10], 1);
    EXPECT_EQ(g.nextBlock, 11);
    EXPECT_EQ(g.enemySpawns.type[2], 1);
    EXPECT_EQ(g.enemySpawns.type[3], 0);
    EXPECT_EQ(g.blocks.x[0], kEmptyX);   // the slots before are not touched
}

TEST(Builder, The642ndBlockCellOverwritesTheFirstSlotTheWalkFilled) {
    // 642 block cells after 3 scripted blocks: cell i (in walk order) goes to
    // slot (3 + i) % 641, so cell 638 fills slot 0 and cell 641, the 642nd,
    // overwrites slot 3, the walk's first.
    std::vector<Cell> cells;
    for (int i = 0; i < 642; ++i) cells.push_back({i % 17, i / 17, 1 + i % 2});
    auto gp = gameWithMap(cells);
    Game& g = *gp;
    g.nextBlock = 3;
    buildStage(g);
    auto expectCell = [&g](int slot, int i) {
        EXPECT_EQ(g.blocks.x[slot], (i / 17) * 2900) << "slot " << slot;
        EXPECT_EQ(g.blocks.y[slot], (i % 17) * 2900 - 1200) << "slot " << slot;
        EXPECT_EQ(g.blocks.type[slot], 1 + i % 2) << "slot " << slot;
    };
    expectCell(0, 638);
    expectCell(2, 640);
    expectCell(3, 641);
    expectCell(4, 1);
    EXPECT_EQ(g.nextBlock, 4);
}

TEST(Builder, CountersLeftPastTheirTablesWrapBeforeUse) {
    auto gp = gameWithMap({{8, 0, 20}, {8, 1, 30}, {8, 2, 55}, {8, 3, 81}, {8, 4, 3}});
    Game& g = *gp;
    g.nextLift = 21, g.nextFixture = 31, g.nextEnemySpawn = 81, g.nextBackdrop = 41, g.nextBlock = 641;
    buildStage(g);
    EXPECT_EQ(g.lifts.x[0], 0);
    EXPECT_EQ(g.fixtures.x[0], 2900);
    EXPECT_EQ(g.enemySpawns.x[0], 5800);
    EXPECT_EQ(g.backdrops.x[0], 8700);
    EXPECT_EQ(g.blocks.x[0], 11600);
    EXPECT_EQ(g.nextLift, 1);
    EXPECT_EQ(g.nextFixture, 1);
    EXPECT_EQ(g.nextEnemySpawn, 1);
    EXPECT_EQ(g.nextBackdrop, 1);
    EXPECT_EQ(g.nextBlock, 1);
}

TEST(Builder, FullTablesWrapAtTheirCapacities) {
    struct Case {
        int code, capacity;
        int32_t Game::*counter;
    } cases[] = {
        {22, kLiftSlots, &Game::nextLift},
        {30, kFixtureSlots, &Game::nextFixture},
        {60, kSpawnSlots, &Game::nextEnemySpawn},
        {84, kBackdropSlots, &Game::nextBackdrop},
    };
    for (const Case& c : cases) {
        std::vector<Cell> cells;
        for (int i = 0; i <= c.capacity; ++i) cells.push_back({0, i, c.code});
        auto gp = gameWithMap(cells);
        Game& g = *gp;
        g.checkpointsPassed = 0;
        buildStage(g);
        EXPECT_EQ(g.*c.counter, 1) << c.code;
    }
}

// The restart at a checkpoint.
struct Restart {
    int32_t checkpointsPassed;
    std::vector<int> checkpointColumns;   // each a 30 in row 7
    int32_t playerX, playerY, scrollX;
    int removed;                          // how many checkpoints went off stage
};

TEST(Builder, RestartsAtTheLastCheckpointPassed) {
    const Restart cases[] = {
        {0, {66}, 5600, 32000, 0, 0},
        {1, {66}, 24000, 19100, 167400, 1},
        {2, {66}, 24000, 19100, 167400, 1},   // fewer checkpoints than passed: the last one
        {1, {30, 66}, 24000, 19100, 63000, 1},
        {2, {30, 66}, 24000, 19100, 167400, 2},
    };
    for (const Restart& c : cases) {
        std::vector<Cell> cells;
        for (int col : c.checkpointColumns) cells.push_back({7, col, 30});
        cells.push_back({2, 100, 99});   // a goal pole is no checkpoint
        auto gp = gameWithMap(cells);
        Game& g = *gp;
        g.player.x = 5600, g.player.y = 32000;
        g.checkpointsPassed = c.checkpointsPassed;
        buildStage(g);
        SCOPED_TRACE(testing::Message() << "passed " << c.checkpointsPassed << ", checkpoints "
                                        << c.checkpointColumns.size());
        EXPECT_EQ(g.player.x, c.playerX);
        EXPECT_EQ(g.player.y, c.playerY);
        EXPECT_EQ(g.scrollX, c.scrollX);
        EXPECT_EQ(g.scrollTravel, c.scrollX);
        EXPECT_EQ(g.checkpointsPassed, c.checkpointsPassed);   // left as it was
        int removed = 0;
        for (size_t i = 0; i < c.checkpointColumns.size(); ++i) {
            if (g.fixtures.x[i] == -80000000) {
                ++removed;
            } else {
                EXPECT_EQ(g.fixtures.x[i], c.checkpointColumns[i] * 2900);
            }
        }
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(g.fixtures.x[c.checkpointColumns.size()], 290000);   // the pole stays
    }
}

TEST(Builder, RestartMeasuresTheStartHeightFromTheCamera) {
    auto gp = gameWithMap({{7, 66, 30}});
    Game& g = *gp;
    g.scrollY = 500;
    g.checkpointsPassed = 1;
    buildStage(g);
    EXPECT_EQ(g.player.y, 19100 - 500);
}

}  // namespace
