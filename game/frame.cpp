#include "game/frame.h"

#include "game/game.h"
#include "platform/kit.h"
#include "game/wrappers.h"
#include "game/flow/flow.h"
#include "game/objects/objects.h"
#include "game/player/player.h"
#include "render/render.h"

void updateGame(Game& g) {
    g.frameStartTime = g.kit->nowMilliseconds();
    if (g.endingRequest == 1) g.gameMode = 2;
    g.input.pad = g.kit->readPad(0x1001);

    // While the hint window is open the world stands still (it is still drawn).
    if (g.gameMode == 1 && g.hintState == 0) {
        if (g.stageReady == 0) startStage(g);
        updatePlayerInput(g);
        startDeath(g);
        updatePlayerState(g);
        applyPlayerMotion(g);
        updateBlocks(g);
        updateFixtures(g);
        updateLifts(g);
        updateEffects(g);
        updateEnemySpawns(g);
        updateEnemies(g);
        followCamera(g);
    }
    // A mode set earlier in this frame is served in this frame.
    if (g.gameMode == 2) updateEnding(g);
    if (g.gameMode == 10) updateIntro(g);
    else if (g.gameMode == 100) updateTitle(g);
}

void updateFrame(Game& g) {
    updateGame(g);
    renderFrame(g);
    const int32_t rate = g.kit->isKeyDown(kKeySpace) ? 60 : 30;
    frameWait(g, g.kit->nowMilliseconds(), 1000 / rate);
}
