// Stage areas as text: the row table and the tile grid of one area, parsed
// from the text built into the program (stage/areas/*.inc; the format is
// described at the top of stage/areas/areas.inc).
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

struct AreaRow {
    RowKind kind = RowKind::Theme;
    int32_t line = 0;          // line in the area's text, for messages
    int32_t slot = -1;         // the @S of an object row; -1: the slot its counter names
    int32_t arg[5] = {};       // the positional numbers (music and counters as their ids)
    int32_t field[kFieldCount] = {};
    uint32_t given = 0;        // bit f set when field f was written in the row

    bool has(Field f) const { return (given >> f) & 1u; }
    int32_t get(Field f) const { return has(f) ? field[f] : 0; }
};

struct AreaDefinition {
    int32_t world = 0, level = 0;
    std::vector<int32_t> areas;      // the first is the area's own number; the others share it
    std::vector<AreaRow> rows;
    int32_t columns = 0;             // columns the grid spells out; the rest of the map is empty
    std::vector<uint8_t> map;        // kMapRows x kMapColumns tile codes, row by row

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
// "FILE:LINE: what is wrong".
bool parseArea(std::string_view text, std::string_view fileName, AreaDefinition& out, std::string& error,
               int32_t firstLine = 1);

struct Game;
// Builds one area's rows into the world tables and copies its map into
// tileMap (the catalogue's work once it has chosen the area).
void applyArea(Game& g, const AreaDefinition& area);

// The texts of the areas built into the program, in the order they are searched.
const std::vector<std::string_view>& stageAreaTexts();
// How messages name the built-in text `index` ("areas.inc, text 3").
std::string stageAreaTextName(size_t index);
// Those areas parsed (once, at first use), in the same order. An area whose
// text does not parse is left out; a test keeps every area file parsing.
const std::vector<AreaDefinition>& stageAreas();
