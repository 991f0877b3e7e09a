/*
 * Carries out the drawing a Paint bundles: boxes and texts in its colour, and pictures flipped by
 * its mirrored flag. Game text passes through translationOf, which asks the canvas's catalogue by
 * the text's UTF-8 form; with no entry, the original code-page text is drawn unchanged.
 */
#include "render/paint.h"

#include "game/game.h"
#include "platform/canvas.h"
#include "platform/text_cp932.h"

namespace {

// Text made only of bytes below 0x80 is looked up as it stands, without the code-page conversion.
bool plainAscii(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

const std::string* translationOf(const Paint& d, const std::string& text) {
    const Catalogue& c = d.canvas.catalogue();
    if (c.empty() || text.empty()) return nullptr;
    return c.find(plainAscii(text) ? text : cp932ToUtf8(text));
}

Paint::Paint(Canvas& canvas, const Game& g) : Paint(canvas, g, g.scrollX, g.scrollY) {}

void setColourBlack(Paint& d) { d.color = d.canvas.colour(0, 0, 0); }
void setColourWhite(Paint& d) { d.color = d.canvas.colour(255, 255, 255); }

void strokeBox(Paint& d, int32_t x, int32_t y, int32_t w, int32_t h) {
    d.canvas.drawBox(x, y, x + w, y + h, d.color, 0);
}

void fillBox(Paint& d, int32_t x, int32_t y, int32_t w, int32_t h) {
    d.canvas.drawBox(x, y, x + w, y + h, d.color, 1);
}

void drawTextAt(Paint& d, const std::string& text, int32_t x, int32_t y) {
    if (const std::string* t = translationOf(d, text)) d.canvas.drawUtf8Text(x, y, *t, d.color, 0);
    else d.canvas.drawText(x, y, text, d.color, 0);
}

void drawTextCentredAt(Paint& d, const std::string& text, int32_t x, int32_t y) {
    const std::string* t = translationOf(d, text);
    if (!t) {
        d.canvas.drawText(x, y, text, d.color, 0);
        return;
    }
    // Widths are columns times half the font size: at size 16, an English text of 10 columns (80
    // px) and a translation of 14 columns (112 px) move x by (80 - 112) / 2 = -16.
    const int32_t half = d.canvas.fontState().size / 2;
    const int32_t english = textColumns(cp932ToUtf8(text)) * half, translated = textColumns(*t) * half;
    d.canvas.drawUtf8Text(x + (english - translated) / 2, y, *t, d.color, 0);
}

void drawPicture(Paint& d, int32_t x, int32_t y, int32_t handle) {
    if (handle == 0) return;
    if (d.mirrored == 1) d.canvas.drawImageMirrored(x, y, handle, 1);
    else d.canvas.drawImage(x, y, handle, 1);
}
