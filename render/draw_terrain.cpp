// Blocks and fixtures: the ground, the pipes and everything solid.
#include <algorithm>

#include "game/assets.h"
#include "game/game.h"
#include "game/kinds.h"
#include "platform/canvas.h"
#include "render/draw.h"

void drawBlocks(Paint& d) {
    const Game& g = d.g;
    const Blocks& b = g.blocks;
    const int32_t row = themeRowOffset(g.stageTheme);
    for (int i = 0; i < kBlockSlots; ++i) {
        const int32_t sx = b.x[i] - d.viewX, sy = b.y[i] - d.viewY;
        if (!(sx + 3200 >= -10 && sy <= 48000)) continue;
        const int32_t x = sx / 100, y = sy / 100, k = b.type[i], c = b.content[i];
        // In each theme row picture 1 is the brick, 2 the question block, 3 the used block.
        const int32_t brick = sprite(g, 1 + row, kGroupBlock);
        const int32_t question = sprite(g, 2 + row, kGroupBlock);
        const int32_t used = sprite(g, 3 + row, kGroupBlock);

        if (k < 100) drawPicture(d, x, y, sprite(g, k + row, kGroupBlock));
        if (c != 10) {   // content 10 hides the special blocks
            if ((k >= 100 && k <= 103) || (k == kBlockHopper && c == 1) || (k == kBlockTrick && c == 1) || k == kBlockSwitchSprout)
                drawPicture(d, x, y, question);
            if (k == kBlockCoinBrick || (k == kBlockHopper && c == 0) || (k == kBlockCrumbling && c == 1)) drawPicture(d, x, y, brick);
            if (k == kBlockFountain || k == kBlockCoinPayout || (k == kBlockCrumbling && c == 0) || k == kBlockBarSwitch) drawPicture(d, x, y, used);
        }
        if (k == kBlockJumpPad && c == 1) drawPicture(d, x, y, sprite(g, 4, kGroupBlock2));
        if (k == kBlockJumpPad && c > 2) drawPicture(d, x, y, sprite(g, 3, kGroupBlock2));
        if (k == kBlockCrumbling && c == 3) drawPicture(d, x, y, brick);
        if (k == kBlockSpring && c != 1) drawPicture(d, x + 3, y + 2, sprite(g, 16, kGroupBlock));
        switch (k) {
        case kBlockSwitchA: drawPicture(d, x, y, sprite(g, 10, kGroupBlock2)); break;
        case kBlockSwitchB: drawPicture(d, x, y, sprite(g, 11, kGroupBlock2)); break;
        case kBlockClearSwitch: drawPicture(d, x, y, sprite(g, 12, kGroupBlock2)); break;
        case kBlockDecor: drawPicture(d, x, y, sprite(g, 13, kGroupBlock2)); break;
        case kBlockPillar: drawPicture(d, x, y, sprite(g, 14, kGroupBlock2)); break;
        case kBlockHint: case kBlockFakeHint: drawPicture(d, x, y, sprite(g, 1, kGroupBlock2)); break;
        case kBlockPSwitch: drawPicture(d, x, y, sprite(g, 2, kGroupBlock2)); break;
        case kBlockCoin: drawPicture(d, x + 2, y + 1, sprite(g, 0, kGroupItem)); break;
        default: break;
        }
    }
}

namespace {

// Cells of a row or grid of 29-pixel pictures, from 0 to last inclusive,
// limited to those that can reach the window (the rest would be clipped).
struct CellRange {
    int32_t first, last;
};
CellRange visibleCells(int32_t origin, int32_t last, int32_t windowSize) {
    int32_t first = origin < -29 ? (-29 - origin) / 29 : 0;
    if (origin > windowSize) last = -1;
    else if (last > (windowSize - origin) / 29) last = (windowSize - origin) / 29;
    return {first, last};
}

void drawGrid(Paint& d, int32_t x, int32_t y, int32_t columns, int32_t rows, int32_t picture) {
    if (picture == 0) return;
    const CellRange cn = visibleCells(x, columns, 480), cm = visibleCells(y, rows, 420);
    for (int32_t n = cn.first; n <= cn.last; ++n)
        for (int32_t m = cm.first; m <= cm.last; ++m) drawPicture(d, x + 29 * n, y + 29 * m, picture);
}

struct FixtureView {
    int32_t sx, x, y, w, h, n, m;
};

bool viewFixture(Paint& d, int i, FixtureView& f) {
    const Game& g = d.g;
    const Fixtures& t = g.fixtures;
    f.sx = t.x[i] - d.viewX;
    if (!(f.sx + t.width[i] >= -10 && f.sx <= 49100)) return false;   // no vertical test
    f.x = f.sx / 100;
    f.y = (t.y[i] - d.viewY) / 100;
    f.w = t.width[i] / 100;
    f.h = t.height[i] / 100;
    f.n = t.width[i] / 3000;
    f.m = t.height[i] / 3000;
    return true;
}

// How pipes look. Against the sky a pipe is flat green edged in black. The
// underground and the castle are near-black: there a black edge vanishes and
// a flat pipe's pieces read as loose boxes, so there pipes are lit: a light
// stripe and a shadow run along each piece (as on a round pipe lit from above
// left) and the edge is a deep green that shows on the dark.
struct PipeLook {
    int32_t green, edge, light, shade, deep, mouth;
    bool lit;
};

PipeLook pipeLook(Paint& d) {
    PipeLook p;
    p.green = d.canvas.colour(0, 230, 0);
    p.mouth = d.canvas.colour(0, 60, 0);
    p.lit = !(d.g.stageTheme == 1 || d.g.stageTheme == 3 || d.g.stageTheme == 5);
    p.edge = p.lit ? d.canvas.colour(0, 96, 0) : d.canvas.colour(0, 0, 0);
    p.light = d.canvas.colour(170, 255, 170);
    p.shade = d.canvas.colour(0, 180, 0);
    p.deep = d.canvas.colour(0, 136, 0);
    return p;
}

// A piece of pipe filled (x1, y1)-(x2, y2), far corner outside; lit, with
// its stripes across x for a pipe that stands (upright) and across y for one
// that lies.
void pipeFill(Paint& d, const PipeLook& p, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool upright) {
    d.canvas.drawBox(x1, y1, x2, y2, p.green, 1);
    if (!p.lit) return;
    const int32_t a = upright ? x1 : y1, b = upright ? x2 : y2, size = b - a;
    auto band = [&](int32_t from, int32_t to, int32_t colour) {
        if (from >= to) return;
        if (upright) d.canvas.drawBox(from, y1, to, y2, colour, 1);
        else d.canvas.drawBox(x1, from, x2, to, colour, 1);
    };
    band(b - size / 4, b, p.shade);
    band(b - size / 10 - 1, b, p.deep);
    band(a + size / 8, a + size / 8 + std::max(2, size / 12), p.light);
}

// A side pipe, entered by walking right into its mouth: the rim stands across
// the pipe's whole height at its left end, with the dark opening of the mouth
// in its face, and the body behind it is 3 pixels narrower at the top and the
// bottom (no more, so that a pipe coming down onto the body seems to join it;
// and the rim never stands above the pipe's top, where the player's feet are).
void drawSidePipe(Paint& d, const PipeLook& p, int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t rim = w < 48 ? w / 2 : 24;
    if (h > 8) {
        pipeFill(d, p, x + rim - 1, y + 4, x + w, y + h - 2, false);
        d.canvas.drawBox(x + rim - 1, y + 4, x + w, y + h - 2, p.edge, 0);
    }
    pipeFill(d, p, x, y + 1, x + rim, y + 1 + h, false);
    d.canvas.drawBox(x, y + 1, x + rim, y + 1 + h, p.edge, 0);
    if (h > 16 && rim > 10) d.canvas.drawBox(x + 3, y + 7, x + 8, y + h - 5, p.mouth, 1);
}

}  // namespace

void drawFixtures(Paint& d) {
    const Game& g = d.g;
    const int32_t row = themeRowOffset(g.stageTheme);
    const PipeLook pipe = pipeLook(d);
    for (int i = 0; i < kFixtureSlots; ++i) {
        FixtureView f;
        if (!viewFixture(d, i, f)) continue;
        const int32_t x = f.x, y = f.y, w = f.w, h = f.h;
        const int32_t variant = g.fixtures.variant[i];
        const int32_t black = d.canvas.colour(0, 0, 0);
        switch (g.fixtures.kind[i]) {
        case 0:
            if (pipe.lit) {
                // Underground a plain green box is a piece of pipe (a riser,
                // a pillar), lit like one along its longer side.
                const bool upright = h > w;
                pipeFill(d, pipe, x, y, x + w, y + h, upright);
                if (upright) {
                    d.canvas.drawLine(x, y, x, y + h - 1, pipe.edge, 1);
                    d.canvas.drawLine(x + w - 1, y, x + w - 1, y + h - 1, pipe.edge, 1);
                } else {
                    d.canvas.drawLine(x, y, x + w - 1, y, pipe.edge, 1);
                    d.canvas.drawLine(x, y + h - 1, x + w - 1, y + h - 1, pipe.edge, 1);
                }
            } else {
                const int32_t c = d.canvas.colour(40, 200, 40);
                d.canvas.drawBox(x, y, x + w, y + h, c, 1);
                d.canvas.drawBox(x, y, x + w, y + h, c, 0);
            }
            break;
        case 1:   // a pipe's rim, of a pipe that stands or hangs
            pipeFill(d, pipe, x, y, x + w, y + h, true);
            d.canvas.drawBox(x, y, x + w, y + h, pipe.edge, 0);
            break;
        case 2:   // vertical pipe body: edged left and right
            pipeFill(d, pipe, x, y + 1, x + w, y + 1 + h, true);
            d.canvas.drawLine(x, y, x, y + h, pipe.edge, 1);
            d.canvas.drawLine(x + w, y, x + w, y + h, pipe.edge, 1);
            break;
        case 5:   // horizontal pipe body: edged top and bottom
            pipeFill(d, pipe, x, y + 1, x + w, y + 1 + h, false);
            d.canvas.drawLine(x, y, x + w, y, pipe.edge, 1);
            d.canvas.drawLine(x, y + h, x + w, y + h, pipe.edge, 1);
            break;
        case kFixtureFallingRow:
            // A row of bricks in the theme's colour, whichever part of a
            // falling ceiling it is.
            if (variant >= 0 && variant <= 2) drawGrid(d, x, y, f.n, 0, sprite(g, 1 + row, kGroupBlock));
            else if (variant == 3 || variant == 4) drawGrid(d, x, y, f.n, f.m, sprite(g, 65, kGroupBlock));
            else if (variant == 10) drawGrid(d, x, y, f.n, 0, sprite(g, 65, kGroupBlock));
            break;
        case kFixtureFallingBlock:
            if (variant == 0) {
                // A ground surface with the ground below it (the surface again in theme 4).
                const int32_t top = sprite(g, 5 + row, kGroupBlock);
                const int32_t below = sprite(g, (g.stageTheme == 4 ? 5 : 6) + row, kGroupBlock);
                const CellRange cn = visibleCells(x, f.n, 480);
                for (int32_t n = cn.first; n <= cn.last; ++n) {
                    drawPicture(d, x + 29 * n, y, top);
                    drawPicture(d, x + 29 * n, y + 29, below);
                }
            } else if (variant == 1) {
                drawGrid(d, x, y, f.n, f.m, sprite(g, 1 + row, kGroupBlock));
            } else if (variant == 2) {
                drawGrid(d, x, y, f.n, f.m, sprite(g, 5 + row, kGroupBlock));
            }
            break;
        case kFixtureGoal: {   // the goal pole
            d.canvas.drawBox(x + 10, y, x + 20, y + h - 8, d.canvas.colour(255, 255, 255), 1);
            d.canvas.drawBox(x + 10, y, x + 20, y + h - 8, black, 0);
            d.canvas.drawOval(x + 14, y, 10, 10, d.canvas.colour(250, 250, 0), 1, 1);
            d.canvas.drawOval(x + 14, y, 10, 10, black, 0, 1);
            break;
        }
        case 500: drawPicture(d, x, y, sprite(g, 20, kGroupBackground)); break;
        default: break;   // trigger zones and the rest are invisible
        }
    }
}

void drawFixturesOver(Paint& d) {
    const Game& g = d.g;
    const PipeLook pipe = pipeLook(d);
    for (int i = 0; i < kFixtureSlots; ++i) {
        FixtureView f;
        if (!viewFixture(d, i, f)) continue;
        const int32_t x = f.x, y = f.y, w = f.w, h = f.h;
        switch (g.fixtures.kind[i]) {
        case kFixtureSidePipe: drawSidePipe(d, pipe, x, y, w, h); break;
        case kFixturePipe:   // pipe with rim: the body, then the rim over it
            pipeFill(d, pipe, x + 5, y + 30, x + 55, y + h, true);
            d.canvas.drawLine(x + 5, y + 30, x + 5, y + h, pipe.edge, 1);
            d.canvas.drawLine(x + 55, y + 30, x + 55, y + h, pipe.edge, 1);
            pipeFill(d, pipe, x, y + 1, x + 60, y + 31, true);
            d.canvas.drawBox(x, y + 1, x + 60, y + 31, pipe.edge, 0);
            break;
        case kFixtureWall: drawGrid(d, x, y, f.n, f.m, sprite(g, 65, kGroupBlock)); break;
        default: break;
        }
    }
}
