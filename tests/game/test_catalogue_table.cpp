// Every stage area against the fixed facts of its definition: settings, the
// number and kinds of scripted objects, the slots that behaviours address,
// the ways between areas and the hint texts. The cells of the maps and the
// places of most objects are the level design's own; these facts are not.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "tests/support/frame_io.h"
#include "game/stage/stage.h"

namespace {

enum Music { kField, kDungeon, kStar4, kCastle };

struct AreaFacts {
    int32_t world, level, area;
    Music music;
    int32_t theme, scrollLimit, startX, startY, columns;
    std::vector<int32_t> blockTypes, fixtureKinds, liftKinds, spawnTypes, backdropKinds, hints;
};

// The scripted objects of each area, as multisets of their kinds.
const std::vector<AreaFacts> kAreas = {
    {1, 1, 0, kField, 1, 360000, 5600, 32000, 146,
     {100, 101, 102, 103, 104, 110, 112}, {50, 51, 52, 100, 101, 101, 102, 103}, {}, {0, 80}, {}, {}},
    {1, 2, 0, kField, 1, 0, 5600, 32000, 146, {114, 300}, {40, 50, 100}, {}, {}, {}, {1}},
    {1, 2, 1, kDungeon, 2, 408000, 6000, 3000, 158,
     {1, 1, 1, 1, 1, 1, 1, 1, 101, 102, 102, 104, 114},
     {1, 40, 50, 50, 50, 50, 51, 51, 51, 52, 52, 52, 102, 102, 102, 180}, {0, 0, 0, 0}, {80, 82, 105}, {}, {}},
    {1, 2, 2, kField, 1, 100000, 7500, 27000, 146, {}, {50, 102}, {}, {85}, {}, {}},
    {1, 3, 0, kField, 1, 390000, 5600, 32000, 152,
     {1, 7, 101, 101, 115, 115, 115, 116, 117, 117, 117, 120, 300, 300, 301}, {50, 52, 102, 103, 104},
     {0, 1, 2, 10, 10, 12, 15}, {4, 6, 80, 82, 105}, {}, {2, 4}},
    {1, 3, 1, kDungeon, 2, 0, 6000, 6000, 21, {}, {}, {}, {}, {}, {}},
    {1, 3, 5, kStar4, 3, 0, 3000, 33000, 21, {112, 300}, {50}, {}, {}, {}, {3}},
    {1, 4, 0, kCastle, 4, 440000, 12000, 6000, 173,
     {5, 5, 7, 101, 101, 102, 114, 115, 115, 115, 117, 120, 124, 130, 140, 141, 142, 300},
     {51, 51, 52, 102, 102, 102, 105, 200, 200}, {0, 21}, {30, 31, 80, 82, 86, 86, 87, 87, 87, 87, 87},
     {6, 6, 100}, {5}},
    {2, 1, 0, kField, 1, 272600, 5600, 32000, 113, {4, 4, 4, 4, 4, 4, 102, 110, 114, 300, 300},
     {51, 52, 52, 52}, {}, {4, 80, 80, 80, 80, 82}, {}, {6, 7}},
    {2, 2, 0, kField, 1, 0, 5600, 32000, 17, {110}, {50, 52, 100, 101}, {}, {}, {}, {}},
    {2, 2, 1, kDungeon, 2, 342200, 7500, 9000, 136,
     {4, 4, 4, 115, 115, 115, 115, 115, 115, 115, 115, 115, 115}, {0, 0, 40, 40, 52, 52, 52, 105}, {},
     {7, 82, 82, 86, 86, 87, 87, 87, 88, 88, 88}, {}, {}},
    {2, 2, 2, kField, 1, 60000, 7500, 27000, 38, {}, {}, {},
     {82, 82, 82, 82, 82, 82, 82, 82, 82, 82, 82, 82}, {}, {}},
    {2, 3, 0, kField, 1, 310300, 7500, 24000, 124, {4, 4, 4, 4, 4, 4, 115, 115, 115, 120, 300}, {},
     {1, 10, 10, 10, 10}, {80}, {}, {8}},
    {2, 4, 0, kCastle, 4, 60900, 7500, 12000, 38, {5, 5, 5, 5, 5}, {50, 50, 52}, {}, {86, 87}, {}, {}},
    {2, 4, 1, kCastle, 4, 5800, 4500, 33000, 19, {115, 115, 115}, {0, 40, 52, 52}, {}, {}, {}, {}},
    {2, 4, 2, kCastle, 4, 316100, 4500, 33000, 131, {5, 5, 5, 115, 140, 141, 142, 300},
     {50, 50, 51, 52, 52, 102, 104}, {0, 21},
     {30, 80, 82, 82, 82, 82, 86, 86, 86, 87, 87, 87, 88, 88, 88, 88, 88}, {}, {9}},
    {3, 1, 0, kField, 5, 269700, 5600, 32000, 115, {115, 115, 300}, {52, 52}, {3}, {6, 80, 82, 82, 87, 88}, {},
     {10}},
};

// Owns a fresh game from newGame(1) on the heap and runs only the stage definition loader on it.
// The game member is declared before g, so g binds to an object that already exists; swapping the
// two declarations would bind g to an empty pointer.
struct Built {
    std::unique_ptr<Game> game = std::make_unique<Game>(newGame(1));
    Game& g = *game;

    // The catalogue alone, as the stage start runs it: the tables hold only
    // the scripted objects afterwards.
    Built(int32_t w, int32_t l, int32_t a, int32_t bonusReturn = 0) {
        // These presets are what the loader finds before it runs. An area whose definition leaves
        // a setting alone keeps the preset, so its expected facts read field music, theme 1, start
        // 5600/32000 or scroll limit 360000.
        useFakeSounds(g);
        g.currentBgm = g.assets.sound.field;
        g.stageTheme = 1;
        g.player.x = 5600, g.player.y = 32000;
        g.stageWorld = w, g.stageLevel = l, g.stageArea = a, g.bonusReturn = bonusReturn;
        // Emptying the tables first means every used slot afterwards comes from the definition,
        // which kindsOfUsed and the slot checks rely on.
        clearWorldTables(g);
        // Set after the clearing, so the loader always sees 360000 here, whatever the clearing
        // does to the field.
        g.scrollLimit = 360000;
        loadStageDefinition(g);
    }
    // Maps a Music value to its sound handle by array index, so the enum order must match this
    // array; the four enumerators keep the index within 0..3.
    int32_t music(Music m) const {
        const int32_t h[] = {g.assets.sound.field, g.assets.sound.dungeon, g.assets.sound.star4,
                             g.assets.sound.castle};
        return h[m];
    }
};

// A slot counts as used when its x is not kEmptyX, and only used slots contribute their kind. The
// result is sorted so that comparing it with a sorted expectation checks a multiset: x = {kEmptyX,
// 10, 20} with kind = {5, 3, 3} gives {3, 3}.
template <size_t N>
std::vector<int32_t> kindsOfUsed(const int32_t (&x)[N], const int32_t (&kind)[N]) {
    std::vector<int32_t> out;
    for (size_t i = 0; i < N; ++i)
        if (x[i] != kEmptyX) out.push_back(kind[i]);
    std::sort(out.begin(), out.end());
    return out;
}

// Takes its argument by value, so the caller's table entry stays in its written order.
std::vector<int32_t> sorted(std::vector<int32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Yields labels such as "1-2-0" for SCOPED_TRACE, so a failure names its area.
std::string name(const AreaFacts& f) {
    return std::to_string(f.world) + "-" + std::to_string(f.level) + "-" + std::to_string(f.area);
}

// Returns the first slot whose type and exact position all match, or -1. It does not test for
// kEmptyX, so it relies on the given position never matching an empty slot.
int32_t blockSlotOf(const Game& g, int32_t type, int32_t x, int32_t y) {
    for (int i = 0; i < kBlockSlots; ++i)
        if (g.blocks.type[i] == type && g.blocks.x[i] == x && g.blocks.y[i] == y) return i;
    return -1;
}

// Same search over the fixture table, matching kind and exact position, with -1 when nothing
// matches.
int32_t fixtureSlotOf(const Game& g, int32_t kind, int32_t x, int32_t y) {
    for (int i = 0; i < kFixtureSlots; ++i)
        if (g.fixtures.kind[i] == kind && g.fixtures.x[i] == x && g.fixtures.y[i] == y) return i;
    return -1;
}

}  // namespace

// Loads each area of kAreas on its own fresh game and compares settings and the multisets of
// object kinds.
TEST(CatalogueTable, EveryAreaHasItsSettingsAndScriptedObjects) {
    for (const AreaFacts& f : kAreas) {
        SCOPED_TRACE(name(f));
        Built b(f.world, f.level, f.area);
        const Game& g = b.g;
        EXPECT_EQ(g.currentBgm, b.music(f.music));
        EXPECT_EQ(g.stageTheme, f.theme);
        EXPECT_EQ(g.scrollLimit, f.scrollLimit);
        EXPECT_EQ(g.player.x, f.startX);
        EXPECT_EQ(g.player.y, f.startY);
        EXPECT_EQ(kindsOfUsed(g.blocks.x, g.blocks.type), sorted(f.blockTypes));
        EXPECT_EQ(kindsOfUsed(g.fixtures.x, g.fixtures.kind), sorted(f.fixtureKinds));
        EXPECT_EQ(kindsOfUsed(g.lifts.x, g.lifts.kind), sorted(f.liftKinds));
        EXPECT_EQ(kindsOfUsed(g.backdrops.x, g.backdrops.kind), sorted(f.backdropKinds));
        std::vector<int32_t> spawns = kindsOfUsed(g.enemySpawns.x, g.enemySpawns.type);
        // For 2-3 the spawn multiset must contain the listed kinds; std::includes works on sorted
        // ranges, so both sides are sorted. At most one extra spawn is allowed beyond the list.
        if (f.world == 2 && f.level == 3) {
            // The odd slot of this area may hold one more point: what it holds is the design's choice.
            std::vector<int32_t> listed = sorted(f.spawnTypes);
            EXPECT_TRUE(std::includes(spawns.begin(), spawns.end(), listed.begin(), listed.end()));
            EXPECT_LE(spawns.size(), listed.size() + 1);
        } else {
            EXPECT_EQ(spawns, sorted(f.spawnTypes));
        }
        // Hints are the contents of used type-300 blocks, and only contents up to 100 count. For
        // 1-3-0 the two hint blocks hold 2 and 4, matching its {2, 4}.
        std::vector<int32_t> hints;
        for (int i = 0; i < kBlockSlots; ++i)
            if (g.blocks.x[i] != kEmptyX && g.blocks.type[i] == 300 && g.blocks.content[i] <= 100)
                hints.push_back(g.blocks.content[i]);
        EXPECT_EQ(sorted(hints), sorted(f.hints));
    }
}

// Every nonzero tile must be in the allowed list, and the rightmost nonzero column fixes the
// area's width.
TEST(CatalogueTable, EveryMapUsesItsColumnsAndOnlyTheShippedTileCodes) {
    const std::vector<int32_t> allowed = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 30, 40, 41, 44, 50, 51,
                                          52, 54, 56, 57, 58, 59, 60, 80, 81, 82, 83, 84, 85, 86, 97, 98, 99};
    for (const AreaFacts& f : kAreas) {
        SCOPED_TRACE(name(f));
        Built b(f.world, f.level, f.area);
        // Starting at -1 makes a map with no nonzero tiles count as 0 columns.
        int32_t lastUsed = -1;
        for (int r = 0; r < kMapRows; ++r)
            for (int c = 0; c < kMapColumns; ++c) {
                uint8_t code = b.g.tileMap[r][c];
                // Code 0 is skipped, so empty cells neither fail the check nor widen the map.
                if (code == 0) continue;
                lastUsed = std::max(lastUsed, c);
                EXPECT_NE(std::find(allowed.begin(), allowed.end(), code), allowed.end())
                    << "code " << int(code) << " at row " << r << ", column " << c;
            }
        // For 1-1-0, 146 columns means column 145 holds the last nonzero tile.
        EXPECT_EQ(lastUsed + 1, f.columns);
    }
}

// These objects are addressed by slot index, so reordering their entries in a definition moves
// them and breaks the behaviours that use those indices.
TEST(CatalogueTable, FixedSlotsHoldWhatBehavioursAddress) {
    {
        Built b(1, 2, 0);
        EXPECT_EQ(b.g.blocks.type[1], 114);
        EXPECT_EQ(b.g.blocks.x[1], 37700);
        EXPECT_EQ(b.g.blocks.y[1], 22000);
    }
    {
        Built b(1, 2, 1);
        const Game& g = b.g;
        EXPECT_EQ(g.fixtures.kind[26], 180);
        EXPECT_EQ(g.fixtures.x[26], 297200);
        EXPECT_EQ(g.fixtures.y[26], 22900);
        EXPECT_EQ(g.fixtures.width[26], 3000);
        EXPECT_EQ(g.fixtures.height[26], 3000);
        EXPECT_EQ(g.fixtures.state[26], 48);
        EXPECT_EQ(g.fixtures.counter[26], 0);
        // Slots 27 to 29 hold kind-51 fixtures with variants 0, 1 and 2, in that slot order.
        for (int s : {27, 28, 29}) EXPECT_EQ(g.fixtures.kind[s], 51) << s;
        EXPECT_EQ(g.fixtures.variant[27], 0);
        EXPECT_EQ(g.fixtures.variant[28], 1);
        EXPECT_EQ(g.fixtures.variant[29], 2);
        // Lift slots 10 and 11 carry identical special, motion, vy and width values.
        for (int s : {10, 11}) {
            EXPECT_EQ(g.lifts.special[s], 1) << s;
            EXPECT_EQ(g.lifts.motion[s], 5) << s;
            EXPECT_EQ(g.lifts.vy[s], 300) << s;
            EXPECT_EQ(g.lifts.width[s], 9000) << s;
        }
    }
    {
        Built b(1, 3, 0);
        const Game& g = b.g;
        EXPECT_EQ(g.blocks.type[0], 1);
        EXPECT_EQ(g.blocks.x[0], 63800);
        EXPECT_EQ(g.blocks.y[0], 7500);
        EXPECT_EQ(g.blocks.type[6], 7);
        EXPECT_EQ(g.blocks.x[6], 214600);
        EXPECT_EQ(g.blocks.y[6], 24900);
        EXPECT_EQ(g.blocks.type[7], 300);
        EXPECT_EQ(g.blocks.content[7], 2);
        EXPECT_EQ(g.blocks.x[7], 81200);
        EXPECT_EQ(g.blocks.y[7], 24900);
        EXPECT_EQ(g.blocks.type[9], 300);
        EXPECT_EQ(g.blocks.content[9], 4);
        EXPECT_EQ(g.blocks.x[9], 203000);
        EXPECT_EQ(g.blocks.y[9], 22000);
        bool zone = false;
        // The zone may sit in any slot; only its existence is required.
        for (int i = 0; i < kFixtureSlots; ++i) zone |= g.fixtures.kind[i] == 103 && g.fixtures.variant[i] == 1;
        EXPECT_TRUE(zone) << "a kind-103 zone of variant 1 sets off the sliding hint block";
    }
    {
        Built b(1, 4, 0);
        const Game& g = b.g;
        EXPECT_EQ(g.blocks.type[0], 130);
        EXPECT_EQ(g.blocks.content[0], 1);
        EXPECT_EQ(g.blocks.type[1], 5);
        EXPECT_EQ(g.blocks.x[1], 98600);
        EXPECT_EQ(g.blocks.y[1], 24900);
        EXPECT_EQ(g.blocks.type[2], 5);
        EXPECT_EQ(g.blocks.x[2], 101500);
        EXPECT_EQ(g.blocks.y[2], 24900);
        EXPECT_EQ(g.enemySpawns.type[3], 87);
        EXPECT_EQ(g.enemySpawns.variant[3], 110);
        EXPECT_EQ(g.enemySpawns.x[3], 137800);
        EXPECT_EQ(g.enemySpawns.y[3], 26400);
        EXPECT_EQ(g.lifts.kind[20], 21);
        EXPECT_EQ(g.lifts.width[20], 37000);
        EXPECT_EQ(g.lifts.x[20], 345400);
        EXPECT_EQ(g.lifts.y[20], 27800);
        bool clearZone = false;
        for (int i = 0; i < kFixtureSlots; ++i)
            clearZone |= g.fixtures.kind[i] == 102 && g.fixtures.variant[i] == 30;
        EXPECT_TRUE(clearZone) << "the stage-clear zone to world 2";
    }
    {
        Built b(2, 2, 1);
        const Game& g = b.g;
        EXPECT_EQ(g.blocks.type[1], 4);
        EXPECT_EQ(g.blocks.x[1], 5800);
        EXPECT_EQ(g.blocks.y[1], 24900);
        EXPECT_EQ(g.blocks.type[2], 4);
        EXPECT_EQ(g.blocks.x[2], 8700);
        EXPECT_EQ(g.blocks.y[2], 24900);
    }
    {
        Built b(2, 4, 2);
        const Game& g = b.g;
        EXPECT_EQ(g.lifts.kind[20], 21);
        EXPECT_EQ(g.lifts.width[20], 36000);
        EXPECT_EQ(g.lifts.x[20], 281300);
        EXPECT_EQ(g.lifts.y[20], 33600);
        // In 2-4-2 the next free lift index is 21, one past the wide kind-21 lift in slot 20.
        EXPECT_EQ(g.nextLift, 21);
    }
    {
        Built b(3, 1, 0);
        // In 3-1-0 the counter stays at 0 even though slot 0 is filled, so the counter does not
        // follow occupancy here.
        EXPECT_EQ(b.g.nextLift, 0);
        EXPECT_NE(b.g.lifts.x[0], kEmptyX);
    }
    {
        Built b(2, 1, 0);
        // In 2-1-0 the blocks fill the even slots 0 to 20, the odd slots up to 21 stay empty, and
        // the next block index is 22.
        EXPECT_EQ(b.g.nextBlock, 22);
        for (int s = 0; s <= 20; s += 2) EXPECT_NE(b.g.blocks.x[s], kEmptyX) << s;
        for (int s = 1; s <= 21; s += 2) EXPECT_EQ(b.g.blocks.x[s], kEmptyX) << s;
    }
}

TEST(CatalogueTable, WaysBetweenAreasStandWhereTheyLead) {
    struct Pipe {
        int32_t world, level, area, kind, x, y, variant;
    } pipes[] = {
        {1, 2, 0, 50, 41100, 24900, 1},  {1, 2, 1, 40, 374100, 19100, 2}, {1, 3, 0, 50, 189000, 27800, 1},
        {1, 3, 5, 50, 40595, 30700, 1},  {2, 2, 0, 50, 40600, 24900, 1},  {2, 2, 1, 40, 379900, 24900, 2},
        {2, 4, 0, 50, 98600, 13300, 1},  {2, 4, 0, 50, 78300, 36500, 6},  {2, 4, 1, 40, 43500, 30700, 2},
        {2, 4, 2, 50, 29000, 36500, 6},  {2, 4, 2, 50, 168200, 36500, 6},
    };
    for (const Pipe& p : pipes) {
        SCOPED_TRACE(std::to_string(p.world) + "-" + std::to_string(p.level) + "-" + std::to_string(p.area) +
                     " pipe at " + std::to_string(p.x));
        Built b(p.world, p.level, p.area);
        // A way is found by kind and exact position, and its variant is read only when it is
        // found. A missing way therefore gives one failure instead of an index of -1.
        int32_t slot = fixtureSlotOf(b.g, p.kind, p.x, p.y);
        EXPECT_GE(slot, 0);
        if (slot >= 0) {
            EXPECT_EQ(b.g.fixtures.variant[slot], p.variant);
        }
    }
    // The jump pads of 1-3 launch to area 5.
    Built b(1, 3, 0);
    for (int32_t x : {52200, 55100, 58000}) {
        int32_t slot = blockSlotOf(b.g, 117, x, 39400);
        EXPECT_GE(slot, 0) << x;
        if (slot >= 0) {
            EXPECT_EQ(b.g.blocks.content[slot], 0) << x;
        }
    }
    // The stage-clear switches.
    for (auto [w, l, a] : {std::tuple{1, 4, 0}, std::tuple{2, 4, 2}}) {
        Built s(w, l, a);
        // The maximum-type check only bounds the table. The loop below demands a used slot of type
        // exactly 140.
        EXPECT_GE(*std::max_element(s.g.blocks.type, s.g.blocks.type + kBlockSlots), 140);
        bool found = false;
        for (int i = 0; i < kBlockSlots; ++i) found |= s.g.blocks.x[i] != kEmptyX && s.g.blocks.type[i] == 140;
        EXPECT_TRUE(found) << w << "-" << l << "-" << a;
    }
    // Areas left by a goal pole have one in their map.
    for (auto [w, l, a] : {std::tuple{1, 1, 0}, std::tuple{1, 2, 2}, std::tuple{1, 3, 0}, std::tuple{2, 1, 0},
                           std::tuple{2, 2, 2}, std::tuple{2, 3, 0}, std::tuple{3, 1, 0}}) {
        Built s(w, l, a);
        bool pole = false;
        for (int r = 0; r < kMapRows; ++r)
            for (int c = 0; c < kMapColumns; ++c) pole |= s.g.tileMap[r][c] == 99;
        EXPECT_TRUE(pole) << w << "-" << l << "-" << a;
    }
}

// Some areas are loaded as another area, and the bonus return flag changes where 1-3-0 starts.
TEST(CatalogueTable, AreaResetsAndSharedDefinitions) {
    {
        Built b(1, 3, 1);
        EXPECT_EQ(b.g.stageArea, 0);
    }
    {
        Built b(1, 4, 0);
        EXPECT_EQ(b.g.stageArea, 0);
    }
    {
        Built b(1, 3, 5);
        EXPECT_EQ(b.g.bonusReturn, 1);
    }
    {
        Built b(1, 3, 6);   // built as the main area, from the bonus room's exit
        EXPECT_EQ(b.g.stageArea, 0);
    }
    {
        // With the bonus flag set, 1-3-0 starts at 4500/-3000 instead of its listed 5600/32000,
        // and the flag and passed checkpoints are cleared.
        Built b(1, 3, 0, 1);
        EXPECT_EQ(b.g.player.x, 4500);
        EXPECT_EQ(b.g.player.y, -3000);
        EXPECT_EQ(b.g.bonusReturn, 0);
        EXPECT_EQ(b.g.checkpointsPassed, 0);
    }
    // Areas 10 and 12 of world 2-4 both load as area 0 but start at 19500/33000, not the
    // 7500/12000 listed for 2-4-0.
    for (int32_t area : {10, 12}) {
        Built b(2, 4, area);
        EXPECT_EQ(b.g.stageArea, 0);
        EXPECT_EQ(b.g.player.x, 19500);
        EXPECT_EQ(b.g.player.y, 33000);
    }
}
