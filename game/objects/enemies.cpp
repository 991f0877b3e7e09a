// The enemy pass: what all enemies and items share. Leaving the view area,
// walking, the physics modes, terrain, rising out of blocks, being jumped on
// and touching the player. What differs by type comes from the type's row
// (enemy_types.h).
#include <cstdint>

#include "game/assets.h"
#include "game/game.h"
#include "game/harm.h"
#include "game/kinds.h"
#include "game/off_stage.h"
#include "game/wrappers.h"
#include "game/objects/enemy_types.h"
#include "game/objects/objects.h"

namespace {

constexpr int kClearLiftSlot = 20;   // the lift a stage-clear switch drops

bool isTerrainMode(int32_t mode) { return mode > kPhysicsNone; }

// Enemy i against the fixtures: solid kinds below 100 only, near the view.
void collideWithFixtures(Game& g, int32_t i) {
    Enemies& e = g.enemies;
    const Fixtures& f = g.fixtures;
    for (int32_t k = 0; k < kFixtureSlots; ++k) {
        if (f.kind[k] >= kFixtureZoneFirst) continue;
        const int32_t fx = f.x[k] - g.scrollX;
        const int32_t fy = f.y[k] - g.scrollY;
        const int32_t fw = f.width[k], fh = f.height[k];
        if (fx + fw < -12010 || fx > 60100) continue;

        int32_t ex = e.x[i] - g.scrollX, ey = e.y[i] - g.scrollY;
        const int32_t ew = e.width[i], eh = e.height[i];
        const bool besideVertically = fy + 1500 < ey + eh && ey < fy + fh - 1000;

        if (fx - 200 < ex + ew && ex < fx + 1000 && besideVertically) {
            e.dir[i] = 0;
            e.x[i] = fx - ew - 200 + g.scrollX;
            ex = e.x[i] - g.scrollX;
        }
        if (fx + fw - 200 < ex + ew && ex < fx + fw + 200 && besideVertically) {
            e.x[i] = fx + fw + 200 + g.scrollX;
            e.dir[i] = 1;
            ex = e.x[i] - g.scrollX;
        }
        if (fx + 200 < ex + ew && ex < fx + fw - 200) {
            if (fy < ey + eh && ey + eh < fy + fh - 2000 && e.vy[i] >= -100) {
                e.vy[i] = 0;
                e.onGround[i] = 1;
                e.y[i] = f.y[k] - eh + 100;
                ey = e.y[i] - g.scrollY;
            }
            if (fy + fh - 2000 < ey && ey < fy + fh + 200) {
                e.y[i] = fy + fh + 200 + g.scrollY;
                if (e.vy[i] < 0) e.vy[i] = (-e.vy[i] * 2) / 3;
            }
        }
    }
}

// Enemy i, of row t, against one solid block b (not a jump pad or a
// stage-clear switch).
void collideWithSolidBlock(Game& g, int32_t i, const EnemyTypeInfo& t, int32_t b) {
    Enemies& e = g.enemies;
    Blocks& bl = g.blocks;
    const int32_t bx = bl.x[b] - g.scrollX;
    const int32_t by = bl.y[b] - g.scrollY;
    const int32_t kind = bl.type[b];
    const int32_t ew = e.width[i], eh = e.height[i];
    int32_t ex = e.x[i] - g.scrollX, ey = e.y[i] - g.scrollY;

    if (kind != kBlockHidden && bx + 200 < ex + ew && ex < bx + 2800 && by < ey + eh && ey + eh < by + 3000 &&
        e.vy[i] >= -100) {
        e.vy[i] = 0;
        e.onGround[i] = 1;
        e.y[i] = bl.y[b] - eh + 100;
        ey = e.y[i] - g.scrollY;
        if (kind == kBlockSpring) {  // the spring: the enemy stays at this height for good
            e.vy[i] = -1600;
            e.physics[i] = kPhysicsSprung;
        }
    }
    if (bx + 200 < ex + ew && ex < bx + 2800 && by < ey && ey < by + 3200) {
        e.y[i] = by + 3200 + g.scrollY;
        ey = e.y[i] - g.scrollY;
        if (e.vy[i] < 0) e.vy[i] = 0;
    }

    // Invisible blocks stop only items, and the types that break blocks, at their faces.
    if (kind == kBlockHidden && !isItemType(e.type[i]) && !t.breaksBlocks) return;
    bool faceHit = false;
    if (bx < ex + ew && ex < bx + 1000 && by + 1300 < ey + eh && ey < by + 1000) {
        e.x[i] = bx - ew + g.scrollX;
        e.pushX[i] = 0;
        e.dir[i] = 0;
        ex = e.x[i] - g.scrollX;
        faceHit = true;
    }
    if (bx + 2600 < ex + ew && ex < bx + 3000 && by + 1300 < ey + eh && ey < by + 1000) {
        e.x[i] = bx + 3000 + g.scrollX;
        e.dir[i] = 1;
        e.pushX[i] = 0;
        faceHit = true;
    }
    if (faceHit && t.breaksBlocks) {
        if (kind == kBlockHidden) {
            coinPop(g, b);
            bl.type[b] = kBlockUsed;
        } else if (kind == kBlockBrick) {
            breakBlock(g, b);
        }
    }
}

void collideWithBlocks(Game& g, int32_t i) {
    Enemies& e = g.enemies;
    Blocks& bl = g.blocks;
    const EnemyTypeInfo& t = enemyTypeInfo(e.type[i]);
    for (int32_t b = 0; b < kBlockSlots; ++b) {
        const int32_t bx = bl.x[b] - g.scrollX;
        const int32_t by = bl.y[b] - g.scrollY;
        if (bx + 3000 < -12010 || bx > 60000) continue;

        if (t.ploughs) {
            // The dropper and the giants plough through blocks of every kind.
            const int32_t ex = e.x[i] - g.scrollX, ey = e.y[i] - g.scrollY;
            if (bx < ex + e.width[i] && ex < bx + 3000 && by < ey + e.height[i] && ey < by + 3000)
                breakBlock(g, b);
        } else if (bl.type[b] != kBlockClearSwitch && bl.type[b] != kBlockJumpPad) {
            collideWithSolidBlock(g, i, t, b);
        }

        // The stage-clear switch, touched by any enemy, drops lift 20.
        if (bl.type[b] == kBlockClearSwitch) {
            const int32_t tx = bl.x[b] - g.scrollX, ty = bl.y[b] - g.scrollY;
            const int32_t ex = e.x[i] - g.scrollX, ey = e.y[i] - g.scrollY;
            if (ty - 2400 < ey && ey < ty + 4600 && tx - 400 < ex + e.width[i] && ex < tx + 3000) {
                bl.x[b] = kOffStageTaken;
                g.lifts.motion[kClearLiftSlot] = 1;
                g.lifts.triggered[kClearLiftSlot] = 1;
            }
        }
    }
}

// Enemy i's type's own part of the frame: the physics mode it takes, its
// acts; returns the speed it walks.
int32_t runOwnActs(Game& g, int32_t i) {
    const EnemyTypeInfo& t = enemyTypeInfo(g.enemies.type[i]);
    if (t.physics != kPhysicsKept) g.enemies.physics[i] = t.physics;
    return t.act ? t.act(g, i, t.speed) : t.speed;
}

bool stompFound(const Game& g, int32_t i) {
    const Enemies& e = g.enemies;
    const Player& p = g.player;
    const int32_t sx = e.x[i] - g.scrollX, sy = e.y[i] - g.scrollY;
    const int32_t v = p.vy >= 100 ? p.vy : 0;
    if (!enemyTypeInfo(e.type[i]).stompable) return false;
    return sx + 500 < p.x + p.width && p.x < sx + e.width[i] - 500 && sy + 800 < p.y + p.height &&
           p.y + p.height < sy + 1600 + v && (p.hurtTimer <= 0 || p.vy >= 100) && e.emerge[i] <= 0 &&
           p.onGround != 1 && p.state != kStateDying;
}

void resolveStomp(Game& g, int32_t i) {
    Enemies& e = g.enemies;
    const int32_t sy = e.y[i] - g.scrollY;
    const StompAct stomp = enemyTypeInfo(e.type[i]).stomp;
    if ((stomp ? stomp(g, i, sy) : StompBounce::Common) == StompBounce::Common) {
        playSoundEffect(g, g.assets.sound.humi);
        g.player.y = sy - e.height[i] - 1000;
        g.player.vy = -1000;
    }
    // Holding jump while landing on an enemy bounces higher.
    if (g.input.jumpHeld == 1) {
        g.player.vy = -1600;
        g.input.jumpHeld = 0;
    }
}

bool touchFound(const Game& g, int32_t i) {
    const Enemies& e = g.enemies;
    const Player& p = g.player;
    const int32_t sx = e.x[i] - g.scrollX, sy = e.y[i] - g.scrollY;
    const EnemyTypeInfo& t = enemyTypeInfo(e.type[i]);
    const int32_t o = t.touchFromTop ? t.touchOffset - e.height[i] : t.touchOffset;
    return sx + 500 < p.x + p.width && p.x < sx + e.width[i] - 500 && p.y < sy + e.height[i] - 500 &&
           sy + e.height[i] - 250 + o < p.y + p.height && e.emerge[i] <= 0;
}

// The speech of enemy i's type when its touch has brought the player's life to 0.
void sayKillSpeech(Game& g, int32_t i) {
    const EnemyTypeInfo& t = enemyTypeInfo(g.enemies.type[i]);
    if (t.onKill) {
        t.onKill(g, i);
        return;
    }
    const KillSpeech& s = t.killSpeech;
    if (s.speaker == Speaker::Nobody) return;
    const int32_t id = s.spread > 0 ? s.id + randomInt(g, s.spread) : s.id;
    if (s.speaker == Speaker::Itself) {
        g.enemies.speechId[i] = id;
        g.enemies.speechTimer[i] = s.frames;
    } else {
        g.player.speechId = id;
        g.player.speechTimer = s.frames;
    }
}

void resolveTouch(Game& g, int32_t i) {
    Enemies& e = g.enemies;
    Player& p = g.player;
    const int32_t type = e.type[i];
    const EnemyTypeInfo& t = enemyTypeInfo(type);
    if (!isItemType(type)) {
        if (p.hurtTimer > 0 || p.state == kStateDying) return;
        const bool restingShell = t.touch == TouchKind::Shell && e.variant[i] == 0;
        if (!restingShell) {
            if (t.touch == TouchKind::Seizes) e.timer[i] = 10;
            else if (p.life >= 1) {
                noteHarm(g, kHarmEnemy, type);
                p.life -= 1;
            }
        }
        if (p.life == 0) sayKillSpeech(g, i);
        if (t.touch == TouchKind::Shell) {
            if (e.variant[i] == 0) {
                kickShell(g, i);
                p.hurtTimer = 5;
            } else {
                noteHarm(g, kHarmEnemy, type);
                p.life -= 1;  // a moving shell hits twice
            }
        }
        return;
    }
    // The item is taken away before its effect, so the hoppers of the coin
    // item may reuse its slot without being removed with it.
    const int32_t x = e.x[i];
    e.x[i] = kOffStageCollected;
    if (t.collect) t.collect(g, e.variant[i], x);
}

}  // namespace

void collideEnemyWithTerrain(Game& g, int32_t i) {
    if (i < 0 || i >= kEnemySlots) return;
    collideWithFixtures(g, i);
    collideWithBlocks(g, i);
}

void updateEnemies(Game& g) {
    Enemies& e = g.enemies;
    for (int32_t i = 0; i < kEnemySlots; ++i) {
        const int32_t sx = e.x[i] - g.scrollX, sy = e.y[i] - g.scrollY;
        if (sx + e.width[i] < -12000 || sx > 60000 || sy + e.height[i] < -9010 || sy > 62000) {
            e.x[i] = kEmptyX;
            continue;
        }

        int32_t speed = runOwnActs(g, i);
        if (e.emerge[i] > 0) speed = 0;
        const int32_t step = e.dir[i] == 0 ? -speed : (e.dir[i] == 1 ? speed : 0);
        if (e.vy[i] > 1200 && e.physics[i] != kPhysicsLeaps) e.vy[i] = 1200;
        e.x[i] += step;

        const int32_t mode = e.physics[i];
        if (isTerrainMode(mode) && e.emerge[i] <= 0) {
            e.x[i] += e.pushX[i];
            if (mode == kPhysicsFalls || mode == kPhysicsThrown) {
                e.y[i] += e.vy[i];
                e.vy[i] += 120;
            }
            if (e.onGround[i] == 1) {
                if (e.pushX[i] >= 200) e.pushX[i] -= 100;
                else if (e.pushX[i] < -199) e.pushX[i] += 100;
                else e.pushX[i] = 0;
            }
            e.onGround[i] = 0;
            if (mode != kPhysicsThrown) collideEnemyWithTerrain(g, i);
        }

        // Rising out of a block; a hold from 120 hangs, then throws at 100.
        if (e.emerge[i] > 0) {
            e.emerge[i] -= 1;
            if (e.emerge[i] < 100) {
                e.y[i] -= 180;
            } else if (e.emerge[i] == 100) {
                e.vy[i] = -1200;
                e.y[i] -= 800;
                e.pushX[i] = 700;
                e.emerge[i] = 0;
            }
        }

        if (stompFound(g, i)) resolveStomp(g, i);
        if (touchFound(g, i)) resolveTouch(g, i);
    }
}
