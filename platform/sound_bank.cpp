/*
 * Keeps the loaded sounds by handle (index plus one into clips_) and tracks each clip's playback
 * buffers on a millisecond clock, with no sound library involved. load measures a real file, or
 * declares a path registered earlier with expect. play, stop and isPlaying then answer from each
 * buffer's start time and the clip's length alone.
 */
#include "platform/sound_bank.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr int32_t kMaxBuffers = 16;

}  // namespace

int32_t SoundBank::load(const std::string& path, int32_t mode, int32_t buffers, std::string& error) {
    // An expected path is declared with its given length before any file is opened, so such a
    // sound never touches the file system.
    for (const Expected& e : expected_)
        if (e.path == path) return declare(path, mode, buffers, e.lengthMs);
    SoundClip c;
    if (!measureSoundFile(path, c.ogg, c.lengthMs, error)) return -1;
    c.name = path;
    // Its bytes are read later, maybe on another thread: from where it is
    // now, whatever the working directory by then.
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    // When absolute() fails, the path is kept as given.
    c.file = ec ? path : full.string();
    c.streamed = mode == 2;
    // The buffer count is clamped: 0 gives 1 buffer, 40 gives 16.
    c.voices.resize(static_cast<size_t>(std::clamp(buffers, 1, kMaxBuffers)));
    clips_.push_back(std::move(c));
    return static_cast<int32_t>(clips_.size());
}

int32_t SoundBank::declare(const std::string& path, int32_t mode, int32_t buffers, int32_t lengthMs) {
    SoundClip c;
    c.name = path;
    c.streamed = mode == 2;
    // With no bytes to look at, the kind is judged by the extension alone.
    c.ogg = path.size() >= 4 && path.compare(path.size() - 4, 4, ".ogg") == 0;
    c.lengthMs = std::max(lengthMs, 0);
    c.voices.resize(static_cast<size_t>(std::clamp(buffers, 1, kMaxBuffers)));
    clips_.push_back(std::move(c));
    return static_cast<int32_t>(clips_.size());
}

SoundClip* SoundBank::clip(int32_t handle) {
    if (handle < 1 || static_cast<size_t>(handle) > clips_.size()) return nullptr;
    return &clips_[static_cast<size_t>(handle) - 1];
}

const SoundClip* SoundBank::clip(int32_t handle) const {
    if (handle < 1 || static_cast<size_t>(handle) > clips_.size()) return nullptr;
    return &clips_[static_cast<size_t>(handle) - 1];
}

namespace {

bool voiceSounds(const SoundVoice& v, int32_t lengthMs, int32_t nowMs) {
    if (!v.active) return false;
    if (v.loop) return true;
    // The clock is 31 bits wide and may wrap: compare by difference.
    const int32_t elapsed = static_cast<int32_t>(static_cast<uint32_t>(nowMs) - static_cast<uint32_t>(v.startMs)) &
                            0x7fffffff;
    // Example: a start of 0x7ffffff0 and a wrapped now of 0x10 give a uint32 difference of
    // 0x80000020, which masks to 0x20 (32 ms).
    return elapsed < lengthMs;
}

}  // namespace

std::string SoundBank::name(int32_t handle) const {
    const SoundClip* c = clip(handle);
    return c ? c->name : std::string();
}

int32_t SoundBank::play(int32_t handle, bool loop, bool restart, int32_t nowMs) {
    SoundClip* c = clip(handle);
    if (!c || c->voices.empty()) return -1;
    const int32_t index = c->nextVoice;
    // The turn advances even when this buffer still sounds and -1 is returned.
    c->nextVoice = (c->nextVoice + 1) % static_cast<int32_t>(c->voices.size());
    SoundVoice& v = c->voices[static_cast<size_t>(index)];
    if (!restart && voiceSounds(v, c->lengthMs, nowMs)) return -1;
    v.active = true;
    v.loop = loop;
    v.startMs = nowMs;
    return index;
}

int32_t SoundBank::stop(int32_t handle) {
    SoundClip* c = clip(handle);
    if (!c) return -1;
    // Looping buffers stop too; 0 is returned even when nothing was active.
    for (SoundVoice& v : c->voices) v.active = false;
    return 0;
}

int32_t SoundBank::isPlaying(int32_t handle, int32_t nowMs) const {
    const SoundClip* c = clip(handle);
    if (!c) return -1;
    for (const SoundVoice& v : c->voices)
        if (voiceSounds(v, c->lengthMs, nowMs)) return 1;
    return 0;
}
