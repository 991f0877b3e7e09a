#include "game/wrappers.h"

#include "game/game.h"
#include "platform/kit.h"

void frameWait(Game& g, int32_t now, int32_t budget) {
    // A wrapped clock gives a negative elapsed time: no wait then, and never
    // more than one budget.
    const int32_t elapsed = now - g.frameStartTime;
    if (elapsed >= 0 && elapsed < budget) g.kit->waitMilliseconds(budget - elapsed);
}

int32_t randomInt(Game& g, int32_t n) { return randomUpTo(g.random, n); }

void setColourBlack(Game& g) { g.drawColor = g.kit->colour(0, 0, 0); }
void setColourWhite(Game& g) { g.drawColor = g.kit->colour(255, 255, 255); }

void strokeBox(Game& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    g.kit->drawBox(x, y, x + w, y + h, g.drawColor, 0);
}

void fillBox(Game& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    g.kit->drawBox(x, y, x + w, y + h, g.drawColor, 1);
}

void drawTextAt(Game& g, const std::string& text, int32_t x, int32_t y) {
    g.kit->drawText(x, y, text, g.drawColor, 0);
}

void drawHintLine(Game& g, const std::string& text, int32_t line) {
    drawTextAt(g, text, 66, 24 * line + 46);
}

void playSoundEffect(Game& g, int32_t sound) { g.kit->playSound(sound, 1, 1); }

void switchMusic(Game& g, int32_t music) {
    g.kit->stopSound(g.currentBgm, 0);
    g.currentBgm = music;
}
