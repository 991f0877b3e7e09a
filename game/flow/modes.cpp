// The mode machine's own steps: the stage start, the title and the intro.
#include "game/game.h"
#include "game/kinds.h"
#include "game/wrappers.h"
#include "game/flow/flow.h"
#include "game/player/player.h"
#include "game/stage/catalogue.h"
#include "game/stage/stage.h"

void startStage(Game& g) {
    g.stageReady = 1;
    g.zoneGreeting = 0;
    g.stageTheme = 1;

    // The player's input lock, jump timer, state timer and jump latch, and the
    // lives, carry over.
    Player& p = g.player;
    p.x = 5600;
    p.y = 32000;
    p.facing = 1;
    p.life = 1;
    p.vx = 0;
    p.vy = 0;
    p.width = 3000;
    p.height = 3600;
    p.state = kStateNormal;

    g.scrollX = 0;
    g.scrollY = 0;
    g.scrollTravel = 0;
    g.switchState = 0;

    switchMusic(g, g.assets.sound.field);
    clearWorldTables(g);
    buildStage(g);   // the area may select other music, theme and start
    if (g.randomStageMode == 1) scatterRandomStage(g);

    // Whatever music was selected last starts from its beginning and loops.
    stopSound(g, g.currentBgm);
    startMusic(g);
}

void updateTitle(Game& g) {
    int32_t start = 0;
    g.modeTimer += 1;
    if (g.modeTimer <= 10) {
        // Every way into the title arrives with modeTimer 0: each visit
        // begins at stage 1-1 with the random stage off.
        g.modeTimer = 11;
        g.stageWorld = 1;
        g.stageLevel = 1;
        g.stageArea = 0;
        g.randomStageMode = 0;
    }
    // The hidden stage select: the digits 1 to 9 (scan codes 2 to 10) pick
    // the catalogue's stages in order; with several down the last wins.
    const std::vector<CatalogueStage>& stages = areaSetOf(g).stages;
    for (size_t i = 0; i < stages.size() && i < 9; ++i) {
        if (g.frameInput.keys.down[2 + i]) {
            g.stageWorld = stages[i].world;
            g.stageLevel = stages[i].level;
            g.stageArea = 0;
        }
    }
    if (g.frameInput.keys.down[kKey0]) {
        start = 1;
        g.randomStageMode = 1;
    }
    if (g.frameInput.keys.down[kKeyEnter]) start = 1;
    if (g.frameInput.keys.down[kKeyZ]) start = 1;
    if (start == 1) {
        g.gameMode = kModeIntro;
        g.lives = 2;
        g.checkpointsPassed = 0;
        g.modeTimer = 0;
        g.stageReady = 0;
    }
}

void updateIntro(Game& g) {
    g.modeTimer += 1;
    // At or past 30: a timer that came in above 30 must not hold the intro for ever.
    if (g.modeTimer >= 30) {
        g.gameMode = kModePlay;
        g.modeTimer = 0;
        g.stageReady = 0;
    }
}
