// The enemy and item types: each type's own acts inside the enemy pass (its
// motion, its reaction to being jumped on, what it says when it kills, the
// types that act on other enemies, on the player or on the stage), and at the
// end the table with one row per type that names them.
#include <array>
#include <cmath>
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

constexpr int32_t kMeetReach = 6300;         // enemiesMeet's reach for most types
constexpr int32_t kGiantMeetReach = 4800;    // ... and for the giant mushroom
constexpr int32_t kShellHeight = 3000;       // a stomped shell walker's shell
constexpr int32_t kGiantWidth = 6400;        // what the giant mushroom grows a walker into
constexpr int32_t kGiantHeight = 6300;

// Is the player on the left half of enemy i (the side a shell runs away from)?
bool playerOnLeftOf(const Game& g, int32_t i) {
    const int32_t sx = g.enemies.x[i] - g.scrollX;
    return sx + 500 < g.player.x + g.player.width && g.player.x < sx + g.enemies.width[i] / 2 - 1000;
}

void enemySays(Game& g, int32_t i, int32_t id, int32_t frames) {
    g.enemies.speechId[i] = id;
    g.enemies.speechTimer[i] = frames;
}

// Heading by variant: 0 walks the enemy's way, 1 the other way, others stand.
int32_t headingSpeed(int32_t variant, int32_t speed) {
    return variant == 0 ? speed : (variant == 1 ? -speed : 0);
}

// ---- the shells ----

// A moving shell removes every other enemy and item it meets.
int32_t shellAct(Game& g, int32_t i, int32_t speed) {
    Enemies& e = g.enemies;
    if (e.variant[i] < 1) return 0;   // resting
    for (int32_t j = 0; j < kEnemySlots; ++j) {
        if (j == i || !enemiesMeet(g, i, j, kMeetReach)) continue;
        e.x[j] = kOffStageTaken;
        playSoundEffect(g, g.assets.sound.koura);
    }
    return speed;
}

StompBounce shellStomp(Game& g, int32_t i, int32_t) {
    Enemies& e = g.enemies;
    if (g.player.vy >= 0) {
        if (e.variant[i] == 1 || e.variant[i] == 2) {
            e.variant[i] = 0;
        } else if (e.variant[i] == 0) {
            e.variant[i] = 1;
            e.dir[i] = playerOnLeftOf(g, i) ? 1 : 0;
        }
    }
    return StompBounce::Common;
}

StompBounce becomeShell(Game& g, int32_t i, int32_t) {
    Enemies& e = g.enemies;
    e.type[i] = kEnemyShell;
    e.height[i] = kShellHeight;
    e.variant[i] = 0;
    return StompBounce::Common;
}

void shellKill(Game& g, int32_t i) {
    if (g.enemies.variant[i] > 0) enemySays(g, i, 18, 60);   // only a moving shell gloats
}

// ---- walkers, jumpers, flyers ----

StompBounce walkerStomp(Game& g, int32_t i, int32_t sy) {
    Enemies& e = g.enemies;
    Player& p = g.player;
    if (e.variant[i] == 0) {
        e.x[i] = kOffStageStomped;
    } else if (e.variant[i] == 1) {  // springy: a very high bounce, no jump bonus
        playSoundEffect(g, g.assets.sound.humi);
        p.y = sy - e.height[i] - 900;
        p.vy = -2100;
        g.input.jumpHeld = 0;
        return StompBounce::Own;
    }
    return StompBounce::Common;
}

StompBounce stompedAway(Game& g, int32_t i, int32_t) {
    g.enemies.x[i] = kOffStageStomped;
    return StompBounce::Common;
}

// The walkers' family taunts the player in words of the stage's level.
void levelTaunt(Game& g, int32_t i) {
    enemySays(g, i, g.stageLevel * 10 + 991 + randomInt(g, 7), 60);
}

// Variant 1 jumps with the player when he leaps up close by.
int32_t jumperAct(Game& g, int32_t i, int32_t speed) {
    Enemies& e = g.enemies;
    const Player& p = g.player;
    if (e.timer[i] >= 0) e.timer[i] -= 1;
    if (e.variant[i] != 1) return speed;
    const int32_t sx = e.x[i] - g.scrollX;
    const int32_t gap = p.x + p.width - (sx + 500);
    if ((gap < 0 ? -gap : gap) < 9000 && p.vy < -599 && e.timer[i] <= 0 && p.onGround == 0 &&
        e.onGround[i] == 1) {
        e.vy[i] = -1600;
        e.timer[i] = 40;
        e.y[i] -= 1000;
    }
    return speed;
}

// Variants 2 and 3 drift up and down instead of walking.
int32_t flyerAct(Game& g, int32_t i, int32_t speed) {
    Enemies& e = g.enemies;
    const int32_t v = e.variant[i];
    if (v == 2) e.y[i] -= 400;
    else if (v == 3) e.y[i] += 400;
    return headingSpeed(v, speed);
}

int32_t fireballAct(Game& g, int32_t i, int32_t speed) { return headingSpeed(g.enemies.variant[i], speed); }

// Variant 0 rises, 1 sinks.
int32_t riserAct(Game& g, int32_t i, int32_t) {
    Enemies& e = g.enemies;
    if (e.variant[i] == 0) e.y[i] -= 800;
    else if (e.variant[i] == 1) e.y[i] += 1200;
    return 0;
}

StompBounce noBounce(Game&, int32_t, int32_t) { return StompBounce::None; }

// ---- the grabber and the pole thief ----

// The pole thief takes the goal pole it stands on, holds it up for 20
// frames, throws it away and walks off.
void poleThiefStep(Game& g, int32_t i, int32_t sx) {
    Enemies& e = g.enemies;
    Fixtures& f = g.fixtures;
    for (int32_t k = 0; k < kFixtureSlots; ++k) {
        if (f.kind[k] != kFixtureGoal) continue;
        if (sx >= -8000 && f.x[k] + 2000 <= e.x[i] && e.x[i] <= f.x[k] + 3600 && e.onGround[i] == 1) {
            f.x[k] = kOffStageTaken;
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
            if (f.kind[k] == kFixtureCloudZone) f.x[k] = kOffStagePassed;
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
int32_t grabberAct(Game& g, int32_t i, int32_t speed) {
    Enemies& e = g.enemies;
    Player& p = g.player;
    const int32_t sx = e.x[i] - g.scrollX, sy = e.y[i] - g.scrollY;

    if (e.physics[i] == kPhysicsSprung) {  // landed on a spring: flies up out of the view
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
        if (j == i || e.type[j] <= kEnemyLastFoe) continue;
        // The same box test as a shell's, with the grabber where its turn began.
        const int32_t jx = e.x[j] - g.scrollX, jy = e.y[j] - g.scrollY;
        if (!(jx + 500 < sx + e.width[i] && sx < jx + e.width[j] - 500 && jy - 800 < sy + e.height[i] &&
              sy + e.height[i] < jy + kMeetReach))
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

// Jumped on, it stops the player and seizes him.
StompBounce grabberStomp(Game& g, int32_t i, int32_t) {
    g.player.vx = 0;
    g.player.vy = 0;
    g.enemies.timer[i] = 10;
    return StompBounce::Common;
}

// ---- bobbers, leapers, eaters ----

// Bobs up and down around its place.
int32_t bobberAct(Game& g, int32_t i, int32_t) {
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
    return 0;
}

// Jumped on, it drops out of the world.
StompBounce bobberStomp(Game& g, int32_t i, int32_t) {
    g.enemies.type[i] = kEnemyFalling;
    g.enemies.vy[i] = 0;
    return StompBounce::Common;
}

// Leaps up from below the view, falls back and leaps again.
int32_t leaperAct(Game& g, int32_t i, int32_t) {
    Enemies& e = g.enemies;
    e.y[i] += e.vy[i];
    e.vy[i] += 100;
    if (e.y[i] > 42999) e.vy[i] = 900;
    if (e.y[i] > 53999) {
        e.vy[i] = -2600;
        e.y[i] = 42000;
    }
    return 0;
}

// Jumps once, eats the poisonous mushroom it meets and falls away.
int32_t eaterAct(Game& g, int32_t i, int32_t) {
    Enemies& e = g.enemies;
    e.timer[i] += 1;
    if (e.variant[i] == 0) {
        if (e.timer[i] == 50 && g.player.y > 5999) {
            e.pushX[i] = 300;
            e.vy[i] -= 1600;
            e.y[i] -= 1000;
        }
        for (int32_t j = 0; j < kEnemySlots; ++j) {
            if (j == i || e.type[j] != kItemPoison || !enemiesMeet(g, i, j, kMeetReach)) continue;
            e.x[j] = kOffStageTaken;
            e.variant[i] = 1;
            e.vy[i] = -1600;
            e.speechTimer[i] = 30;
            e.speechId[i] = 25;
        }
    }
    if (e.variant[i] == 1) {
        e.physics[i] = kPhysicsNone;
        e.y[i] += e.vy[i];
        e.vy[i] += 120;
    }
    return 0;
}

// ---- clouds, biters, pillars, droppers, bars ----

// The cloud's way by its variant: its speed and how far it climbs a frame.
int32_t cloudAct(Game& g, int32_t i, int32_t) {
    static constexpr int32_t kWays[][2] = {{1600, 0}, {1200, -200}, {1200, 200}, {900, -600}, {900, 600}};
    Enemies& e = g.enemies;
    const int32_t v = e.variant[i];
    if (v < 0 || v >= static_cast<int32_t>(std::size(kWays))) return 0;
    e.y[i] += kWays[v][1];
    return kWays[v][0];
}

// Having bitten the player, the biter shows itself fed.
void biterFeeds(Game& g, int32_t i) {
    enemySays(g, i, 30, 60);
    g.enemies.type[i] = kEnemyBiterFed;
}

// The biter from above leans out of its block as it bites.
void topBiterFeeds(Game& g, int32_t i) {
    Enemies& e = g.enemies;
    enemySays(g, i, 31 + randomInt(g, 1), 20);
    e.x[i] -= 1000;
    e.y[i] -= 900;
    e.type[i] = kEnemyTopBiterFed;
}

// The pillar waits until the player comes near, then slides towards him.
int32_t pillarAct(Game& g, int32_t i, int32_t speed) {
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
    return e.variant[i] == 5 ? speed : 0;
}

// Jumped on, it throws the player up and starts sliding.
StompBounce pillarStomp(Game& g, int32_t i, int32_t sy) {
    playSoundEffect(g, g.assets.sound.humi);
    g.player.y = sy - 4000;
    g.player.vy = -1000;
    g.enemies.variant[i] = 5;
    return StompBounce::Own;
}

// Drops once the player is below it; breaks the blocks it passes.
int32_t dropperAct(Game& g, int32_t i, int32_t) {
    Enemies& e = g.enemies;
    const int32_t sx = e.x[i] - g.scrollX;
    if (sx - g.player.width <= g.player.x && g.player.x <= sx + e.width[i]) e.timer[i] = 1;
    if (e.timer[i] == 1) e.y[i] += 1200;
    return 0;
}

// A bar of balls turning around the enemy's place; every ball burns. A
// mirrored bar turns its balls the other way round the circle.
void turnBar(Game& g, int32_t i, int32_t mirror) {
    Enemies& e = g.enemies;
    Player& p = g.player;
    e.timer[i] += (e.x[i] % 10 == 1) ? -6 : 6;
    if (e.timer[i] > 720) e.timer[i] -= 720;
    if (e.timer[i] < 0) e.timer[i] += 720;

    const int32_t n = e.variant[i] % 100;
    const double a = e.timer[i] * 3.1415926535 / 180 * 0.5;
    const double c = std::cos(a), s = std::sin(a);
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

int32_t barAct(Game& g, int32_t i, int32_t) {
    turnBar(g, i, 1);
    return 0;
}

int32_t mirroredBarAct(Game& g, int32_t i, int32_t) {
    turnBar(g, i, -1);
    return 0;
}

// A bar starts at a random angle.
void barAtRandomAngle(Game& g, int32_t i) { g.enemies.timer[i] = randomInt(g, 179) - 90; }

// ---- items ----

// The giant mushroom turns the walkers it meets into giants.
int32_t mushroomAct(Game& g, int32_t i, int32_t speed) {
    Enemies& e = g.enemies;
    if (e.variant[i] != 2) return speed;
    const int32_t sx = e.x[i] - g.scrollX, sy = e.y[i] - g.scrollY;
    const int32_t w = e.width[i], h = e.height[i];
    for (int32_t j = 0; j < kEnemySlots; ++j) {
        if (j == i || (e.type[j] != kEnemyWalker && e.type[j] != kEnemyJumper)) continue;
        const int32_t jx = e.x[j] - g.scrollX, jy = e.y[j] - g.scrollY;
        if (!(jx + 500 < sx + w && sx < jx + e.width[j] - 500 && jy - 800 < sy + h &&
              sy + h < jy + kGiantMeetReach))
            continue;
        e.type[j] = kEnemyGiant;
        e.width[j] = kGiantWidth;
        e.height[j] = kGiantHeight;
        e.variant[j] = 0;
        e.x[j] -= 1050;
        e.y[j] -= 1050;
        playSoundEffect(g, g.assets.sound.powerup);
        e.x[i] = kOffStagePassed;
    }
    return speed;
}

// Variant 1 runs at twice the pace.
int32_t poisonAct(Game& g, int32_t i, int32_t speed) { return g.enemies.variant[i] == 1 ? 2 * speed : speed; }

// Hops whenever it stands on something.
int32_t hopperAct(Game& g, int32_t i, int32_t speed) {
    Enemies& e = g.enemies;
    if (e.onGround[i] == 1) {
        e.y[i] -= 1200;
        e.vy[i] = -1400;
    }
    return speed;
}

// ---- the table ----

constexpr KillSpeech says(int32_t id, int32_t frames, int32_t spread = 0) {
    return {Speaker::Itself, id, spread, frames};
}
constexpr KillSpeech playerSays(int32_t id) { return {Speaker::Player, id, 0, 30}; }

// One row per type. A field left out is the plain value: no size of its own,
// standing still, physics as it is, no acts, not stompable, harmful at a
// touch from its bottom up, silent, coming once.
constexpr EnemyTypeInfo kEnemyTypes[] = {
    {.type = kEnemyWalker, .speed = 100, .stompable = true, .stomp = walkerStomp, .onKill = levelTaunt,
     .comesBack = true},
    {.type = kEnemyShellWalker, .speed = 100, .stompable = true, .stomp = becomeShell,
     .killSpeech = says(15, 60, 2), .comesBack = true},
    {.type = kEnemyShell, .speed = 800, .act = shellAct, .stompable = true, .stomp = shellStomp,
     .touch = TouchKind::Shell, .onKill = shellKill, .breaksBlocks = true, .comesBack = true},
    {.type = kEnemyRiser, .physics = kPhysicsNone, .act = riserAct, .stompable = true, .stomp = noBounce,
     .killSpeech = says(20, 60), .comesBack = true},
    {.type = kEnemyJumper, .speed = 120, .act = jumperAct, .touchOffset = -3000, .onKill = levelTaunt,
     .comesBack = true},
    {.type = kEnemyBear, .speed = 160, .stompable = true, .killSpeech = says(21, 60), .comesBack = true},
    {.type = kEnemyGrabber, .speed = 120, .act = grabberAct, .stompable = true, .stomp = grabberStomp,
     .touch = TouchKind::Seizes, .comesBack = true},
    {.type = kEnemyFlyer, .speed = 400, .physics = kPhysicsNone, .act = flyerAct, .stompable = true,
     .stomp = stompedAway, .onKill = levelTaunt, .comesBack = true, .spawnSound = &SoundHandles::kirra},
    {.type = kEnemyBobber, .physics = kPhysicsNone, .act = bobberAct, .stompable = true, .stomp = bobberStomp,
     .comesBack = true},
    {.type = kEnemyLeaper, .physics = kPhysicsLeaps, .act = leaperAct, .touchOffset = -3000,
     .killSpeech = playerSays(54), .comesBack = true},
    {.type = kEnemyFireball, .speed = 400, .physics = kPhysicsNone, .act = fireballAct, .touchOffset = -3000,
     .killSpeech = playerSays(54), .spawnSound = &SoundHandles::tekifire},
    {.type = kEnemyEater, .act = eaterAct, .stompable = true},
    {.type = kEnemyStander, .stompable = true, .killSpeech = says(24, 30)},
    {.type = kEnemyCloud, .width = 12000, .height = 1500, .physics = kPhysicsNone, .act = cloudAct},
    {.type = kEnemyBiter, .physics = kPhysicsNone, .onKill = biterFeeds},
    {.type = kEnemyBiterFed, .physics = kPhysicsNone, .killSpeech = says(30, 60)},
    {.type = kEnemyTopBiter, .physics = kPhysicsNone, .touchOffset = -3200, .onKill = topBiterFeeds},
    {.type = kEnemyTopBiterFed, .physics = kPhysicsNone, .touchOffset = -3200},
    {.type = kEnemySpitShot, .physics = kPhysicsThrown, .touchOffset = -3200, .killSpeech = playerSays(50)},
    // The pillar harms only below its top 60 pixels, which carry the player.
    {.type = kEnemyPolePillar, .width = 2500, .height = 30000, .speed = 400, .act = pillarAct, .stompable = true,
     .stomp = pillarStomp, .touchOffset = 6000, .touchFromTop = true, .killSpeech = says(85, 60, 1)},
    {.type = kEnemyDropper, .physics = kPhysicsStands, .act = dropperAct, .ploughs = true},
    {.type = kEnemyFireBar, .physics = kPhysicsNone, .act = barAct, .onSpawn = barAtRandomAngle},
    {.type = kEnemyFireBarReverse, .physics = kPhysicsNone, .act = mirroredBarAct},
    {.type = kEnemyGiant, .speed = 160, .ploughs = true},
    {.type = kItemMushroom, .speed = 100, .physics = kPhysicsFalls, .act = mushroomAct,
     .collect = collectMushroom},
    {.type = kItemFireFlower, .collect = collectFireFlower},
    {.type = kItemPoison, .speed = 100, .physics = kPhysicsFalls, .act = poisonAct, .collect = collectPoison},
    {.type = kItemGem, .collect = collectGem},
    {.type = kItemHopper, .speed = 200, .physics = kPhysicsFalls, .act = hopperAct, .collect = collectHopper},
    {.type = kEnemyFalling, .physics = kPhysicsThrown},
    {.type = kEnemyRunner, .speed = 100, .physics = kPhysicsFalls},
};
constexpr int32_t kRowCount = static_cast<int32_t>(std::size(kEnemyTypes));

// Numbers the table can name; a row's number indexes its row.
constexpr int32_t kNamedNumbers = 256;
constexpr std::array<int8_t, kNamedNumbers> kRowOfNumber = [] {
    static_assert(kRowCount < 128);
    std::array<int8_t, kNamedNumbers> rows{};
    rows.fill(-1);
    for (int32_t r = 0; r < kRowCount; ++r) {
        const int32_t t = kEnemyTypes[r].type;
        // A number outside the index or named twice stops the build here.
        if (t < 0 || t >= kNamedNumbers || rows[t] >= 0) throw "enemy type numbers must be 0..255 and unique";
        rows[t] = static_cast<int8_t>(r);
    }
    return rows;
}();

// Numbers no row names.
constexpr int32_t kUnnamedComeBackBelow = 10;
constexpr int32_t kUnnamedStompableBelow = 79;
constexpr EnemyTypeInfo kUnnamedComingBack{.stompable = true, .comesBack = true};
constexpr EnemyTypeInfo kUnnamedStompable{.stompable = true};
constexpr EnemyTypeInfo kUnnamed{};

}  // namespace

const EnemyTypeInfo& enemyTypeInfo(int32_t type) {
    if (type >= 0 && type < kNamedNumbers && kRowOfNumber[type] >= 0) return kEnemyTypes[kRowOfNumber[type]];
    if (type < kUnnamedComeBackBelow) return kUnnamedComingBack;
    if (type < kUnnamedStompableBelow) return kUnnamedStompable;
    return kUnnamed;
}

int32_t enemyTypeRowCount() { return kRowCount; }

const EnemyTypeInfo& enemyTypeRow(int32_t row) {
    return row >= 0 && row < kRowCount ? kEnemyTypes[row] : kUnnamed;
}

void giveOwnEnemySizes(Assets& a) {
    for (const EnemyTypeInfo& t : kEnemyTypes) {
        if ((t.width == 0 && t.height == 0) || t.type >= kEnemySizeTypes) continue;
        a.enemyTypeWidth[t.type] = t.width;
        a.enemyTypeHeight[t.type] = t.height;
    }
}

bool enemiesMeet(const Game& g, int32_t i, int32_t j, int32_t reach) {
    const Enemies& e = g.enemies;
    const int32_t sx = e.x[i] - g.scrollX, sy = e.y[i] - g.scrollY;
    const int32_t jx = e.x[j] - g.scrollX, jy = e.y[j] - g.scrollY;
    return jx + 500 < sx + e.width[i] && sx < jx + e.width[j] - 500 && jy - 800 < sy + e.height[i] &&
           sy + e.height[i] < jy + reach;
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
