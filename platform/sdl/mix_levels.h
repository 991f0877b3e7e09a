// How loud the mixer plays the game's sounds, in SDL_mixer's volume steps
// (128 is the file as it is). Every effect file peaks at -3 to -6 dBFS and
// the music at about -5, so the files played as they are left no headroom:
// an item block, a stomp and a jump starting in the same frame went past
// full scale. Measured on the files as they are:
//   every effect started at once     peaks at 3.29 x full scale
//   the loudest music                peaks at 0.59 x full scale
//   an effect's loudest 100 ms       -13.4 dBFS RMS (the median of them)
//   the music, whole pieces          -17.9 dBFS RMS (the mean of them)
// With these two volumes every effect at once, on top of the loudest moment
// of any music, stays below full scale (0.92 of it), and an effect sounds
// about 2 dB above the music instead of 4.5. tests/test_sound_mix.cpp
// renders that mix from the files.
#pragma once
#include <cstdint>

constexpr int32_t kEffectVolume = 29;   // -12.9 dB
constexpr int32_t kMusicVolume = 39;    // -10.3 dB
