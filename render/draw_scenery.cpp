// Backdrops, effects and lifts: the things drawn behind the player.
#include "game/assets.h"
#include "game/game.h"
#include "platform/canvas.h"
#include "render/draw.h"

void drawBackdrops(Paint& d) {
    const Game& g = d.g;
    const Backdrops& b = g.backdrops;
    for (int i = 0; i < kBackdropSlots; ++i) {
        const int32_t sx = b.x[i] - g.scrollX, sy = b.y[i] - g.scrollY;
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

}  // namespace

void drawEffects(Paint& d) {
    const Game& g = d.g;
    const Effects& e = g.effects;
    for (int i = 0; i < kEffectSlots; ++i) {
        const int32_t w = e.width[i] / 100, h = e.height[i] / 100;
        const int32_t sx = e.x[i] - g.scrollX, sy = e.y[i] - g.scrollY;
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
        const int32_t sx = l.x[i] - g.scrollX, sy = l.y[i] - g.scrollY;
        if (!(sx + w >= -10 && sy <= 60100 && w >= 100)) continue;
        const int32_t x = sx / 100, y = sy / 100, W = w / 100, k = l.kind[i];
        if (k >= 10 && k <= 14 && w >= 5000) {   // a mushroom platform
            d.canvas.drawBox(x, y, x + W, y + 30, d.canvas.colour(0, 200, 0), 1);
            d.canvas.drawBox(x, y, x + W, y + 30, d.canvas.colour(0, 160, 0), 0);
            d.canvas.drawBox(x + 20, y + 30, x + W - 20, y + 510, d.canvas.colour(180, 120, 60), 1);
            d.canvas.drawBox(x + 20, y + 30, x + W - 20, y + 510, d.canvas.colour(100, 80, 20), 0);
        } else if (k == 15) {
            for (int32_t n = 0; n < 3; ++n) drawPicture(d, x + 29 * n, y, sprite(g, 1, kGroupBlock));
        } else if (k >= 10 && k <= 19) {
            // invisible
        } else {
            const int32_t t = k == 1 ? 12 : 14;
            int32_t fill, edge;
            if (k == 2 || k == 3) fill = d.canvas.colour(0, 220, 0), edge = d.canvas.colour(0, 180, 0);
            else if (k == 21) fill = d.canvas.colour(180, 180, 180), edge = d.canvas.colour(150, 150, 150);
            else fill = d.canvas.colour(220, 220, 0), edge = d.canvas.colour(180, 180, 0);
            d.canvas.drawBox(x, y, x + W, y + t, fill, 1);
            d.canvas.drawBox(x, y, x + W, y + t, edge, 0);
        }
    }
}
