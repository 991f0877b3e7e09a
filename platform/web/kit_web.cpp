#include "platform/web/kit_web.h"

#include <emscripten.h>

#include <algorithm>

// The page's side of each operation (platform/web/page.js).
EM_JS(void, web_present, (const uint8_t* rgba), { pelkinPage.present(rgba); });
EM_JS(void, web_read_keys, (uint8_t* down), { pelkinPage.readKeys(down); });
EM_JS(int, web_any_held, (), { return pelkinPage.anyHeld(); });
EM_JS(int, web_press_count, (), { return pelkinPage.pressCount(); });
EM_JS(void, web_forget_presses, (), { pelkinPage.forgetPresses(); });
EM_JS(double, web_hidden_ms, (), { return pelkinPage.hiddenMs(); });
EM_JS(int, web_sound_length, (const char* path), { return pelkinPage.soundLength(UTF8ToString(path)); });
EM_JS(void, web_sound_attach, (int handle, const char* path, int music),
      { pelkinPage.soundAttach(handle, UTF8ToString(path), music); });
EM_JS(void, web_sound_play, (int handle, int voice, int loop), { pelkinPage.soundPlay(handle, voice, loop); });
EM_JS(void, web_sound_stop, (int handle), { pelkinPage.soundStop(handle); });
EM_JS(void, web_sound_stop_all, (), { pelkinPage.soundStopAll(); });

namespace {

// Whether a playback buffer still sounds at `nowMs` (as the sound bank
// measures it: a looped one always, another for the file's length).
bool voiceSounds(const SoundVoice& v, int32_t lengthMs, int32_t nowMs) {
    if (!v.active) return false;
    if (v.loop) return true;
    const int32_t elapsed = static_cast<int32_t>(static_cast<uint32_t>(nowMs) - static_cast<uint32_t>(v.startMs)) &
                            0x7fffffff;
    return elapsed < lengthMs;
}

}  // namespace

WebKit::WebKit(bool replay) : replay_(replay) {}

int32_t WebKit::kitInit() {
    if (closed_) return -1;
    running_ = true;
    return 0;
}

void WebKit::kitEnd() {
    if (!running_) return;
    running_ = false;
    if (!replay_) web_sound_stop_all();
    closeCanvas();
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
    if (replay_ && ms > 0 && !closed_) virtualClock_ += ms;
}

void WebKit::waitForKey() {
    if (replay_ || closed_) return;   // a replay's later frames carry the keys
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

KeySet WebKit::deviceKeys() {
    KeySet keys;
    if (running_ && !replay_) web_read_keys(keys.down);
    return keys;
}

void WebKit::showPicture() {
    if (!pictureChanged_) return;
    pictureChanged_ = false;
    const std::vector<uint32_t>& picture = canvas_.shown();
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

bool WebKit::attachSound(int32_t handle, std::string&) {
    // The page decodes the same file for Web Audio; a file the browser
    // cannot decode is named there and stays silent, with its length kept.
    if (!replay_) {
        const SoundClip* c = sounds_.clip(handle);
        if (c) web_sound_attach(handle, c->name.c_str(), c->streamed ? 1 : 0);
    }
    return true;
}

int32_t WebKit::loadSound(const char* path, int32_t buffers, int32_t unused) {
    if (closed_ || !path) return -1;
    const int32_t lengthMs = web_sound_length(path);
    if (lengthMs < 0) return CanvasKit::loadSound(path, buffers, unused);
    const int32_t handle = sounds_.declare(path, soundLoadMode_, buffers, lengthMs);
    std::string error;
    attachSound(handle, error);
    return handle;
}

int32_t WebKit::playSound(int32_t sound, int32_t playType, int32_t restart) {
    SoundClip* c = sounds_.clip(sound);
    if (closed_ || !c || c->voices.empty()) return -1;
    const int32_t voice = std::clamp(c->nextVoice, 0, static_cast<int32_t>(c->voices.size()) - 1);
    const bool keepsSounding =
        restart == 0 && voiceSounds(c->voices[static_cast<size_t>(voice)], c->lengthMs, nowMilliseconds());
    const int32_t result = CanvasKit::playSound(sound, playType, restart);
    if (!replay_ && result == 0 && !keepsSounding) web_sound_play(sound, voice, playType == 3 ? 1 : 0);
    return result;
}

int32_t WebKit::stopSound(int32_t sound, int32_t unused) {
    const int32_t result = CanvasKit::stopSound(sound, unused);
    if (!replay_ && result == 0) web_sound_stop(sound);
    return result;
}
