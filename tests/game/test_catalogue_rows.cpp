// The area text: every built-in area parses, the grid legend, the parser's
// messages, and what each kind of row does when an area is built.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "game/game.h"
#include "tests/support/frame_io.h"
#include "game/stage/area_text.h"
#include "game/stage/stage.h"
#include "game/stage/world.h"

namespace {

// A grid of `columns` empty cells for all 17 rows, with `cells` (a row's
// text) put into row `row`.
std::string grid(int columns, int row = -1, const std::string& cells = "") {
    // Writes the "map" line and then 17 lines of the form "r |cells|", where an empty cell is
    // "..". grid(2) row 0 is "0 |....|". Row `row` takes `cells` exactly as given, so a test can
    // pass a wrong length or an unknown token to provoke an error.
    std::string out = "map " + std::to_string(columns) + "\n";
    for (int r = 0; r < kMapRows; ++r) {
        std::string line = r == row ? cells : std::string(2 * columns, '.');
        out += std::to_string(r) + " |" + line + "|\n";
    }
    return out;
}

std::string readSource(const std::string& path) {
    // PELKIN_SOURCE_DIR is the source tree's root. If the file cannot be opened, the result is an
    // empty text, which then fails the comparison with the built-in copy.
    std::ifstream in(std::string(PELKIN_SOURCE_DIR) + "/" + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The shipped area files, in their order of play (the order the copy built
// into the program keeps).
std::vector<std::string> shippedAreaFiles() {
    std::vector<std::string> out;
    // The file names come from the same list, index by index, as the built-in texts. File i and
    // text i are therefore the same area.
    for (size_t i = 0; i < stageAreaTexts().size(); ++i) out.push_back("assets/areas/" + stageAreaFileName(i));
    return out;
}

TEST(AreaText, EveryShippedAreaParsesWithItsWidth) {
    struct Case {
        int32_t world, level, area, columns;
    } cases[] = {
        {1, 1, 0, 146}, {1, 2, 0, 146}, {1, 2, 1, 158}, {1, 2, 2, 146}, {1, 3, 0, 152}, {1, 3, 1, 21},
        {1, 3, 5, 21},  {1, 4, 0, 173}, {2, 1, 0, 113}, {2, 2, 0, 17},  {2, 2, 1, 136}, {2, 2, 2, 38},
        {2, 3, 0, 124}, {2, 4, 0, 38},  {2, 4, 1, 19},  {2, 4, 2, 131}, {3, 1, 0, 115},
    };
    // Read from the files, so that a mistake is named by its file and line
    // there; and built in as the same texts, in the same order.
    const std::vector<std::string> files = shippedAreaFiles();
    // Every shipped area must have its case, and case i describes file i.
    ASSERT_EQ(files.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string text = readSource(files[i]);
        // The file on disk and the copy built into the program must match exactly.
        EXPECT_EQ(text, stageAreaTexts()[i]) << files[i];
        AreaDefinition d;
        std::string error;
        ASSERT_TRUE(parseArea(text, files[i], d, error)) << error;
        // Every shipped file declares the current format version.
        EXPECT_EQ(d.version, kAreaFormatVersion) << files[i];
        const Case& c = cases[i];
        // The table's order is the search order.
        EXPECT_EQ(d.world, c.world) << i;
        EXPECT_EQ(d.level, c.level) << i;
        // areas.front() is the first area the key line names, which is the one the area is listed
        // under.
        EXPECT_EQ(d.areas.front(), c.area) << i;
        EXPECT_EQ(d.columns, c.columns) << i;
    }
}

// Read, then written: the same bytes, for every shipped file; and what is
// written reads as the same area.
TEST(AreaText, EveryShippedAreaIsWrittenBackAsItWasRead) {
    for (const std::string& file : shippedAreaFiles()) {
        const std::string text = readSource(file);
        AreaDefinition d, again;
        std::string error;
        ASSERT_TRUE(parseArea(text, file, d, error)) << error;
        // The text written from the parsed definition must reproduce the file exactly. Reading it
        // again must give the same map and the same number of rows.
        const std::string written = formatArea(d);
        EXPECT_EQ(written, text) << file;
        ASSERT_TRUE(parseArea(written, file, again, error)) << error;
        EXPECT_EQ(again.map, d.map) << file;
        ASSERT_EQ(again.rows.size(), d.rows.size()) << file;
    }
}

// The writer writes the values, not the text it read: a value changed in
// the definition is written (in the row's place, keeping its comment), a
// row added is written before the map, and an area made in code gets the
// plain layout with the format's first line.
TEST(AreaText, TheWriterWritesWhatTheDefinitionHolds) {
    // The text has a comment line, a theme row with extra spaces and a trailing comment, and a
    // spawn row with named fields. Row 13 of the map holds two cells, "##" and "%%".
    const std::string text = "pelkin-area 1\n# a test\nkey 1 1 0\ntheme   2   # the dark one\n"
                             "spawn  100 200 4 hold=3 variant=1\n" + grid(2, 13, "##%%");
    AreaDefinition d;
    std::string error;
    ASSERT_TRUE(parseArea(text, "a.area", d, error)) << error;
    // rows[0] is the theme row. Changing its value from 2 to 4 must keep its spacing and comment
    // in the written text.
    d.rows[0].arg[0] = 4;
    // The map is flat, row by row: the cell at row 13, column 1 is at index 13*kMapColumns + 1.
    d.map[13 * kMapColumns + 1] = 1;
    AreaRow block;
    block.kind = RowKind::Block;
    block.arg[0] = 2900, block.arg[1] = 1700, block.arg[2] = 100;
    // given is a bit mask of the fields a row set. Only those fields are written, so this row is
    // written with content=2 alone.
    block.field[kFieldContent] = 2, block.given = 1u << kFieldContent;
    d.rows.push_back(block);
    const std::string written = formatArea(d);
    EXPECT_NE(written.find("theme   4   # the dark one\n"), std::string::npos) << written;
    EXPECT_NE(written.find("spawn  100 200 4 hold=3 variant=1\nblock 2900 1700 100 content=2\nmap 2\n"),
              std::string::npos) << written;
    EXPECT_NE(written.find("13 |##Br|"), std::string::npos) << written;
    AreaDefinition again;
    ASSERT_TRUE(parseArea(written, "a.area", again, error)) << error;
    // Three rows read back: theme, spawn and the added block. The key and the map are not rows.
    ASSERT_EQ(again.rows.size(), 3u);
    EXPECT_EQ(again.rows[0].arg[0], 4);
    EXPECT_EQ(again.rows[2].get(kFieldContent), 2);
    EXPECT_EQ(again.cell(13, 1), 1);

    AreaDefinition made;
    // This definition was never read from text, so it has no layout and no comments to keep. It
    // answers to areas 0 and 7 and is one column wide.
    made.world = 3, made.level = 2, made.areas = {0, 7}, made.columns = 1;
    made.map.assign(static_cast<size_t>(kMapRows) * kMapColumns, 0);
    made.map[16 * kMapColumns] = 5;
    made.rows.push_back(again.rows[0]);
    const std::string plain = formatArea(made);
    EXPECT_EQ(plain.substr(0, 40), "pelkin-area 1\nkey 3 2 0 7\ntheme 4\nmap 1\n");
    EXPECT_NE(plain.find("\n16 |##|"), std::string::npos) << plain;
    ASSERT_TRUE(parseArea(plain, "made.area", again, error)) << error;
    EXPECT_EQ(again.cell(16, 0), 5);
}

TEST(AreaText, TheLegendNamesEveryCodeTheBuilderUsesOnceWithTwoCharacters) {
    std::set<std::string> tokens;
    std::set<int> codes;
    for (const TileToken& t : tileLegend()) {
        // Every legend token must be exactly two characters, and no token and no code may appear
        // twice.
        EXPECT_EQ(std::string(t.text).size(), 2u) << t.text;
        EXPECT_TRUE(tokens.insert(t.text).second) << "token twice: " << t.text;
        EXPECT_TRUE(codes.insert(t.code).second) << "code twice: " << int(t.code);
    }
    for (int code = 0; code <= 99; ++code) {
        // Each code the builder makes something from must have a token. So must 0 and the codes 97
        // and 98, which make nothing.
        const bool makesSomething = (code >= 1 && code <= 30) || code == 40 || code == 41 || code == 43 ||
                                    code == 44 || (code >= 50 && code <= 89) || code == 99;
        if (makesSomething || code == 0 || code == 97 || code == 98) {
            EXPECT_EQ(codes.count(code), 1u) << code;
        }
    }
    EXPECT_EQ(tileTokenOf(5), "##");
    EXPECT_EQ(tileTokenOf(54), "e4");
    // A code with no token gives an empty string.
    EXPECT_EQ(tileTokenOf(200), "");
}

TEST(AreaText, EveryLegendTokenReadsAsItsCode) {
    std::string row;
    for (const TileToken& t : tileLegend()) row += t.text;
    // One grid row holds every legend token in order, so column c must read back as the legend's
    // code c.
    const int columns = static_cast<int>(tileLegend().size());
    AreaDefinition d;
    std::string error;
    ASSERT_TRUE(parseArea("key 1 1 0\n" + grid(columns, 16, row), "test", d, error)) << error;
    for (int c = 0; c < columns; ++c) EXPECT_EQ(d.cell(16, c), tileLegend()[c].code) << tileLegend()[c].text;
    // A cell past the grid's width, or in a row left empty, reads as 0.
    EXPECT_EQ(d.cell(16, columns), 0);   // past the grid: empty
    EXPECT_EQ(d.cell(15, 0), 0);
}

TEST(AreaText, MistakesAreNamedWithTheirLineAndColumn) {
    // Each case must fail with exactly this message. Its form is "file:line:column: text", with
    // both line and column counted from 1.
    const std::string ok = grid(2);
    const std::string k = "key 1 1 0\n";
    struct Case {
        std::string text, message;
    } cases[] = {
        {"theme 1\n" + ok, "a.area:1:1: the area must begin with its 'key'"},
        {"key 1 1\n" + ok, "a.area:1:1: 'key' needs world, level and at least one area"},
        {"key 1 1 0\nkey 1 1 1\n" + ok, "a.area:2:1: a second 'key'"},
        {"key 1 1000 0\n" + ok, "a.area:1:7: level 1000 is out of range (0 to 999)"},
        {"pelkin-area 2\n" + k + ok, "a.area:1:13: area format 2 is not one this game reads (it reads 1)"},
        {"pelkin-area\n" + k + ok, "a.area:1:1: 'pelkin-area' takes the format's version"},
        {k + "pelkin-area 1\n" + ok, "a.area:2:1: 'pelkin-area' may only be the first line"},
        {k + "theme\n" + ok, "a.area:2:6: 'theme' takes 1 value(s), found 0"},
        {k + "  theme x\n" + ok, "a.area:2:9: bad number 'x'"},
        {k + "theme 6\n" + ok, "a.area:2:7: theme 6 is out of range (0 to 5)"},
        {k + "wobble 3\n" + ok, "a.area:2:1: unknown row 'wobble'"},
        {k + "music jazz\n" + ok, "a.area:2:7: unknown music 'jazz'"},
        {k + "set blok 0\n" + ok, "a.area:2:5: unknown counter 'blok'"},
        {k + "set lift 22\n" + ok, "a.area:2:1: the lift table has 21 slots"},
        {k + "set lift 21\nlift 0 0 100\n" + ok, "a.area:3:1: too many lift rows: the table has 21 slots"},
        {k + "block 23250 24900 100\n" + ok,
         "a.area:2:7: a block lies on whole pixels: x and y must be multiples of 100"},
        {k + "block 23200 24900 100 variant=1\n" + ok, "a.area:2:23: 'block' rows have no field 'variant'"},
        {k + "block@3 23200 24900 100\n" + ok, "a.area:2:1: 'block' rows take no slot"},
        {k + "fixture@31 0 0 1 1 5\n" + ok, "a.area:2:9: slot 31 is outside the table (0-30)"},
        {k + "lift@x 0 0 1\n" + ok, "a.area:2:6: bad slot in 'lift@x'"},
        {k + "spawn 0 0 4 variant=1 variant=2\n" + ok, "a.area:2:23: field 'variant' given twice"},
        {k + "spawn 0 0 4 variant=1 7\n" + ok, "a.area:2:23: '7' after a named field (write name=value)"},
        {k + "spawn 0 0 4 hold=x\n" + ok, "a.area:2:18: bad number 'x'"},
        // Objects outside the map, and tables past their slots.
        {k + "spawn 2931901 0 4\n" + ok, "a.area:2:7: x 2931901 lies outside the map (-29000 to 2931900)"},
        {k + "block 0 -29100 4\n" + ok, "a.area:2:9: y -29100 lies outside the map (-29000 to 78300)"},
        {k + "fixture 0 0 -1 5 3\n" + ok, "a.area:2:13: value -1 is out of range (0 to 2960900)"},
        {k + std::string(22, ' ') + "\n" + [] {
             std::string rows;
             for (int i = 0; i < 22; ++i) rows += "lift 0 0 100\n";
             return rows;
         }() + ok,
         "a.area:24:1: too many lift rows: the table has 21 slots"},
        // Notes of a player's area.
        {k + "#! next ../x.area\n" + ok,
         "a.area:2:9: '#! next' names another .area file of the same folder, without a path"},
        {k + "#! colour red\n" + ok, "a.area:2:4: unknown '#! colour' (name, author or next)"},
        {k + "#! name\n" + ok, "a.area:2:4: '#! name' needs a value"},
        // The map.
        {k, "a.area:2:1: the area has no 'map'"},
        {k + "map 1002\n", "a.area:2:5: 'map' takes the number of columns (0-1001)"},
        {k + "map 2\n0 |....|\n1 |....|\n", "a.area:5:1: the map ends at grid row 2"},
        {k + "map 2\n0 |....|\n2 |....|\n", "a.area:4:1: expected grid row 1"},
        {k + "map 2\n0 |....|\n  |....|\n", "a.area:4:1: expected grid row 1"},
        {k + grid(2, 3, "..."), "a.area:6:4: grid row 3 must be 2 cells (4 characters) between its two '|'"},
        {k + grid(2, 3, "......"), "a.area:6:4: grid row 3 must be 2 cells (4 characters) between its two '|'"},
        {k + grid(2, 4, "..Zz"), "a.area:7:6: unknown tile 'Zz' at row 4, column 1"},
        {k + grid(2, 4, "..\xc3\xa9"), "a.area:7:6: unknown tile '\xc3\xa9' at row 4, column 1"},
        {k + grid(2, 5, "....| x"), "a.area:8:9: text after the end of grid row 5"},
        {k + ok + "theme 2\n", "a.area:20:1: nothing may follow the map"},
        {k + std::string("theme 1\0\n", 9) + ok, "a.area:2:8: a zero byte: this is not a text file"},
        {std::string(kAreaFileMaxBytes + 1, '#'), "a.area:1:1: the file is larger than 262144 bytes"},
    };
    // The error text must be exact, and the parse must fail.
    for (const Case& c : cases) {
        AreaDefinition d;
        std::string error;
        EXPECT_FALSE(parseArea(c.text, "a.area", d, error)) << c.text.substr(0, 200);
        EXPECT_EQ(error, c.message) << c.text.substr(0, 200);
    }
    // A text that begins further down its file counts the file's lines.
    AreaDefinition d;
    std::string error;
    // The last argument is the file line on which the text begins. "wobble" is on the text's third
    // line, so it is reported as 3 + 2 = 5.
    EXPECT_FALSE(parseArea("\nkey 1 1 0\nwobble\n", "somewhere.area", d, error, 3));
    EXPECT_EQ(error, "somewhere.area:5:1: unknown row 'wobble'");
}

// A file of the first areas, written before the format's first line
// existed, reads as format 1; a player's notes are read.
TEST(AreaText, AFileWithoutItsFirstLineIsFormatOneAndNotesAreRead) {
    AreaDefinition d;
    std::string error;
    // There is no "pelkin-area" line, so the version reads 0. The "#!" notes are read with the
    // spaces around their values trimmed.
    ASSERT_TRUE(parseArea("\n#! name  The long fall \n#! author Somebody\n#! next b-2.area\nkey 5 1 0\n" + grid(1),
                          "a.area", d, error))
        << error;
    EXPECT_EQ(d.version, 0);
    EXPECT_EQ(d.name, "The long fall");
    EXPECT_EQ(d.author, "Somebody");
    EXPECT_EQ(d.next, "b-2.area");
    // The writer adds no first line to such a file, and it keeps the notes' original spacing.
    EXPECT_EQ(formatArea(d), "\n#! name  The long fall \n#! author Somebody\n#! next b-2.area\nkey 5 1 0\n" + grid(1));
}

TEST(AreaText, CommentsAndTheRulerMayStandAnywhereOutsideTheCells) {
    // The text puts comments, blank lines, a ruler and trailing comments before, between and after
    // the grid rows. None of them may break the grid.
    const std::string text =
        "# an area\nkey 2 4 0 10 12   # shared\n\n  theme 3 # indented\nmap 3\n#   0 1 2\n"
        "0 |..##..| # trailing\n1 |......|\n# between rows\n2 |......|\n3 |......|\n4 |......|\n5 |......|\n"
        "6 |......|\n7 |......|\n8 |......|\n9 |......|\n10 |......|\n11 |......|\n12 |......|\n13 |......|\n"
        "14 |......|\n15 |......|\n16 |......|\n# after\n";
    AreaDefinition d;
    std::string error;
    ASSERT_TRUE(parseArea(text, "test", d, error)) << error;
    // The key line "2 4 0 10 12" answers to area 12 but not to area 1.
    EXPECT_TRUE(d.answers(2, 4, 12));
    EXPECT_FALSE(d.answers(2, 4, 1));
    // "##" in the second cell of row 0 gives code 5. The only row read is the theme row.
    EXPECT_EQ(d.cell(0, 1), 5);
    ASSERT_EQ(d.rows.size(), 1u);
    EXPECT_EQ(d.rows[0].arg[0], 3);
}

// ---- Rows applied ----

struct Built {
    // gp is declared before g, so g binds to the game after it is made.
    std::unique_ptr<Game> gp = std::make_unique<Game>(newGame(1));
    Game& g = *gp;

    // Parses the given rows with key 1-1-0 and an empty map of zero columns. It then clears the
    // tables and applies the definition, so each test sees what the rows alone write.
    void apply(const std::string& rows) {
        useFakeSounds(g);
        AreaDefinition d;
        std::string error;
        ASSERT_TRUE(parseArea("key 1 1 0\n" + rows + grid(0), "test", d, error)) << error;
        clearWorldTables(g);
        applyArea(g, d);
    }
};

// "advance block" moves the counter without writing, so slot 1 stays empty. A block with no
// content= reads content 0, and three slots were used, so nextBlock is 3.
TEST(AreaRows, BlocksTakeTheirContentAndCanLeaveASlotEmpty) {
    Built b;
    b.apply(
        "block 40600 13300 101 content=4\n"
        "advance block\n"
        "block -2900 -1200 300\n");
    Game& g = b.g;
    EXPECT_EQ(g.blocks.x[0], 40600);
    EXPECT_EQ(g.blocks.content[0], 4);
    EXPECT_EQ(g.blocks.type[0], 101);
    EXPECT_EQ(g.blocks.x[1], kEmptyX);
    EXPECT_EQ(g.blocks.x[2], -2900);
    EXPECT_EQ(g.blocks.y[2], -1200);
    EXPECT_EQ(g.blocks.content[2], 0);
    EXPECT_EQ(g.nextBlock, 3);
}

TEST(AreaRows, FixturesInFixedSlotsStillMoveTheCounter) {
    Built b;
    Game& g = b.g;
    // The clear does not reset the counter field, so 55 in every slot shows which fixtures write
    // it.
    for (int i = 0; i < kFixtureSlots; ++i) g.fixtures.counter[i] = 55;   // left by an earlier stage
    b.apply(
        "fixture 100 200 300 400 51 variant=3 state=1\n"
        "fixture@27 297200 22900 3000 3000 180 state=48 counter=0\n"
        "fixture 1 2 3 4 5\n");
    // A fixture in a fixed slot still uses up the counter's next slot. So the rows fill 0, then 27
    // (skipping 1), then 2, and nextFixture ends at 3.
    EXPECT_EQ(g.fixtures.kind[0], 51);
    EXPECT_EQ(g.fixtures.variant[0], 3);
    EXPECT_EQ(g.fixtures.state[0], 1);
    EXPECT_EQ(g.fixtures.counter[0], 55);   // not written unless given
    EXPECT_EQ(g.fixtures.x[27], 297200);
    EXPECT_EQ(g.fixtures.kind[27], 180);
    EXPECT_EQ(g.fixtures.state[27], 48);
    EXPECT_EQ(g.fixtures.counter[27], 0);
    EXPECT_EQ(g.fixtures.x[1], kEmptyX);   // the slot the fixed one skipped
    EXPECT_EQ(g.fixtures.x[2], 1);
    EXPECT_EQ(g.fixtures.height[2], 4);
    EXPECT_EQ(g.nextFixture, 3);
}

TEST(AreaRows, LiftsWriteEveryFieldAndFixedSlots) {
    Built b;
    Game& g = b.g;
    // "set lift 0" resets the counter first; without it the lift rows would start at slot 13.
    g.nextLift = 13;   // the clear keeps it; an area with lifts sets it first
    g.lifts.motion[0] = 7, g.lifts.special[0] = 2, g.lifts.special[1] = 2;
    b.apply(
        "set lift 0\n"
        "lift 345400 27800 37000 kind=21 motion=1\n"
        "lift 1000 2000 9000 special=1 motion=5 vy=300 ay=4 speed=5 dir=1 counter=9\n"
        "lift@20 5 6 7\n");
    // A lift row writes every field, and fields not given are 0, so the motion and special left
    // over are gone. lift@20 goes to slot 20 yet uses up slot 2, which therefore stays empty.
    EXPECT_EQ(g.lifts.x[0], 345400);
    EXPECT_EQ(g.lifts.width[0], 37000);
    EXPECT_EQ(g.lifts.kind[0], 21);
    EXPECT_EQ(g.lifts.motion[0], 1);
    EXPECT_EQ(g.lifts.special[0], 0);   // not left from before
    EXPECT_EQ(g.lifts.special[1], 1);
    EXPECT_EQ(g.lifts.motion[1], 5);
    EXPECT_EQ(g.lifts.vy[1], 300);
    EXPECT_EQ(g.lifts.ay[1], 4);
    EXPECT_EQ(g.lifts.speed[1], 5);
    EXPECT_EQ(g.lifts.dir[1], 1);
    EXPECT_EQ(g.lifts.counter[1], 9);
    EXPECT_EQ(g.lifts.x[20], 5);
    EXPECT_EQ(g.lifts.x[2], kEmptyX);
    EXPECT_EQ(g.nextLift, 3);
}

// The reader refuses a row past its table; an area made in code may still
// push a counter past it, and the build then writes slot 0 rather than
// outside the table.
TEST(AreaRows, ScriptedCountersAreNotWrappedExceptTheBackdrops) {
    Built b;
    Game& g = b.g;
    useFakeSounds(g);
    AreaDefinition d;
    std::string error;
    EXPECT_FALSE(parseArea("key 1 1 0\n"
                          "set lift 20\n"
                          "lift 1 1 1\n"          // slot 20; the counter ends at 21, past the table
                          "lift 2 2 2\n"          // stands in for a row the reader would refuse
                          "set backdrop 40\n"
                          "backdrop 10 20 100\n"  // slot 40, then the counter wraps
                          "backdrop 30 40 6\n" + grid(0),
                          "test", d, error));
    EXPECT_EQ(error, "test:4:1: too many lift rows: the table has 21 slots");
    ASSERT_TRUE(parseArea("key 1 1 0\nset lift 20\nlift 1 1 1\nset backdrop 40\nbackdrop 10 20 100\n"
                          "backdrop 30 40 6\n" + grid(0),
                          "test", d, error))
        << error;
    // rows[1] is the accepted lift row. A copy with values 2, 2, 2 is put right after it, where
    // the refused row stood.
    AreaRow second = d.rows[1];
    second.arg[0] = 2, second.arg[1] = 2, second.arg[2] = 2;
    d.rows.insert(d.rows.begin() + 2, second);
    clearWorldTables(g);
    applyArea(g, d);
    // The second lift writes slot 0 instead of slot 21, but nextLift goes on to 22 without
    // wrapping. The backdrop after slot 40 wraps, so it lands in slot 0 and nextBackdrop is 1.
    EXPECT_EQ(g.lifts.x[20], 1);
    EXPECT_EQ(g.lifts.x[0], 2);
    EXPECT_EQ(g.nextLift, 22);
    EXPECT_EQ(g.backdrops.kind[40], 100);
    EXPECT_EQ(g.backdrops.x[0], 30);
    EXPECT_EQ(g.backdrops.kind[0], 6);
    EXPECT_EQ(g.nextBackdrop, 1);
}

TEST(AreaRows, SpawnPointsKeepHoldAndCooldownUnlessGiven) {
    Built b;
    Game& g = b.g;
    // Two "advance spawn" rows skip slots 1 and 2. A spawn point with no hold or cooldown given
    // gets hold 1 and cooldown 0, and spawn@3 writes the given ones.
    b.apply(
        "spawn 78300 24900 0\n"
        "advance spawn\n"
        "advance spawn\n"
        "spawn@3 137800 26400 87 variant=110 hold=0 cooldown=5\n");
    EXPECT_EQ(g.enemySpawns.type[0], 0);
    EXPECT_EQ(g.enemySpawns.hold[0], 1);
    EXPECT_EQ(g.enemySpawns.cooldown[0], 0);
    EXPECT_EQ(g.enemySpawns.type[3], 87);
    EXPECT_EQ(g.enemySpawns.variant[3], 110);
    EXPECT_EQ(g.enemySpawns.hold[3], 0);
    EXPECT_EQ(g.enemySpawns.cooldown[3], 5);
    EXPECT_EQ(g.nextEnemySpawn, 4);
}

TEST(AreaRows, SettingsAndExtraStepsApplyInTheirOrder) {
    // The rows apply in order. "start" always applies. "start-in-area 10" applies only when
    // stageArea is 10. "bonus-return" applies only with bonusReturn set, and then also clears it
    // and the passed checkpoints. "area 0" resets stageArea last.
    struct Case {
        int32_t area, bonusReturn;
        int32_t x, y, areaAfter, bonusAfter, checkpoints;
    } cases[] = {
        {0, 0, 100, 200, 0, 0, 3},
        {10, 0, 300, 400, 0, 0, 3},     // start-in-area, then the area reset
        {0, 1, 4500, -3000, 0, 0, 0},   // bonus-return: the second start, checkpoints forgotten
    };
    for (const Case& c : cases) {
        Built b;
        Game& g = b.g;
        g.stageArea = c.area;
        g.bonusReturn = c.bonusReturn;
        g.checkpointsPassed = 3;
        // Field and current music are given the same handle, so switching to dungeon must stop
        // exactly that handle.
        g.currentBgm = g.assets.sound.field = 1;
        b.apply(
            "music dungeon\ntheme 2\nscroll 408000\nstart 100 200\nstart-in-area 10 300 400\n"
            "bonus-return 4500 -3000\narea 0\n");
        SCOPED_TRACE(testing::Message() << "area " << c.area << ", bonusReturn " << c.bonusReturn);
        EXPECT_EQ(g.currentBgm, g.assets.sound.dungeon);
        EXPECT_EQ(soundsOf(b.g).stopped(), std::vector<int32_t>{g.assets.sound.field});
        EXPECT_EQ(g.stageTheme, 2);
        EXPECT_EQ(g.scrollLimit, 408000);
        EXPECT_EQ(g.player.x, c.x);
        EXPECT_EQ(g.player.y, c.y);
        EXPECT_EQ(g.stageArea, c.areaAfter);
        EXPECT_EQ(g.bonusReturn, c.bonusAfter);
        EXPECT_EQ(g.checkpointsPassed, c.checkpoints);
    }
    Built b;
    // The "bonus" row sets bonusReturn, which a later build uses to take the bonus-return start.
    b.apply("bonus 1\n");
    EXPECT_EQ(b.g.bonusReturn, 1);
}

}  // namespace
