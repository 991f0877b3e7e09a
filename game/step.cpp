#include "game/step.h"

#include "game/display.h"
#include "game/flow/flow.h"
#include "game/game.h"
#include "game/kinds.h"
#include "game/objects/objects.h"
#include "game/player/player.h"

FrameOutput stepGame(Game& g, const FrameInput& in) {
    g.frameInput = in;
    g.frameOutput = FrameOutput{};
    if (g.endingRequest == 1) g.gameMode = kModeEnding;
    g.input.pad = in.pad;

    // While the hint window is open the world stands still (it is still drawn).
    if (g.gameMode == kModePlay && g.hintState == kHintClosed) {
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
    if (g.gameMode == kModeEnding) updateEnding(g);
    if (g.gameMode == kModeIntro) updateIntro(g);
    else if (g.gameMode == kModeTitle) updateTitle(g);

    // What the picture of this frame shows, then the display counters.
    updateDisplay(g);

    g.frameOutput.budgetMs = 1000 / (in.keys.down[kKeySpace] ? 60 : 30);
    return g.frameOutput;
}
