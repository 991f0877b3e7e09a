// Each enemy type's own behaviour inside the enemy pass: its walking speed,
// physics mode and motion, its reaction to being jumped on, and the types
// that act on other enemies, on the player or on the stage.
#include <cmath>
#include <cstdint>

#include "game/assets.h"
#include "game/game.h"
#include "game/harm.h"
#include "game/kinds.h"
#include "game/wrappers.h"
#include "game/objects/enemy_types.h"
#include "game/objects/objects.h"

namespace {

constexpr int32_t kRemovedX = -800000;  // where a shell or an eater sends what it takes

// Is the player on the left half of enemy i (the side a shell runs away from)?
bool playerOnLeftOf(const Game& g, int32_t i) {
    const int32_t sx = g.enemies.x[i] - g.scrollX;
    return sx + 500 < g.player.x + g.player.width && g.player.x < sx + g.enemies.width[i] / 2 - 1000;
}

// A moving shell removes every other enemy and item it meets.
void shellSweep(Game& g, int32_t i) {
    Enemies& e = g.enemies;
    for (int32_t j = 0; j < kEnemySlots; ++j) {
        if (j == i || !enemiesMeet(g, i, j, 6300)) continue;
        e.x[j] = kRemovedX;
        playSoundEffect(g, g.assets.sound.koura);
    }
}

// Variant 1 jumps with the player when he leaps up close by.
void jumperStep(Game& g, int32_t i) {
    Enemies& e = g.enemies;
    const Player& p = g.player;
    if (e.timer[i] >= 0) e.timer[i] -= 1;
    if (e.variant[i] != 1) return;
    const int32_t sx = e.x[i] - g.scrollX;
    const int32_t gap = p.x + p.width - (sx + 500);
    if ((gap < 0 ? -gap : gap) < 9000 && p.vy < -599 && e.timer[i] <= 0 && p.onGround == 0 &&
        e.onGround[i] == 1) {
        e.vy[i] = -1600;
        e.timer[i] = 40;
        e.y[i] -= 1000;
    }
}

// The pole thief takes the goal pole it stands on, holds it up for 20
// frames, throws it away and walks off.
void poleThiefStep(Game& g, int32_t i, int32_t sx) {
    Enemies& e = g.enemies;
    Fixtures& f = g.fixtures;
    for (int32_t k = 0; k < kFixtureSlots; ++k) {
        if (f.kind[k] != kFixtureGoal) continue;
        if (sx >= -8000 && f.x[k] + 2000 <= e.x[i] && e.x[i] <= f.x[k] + 3600 && e.onGround[i] == 1) {
            f.x[k] = -800000;
            e.timer[i] = 100;
        }
    }
    if (e.timer[i] == 100) {
        spawnEffect(g, e.x[i], e.y[i] - 28500, 0, 0, 0, 1000, 28800, 4, 20);
        if (g.player.state == kStateGoalPole) {
            g.player.state = kStateNormal;
            stopSound(g, g.assets.sound.goal);
            switchMusic(g, g.assets.sound.field);
            startMusic(g);
        }
        for (int32_t k = 0; k < kFixtureSlots; ++k)
            if (f.kind[k] == kFixtureCloudZone) f.x[k] = -80000000;
    }
    if (e.timer[i] == 120) {
        spawnEffect(g, e.x[i], e.y[i] - 28500, 600, -1200, 160, 1000, 28800, 4, 240);
        e.dir[i] = 1;
    }
    if (e.timer[i] == 140) {
        e.dir[i] = 0;
        e.timer[i] = 0;
    }
}

// The grabber: seizes the player, holds him at its head, throws him right;
// picks up items and throws them too.
int32_t grabberStep(Game& g, int32_t i) {
    Enemies& e = g.enemies;
    Player& p = g.player;
    const int32_t sx = e.x[i] - g.scrollX, sy = e.y[i] - g.scrollY;
    int32_t speed = 120;

    if (e.physics[i] == 30) {  // landed on a spring: flies up out of the view
        e.vy[i] = -1600;
        e.y[i] -= 1600;
    }
    if (e.timer[i] > 9) {
        const int32_t t = e.timer[i];
        e.timer[i] += 1;
        if (p.life > 0) {
            speed = 0;
            if (t >= 10 && t <= 18) {
                p.x = sx;
                p.y = sy - 3000;
                p.state = kStateNormal;
            } else if (t == 19) {
                p.y = sy - 4000;
                p.vx = 700;
                p.vy = -1200;
                p.inputLock = 24;
                e.dir[i] = 1;
                if (e.variant[i] == 1) {
                    p.vx = 840;
                    e.variant[i] = 0;
                }
            } else if (t == 39) {
                e.timer[i] = 0;
                e.dir[i] = 0;
            }
        }
    }
    if (e.variant[i] == 1) poleThiefStep(g, i, sx);
    if (e.timer[i] > 219) {
        e.timer[i] = 0;
        e.dir[i] = 0;
    }
    for (int32_t j = 0; j < kEnemySlots; ++j) {
        if (j == i || e.type[j] <= 99) continue;
        // The same box test as a shell's, with the grabber where its turn began.
        const int32_t jx = e.x[j] - g.scrollX, jy = e.y[j] - g.scrollY;
        if (!(jx + 500 < sx + e.width[i] && sx < jx + e.width[j] - 500 && jy - 800 < sy + e.height[i] &&
              sy + e.height[i] < jy + 6300))
            continue;
        e.dir[j] = 1;
        e.emerge[j] = 120;
        e.x[j] = e.x[i] + 300;
        e.y[j] = e.y[i] - 3000;
        e.timer[i] = 200;
        e.dir[i] = 1;
    }
    return speed;
}

// Bobs up and down around its place.
void bobberStep(Game& g, int32_t i) {
    Enemies& e = g.enemies;
    if (e.timer[i] == 0) {
        e.swing[i] += 20;
        e.vy[i] += 20;
    } else if (e.timer[i] == 1) {
        e.swing[i] -= 20;
        e.vy[i] -= 20;
    }
    if (e.vy[i] > 300) e.vy[i] = 300;
    if (e.vy[i] < -300) e.vy[i] = -300;
    if (e.swing[i] >= 1200) e.timer[i] = 1;
    else if (e.swing[i] < 0) e.timer[i] = 0;
    e.y[i] += e.vy[i];
}

// Leaps up from below the view, falls back and leaps again.
void leaperStep(Game& g, int32_t i) {
    Enemies& e = g.enemies;
    e.y[i] += e.vy[i];
    e.vy[i] += 100;
    if (e.y[i] > 42999) e.vy[i] = 900;
    if (e.y[i] > 53999) {
        e.vy[i] = -2600;
        e.y[i] = 42000;
    }
}

// Jumps once, eats the poisonous mushroom it meets and falls away.
void eaterStep(Game& g, int32_t i) {
    Enemies& e = g.enemies;
    e.timer[i] += 1;
    if (e.variant[i] == 0) {
        if (e.timer[i] == 50 && g.player.y > 5999) {
            e.pushX[i] = 300;
            e.vy[i] -= 1600;
            e.y[i] -= 1000;
        }
        for (int32_t j = 0; j < kEnemySlots; ++j) {
            if (j == i || e.type[j] != kItemPoison || !enemiesMeet(g, i, j, 6300)) continue;
            e.x[j] = kRemovedX;
            e.variant[i] = 1;
            e.vy[i] = -1600;
            e.speechTimer[i] = 30;
            e.speechId[i] = 25;
        }
    }
    if (e.variant[i] == 1) {
        e.physics[i] = 0;
        e.y[i] += e.vy[i];
        e.vy[i] += 120;
    }
}

int32_t flyerSpeed(Game& g, int32_t i) {
    Enemies& e = g.enemies;
    switch (e.variant[i]) {
    case 0: return 1600;
    case 1: e.y[i] -= 200; return 1200;
    case 2: e.y[i] += 200; return 1200;
    case 3: e.y[i] -= 600; return 900;
    case 4: e.y[i] += 600; return 900;
    default: return 0;
    }
}

// The pillar waits until the player comes near, then slides towards him.
int32_t pillarStep(Game& g, int32_t i) {
    Enemies& e = g.enemies;
    const Player& p = g.player;
    const int32_t sx = e.x[i] - g.scrollX;
    if (e.variant[i] == 0) {
        e.variant[i] = 1;
        e.dir[i] = 1;
    }
    if (e.variant[i] == 1) {
        if (p.y > 29999 && sx - 15000 <= p.x && p.x <= sx) {
            e.variant[i] = 5;
            e.dir[i] = 0;
        } else if (p.y >= 24000 && sx <= p.x && p.x <= sx + 24000) {
            e.variant[i] = 5;
            e.dir[i] = 1;
        }
    }
    return e.variant[i] == 5 ? 400 : 0;
}

// Drops once the player is below it; breaks the blocks it passes.
void dropperStep(Game& g, int32_t i) {
    Enemies& e = g.enemies;
    const int32_t sx = e.x[i] - g.scrollX;
    if (sx - g.player.width <= g.player.x && g.player.x <= sx + e.width[i]) e.timer[i] = 1;
    if (e.timer[i] == 1) e.y[i] += 1200;
}

// A bar of balls turning around the enemy's place; every ball burns.
void rotatingBarStep(Game& g, int32_t i) {
    Enemies& e = g.enemies;
    Player& p = g.player;
    e.timer[i] += (e.x[i] % 10 == 1) ? -6 : 6;
    if (e.timer[i] > 720) e.timer[i] -= 720;
    if (e.timer[i] < 0) e.timer[i] += 720;

    const int32_t n = e.variant[i] % 100;
    const double a = e.timer[i] * 3.1415926535 / 180 * 0.5;
    const double c = std::cos(a), s = std::sin(a);
    const int32_t mirror = e.type[i] == kEnemyFireBarReverse ? -1 : 1;
    for (int32_t k = 0; k <= n; ++k) {
        const int32_t dx = static_cast<int32_t>(c * (mirror * 18 * k));
        const int32_t dy = static_cast<int32_t>(s * (18 * k));
        const int32_t bx = e.x[i] + (dx - 9) * 100 - g.scrollX;
        const int32_t by = e.y[i] + (dy - 9) * 100 - g.scrollY;
        if (p.x + p.width > bx + 800 && p.x < bx + 1000 && p.y + p.height > by + 800 && p.y < by + 1000) {
            noteHarm(g, kHarmEnemy, e.type[i]);
            p.life -= 1;
            p.speechId = 51;
            p.speechTimer = 30;
        }
    }
}

// The giant mushroom turns the walkers it meets into giants.
void giantMushroomStep(Game& g, int32_t i) {
    Enemies& e = g.enemies;
    const int32_t sx = e.x[i] - g.scrollX, sy = e.y[i] - g.scrollY;
    const int32_t w = e.width[i], h = e.height[i];
    for (int32_t j = 0; j < kEnemySlots; ++j) {
        if (j == i || (e.type[j] != kEnemyWalker && e.type[j] != kEnemyJumper)) continue;
        const int32_t jx = e.x[j] - g.scrollX, jy = e.y[j] - g.scrollY;
        if (!(jx + 500 < sx + w && sx < jx + e.width[j] - 500 && jy - 800 < sy + h && sy + h < jy + 4800))
            continue;
        e.type[j] = 90;
        e.width[j] = 6400;
        e.height[j] = 6300;
        e.variant[j] = 0;
        e.x[j] -= 1050;
        e.y[j] -= 1050;
        playSoundEffect(g, g.assets.sound.powerup);
        e.x[i] = -80000000;
    }
}

}  // namespace

bool enemiesMeet(const Game& g, int32_t i, int32_t j, int32_t reach) {
    const Enemies& e = g.enemies;
    const int32_t sx = e.x[i] - g.scrollX, sy = e.y[i] - g.scrollY;
    const int32_t jx = e.x[j] - g.scrollX, jy = e.y[j] - g.scrollY;
    return jx + 500 < sx + e.width[i] && sx < jx + e.width[j] - 500 && jy - 800 < sy + e.height[i] &&
           sy + e.height[i] < jy + reach;
}

int32_t runEnemyBehaviour(Game& g, int32_t i) {
    Enemies& e = g.enemies;
    const int32_t v = e.variant[i];
    switch (e.type[i]) {
    case kEnemyWalker: case kEnemyShellWalker: return 100;
    case kEnemyShell:
        if (v < 1) return 0;
        shellSweep(g, i);
        return 800;
    case kEnemyRiser:
        e.physics[i] = 0;
        if (v == 0) e.y[i] -= 800;
        else if (v == 1) e.y[i] += 1200;
        return 0;
    case kEnemyJumper:
        jumperStep(g, i);
        return 120;
    case kEnemyBear: return 160;
    case kEnemyGrabber: return grabberStep(g, i);
    case kEnemyFlyer:
        e.physics[i] = 0;
        if (v == 2) e.y[i] -= 400;
        else if (v == 3) e.y[i] += 400;
        return v == 0 ? 400 : (v == 1 ? -400 : 0);
    case kEnemyBobber:
        e.physics[i] = 0;
        bobberStep(g, i);
        return 0;
    case kEnemyLeaper:
        e.physics[i] = 5;
        leaperStep(g, i);
        return 0;
    case kEnemyFireball:
        e.physics[i] = 0;
        return v == 0 ? 400 : (v == 1 ? -400 : 0);
    case kEnemyEater:
        eaterStep(g, i);
        return 0;
    case kEnemyCloud:
        e.physics[i] = 0;
        return flyerSpeed(g, i);
    case kEnemyBiter: case kEnemyBiterFed: case kEnemyTopBiter: case kEnemyTopBiterFed:
        e.physics[i] = 0;
        return 0;
    case kEnemySpitShot: case kEnemyFalling:
        e.physics[i] = 2;
        return 0;
    case kEnemyPolePillar: return pillarStep(g, i);
    case kEnemyDropper:
        e.physics[i] = 4;
        dropperStep(g, i);
        return 0;
    case kEnemyFireBar: case kEnemyFireBarReverse:
        e.physics[i] = 0;
        rotatingBarStep(g, i);
        return 0;
    case kEnemyGiant: return 160;
    case kItemMushroom:
        e.physics[i] = 1;
        if (v == 2) giantMushroomStep(g, i);
        return 100;
    case kItemPoison:
        e.physics[i] = 1;
        return v == 1 ? 200 : 100;
    case kItemHopper:
        e.physics[i] = 1;
        if (e.onGround[i] == 1) {  // hops whenever it stands on something
            e.y[i] -= 1200;
            e.vy[i] = -1400;
        }
        return 200;
    case kEnemyRunner:
        e.physics[i] = 1;
        return 100;
    default: return 0;
    }
}

StompBounce stompEnemy(Game& g, int32_t i, int32_t sy) {
    Enemies& e = g.enemies;
    Player& p = g.player;
    switch (e.type[i]) {
    case kEnemyWalker:
        if (e.variant[i] == 0) {
            e.x[i] = -900000;
        } else if (e.variant[i] == 1) {  // springy: a very high bounce, no jump bonus
            playSoundEffect(g, g.assets.sound.humi);
            p.y = sy - e.height[i] - 900;
            p.vy = -2100;
            g.input.jumpHeld = 0;
            return StompBounce::Own;
        }
        return StompBounce::Common;
    case kEnemyShellWalker:
        e.type[i] = 2;
        e.height[i] = 3000;
        e.variant[i] = 0;
        return StompBounce::Common;
    case kEnemyShell:
        if (p.vy >= 0) {
            if (e.variant[i] == 1 || e.variant[i] == 2) {
                e.variant[i] = 0;
            } else if (e.variant[i] == 0) {
                e.variant[i] = 1;
                e.dir[i] = playerOnLeftOf(g, i) ? 1 : 0;
            }
        }
        return StompBounce::Common;
    case kEnemyRiser: return StompBounce::None;
    case kEnemyGrabber:
        p.vx = 0;
        p.vy = 0;
        e.timer[i] = 10;
        return StompBounce::Common;
    case kEnemyFlyer:
        e.x[i] = -900000;
        return StompBounce::Common;
    case kEnemyBobber:
        e.type[i] = 151;
        e.vy[i] = 0;
        return StompBounce::Common;
    case kEnemyPolePillar:
        playSoundEffect(g, g.assets.sound.humi);
        p.y = sy - 4000;
        p.vy = -1000;
        e.variant[i] = 5;
        return StompBounce::Own;
    default: return StompBounce::Common;
    }
}

void kickShell(Game& g, int32_t i) {
    Enemies& e = g.enemies;
    const Player& p = g.player;
    e.variant[i] = 1;
    if (playerOnLeftOf(g, i)) {
        e.dir[i] = 1;
        e.x[i] = g.scrollX + p.x + p.width + p.vx;
    } else {
        e.dir[i] = 0;
        e.x[i] = g.scrollX + p.x - e.width[i] - p.vx;
    }
}

int32_t touchOffset(const Game& g, int32_t i) {
    switch (g.enemies.type[i]) {
    case kEnemyJumper: case kEnemyLeaper: case kEnemyFireball: return -3000;
    case kEnemyTopBiter: case kEnemyTopBiterFed: case kEnemySpitShot: return -3200;
    case kEnemyPolePillar: return 6000 - g.enemies.height[i];
    default: return 0;
    }
}
