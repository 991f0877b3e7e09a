// The game's wrappers: random numbers, and the sound requests the passes add
// to the frame's output (the program plays them after the step).
#pragma once
#include <cstdint>

#include "game/step.h"

struct Game;

int32_t randomInt(Game& g, int32_t n);             // 0..n inclusive
void requestSound(Game& g, const SoundRequest& request);
void playSoundEffect(Game& g, int32_t sound);      // once, from the start
// Once, from the start, unless the sound is still sounding from before.
void playSoundEffectUnlessPlaying(Game& g, int32_t sound);
void stopSound(Game& g, int32_t sound);            // every playback of it
void startMusic(Game& g);                          // currentBgm, looped, from the start
void switchMusic(Game& g, int32_t music);          // stops the current music, selects the new one
