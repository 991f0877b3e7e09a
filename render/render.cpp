#include "render/render.h"

#include "game/assets.h"
#include "game/game.h"
#include "platform/kit.h"
#include "render/draw.h"

int32_t themeRowOffset(int32_t theme) {
    switch (theme) {
    case 2: return 30;
    case 4: return 60;
    case 5: return 90;
    default: return 0;
    }
}

void drawPicture(Game& g, int32_t x, int32_t y, int32_t handle) {
    if (handle == 0) return;
    if (g.drawMirrored == 1) g.kit->drawImageMirrored(x, y, handle, 1);
    else g.kit->drawImage(x, y, handle, 1);
}

void startFrame(Game& g) {
    g.kit->setDrawTarget(-2);
    g.kit->clearScreen();
    switch (g.stageTheme) {
    case 1: case 3: case 5: g.drawColor = g.kit->colour(160, 180, 250); break;
    case 2: case 4: g.drawColor = g.kit->colour(10, 10, 10); break;
    default: g.drawColor = g.kit->colour(0, 0, 0); break;
    }
    g.slipperyFloor = g.stageTheme == 5 ? 1 : 0;
    g.kit->drawBox(0, 0, 48000, 42000, g.drawColor, 1);
}

void drawPlayField(Game& g) {
    drawBackdrops(g);
    drawEffects(g);
    drawLifts(g);
    drawPlayer(g);
    drawEnemies(g);
    drawBlocks(g);
    drawFixtures(g);
    drawFixturesOver(g);
    drawFireBars(g);
    drawSpeechTexts(g);
    if (g.hintTimer > 0) drawHintWindow(g);
    drawOverlays(g);
}

void renderFrame(Game& g) {
    startFrame(g);
    // While the stage is being (re)built only the background shows.
    if (g.gameMode == 1 && g.stageReady >= 1) drawPlayField(g);
    if (g.gameMode == 10) drawIntro(g);
    else if (g.gameMode == 100) drawTitle(g);
    else if (g.gameMode == 2) drawEnding(g);
    g.kit->flipScreen();
}
