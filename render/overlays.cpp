// Over the play field: the zone greeting and the area-change cover.
#include "game/game.h"
#include "platform/kit.h"
#include "game/wrappers.h"
#include "render/render.h"

void drawOverlays(Game& g) {
    if (g.zoneGreeting == 1) {
        g.kit->setFontSize(20);
        g.kit->setFontThickness(4);
        const int32_t white = g.kit->colour(255, 255, 255);
        g.kit->drawFormattedText(126, 100, white, "WELCOME TO ZOZER ZONE");
        for (int32_t k = 0; k < 3; ++k) g.kit->drawFormattedText(88 + 143 * k, 210, white, "1");
        // The thicker font stays for everything drawn after it.
        g.kit->setFontSize(20);
        g.kit->setFontThickness(5);
    }
    if (g.blackoutFrames > 0) {
        --g.blackoutFrames;
        // In the current colour: black, or white after an enemy's speech or
        // the hint window.
        fillBox(g, 0, 0, 48000, 42000);
        if (g.blackoutFrames == 0 && g.areaChangePending == 1) g.stageReady = 0;
    }
}
