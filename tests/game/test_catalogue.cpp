// The stage catalogue: selection, the settings of every area, area 1-1 as
// built, and the row kinds of the area tables.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "tests/support/frame_io.h"
#include "game/stage/area_text.h"
#include "game/stage/catalogue.h"
#include "game/kinds.h"
#include "game/stage/stage.h"
#include "game/stage/world.h"

namespace {

// Owns a freshly made one-player game on the heap and hands out a reference to it. gp is declared
// before g, so it is built first and g binds to a live object. useFakeSounds makes the sound calls
// recorded rather than played, so soundsOf can read back what a build stopped or played.
struct Fixture {
    std::unique_ptr<Game> gp;
    Game& g;
    Fixture() : gp(std::make_unique<Game>(newGame(1))), g(*gp) { useFakeSounds(g); }

    // The stage start's part that concerns the catalogue: start values, the
    // clear, then the build.
    void build(int32_t world, int32_t level, int32_t area) {
        // The stage start's values that an area may change: theme 1, the player at 5600/32000, no
        // scroll and the field music playing. An area that sets none of these leaves them as they
        // are, which is how 1-1 passes with exactly these numbers.
        g.stageWorld = world, g.stageLevel = level, g.stageArea = area;
        g.stageTheme = 1;
        g.player.x = 5600, g.player.y = 32000;
        g.scrollX = g.scrollTravel = 0;
        // Field music must be current before the build, so that an area switching music shows up
        // as one stop of the field handle.
        g.currentBgm = g.assets.sound.field;
        // The tables are cleared before the build, because the build only writes the slots it
        // fills and expects the rest empty.
        clearWorldTables(g);
        buildStage(g);
    }
};

// ---- Area 1-1 ----

// The map of 1-1 as runs, row by row: "c*n" is n cells of code c.
const char* const kRuns11[kMapRows] = {
    "",
    "0*64 82",
    "0*22 82 0*89 98 0*10 99",
    "0*6 82 0*45 50",
    "",
    "0*14 98 0*34 98*3 1*2 0*3 1*3 0*14 2 0*28 98 0*11 4*2",
    "0*89 7 0*24 4*3",
    "0*48 50 0*17 30 0*46 4*4",
    "0*35 98 0*76 4*5",
    "0*8 98 0*3 1 98 1 2 1 0*23 7 0*5 1 98 1 0*10 98 0*6 1 98 0*3 2 0*2 2 0*2 2 0*21 1*2 2 1 0*8 4*6",
    "0 80 0*11 7 0*6 40 0*12 80 0*50 4 0*3 4 0 7*5 40 0*14 4*7 0*11 83",
    "0*20 41 0*62 4*2 0*3 4*2 0*5 41 0*10 40 0*2 4*8",
    "0*10 50 0*5 50 0*2 81 41 0*5 81 98 0*18 81 0*14 50 0 50 0*2 51 0*11 81 0*3 4*3 0*3 4*2 0*5 41 0*5 50 0 50 "
    "0*2 41 0 4*9 0*6 4 81",
    "5*40 0*3 5*11 0*3 5*15 0*5 5*8 0*3 5*6 0 5*42 0 5*7",
    "6*40 0*3 6*11 0*3 6*15 0*5 6*8 0*3 6*6 0 6*42 0 6*8",
    "",
    "",
};

// Splits a row on whitespace; each run is "code*count" or a bare code. Without a star, substr(0,
// npos) is the whole run and the count is 1. For example "0*6 82" gives six 0s and then one 82,
// and "" gives no cells.
std::vector<int> expandRuns(const std::string& runs) {
    std::vector<int> cells;
    std::istringstream in(runs);
    std::string run;
    while (in >> run) {
        const size_t star = run.find('*');
        const int code = std::stoi(run.substr(0, star));
        const int count = star == std::string::npos ? 1 : std::stoi(run.substr(star + 1));
        cells.insert(cells.end(), count, code);
    }
    return cells;
}

TEST(Catalogue, TheMapOf11IsStoredCellByCell) {
    Fixture f;
    // Fills the map with a byte that no row of kRuns11 holds, so a cell the build fails to write
    // cannot pass by chance.
    std::memset(f.g.tileMap, 0xEE, sizeof f.g.tileMap);   // nothing of an earlier map may survive
    f.build(1, 1, 0);
    for (int r = 0; r < kMapRows; ++r) {
        std::vector<int> want = expandRuns(kRuns11[r]);
        // 1-1 is 146 columns wide. Padding with 0 up to kMapColumns then also checks that every
        // column past that width was cleared.
        ASSERT_LE(want.size(), 146u) << "row " << r;
        want.resize(kMapColumns, 0);
        for (int c = 0; c < kMapColumns; ++c)
            ASSERT_EQ(f.g.tileMap[r][c], want[c]) << "row " << r << ", column " << c;
    }
}

TEST(Catalogue, Area11AsBuilt) {
    Fixture f;
    Game& g = f.g;
    f.build(1, 1, 0);
    // 1-1 has no music row, so the field music set in build is never stopped.
    EXPECT_TRUE(soundsOf(f.g).stopped().empty());   // 1-1 keeps the stage start's music
    EXPECT_EQ(g.stageTheme, 1);
    EXPECT_EQ(g.scrollLimit, 360000);
    EXPECT_EQ(g.player.x, 5600);
    EXPECT_EQ(g.player.y, 32000);

    struct B {
        int32_t x, y, type, content;
    } blocks[] = {{23200, 24900, 100, 0}, {37700, 24900, 102, 2}, {40600, 13300, 101, 0}, {101500, 22000, 110, 0},
                  {136300, 24900, 103, 0}, {171100, 24900, 112, 0}, {194300, 24900, 104, 0}};
    // The first seven block slots are the scripted ones, each with its own type and content. The
    // walk's tile blocks start at slot 7.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(g.blocks.x[i], blocks[i].x) << i;
        EXPECT_EQ(g.blocks.y[i], blocks[i].y) << i;
        EXPECT_EQ(g.blocks.type[i], blocks[i].type) << i;
        EXPECT_EQ(g.blocks.content[i], blocks[i].content) << i;
    }
    // 343 tile blocks follow, of the ground, brick, question, hard and invisible kinds.
    EXPECT_EQ(g.nextBlock, 350);
    // 7 scripted blocks plus 343 from the walk give nextBlock 350. Every walked slot must be
    // filled, and the set collects which tile types turned up.
    std::set<int32_t> tileTypes;
    for (int i = 7; i < 350; ++i) {
        EXPECT_NE(g.blocks.x[i], kEmptyX) << i;
        tileTypes.insert(g.blocks.type[i]);
    }
    EXPECT_EQ(tileTypes, (std::set<int32_t>{1, 2, 4, 5, 6, 7}));
    // The slot just past the counter stays empty: the walk writes nothing beyond it.
    EXPECT_EQ(g.blocks.x[350], kEmptyX);

    struct F {
        int slot;
        int32_t x, y, width, height, kind;
    } fixtures[] = {
        {0, 58500, -6000, 5000, 70000, 100}, {1, 156100, -6000, 7000, 70000, 101}, {2, 325800, -6000, 3000, 70000, 102},
        {3, 339300, 3100, 15000, 3000, 103}, {4, 362500, -6000, 9000, 70000, 101}, {28, 84600, 24900, 6000, 11800, 50},
        {6, 142100, 13300, 8999, 3000, 51},  {7, 208800, 36500, 14999, 3000, 52},
    };
    // Scripted fixtures sit in slots 0-4, 6 and 7, and one sits at fixed slot 28. Slot 5 between
    // them is left empty, and every scripted one has variant and state 0.
    for (const F& x : fixtures) {
        EXPECT_EQ(g.fixtures.x[x.slot], x.x) << x.slot;
        EXPECT_EQ(g.fixtures.y[x.slot], x.y) << x.slot;
        EXPECT_EQ(g.fixtures.width[x.slot], x.width) << x.slot;
        EXPECT_EQ(g.fixtures.height[x.slot], x.height) << x.slot;
        EXPECT_EQ(g.fixtures.kind[x.slot], x.kind) << x.slot;
        EXPECT_EQ(g.fixtures.variant[x.slot], 0) << x.slot;
        EXPECT_EQ(g.fixtures.state[x.slot], 0) << x.slot;
    }
    EXPECT_EQ(g.fixtures.x[5], kEmptyX);
    // The builder's ten: three pipe mouths, five pipe bodies, the checkpoint
    // and the goal pole, in map order from slot 8.
    EXPECT_EQ(g.nextFixture, 18);
    // In map order, column by column. Column 20 holds a 40 in row 10 and 41s in rows 11 and 12,
    // giving kinds 1, 2, 2 in slots 8-10. The checkpoint in column 66 comes next (500), and the
    // goal pole in column 123 comes last (300).
    const int32_t tileKinds[] = {1, 2, 2, 500, 1, 2, 2, 1, 2, 300};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(g.fixtures.kind[8 + i], tileKinds[i]) << 8 + i;
    EXPECT_EQ(g.fixtures.x[8], 20 * 2900);         // the pipe mouth at column 20
    EXPECT_EQ(g.fixtures.x[11], 66 * 2900);        // the checkpoint: row 7, column 66
    // The builder places a cell at column*2900 across and row*2900 - 1200 down. Row 7 therefore
    // gives 20300 - 1200 = 19100.
    EXPECT_EQ(g.fixtures.y[11], 7 * 2900 - 1200);
    EXPECT_EQ(g.fixtures.x[17], 123 * 2900);       // the goal pole: row 2, column 123
    // A pole read from row 2 is given height 30000, as the builder tests show.
    EXPECT_EQ(g.fixtures.height[17], 30000);
    EXPECT_EQ(g.fixtures.x[18], kEmptyX);

    // Two scripted spawn points come first, so the walk's spawn points start at slot 2.
    EXPECT_EQ(g.enemySpawns.x[0], 78300);
    EXPECT_EQ(g.enemySpawns.y[0], 24900);
    EXPECT_EQ(g.enemySpawns.type[0], 0);
    EXPECT_EQ(g.enemySpawns.x[1], 298700);
    EXPECT_EQ(g.enemySpawns.y[1], 14300);
    EXPECT_EQ(g.enemySpawns.type[1], 80);
    // Nine tile spawn points in slots 2-10; the one of type 1 is the
    // seventh in map order (row 12, column 66).
    EXPECT_EQ(g.nextEnemySpawn, 11);
    // The spawn columns in walk order are 10, 16, 48, 52, 61, 63 and 66. The 51 in column 66 is
    // the seventh, so its type 1 lands in slot 2 + 6 = 8.
    for (int i = 2; i <= 10; ++i) EXPECT_EQ(g.enemySpawns.type[i], i == 8 ? 1 : 0) << i;
    EXPECT_EQ(g.enemySpawns.x[8], 66 * 2900);

    // Backdrop codes 80-89 give kinds 0-9, and 1-1's backdrop cells use only 80-83.
    EXPECT_EQ(g.nextBackdrop, 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_GE(g.backdrops.kind[i], 0) << i;
        EXPECT_LE(g.backdrops.kind[i], 3) << i;
    }
    EXPECT_EQ(g.nextLift, 0);
}

// ---- Selection and settings ----

TEST(Catalogue, EveryAreaHasItsSettings) {
    // Fake handles are numbered from 1 in the order the test support hands them out. Field is
    // therefore 1, which is also the music build sets before each build.
    enum { Field = 1, Dungeon, Star4, Castle };   // the fake sound handles of the music
    struct Case {
        int32_t world, level, area;
        int music;   // 0: not switched
        int32_t theme, scrollLimit, startX, startY;
    } cases[] = {
        {1, 1, 0, 0, 1, 360000, 5600, 32000},        {1, 2, 0, Field, 1, 0, 5600, 32000},
        {1, 2, 1, Dungeon, 2, 408000, 6000, 3000},   {1, 2, 2, Field, 1, 100000, 7500, 27000},
        {1, 3, 0, Field, 1, 390000, 5600, 32000},    {1, 3, 1, Dungeon, 2, 0, 6000, 6000},
        {1, 3, 5, Star4, 3, 0, 3000, 33000},         {1, 4, 0, Castle, 4, 440000, 12000, 6000},
        {2, 1, 0, Field, 1, 272600, 5600, 32000},    {2, 2, 0, Field, 1, 0, 5600, 32000},
        {2, 2, 1, Dungeon, 2, 342200, 7500, 9000},   {2, 2, 2, Field, 1, 60000, 7500, 27000},
        {2, 3, 0, Field, 1, 310300, 7500, 24000},    {2, 4, 0, Castle, 4, 60900, 7500, 12000},
        {2, 4, 1, Castle, 4, 5800, 4500, 33000},     {2, 4, 2, Castle, 4, 316100, 4500, 33000},
        {3, 1, 0, Field, 5, 269700, 5600, 32000},
    };
    // A fresh Fixture for each key, so no map, counter or sound log carries over from one case to
    // the next.
    for (const Case& c : cases) {
        Fixture f;
        f.build(c.world, c.level, c.area);
        SCOPED_TRACE(testing::Message() << c.world << "-" << c.level << "-" << c.area);
        // With no music row the field music stays. A switch stops exactly the field handle, and no
        // build ever starts a sound itself.
        EXPECT_EQ(f.g.currentBgm, c.music ? c.music : Field);
        if (c.music) {
            EXPECT_EQ(soundsOf(f.g).stopped(), std::vector<int32_t>{Field});
        }
        EXPECT_TRUE(soundsOf(f.g).played().empty());
        EXPECT_EQ(f.g.stageTheme, c.theme);
        EXPECT_EQ(f.g.scrollLimit, c.scrollLimit);
        EXPECT_EQ(f.g.player.x, c.startX);
        EXPECT_EQ(f.g.player.y, c.startY);
    }
    // Seventeen entries, which matches the cases: every area in the catalogue has its settings
    // checked here.
    EXPECT_EQ(stageAreas().size(), 17u);
}

// Keys other than an area's first build that area. After the build stageArea reads 0 again, so a
// later rebuild takes the main area's plain start.
TEST(Catalogue, SharedKeysBuildTheMainAreaAndResetTheArea) {
    struct Case {
        int32_t world, level, area;
        int32_t startX, startY, scrollLimit;
    } cases[] = {
        {1, 3, 6, 5600, 32000, 390000},    // back from the bonus area's pipe, as 1-3's main area
        {2, 4, 10, 19500, 33000, 60900},   // 2-4's main area entered at its exit
        {2, 4, 12, 19500, 33000, 60900},
        {2, 4, 0, 7500, 12000, 60900},
        {1, 3, 1, 6000, 6000, 0},          // the room resets the area for the next rebuild
        {1, 4, 0, 12000, 6000, 440000},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.build(c.world, c.level, c.area);
        SCOPED_TRACE(testing::Message() << c.world << "-" << c.level << "-" << c.area);
        EXPECT_EQ(f.g.stageArea, 0);
        EXPECT_EQ(f.g.player.x, c.startX);
        EXPECT_EQ(f.g.player.y, c.startY);
        EXPECT_EQ(f.g.scrollLimit, c.scrollLimit);
    }
}

// Building bonus area 1-3-5 sets bonusReturn and keeps area 5. The pipe back (1-3-6) then starts
// at the exit, drops the passed checkpoints and clears bonusReturn. Because of that, the next
// plain 1-3-0 build is back at 5600/32000.
TEST(Catalogue, BonusAreaReturnStartsAtItsExitOnce) {
    Fixture f;
    Game& g = f.g;
    f.build(1, 3, 5);
    EXPECT_EQ(g.bonusReturn, 1);
    EXPECT_EQ(g.stageArea, 5);
    g.checkpointsPassed = 1;
    f.build(1, 3, 6);
    EXPECT_EQ(g.player.x, 4500);
    EXPECT_EQ(g.player.y, -3000);
    EXPECT_EQ(g.checkpointsPassed, 0);
    EXPECT_EQ(g.bonusReturn, 0);
    f.build(1, 3, 0);
    EXPECT_EQ(g.player.x, 5600);
    EXPECT_EQ(g.player.y, 32000);
}

// The 1-1 build first leaves its map in tileMap. scrollLimit 5 and clearSounds make sure that what
// the second build shows was written by that build.
TEST(Catalogue, AKeyWithoutAnAreaBuildsThePreviousMapAgainWithNothingScripted) {
    struct Case {
        int32_t world, level, area;
    } cases[] = {{1, 1, 1}, {3, 2, 0}, {2, 3, 1}};
    for (const Case& c : cases) {
        Fixture f;
        Game& g = f.g;
        f.build(1, 1, 0);
        g.scrollLimit = 5;
        clearSounds(f.g);
        f.build(c.world, c.level, c.area);
        SCOPED_TRACE(testing::Message() << c.world << "-" << c.level << "-" << c.area);
        EXPECT_EQ(g.scrollLimit, 360000);
        EXPECT_EQ(g.stageArea, c.area);
        EXPECT_EQ(g.stageTheme, 1);
        EXPECT_EQ(g.currentBgm, g.assets.sound.field);
        EXPECT_TRUE(soundsOf(f.g).stopped().empty());
        // The map's objects again, from slot 0: no scripted ones before them.
        EXPECT_EQ(g.nextBlock, 343);
        EXPECT_EQ(g.blocks.type[0], 5);   // column 0, row 13
        EXPECT_EQ(g.nextFixture, 10);
        EXPECT_EQ(g.fixtures.x[28], kEmptyX);
        EXPECT_EQ(g.nextEnemySpawn, 9);
        EXPECT_EQ(g.tileMap[13][0], 5);
    }
}

// Across all definitions, each (world, level, area) triple may appear in at most one areas list.
TEST(Catalogue, EveryKeyAnswersToOneArea) {
    std::set<std::vector<int32_t>> keys;
    for (const AreaDefinition& d : stageAreas())
        for (int32_t a : d.areas) EXPECT_TRUE(keys.insert({d.world, d.level, a}).second) << d.world << d.level << a;
}

TEST(Catalogue, NamesItsStagesAndAreasInTheOrderOfPlay) {
    const char* const areas[] = {"1-1-0", "1-2-0", "1-2-1", "1-2-2", "1-3-0", "1-3-1", "1-3-5", "1-4-0", "2-1-0",
                                 "2-2-0", "2-2-1", "2-2-2", "2-3-0", "2-4-0", "2-4-1", "2-4-2", "3-1-0"};
    const char* const stages[] = {"1-1", "1-2", "1-3", "1-4", "2-1", "2-2", "2-3", "2-4", "3-1"};
    // The catalogue lists 17 areas and 9 stages. Each stage's index is its place in the list, and
    // each area names its stage by the first three characters of its name.
    ASSERT_EQ(catalogueAreas().size(), std::size(areas));
    ASSERT_EQ(catalogueStages().size(), std::size(stages));
    for (size_t s = 0; s < std::size(stages); ++s) {
        EXPECT_EQ(catalogueStages()[s].name, stages[s]);
        EXPECT_EQ(catalogueStageIndex(catalogueStages()[s].world, catalogueStages()[s].level), int32_t(s));
    }
    for (size_t i = 0; i < std::size(areas); ++i) {
        const CatalogueArea& a = catalogueAreas()[i];
        EXPECT_EQ(a.name, areas[i]);
        EXPECT_EQ(areaKeyName(a.key), areas[i]);
        EXPECT_EQ(catalogueAreaIndex(a.key), int32_t(i));
        EXPECT_EQ(a.name.substr(0, 3), catalogueStages()[a.stage].name);
        EXPECT_EQ(findAreaDefinition(a.key), a.definition);
    }
    // Other starts in a main area are part of it.
    const std::pair<AreaKey, const char*> aliases[] = {
        {{1, 3, 6}, "1-3-0"}, {{2, 4, 10}, "2-4-0"}, {{2, 4, 12}, "2-4-0"}, {{1, 1, 1}, ""}, {{0, 0, 0}, ""}};
    for (const auto& [key, name] : aliases) EXPECT_EQ(catalogueAreaName(key), name) << areaKeyName(key);
    // 3-2 has no definition, so the lookup gives null and the stage index is -1.
    EXPECT_EQ(findAreaDefinition({3, 2, 0}), nullptr);
    EXPECT_EQ(catalogueStageIndex(3, 2), -1);
}

TEST(Catalogue, AreaKeysAreReadAsTheirNamesWrite) {
    const std::pair<const char*, AreaKey> good[] = {{"1-2-1", {1, 2, 1}}, {"2-4-12", {2, 4, 12}}, {"1-3", {1, 3, 0}},
                                                    {"0-0-0", {0, 0, 0}}};
    for (const auto& [text, key] : good) {
        // k is preset to 9-9-9, so each good parse must write all three parts. A two-part key
        // reads with area 0.
        AreaKey k{9, 9, 9};
        EXPECT_TRUE(parseAreaKey(text, k)) << text;
        EXPECT_EQ(k, key) << text;
    }
    // A key is refused if it has a missing or extra part, an empty or signed part, a non-number,
    // an area of 1000, or spaces at either end.
    for (const char* bad : {"", "1", "1-2-3-4", "1--2", "-1-2", "1-2-x", "1-2-1000", " 1-2-1", "1-2-1 "}) {
        AreaKey k;
        EXPECT_FALSE(parseAreaKey(bad, k)) << bad;
    }
}

// Play state is left nonzero before entering, to show that entering resets it.
TEST(Catalogue, EnteringAStageShowsItsIntroAsTheTitleWould) {
    Fixture f;
    Game& g = f.g;
    g.gameMode = kModePlay, g.lives = 0, g.checkpointsPassed = 3, g.modeTimer = 17, g.stageReady = 1;
    g.randomStageMode = 1;
    enterStage(g, {2, 4, 10});
    EXPECT_EQ(g.gameMode, kModeIntro);
    // The key is kept as given, 2-4-10: 200 + 40 + 10 = 250. It is reset to area 0 only when the
    // area is built.
    EXPECT_EQ(g.stageWorld * 100 + g.stageLevel * 10 + g.stageArea, 250);
    EXPECT_EQ(g.lives, 2);
    EXPECT_EQ(g.checkpointsPassed, 0);
    EXPECT_EQ(g.modeTimer, 0);
    EXPECT_EQ(g.stageReady, 0);
    EXPECT_EQ(g.randomStageMode, 0);
}

// Starts with checkpoints passed, random mode on and a scrolled camera. Building alone must undo
// each of these and leave the player standing at the area's own start.
TEST(Catalogue, AnAreaBuiltAloneHasEverythingPlacedAndThePlayerAtItsStart) {
    Fixture f;
    Game& g = f.g;
    g.checkpointsPassed = 2, g.randomStageMode = 1, g.scrollX = 12345;
    buildAreaAlone(g, {2, 4, 12});
    EXPECT_EQ(g.gameMode, kModePlay);
    EXPECT_EQ(g.stageReady, 1);
    EXPECT_EQ(g.randomStageMode, 0);
    EXPECT_EQ(g.scrollX, 0);
    EXPECT_EQ(g.player.x, 19500);   // 2-4's main area entered at its exit
    EXPECT_EQ(g.player.y, 33000);
    EXPECT_EQ(g.player.onGround, 1);
    EXPECT_GT(g.nextBlock, 0);
    // The same tables as the stage start builds.
    Fixture start;
    start.build(2, 4, 12);
    // The tables are compared byte for byte with a stage start built for the same key, so building
    // alone clears and fills every slot the same way.
    EXPECT_EQ(std::memcmp(&g.blocks, &start.g.blocks, sizeof g.blocks), 0);
    EXPECT_EQ(std::memcmp(&g.fixtures, &start.g.fixtures, sizeof g.fixtures), 0);
    EXPECT_EQ(std::memcmp(&g.enemySpawns, &start.g.enemySpawns, sizeof g.enemySpawns), 0);
}

}  // namespace
