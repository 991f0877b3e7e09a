// Over the play field: the zone greeting and the area-change cover.
#include "game/game.h"
#include "platform/canvas.h"
#include "render/paint.h"
#include "render/render.h"

void drawOverlays(Paint& d) {
    const Game& g = d.g;
    if (g.zoneGreeting == 1) {
        d.canvas.setFontSize(20);
        d.canvas.setFontThickness(4);
        const int32_t white = d.canvas.colour(255, 255, 255);
        d.canvas.drawFormattedText(126, 100, white, "WELCOME TO ZOZER ZONE");
        for (int32_t k = 0; k < 3; ++k) d.canvas.drawFormattedText(88 + 143 * k, 210, white, "1");
        // The thicker font stays for everything drawn after it.
        d.canvas.setFontSize(20);
        d.canvas.setFontThickness(5);
    }
    // In the current colour: black, or white after an enemy's speech or the
    // hint window.
    if (g.shown.cover) fillBox(d, 0, 0, 48000, 42000);
}
