#include "platform/sdl/sound_device.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "platform/file_bytes.h"
#include "platform/quiet_stderr.h"
#include "platform/sdl/mix_levels.h"

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;

// Music plays from its player's file: the players may move as more are
// made, and their files' bytes must stay where they are.
static_assert(std::is_nothrow_move_constructible_v<SoundDevice::Player>);

}  // namespace

void SoundDevice::start() {
    if (state_ != State::Closed) return;
    state_ = State::Opening;
    finishing_ = false;
    thread_ = std::thread(&SoundDevice::run, this);
}

void SoundDevice::run() {
    // Only this thread talks to SDL's audio until the device is open or has
    // failed; the window opens meanwhile.
    std::string error;
    bool started = false, open = false;
    if (quietly([] { return SDL_InitSubSystem(SDL_INIT_AUDIO); }) != 0) {
        error = SDL_GetError();
    } else {
        started = true;
        Mix_Init(MIX_INIT_OGG);
        // No change of rate, format or channels is allowed: the device plays
        // the game's format, and SDL converts for the card as it plays.
        if (quietly([] { return Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0); }) !=
            0) {
            error = Mix_GetError();
            Mix_Quit();
        } else {
            Mix_AllocateChannels(0);
            Mix_QuerySpec(&deviceRate_, &deviceFormat_, &deviceChannels_);
            open = true;
        }
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        audioStarted_ = started;
        open_ = open;
        openError_ = error;
        state_ = open ? State::Open : State::Failed;
    }
    changed_.notify_all();
    while (true) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return !jobs_.empty() || finishing_; });
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            working_ = true;
        }
        if (open) make(job);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            working_ = false;
        }
    }
}

bool SoundDevice::waitOpen() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (state_ == State::Closed) return false;
        changed_.wait(lock, [this] { return state_ != State::Opening; });
    }
    if (!open_ && !told_) {
        std::fprintf(stderr, "pelkin: no sound device (%s); the game runs silently\n", openError_.c_str());
        told_ = true;
    }
    return open_;
}

void SoundDevice::attach(int32_t handle, const std::string& name, std::vector<uint8_t> bytes, const uint8_t* music,
                         size_t musicSize, int32_t voices) {
    if (handle < 1) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ == State::Closed) return;
    }
    queue(Job{handle, name, std::move(bytes), music, musicSize, std::max(voices, 1), "", false});
}

void SoundDevice::attachFile(int32_t handle, const std::string& name, const std::string& file, bool music,
                             int32_t voices) {
    if (handle < 1) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ == State::Closed) return;
    }
    queue(Job{handle, name, {}, nullptr, 0, std::max(voices, 1), file, music});
}

bool SoundDevice::doneSoFar() {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_ != State::Opening && jobs_.empty() && !working_;
}

void SoundDevice::queue(Job job) {
    // While the device opens or the thread works, the thread takes the job
    // (and drops it should the device not open).
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        changed_.notify_all();
        return;
    }
    // Loaded after the sound thread is done: made playable at once.
    if (!open_) return;
    make(job);
    waitReady();   // says what could not be made playable
}

bool SoundDevice::readFile(Player& p, Job& job) {
    std::string error;
    if (!readFileBytes(job.file, job.bytes, error)) {
        errors_.push_back("sound '" + job.name + "' cannot be read for playing (" + error + "); it stays silent");
        return false;
    }
    if (job.musicFile) {
        // Kept here for as long as it plays: a player's file moves with the
        // player, never its bytes.
        p.file = std::move(job.bytes);
        job.music = p.file.data();
        job.musicSize = p.file.size();
    }
    return true;
}

void SoundDevice::make(Job& job) {
    players_.resize(std::max(players_.size(), static_cast<size_t>(job.handle)));
    Player& p = players_[static_cast<size_t>(job.handle) - 1];
    if (!job.file.empty() && !readFile(p, job)) return;
    if (job.music) {
        // The file stays in memory (in the kit's sound bank) and is decoded
        // while it plays.
        p.music = Mix_LoadMUS_RW(SDL_RWFromConstMem(job.music, static_cast<int>(job.musicSize)), 1);
    } else if (makeEffect(p, job.bytes)) {
        Mix_VolumeChunk(p.chunk, kEffectVolume);
        p.firstChannel = channels_;
        channels_ += job.voices;
        Mix_AllocateChannels(channels_);
    }
    if (!p.chunk && !p.music)
        errors_.push_back("sound '" + job.name + "' cannot be decoded for playing (" + Mix_GetError() +
                          "); it stays silent");
}

bool SoundDevice::makeEffect(Player& p, const std::vector<uint8_t>& bytes) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw && SDL_LoadWAV_RW(rw, 1, &spec, &data, &length)) {
        // Samples in the device's own format and rate, one or two channels:
        // taken as they are (one channel doubled into two), nothing converted.
        const bool asTheDevice = deviceFormat_ == AUDIO_S16SYS && spec.format == AUDIO_S16SYS &&
                                 spec.freq == deviceRate_ && deviceChannels_ == 2 &&
                                 (spec.channels == 1 || spec.channels == 2);
        if (asTheDevice) {
            const size_t frames = length / 2 / spec.channels;
            p.samples.resize(frames * 2);
            if (spec.channels == 2) {
                std::memcpy(p.samples.data(), data, frames * 4);
            } else {
                const auto* in = reinterpret_cast<const int16_t*>(data);
                for (size_t i = 0; i < frames; ++i) p.samples[2 * i] = p.samples[2 * i + 1] = in[i];
            }
            SDL_FreeWAV(data);
            p.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(p.samples.data()),
                                        static_cast<Uint32>(p.samples.size() * 2));
            return p.chunk != nullptr;
        }
        SDL_FreeWAV(data);
    }
    // Anything else SDL_mixer reads and converts itself.
    p.samples.clear();
    p.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    return p.chunk != nullptr;
}

void SoundDevice::waitReady() {
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finishing_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    for (const std::string& e : errors_) std::fprintf(stderr, "pelkin: %s\n", e.c_str());
    errors_.clear();
}

const SoundDevice::Player* SoundDevice::player(int32_t handle) const {
    if (!ready() || handle < 1 || static_cast<size_t>(handle) > players_.size()) return nullptr;
    const Player& p = players_[static_cast<size_t>(handle) - 1];
    return (p.chunk || p.music) ? &p : nullptr;
}

void SoundDevice::close() {
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.clear();   // nothing more will be played
            finishing_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (Player& p : players_) {
            if (p.chunk) Mix_FreeChunk(p.chunk);
            if (p.music) Mix_FreeMusic(p.music);
        }
        Mix_CloseAudio();
        Mix_Quit();
    }
    players_.clear();
    errors_.clear();
    channels_ = 0;
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted_ = open_ = told_ = finishing_ = false;
    state_ = State::Closed;
}
