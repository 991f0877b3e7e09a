// Lives, death and restart: the F1 and O keys of play, the death start and
// the dying state that ends in the stage intro.
#include "game/flow/flow.h"

#include "game/game.h"
#include "game/harm.h"
#include "game/kinds.h"
#include "game/wrappers.h"
#include "game/player/player.h"

namespace {
constexpr int32_t kDyingLife = -20;   // outside -9..0, so the death starts only once
constexpr int32_t kHangFrames = 12;
constexpr int32_t kDyingFrames = 100;
}  // namespace

void checkQuitKeys(Game& g) {
    if (g.frameInput.keys.down[kKeyF1]) g.gameMode = kModeTitle;
    if (g.frameInput.keys.down[kKeyO]) {
        if (g.player.life >= 1) {
            noteHarm(g, kHarmGiveUp, 0);
            g.player.life = 0;
        }
        // Giving up in a side area numbered 5 or more restarts from the main area.
        if (g.stageArea >= 5) {
            g.stageArea = 0;
            g.bonusReturn = 0;
        }
    }
}

void startDeath(Game& g) {
    Player& p = g.player;
    if (p.life < -9 || p.life > 0) return;
    // For the player's record: what did it, and where.
    FrameOutput& out = g.frameOutput;
    out.died = true;
    out.deathCause = g.harmCause, out.deathCode = g.harmCode;
    out.deathX = (g.scrollX + p.x) / 100, out.deathY = (g.scrollY + p.y) / 100;
    g.harmCause = kHarmUnknown, g.harmCode = 0;
    p.inputLock = 12;
    p.life = kDyingLife;
    p.state = kStateDying;
    p.stateTimer = 0;
    playSoundEffect(g, g.assets.sound.death);
    // A death during a goal sequence silences its jingle too.
    stopSound(g, g.currentBgm);
    stopSound(g, g.assets.sound.goal);
    stopSound(g, g.assets.sound.clear4);
}

void updateDying(Game& g) {
    Player& p = g.player;
    const int32_t b = p.stateTimer;
    if (b < kHangFrames) {   // hang still
        p.vx = 0;
        p.vy = 0;
    }
    if (b == kHangFrames) {   // the death hop
        p.vy = -1200;
        p.vx = 0;
    }
    if (b > kHangFrames) p.vx = 0;   // rise and fall, no fall-speed cap
    if (b >= kDyingFrames) {
        g.lives -= 1;
        g.stageReady = 0;
        g.gameMode = kModeIntro;
        p.inputLock = 0;
        p.stateTimer = 0;
    }
    p.stateTimer += 1;
}
