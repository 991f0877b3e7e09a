#include "render/paint.h"

#include "game/game.h"
#include "platform/canvas.h"

Paint::Paint(Canvas& canvas, const Game& g) : Paint(canvas, g, g.scrollX, g.scrollY) {}

void setColourBlack(Paint& d) { d.color = d.canvas.colour(0, 0, 0); }
void setColourWhite(Paint& d) { d.color = d.canvas.colour(255, 255, 255); }

void strokeBox(Paint& d, int32_t x, int32_t y, int32_t w, int32_t h) {
    d.canvas.drawBox(x, y, x + w, y + h, d.color, 0);
}

void fillBox(Paint& d, int32_t x, int32_t y, int32_t w, int32_t h) {
    d.canvas.drawBox(x, y, x + w, y + h, d.color, 1);
}

void drawTextAt(Paint& d, const std::string& text, int32_t x, int32_t y) { d.canvas.drawText(x, y, text, d.color, 0); }

void drawHintLine(Paint& d, const std::string& text, int32_t line) { drawTextAt(d, text, 66, 24 * line + 46); }

void drawPicture(Paint& d, int32_t x, int32_t y, int32_t handle) {
    if (handle == 0) return;
    if (d.mirrored == 1) d.canvas.drawImageMirrored(x, y, handle, 1);
    else d.canvas.drawImage(x, y, handle, 1);
}
