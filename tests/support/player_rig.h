// A small rig for the player's tests: a game in play, keys set on its frame
// input, a frame that runs the player's own steps in frame order, and a log
// of every sound asked for. The object passes
// are replaced by an optional flat floor that stops a falling player the way
// a block's top would (feet on the line, vertical speed 0, on the ground).
#pragma once
#include <memory>

#include "game/game.h"
#include "game/flow/flow.h"
#include "game/player/player.h"
#include "frame_io.h"

struct PlayerRig {
    static constexpr int32_t kNoFloor = 1 << 30;

    std::unique_ptr<Game> gp;
    Game& g;
    int32_t floorLine = kNoFloor;   // screen y of the floor's top edge
    int32_t pad = 0;                // the pad bits of the next frames
    SoundLog log;                   // every sound asked for so far

    PlayerRig() : gp(std::make_unique<Game>(newGame(1))), g(*gp) {
        useFakeSounds(g);
        g.gameMode = 1;
        g.stageReady = 1;
        g.stageTheme = 1;
        g.currentBgm = g.assets.sound.field;
        g.scrollLimit = 360000;
        Player& p = g.player;
        p.x = 5600;
        p.y = 32000;
        p.width = 3000;
        p.height = 3600;
        p.facing = 1;
        p.life = 1;
        p.jumpTimer = -1;
        p.hurtTimer = -2;
    }

    // Puts the player on a floor whose top is at his feet.
    void standOnFloor() {
        floorLine = g.player.y + g.player.height;
        g.player.onGround = 1;
    }

    void setKeys(int32_t padBits, bool z = false) {
        pad = padBits;
        g.frameInput.pad = padBits;
        g.frameInput.keys.down[kKeyZ] = z ? 1 : 0;
    }
    // Holds or lets go of one key.
    void hold(int32_t code, bool down = true) { g.frameInput.keys.down[code] = down ? 1 : 0; }

    // Moves the sounds asked for so far into the log.
    void takeSounds() {
        log.add(g.frameOutput);
        g.frameOutput.soundCount = 0;
    }

    // One playing frame of the player's steps with the keys now set.
    void frame() {
        takeSounds();   // anything a test's own pass call asked for
        g.input.pad = pad;
        updatePlayerInput(g);
        startDeath(g);
        updatePlayerState(g);
        applyPlayerMotion(g);
        Player& p = g.player;
        if (floorLine != kNoFloor && p.state != 200 && p.vy >= 0 && p.y + p.height >= floorLine) {
            p.y = floorLine - p.height;
            p.vy = 0;
            p.onGround = 1;
        }
        p.walkCmd = 0;   // as after the fixture pass
        g.input.horizontal = 0;
        followCamera(g);
        takeSounds();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // Every sound asked for so far, in the frames and outside them.
    const SoundLog& sounds() {
        takeSounds();
        return log;
    }
    int countPlayed(int32_t sound) { return sounds().countPlayed(sound); }
    int countStopped(int32_t sound) { return sounds().countStopped(sound); }
};
