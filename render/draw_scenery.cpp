// Backdrops, effects and lifts: the things drawn behind the player.
#include <algorithm>

#include "game/assets.h"
#include "game/game.h"
#include "platform/canvas.h"
#include "render/draw.h"

void drawBackdrops(Paint& d) {
    const Game& g = d.g;
    const Backdrops& b = g.backdrops;
    for (int i = 0; i < kBackdropSlots; ++i) {
        const int32_t sx = b.x[i] - d.viewX, sy = b.y[i] - d.viewY;
        // A backdrop counts as 160 pixels square.
        if (!(sx + 16000 >= -10 && sx <= 48000 && sy + 16000 >= -10)) continue;
        const int32_t x = sx / 100, y = sy / 100, k = b.kind[i];
        const int32_t white = d.canvas.colour(255, 255, 255);
        if (k == 3) drawPicture(d, x - 5, y, sprite(g, 3, kGroupBackground));
        else if ((k == 1 || k == 2) && g.stageTheme == 5) drawPicture(d, x, y, sprite(g, 30 + k, kGroupBackground));
        else if (k == 100) d.canvas.drawFormattedText(x, y, white, "51");
        else if (k == 101) d.canvas.drawFormattedText(x, y, white, "GAME CLEARED");
        else if (k == 102) d.canvas.drawFormattedText(x, y, white, "THANK YOU FOR PLAYING");
        else drawPicture(d, x, y, sprite(g, k, kGroupBackground));
    }
}

namespace {

int32_t fragmentColour(Paint& d) {
    const Game& g = d.g;
    switch (g.stageTheme) {
    case 1: case 3: case 5: return d.canvas.colour(144, 96, 48);
    case 2: return d.canvas.colour(0, 120, 160);
    case 4: return d.canvas.colour(192, 192, 192);
    default: return d.canvas.colour(0, 0, 0);
    }
}

// A box with its corners rounded by r (at most half its smaller side),
// filled in one colour.
void roundBox(Paint& d, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t r, int32_t colour) {
    r = std::max(0, std::min({r, (x2 - x1 - 1) / 2, (y2 - y1 - 1) / 2}));
    d.canvas.drawBox(x1 + r, y1, x2 - r, y2, colour, 1);
    d.canvas.drawBox(x1, y1 + r, x2, y2 - r, colour, 1);
    for (const int32_t cx : {x1 + r, x2 - 1 - r})
        for (const int32_t cy : {y1 + r, y2 - 1 - r}) d.canvas.drawOval(cx, cy, r, r, colour, 1, 1);
}

// A mushroom platform: a spotted cap w wide and 30 high on a pale stem 20
// pixels in from each side, which reaches 510 pixels below the cap's top
// (past the foot of the window). The cap's top is the platform's surface;
// its corners round off by 9 pixels.
void drawMushroom(Paint& d, int32_t x, int32_t y, int32_t w) {
    const int32_t stemEdge = d.canvas.colour(128, 100, 64), stem = d.canvas.colour(238, 224, 188);
    d.canvas.drawBox(x + 21, y + 20, x + w - 21, y + 509, stem, 1);
    d.canvas.drawLine(x + 20, y + 20, x + 20, y + 509, stemEdge, 1);
    d.canvas.drawLine(x + w - 21, y + 20, x + w - 21, y + 509, stemEdge, 1);
    d.canvas.drawLine(x + 20, y + 509, x + w - 21, y + 509, stemEdge, 1);
    // The stem's shaded side, and the shadow of the cap on it.
    const int32_t shade = (w - 40) / 4;
    d.canvas.drawBox(x + w - 21 - shade, y + 20, x + w - 21, y + 509, d.canvas.colour(212, 192, 150), 1);
    d.canvas.drawBox(x + 21, y + 28, x + w - 21, y + 34, d.canvas.colour(176, 150, 110), 1);

    const int32_t capEdge = d.canvas.colour(96, 24, 20), cap = d.canvas.colour(214, 60, 44);
    roundBox(d, x, y, x + w, y + 30, 9, capEdge);
    roundBox(d, x + 1, y + 1, x + w - 1, y + 29, 8, d.canvas.colour(160, 38, 30));   // the underside's shadow
    roundBox(d, x + 1, y + 1, x + w - 1, y + 25, 8, cap);
    d.canvas.drawBox(x + 8, y + 3, x + w - 8, y + 5, d.canvas.colour(240, 116, 84), 1);   // light on the top
    // Cream spots: a big one in the middle and a small one towards each end.
    const int32_t spot = d.canvas.colour(252, 238, 206);
    d.canvas.drawOval(x + w / 2, y + 12, 7, 5, spot, 1, 1);
    d.canvas.drawOval(x + w / 5, y + 14, 4, 4, spot, 1, 1);
    d.canvas.drawOval(x + w - 1 - w / 5, y + 14, 4, 4, spot, 1, 1);
}

// A conveyor belt, 14 pixels thick: a dark belt round a roller at each end,
// with chevrons along it pointing the way it runs (kind 2 left, 3 right).
void drawConveyor(Paint& d, int32_t x, int32_t y, int32_t w, int32_t kind) {
    roundBox(d, x, y, x + w, y + 14, 7, d.canvas.colour(28, 28, 40));
    roundBox(d, x + 1, y + 1, x + w - 1, y + 13, 6, d.canvas.colour(78, 80, 100));
    d.canvas.drawBox(x + 7, y + 1, x + w - 7, y + 3, d.canvas.colour(132, 136, 160), 1);   // the running surface
    const int32_t roller = d.canvas.colour(176, 178, 192), hub = d.canvas.colour(28, 28, 40);
    for (const int32_t cx : {x + 7, x + w - 8}) {
        d.canvas.drawOval(cx, y + 7, 4, 4, roller, 1, 1);
        d.canvas.drawOval(cx, y + 7, 1, 1, hub, 1, 1);
    }
    const int32_t amber = d.canvas.colour(255, 196, 48), dir = kind == 3 ? 1 : -1;
    // Every 12 pixels from 20 in to 20 from the far end, those that can show.
    const int32_t skip = x + 20 < -20 ? (-20 - (x + 20)) / 12 : 0;
    for (int32_t cx = x + 20 + 12 * skip; cx <= x + w - 20 && cx <= 500; cx += 12)
        for (const int32_t s : {0, 1}) {   // two pixels thick across
            d.canvas.drawLine(cx - 2 * dir + s, y + 4, cx + 1 * dir + s, y + 7, amber, 1);
            d.canvas.drawLine(cx + 1 * dir + s, y + 7, cx - 2 * dir + s, y + 10, amber, 1);
        }
}

}  // namespace

void drawEffects(Paint& d) {
    const Game& g = d.g;
    const Effects& e = g.effects;
    for (int i = 0; i < kEffectSlots; ++i) {
        const int32_t w = e.width[i] / 100, h = e.height[i] / 100;
        const int32_t sx = e.x[i] - d.viewX, sy = e.y[i] - d.viewY;
        if (!(sx + 100 * w >= -10 && sy <= 48000 && sy + 100 * h >= -8010)) continue;
        const int32_t x = sx / 100, y = sy / 100;
        const int32_t black = d.canvas.colour(0, 0, 0);
        switch (e.kind[i]) {
        case 0: drawPicture(d, x, y, sprite(g, 0, kGroupItem)); break;
        case 1:   // a block fragment in the theme's brick colour
            d.canvas.drawOval(x, y, 7, 7, fragmentColour(d), 1, 1);
            d.canvas.drawOval(x, y, 7, 7, black, 0, 1);
            break;
        case 2: drawPicture(d, x, y, sprite(g, 0, kGroupBlock2)); break;
        case 3:
            d.mirrored = 1;
            drawPicture(d, x, y, sprite(g, 0, kGroupBlock2));
            d.mirrored = 0;
            break;
        case 4: {   // the goal pole left behind by the goal sequence
            const int32_t white = d.canvas.colour(255, 255, 255);
            d.canvas.drawBox(x + 10, y, x + 20, y + h, white, 1);
            d.canvas.drawBox(x + 10, y, x + 20, y + h, black, 0);
            d.canvas.drawOval(x + 14, y, 10, 10, d.canvas.colour(250, 250, 0), 1, 1);
            d.canvas.drawOval(x + 14, y, 10, 10, black, 0, 1);
            break;
        }
        default: break;
        }
    }
}

void drawLifts(Paint& d) {
    const Game& g = d.g;
    const Lifts& l = g.lifts;
    for (int i = 0; i < kLiftSlots; ++i) {
        const int32_t w = l.width[i];
        const int32_t sx = l.x[i] - d.viewX, sy = l.y[i] - d.viewY;
        if (!(sx + w >= -10 && sy <= 60100 && w >= 100)) continue;
        const int32_t x = sx / 100, y = sy / 100, W = w / 100, k = l.kind[i];
        if (k >= 10 && k <= 14 && w >= 5000) {
            drawMushroom(d, x, y, W);
        } else if (k == 2 || k == 3) {
            drawConveyor(d, x, y, W, k);
        } else if (k == 15) {
            for (int32_t n = 0; n < 3; ++n) drawPicture(d, x + 29 * n, y, sprite(g, 1, kGroupBlock));
        } else if (k >= 10 && k <= 19) {
            // invisible
        } else {
            const int32_t t = k == 1 ? 12 : 14;
            int32_t fill, edge;
            if (k == 21) fill = d.canvas.colour(180, 180, 180), edge = d.canvas.colour(150, 150, 150);
            else fill = d.canvas.colour(220, 220, 0), edge = d.canvas.colour(180, 180, 0);
            d.canvas.drawBox(x, y, x + W, y + t, fill, 1);
            d.canvas.drawBox(x, y, x + W, y + t, edge, 0);
        }
    }
}
