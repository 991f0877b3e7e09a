// The browser back end: the software picture shown on the page's canvas,
// the keyboard and the first game pad as the page sees them, sound through
// Web Audio, and the page's clock. The page itself (platform/web/page.js)
// does the browser's side; the frame loop that drives this kit is the
// page's (program/web/web_main.cpp), since a browser never lets a program
// wait.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/kit.h"

class WebKit final : public Kit {
public:
    // A replay run has no sound and no waiting: its clock is virtual and
    // advances by exactly the milliseconds waited, as the headless kit's, so
    // the game and its sounds see the same answers as in the desktop game.
    explicit WebKit(bool replay);
    ~WebKit() override { end(); }

    bool start(const char* title) override;
    void end() override;
    bool pumpEvents() override { return ended_; }

    // The page's keys (the page maps its pad onto them) and no pad buttons.
    DeviceState sampleDevices() override;

    int32_t nowMilliseconds() override;
    void waitMilliseconds(int32_t ms) override;
    // The hint window's wait: a browser cannot block, so the wait is only
    // marked here; the frame loop holds the picture and the next frame until
    // keyWaitOver says a key has come.
    void waitForKey() override;

    void present(const std::vector<uint32_t>& picture) override;
    void useSounds(SoundBank& bank) override;
    bool playSound(int32_t sound, bool loop, bool restart) override;
    void stopSound(int32_t sound) override;
    bool soundPlaying(int32_t sound) override;

    // For the page's frame loop.
    bool keyWaitPending() const { return keyWait_ != 0; }
    // True once everything held has been let go and then a key, a click or
    // a pad button has been pressed: the wait is over.
    bool keyWaitOver();
    // Puts the last shown picture on the canvas, when it changed.
    void showPicture();

private:
    bool replay_;
    bool running_ = false, ended_ = false;
    SoundBank* bank_ = nullptr;
    std::vector<uint32_t> picture_;   // the last picture presented
    bool pictureChanged_ = false;
    int32_t keyWait_ = 0;          // 0 none, 1 until nothing is held, 2 until a press
    int32_t pressesAtWait_ = 0;
    int64_t virtualClock_ = 0;     // replay runs
    std::vector<uint8_t> rgba_;    // the picture as the canvas takes it
};
