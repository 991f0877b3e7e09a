// The screens of the title, the stage intro and the ending.
#include "game/assets.h"
#include "game/game.h"
#include "platform/canvas.h"
#include "platform/shown_text.h"
#include "render/paint.h"
#include "game/flow/credits.h"
#include "render/draw.h"
#include "render/render.h"

// Paints its own full sky-blue box, the colour startFrame uses for themes 1, 3 and 5, so the title
// looks the same whatever theme is set.
void drawTitle(Paint& d) {
    const Game& g = d.g;
    d.color = d.canvas.colour(160, 180, 250);
    d.canvas.drawBox(0, 0, 48000, 42000, d.color, 1);
    drawPicture(d, 50, 60, g.assets.titleImage);
    drawPicture(d, 360, 278, sprite(g, 0, kGroupBackground));
    drawPicture(d, 180, 336, sprite(g, 1, kGroupBackground));
    drawPicture(d, 60, 330, sprite(g, 0, kGroupPlayer));
    // k runs from 0 to 16, so each row has seventeen tiles 29 apart, the last starting at x 464.
    for (int32_t k = 0; k <= 16; ++k) {   // two rows of ground
        drawPicture(d, 29 * k, 365, sprite(g, 5, kGroupBlock));
        drawPicture(d, 29 * k, 394, sprite(g, 6, kGroupBlock));
    }
    // In whatever font the last screen left.
    d.color = d.canvas.colour(0, 0, 0);
    drawTextCentredAt(d, N_("PUSH ENTER KEY!!"), 160, 250);
}

// The font size and thickness set here are not reset afterwards, so text drawn later without
// setting them, like the title's prompt, uses them.
void drawIntro(Paint& d) {
    const Game& g = d.g;
    d.color = d.canvas.colour(0, 0, 0);
    d.canvas.drawBox(0, 0, 48000, 42000, d.color, 1);
    d.canvas.setFontSize(16);
    d.canvas.setFontThickness(4);
    drawPicture(d, 190, 190, sprite(g, 0, kGroupPlayer));
    // " x 2": the multiplication sign in code page 932.
    d.canvas.drawFormattedText(230, 200, d.canvas.colour(255, 255, 255), " \x81\x7E %d", g.lives);
}

// Each credit line keeps its fixed x. Its y is g.creditY[i] divided by 100, so a creditY of 48000
// draws at y 480.
void drawEnding(Paint& d) {
    const Game& g = d.g;
    d.color = d.canvas.colour(255, 255, 255);
    for (int i = 0; i < kShownCreditLines; ++i)
        drawTextCentredAt(d, kCredits[i].text, kCredits[i].x, g.creditY[i] / 100);
}
