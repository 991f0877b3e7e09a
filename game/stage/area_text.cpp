// The parser of the stage-area text: the row table and the tile grid.
#include "game/stage/area_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/text_fields.h"

namespace {

// Fixed pairs come first, then six digit families; for example '=' with digit 3 gives the token
// "=3" with code 23. tileCodes writes later entries over earlier ones for the same pair, and
// tileTokenOf returns the first entry whose code matches.
std::vector<TileToken> makeLegend() {
    std::vector<TileToken> t = {
        {"..", 0},  {"Br", 1},  {"?c", 2},  {"Us", 3},  {"Hd", 4},  {"##", 5},  {"%%", 6},
        {"?i", 7},  {"08", 8},  {"$$", 9},  {"Cp", 30}, {"P=", 40}, {"P|", 41}, {"P!", 43},
        {"P#", 44}, {"*7", 97}, {"**", 98}, {"GP", 99},
    };
    // The third character is a terminator, so each token's text holds exactly two characters;
    // every code made here stays below 90 and fits the byte.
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
    // Anything from the first '#' on is dropped, so no word can contain '#', and a line that is
    // only a comment has no words.
    const size_t hash = line.find('#');
    return splitWords(hash == std::string_view::npos ? line : line.substr(0, hash));
}

bool toInt(std::string_view s, int32_t& v) { return parseInt32(s, v); }

// The tile code of every pair of characters (-1: no tile), made once.
struct TileCodes {
    // Indexed by the two characters' byte values; -1 marks a pair that is no tile.
    int16_t code[128][128];
    TileCodes() {
        for (auto& row : code)
            for (int16_t& c : row) c = -1;
    }
};

// Declared here and defined after the parser; it is filled from tileLegend on first use.
const TileCodes& tileCodes();

// Bytes of 128 and above would index past the table, so such pairs count as no tile.
int tileCodeOf(uint8_t a, uint8_t b) { return a < 128 && b < 128 ? tileCodes().code[a][b] : -1; }

// positional is the exact number of unnamed values that must come before the first name=value
// word; slots matters only for shapes that are slotted.
struct RowShape {
    const char* name;
    RowKind kind;
    int positional;
    bool slotted;        // may carry @S
    uint32_t fields;     // the named fields it accepts
    int slots;           // the table capacity its @S must lie within
};

// Each field's bit is the mask used both to build a shape's accepted fields and to test a named
// field while parsing.
constexpr uint32_t bit(Field f) { return 1u << f; }

// Each name and each kind appears once, so parseRow's lookup by name and rowWords' lookup by kind
// both reach the same entry.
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

// nameIndex returns the position in this list, which is used directly as the Field value and its
// bit, so the order must follow Field.
const char* const kFieldNames[kFieldCount] = {"content", "variant", "state", "counter", "motion", "kind", "special",
                                              "vy",      "ay",      "speed", "dir",     "hold",   "cooldown"};
// The position found here becomes the row's first value and indexes the counters and capacities in
// checkTables, which use the same order.
const char* const kCounterNames[] = {"block", "lift", "fixture", "spawn", "backdrop"};
// The position found here is what applyRow later turns into a MusicId.
const char* const kMusicNames[] = {"field", "dungeon", "star4", "castle"};

// Exact, case-sensitive match; -1 when no name matches.
template <size_t N>
int nameIndex(const char* const (&names)[N], std::string_view s) {
    for (size_t i = 0; i < N; ++i)
        if (s == names[i]) return static_cast<int>(i);
    return -1;
}

// Where a row's numbers must lie (the positional values, then the named
// fields); any value not listed is a whole number.
struct Range {
    // Both ends are inclusive.
    int32_t low, high;
};
// The bound for every named field and for positional values of kinds positionalRange does not
// list.
constexpr Range kAnyValue{-1000000000, 1000000000};
// parseRow recognises these two ranges by their ends to give the "lies outside the map" message
// instead of the general one.
constexpr Range kX{kAreaMinX, kAreaMaxX}, kY{kAreaMinY, kAreaMaxY};
// A width or height may span from zero up to the full map width.
constexpr Range kSize{0, kAreaMaxX - kAreaMinX};

// raw_ views the current line; col and layoutOf measure word offsets against it, so they are valid
// only for words cut from that line. run stops at the first failure, leaving error_ set and out_
// partly filled.
class Parser {
public:
    Parser(AreaDefinition& out, std::string& error, std::string_view file, int32_t firstLine)
        : out_(out), error_(error), file_(file), firstLine_(firstLine) {}

    bool fail(int line, int column, const std::string& what) {
        error_ = std::string(file_) + ":" + std::to_string(firstLine_ + line - 1) + ":" + std::to_string(column) +
                 ": " + what;
        return false;
    }
    // The column of a word of the current line.
    int col(std::string_view word) const { return static_cast<int>(word.data() - raw_.data()) + 1; }
    bool failAt(int line, std::string_view word, const std::string& what) { return fail(line, col(word), what); }

    // The layout of a line of words: the blanks before each word and the rest.
    AreaLineLayout layoutOf(AreaLineLayout::Kind kind, int32_t index, const std::vector<std::string_view>& w) const {
        // Keeps the blanks before each word and everything after the last word (including a
        // trailing '#' comment), so formatArea can rebuild the line with its spacing. For "  start
        // 100  200 # x" the gaps are "  ", " ", "  " and the tail " # x".
        AreaLineLayout l;
        l.kind = kind;
        l.index = index;
        size_t at = 0;
        for (std::string_view word : w) {
            const size_t start = static_cast<size_t>(word.data() - raw_.data());
            l.gaps.emplace_back(raw_.substr(at, start - at));
            at = start + word.size();
        }
        l.tail = std::string(raw_.substr(at));
        return l;
    }

    // On failure the message carries the value and both bounds.
    bool inRange(int line, std::string_view word, int32_t v, Range r, const char* what) {
        if (v >= r.low && v <= r.high) return true;
        return failAt(line, word, std::string(what) + " " + std::to_string(v) + " is out of range (" +
                                      std::to_string(r.low) + " to " + std::to_string(r.high) + ")");
    }

    // The version line must hold exactly two words and name the one version this reader knows.
    bool parseVersion(int line, const std::vector<std::string_view>& w) {
        if (w.size() != 2 || !toInt(w[1], out_.version))
            return failAt(line, w[0], "'pelkin-area' takes the format's version");
        if (out_.version != kAreaFormatVersion)
            return failAt(line, w[1], "area format " + std::string(w[1]) + " is not one this game reads (it reads " +
                                          std::to_string(kAreaFormatVersion) + ")");
        out_.layout.push_back(layoutOf(AreaLineLayout::Kind::Version, 0, w));
        return true;
    }

    // Word 0 is the keyword, words 1 and 2 are world and level, and every later word is an area,
    // so at least four words are needed. With too many, the error points at the first extra area.
    bool parseKey(int line, const std::vector<std::string_view>& w) {
        if (w.size() < 4) return failAt(line, w[0], "'key' needs world, level and at least one area");
        if (w.size() > 3 + kAreaMaxKeyAreas)
            return failAt(line, w[3 + kAreaMaxKeyAreas],
                          "'key' names at most " + std::to_string(kAreaMaxKeyAreas) + " areas");
        int32_t n[2];
        for (int i = 0; i < 2; ++i) {
            if (!toInt(w[1 + i], n[i])) return failAt(line, w[1 + i], "'key' needs numbers");
            if (!inRange(line, w[1 + i], n[i], {0, 999}, i == 0 ? "world" : "level")) return false;
        }
        // A successful key always adds at least one area, so run treats a non-empty areas list as
        // "key seen".
        out_.world = n[0], out_.level = n[1];
        for (size_t i = 3; i < w.size(); ++i) {
            int32_t a;
            if (!toInt(w[i], a)) return failAt(line, w[i], "bad area '" + std::string(w[i]) + "'");
            if (!inRange(line, w[i], a, {0, 999}, "area")) return false;
            out_.areas.push_back(a);
        }
        out_.layout.push_back(layoutOf(AreaLineLayout::Kind::Key, 0, w));
        return true;
    }

    // The range of positional value i of a row.
    static Range positionalRange(RowKind kind, size_t i) {
        switch (kind) {
            case RowKind::Theme: return {0, 5};
            case RowKind::Scroll: return {0, kAreaMaxX};
            case RowKind::Start: case RowKind::BonusReturn: return i == 0 ? kX : kY;
            case RowKind::StartInArea: return i == 0 ? Range{0, 999} : i == 1 ? kX : kY;
            case RowKind::Block: return i == 0 ? kX : i == 1 ? kY : Range{0, 999};
            case RowKind::Fixture: return i == 0 ? kX : i == 1 ? kY : i < 4 ? kSize : Range{0, 999};
            case RowKind::Lift: return i == 0 ? kX : i == 1 ? kY : kSize;
            case RowKind::Spawn: case RowKind::Backdrop: return i == 0 ? kX : i == 1 ? kY : Range{0, 999};
            case RowKind::Set: return {0, kBlockSlots};
            case RowKind::Area: return {0, 999};
            case RowKind::Bonus: return {0, 1};
            default: return kAnyValue;
        }
    }

    // The first word may carry "@slot", as in "lift@2"; the slot is cut off before the name is
    // looked up.
    bool parseRow(int line, const std::vector<std::string_view>& w) {
        std::string_view head = w[0];
        int32_t slot = -1;
        const size_t at = head.find('@');
        if (at != std::string_view::npos) {
            if (!toInt(head.substr(at + 1), slot))
                return fail(line, col(head) + static_cast<int>(at) + 1, "bad slot in '" + std::string(head) + "'");
            head = head.substr(0, at);
        }
        const RowShape* shape = nullptr;
        for (const RowShape& s : kRowShapes)
            if (head == s.name) shape = &s;
        if (!shape) return failAt(line, w[0], "unknown row '" + std::string(w[0]) + "'");
        // A slot is allowed only on shapes marked slotted and must lie from 0 to one less than
        // that shape's table size.
        if (at != std::string_view::npos) {
            if (!shape->slotted) return failAt(line, w[0], "'" + std::string(head) + "' rows take no slot");
            if (slot < 0 || slot >= shape->slots)
                return fail(line, col(w[0]) + static_cast<int>(at) + 1,
                            "slot " + std::to_string(slot) + " is outside the table (0-" +
                                std::to_string(shape->slots - 1) + ")");
        }
        if (out_.rows.size() >= static_cast<size_t>(kAreaMaxRows))
            return failAt(line, w[0], "more than " + std::to_string(kAreaMaxRows) + " rows");
        AreaRow row;
        row.kind = shape->kind;
        // The absolute file line is kept so checkTables can report against the same line later.
        row.line = firstLine_ + line - 1;
        row.slot = slot;
        const size_t count = w.size() - 1;
        size_t positional = 0;
        while (positional < count && w[1 + positional].find('=') == std::string_view::npos) ++positional;
        // With too few values the column points just past the last word: "start 100" finds 1 of 2
        // and points after "100".
        if (static_cast<int>(positional) != shape->positional)
            return fail(line, static_cast<int>(positional < count ? col(w[1 + positional]) : col(w.back()) + w.back().size()),
                        "'" + std::string(head) + "' takes " + std::to_string(shape->positional) + " value(s), found " +
                            std::to_string(positional));
        for (size_t i = 0; i < positional; ++i) {
            std::string_view v = w[1 + i];
            int32_t n = 0;
            if (shape->kind == RowKind::Music && i == 0) {
                n = nameIndex(kMusicNames, v);
                if (n < 0) return failAt(line, v, "unknown music '" + std::string(v) + "'");
            } else if ((shape->kind == RowKind::Advance || shape->kind == RowKind::Set) && i == 0) {
                n = nameIndex(kCounterNames, v);
                if (n < 0) return failAt(line, v, "unknown counter '" + std::string(v) + "'");
            } else if (!toInt(v, n)) {
                return failAt(line, v, "bad number '" + std::string(v) + "'");
            } else {
                // x and y are checked first so a map position gets its own message; other values
                // get the general range check.
                const Range r = positionalRange(shape->kind, i);
                const bool x = r.low == kX.low && r.high == kX.high, y = r.low == kY.low && r.high == kY.high;
                if ((x || y) && (n < r.low || n > r.high))
                    return failAt(line, v, std::string(x ? "x " : "y ") + std::to_string(n) +
                                               " lies outside the map (" + std::to_string(r.low) + " to " +
                                               std::to_string(r.high) + ")");
                // Rows with a single value are named in the message, as in "theme 7 is out of
                // range (0 to 5)"; others say "value".
                if (!inRange(line, v, n, r, shape->positional == 1 ? shape->name : "value")) return false;
            }
            row.arg[i] = n;
        }
        // Every word after the positional ones must be name=value for a field this shape accepts,
        // and each field may be given once.
        for (size_t i = 1 + positional; i < w.size(); ++i) {
            const size_t eq = w[i].find('=');
            if (eq == std::string_view::npos)
                return failAt(line, w[i], "'" + std::string(w[i]) + "' after a named field (write name=value)");
            const int f = nameIndex(kFieldNames, w[i].substr(0, eq));
            if (f < 0 || !(shape->fields & (1u << f)))
                return failAt(line, w[i], "'" + std::string(head) + "' rows have no field '" +
                                              std::string(w[i].substr(0, eq)) + "'");
            if (row.has(static_cast<Field>(f)))
                return failAt(line, w[i], "field '" + std::string(kFieldNames[f]) + "' given twice");
            const std::string_view value = w[i].substr(eq + 1);
            if (!toInt(value, row.field[f])) return failAt(line, value, "bad number '" + std::string(value) + "'");
            if (!inRange(line, value, row.field[f], kAnyValue, "value")) return false;
            row.given |= 1u << f;
            // The order record lets rowWords write the fields back in the order they were given.
            row.order[row.orderCount++] = f;
        }
        // applyRow divides block positions by 100, so anything but whole hundreds would be lost.
        if (shape->kind == RowKind::Block && (row.arg[0] % 100 != 0 || row.arg[1] % 100 != 0))
            return failAt(line, w[1], "a block lies on whole pixels: x and y must be multiples of 100");
        // The layout index is taken before the push, so it equals the new row's index.
        out_.layout.push_back(layoutOf(AreaLineLayout::Kind::Row, static_cast<int32_t>(out_.rows.size()), w));
        out_.rows.push_back(row);
        return true;
    }

    // The column count must lie from 0 to kMapColumns.
    bool parseMap(int line, const std::vector<std::string_view>& w) {
        if (w.size() != 2 || !toInt(w[1], out_.columns) || out_.columns < 0 || out_.columns > kMapColumns)
            return failAt(line, w.size() >= 2 ? w[1] : w[0],
                          "'map' takes the number of columns (0-" + std::to_string(kMapColumns) + ")");
        // The map is always full size and zero-filled, so columns past the declared count stay 0.
        out_.map.assign(static_cast<size_t>(kMapRows) * kMapColumns, 0);
        out_.layout.push_back(layoutOf(AreaLineLayout::Kind::Map, 0, w));
        return true;
    }

    // A grid line: the row number, " |", two characters per column, "|".
    bool parseGridLine(int line, std::string_view text, int row) {
        const size_t bar = text.find('|');
        if (bar == std::string_view::npos)
            return fail(line, 1, "grid row " + std::to_string(row) + " is missing");
        int32_t label;
        const std::vector<std::string_view> lead = wordsOf(text.substr(0, bar));
        if (lead.size() != 1 || !toInt(lead[0], label) || label != row)
            return fail(line, lead.empty() ? 1 : col(lead[0]), "expected grid row " + std::to_string(row));
        const size_t width = 2 * static_cast<size_t>(out_.columns);
        const std::string_view cells = text.substr(bar + 1);
        // Columns here are 1-based: the cells start one character after the bar, at bar + 2.
        if (cells.size() < width + 1 || cells[width] != '|')
            return fail(line, static_cast<int>(bar) + 2,
                        "grid row " + std::to_string(row) + " must be " + std::to_string(out_.columns) + " cells (" +
                            std::to_string(width) + " characters) between its two '|'");
        if (!wordsOf(cells.substr(width + 1)).empty())
            return fail(line, static_cast<int>(bar + width) + 3,
                        "text after the end of grid row " + std::to_string(row));
        for (int32_t c = 0; c < out_.columns; ++c) {
            const uint8_t a = static_cast<uint8_t>(cells[2 * c]), b = static_cast<uint8_t>(cells[2 * c + 1]);
            const int code = tileCodeOf(a, b);
            if (code < 0)
                return fail(line, static_cast<int>(bar) + 2 + 2 * c,
                            "unknown tile " + quoted(std::string{cells[2 * c], cells[2 * c + 1]}) + " at row " +
                                std::to_string(row) + ", column " + std::to_string(c));
            // Cells are stored row after row with a stride of kMapColumns, not of the declared
            // column count.
            out_.map[static_cast<size_t>(row) * kMapColumns + c] = static_cast<uint8_t>(code);
        }
        AreaLineLayout l;
        l.kind = AreaLineLayout::Kind::Grid;
        l.index = row;
        // The label part and the text after the closing bar are kept for rewriting the line.
        l.gaps = {std::string(text.substr(0, bar)), std::string(cells.substr(width + 1))};
        out_.layout.push_back(std::move(l));
        return true;
    }

    // "#! name TEXT", "#! author TEXT", "#! next FILE.area": what a player's
    // area says of itself (any other comment is only a comment).
    bool parseNote(int line) {
        const size_t first = raw_.find_first_not_of(" \t");
        if (first == std::string_view::npos || raw_.substr(first, 2) != "#!") return true;
        const std::vector<std::string_view> w = splitWords(raw_.substr(first + 2));
        if (w.empty()) return fail(line, static_cast<int>(first) + 1, "'#!' needs name, author or next");
        // The value is the rest of the line from the second word on, so a name or author may
        // contain spaces.
        const size_t valueAt = w.size() > 1 ? static_cast<size_t>(w[1].data() - raw_.data()) : raw_.size();
        std::string value(raw_.substr(valueAt));
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.pop_back();
        if (value.empty()) return failAt(line, w[0], "'#! " + std::string(w[0]) + "' needs a value");
        // The column points at the 81st character of the value.
        if (value.size() > 80) return fail(line, static_cast<int>(valueAt) + 81, "longer than 80 characters");
        if (w[0] == "name") out_.name = value;
        else if (w[0] == "author") out_.author = value;
        else if (w[0] == "next") {
            // A next file must be one word that ends in ".area" and is longer than that suffix,
            // without '/' or '\\', and not starting with '.'.
            const bool plain = w.size() == 2 && value.find('/') == std::string::npos &&
                               value.find('\\') == std::string::npos && value.size() > 5 &&
                               value.compare(value.size() - 5, 5, ".area") == 0 && value[0] != '.';
            if (!plain)
                return fail(line, static_cast<int>(valueAt) + 1,
                            "'#! next' names another .area file of the same folder, without a path");
            out_.next = value;
        } else return failAt(line, w[0], "unknown '#! " + std::string(w[0]) + "' (name, author or next)");
        return true;
    }

    // Blank lines and comment lines are kept word for word so formatArea can write them back
    // unchanged.
    void keepText(std::string_view raw) {
        AreaLineLayout l;
        l.kind = AreaLineLayout::Kind::Text;
        l.gaps = {std::string(raw)};
        out_.layout.push_back(std::move(l));
    }

    bool run(std::string_view text) {
        int line = 0;
        int gridRow = -1;   // -1: before the map; 0-16 the next grid row; 17 done
        // The size and zero-byte checks come before any line is read.
        if (text.size() > static_cast<size_t>(kAreaFileMaxBytes))
            return fail(1, 1, "the file is larger than " + std::to_string(kAreaFileMaxBytes) + " bytes");
        if (text.find('\0') != std::string_view::npos) {
            const size_t nul = text.find('\0');
            const int32_t l = 1 + static_cast<int32_t>(std::count(text.begin(), text.begin() + nul, '\n'));
            const size_t lineStart = text.rfind('\n', nul);
            return fail(l, static_cast<int>(nul - (lineStart == std::string_view::npos ? 0 : lineStart + 1)) + 1,
                        "a zero byte: this is not a text file");
        }
        TextLines lines(text);
        while (lines.next(raw_)) {
            line = lines.number();
            const std::vector<std::string_view> w = wordsOf(raw_);
            // Between the map line and its last grid row, any line that is not blank or a comment
            // is read as a grid row, so a keyword there fails as a bad grid row.
            if (gridRow >= 0 && gridRow < kMapRows) {
                // Comment lines (the ruler) may stand between grid rows.
                const size_t first = raw_.find_first_not_of(" \t\r");
                if (first == std::string_view::npos || raw_[first] == '#') {
                    keepText(raw_);
                    continue;
                }
                if (!parseGridLine(line, raw_, gridRow)) return false;
                ++gridRow;
                continue;
            }
            // A line with no words is kept as text; before the map it may also be a "#!" note.
            if (w.empty()) {
                if (gridRow < 0 && !parseNote(line)) return false;
                keepText(raw_);
                continue;
            }
            if (gridRow == kMapRows) return failAt(line, w[0], "nothing may follow the map");
            if (w[0] == "pelkin-area") {
                // The version line is optional, but if present it must come first.
                if (line != 1) return failAt(line, w[0], "'pelkin-area' may only be the first line");
                if (!parseVersion(line, w)) return false;
                continue;
            }
            if (w[0] == "key") {
                // The key must come before the map and every row, and only once.
                if (!out_.areas.empty()) return failAt(line, w[0], "a second 'key'");
                if (!parseKey(line, w)) return false;
                continue;
            }
            if (out_.areas.empty()) return failAt(line, w[0], "the area must begin with its 'key'");
            if (w[0] == "map") {
                if (!parseMap(line, w)) return false;
                gridRow = 0;
                continue;
            }
            if (!parseRow(line, w)) return false;
        }
        // A missing key, a missing map and a map with too few grid rows are checked at end of
        // input, then the row tables.
        if (out_.areas.empty()) return fail(line, 1, "the area has no 'key'");
        if (gridRow < 0) return fail(line, 1, "the area has no 'map'");
        if (gridRow < kMapRows) return fail(line, 1, "the map ends at grid row " + std::to_string(gridRow));
        return checkTables(line);
    }

    // Every table's rows must fit its slots: an object row into the slot its
    // counter names, which must lie within the table.
    bool checkTables(int lastLine) {
        int32_t counters[5] = {0, 0, 0, 0, 0};
        const int32_t capacity[5] = {kBlockSlots, kLiftSlots, kFixtureSlots, kSpawnSlots, kBackdropSlots};
        for (const AreaRow& r : out_.rows) {
            int counter = -1;
            switch (r.kind) {
                case RowKind::Block: counter = static_cast<int>(CounterId::Block); break;
                case RowKind::Lift: counter = static_cast<int>(CounterId::Lift); break;
                case RowKind::Fixture: counter = static_cast<int>(CounterId::Fixture); break;
                case RowKind::Spawn: counter = static_cast<int>(CounterId::Spawn); break;
                case RowKind::Backdrop: counter = static_cast<int>(CounterId::Backdrop); break;
                // arg[0] is the position of a counter name, from 0 to 4, so it indexes both
                // arrays.
                case RowKind::Advance: counters[r.arg[0]] += 1; break;
                case RowKind::Set:
                    if (r.arg[1] > capacity[r.arg[0]])
                        return fail(r.line - firstLine_ + 1, 1,
                                    "the " + std::string(kCounterNames[r.arg[0]]) + " table has " +
                                        std::to_string(capacity[r.arg[0]]) + " slots");
                    counters[r.arg[0]] = r.arg[1];
                    break;
                default: break;
            }
            if (counter < 0) continue;
            if (r.slot < 0 && counters[counter] >= capacity[counter] && r.kind != RowKind::Backdrop)
                return fail(r.line - firstLine_ + 1, 1,
                            "too many " + std::string(kCounterNames[counter]) + " rows: the table has " +
                                std::to_string(capacity[counter]) + " slots");
            counters[counter] += 1;
            // Backdrops wrap to slot 0 like placeBackdrop, so they are never too many.
            if (r.kind == RowKind::Backdrop && counters[counter] >= capacity[counter]) counters[counter] = 0;
        }
        (void)lastLine;
        return true;
    }

private:
    AreaDefinition& out_;
    std::string& error_;
    std::string_view file_;
    int32_t firstLine_;
    std::string_view raw_;
};
}  // namespace

namespace {
// Built once; a pair listed twice keeps the later entry's code.
const TileCodes& tileCodes() {
    static const TileCodes codes = [] {
        TileCodes t;
        for (const TileToken& token : tileLegend())
            t.code[static_cast<uint8_t>(token.text[0])][static_cast<uint8_t>(token.text[1])] = token.code;
        return t;
    }();
    return codes;
}

// One row's words, as the writer puts them down.
std::vector<std::string> rowWords(const AreaRow& r) {
    const RowShape* shape = nullptr;
    for (const RowShape& s : kRowShapes)
        if (s.kind == r.kind) shape = &s;
    std::vector<std::string> w;
    w.push_back(std::string(shape->name) + (r.slot >= 0 ? "@" + std::to_string(r.slot) : ""));
    for (int i = 0; i < shape->positional; ++i) {
        // Names are chosen with the index clamped, so an out-of-range value still picks an
        // existing name.
        if (r.kind == RowKind::Music && i == 0) w.push_back(kMusicNames[std::clamp(r.arg[0], 0, 3)]);
        else if ((r.kind == RowKind::Advance || r.kind == RowKind::Set) && i == 0)
            w.push_back(kCounterNames[std::clamp(r.arg[0], 0, 4)]);
        else w.push_back(std::to_string(r.arg[i]));
    }
    uint32_t written = 0;
    auto field = [&](int f) {
        // The written mask keeps a field from being written twice when it appears in the order
        // record and again in the full pass.
        if (f < 0 || f >= kFieldCount || !r.has(static_cast<Field>(f)) || ((written >> f) & 1u)) return;
        written |= 1u << f;
        w.push_back(std::string(kFieldNames[f]) + "=" + std::to_string(r.field[f]));
    };
    for (int i = 0; i < r.orderCount && i < kFieldCount; ++i) field(r.order[i]);
    for (int f = 0; f < kFieldCount; ++f) field(f);
    return w;
}

// A line of words with the blanks a layout kept (one space where it has none).
std::string joinWords(const std::vector<std::string>& words, const AreaLineLayout* layout) {
    std::string out;
    for (size_t i = 0; i < words.size(); ++i) {
        if (layout && i < layout->gaps.size()) out += layout->gaps[i];
        else if (i > 0) out += ' ';
        out += words[i];
    }
    if (layout) out += layout->tail;
    return out;
}

std::string gridLine(const AreaDefinition& a, int row, const AreaLineLayout* layout) {
    // Without a layout the label is padded to two characters, so row 5 begins " 5 |".
    std::string out = layout && !layout->gaps.empty() ? layout->gaps[0] : (row < 10 ? " " : "") + std::to_string(row) + " ";
    out += '|';
    for (int c = 0; c < a.columns; ++c) {
        const std::string t = tileTokenOf(a.map.empty() ? 0 : a.cell(row, c));
        // A code with no token is written as "..", the token the legend gives code 0.
        out += t.empty() ? ".." : t;
    }
    out += '|';
    if (layout && layout->gaps.size() > 1) out += layout->gaps[1];
    return out;
}

std::vector<std::string> keyWords(const AreaDefinition& a) {
    std::vector<std::string> w = {"key", std::to_string(a.world), std::to_string(a.level)};
    for (int32_t n : a.areas) w.push_back(std::to_string(n));
    return w;
}

}  // namespace

// Walks the kept layout in order, rebuilding each line from the current data; rows and grid lines
// whose index no longer exists are skipped. Rows without a layout line are written just before the
// map line, a missing key, map or grid row is added, and lines are joined with '\n' without a
// final newline.
std::string formatArea(const AreaDefinition& a) {
    std::vector<std::string> lines;
    std::vector<bool> rowWritten(a.rows.size(), false);
    std::vector<bool> gridWritten(kMapRows, false);
    bool keyWritten = false, mapWritten = false;
    auto writeMissingRows = [&] {
        for (size_t i = 0; i < a.rows.size(); ++i)
            if (!rowWritten[i]) lines.push_back(joinWords(rowWords(a.rows[i]), nullptr)), rowWritten[i] = true;
    };
    auto writeMap = [&](const AreaLineLayout* layout) {
        writeMissingRows();
        lines.push_back(joinWords({"map", std::to_string(a.columns)}, layout));
        mapWritten = true;
    };
    // With no layout at all, the version line is written first.
    if (a.layout.empty()) lines.push_back("pelkin-area " + std::to_string(kAreaFormatVersion));
    for (const AreaLineLayout& l : a.layout) {
        switch (l.kind) {
            case AreaLineLayout::Kind::Text: lines.push_back(l.gaps.empty() ? "" : l.gaps[0]); break;
            case AreaLineLayout::Kind::Version:
                lines.push_back(joinWords({"pelkin-area", std::to_string(kAreaFormatVersion)}, &l));
                break;
            case AreaLineLayout::Kind::Key:
                lines.push_back(joinWords(keyWords(a), &l));
                keyWritten = true;
                break;
            case AreaLineLayout::Kind::Row:
                if (l.index >= 0 && static_cast<size_t>(l.index) < a.rows.size() && !rowWritten[l.index]) {
                    lines.push_back(joinWords(rowWords(a.rows[l.index]), &l));
                    rowWritten[l.index] = true;
                }
                break;
            case AreaLineLayout::Kind::Map: writeMap(&l); break;
            case AreaLineLayout::Kind::Grid:
                // Grid lines are written only after the map line, so they always follow it.
                if (mapWritten && l.index >= 0 && l.index < kMapRows && !gridWritten[l.index]) {
                    lines.push_back(gridLine(a, l.index, &l));
                    gridWritten[l.index] = true;
                }
                break;
        }
        // If no key line has been written by the first line that is neither text nor version, the
        // key is inserted one line above the end.
        if (!keyWritten && l.kind != AreaLineLayout::Kind::Text && l.kind != AreaLineLayout::Kind::Version) {
            lines.insert(lines.end() - 1, joinWords(keyWords(a), nullptr));
            keyWritten = true;
        }
    }
    if (!keyWritten) lines.push_back(joinWords(keyWords(a), nullptr));
    if (!mapWritten) writeMap(nullptr);
    for (int r = 0; r < kMapRows; ++r)
        if (!gridWritten[r]) lines.push_back(gridLine(a, r, nullptr));
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        out += lines[i];
        if (i + 1 < lines.size()) out += '\n';
    }
    return out;
}

const std::vector<TileToken>& tileLegend() {
    static const std::vector<TileToken> legend = makeLegend();
    return legend;
}

// Linear search; the first token with the code wins, and a code with no token gives "".
std::string tileTokenOf(uint8_t code) {
    for (const TileToken& t : tileLegend())
        if (t.code == code) return t.text;
    return "";
}

// True only for this world and level when the area is one of those the key lists.
bool AreaDefinition::answers(int32_t w, int32_t l, int32_t a) const {
    return w == world && l == level && std::find(areas.begin(), areas.end(), a) != areas.end();
}

// out is reset first, so a failed parse leaves only what was read before the error; firstLine
// shifts line numbers for text that starts later in a file.
bool parseArea(std::string_view text, std::string_view fileName, AreaDefinition& out, std::string& error,
               int32_t firstLine) {
    out = AreaDefinition{};
    Parser p(out, error, fileName, firstLine);
    return p.run(text);
}
