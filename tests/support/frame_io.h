// What a test feeds its game and what the game asks for: the frame's input,
// and the sounds requested. Sound handles are whatever the test
// puts into g.assets.sound (useFakeSounds gives each a distinct number); the
// passes add their requests to g.frameOutput, which stepGame clears at the
// start of each frame and a pass called on its own leaves to pile up.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/game.h"
#include "game/step.h"

// Gives every sound handle of g a distinct non-zero number (1, 2, ...), so
// tests can tell which sound was asked for.
inline void useFakeSounds(Game& g) {
    int32_t* h = &g.assets.sound.field;
    const int n = sizeof(SoundHandles) / sizeof(int32_t);
    for (int i = 0; i < n; ++i) h[i] = i + 1;
}

// Sound requests in the order they were made, over one frame or several.
struct SoundLog {
    std::vector<SoundRequest> requests;

    void add(const FrameOutput& out) {
        for (int32_t i = 0; i < out.soundCount && i < kMaxSoundRequests; ++i) requests.push_back(out.sounds[i]);
    }
    void clear() { requests.clear(); }

    // The handles asked to start (once, unless playing, or looped music).
    std::vector<int32_t> played() const {
        std::vector<int32_t> out;
        for (const SoundRequest& r : requests)
            if (r.op != SoundOp::Stop) out.push_back(r.sound);
        return out;
    }
    std::vector<int32_t> stopped() const {
        std::vector<int32_t> out;
        for (const SoundRequest& r : requests)
            if (r.op == SoundOp::Stop) out.push_back(r.sound);
        return out;
    }
    bool wasPlayed(int32_t sound) const { return countPlayed(sound) > 0; }
    int countPlayed(int32_t sound) const {
        const std::vector<int32_t> p = played();
        return static_cast<int>(std::count(p.begin(), p.end(), sound));
    }
    int countStopped(int32_t sound) const {
        const std::vector<int32_t> s = stopped();
        return static_cast<int>(std::count(s.begin(), s.end(), sound));
    }
};

// The requests now in a frame's output.
inline SoundLog soundsOf(const FrameOutput& out) {
    SoundLog log;
    log.add(out);
    return log;
}
inline SoundLog soundsOf(const Game& g) { return soundsOf(g.frameOutput); }

// Forgets the requests made so far.
inline void clearSounds(Game& g) { g.frameOutput.soundCount = 0; }

// A FrameInput with these keys held (and the pad bits they make, as the
// program reads them) plus any extra pad bits.
inline FrameInput inputOf(std::initializer_list<int32_t> keys, int32_t pad = 0) {
    FrameInput in;
    for (int32_t k : keys) in.keys.down[k] = 1;
    in.pad = padBitsFromKeys(in.keys) | pad;
    return in;
}
