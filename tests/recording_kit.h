// A fake kit that records every drawing and font call with its arguments,
// for the tests of the drawing code; and a sprite table whose filled cells
// are those the game's sheets fill, each with its own handle.
#pragma once
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/assets.h"
#include "game/game.h"
#include "fake_kit.h"

// One recorded call; scale and angle are set only for rotated images, and text only for text.
struct DrawCall {
    std::string op;            // image mirrored rotated box line oval text target clear flip
                               // fontSize fontThickness fontType waitForKey
    std::vector<int32_t> a;    // the integer arguments in call order
    double scale = 0, angle = 0;
    std::string text;

    // One line per call, such as a text at 10, 20 in white with edge 0 as: text 10 20 16777215 0
    // "HI".
    std::string str() const {
        std::ostringstream s;
        s << op;
        for (int32_t v : a) s << ' ' << v;
        if (op == "rotated") s << " scale " << scale << " angle " << angle;
        if (op == "text") s << " \"" << text << '"';
        return s.str();
    }
};

// Each override appends its call to calls in order and draws nothing; every other call goes to
// FakeKit.
class RecordingKit : public FakeKit {
public:
    std::vector<DrawCall> calls;

    void add(const char* op, std::vector<int32_t> a, std::string text = {}) {
        DrawCall c;
        c.op = op;
        c.a = std::move(a);
        c.text = std::move(text);
        calls.push_back(std::move(c));
    }
    void setFontSize(int32_t s) override { add("fontSize", {s}); }
    void setFontThickness(int32_t t) override { add("fontThickness", {t}); }
    void setFontType(int32_t t) override { add("fontType", {t}); }
    void waitForKey() override { add("waitForKey", {}); }
    void setDrawTarget(int32_t t) override { add("target", {t}); }
    void clearScreen() override { add("clear", {}); }
    void flipScreen() override { add("flip", {}); }
    void drawBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t c, int32_t f) override {
        add("box", {x1, y1, x2, y2, c, f});
    }
    void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t c, int32_t t) override {
        add("line", {x1, y1, x2, y2, c, t});
    }
    void drawOval(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t c, int32_t f, int32_t t) override {
        add("oval", {cx, cy, rx, ry, c, f, t});
    }
    void drawImage(int32_t x, int32_t y, int32_t h, int32_t tr) override { add("image", {x, y, h, tr}); }
    void drawImageMirrored(int32_t x, int32_t y, int32_t h, int32_t tr) override { add("mirrored", {x, y, h, tr}); }
    void drawImageRotated(int32_t cx, int32_t cy, double scale, double angle, int32_t h, int32_t tr, int32_t mx,
                          int32_t my) override {
        // The two doubles do not fit the integer list, so they are set on the call just added.
        add("rotated", {cx, cy, h, tr, mx, my});
        calls.back().scale = scale;
        calls.back().angle = angle;
    }
    void drawText(int32_t x, int32_t y, const std::string& t, int32_t c, int32_t edge) override {
        // The colour and edge go with the position into the integers, the string into text.
        add("text", {x, y, c, edge}, t);
    }

    // The calls with that op, in the order they were made.
    std::vector<DrawCall> only(const std::string& op) const {
        std::vector<DrawCall> out;
        for (const DrawCall& c : calls)
            if (c.op == op) out.push_back(c);
        return out;
    }
    // The image draws, plain, mirrored or rotated.
    std::vector<DrawCall> images() const {
        std::vector<DrawCall> out;
        for (const DrawCall& c : calls)
            if (c.op == "image" || c.op == "mirrored" || c.op == "rotated") out.push_back(c);
        return out;
    }
    // Everything that puts pixels on the screen.
    std::vector<DrawCall> draws() const {
        std::vector<DrawCall> out;
        for (const DrawCall& c : calls)
            if (c.op == "image" || c.op == "mirrored" || c.op == "rotated" || c.op == "box" || c.op == "line" ||
                c.op == "oval" || c.op == "text")
                out.push_back(c);
        return out;
    }
    // All calls, one str line each.
    std::string dump() const {
        std::string s;
        for (const DrawCall& c : calls) s += c.str() + "\n";
        return s;
    }
};

// Packs the parts as 0xRRGGBB, e.g. rgb(255, 128, 0) is 0xFF8000; nothing is masked, so a part
// over 255 spills into the next.
constexpr int32_t rgb(int32_t r, int32_t g, int32_t b) { return (r << 16) | (g << 8) | b; }
constexpr int32_t kBlack = 0, kWhite = 0xFFFFFF;

// The handle the test sprite table gives cell (index, group).
constexpr int32_t H(int32_t index, int32_t group) { return 1000 * (group + 1) + index; }

// Fills the cells the game's sheets fill (and only those).
inline void fillTestSprites(Game& g) {
    // Each listed cell gets H(index, group), so for group 0 cell 41 holds 1041; handles differ for
    // each cell while indexes stay under 1000.
    auto fill = [&](int32_t group, std::initializer_list<int32_t> cells) {
        for (int32_t i : cells) g.assets.sprites[i][group] = H(i, group);
    };
    fill(kGroupPlayer, {0, 1, 2, 3, 41});
    // Four rows of 30 block cells, each with cells 0 to 6 and 10 filled: 0–6 and 10, 30–36 and 40,
    // and so on up to 90–96 and 100.
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t i : {0, 1, 2, 3, 4, 5, 6, 10}) g.assets.sprites[30 * r + i][kGroupBlock] = H(30 * r + i, kGroupBlock);
    fill(kGroupBlock, {8, 16});
    fill(kGroupItem, {0});
    fill(kGroupEnemy, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 30, 31, 80, 81, 82, 83, 84, 86, 90, 100, 101, 102, 105, 110,
                       130, 150, 151, 152, 155});
    fill(kGroupBackground, {0, 1, 2, 3, 4, 5, 6, 20, 31});
    fill(kGroupBlock2, {0, 1, 2, 3, 4, 10, 11, 12, 13, 14});
    g.assets.titleImage = 77;
}

// A game in play with empty world tables, the test sprites and no cover.
struct PlayFixture {
    // The kit is declared before the game so it already exists when its pointer is passed to
    // newGame; members are built in declaration order.
    std::unique_ptr<RecordingKit> kit = std::make_unique<RecordingKit>();
    std::unique_ptr<Game> gp = std::make_unique<Game>(newGame(kit.get(), 1));
    // Bound to the game that gp already owns.
    Game& g = *gp;

    // The tables are cleared last, so they are empty whatever newGame put in them.
    PlayFixture() {
        fillTestSprites(g);
        g.gameMode = 1;
        g.stageReady = 1;
        g.stageTheme = 1;
        g.blackoutFrames = 0;
        g.player.x = 5600, g.player.y = 32000, g.player.width = 3000, g.player.height = 3600;
        g.player.facing = 1, g.player.onGround = 1;
        clearTables();
    }
    // A slot counts as empty when its x is kEmptyX; only the x columns are written, the other
    // fields keep what they held.
    void clearTables() {
        std::fill(std::begin(g.blocks.x), std::end(g.blocks.x), kEmptyX);
        std::fill(std::begin(g.lifts.x), std::end(g.lifts.x), kEmptyX);
        std::fill(std::begin(g.fixtures.x), std::end(g.fixtures.x), kEmptyX);
        std::fill(std::begin(g.enemies.x), std::end(g.enemies.x), kEmptyX);
        std::fill(std::begin(g.enemySpawns.x), std::end(g.enemySpawns.x), kEmptyX);
        std::fill(std::begin(g.effects.x), std::end(g.effects.x), kEmptyX);
        std::fill(std::begin(g.backdrops.x), std::end(g.backdrops.x), kEmptyX);
    }
};
