// What the trigger zones and the spitter create.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/object_world.h"
#include "game/objects/objects.h"

namespace {

constexpr int32_t kFx = 30000, kFy = 20000;

// One created enemy's position, sideways push, vertical speed and type/variant, compared as a
// whole by the defaulted ==.
struct Made {
    int32_t x, y, pushX, vy, type, variant;
    bool operator==(const Made&) const = default;
};

// Lets gtest print Made values when an expectation fails.
std::ostream& operator<<(std::ostream& os, const Made& m) {
    return os << "(" << m.x << "," << m.y << " push " << m.pushX << " vy " << m.vy << " type " << m.type << "/"
              << m.variant << ")";
}

// Copies enemy slots from up to but not including to, in slot order.
std::vector<Made> created(const Game& g, int from, int to) {
    std::vector<Made> out;
    const Enemies& e = g.enemies;
    for (int s = from; s < to; ++s) out.push_back({e.x[s], e.y[s], e.pushX[s], e.vy[s], e.type[s], e.variant[s]});
    return out;
}

struct ZoneCase {
    int32_t kind, variant;
    std::vector<Made> made;
};

class ZoneSpawns : public ::testing::TestWithParam<ZoneCase> {};

// Zone in slot 3 with the player 10 pixels inside; a fresh world's nextEnemy is 0, so after the
// pass it equals the number created and slots 0 onward must match the case in order.
TEST_P(ZoneSpawns, CreateTheirEnemies) {
    const ZoneCase& c = GetParam();
    auto gp = makeObjectWorld();
    Game& g = *gp;
    Fixtures& f = g.fixtures;
    f.x[3] = kFx, f.y[3] = kFy, f.width[3] = 6000, f.height[3] = 6000;
    f.kind[3] = c.kind, f.variant[3] = c.variant;
    g.player.x = kFx + 1000;
    g.player.y = kFy + 1000;
    updateFixtures(g);
    EXPECT_EQ(g.nextEnemy, int32_t(c.made.size())) << c.kind << "/" << c.variant;
    EXPECT_EQ(created(g, 0, g.nextEnemy), c.made) << c.kind << "/" << c.variant;
}

// 102/0 makes a row of four, 3000 apart, from the zone's x; 102/9 and 102/12 make three each;
// 104/0 makes five at one point with variants 0 to 4; 102/3, 7 and 20 make none.
INSTANTIATE_TEST_SUITE_P(
    Zones, ZoneSpawns,
    ::testing::Values(
        ZoneCase{100, 0, {{kFx + 1000, 32000, 0, 0, 3, 0}}},
        ZoneCase{101, 0, {{kFx + 6000, -4000, 0, 0, 3, 1}}},
        ZoneCase{102,
                 0,
                 {{kFx, -3000, 0, 0, 0, 0},
                  {kFx + 3000, -3000, 0, 0, 0, 0},
                  {kFx + 6000, -3000, 0, 0, 0, 0},
                  {kFx + 9000, -3000, 0, 0, 0, 0}}},
        ZoneCase{102, 1, {{kFx + 1500, 44000, 0, -2000, 4, 0}}},
        ZoneCase{102, 2, {{kFx + 4500, 30000, 0, -1600, 5, 0}}},
        ZoneCase{102, 4, {{kFx + 4500, 30000, 0, -1600, 5, 0}}},
        ZoneCase{102, 8, {{kFx - 8000, 26000, 0, -1600, 5, 0}}},
        ZoneCase{102,
                 9,
                 {{kFx + 3000, 48000, 0, -6000, 3, 0},
                  {kFx + 6000, 48000, 0, -6000, 3, 0},
                  {kFx + 9000, 48000, 0, -6000, 3, 0}}},
        ZoneCase{102,
                 12,
                 {{kFx + 2000, 40000, 0, -2600, 9, 0},
                  {kFx + 5000, 40000, 0, -2600, 9, 0},
                  {kFx + 8000, 40000, 0, -2600, 9, 0}}},
        ZoneCase{102, 3, {}}, ZoneCase{102, 7, {}}, ZoneCase{102, 20, {}},
        ZoneCase{103, 0, {{kFx + 9000, kFy + 2000, 0, 0, 79, 0}}},
        ZoneCase{104,
                 0,
                 {{kFx + 12000, kFy + 5000, 0, 0, 79, 0},
                  {kFx + 12000, kFy + 5000, 0, 0, 79, 1},
                  {kFx + 12000, kFy + 5000, 0, 0, 79, 2},
                  {kFx + 12000, kFy + 5000, 0, 0, 79, 3},
                  {kFx + 12000, kFy + 5000, 0, 0, 79, 4}}}));

// With block 6 of type 3 the trap zone fires and puts its type-79 enemy 12000 left of the zone in
// slot 7, the slot nextEnemy named, which also takes the speech.
TEST(ZoneSpawns, TrapZoneSendsItsCloudFromTheLeftWithItsWords) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    Fixtures& f = g.fixtures;
    f.x[3] = kFx, f.y[3] = kFy, f.width[3] = 6000, f.height[3] = 6000;
    f.kind[3] = 103, f.variant[3] = 1;
    g.blocks.type[6] = 3;
    g.player.x = kFx + 1000;
    g.player.y = kFy + 1000;
    g.nextEnemy = 7;
    updateFixtures(g);
    EXPECT_EQ(created(g, 7, 8), (std::vector<Made>{{kFx - 12000, kFy + 2000, 0, 0, 79, 0}}));
    EXPECT_EQ(g.enemies.speechTimer[7], 10);
    EXPECT_EQ(g.enemies.speechId[7], 50);
}

TEST(ZoneSpawns, SpitterDrawsTheRiseFirstThenTheSideways) {
    auto gp = makeObjectWorld();
    Game& g = *gp;
    Fixtures& f = g.fixtures;
    f.x[26] = 297200 - 280000, f.y[26] = 22900, f.width[26] = 3000, f.height[26] = 3000;
    f.kind[26] = 180, f.state[26] = 1, f.counter[26] = 0;
    // Period 1 throws every pass. A copy of the generator predicts both draws: a is added to the
    // rise, vy -1600 - a, and b gives push b - 300, for a type-84 enemy at the spitter's x and y
    // 30000.
    for (int k = 0; k < 3; ++k) {
        Random copy = g.random;
        const int32_t a = randomUpTo(copy, 900);
        const int32_t b = randomUpTo(copy, 600);
        updateFixtures(g);
        EXPECT_EQ(created(g, k, k + 1), (std::vector<Made>{{f.x[26], 30000, b - 300, -1600 - a, 84, 0}})) << k;
    }
    // The extremes of the two draws.
    g.random.forced = 1;
    updateFixtures(g);
    EXPECT_EQ(created(g, 3, 4), (std::vector<Made>{{f.x[26], 30000, -300, -1600, 84, 0}}));
    g.random.forced = 2;
    updateFixtures(g);
    EXPECT_EQ(created(g, 4, 5), (std::vector<Made>{{f.x[26], 30000, 300, -2500, 84, 0}}));
}

}  // namespace
