// What the item blocks release: type, variant, place and rise.
#include <gtest/gtest.h>

#include "tests/support/object_world.h"
#include "game/objects/objects.h"

namespace {

constexpr int32_t kBx = 30000, kBy = 20000;

struct ItemCase {
    int32_t kind, content;
    bool releases;
    int32_t type, variant, dx, dy, emerge, dir;
};

class ItemBlock : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ItemBlock, ReleasesItsItemRisingOutOfTheBlock) {
    const ItemCase c = GetParam();
    auto gp = makeObjectWorld();
    Game& g = *gp;
    g.blocks.x[0] = kBx;
    g.blocks.y[0] = kBy;
    g.blocks.type[0] = c.kind;
    g.blocks.content[0] = c.content;
    g.nextEnemy = 4;
    // The player's middle is left of the block, so only the rise makes an item walk right.
    g.player.x = kBx - 1700;
    g.player.y = kBy + 2000;
    g.player.vy = -900;
    updateBlocks(g);
    const Enemies& e = g.enemies;
    EXPECT_EQ(g.nextEnemy, c.releases ? 5 : 4) << c.kind << "/" << c.content;
    EXPECT_EQ(e.emerge[4], c.emerge);
    if (!c.releases) return;
    EXPECT_EQ(e.type[4], c.type);
    EXPECT_EQ(e.variant[4], c.variant);
    EXPECT_EQ(e.x[4], kBx + c.dx);
    EXPECT_EQ(e.y[4], kBy + c.dy);
    EXPECT_EQ(e.pushX[4], 0);
    EXPECT_EQ(e.vy[4], 0);
    EXPECT_EQ(e.dir[4], c.dir);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ItemBlock,
    ::testing::Values(ItemCase{101, 0, true, 0, 0, 0, 0, 16, 1}, ItemCase{101, 1, true, 4, 0, 0, 0, 16, 1},
                      ItemCase{101, 3, true, 101, 0, 0, 0, 16, 1}, ItemCase{101, 10, true, 101, 0, 0, 0, 16, 1},
                      // The pole thief comes out higher up, held back 20 frames, and walks left.
                      ItemCase{101, 4, true, 6, 0, -400, -1600, 20, 0},
                      // Nothing comes out, but the rise stays on the slot for the next creation.
                      ItemCase{101, 2, false, 0, 0, 0, 0, 16, 0},
                      ItemCase{102, 0, true, 100, 0, 0, 0, 16, 1}, ItemCase{102, 2, true, 100, 2, 0, 0, 16, 1},
                      ItemCase{102, 3, true, 102, 1, 0, 0, 16, 1}, ItemCase{103, 0, true, 100, 1, 0, 0, 16, 1},
                      ItemCase{104, 0, true, 110, 0, 0, 0, 16, 1}, ItemCase{104, 1, true, 110, 0, 0, 0, 16, 1},
                      ItemCase{110, 0, true, 102, 1, 0, 0, 16, 1}, ItemCase{114, 0, true, 102, 1, 0, 0, 16, 1}));

TEST(ItemBlocks, EndlessBlockKeepsFillingTheEnemyTable) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    g.blocks.x[0] = kBx;
    g.blocks.y[0] = kBy;
    g.blocks.type[0] = 111;
    g.blocks.timer[0] = 999;
    g.nextEnemy = 21;
    for (int f = 0; f < 3 * 16 + 1; ++f) updateBlocks(g);
    // Four releases: slots 21 and 22, then the counter wraps past 23 to 0 and 1.
    EXPECT_EQ(g.nextEnemy, 2);
    for (int s : {21, 22, 0, 1}) {
        EXPECT_EQ(g.enemies.type[s], 102) << s;
        EXPECT_EQ(g.enemies.emerge[s], 16) << s;
    }
    EXPECT_EQ(g.enemies.x[23], kEmptyX);
}

}  // namespace
