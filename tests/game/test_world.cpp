// The world tables: the clear, its untouched fields and counters, addBlock.
#include <gtest/gtest.h>

#include <memory>

#include "game/game.h"
#include "game/stage/stage.h"
#include "game/stage/world.h"

namespace {

// Each test takes its own game from newGame(1), held through unique_ptr, so no test sees the
// tables another test changed.
std::unique_ptr<Game> freshGame() { return std::make_unique<Game>(newGame(1)); }

// Fills every field of every table with a marker value that no clear writes.
void scribble(Game& g, int32_t v) {
    // Each table is a struct of int32_t arrays; the lambda overwrites it as one flat run of sizeof
    // table / sizeof(int32_t) values, so every field of the table is scribbled without being named
    // here.
    auto fill = [v](auto& table) {
        int32_t* p = reinterpret_cast<int32_t*>(&table);
        for (size_t i = 0; i < sizeof table / sizeof(int32_t); ++i) p[i] = v;
    };
    fill(g.blocks), fill(g.lifts), fill(g.fixtures), fill(g.enemies);
    fill(g.enemySpawns), fill(g.effects), fill(g.backdrops);
}

// One row per field of the seven tables: its name for failure messages, a function returning the
// field's array, its slot count, and what clearWorldTables must leave in every slot.
struct FieldCase {
    const char* name;
    int32_t* (*field)(Game&);   // the field's array
    int slots;
    int64_t cleared;            // value after the clear; kUntouched: keeps the marker
};
// INT64_MIN lies outside int32_t, so no cleared value of a field can be mistaken for it; that is
// why cleared is int64_t. kMarker only has to differ from every value the clear writes, so a field
// the clear skips still holds it.
constexpr int64_t kUntouched = INT64_MIN;
constexpr int32_t kMarker = 77777;

// Expands to a row's first three members: the name such as blocks.x, a captureless lambda that
// converts to the function pointer and returns the field's array as int32_t*, and the slot count.
#define F(table, f, n) #table "." #f, [](Game& g) { return g.table.f; }, n
const FieldCase kFields[] = {
    {F(blocks, x, kBlockSlots), kEmptyX},           {F(blocks, y, kBlockSlots), 1},
    {F(blocks, type, kBlockSlots), kUntouched},     {F(blocks, content, kBlockSlots), 0},
    {F(blocks, coinCount, kBlockSlots), 0},         {F(blocks, timer, kBlockSlots), kUntouched},
    {F(lifts, x, kLiftSlots), kEmptyX},             {F(lifts, y, kLiftSlots), 1},
    {F(lifts, width, kLiftSlots), 1},               {F(lifts, vy, kLiftSlots), 0},
    {F(lifts, ay, kLiftSlots), 0},                  {F(lifts, motion, kLiftSlots), kUntouched},
    {F(lifts, triggered, kLiftSlots), 0},           {F(lifts, dir, kLiftSlots), 0},
    {F(lifts, speed, kLiftSlots), 0},               {F(lifts, counter, kLiftSlots), 0},
    {F(lifts, special, kLiftSlots), kUntouched},    {F(lifts, kind, kLiftSlots), 0},
    {F(fixtures, x, kFixtureSlots), kEmptyX},       {F(fixtures, y, kFixtureSlots), 1},
    {F(fixtures, width, kFixtureSlots), 1},         {F(fixtures, height, kFixtureSlots), 1},
    {F(fixtures, kind, kFixtureSlots), 0},          {F(fixtures, variant, kFixtureSlots), 0},
    {F(fixtures, state, kFixtureSlots), 0},         {F(fixtures, counter, kFixtureSlots), kUntouched},
    {F(enemies, x, kEnemySlots), kEmptyX},          {F(enemies, y, kEnemySlots), 1},
    {F(enemies, pushX, kEnemySlots), 0},            {F(enemies, vy, kEnemySlots), 1},
    {F(enemies, physics, kEnemySlots), 0},          {F(enemies, type, kEnemySlots), 0},
    {F(enemies, variant, kEnemySlots), 0},          {F(enemies, timer, kEnemySlots), 0},
    {F(enemies, swing, kEnemySlots), 0},            {F(enemies, emerge, kEnemySlots), 0},
    {F(enemies, speechTimer, kEnemySlots), 0},      {F(enemies, speechId, kEnemySlots), kUntouched},
    {F(enemies, width, kEnemySlots), kUntouched},   {F(enemies, height, kEnemySlots), kUntouched},
    {F(enemies, dir, kEnemySlots), kUntouched},     {F(enemies, onGround, kEnemySlots), kUntouched},
    {F(enemySpawns, x, kSpawnSlots), kEmptyX},      {F(enemySpawns, y, kSpawnSlots), 1},
    {F(enemySpawns, type, kSpawnSlots), kUntouched}, {F(enemySpawns, hold, kSpawnSlots), 1},
    {F(enemySpawns, cooldown, kSpawnSlots), 0},     {F(enemySpawns, variant, kSpawnSlots), 0},
    {F(effects, x, kEffectSlots), kEmptyX},         {F(effects, y, kEffectSlots), 1},
    {F(effects, vx, kEffectSlots), 1},              {F(effects, vy, kEffectSlots), 1},
    {F(effects, kind, kEffectSlots), 0},            {F(effects, ay, kEffectSlots), kUntouched},
    {F(effects, width, kEffectSlots), kUntouched},  {F(effects, height, kEffectSlots), kUntouched},
    {F(effects, life, kEffectSlots), kUntouched},   {F(backdrops, x, kBackdropSlots), kEmptyX},
    {F(backdrops, y, kBackdropSlots), 1},           {F(backdrops, kind, kBackdropSlots), 0},
};
#undef F

TEST(WorldTables, ClearSetsEveryFieldOfEverySlotOrLeavesIt) {
    auto gp = freshGame();
    Game& g = *gp;
    scribble(g, kMarker);
    clearWorldTables(g);
    int fields = 0;
    for (const FieldCase& c : kFields) {
        const int32_t* a = c.field(g);
        // A kUntouched row must still show kMarker; every other row must show its cleared value
        // narrowed to int32_t.
        const int32_t want = c.cleared == kUntouched ? kMarker : static_cast<int32_t>(c.cleared);
        for (int i = 0; i < c.slots; ++i) ASSERT_EQ(a[i], want) << c.name << "[" << i << "]";
        ++fields;
    }
    // The case table covers every field of the seven tables.
    const size_t allFields = (sizeof(Blocks) / kBlockSlots + sizeof(Lifts) / kLiftSlots +
                              sizeof(Fixtures) / kFixtureSlots + sizeof(Enemies) / kEnemySlots +
                              sizeof(EnemySpawns) / kSpawnSlots + sizeof(Effects) / kEffectSlots +
                              sizeof(Backdrops) / kBackdropSlots) / sizeof(int32_t);
    // Each table's size over its slot count gives bytes per slot, and dividing the sum by
    // sizeof(int32_t) gives fields per slot: a table of six int32_t arrays adds 6. A field added
    // to a table without a row in kFields makes the two counts differ.
    EXPECT_EQ(static_cast<size_t>(fields), allFields);
}

TEST(WorldTables, ClearZeroesSixCountersAndKeepsNextLiftAndTheMap) {
    auto gp = freshGame();
    Game& g = *gp;
    g.nextBlock = 300, g.nextLift = 21, g.nextFixture = 9, g.nextEnemy = 5;
    g.nextEnemySpawn = 7, g.nextEffect = 100, g.nextBackdrop = 40;
    // Two cells far apart in the tile map must come through the clear unchanged.
    g.tileMap[13][0] = 5;
    g.tileMap[16][1000] = 99;
    clearWorldTables(g);
    EXPECT_EQ(g.nextBlock, 0);
    EXPECT_EQ(g.nextFixture, 0);
    EXPECT_EQ(g.nextEnemy, 0);
    EXPECT_EQ(g.nextEnemySpawn, 0);
    EXPECT_EQ(g.nextEffect, 0);
    EXPECT_EQ(g.nextBackdrop, 0);
    EXPECT_EQ(g.nextLift, 21);
    EXPECT_EQ(g.tileMap[13][0], 5);
    EXPECT_EQ(g.tileMap[16][1000], 99);
}

TEST(WorldTables, AddBlockTakesPixelsAndLeavesTheContentAlone) {
    auto gp = freshGame();
    Game& g = *gp;
    clearWorldTables(g);
    g.nextBlock = 4;
    g.blocks.content[4] = 2;
    // Pixels are stored times 100: 232 becomes 23200 and 249 becomes 24900, written to the slot
    // nextBlock names, after which the counter moves from 4 to 5.
    addBlock(g, 232, 249, 100);
    EXPECT_EQ(g.blocks.x[4], 23200);
    EXPECT_EQ(g.blocks.y[4], 24900);
    EXPECT_EQ(g.blocks.type[4], 100);
    EXPECT_EQ(g.blocks.content[4], 2);
    EXPECT_EQ(g.nextBlock, 5);
    addBlock(g, -31, -1, 7);   // negative pixels too
    EXPECT_EQ(g.blocks.x[5], -3100);
    EXPECT_EQ(g.blocks.y[5], -100);
}

TEST(WorldTables, The642ndBlockOverwritesSlotZero) {
    auto gp = freshGame();
    Game& g = *gp;
    clearWorldTables(g);
    // kBlockSlots additions starting at 0 fill every slot, the last being slot 640 with x 64000,
    // and bring the counter back to 0, so the next addition lands on slot 0.
    for (int i = 0; i < kBlockSlots; ++i) addBlock(g, i, 0, 1);
    EXPECT_EQ(g.nextBlock, 0);
    EXPECT_EQ(g.blocks.x[640], 64000);
    addBlock(g, 999, 10, 2);
    EXPECT_EQ(g.blocks.x[0], 99900);
    EXPECT_EQ(g.blocks.type[0], 2);
    EXPECT_EQ(g.nextBlock, 1);
}

TEST(WorldTables, AddBlockWrapsACounterLeftPastTheTableBeforeUsingIt) {
    // An out-of-range counter, above the table or negative, is reset to 0 rather than reduced
    // modulo the table: 700 writes slot 0, not 59, and leaves the counter at 1.
    for (int32_t bad : {641, 700, -3}) {
        auto gp = freshGame();
        Game& g = *gp;
        clearWorldTables(g);
        g.nextBlock = bad;
        addBlock(g, 10, 20, 3);
        EXPECT_EQ(g.blocks.x[0], 1000) << bad;
        EXPECT_EQ(g.blocks.type[0], 3) << bad;
        EXPECT_EQ(g.nextBlock, 1) << bad;
    }
}

}  // namespace
