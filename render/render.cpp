#include "render/render.h"

#include "game/assets.h"
#include "game/game.h"
#include "game/kinds.h"
#include "platform/canvas.h"
#include "render/draw.h"

int32_t themeRowOffset(int32_t theme) {
    switch (theme) {
    case 2: return 30;
    case 4: return 60;
    case 5: return 90;
    default: return 0;
    }
}

void startFrame(Paint& d) {
    const Game& g = d.g;
    d.canvas.clear();
    switch (g.stageTheme) {
    case 1: case 3: case 5: d.color = d.canvas.colour(160, 180, 250); break;
    case 2: case 4: d.color = d.canvas.colour(10, 10, 10); break;
    default: d.color = d.canvas.colour(0, 0, 0); break;
    }
    d.canvas.drawBox(0, 0, 48000, 42000, d.color, 1);
}

void drawPlayField(Paint& d) {
    const Game& g = d.g;
    drawBackdrops(d);
    drawEffects(d);
    drawLifts(d);
    drawPlayer(d);
    drawEnemies(d);
    drawBlocks(d);
    drawFixtures(d);
    drawFixturesOver(d);
    drawFireBars(d);
    drawSpeechTexts(d);
    if (g.shown.hintState != kHintClosed) drawHintWindow(d);
    drawOverlays(d);
}

void renderFrame(const Game& g, Canvas& canvas) {
    drawFrame(g, canvas);
    canvas.flip();
}

void drawFrame(const Game& g, Canvas& canvas) {
    Paint d{canvas, g};
    startFrame(d);
    // While the stage is being (re)built only the background shows. The last
    // frame of an area change's cover has already handed over to the stage
    // start (stageReady 0) but still shows the play field under its cover.
    if (g.gameMode == kModePlay && (g.stageReady >= 1 || g.shown.cover)) drawPlayField(d);
    if (g.gameMode == kModeIntro) drawIntro(d);
    else if (g.gameMode == kModeTitle) drawTitle(d);
    else if (g.gameMode == kModeEnding) drawEnding(d);
}
