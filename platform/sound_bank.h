// The sounds the program has loaded: file name, length, and the state of
// each playback buffer measured on a millisecond clock. Loading a sound
// reads only what its length needs (a few kilobytes); a kit that plays it
// reads the file itself, after the first picture. The kit plays from it; the headless kit (and a window without a sound device, and
// the page) answers whether a sound plays from it: a sound "plays" for its
// real length, so the game sees the same answers as with a sound device.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound_length.h"

struct SoundVoice {
    bool active = false;
    bool loop = false;
    int32_t startMs = 0;
};

struct SoundClip {
    std::string name;           // the path as loaded ("SE/jump.wav")
    std::string file;           // where its bytes are read to play it (a
                                // full path); "" for a declared sound
    bool streamed = false;      // load mode 2: kept compressed, decoded while playing
    bool ogg = false;           // Ogg Vorbis (else WAV)
    int32_t lengthMs = 0;       // play time of the whole file
    std::vector<SoundVoice> voices;
    int32_t nextVoice = 0;      // the buffer the next play uses
};

class SoundBank {
public:
    // Checks a WAV or Ogg Vorbis file and measures its length, reading as
    // little of it as that needs. Returns the handle (1, 2, ...), or -1 with `error` set to what is wrong.
    int32_t load(const std::string& path, int32_t mode, int32_t buffers, std::string& error);
    // A sound whose file is not at hand, known by its length alone (the
    // browser page's sounds, which arrive after the game has started): it
    // plays for that long as a loaded one does. Returns the handle.
    int32_t declare(const std::string& path, int32_t mode, int32_t buffers, int32_t lengthMs);
    // A sound to be known by its length alone when it is loaded: load() of
    // this path declares it without reading a file (the page's sounds).
    void expect(const std::string& path, int32_t lengthMs) { expected_.push_back({path, lengthMs}); }
    SoundClip* clip(int32_t handle);
    const SoundClip* clip(int32_t handle) const;

    // The next buffer in turn starts (its turn passes either way); returns
    // its index, or -1 when nothing starts: an invalid handle, or without
    // `restart` a buffer that still sounds, which is left alone.
    int32_t play(int32_t handle, bool loop, bool restart, int32_t nowMs);
    int32_t stop(int32_t handle);
    // 1 while any buffer sounds, 0 when none does, -1 for an invalid handle.
    int32_t isPlaying(int32_t handle, int32_t nowMs) const;
    void clear() { clips_.clear(); }
    int32_t count() const { return static_cast<int32_t>(clips_.size()); }
    // The file a handle was loaded from ("SE/jump.wav"); "" for none.
    std::string name(int32_t handle) const;

private:
    struct Expected {
        std::string path;
        int32_t lengthMs;
    };
    std::vector<SoundClip> clips_;
    std::vector<Expected> expected_;
};

