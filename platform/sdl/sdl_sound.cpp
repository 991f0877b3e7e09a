// The sound requests on the window's sound device (SDL_mixer): each effect
// has a channel for each of its buffers, used in turn; music streams. A
// window without a sound device answers from the sound bank's clock, as the
// headless kit does, and so does a window whose sounds are still being read
// and made playable (after the first picture, on the sound thread): what is
// asked meanwhile is kept, and played in order as soon as they are ready.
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

bool SdlKit::soundsPending() {
    if (soundsReady_ || !running_) return false;
    startSound();   // a sound before the first picture: the device starts opening now
    if (!sound_.doneSoFar()) return true;
    sound_.waitReady();
    soundsReady_ = true;
    applyVolumes();
    // Heard late rather than never: what was asked meanwhile, in order.
    // Without a device the bank's clock has had them already.
    const std::vector<KeptSound> requests = std::move(waiting_);
    waiting_.clear();
    if (!sound_.ready()) return false;
    for (const KeptSound& r : requests) {
        if (r.play) playNow(r.sound, r.loop, r.restart);
        else stopNow(r.sound);
    }
    if (paused()) pauseSounds(true);
    return false;
}

void SdlKit::useSounds(SoundBank& bank) {
    bank_ = &bank;
    soundsAttached_ = false;
    // A device already open takes them now; else it does as it opens.
    if (soundStarted_) attachSounds();
}

void SdlKit::startSoundOnceShown() {
    if (pictureShown_) startSound();
    if (soundStarted_) soundsPending();   // what was kept is played once it can be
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
    // The sound thread reads each file and makes it playable: music is
    // decoded while it plays, an effect's samples are kept. A sound known
    // by its length alone stays silent.
    for (int32_t handle = 1; handle <= bank.count(); ++handle) {
        const SoundClip* c = bank.clip(handle);
        const int32_t voices = static_cast<int32_t>(c->voices.size());
        if (!c->file.empty()) sound_.attachFile(handle, c->name, c->file, c->streamed, voices);
    }
    applyVolumes();   // sounds attached once the others are playable: their new channels
}

bool SdlKit::playSound(int32_t sound, bool loop, bool restart) {
    const SoundClip* c = bank_ ? bank_->clip(sound) : nullptr;
    if (!running_ || !c || c->voices.empty()) return false;
    if (soundsPending()) {
        // Kept until it can be heard; meanwhile the bank's clock says
        // whether it plays, as it does without a device.
        waiting_.push_back({sound, true, loop, restart});
        bank_->play(sound, loop, restart, nowMilliseconds());
        return true;
    }
    playNow(sound, loop, restart);
    return true;
}

void SdlKit::playNow(int32_t sound, bool loop, bool restart) {
    SoundClip* c = bank_->clip(sound);
    const SoundDevice::Player* p = sound_.player(sound);
    if (!p) {
        bank_->play(sound, loop, restart, nowMilliseconds());
        return;
    }
    if (p->music) {
        if (!restart && musicOwner_ == sound && Mix_PlayingMusic()) return;
        Mix_HaltMusic();
        Mix_PlayMusic(p->music, loop ? -1 : 1);
        musicOwner_ = sound;
        return;
    }
    // The handle's buffers (channels) in turn: a fourth play restarts the
    // oldest of three.
    const int32_t index = c->nextVoice;
    c->nextVoice = (c->nextVoice + 1) % static_cast<int32_t>(c->voices.size());
    const int32_t channel = p->firstChannel + index;
    if (!restart && Mix_Playing(channel)) return;
    Mix_HaltChannel(channel);
    Mix_PlayChannel(channel, p->chunk, loop ? -1 : 0);
}

void SdlKit::stopSound(int32_t sound) {
    const SoundClip* c = bank_ ? bank_->clip(sound) : nullptr;
    if (!running_ || !c) return;
    if (soundsPending()) {
        waiting_.push_back({sound, false, false, false});
        bank_->stop(sound);
        return;
    }
    stopNow(sound);
}

void SdlKit::stopNow(int32_t sound) {
    const SoundClip* c = bank_->clip(sound);
    const SoundDevice::Player* p = sound_.player(sound);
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
    const SoundDevice::Player* p = soundsPending() ? nullptr : sound_.player(sound);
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
