// The fixture pass: solid boxes and pipes stop and carry the player, pipes
// are entered, platforms drop, trigger zones and the spitter release enemies,
// and the goal pole and the checkpoint are touched.
#include <cstdint>

#include "game/game.h"
#include "game/harm.h"
#include "game/kinds.h"
#include "game/off_stage.h"
#include "game/wrappers.h"
#include "game/objects/objects.h"

namespace {

// Fixed slots some fixtures watch or move.
constexpr int kWatchedPlatformA = 27;   // a falling row of variant 1 waits for this one to drop
constexpr int kWatchedPlatformB = 28;   // ... of variant 2 for this one
constexpr int kPartingBlockLeft = 1;    // the two floor blocks a split zone parts
constexpr int kPartingBlockRight = 2;
constexpr int kGuardBlock = 1;          // a riser zone of variant 1 fires while this is no used block
constexpr int kTrapBlock = 6;           // a cloud speech zone of variant 1 fires while this block's
                                        // kind is still below the invisible block's
constexpr int kSlidingHintBlock = 9;    // ... and sets this hint block sliding

void stopMusic(Game& g) { stopSound(g, g.currentBgm); }

void spawn(Game& g, int32_t x, int32_t y, int32_t vy, int32_t type, int32_t variant = 0) {
    spawnEnemy(g, x, y, 0, vy, type, variant);
}

void sayOnNextEnemy(Game& g) {
    const int32_t slot = slotIndex(g.nextEnemy, kEnemyRotation);
    g.enemies.speechTimer[slot] = 10;
    g.enemies.speechId[slot] = 50;
}

void dropStep(Fixtures& f, int i) {
    f.counter[i] += 120;
    if (f.counter[i] > 1600) f.counter[i] = 1600;
    f.y[i] += f.counter[i];
}

// A falling row: whether its variant sets it off now.
bool platformSetOff(const Game& g, int i, int32_t sx, int32_t sy) {
    const Fixtures& f = g.fixtures;
    const Player& p = g.player;
    const int32_t right = p.x + p.width;
    switch (f.variant[i]) {
        case 0: return sx + 3200 < right && p.x < sx + f.width[i] - 200 && sy + 3000 < p.y + p.height;
        case 10: return sx + 1200 < right && p.x < sx + f.width[i] - 200 && sy + 3000 < p.y + p.height;
        case 1:
            // The player's screen x against the watched platform's world x, as they are.
            return f.y[kWatchedPlatformA] > 24999 && right < f.x[kWatchedPlatformA] && i != kWatchedPlatformA;
        case 2: return f.y[kWatchedPlatformB] > 47999 && i != kWatchedPlatformB && p.life > 0;
        case 3:
        case 4:
            return p.y > (f.variant[i] == 3 ? 29999 : 24999) && p.life > 0 && sx + 2900 < right &&
                   p.x < sx + f.width[i] - 200;
        default: return false;
    }
}

void solidBranch(Game& g, int i, int32_t sx, int32_t sy) {
    Fixtures& f = g.fixtures;
    Player& p = g.player;
    const int32_t kind = f.kind[i];
    const int32_t w = f.width[i], h = f.height[i];
    bool crushed = false;

    if (kind == kFixtureFallingRow) {
        if (f.state[i] == 0 && platformSetOff(g, i, sx, sy)) {
            f.state[i] = 1;
            f.counter[i] = f.variant[i] == 4 ? 100 : 0;
        }
        if (f.state[i] == 1 && f.y[i] <= 60000) {
            dropStep(f, i);
            if (sx + 200 < p.x + p.width && p.x < sx + w - 200 && sy < p.y + p.height && p.y < sy + h + 200) {
                noteHarm(g, kHarmFixture, f.kind[i]);
                p.life -= 1;   // crushed, in every frame of the overlap
                crushed = true;
            }
        }
    }
    if (kind == kFixtureFallingBlock) {
        if (f.state[i] == 0 && sx + 2200 < p.x + p.width && p.x < sx + w - 2700 && sy - 3000 < p.y + p.height) {
            f.state[i] = 1;
            f.counter[i] = 0;
        }
        if (f.state[i] == 1) dropStep(f, i);
    }

    if (!crushed) {
        if (sx + 200 < p.x + p.width && p.x < sx + w - 200 && sy < p.y + p.height && p.y + p.height < sy + 2400 &&
            p.vy >= -100) {
            p.vy = 0;
            p.onGround = 1;
            p.y = (f.y[i] - g.scrollY) - p.height + 100;   // where the fixture is now
        }
        // The faces need the player's feet well below the top edge, so a
        // player standing on a pipe is never pushed off it sideways.
        const bool level = sy + 1800 < p.y + p.height && p.y < sy + h - 1000;
        if (level && sx - 200 < p.x + p.width && p.x < sx + 1000) {
            p.x = sx - 200 - p.width;
            p.vx = 0;
        }
        if (level && sx + w - 200 < p.x + p.width && p.x < sx + w + 200) {
            p.vx = 0;
            p.x = sx + w + 200;
        }
        if (sx + 400 < p.x + p.width && p.x < sx + w - 400 && sy + h - 2400 < p.y && p.y < sy + h + 200) {
            p.y = sy + h + 200;
            if (p.vy < 0) p.vy = (-p.vy * 2) / 3;
        }
    }

    if (kind == kFixturePipe && sx + 2800 < p.x + p.width && p.x < sx + w - 3000 && sy - 1000 < p.y + p.height &&
        p.y + p.height < sy + 5400 && p.onGround == 1 && g.input.downHeld == 1 && p.state == kStateNormal) {
        const int32_t v = f.variant[i];
        if (v == 0 || v == 1 || v == 2 || v == 5 || v == 6) {
            p.state = kStatePipe;
            p.stateTimer = 0;
            p.pipeKind = v;
            playSoundEffect(g, g.assets.sound.dokan);
        }
    }
    if (kind == kFixtureSidePipe && sx - 300 < p.x + p.width && p.x < sx + w - 1000 && sy + 1000 < p.y &&
        p.y + p.height < sy + 6400 && p.onGround == 1 && g.input.horizontal == 1 && p.state == kStateNormal) {
        const int32_t v = f.variant[i];
        if (v == 0 || v == 2 || v == 6) {
            p.state = v == 6 ? kStateLaunchedFatal : kStatePipe;   // variant 6 throws the player up to his death
            p.pipeKind = v == 0 ? 10 : v == 2 ? 3 : 6;
            p.stateTimer = 0;
            playSoundEffect(g, g.assets.sound.dokan);
        }
    }
}

// The surprise zone: what it does, by variant. Returns nothing; the caller
// uses the zone up unless its variant is now 3, 4 or 10.
void zone102(Game& g, int i) {
    Fixtures& f = g.fixtures;
    Player& p = g.player;
    int32_t& v = f.variant[i];
    const int32_t x = f.x[i];

    if (v == 0)
        for (int k = 0; k <= 3; ++k) spawn(g, x + k * 3000, -3000, 0, kEnemyWalker);

    switch (v) {
        case 1:
            if (p.y > 15999) spawn(g, x + 1500, 44000, -2000, kEnemyJumper);
            break;
        case 2:   // fires, then steps aside ...
            spawn(g, x + 4500, 30000, -1600, kEnemyBear);
            playSoundEffect(g, g.assets.sound.kirra);
            f.x[i] -= 12000;
            v = 3;
            break;
        case 3:   // ... comes back ...
            f.x[i] += 12000;
            v = 4;
            break;
        case 4:   // ... and fires once more
            spawn(g, x + 4500, 30000, -1600, kEnemyBear);
            playSoundEffect(g, g.assets.sound.kirra);
            v = 0;
            break;
        case 7: g.zoneGreeting = 1; break;
        case 8:
            spawn(g, x - 8000, 26000, -1600, kEnemyBear);
            playSoundEffect(g, g.assets.sound.kirra);
            break;
        case 9:
            for (int k = 1; k <= 3; ++k) spawn(g, x + k * 3000, 48000, -6000, kEnemyRiser);
            break;
        default: break;
    }

    if (v == 10) {
        f.x[i] -= 15000;
        f.kind[i] = kFixtureSinkerZone;
    } else if (v == 12) {
        for (int k = 1; k <= 3; ++k) spawn(g, x + k * 3000 - 1000, 40000, -2600, kEnemyLeaper);
    }

    if (v == 20) {
        g.scrollLimit = 0;   // the camera stops following for the rest of the area
    } else if (v == 30) {
        // Stage-clear zone: the walk to the next world starts.
        f.x[i] = kOffStagePassed;
        p.vy = 0;
        stopMusic(g);
        p.state = kStateCastleWalk;
        p.stateTimer = 0;
        playSoundEffect(g, g.assets.sound.clear4);
    }

    if (v != 3 && v != 4 && v != 10) f.x[i] = kOffStageFired;
}

void zoneBranch(Game& g, int i, int32_t sx, int32_t sy) {
    Fixtures& f = g.fixtures;
    Blocks& b = g.blocks;
    Player& p = g.player;
    const int32_t w = f.width[i], h = f.height[i];

    if (f.kind[i] == kFixtureSpitter) {
        // The spitter throws regardless of the player, once per period.
        f.counter[i] += 1;
        if (f.counter[i] >= f.state[i]) {
            f.counter[i] = 0;
            const int32_t a = randomInt(g, 900);
            const int32_t c = randomInt(g, 600);
            spawnEnemy(g, f.x[i], 30000, c - 300, -1600 - a, kEnemySpitShot, 0);
        }
    }

    if (!(sx + 200 < p.x + p.width && p.x < sx + w - 200 && sy < p.y + p.height && p.y < sy + h + 200)) return;

    const int32_t variant = f.variant[i];
    switch (f.kind[i]) {
        case kFixtureRiserZone:
            if (variant == 0 || (variant == 1 && b.type[kGuardBlock] != kBlockUsed)) {
                spawn(g, f.x[i] + 1000, 32000, 0, kEnemyRiser, 0);
                f.x[i] = kOffStageFired;
                playSoundEffect(g, g.assets.sound.kirra);
            }
            break;
        case kFixtureSinkerZone:
            spawn(g, f.x[i] + 6000, -4000, 0, kEnemyRiser, 1);
            f.x[i] = kOffStageFired;
            playSoundEffect(g, g.assets.sound.kirra);
            break;
        case kFixtureSurpriseZone: zone102(g, i); break;
        case kFixtureCloudSpeechZone:
            if (variant == 0) {
                sayOnNextEnemy(g);
                spawn(g, f.x[i] + 9000, f.y[i] + 2000, 0, kEnemyCloud, 0);
                f.x[i] = kOffStageFired;
            } else if (variant == 1 && b.type[kTrapBlock] < kBlockHidden) {
                sayOnNextEnemy(g);
                spawn(g, f.x[i] - 12000, f.y[i] + 2000, 0, kEnemyCloud, 0);
                b.content[kSlidingHintBlock] = 500;
                f.x[i] = kOffStageFired;
            }
            break;
        case kFixtureCloudZone:
            if (variant == 0) {
                for (int k = 0; k <= 4; ++k) spawn(g, f.x[i] + 12000, f.y[i] + 5000, 0, kEnemyCloud, k);
                f.x[i] = kOffStageFired;
            }
            break;
        case kFixtureSplitZone:
            // The floor parts under a falling player, 10 pixels a frame, three times.
            if (p.onGround == 0 && p.vy >= 0) {
                b.x[kPartingBlockLeft] -= 1000;
                b.x[kPartingBlockRight] += 1000;
                f.variant[i] += 1;
                if (f.variant[i] > 2) f.x[i] = kOffStageSpent;
            }
            break;
        case kFixtureGoal:
            if (p.state == kStateNormal && p.y < sy + h - 2800 && p.life > 0) {
                stopMusic(g);
                p.state = kStateGoalPole;
                p.stateTimer = 0;
                p.x = f.x[i] - g.scrollX - 2000;
                playSoundEffect(g, g.assets.sound.goal);
            }
            break;
        case kFixtureCheckpoint:
            if (p.state == kStateNormal && p.life > 0) {
                g.checkpointsPassed += 1;
                f.x[i] = kOffStagePassed;
            }
            break;
        default: break;
    }
}

}  // namespace

void updateFixtures(Game& g) {
    Fixtures& f = g.fixtures;
    for (int i = 0; i < kFixtureSlots; ++i) {
        const int32_t sx = f.x[i] - g.scrollX;
        const int32_t sy = f.y[i] - g.scrollY;
        if (sx + f.width[i] < -12000 || sx > 48000) continue;
        const bool solid = f.kind[i] < kFixtureZoneFirst || f.kind[i] == kFixtureWall;
        if (solid && g.player.state <= kStateFreeMoveLimit)
            solidBranch(g, i, sx, sy);
        else
            zoneBranch(g, i, sx, sy);
    }
    // The walk request and the held direction are spent for this frame.
    g.player.walkCmd = 0;
    g.input.horizontal = 0;
}
