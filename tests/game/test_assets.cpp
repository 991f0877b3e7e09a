// The lookups into the loaded pictures and sizes: every index a bad value
// could push outside the tables gives the empty answer.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <utility>

#include "game/assets.h"
#include "game/game.h"

TEST(Assets, LookupsOutsideTheTablesGiveZero) {
    auto g = std::make_unique<Game>(newGame(1));
    g->assets.sprites[0][0] = 5;
    g->assets.sprites[159][7] = 6;
    g->assets.enemyTypeWidth[140] = 7;
    g->assets.enemyTypeHeight[0] = 8;
    EXPECT_EQ(sprite(*g, 0, 0), 5);
    EXPECT_EQ(sprite(*g, 159, 7), 6);
    EXPECT_EQ(enemyTypeWidth(*g, 140), 7);
    EXPECT_EQ(enemyTypeHeight(*g, 0), 8);
    for (auto [index, group] : {std::pair{-1, 0}, {160, 0}, {0, -1}, {0, 8}, {INT32_MIN, INT32_MAX}})
        EXPECT_EQ(sprite(*g, index, group), 0) << index << "," << group;
    for (int t : {-1, 141, 200, INT32_MAX}) {
        EXPECT_EQ(enemyTypeWidth(*g, t), 0) << t;
        EXPECT_EQ(enemyTypeHeight(*g, t), 0) << t;
    }
}
