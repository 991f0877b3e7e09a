/*
 * Forwards random draws to the game's generator and queues sound requests in the current frame's
 * output. stepGame resets that output at the start of every frame, and the program plays the
 * queued requests after the step, in the order they were added.
 */
#include "game/wrappers.h"

#include "game/game.h"

int32_t randomInt(Game& g, int32_t n) { return randomUpTo(g.random, n); }

void requestSound(Game& g, const SoundRequest& request) {
    FrameOutput& out = g.frameOutput;
    // After the program has been asked to end, nothing more sounds.
    if (out.quit || out.soundCount >= kMaxSoundRequests) return;
    out.sounds[out.soundCount++] = request;
}

void playSoundEffect(Game& g, int32_t sound) { requestSound(g, {SoundOp::Play, sound, 1, 1}); }

void playSoundEffectUnlessPlaying(Game& g, int32_t sound) {
    requestSound(g, {SoundOp::PlayUnlessPlaying, sound, 1, 1});
}

void stopSound(Game& g, int32_t sound) { requestSound(g, {SoundOp::Stop, sound, 0, 0}); }

void startMusic(Game& g) { requestSound(g, {SoundOp::Play, g.currentBgm, 3, 1}); }

// This only stops the old music and records the new one; nothing sounds until startMusic queues
// currentBgm.
void switchMusic(Game& g, int32_t music) {
    stopSound(g, g.currentBgm);
    g.currentBgm = music;
}
