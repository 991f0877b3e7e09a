// A do-nothing kit for tests of game logic: keys are set by the test, sounds
// are recorded by handle, drawing goes nowhere. Sound handles are whatever the
// test puts into g.assets.sound (useFakeSounds gives each a distinct number).
#pragma once
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/kit.h"

// The test sets keys, pad, clock and playing. The kit appends each played or stopped handle to
// played and stopped, in call order.
class FakeKit : public Kit {
public:
    KeySet keys;
    int32_t pad = 0;
    int32_t clock = 0;
    std::vector<int32_t> played, stopped;
    std::vector<int32_t> playing;   // handles reported as playing

    void setScreenMode(int32_t, int32_t, int32_t, int32_t) override {}
    void setWindowIcon(int32_t) override {}
    void setWindowed(int32_t) override {}
    void setWindowTitle(const char*) override {}
    void setLogFileEnabled(int32_t) override {}
    int32_t kitInit() override { return 0; }
    void kitEnd() override {}
    int32_t pumpMessages() override { return 0; }
    void setFontSize(int32_t) override {}
    void setFontThickness(int32_t) override {}
    void setFontType(int32_t) override {}
    // Codes outside 0..255 read as up, so keys.down is never indexed out of range.
    int32_t isKeyDown(int32_t code) override { return (code >= 0 && code < 256 && keys.down[code]) ? 1 : 0; }
    int32_t readPad(int32_t) override { return pad; }
    // A null pointer leaves the test's keys as they were.
    void setReplayKeys(const KeySet* k) override {
        if (k) keys = *k;
    }
    KeySet sampleDeviceKeys() override { return keys; }
    // Time moves only through waitMilliseconds, so a test's timing is fixed by its own calls.
    int32_t nowMilliseconds() override { return clock; }
    void waitMilliseconds(int32_t ms) override {
        // Zero or negative waits leave the clock alone.
        if (ms > 0) clock += ms;
    }
    void waitForKey() override {}
    int32_t loadImage(const char*, int32_t) override { return -1; }
    int32_t cutImage(int32_t, int32_t, int32_t, int32_t, int32_t) override { return -1; }
    int32_t imageSize(int32_t, int32_t*, int32_t*) override { return -1; }
    void setTransparentColour(int32_t, int32_t, int32_t) override {}
    void setSoundLoadMode(int32_t) override {}
    int32_t loadSound(const char*, int32_t, int32_t) override { return -1; }
    int32_t playSound(int32_t h, int32_t, int32_t) override {
        played.push_back(h);
        startedSounds_.push_back(h);
        return 0;
    }
    int32_t stopSound(int32_t h, int32_t) override {
        stopped.push_back(h);
        return 0;
    }
    // Only the test's playing list answers this. playSound does not add to it.
    int32_t isSoundPlaying(int32_t h) override {
        for (int32_t p : playing)
            if (p == h) return 1;
        return 0;
    }
    void setDrawTarget(int32_t) override {}
    void clearScreen() override {}
    void flipScreen() override {}
    // Packs the channels as r<<16 | g<<8 | b, so (255, 0, 0) gives 16711680.
    int32_t colour(int32_t r, int32_t g, int32_t b) override { return (r << 16) | (g << 8) | b; }
    void drawBox(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
    void drawLine(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
    void drawOval(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
    void drawImage(int32_t, int32_t, int32_t, int32_t) override {}
    void drawImageMirrored(int32_t, int32_t, int32_t, int32_t) override {}
    void drawImageRotated(int32_t, int32_t, double, double, int32_t, int32_t, int32_t, int32_t) override {}
    void drawText(int32_t, int32_t, const std::string&, int32_t, int32_t) override {}
    const std::vector<uint32_t>& shownPicture() const override { return picture_; }
    bool savePicturePng(const std::string&) const override { return false; }
    // Handle 0 gets an empty name and handle 7 gets "sound7", which matches the numbers from
    // useFakeSounds.
    std::string soundName(int32_t h) const override { return h ? "sound" + std::to_string(h) : ""; }

    bool wasPlayed(int32_t h) const {
        for (int32_t p : played)
            if (p == h) return true;
        return false;
    }

private:
    // A 480 by 420 picture of zeros, returned by shownPicture and never drawn on.
    std::vector<uint32_t> picture_ = std::vector<uint32_t>(480 * 420, 0);
};

// Gives every sound handle of g a distinct non-zero number (1, 2, ...), so
// tests can tell which sound was played.
inline void useFakeSounds(Game& g) {
    // SoundHandles is walked as a row of int32_t starting at `field`. This holds only while the
    // struct has nothing but int32_t handles and `field` comes first.
    int32_t* h = &g.assets.sound.field;
    // The count comes from the struct's size, so a struct of three handles gets 1, 2 and 3.
    const int n = sizeof(SoundHandles) / sizeof(int32_t);
    for (int i = 0; i < n; ++i) h[i] = i + 1;
}
