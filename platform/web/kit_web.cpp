#include "platform/web/kit_web.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/sound_bank.h"

// The page's side of each operation (platform/web/page.js).
EM_JS(void, web_present, (const uint8_t* rgba), { pelkinPage.present(rgba); });
EM_JS(void, web_read_keys, (uint8_t* down), { pelkinPage.readKeys(down); });
EM_JS(int, web_any_held, (), { return pelkinPage.anyHeld(); });
EM_JS(int, web_press_count, (), { return pelkinPage.pressCount(); });
EM_JS(void, web_forget_presses, (), { pelkinPage.forgetPresses(); });
EM_JS(double, web_hidden_ms, (), { return pelkinPage.hiddenMs(); });
EM_JS(void, web_sound_attach, (int handle, const char* path, int music),
      { pelkinPage.soundAttach(handle, UTF8ToString(path), music); });
EM_JS(void, web_sound_play, (int handle, int voice, int loop), { pelkinPage.soundPlay(handle, voice, loop); });
EM_JS(void, web_sound_stop, (int handle), { pelkinPage.soundStop(handle); });
EM_JS(void, web_sound_stop_all, (), { pelkinPage.soundStopAll(); });

WebKit::WebKit(bool replay) : replay_(replay) {}

bool WebKit::start(const char*) {
    if (ended_) return false;
    running_ = true;
    return true;
}

void WebKit::end() {
    if (!running_) return;
    running_ = false, ended_ = true;
    if (!replay_) web_sound_stop_all();
}

int32_t WebKit::nowMilliseconds() {
    if (replay_) return static_cast<int32_t>(virtualClock_ & 0x7fffffff);
    // The page's clock less the time its tab was hidden: the game and its
    // sounds (which the page holds while hidden) keep their places.
    return static_cast<int32_t>(static_cast<int64_t>(emscripten_get_now() - web_hidden_ms()) & 0x7fffffff);
}

void WebKit::waitMilliseconds(int32_t ms) {
    // Live play is paced by the page's frame loop; only a replay's clock
    // moves by waiting.
    if (replay_ && ms > 0 && !ended_) virtualClock_ += ms;
}

void WebKit::waitForKey() {
    if (replay_ || ended_) return;   // a replay's later frames carry the keys
    // The picture on the page during the wait is the one before this
    // frame's (the hint's text): put it there now, should the loop have
    // run both frames in one turn.
    showPicture();
    keyWait_ = 1;
}

bool WebKit::keyWaitOver() {
    if (keyWait_ == 1) {
        if (web_any_held()) return false;
        keyWait_ = 2;
        pressesAtWait_ = web_press_count();
        return false;
    }
    if (keyWait_ == 2 && web_press_count() != pressesAtWait_) {
        keyWait_ = 0;
        // The press that ended the wait is spent: the next frame sees only
        // what is still held.
        web_forget_presses();
    }
    return keyWait_ == 0;
}

DeviceState WebKit::sampleDevices() {
    DeviceState d;
    if (running_ && !replay_) web_read_keys(d.keys.down);
    return d;
}

void WebKit::present(const std::vector<uint32_t>& picture) {
    if (!running_) return;
    picture_ = picture;
    pictureChanged_ = true;
}

void WebKit::showPicture() {
    if (!pictureChanged_) return;
    pictureChanged_ = false;
    const std::vector<uint32_t>& picture = picture_;
    rgba_.resize(picture.size() * 4);
    uint8_t* out = rgba_.data();
    for (uint32_t p : picture) {
        *out++ = static_cast<uint8_t>(p >> 16);
        *out++ = static_cast<uint8_t>(p >> 8);
        *out++ = static_cast<uint8_t>(p);
        *out++ = 255;
    }
    web_present(rgba_.data());
}

void WebKit::useSounds(SoundBank& bank) {
    bank_ = &bank;
    // The page decodes the same files for Web Audio; a file the browser
    // cannot decode is named there and stays silent, with its length kept.
    if (replay_) return;
    for (int32_t handle = 1; handle <= bank.count(); ++handle) {
        const SoundClip* c = bank.clip(handle);
        web_sound_attach(handle, c->name.c_str(), c->streamed ? 1 : 0);
    }
}

bool WebKit::playSound(int32_t sound, bool loop, bool restart) {
    if (ended_ || !bank_ || !bank_->clip(sound)) return false;
    // The bank keeps each buffer's time; the page sounds the buffers it starts.
    const int32_t voice = bank_->play(sound, loop, restart, nowMilliseconds());
    if (!replay_ && voice >= 0) web_sound_play(sound, voice, loop ? 1 : 0);
    return true;
}

void WebKit::stopSound(int32_t sound) {
    if (ended_ || !bank_ || bank_->stop(sound) != 0) return;
    if (!replay_) web_sound_stop(sound);
}

bool WebKit::soundPlaying(int32_t sound) {
    return !ended_ && bank_ && bank_->isPlaying(sound, nowMilliseconds()) == 1;
}
