// The player's movement inside a playing frame: input sampling, the jump
// latch, walking, the jump start and its timers (before the special states),
// then the speed, gravity, caps, friction, screen bounds and death lines
// (after them), and the camera after the object passes.
#include "game/player/player.h"

#include "game/game.h"
#include "game/harm.h"
#include "game/kinds.h"
#include "game/wrappers.h"
#include "game/flow/flow.h"

namespace {

constexpr int32_t kWalkAccel = 40, kWalkAccelSlippery = 20;
constexpr int32_t kWalkLimit = 700;          // acceleration stops here; crossing it gives 701
constexpr int32_t kAirAccelCutoff = 500;     // no air acceleration beyond this speed
constexpr int32_t kReverseBrakeAir = 26, kReverseBrakeGround = 60;
constexpr int32_t kReverseThreshold = 100;
constexpr int32_t kJumpLift = 400, kJumpSpeed = -1200, kJumpTimerStart = 10;
constexpr int32_t kBoostFrame = 8;           // jumpTimer value at which the held key boosts
constexpr int32_t kGravity = 100;
constexpr int32_t kFallCap = 1600;
constexpr int32_t kScreenLeft = 100, kScreenRight = 48000;
constexpr int32_t kCameraLine = 21000;
constexpr int32_t kLavaLine = 38000, kFallLine = 52000;
constexpr int32_t kLavaTheme = 4;
constexpr int32_t kSpeechLava = 55;

constexpr int32_t kLatchIdle = 0, kLatchFire = 1, kLatchArmed = 10;

int32_t magnitude(int32_t v) { return v < 0 ? -v : v; }   // -fwrapv: no trap on the lowest value

bool jumpKeyHeld(Game& g) { return (g.input.pad & kPadUp) != 0 || g.frameInput.keys.down[kKeyZ] != 0; }

// Gravity acts in the normal, giant and launch states, while dying and in the
// goal and castle sequences; pipe travel and the pipe death float.
bool feelsGravity(int32_t state) {
    return state <= kStateFreeMoveLimit || state == kStateDying || state == kStateGoalPole ||
           state == kStateLastCastleWalk || state == kStateCastleWalk;
}

bool feelsFriction(int32_t state) {
    return state <= kStateFreeMoveLimit || state == kStateGoalPole || state == kStateLastCastleWalk ||
           state == kStateCastleWalk;
}

void walkLeft(Game& g, int32_t a, bool slippery, int32_t grounded) {
    Player& p = g.player;
    if (grounded == 1 || p.vx >= -kAirAccelCutoff) {
        if (p.vx >= -kWalkLimit) {
            p.vx -= a;
            if (p.vx < -kWalkLimit) p.vx = -kWalkLimit - 1;
        }
        if (p.vx < -kWalkLimit) p.vx -= a / 10;   // the creep above the walk limit
    }
    if (!slippery) {
        if (p.vx > kReverseThreshold) {
            if (grounded == 0) p.vx -= kReverseBrakeAir;
            if (p.vx > kReverseThreshold && grounded == 1) p.vx -= kReverseBrakeGround;
        }
        p.walkCmd = 3;
    }
}

void walkRight(Game& g, int32_t a, bool slippery, int32_t grounded) {
    Player& p = g.player;
    if (grounded == 1 || p.vx <= kAirAccelCutoff) {
        if (p.vx <= kWalkLimit) {
            p.vx += a;
            if (p.vx > kWalkLimit) p.vx = kWalkLimit + 1;
        }
        if (p.vx > kWalkLimit) p.vx += a / 10;
    }
    if (!slippery) {
        if (p.vx < -kReverseThreshold) {
            if (grounded == 0) p.vx += kReverseBrakeAir;
            if (p.vx < -kReverseThreshold && grounded == 1) p.vx += kReverseBrakeGround;
        }
        p.walkCmd = 3;
    }
}

}  // namespace

void updatePlayerInput(Game& g) {
    Player& p = g.player;
    Input& in = g.input;

    // Sampling.
    in.jumpHeld = 0;
    in.downHeld = 0;
    if (p.inputLock <= 0) {
        if (in.pad & kPadLeft) {
            p.walkCmd = -1;
            p.facing = 0;
            in.horizontal = -1;
        }
        if (in.pad & kPadRight) {   // with both held, right wins
            p.walkCmd = 1;
            p.facing = 1;
            in.horizontal = 1;
        }
        if (in.pad & kPadDown) in.downHeld = 1;
    }

    checkQuitKeys(g);

    // The jump latch: a held key arms it in one frame and fires it in the next.
    const bool jumpKey = jumpKeyHeld(g);
    bool fired = false;
    if (p.inputLock <= 0 && jumpKey) {
        if (in.jumpLatch == kLatchArmed) {
            in.jumpLatch = kLatchFire;
            fired = true;
        }
        in.jumpHeld = 1;
    }
    // The boost of a held key and the arming work even while input is locked.
    if (jumpKey) {
        if (p.jumpTimer == kBoostFrame && p.vy >= -900) {
            p.vy = -1300;
            if (magnitude(p.vx) >= 200) p.vy = -1400;
            if (magnitude(p.vx) >= 600) p.vy = -1500;
        }
        if (!fired) in.jumpLatch = kLatchArmed;
    }

    // Walking. The ground flag as it stands now also decides the friction
    // after the special states.
    const bool slippery = g.slipperyFloor == 1;
    const int32_t a = slippery ? kWalkAccelSlippery : kWalkAccel;
    int32_t grounded = p.onGround;
    if (p.walkCmd == -1)
        walkLeft(g, a, slippery, grounded);
    else if (p.walkCmd == 1)
        walkRight(g, a, slippery, grounded);

    // Jump start and timers.
    if (p.jumpTimer >= 0) p.jumpTimer -= 1;
    if (in.jumpLatch == kLatchFire && grounded == 1) {
        p.y -= kJumpLift;
        p.vy = kJumpSpeed;
        p.jumpTimer = kJumpTimerStart;
        playSoundEffect(g, g.assets.sound.jump);
        grounded = 0;
        p.onGround = 0;
    }
    if (in.jumpLatch != kLatchArmed) in.jumpLatch = kLatchIdle;
    if (p.hurtTimer >= -1) p.hurtTimer -= 1;
}

void applyPlayerMotion(Game& g) {
    Player& p = g.player;

    p.y += p.vy;
    p.x += p.vx;
    p.walkDistance += magnitude(p.vx);

    if (feelsGravity(p.state)) p.vy += kGravity;

    if (p.state == kStateNormal) {
        if (p.vx >= 801 && p.vx <= 999)
            p.vx = 800;
        else if (p.vx > 1000)
            p.vx -= 200;
        else if (p.vx >= -999 && p.vx <= -801)
            p.vx = -800;
        else if (p.vx < -1000)
            p.vx += 200;
        if (p.vy > kFallCap) p.vy = kFallCap;
    }

    // Friction. Nothing between the walking step and here touches the ground
    // flag, so it still holds the value the walking step saw (cleared by a
    // jump start).
    if (p.onGround == 1 && p.walkCmd != 3 && feelsFriction(p.state)) {
        const bool slippery = g.slipperyFloor == 1;
        const int32_t stop = slippery ? 5 : 30;
        const int32_t step = slippery ? 10 : 60;
        if (p.vx >= -stop && p.vx <= stop) {
            p.vx = 0;
        } else {
            if (p.vx >= stop) p.vx -= step;
            if (p.vx <= -stop) p.vx += step;
        }
    }

    p.onGround = 0;   // the object passes set it again

    if (p.state <= kStateFreeMoveLimit && p.life >= 1) {
        if (p.x < kScreenLeft) {
            p.x = kScreenLeft;
            p.vx = 0;
        }
        if (p.x + p.width > kScreenRight) {
            p.vx = 0;
            p.x = kScreenRight - p.width;
        }
    }

    if (p.y >= kLavaLine && p.life >= 0 && g.stageTheme == kLavaTheme) {
        noteHarm(g, kHarmLava, 0);
        p.life = -2;
        p.speechTimer = 30;
        p.speechId = kSpeechLava;
    }
    if (p.y >= kFallLine && p.life >= 0) {
        noteHarm(g, kHarmFall, 0);
        p.life = -2;
    }
}

void followCamera(Game& g) {
    Player& p = g.player;
    if (p.x > kCameraLine && g.scrollTravel < g.scrollLimit) {
        const int32_t d = p.x - kCameraLine;
        p.x = kCameraLine;
        g.scrollX += d;
        g.scrollTravel += d;
    }
}
