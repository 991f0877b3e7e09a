// A picture of one whole stage area, drawn with the play field's looks in
// window-sized slices and put together into one wide picture.
#include "render/overview.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/assets.h"
#include "game/game.h"
#include "game/kinds.h"
#include "platform/canvas.h"
#include "render/paint.h"
#include "render/draw.h"

namespace {

constexpr int32_t kWindowW = 480, kWindowH = 420;
constexpr int64_t kMapRight = int64_t(kMapColumns) * 2900;

// The right end of the area in pixels: its last used map column, and every
// object placed in it (objects moved off stage do not count).
int32_t areaWidth(const Game& g) {
    int64_t right = 0;
    for (int c = kMapColumns - 1; c >= 0 && right == 0; --c)
        for (int r = 0; r < kMapRows; ++r)
            if (g.tileMap[r][c] != 0) right = int64_t(c + 1) * 2900;
    auto take = [&](int32_t x, int64_t w) {
        if (x >= 0 && x < kMapRight) right = std::max(right, std::min(kMapRight, x + std::max<int64_t>(w, 0)));
    };
    for (int i = 0; i < kBlockSlots; ++i) take(g.blocks.x[i], 3000);
    for (int i = 0; i < kFixtureSlots; ++i) take(g.fixtures.x[i], g.fixtures.width[i]);
    for (int i = 0; i < kLiftSlots; ++i) take(g.lifts.x[i], g.lifts.width[i]);
    for (int i = 0; i < kSpawnSlots; ++i) take(g.enemySpawns.x[i], enemyTypeWidth(g, g.enemySpawns.type[i]));
    for (int i = 0; i < kBackdropSlots; ++i) take(g.backdrops.x[i], 3000);
    return std::max<int32_t>(kWindowW, static_cast<int32_t>((right + 99) / 100));
}

void drawMarkers(Paint& d) {
    const Game& g = d.g;
    const int32_t magenta = d.canvas.colour(255, 0, 255);
    // Spawn points: the picture of the enemy they create, or a labelled box.
    for (int i = 0; i < kSpawnSlots; ++i) {
        if (g.enemySpawns.x[i] < -80000) continue;   // never fires
        const int32_t x = (g.enemySpawns.x[i] - d.viewX) / 100, y = (g.enemySpawns.y[i] - d.viewY) / 100;
        const int32_t type = g.enemySpawns.type[i];
        const int32_t picture = sprite(g, type, kGroupEnemy);
        if (picture != 0) {
            d.canvas.drawImage(x, y, picture, 1);
        } else {
            d.canvas.drawBox(x, y, x + 29, y + 29, magenta, 0);
            d.canvas.drawFormattedText(x + 2, y + 6, magenta, "%d", type);
        }
    }
    // Trigger zones and spitters: outlined, with kind/variant.
    for (int i = 0; i < kFixtureSlots; ++i) {
        const int32_t kind = g.fixtures.kind[i];
        if (!((kind >= 100 && kind <= 105) || kind == 180)) continue;
        const int32_t x = (g.fixtures.x[i] - d.viewX) / 100, y = (g.fixtures.y[i] - d.viewY) / 100;
        const int32_t w = g.fixtures.width[i] / 100, h = g.fixtures.height[i] / 100;
        d.canvas.drawBox(x, y, x + w, y + h, magenta, 0);
        d.canvas.drawBox(x + 1, y + 1, x + w - 1, y + h - 1, magenta, 0);
        // The label stays inside the picture when the zone reaches above it.
        const int32_t labelY = (std::max(g.fixtures.y[i], kOverviewTopY) - d.viewY) / 100 + 3;
        d.canvas.drawFormattedText(x + 3, labelY, magenta, "%d/%d", kind, g.fixtures.variant[i]);
    }
}

}  // namespace

bool drawAreaPixels(const Game& g, Canvas& canvas, bool markers, std::vector<uint32_t>& picture, int32_t& width,
                    std::string& error) {
    const int32_t startX = g.scrollX + g.player.x, startY = g.scrollY + g.player.y;
    width = areaWidth(g);
    picture.assign(static_cast<size_t>(width) * kOverviewHeight, 0);
    canvas.setFontSize(16);
    canvas.setFontThickness(4);
    for (int32_t top = 0; top < kOverviewHeight; top += kWindowH) {
        for (int32_t left = 0; left < width; left += kWindowW) {
            // Each slice is seen through a camera over its part of the area.
            Paint d(canvas, g, left * 100, kOverviewTopY + top * 100);
            startFrame(d);
            drawBackdrops(d);
            drawEffects(d);
            drawLifts(d);
            if (markers) drawPicture(d, (startX - d.viewX) / 100, (startY - d.viewY) / 100, sprite(g, 0, kGroupPlayer));
            drawEnemies(d);
            drawBlocks(d);
            drawFixtures(d);
            drawFixturesOver(d);
            drawFireBars(d);
            if (markers) drawMarkers(d);
            // Read before it is shown: a window never shows the slices.
            const std::vector<uint32_t>& drawn = canvas.back();
            if (drawn.size() < size_t(kWindowW) * kWindowH) {
                error = "the canvas holds no picture";
                return false;
            }
            for (int32_t y = 0; y < kWindowH && top + y < kOverviewHeight; ++y)
                for (int32_t x = 0; x < kWindowW && left + x < width; ++x)
                    picture[size_t(top + y) * width + left + x] = drawn[size_t(y) * kWindowW + x];
        }
    }
    return true;
}
