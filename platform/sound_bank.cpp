#include "platform/sound_bank.h"

#include <SDL.h>
#include <sys/stat.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t kMaxBuffers = 16;

bool readWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    out.clear();
    // Room for the whole file at once: growing the buffer chunk by chunk
    // moved and faulted in every byte several times (a sixth of the
    // window's start-up). Only for a plain file of a believable size.
    struct stat st;
    if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= (64 << 20))
        out.reserve(static_cast<size_t>(st.st_size));
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        error = "read error";
        return false;
    }
    return true;
}

// libvorbisfile reading from memory.
struct MemoryReader {
    const std::vector<uint8_t>* bytes;
    size_t pos;
};

size_t memRead(void* dst, size_t size, size_t count, void* src) {
    auto* r = static_cast<MemoryReader*>(src);
    if (size == 0) return 0;
    const size_t left = r->bytes->size() - r->pos;
    const size_t n = std::min(count, left / size);
    std::memcpy(dst, r->bytes->data() + r->pos, n * size);
    r->pos += n * size;
    return n;
}

int memSeek(void* src, ogg_int64_t offset, int whence) {
    auto* r = static_cast<MemoryReader*>(src);
    int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(r->pos)
                                                               : static_cast<int64_t>(r->bytes->size());
    const int64_t to = base + offset;
    if (to < 0 || to > static_cast<int64_t>(r->bytes->size())) return -1;
    r->pos = static_cast<size_t>(to);
    return 0;
}

long memTell(void* src) { return static_cast<long>(static_cast<MemoryReader*>(src)->pos); }

bool startsWith(const std::vector<uint8_t>& b, size_t at, const char* tag) {
    const size_t n = std::strlen(tag);
    return b.size() >= at + n && std::memcmp(b.data() + at, tag, n) == 0;
}

}  // namespace

int32_t measureWav(const std::vector<uint8_t>& bytes, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &data, &length)) {
        error = std::string("not a readable WAV file (") + SDL_GetError() + ")";
        return -1;
    }
    SDL_FreeWAV(data);
    const int64_t frameBytes = int64_t{SDL_AUDIO_BITSIZE(spec.format)} / 8 * spec.channels;
    if (frameBytes <= 0 || spec.freq <= 0) {
        error = "a WAV file without a sample format";
        return -1;
    }
    return static_cast<int32_t>((int64_t{length} / frameBytes * 1000 + spec.freq / 2) / spec.freq);
}

int32_t measureOgg(const std::vector<uint8_t>& bytes, std::string& error) {
    MemoryReader reader{&bytes, 0};
    OggVorbis_File vf;
    ov_callbacks cb{memRead, memSeek, nullptr, memTell};
    if (ov_open_callbacks(&reader, &vf, nullptr, 0, cb) != 0) {
        error = "not a readable Ogg Vorbis file";
        return -1;
    }
    const double seconds = ov_time_total(&vf, -1);
    ov_clear(&vf);
    if (!(seconds >= 0)) {
        error = "an Ogg Vorbis file without a length";
        return -1;
    }
    return static_cast<int32_t>(std::llround(seconds * 1000.0));
}

int32_t SoundBank::load(const std::string& path, int32_t mode, int32_t buffers, std::string& error) {
    SoundClip c;
    if (!readWholeFile(path, c.bytes, error)) return -1;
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

int32_t SoundBank::play(int32_t handle, int32_t playType, int32_t restart, int32_t nowMs) {
    SoundClip* c = clip(handle);
    if (!c) return -1;
    const int32_t index = c->nextVoice;
    c->nextVoice = (c->nextVoice + 1) % static_cast<int32_t>(c->voices.size());
    SoundVoice& v = c->voices[static_cast<size_t>(index)];
    if (restart == 0 && voiceSounds(v, c->lengthMs, nowMs)) return index;
    v.active = true;
    v.loop = playType == 3;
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
