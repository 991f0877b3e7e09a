// The screens of the title, the stage intro and the ending.
#include "game/assets.h"
#include "game/game.h"
#include "platform/kit.h"
#include "game/wrappers.h"
#include "game/flow/credits.h"
#include "render/draw.h"
#include "render/render.h"

void drawTitle(Game& g) {
    g.drawColor = g.kit->colour(160, 180, 250);
    g.kit->drawBox(0, 0, 48000, 42000, g.drawColor, 1);
    drawPicture(g, 50, 60, g.assets.titleImage);
    drawPicture(g, 360, 278, sprite(g, 0, kGroupBackground));
    drawPicture(g, 180, 336, sprite(g, 1, kGroupBackground));
    drawPicture(g, 60, 330, sprite(g, 0, kGroupPlayer));
    for (int32_t k = 0; k <= 16; ++k) {   // two rows of ground
        drawPicture(g, 29 * k, 365, sprite(g, 5, kGroupBlock));
        drawPicture(g, 29 * k, 394, sprite(g, 6, kGroupBlock));
    }
    // In whatever font the last screen left.
    g.drawColor = g.kit->colour(0, 0, 0);
    drawTextAt(g, "PUSH ENTER KEY!!", 160, 250);
}

void drawIntro(Game& g) {
    g.drawColor = g.kit->colour(0, 0, 0);
    g.kit->drawBox(0, 0, 48000, 42000, g.drawColor, 1);
    g.kit->setFontSize(16);
    g.kit->setFontThickness(4);
    drawPicture(g, 190, 190, sprite(g, 0, kGroupPlayer));
    // " x 2": the multiplication sign in code page 932.
    g.kit->drawFormattedText(230, 200, g.kit->colour(255, 255, 255), " \x81\x7E %d", g.lives);
}

void drawEnding(Game& g) {
    g.drawColor = g.kit->colour(255, 255, 255);
    for (int i = 0; i < kShownCreditLines; ++i) drawTextAt(g, kCredits[i].text, kCredits[i].x, g.creditY[i] / 100);
}
