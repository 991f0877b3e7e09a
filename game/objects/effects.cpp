// Effects: coins popping out of blocks, block fragments, the halves of a
// crumbled lift and the carried goal pole. They only move and are drawn;
// nothing collides with them.
#include <cstdint>

#include "game/game.h"
#include "game/objects/objects.h"

void spawnEffect(Game& g, int32_t x, int32_t y, int32_t vx, int32_t vy, int32_t ay,
                 int32_t width, int32_t height, int32_t kind, int32_t life) {
    Effects& e = g.effects;
    const int32_t i = slotIndex(g.nextEffect, kEffectSlots);
    e.x[i] = x;
    e.y[i] = y;
    e.vx[i] = vx;
    e.vy[i] = vy;
    e.ay[i] = ay;
    e.width[i] = width;
    e.height[i] = height;
    e.kind[i] = kind;
    e.life[i] = life;
    g.nextEffect = i + 1;
    if (g.nextEffect >= kEffectSlots) g.nextEffect = 0;
}

void updateEffects(Game& g) {
    Effects& e = g.effects;
    for (int i = 0; i < kEffectSlots; ++i) {
        const int32_t sx = e.x[i] - g.scrollX;
        const int32_t sy = e.y[i] - g.scrollY;
        // Only whole pixels of the size count.
        const int32_t w = e.width[i] / 100 * 100;
        const int32_t h = e.height[i] / 100 * 100;

        if (e.life[i] >= 0) e.life[i] -= 1;

        // Gone off the left, far below or far above the view, or worn out.
        // Nothing ends an effect off the right edge: it may scroll back in.
        if (sx + w < -10 || sy > 48000 || sy + h < -8010 || e.life[i] < 0) {
            e.x[i] = kEmptyX;
            continue;
        }
        e.x[i] += e.vx[i];
        e.y[i] += e.vy[i];
        e.vy[i] += e.ay[i];
    }
}
