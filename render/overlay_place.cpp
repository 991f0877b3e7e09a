#include "render/overlay_place.h"

#include <algorithm>

#include "game/game.h"
#include "game/kinds.h"

namespace {

constexpr int32_t kViewW = 480, kViewH = 420;
constexpr int32_t kMargin = 6;   // between the overlay and the nearest solid thing
constexpr int32_t kCell = 29;

bool overlaps(const ScreenBox& a, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return a.x - kMargin < x1 && x0 < a.x + a.w + kMargin && a.y - kMargin < y1 && y0 < a.y + a.h + kMargin;
}

// What a fixture draws, from its top left corner: grids of 29-pixel cells
// reach one cell past their size, a pipe with a rim is 60 wide.
void fixtureExtent(const Fixtures& f, int i, int32_t& w, int32_t& h) {
    w = f.width[i] / 100, h = f.height[i] / 100;
    switch (f.kind[i]) {
    case kFixtureFallingRow:
    case kFixtureFallingBlock:
    case kFixtureWall:
        w = (f.width[i] / 3000 + 1) * kCell, h = std::max(h, (f.height[i] / 3000 + 1) * kCell);
        if (f.kind[i] == kFixtureFallingBlock) h = std::max(h, 2 * kCell);
        break;
    case kFixturePipe: w = std::max(w, 61); break;
    default: break;
    }
    w += 1, h += 2;   // the outline and the one-pixel drop of the pipe bodies
}

}  // namespace

namespace {

// The solid things' rectangles in the view's pixels (x0, y0, x1, y1).
struct Solids {
    static constexpr int kMost = kBlockSlots + kFixtureSlots + kLiftSlots;
    int32_t r[kMost][4];
    int n = 0;
    void add(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        // Only what can reach the view (with the margin around it).
        if (x1 < -kMargin || x0 > kViewW + kMargin || y1 < -kMargin || y0 > kViewH + kMargin || n >= kMost) return;
        r[n][0] = x0, r[n][1] = y0, r[n][2] = x1, r[n][3] = y1;
        ++n;
    }
    bool under(const ScreenBox& box) const {
        for (int i = 0; i < n; ++i)
            if (overlaps(box, r[i][0], r[i][1], r[i][2], r[i][3])) return true;
        return false;
    }
};

void collectSolids(const Game& g, Solids& out) {
    const Blocks& b = g.blocks;
    for (int i = 0; i < kBlockSlots; ++i) {
        if (b.x[i] == kEmptyX) continue;
        const int32_t x = (b.x[i] - g.scrollX) / 100, y = (b.y[i] - g.scrollY) / 100;
        out.add(x, y, x + kCell + 1, y + kCell + 1);
    }
    const Fixtures& f = g.fixtures;
    for (int i = 0; i < kFixtureSlots; ++i) {
        const int32_t kind = f.kind[i];
        if (f.x[i] == kEmptyX || (kind >= kFixtureZoneFirst && kind <= kFixtureSplitZone)) continue;
        int32_t w = 0, h = 0;
        fixtureExtent(f, i, w, h);
        if (w <= 1 || h <= 2) continue;
        const int32_t x = (f.x[i] - g.scrollX) / 100, y = (f.y[i] - g.scrollY) / 100;
        // The goal pole's ball sits on its top, half above it.
        const int32_t above = kind == kFixtureGoal ? 11 : 0;
        out.add(x, y - above, x + w, y + h);
    }
    const Lifts& l = g.lifts;
    for (int i = 0; i < kLiftSlots; ++i) {
        const int32_t k = l.kind[i], w = l.width[i] / 100;
        if (l.x[i] == kEmptyX || w < 1) continue;
        int32_t h = 16;
        if (k >= 10 && k <= 14 && w >= 50) h = 510;   // a mushroom platform on its stem
        else if (k == 15) h = kCell;
        else if (k >= 10 && k <= 19) continue;        // invisible
        const int32_t x = (l.x[i] - g.scrollX) / 100, y = (l.y[i] - g.scrollY) / 100;
        out.add(x, y, x + (k == 15 ? 3 * kCell : w), y + h);
    }
}

}  // namespace

bool terrainUnder(const Game& g, const ScreenBox& box) {
    Solids solids;
    collectSolids(g, solids);
    return solids.under(box);
}

ScreenBox placeOverlay(const Game& g, int32_t w, int32_t h, const ScreenBox* keep) {
    Solids solids;
    collectSolids(g, solids);
    const ScreenBox corner{6, 4, w, h};
    if (!solids.under(corner)) return corner;
    if (keep) {
        // The same place (on the right side still against the right edge,
        // should the text have grown).
        const ScreenBox again{keep->x > kViewW / 2 ? kViewW - 6 - w : keep->x, keep->y, w, h};
        if (!solids.under(again)) return again;
    }
    const int32_t left = 6, right = kViewW - 6 - w;
    // Row by row from the top, each row the left side first, then the right,
    // then anywhere between.
    for (int32_t y = 4; y + h <= kViewH - 4; y += 4) {
        for (int32_t x : {left, right}) {
            const ScreenBox box{x, y, w, h};
            if (!solids.under(box)) return box;
        }
        for (int32_t x = left + 2; x < right; x += 2) {
            const ScreenBox box{x, y, w, h};
            if (!solids.under(box)) return box;
        }
    }
    return ScreenBox{left, 4, w, h};
}
