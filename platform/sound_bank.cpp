#include "platform/sound_bank.h"

#include <algorithm>
#include <cstring>

#include "platform/file_bytes.h"

namespace {

constexpr int32_t kMaxBuffers = 16;

bool startsWith(const std::vector<uint8_t>& b, size_t at, const char* tag) {
    const size_t n = std::strlen(tag);
    return b.size() >= at + n && std::memcmp(b.data() + at, tag, n) == 0;
}

}  // namespace

int32_t SoundBank::load(const std::string& path, int32_t mode, int32_t buffers, std::string& error) {
    for (const Expected& e : expected_)
        if (e.path == path) return declare(path, mode, buffers, e.lengthMs);
    SoundClip c;
    if (!readFileBytes(path, c.bytes, error)) return -1;
    if (startsWith(c.bytes, 0, "RIFF") && startsWith(c.bytes, 8, "WAVE")) {
        c.lengthMs = measureWav(c.bytes, error);
    } else if (startsWith(c.bytes, 0, "OggS")) {
        c.ogg = true;
        c.lengthMs = measureOgg(c.bytes, error);
    } else {
        error = c.bytes.empty() ? "the file is empty" : "neither a WAV nor an Ogg Vorbis file";
        return -1;
    }
    if (c.lengthMs < 0) return -1;
    c.name = path;
    c.streamed = mode == 2;
    c.voices.resize(static_cast<size_t>(std::clamp(buffers, 1, kMaxBuffers)));
    clips_.push_back(std::move(c));
    return static_cast<int32_t>(clips_.size());
}

int32_t SoundBank::declare(const std::string& path, int32_t mode, int32_t buffers, int32_t lengthMs) {
    SoundClip c;
    c.name = path;
    c.streamed = mode == 2;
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
