// The stage builder: the catalogue, then the walk over the tile map that turns
// every cell into an object, then the restart at the last checkpoint passed.
#include "game/game.h"
#include "game/stage/stage.h"
#include "game/stage/world.h"

namespace {

// Takes the slot a counter names (wrapped to 0 first if it lies past the
// table), and moves the counter on, wrapping at the table's end.
int32_t takeSlot(int32_t& counter, int capacity) {
    const int32_t i = slotIndex(counter, capacity);
    counter = i + 1;
    if (counter >= capacity) counter = 0;
    return i;
}

void buildCell(Game& g, int32_t code, int32_t r, int32_t c) {
    const int32_t x = c * 2900;
    const int32_t y = r * 2900 - 1200;
    if ((code >= 1 && code <= 19)) {
        const int32_t i = takeSlot(g.nextBlock, kBlockSlots);
        g.blocks.x[i] = x;
        g.blocks.y[i] = y;
        g.blocks.type[i] = code == 9 ? 800 : code;   // 9 is a loose coin
    } else if (code >= 20 && code <= 29) {
        // A still one-tile lift; the code's last digit is not kept.
        const int32_t i = takeSlot(g.nextLift, kLiftSlots);
        g.lifts.x[i] = x;
        g.lifts.y[i] = y;
        g.lifts.width[i] = 3000;
        g.lifts.special[i] = 0;
        g.lifts.motion[i] = 0;
        g.lifts.kind[i] = 0;
    } else if (code == 30 || code == 40 || code == 41 || code == 43 || code == 44 || code == 99) {
        const int32_t i = takeSlot(g.nextFixture, kFixtureSlots);
        Fixtures& f = g.fixtures;
        f.x[i] = x;
        f.y[i] = y;
        switch (code) {
            case 30:   // checkpoint
                f.width[i] = 3000, f.height[i] = 6000, f.kind[i] = 500;
                break;
            case 40:   // pipe mouth, two cells wide
                f.width[i] = 6000, f.height[i] = 3000, f.kind[i] = 1;
                break;
            case 41:   // pipe body, 5 pixels narrower on each side
                f.x[i] = x + 500;
                f.width[i] = 5000, f.height[i] = 3000, f.kind[i] = 2;
                break;
            case 43:
                f.y[i] = r * 2900 - 700;
                f.width[i] = 2900, f.height[i] = 5300, f.kind[i] = 1;
                break;
            case 44:
                f.y[i] = r * 2900 - 500;
                f.width[i] = 3900, f.height[i] = 5000, f.kind[i] = 5;
                break;
            default:   // 99: the goal pole; it shrinks by 3000 a row, so its foot is off the grid
                f.width[i] = 3000, f.height[i] = 36000 - 3000 * r, f.kind[i] = 300;
                break;
        }
    } else if (code >= 50 && code <= 79) {
        const int32_t i = takeSlot(g.nextEnemySpawn, kSpawnSlots);
        g.enemySpawns.x[i] = x;
        g.enemySpawns.y[i] = y;
        g.enemySpawns.type[i] = code - 50;
    } else if (code >= 80 && code <= 89) {
        const int32_t i = takeSlot(g.nextBackdrop, kBackdropSlots);
        g.backdrops.x[i] = x;
        g.backdrops.y[i] = y;
        g.backdrops.kind[i] = code - 80;
    }
    // Every other code (0, the markers 97 and 98, ...) makes nothing.
}

void restartAtCheckpoint(Game& g) {
    // The first n checkpoints in map order are gone; the player stands at the
    // last of them, 240 pixels from the left edge of the window.
    int32_t n = g.checkpointsPassed;
    if (n < 1) return;
    for (int i = 0; i < kFixtureSlots && n > 0; ++i) {
        if (g.fixtures.kind[i] != 500) continue;
        n -= 1;
        g.player.x = 24000;
        g.scrollX = g.scrollTravel = g.fixtures.x[i] - 24000;
        g.player.y = g.fixtures.y[i] - g.scrollY;
        g.fixtures.x[i] = -80000000;
    }
}

}  // namespace

void buildStage(Game& g) {
    g.scrollLimit = 360000;
    loadStageDefinition(g);
    for (int c = 0; c < kMapColumns; ++c)
        for (int r = 0; r < kMapRows; ++r) buildCell(g, g.tileMap[r][c], r, c);
    restartAtCheckpoint(g);
}
