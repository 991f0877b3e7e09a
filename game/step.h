// One frame of the game is one call: a plain input record in, a plain record
// of requests to the platform out. The program reads the input once per
// frame (from the devices or a replay) and serves the requests after it.
#pragma once
#include <cstdint>

#include "platform/keys.h"

struct Game;

// The frame's input: the keys held and the pad bit set (the keyboard's
// arrows and numeric pad together with the first game pad).
struct FrameInput {
    KeySet keys;
    int32_t pad = 0;
};

enum class SoundOp : int32_t {
    Play,                // start on the sound's next playback buffer
    PlayUnlessPlaying,   // the same, unless any buffer of the sound still sounds
    Stop,                // stop every buffer of the sound
};

struct SoundRequest {
    SoundOp op = SoundOp::Play;
    int32_t sound = 0;
    int32_t playType = 1;   // 1 once, 3 looped
    int32_t restart = 1;
};

// A frame asks for a handful of sounds; a full list drops the rest.
constexpr int32_t kMaxSoundRequests = 256;

struct FrameOutput {
    SoundRequest sounds[kMaxSoundRequests];   // in the order the passes asked
    int32_t soundCount = 0;
    // The hint window has shown its text: wait for a key before this
    // frame's picture is shown.
    bool waitForKey = false;
    // End the program after this frame (the ending's 1 key); nothing the
    // frame asks after it is served, and its picture is not drawn.
    bool quit = false;
    // The frame's length in milliseconds: 33, or 16 while Space is held.
    int32_t budgetMs = 33;
    // The player began to die in this frame: what did it (HarmCause and its
    // code) and where, in world pixels.
    bool died = false;
    int32_t deathCause = 0, deathCode = 0, deathX = 0, deathY = 0;
};

// Advances the game by one frame: clock-free, drawing-free.
FrameOutput stepGame(Game& g, const FrameInput& in);
