// The parser of the stage-area text: the row table and the tile grid.
#include "game/stage/area_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/text_fields.h"

namespace {

std::vector<TileToken> makeLegend() {
    std::vector<TileToken> t = {
        {"..", 0},  {"Br", 1},  {"?c", 2},  {"Us", 3},  {"Hd", 4},  {"##", 5},  {"%%", 6},
        {"?i", 7},  {"08", 8},  {"$$", 9},  {"Cp", 30}, {"P=", 40}, {"P|", 41}, {"P!", 43},
        {"P#", 44}, {"*7", 97}, {"**", 98}, {"GP", 99},
    };
    auto add = [&t](char a, char b, int code) { t.push_back({{a, b, 0}, static_cast<uint8_t>(code)}); };
    for (int d = 0; d <= 9; ++d) {
        const char digit = static_cast<char>('0' + d);
        add('1', digit, 10 + d);   // plain blocks 10-19 by number
        add('=', digit, 20 + d);   // lifts
        add('e', digit, 50 + d);   // spawn points of enemy types 0-9
        add('f', digit, 60 + d);   // types 10-19
        add('g', digit, 70 + d);   // types 20-29
        add('~', digit, 80 + d);   // backdrop pictures 0-9
    }
    return t;
}

// The words of a line before a '#' comment.
std::vector<std::string_view> wordsOf(std::string_view line) {
    const size_t hash = line.find('#');
    return splitWords(hash == std::string_view::npos ? line : line.substr(0, hash));
}

bool toInt(std::string_view s, int32_t& v) { return parseInt32(s, v); }

struct RowShape {
    const char* name;
    RowKind kind;
    int positional;
    bool slotted;        // may carry @S
    uint32_t fields;     // the named fields it accepts
    int slots;           // the table capacity its @S must lie within
};

constexpr uint32_t bit(Field f) { return 1u << f; }

const RowShape kRowShapes[] = {
    {"music", RowKind::Music, 1, false, 0, 0},
    {"theme", RowKind::Theme, 1, false, 0, 0},
    {"scroll", RowKind::Scroll, 1, false, 0, 0},
    {"start", RowKind::Start, 2, false, 0, 0},
    {"start-in-area", RowKind::StartInArea, 3, false, 0, 0},
    {"block", RowKind::Block, 3, false, bit(kFieldContent), 0},
    {"fixture", RowKind::Fixture, 5, true, bit(kFieldVariant) | bit(kFieldState) | bit(kFieldCounter), kFixtureSlots},
    {"lift", RowKind::Lift, 3, true,
     bit(kFieldMotion) | bit(kFieldKind) | bit(kFieldSpecial) | bit(kFieldVy) | bit(kFieldAy) | bit(kFieldSpeed) |
         bit(kFieldDir) | bit(kFieldCounter),
     kLiftSlots},
    {"spawn", RowKind::Spawn, 3, true, bit(kFieldVariant) | bit(kFieldHold) | bit(kFieldCooldown), kSpawnSlots},
    {"backdrop", RowKind::Backdrop, 3, true, 0, kBackdropSlots},
    {"advance", RowKind::Advance, 1, false, 0, 0},
    {"set", RowKind::Set, 2, false, 0, 0},
    {"area", RowKind::Area, 1, false, 0, 0},
    {"bonus", RowKind::Bonus, 1, false, 0, 0},
    {"bonus-return", RowKind::BonusReturn, 2, false, 0, 0},
};

const char* const kFieldNames[kFieldCount] = {"content", "variant", "state", "counter", "motion", "kind", "special",
                                              "vy",      "ay",      "speed", "dir",     "hold",   "cooldown"};
const char* const kCounterNames[] = {"block", "lift", "fixture", "spawn", "backdrop"};
const char* const kMusicNames[] = {"field", "dungeon", "star4", "castle"};

template <size_t N>
int nameIndex(const char* const (&names)[N], std::string_view s) {
    for (size_t i = 0; i < N; ++i)
        if (s == names[i]) return static_cast<int>(i);
    return -1;
}

class Parser {
public:
    Parser(AreaDefinition& out, std::string& error, std::string_view file, int32_t firstLine)
        : out_(out), error_(error), file_(file), firstLine_(firstLine) {}

    bool fail(int line, const std::string& what) {
        error_ = placeLine(file_, firstLine_ + line - 1, what);
        return false;
    }

    bool parseKey(int line, const std::vector<std::string_view>& w) {
        if (w.size() < 4) return fail(line, "'key' needs world, level and at least one area");
        if (!toInt(w[1], out_.world) || !toInt(w[2], out_.level)) return fail(line, "'key' needs numbers");
        for (size_t i = 3; i < w.size(); ++i) {
            int32_t a;
            if (!toInt(w[i], a)) return fail(line, "bad area '" + std::string(w[i]) + "'");
            out_.areas.push_back(a);
        }
        return true;
    }

    bool parseRow(int line, const std::vector<std::string_view>& w) {
        std::string_view head = w[0];
        int32_t slot = -1;
        const size_t at = head.find('@');
        if (at != std::string_view::npos) {
            if (!toInt(head.substr(at + 1), slot)) return fail(line, "bad slot in '" + std::string(head) + "'");
            head = head.substr(0, at);
        }
        const RowShape* shape = nullptr;
        for (const RowShape& s : kRowShapes)
            if (head == s.name) shape = &s;
        if (!shape) return fail(line, "unknown row '" + std::string(w[0]) + "'");
        if (at != std::string_view::npos) {
            if (!shape->slotted) return fail(line, "'" + std::string(head) + "' rows take no slot");
            if (slot < 0 || slot >= shape->slots)
                return fail(line, "slot " + std::to_string(slot) + " is outside the table (0-" +
                                      std::to_string(shape->slots - 1) + ")");
        }
        AreaRow row;
        row.kind = shape->kind;
        row.line = line;
        row.slot = slot;
        const size_t count = w.size() - 1;
        size_t positional = 0;
        while (positional < count && w[1 + positional].find('=') == std::string_view::npos) ++positional;
        if (static_cast<int>(positional) != shape->positional)
            return fail(line, "'" + std::string(head) + "' takes " + std::to_string(shape->positional) +
                                  " value(s), found " + std::to_string(positional));
        for (size_t i = 0; i < positional; ++i) {
            std::string_view v = w[1 + i];
            int32_t n = 0;
            if (shape->kind == RowKind::Music && i == 0) {
                n = nameIndex(kMusicNames, v);
                if (n < 0) return fail(line, "unknown music '" + std::string(v) + "'");
            } else if ((shape->kind == RowKind::Advance || shape->kind == RowKind::Set) && i == 0) {
                n = nameIndex(kCounterNames, v);
                if (n < 0) return fail(line, "unknown counter '" + std::string(v) + "'");
            } else if (!toInt(v, n)) {
                return fail(line, "bad number '" + std::string(v) + "'");
            }
            row.arg[i] = n;
        }
        for (size_t i = 1 + positional; i < w.size(); ++i) {
            const size_t eq = w[i].find('=');
            if (eq == std::string_view::npos)
                return fail(line, "'" + std::string(w[i]) + "' after a named field (write name=value)");
            const int f = nameIndex(kFieldNames, w[i].substr(0, eq));
            if (f < 0 || !(shape->fields & (1u << f)))
                return fail(line, "'" + std::string(head) + "' rows have no field '" +
                                      std::string(w[i].substr(0, eq)) + "'");
            if (row.has(static_cast<Field>(f)))
                return fail(line, "field '" + std::string(kFieldNames[f]) + "' given twice");
            if (!toInt(w[i].substr(eq + 1), row.field[f]))
                return fail(line, "bad number '" + std::string(w[i].substr(eq + 1)) + "'");
            row.given |= 1u << f;
        }
        if (shape->kind == RowKind::Block && (row.arg[0] % 100 != 0 || row.arg[1] % 100 != 0))
            return fail(line, "a block lies on whole pixels: x and y must be multiples of 100");
        out_.rows.push_back(row);
        return true;
    }

    bool parseMap(int line, const std::vector<std::string_view>& w) {
        if (w.size() != 2 || !toInt(w[1], out_.columns) || out_.columns < 0 || out_.columns > kMapColumns)
            return fail(line, "'map' takes the number of columns (0-" + std::to_string(kMapColumns) + ")");
        out_.map.assign(static_cast<size_t>(kMapRows) * kMapColumns, 0);
        return true;
    }

    // A grid line: the row number, " |", two characters per column, "|".
    bool parseGridLine(int line, std::string_view text, int row) {
        const size_t bar = text.find('|');
        if (bar == std::string_view::npos) return fail(line, "grid row " + std::to_string(row) + " is missing");
        int32_t label;
        const std::vector<std::string_view> lead = wordsOf(text.substr(0, bar));
        if (lead.size() != 1 || !toInt(lead[0], label) || label != row)
            return fail(line, "expected grid row " + std::to_string(row));
        const size_t width = 2 * static_cast<size_t>(out_.columns);
        const std::string_view cells = text.substr(bar + 1);
        if (cells.size() < width + 1 || cells[width] != '|')
            return fail(line, "grid row " + std::to_string(row) + " must be " + std::to_string(out_.columns) +
                                  " cells (" + std::to_string(width) + " characters) between its two '|'");
        if (!wordsOf(cells.substr(width + 1)).empty())
            return fail(line, "text after the end of grid row " + std::to_string(row));
        const std::vector<TileToken>& legend = tileLegend();
        for (int32_t c = 0; c < out_.columns; ++c) {
            const char a = cells[2 * c], b = cells[2 * c + 1];
            auto it = std::find_if(legend.begin(), legend.end(),
                                   [a, b](const TileToken& t) { return t.text[0] == a && t.text[1] == b; });
            if (it == legend.end())
                return fail(line, "unknown tile '" + std::string{a, b} + "' at row " + std::to_string(row) +
                                      ", column " + std::to_string(c));
            out_.map[static_cast<size_t>(row) * kMapColumns + c] = it->code;
        }
        return true;
    }

    bool run(std::string_view text) {
        int line = 0;
        int gridRow = -1;   // -1: before the map; 0-16 the next grid row; 17 done
        TextLines lines(text);
        std::string_view raw;
        while (lines.next(raw)) {
            line = lines.number();
            const std::vector<std::string_view> w = wordsOf(raw);
            if (gridRow >= 0 && gridRow < kMapRows) {
                // Comment lines (the ruler) may stand between grid rows.
                const size_t first = raw.find_first_not_of(" \t\r");
                if (first == std::string_view::npos || raw[first] == '#') continue;
                if (!parseGridLine(line, raw, gridRow)) return false;
                ++gridRow;
                continue;
            }
            if (w.empty()) continue;
            if (gridRow == kMapRows) return fail(line, "nothing may follow the map");
            if (w[0] == "key") {
                if (!out_.areas.empty()) return fail(line, "a second 'key'");
                if (!parseKey(line, w)) return false;
                continue;
            }
            if (out_.areas.empty()) return fail(line, "the area must begin with its 'key'");
            if (w[0] == "map") {
                if (!parseMap(line, w)) return false;
                gridRow = 0;
                continue;
            }
            if (!parseRow(line, w)) return false;
        }
        if (out_.areas.empty()) return fail(line, "the area has no 'key'");
        if (gridRow < 0) return fail(line, "the area has no 'map'");
        if (gridRow < kMapRows) return fail(line, "the map ends at grid row " + std::to_string(gridRow));
        return true;
    }

private:
    AreaDefinition& out_;
    std::string& error_;
    std::string_view file_;
    int32_t firstLine_;
};

}  // namespace

const std::vector<TileToken>& tileLegend() {
    static const std::vector<TileToken> legend = makeLegend();
    return legend;
}

std::string tileTokenOf(uint8_t code) {
    for (const TileToken& t : tileLegend())
        if (t.code == code) return t.text;
    return "";
}

bool AreaDefinition::answers(int32_t w, int32_t l, int32_t a) const {
    return w == world && l == level && std::find(areas.begin(), areas.end(), a) != areas.end();
}

bool parseArea(std::string_view text, std::string_view fileName, AreaDefinition& out, std::string& error,
               int32_t firstLine) {
    out = AreaDefinition{};
    Parser p(out, error, fileName, firstLine);
    return p.run(text);
}
