// The lift pass: lifts move, carry the player and walking enemies, and apply
// their surfaces (crumbling, conveyors, bouncy, falling, harmful underside).
#include <cstdint>

#include "game/game.h"
#include "game/harm.h"
#include "game/kinds.h"
#include "game/off_stage.h"
#include "game/wrappers.h"
#include "game/objects/objects.h"

namespace {

constexpr int kSinkingLiftA = 10;   // the two lifts a trigger lift sends down
constexpr int kSinkingLiftB = 11;

void crumble(Game& g, int i) {
    Lifts& l = g.lifts;
    playSoundEffect(g, g.assets.sound.brockbreak);
    spawnEffect(g, l.x[i] + 200, l.y[i] - 1000, -240, -1400, 160, 4500, 4500, 2, 120);
    spawnEffect(g, l.x[i] + 4300, l.y[i] - 1000, 240, -1400, 160, 4500, 4500, 3, 120);
    l.x[i] = kOffStageCrumbled;
}

void land(Game& g, int i, int32_t sy) {
    Lifts& l = g.lifts;
    Player& p = g.player;
    p.y = sy - p.height + 100;
    if (l.special[i] == 1) {
        l.vy[kSinkingLiftA] = 900;
        l.vy[kSinkingLiftB] = 900;
    }
    if (l.kind[i] == kLiftBouncy) {
        p.vy = -800;   // bouncy: never lets the player stand
    } else {
        p.onGround = 1;
        p.vy = 0;
    }
    if (l.motion[i] == 1) {
        l.triggered[i] = 1;
        p.y += l.vy[i];
    } else if (l.motion[i] == 3 || l.motion[i] == 5) {
        p.y += l.vy[i];
    } else if (l.motion[i] == 7) {
        if (g.input.jumpHeld == 1) {
            p.y -= 400;
            p.vy = -1400;
            p.jumpTimer = 10;
        } else {
            p.y -= 810;
            p.vy = -600;
        }
    }
    if (l.kind[i] == kLiftCrumbling) {
        crumble(g, i);
    } else if (l.kind[i] == kLiftBeltLeft || l.kind[i] == kLiftBeltRight) {
        p.vx = l.kind[i] == kLiftBeltLeft ? -2400 : 2400;
        l.counter[i] += 1;
        if (l.counter[i] > 99) {
            // Carried to death after 100 frames on the belt.
            l.counter[i] = -5000;
            p.speechId = 53;
            p.speechTimer = 30;
            noteHarm(g, kHarmLift, l.kind[i]);
            p.life = 0;
        }
    }
}

void resolvePlayer(Game& g, int i, int32_t sx, int32_t sy, int32_t d) {
    Lifts& l = g.lifts;
    Player& p = g.player;
    const int32_t w = l.width[i];
    const bool across = sx + 500 < p.x + p.width && p.x < sx + w - 500;

    if (across && sy < p.y + p.height && p.y + p.height < sy + d && p.vy >= -100) land(g, i, sy);

    // Off the belt the ridden time runs back down; the check looks only for
    // the leftward belt speed.
    const bool belt = l.kind[i] == kLiftBeltLeft || l.kind[i] == kLiftBeltRight;
    if (belt && p.vx != -2400 && l.counter[i] > 0) l.counter[i] -= 1;

    if (l.kind[i] == kLiftFallingNear) {
        if (sx - 1500 < p.x + p.width && p.x < sx + w - 500) l.triggered[i] = 1;
        if (l.triggered[i] == 1) {
            l.ay[i] = 60;
            l.y[i] += l.vy[i];   // a second step: it falls twice as fast
        }
    }

    if (l.special[i] == 2 && across && sy - d / 2 < p.y && p.y < sy + d / 2) {
        // The head meets the harmful underside.
        if (p.vy < 0) p.vy = -p.vy;
        p.y += 110;
        if (p.hurtTimer <= 0) {
            noteHarm(g, kHarmLift, l.kind[i]);
            p.life -= 1;
        }
        p.hurtTimer = 40;
    }

    if (l.motion[i] == 6 && across) l.triggered[i] = 1;
}

}  // namespace

void updateLifts(Game& g) {
    Lifts& l = g.lifts;
    Player& p = g.player;
    Enemies& e = g.enemies;
    for (int i = 0; i < kLiftSlots; ++i) {
        const int32_t sx = l.x[i] - g.scrollX;
        const int32_t sy = l.y[i] - g.scrollY;
        const int32_t startY = l.y[i];
        if (sx + l.width[i] < -12010 || sx > 60100) continue;

        // A fast-falling player is still caught.
        const int32_t d = p.vy >= 100 ? p.vy + 900 : 1200;

        l.y[i] += l.vy[i];
        l.vy[i] += l.ay[i];

        if (l.motion[i] == 1 && l.triggered[i] == 1) {
            l.ay[i] = 60;
        } else if (l.motion[i] == 5) {
            // The elevator wraps around the view.
            l.dir[i] = l.counter[i] == 0 ? 0 : 1;
            if (l.y[i] - g.scrollY < -2100)
                l.y[i] = g.scrollY + 44000;
            else if (l.y[i] - g.scrollY > 44000)
                l.y[i] = g.scrollY - 2100;
        } else if (l.motion[i] == 6 && l.triggered[i] == 1) {
            l.ay[i] = 40;
        }

        if (p.life >= 1) resolvePlayer(g, i, sx, sy, d);

        // Patrols; the player is not carried sideways.
        const int32_t step = l.dir[i] == 0 ? -l.speed[i] : l.speed[i];
        if (l.motion[i] == 2 || l.motion[i] == 4)
            l.x[i] += step;
        else if (l.motion[i] == 3 || l.motion[i] == 5)
            l.y[i] += step;

        // Walking enemies land on the lift where it was before this frame's move.
        for (int j = 0; j < kEnemySlots; ++j) {
            if (e.physics[j] != kPhysicsFalls) continue;
            const int32_t ex = e.x[j] - g.scrollX;
            const int32_t bottom = e.y[j] + e.height[j];
            if (sx + 500 < ex + e.width[j] && ex < sx + l.width[i] - 500 && startY - 100 < bottom &&
                bottom < startY + d + 500 && e.vy[j] >= -100) {
                e.vy[j] = 0;
                e.onGround[j] = 1;
                e.y[j] = sy - e.height[j] + 100;
            }
        }
    }
}
