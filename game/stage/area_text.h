// Stage areas as text: the row table and the tile grid of one area, read
// from an area file (assets/areas/W-L-A.area, a player's own areas, or the
// copy of the shipped files built into the program) and written back. The
// format is described in docs/area-format.md.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/stage/world.h"

// What one row of an area's table does, applied in order by the catalogue.
enum class RowKind : int32_t {
    Music,        // music NAME
    Theme,        // theme N
    Scroll,       // scroll N
    Start,        // start X Y
    StartInArea,  // start-in-area A X Y
    Block,        // block X Y TYPE [content=]
    Fixture,      // fixture[@S] X Y W H KIND [variant= state= counter=]
    Lift,         // lift[@S] X Y W [motion= kind= special= vy= ay= speed= dir= counter=]
    Spawn,        // spawn[@S] X Y TYPE [variant= hold= cooldown=]
    Backdrop,     // backdrop[@S] X Y KIND
    Advance,      // advance COUNTER
    Set,          // set COUNTER N
    Area,         // area N
    Bonus,        // bonus N
    BonusReturn,  // bonus-return X Y
};

// The slot counters a row can name.
enum class CounterId : int32_t { Block, Lift, Fixture, Spawn, Backdrop };
// The music a row can select.
enum class MusicId : int32_t { Field, Dungeon, Star4, Castle };

// Named fields of an object row (name=value after the positional numbers).
enum Field : int32_t {
    kFieldContent, kFieldVariant, kFieldState, kFieldCounter, kFieldMotion, kFieldKind, kFieldSpecial,
    kFieldVy, kFieldAy, kFieldSpeed, kFieldDir, kFieldHold, kFieldCooldown, kFieldCount
};

// How one line of an area file was laid out, so that writing the area again
// gives back the text it was read from: the blanks before each word and what
// follows the last one (blanks and a comment).
struct AreaLineLayout {
    enum class Kind : int32_t { Text, Version, Key, Row, Map, Grid };
    Kind kind = Kind::Text;
    int32_t index = 0;               // Row: its index in rows; Grid: the grid row
    std::vector<std::string> gaps;   // Text: the line itself; Grid: what stands before and after the cells
    std::string tail;
};

struct AreaRow {
    RowKind kind = RowKind::Theme;
    int32_t line = 0;          // line in the area's text, for messages
    int32_t slot = -1;         // the @S of an object row; -1: the slot its counter names
    int32_t arg[5] = {};       // the positional numbers (music and counters as their ids)
    int32_t field[kFieldCount] = {};
    uint32_t given = 0;        // bit f set when field f was written in the row
    int32_t order[kFieldCount] = {};   // the named fields in the order they were written
    int32_t orderCount = 0;

    bool has(Field f) const { return (given >> f) & 1u; }
    int32_t get(Field f) const { return has(f) ? field[f] : 0; }
};

// The area format this game writes; files without a "pelkin-area N" first
// line are read as format 1.
constexpr int32_t kAreaFormatVersion = 1;
// Bounds of what an area file may hold.
constexpr int32_t kAreaFileMaxBytes = 256 * 1024;
constexpr int32_t kAreaMaxRows = 1024;   // rows of the table (settings, objects, steps)
constexpr int32_t kAreaMaxKeyAreas = 16;
// Objects lie within the map and a margin of ten tiles around it.
constexpr int32_t kAreaTile = 2900;
constexpr int32_t kAreaMinX = -10 * kAreaTile, kAreaMaxX = (1001 + 10) * kAreaTile;
constexpr int32_t kAreaMinY = -10 * kAreaTile, kAreaMaxY = (17 + 10) * kAreaTile;

struct AreaDefinition {
    int32_t version = 0;             // as the file's first line gave it; 0: no such line
    int32_t world = 0, level = 0;
    std::vector<int32_t> areas;      // the first is the area's own number; the others share it
    std::vector<AreaRow> rows;
    int32_t columns = 0;             // columns the grid spells out; the rest of the map is empty
    std::vector<uint8_t> map;        // kMapRows x kMapColumns tile codes, row by row
    std::vector<AreaLineLayout> layout;   // the lines as read; empty: written in the plain layout
    // A player's area says these in "#! name", "#! author" and "#! next"
    // lines: its name and maker for the list of areas, and the file of the
    // same folder played after its goal ("": the play ends at the goal).
    std::string name, author, next;

    bool answers(int32_t w, int32_t l, int32_t a) const;
    uint8_t cell(int32_t row, int32_t column) const { return map[row * kMapColumns + column]; }
};

// One legend entry: the two characters a tile code is written with in a grid.
struct TileToken {
    char text[3];
    uint8_t code;
};
const std::vector<TileToken>& tileLegend();
// The two characters of a tile code ("" for a code the legend has no token for).
std::string tileTokenOf(uint8_t code);

// Parses one area's text, read from `fileName` (its first line is line
// `firstLine` of that file). On failure returns false with `error` as
// "FILE:LINE:COLUMN: what is wrong" (the column counted from 1).
bool parseArea(std::string_view text, std::string_view fileName, AreaDefinition& out, std::string& error,
               int32_t firstLine = 1);
// The area as text. An area that was read is written with the layout and
// the comments of its lines (read, then written: the same text); an area
// made in code, or the rows added to one, in the plain layout. The map is
// always written from its cells.
std::string formatArea(const AreaDefinition& area);

struct Game;
// Builds one area's rows into the world tables and copies its map into
// tileMap (the catalogue's work once it has chosen the area).
void applyArea(Game& g, const AreaDefinition& area);

// The texts of the shipped area files built into the program, in the order
// they are searched (the order of play).
const std::vector<std::string_view>& stageAreaTexts();
// The shipped file name of built-in text `index` ("1-2-0.area").
std::string stageAreaFileName(size_t index);
// How messages name the built-in text `index` ("1-2-0.area (built in)").
std::string stageAreaTextName(size_t index);
// Those areas parsed (once, at first use), in the same order: the areas of
// builtInAreaSet(). An area whose text does not parse is left out; a test
// keeps every area file parsing.
const std::vector<AreaDefinition>& stageAreas();
