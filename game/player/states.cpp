// The player's scripted states: launches, pipe travel, the goal pole, the two
// castle walks, the pipe death, and (through updateDying) the dying state.
// Each is a small timeline on player.stateTimer.
#include "game/player/player.h"

#include "game/game.h"
#include "game/harm.h"
#include "game/kinds.h"
#include "game/wrappers.h"
#include "game/flow/flow.h"
#include "game/stage/world.h"

namespace {

constexpr int32_t kParkedY = -80000000;   // far above the screen, out of reach of every test
constexpr int32_t kLaunchTop = -6000;     // 60 pixels above the top edge
constexpr int32_t kCoverFrames = 20;

// Leaves the area: the next stage start builds the new one once the cover ends.
void requestAreaChange(Game& g) {
    g.areaChangePending = 1;
    g.blackoutFrames = kCoverFrames;
    stopSound(g, g.currentBgm);
}

// Returns true when the launch changed the area (no lock decrement then).
bool updateLaunchToArea(Game& g) {
    Player& p = g.player;
    p.stateTimer += 1;
    p.inputLock = 2;
    p.vy = -1500;
    if (p.y <= kLaunchTop) {
        g.stageArea += 5;
        requestAreaChange(g);
        p.stateTimer = 0;
        p.state = kStateNormal;
        p.inputLock = -1;
        return true;
    }
    return false;
}

void updateFatalLaunch(Game& g) {
    Player& p = g.player;
    p.vy = -2400;
    if (p.y <= kLaunchTop) {
        p.y = kParkedY;
        p.life = 0;
    }
}

void updatePipe(Game& g, int32_t f) {
    Player& p = g.player;
    p.vx = 0;
    p.vy = 0;
    switch (p.pipeKind) {
    case 0:   // the bottomless pipe: sink, vanish, die much later
        if (f <= 16) p.y += 240;
        if (f == 17) p.y = kParkedY;
        if (f == 160) {
            noteHarm(g, kHarmPipe, p.pipeKind);
            p.life -= 1;
            p.state = kStateNormal;
        }
        break;
    case 10:   // the sideways pipe that spits the player back out
        if (f <= 16) p.x += 240;
        if (f == 16) p.y -= 1100;
        if (f == 20) playSoundEffect(g, g.assets.sound.kirra);
        if (f >= 24) {
            p.x -= 2000;
            p.facing = 0;
        }
        if (f >= 48) {
            noteHarm(g, kHarmPipe, p.pipeKind);
            p.life -= 1;
            p.state = kStateNormal;
        }
        break;
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
        if (f <= 16) {
            if (p.pipeKind == 3)
                p.x += 240;
            else
                p.y += 240;
        }
        if (f == 19 && (p.pipeKind == 2 || p.pipeKind == 5)) {
            noteHarm(g, kHarmPipe, p.pipeKind);
            p.life = 0;
            p.state = kStatePipeDeath;
            p.stateTimer = 0;
            p.speechTimer = 30;
            p.speechId = p.pipeKind == 2 ? 51 : 52;
        }
        if (f == 20 && (p.pipeKind == 1 || p.pipeKind == 3 || p.pipeKind == 6)) {
            g.stageArea += p.pipeKind == 6 ? 10 : 1;
            p.y = kParkedY;
            p.pipeKind = 0;
            requestAreaChange(g);
        }
        break;
    default:   // no pipe sets another kind: the player just waits in the pipe
        break;
    }
}

void updateGoalPole(Game& g, int32_t f) {
    Player& p = g.player;
    p.inputLock = 3;
    if (f <= 1) {
        p.vx = 0;
        p.vy = 0;
    }
    if (f >= 2 && f <= 42) {   // slide down until the ground stops him
        p.vy = 600;
        p.facing = 1;
    }
    if (f >= 44 && f <= 108) p.vx = 300;   // walk to the castle
    if (f == 110) {                        // gone in
        p.y = kParkedY;
        p.vx = 0;
    }
    if (f == 250) {
        g.stageLevel += 1;
        g.stageArea = 0;
        g.stageReady = 0;
        g.checkpointsPassed = 0;
        g.gameMode = kModeIntro;
        g.modeTimer = 0;
    }
}

void addSign(Game& g, int32_t& counter, int32_t kind, int32_t x, int32_t y) {
    const int32_t i = slotIndex(counter, kBackdropSlots);
    g.backdrops.x[i] = x;
    g.backdrops.y[i] = y;
    g.backdrops.kind[i] = kind;
    counter = i + 1;
    if (counter >= kBackdropSlots) counter = 0;
}

void updateCastleWalk(Game& g, int32_t f) {
    Player& p = g.player;
    const bool last = p.state == kStateLastCastleWalk;
    p.inputLock = 3;
    if (f <= 1) {
        p.vx = 0;
        p.vy = 0;
    }
    // The view runs ahead by itself while the player walks slower.
    if (f >= 2 && f <= (last ? 102 : 60)) {
        p.x -= 500;
        g.scrollX += 500;
        g.scrollTravel += 500;
    }
    if (f >= 2 && f <= 100) {
        p.vx = 250;
        p.facing = 1;
    }
    if (f == 200) {
        playSoundEffect(g, g.assets.sound.allclear);
        int32_t counter = g.nextBackdrop;
        addSign(g, counter, 101, last ? 338200 : 454200, 11600);
        addSign(g, counter, 102, last ? 332400 : 448400, 17400);
        g.nextBackdrop = counter;
    }
    if (f == 440) {
        if (last) {
            g.endingRequest = 1;
        } else {
            g.stageWorld += 1;
            g.stageLevel = 1;
            g.stageArea = 0;
            g.stageReady = 0;
            g.checkpointsPassed = 0;
            g.gameMode = kModeIntro;
            g.modeTimer = 0;
        }
    }
}

}  // namespace

void updatePlayerState(Game& g) {
    Player& p = g.player;
    if (p.state == kStateDying) {
        updateDying(g);
    } else if (p.state == kStateLaunchedUp) {
        if (updateLaunchToArea(g)) return;
    } else if (p.state == kStateLaunchedFatal) {
        updateFatalLaunch(g);
    } else if (p.state >= kStatePipe) {
        const int32_t f = p.stateTimer + 1;
        p.stateTimer = f;
        if (p.state == kStatePipe)
            updatePipe(g, f);
        else if (p.state == kStateGoalPole)
            updateGoalPole(g, f);
        else if (p.state == kStateLastCastleWalk || p.state == kStateCastleWalk)
            updateCastleWalk(g, f);
        // the pipe death only counts; the death start takes it over
    }
    if (p.inputLock >= 1) p.inputLock -= 1;
}
