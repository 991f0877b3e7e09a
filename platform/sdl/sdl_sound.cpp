// The sound requests on the window's sound device (SDL_mixer): each effect
// has a channel for each of its buffers, used in turn; music streams. A
// window without a sound device answers from the sound bank's clock, as the
// headless kit does.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/sdl/mix_levels.h"
#include "platform/sdl/sdl_kit.h"
#include "platform/sound_bank.h"

void SdlKit::setVolumes(int32_t music, int32_t effects) {
    musicVolume_ = std::clamp(music, 0, 10), effectsVolume_ = std::clamp(effects, 0, 10);
    applyVolumes();
}

void SdlKit::applyVolumes() {
    // Set once every sound is playable (before that nothing plays), and
    // again when a sound loaded later adds channels.
    if (!sound_.ready()) return;
    // Headroom: every effect at once over the music stays below full scale
    // at the loudest settings (the effects' own level is set on each sound).
    Mix_VolumeMusic(kMusicVolume * musicVolume_ / 10);
    Mix_Volume(-1, MIX_MAX_VOLUME * effectsVolume_ / 10);
}

const SoundDevice::Player* SdlKit::player(int32_t sound) {
    if (!running_) return nullptr;
    if (!soundsReady_) {
        startSound();   // a sound before the first picture: the device opens now
        sound_.waitReady();
        soundsReady_ = true;
        applyVolumes();
    }
    return sound_.player(sound);
}

void SdlKit::useSounds(SoundBank& bank) {
    bank_ = &bank;
    soundsAttached_ = false;
    // A device already open takes them now; else it does as it opens.
    if (soundStarted_) attachSounds();
}

void SdlKit::startSoundOnceShown() {
    if (pictureShown_) startSound();
}

void SdlKit::startSound() {
    if (soundStarted_ || !running_) return;
    soundStarted_ = true;
    // Until the device is open (waitOpen), nothing here starts or stops
    // another part of SDL, nor says anything: its thread mutes standard
    // error while the sound libraries start.
    sound_.start();
    attachSounds();
}

void SdlKit::attachSounds() {
    if (!bank_ || soundsAttached_) return;
    soundsAttached_ = true;
    SoundBank& bank = *bank_;
    for (int32_t handle = 1; handle <= bank.count(); ++handle) {
        SoundClip* c = bank.clip(handle);
        const int32_t voices = static_cast<int32_t>(c->voices.size());
        // Music is decoded while it plays, from the file kept in the bank; an
        // effect's file goes to the sound thread, which keeps its samples.
        if (c->streamed) sound_.attach(handle, c->name, {}, c->bytes.data(), c->bytes.size(), voices);
        else sound_.attach(handle, c->name, std::move(c->bytes), nullptr, 0, voices);
    }
    applyVolumes();   // sounds attached once the others are playable: their new channels
}

bool SdlKit::playSound(int32_t sound, bool loop, bool restart) {
    SoundClip* c = bank_ ? bank_->clip(sound) : nullptr;
    if (!running_ || !c || c->voices.empty()) return false;
    const SoundDevice::Player* p = player(sound);
    if (!p) {
        bank_->play(sound, loop, restart, nowMilliseconds());
        return true;
    }
    if (p->music) {
        if (!restart && musicOwner_ == sound && Mix_PlayingMusic()) return true;
        Mix_HaltMusic();
        Mix_PlayMusic(p->music, loop ? -1 : 1);
        musicOwner_ = sound;
        return true;
    }
    // The handle's buffers (channels) in turn: a fourth play restarts the
    // oldest of three.
    const int32_t index = c->nextVoice;
    c->nextVoice = (c->nextVoice + 1) % static_cast<int32_t>(c->voices.size());
    const int32_t channel = p->firstChannel + index;
    if (!restart && Mix_Playing(channel)) return true;
    Mix_HaltChannel(channel);
    Mix_PlayChannel(channel, p->chunk, loop ? -1 : 0);
    return true;
}

void SdlKit::stopSound(int32_t sound) {
    const SoundClip* c = bank_ ? bank_->clip(sound) : nullptr;
    if (!running_ || !c) return;
    const SoundDevice::Player* p = player(sound);
    if (!p) {
        bank_->stop(sound);
        return;
    }
    if (p->music) {
        if (musicOwner_ == sound) Mix_HaltMusic(), musicOwner_ = 0;
        return;
    }
    const int32_t n = static_cast<int32_t>(c->voices.size());
    for (int32_t i = 0; i < n; ++i) Mix_HaltChannel(p->firstChannel + i);
}

bool SdlKit::soundPlaying(int32_t sound) {
    const SoundClip* c = bank_ ? bank_->clip(sound) : nullptr;
    if (!running_ || !c) return false;
    const SoundDevice::Player* p = player(sound);
    if (!p) return bank_->isPlaying(sound, nowMilliseconds()) == 1;
    if (p->music) return musicOwner_ == sound && Mix_PlayingMusic();
    const int32_t n = static_cast<int32_t>(c->voices.size());
    for (int32_t i = 0; i < n; ++i)
        if (Mix_Playing(p->firstChannel + i)) return true;
    return false;
}

void SdlKit::pauseSounds(bool paused) {
    // Before every sound is playable nothing has been played to pause.
    if (!sound_.ready()) return;
    if (paused) Mix_PauseMusic(), Mix_Pause(-1);
    else Mix_ResumeMusic(), Mix_Resume(-1);
}
