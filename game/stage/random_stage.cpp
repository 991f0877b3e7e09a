// The random stage: scatters blocks and spawn points over a built stage, puts
// a still lift under the player and sometimes changes the theme. The draws
// come in exactly this order, so a seed always gives the same stage.
#include "game/game.h"
#include "game/wrappers.h"
#include "game/stage/stage.h"
#include "game/stage/world.h"

void scatterRandomStage(Game& g) {
    for (int i = 0; i < kBlockSlots; ++i) {
        if (randomInt(g, 3) > 1) continue;   // half of the slots stay as built
        g.blocks.x[i] = randomInt(g, 500) * 2900 - 2900;
        g.blocks.y[i] = randomInt(g, 14) * 2900 - 1200;
        g.blocks.type[i] = randomInt(g, 142);
        if (g.blocks.type[i] >= 9 && g.blocks.type[i] <= 99) g.blocks.type[i] = randomInt(g, 8);
        g.blocks.content[i] = randomInt(g, 4);
    }
    for (int i = 0; i < kSpawnSlots; ++i) {
        if (randomInt(g, 2) > 1) continue;
        g.enemySpawns.x[i] = randomInt(g, 500) * 2900 - 2900;
        g.enemySpawns.y[i] = randomInt(g, 15) * 2900 - 4200;
        // Otherwise the slot keeps its type, which may be one an earlier stage left.
        if (randomInt(g, 6) == 0) g.enemySpawns.type[i] = randomInt(g, 9);
    }
    // A still one-tile lift under the player's start, on top of ground row 13.
    g.lifts.x[0] = g.player.x + g.scrollX;
    g.lifts.y[0] = 36500;
    g.lifts.width[0] = 3000;
    g.lifts.special[0] = g.lifts.motion[0] = g.lifts.vy[0] = g.lifts.kind[0] = 0;
    g.nextLift = 1;
    if (randomInt(g, 4) == 0) g.stageTheme = randomInt(g, 5);
}
