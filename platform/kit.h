// The platform layer the game runs on: window, drawing, fonts, sound, input
// and clock. The game calls only these operations; two back ends implement
// them (a real SDL2 window, and a headless one for tests and tools). Game
// code never includes SDL.
//
// Handles are int32. A failed load yields -1; the empty handle 0 is an
// unfilled sprite cell. Every operation given an invalid or empty handle
// does nothing and returns -1.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/keys.h"


class Kit {
public:
    virtual ~Kit() = default;

    // Start-up configuration, before kitInit.
    virtual void setScreenMode(int32_t width, int32_t height, int32_t depth, int32_t hz) = 0;
    virtual void setWindowIcon(int32_t resource) = 0;
    virtual void setWindowed(int32_t windowed) = 0;
    virtual void setWindowTitle(const char* title) = 0;
    virtual void setLogFileEnabled(int32_t enabled) = 0;
    virtual int32_t kitInit() = 0;            // -1 on failure, else 0
    virtual void kitEnd() = 0;                // no-op when not running
    virtual int32_t pumpMessages() = 0;       // non-zero once closed or shut down

    // Fonts.
    virtual void setFontSize(int32_t size) = 0;
    virtual void setFontThickness(int32_t thickness) = 0;
    virtual void setFontType(int32_t edged) = 0;

    // Input. While replay keys are set, isKeyDown and readPad read them
    // instead of the devices (a replay, or a recording that feeds the game
    // exactly what it records).
    virtual int32_t isKeyDown(int32_t scanCode) = 0;
    virtual int32_t readPad(int32_t which) = 0;
    virtual void setReplayKeys(const KeySet* keys) = 0;   // nullptr: live devices
    virtual KeySet sampleDeviceKeys() = 0;                // keyboard and pad, now

    // Clock.
    virtual int32_t nowMilliseconds() = 0;    // 31-bit, wraps to 0
    virtual void waitMilliseconds(int32_t ms) = 0;
    virtual void waitForKey() = 0;

    // Pictures.
    virtual int32_t loadImage(const char* path, int32_t flags) = 0;
    virtual int32_t cutImage(int32_t x, int32_t y, int32_t w, int32_t h, int32_t image) = 0;
    virtual int32_t imageSize(int32_t image, int32_t* w, int32_t* h) = 0;
    virtual void setTransparentColour(int32_t r, int32_t g, int32_t b) = 0;

    // Sound.
    virtual void setSoundLoadMode(int32_t mode) = 0;
    virtual int32_t loadSound(const char* path, int32_t buffers, int32_t unused) = 0;
    virtual int32_t playSound(int32_t sound, int32_t playType, int32_t restart) = 0;
    virtual int32_t stopSound(int32_t sound, int32_t unused) = 0;
    virtual int32_t isSoundPlaying(int32_t sound) = 0;

    // Drawing into the back buffer; flipScreen shows it.
    virtual void setDrawTarget(int32_t target) = 0;
    virtual void clearScreen() = 0;
    virtual void flipScreen() = 0;
    virtual int32_t colour(int32_t r, int32_t g, int32_t b) = 0;
    virtual void drawBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t filled) = 0;
    virtual void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t thickness) = 0;
    virtual void drawOval(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t colour, int32_t filled, int32_t thickness) = 0;
    virtual void drawImage(int32_t x, int32_t y, int32_t image, int32_t transparent) = 0;
    virtual void drawImageMirrored(int32_t x, int32_t y, int32_t image, int32_t transparent) = 0;
    virtual void drawImageRotated(int32_t cx, int32_t cy, double scale, double angle, int32_t image,
                                  int32_t transparent, int32_t mirrorX, int32_t mirrorY) = 0;
    // Text is the game's own single-byte text (code page 932 for the few
    // non-ASCII characters); the kit decodes it.
    virtual void drawText(int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t edgeColour) = 0;
    void drawFormattedText(int32_t x, int32_t y, int32_t colour, const char* format, ...)
        __attribute__((format(printf, 5, 6)));

    // For the driver and tests: the last shown 480 x 420 picture as 0xRRGGBB
    // pixels, row by row; saving it as PNG; the file name behind a sound
    // handle; and the sounds started with playSound since the last call.
    virtual const std::vector<uint32_t>& shownPicture() const = 0;
    virtual bool savePicturePng(const std::string& path) const = 0;
    virtual std::string soundName(int32_t sound) const = 0;
    std::vector<int32_t> takeStartedSounds();

    // For the program's own screens and the layers it draws over the
    // game's picture. Each has a quiet default, so a kit without them
    // still works.
    // The picture being drawn, before flipScreen shows it.
    virtual const std::vector<uint32_t>& backPicture() const { return shownPicture(); }
    // A new image of w x h pixels 0xAARRGGBB (alpha 0 is see-through); -1
    // when it cannot be made.
    virtual int32_t makeImage(int32_t, int32_t, const std::vector<uint32_t>&) { return -1; }
    // The ring of pixels just outside an image's visible ones, blended over
    // the picture at alpha 0..255; mirrored left to right when asked.
    virtual void drawImageOutline(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
    // The text settings now (size, thickness, edged), so a layer drawn over
    // the game can put them back as the game left them.
    struct FontState {
        int32_t size = 16, thickness = 4, edged = 0;
    };
    virtual FontState fontState() const { return {}; }
    // Music and sound effects volume, each 0 (silent) to 10 (full).
    virtual void setVolumes(int32_t, int32_t) {}
    // The keyboard alone and the first pad's buttons, now.
    virtual DeviceState sampleDevices() { return DeviceState{sampleDeviceKeys(), 0, kPadKindGeneric, false}; }

protected:
    std::vector<int32_t> startedSounds_;
};
