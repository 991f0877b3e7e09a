// The tests' kit: it writes down every operation asked of it, with its
// arguments, and either passes each one on to a real kit (the headless one,
// a window) or stands alone: keys, pad, clock and the sounds said to be
// playing are set by the test, loads hand out handles 1, 2, ..., drawing
// goes nowhere and the shown picture is whatever the test puts in it.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit.h"

// One operation asked of the kit.
struct KitCall {
    // screenMode windowIcon windowed windowTitle logFile init end
    // fontSize fontThickness fontType replayKeys wait waitForKey
    // loadImage cut size transparent soundLoadMode loadSound play stop isPlaying
    // target clear flip box line oval image mirrored rotated text
    std::string op;
    std::vector<int32_t> a;    // the integer arguments in call order
    double scale = 0, angle = 0;
    std::string text;          // the text drawn, the title or the path loaded

    // "box 60 40 420 223 0 1", "text 66 70 16777215 0 \"HUH? ME?\"".
    std::string str() const;
};

class TestKit : public Kit {
public:
    TestKit();
    explicit TestKit(std::unique_ptr<Kit> inner);

    // The kit every operation is passed on to; nullptr when standing alone.
    Kit* inner() const { return inner_.get(); }

    // ---- standing alone ----
    KeySet keys;                    // also what replay keys set
    int32_t pad = 0;
    int32_t clock = 0;              // advanced by every wait
    std::vector<int32_t> playing;   // the handles reported as playing
    std::vector<uint32_t> picture = std::vector<uint32_t>(480 * 420, 0);   // the shown picture
    int32_t nextHandle = 1;         // the next handle a load gives
    int32_t running = 1;            // 0 once kitEnd was called

    // ---- what was asked ----
    // Every operation but the per-frame polls (pumpMessages, isKeyDown,
    // readPad, sampleDeviceKeys, nowMilliseconds), colour and the const
    // queries, in the order asked.
    std::vector<KitCall> calls;
    // Called with each written-down operation before it is carried out.
    std::function<void(const KitCall&)> onCall;

    std::vector<KitCall> only(const std::string& op) const;
    int count(const std::string& op) const;
    std::vector<KitCall> images() const;   // image, mirrored and rotated
    std::vector<KitCall> draws() const;    // everything that puts pixels on the screen
    std::vector<int32_t> played() const;   // the handles of playSound, in order
    std::vector<int32_t> stopped() const;  // the handles of stopSound, in order
    std::vector<int32_t> waits() const;    // the milliseconds of each wait
    bool wasPlayed(int32_t sound) const;
    std::string dump() const;              // one call a line

    void setScreenMode(int32_t width, int32_t height, int32_t depth, int32_t hz) override;
    void setWindowIcon(int32_t resource) override;
    void setWindowed(int32_t windowed) override;
    void setWindowTitle(const char* title) override;
    void setLogFileEnabled(int32_t enabled) override;
    int32_t kitInit() override;
    void kitEnd() override;
    int32_t pumpMessages() override;
    void setFontSize(int32_t size) override;
    void setFontThickness(int32_t thickness) override;
    void setFontType(int32_t edged) override;
    int32_t isKeyDown(int32_t scanCode) override;
    int32_t readPad(int32_t which) override;
    void setReplayKeys(const KeySet* keys) override;
    KeySet sampleDeviceKeys() override;
    int32_t nowMilliseconds() override;
    void waitMilliseconds(int32_t ms) override;
    void waitForKey() override;
    int32_t loadImage(const char* path, int32_t flags) override;
    int32_t cutImage(int32_t x, int32_t y, int32_t w, int32_t h, int32_t image) override;
    int32_t imageSize(int32_t image, int32_t* w, int32_t* h) override;
    void setTransparentColour(int32_t r, int32_t g, int32_t b) override;
    void setSoundLoadMode(int32_t mode) override;
    int32_t loadSound(const char* path, int32_t buffers, int32_t unused) override;
    int32_t playSound(int32_t sound, int32_t playType, int32_t restart) override;
    int32_t stopSound(int32_t sound, int32_t unused) override;
    int32_t isSoundPlaying(int32_t sound) override;
    void setDrawTarget(int32_t target) override;
    void clearScreen() override;
    void flipScreen() override;
    int32_t colour(int32_t r, int32_t g, int32_t b) override;
    void drawBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t filled) override;
    void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t thickness) override;
    void drawOval(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t colour, int32_t filled,
                  int32_t thickness) override;
    void drawImage(int32_t x, int32_t y, int32_t image, int32_t transparent) override;
    void drawImageMirrored(int32_t x, int32_t y, int32_t image, int32_t transparent) override;
    void drawImageRotated(int32_t cx, int32_t cy, double scale, double angle, int32_t image, int32_t transparent,
                          int32_t mirrorX, int32_t mirrorY) override;
    void drawText(int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t edgeColour) override;
    const std::vector<uint32_t>& shownPicture() const override;
    bool savePicturePng(const std::string& path) const override;
    std::string soundName(int32_t sound) const override;

private:
    void add(const char* op, std::vector<int32_t> a, std::string text = {}, double scale = 0, double angle = 0);
    // The sounds the inner kit started become this kit's.
    void takeInnerSounds();

    std::unique_ptr<Kit> inner_;
    std::map<int32_t, std::string> loaded_;   // standing alone: the file behind each handle
};
