// What both kit back ends share: the software picture (images, drawing,
// text), the loaded sounds with their playback buffers on a millisecond
// clock, and the replay keys. A back end adds its window (or none), its
// devices and its clock.
#pragma once
#include <string>

#include "platform/canvas.h"
#include "platform/kit.h"
#include "platform/sound_bank.h"

class CanvasKit : public Kit {
public:
    void setScreenMode(int32_t width, int32_t height, int32_t depth, int32_t hz) override;
    void setWindowIcon(int32_t) override {}
    void setWindowed(int32_t windowed) override { windowed_ = windowed; }
    void setWindowTitle(const char* title) override { title_ = title ? title : ""; }
    void setLogFileEnabled(int32_t) override {}

    void setFontSize(int32_t size) override { canvas_.setFontSize(size), font_.size = size; }
    void setFontThickness(int32_t thickness) override { canvas_.setFontThickness(thickness), font_.thickness = thickness; }
    void setFontType(int32_t edged) override { canvas_.setFontType(edged), font_.edged = edged; }
    FontState fontState() const override { return font_; }

    int32_t isKeyDown(int32_t scanCode) override;
    int32_t readPad(int32_t which) override;
    void setReplayKeys(const KeySet* keys) override;

    int32_t loadImage(const char* path, int32_t flags) override;
    int32_t cutImage(int32_t x, int32_t y, int32_t w, int32_t h, int32_t image) override;
    int32_t imageSize(int32_t image, int32_t* w, int32_t* h) override;
    void setTransparentColour(int32_t r, int32_t g, int32_t b) override;

    void setSoundLoadMode(int32_t mode) override { soundLoadMode_ = mode; }
    int32_t loadSound(const char* path, int32_t buffers, int32_t unused) override;
    int32_t playSound(int32_t sound, int32_t playType, int32_t restart) override;
    int32_t stopSound(int32_t sound, int32_t unused) override;
    int32_t isSoundPlaying(int32_t sound) override;

    void setDrawTarget(int32_t) override {}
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

    const std::vector<uint32_t>& shownPicture() const override { return canvas_.shown(); }
    bool savePicturePng(const std::string& path) const override { return canvas_.saveShownPng(path); }
    std::string soundName(int32_t sound) const override;

    const std::vector<uint32_t>& backPicture() const override { return canvas_.back(); }
    int32_t makeImage(int32_t w, int32_t h, const std::vector<uint32_t>& argb) override;
    void drawImageOutline(int32_t x, int32_t y, int32_t image, int32_t colour, int32_t alpha,
                          int32_t mirrored) override;

protected:
    // Keys and pad of the devices now, as scan codes.
    virtual KeySet deviceKeys() = 0;
    // Shows the picture that flipScreen made current.
    virtual void present() {}
    // A back end with a sound device makes its players for a loaded sound;
    // false (with `error`) when it cannot.
    virtual bool attachSound(int32_t, std::string&) { return true; }
    // Shuts the picture and sound parts down; drawing does nothing after it.
    void closeCanvas();

    Canvas canvas_;
    SoundBank sounds_;
    bool closed_ = false;        // kitEnd ran
    int32_t soundLoadMode_ = 0;
    int32_t windowed_ = 1;
    std::string title_;
    FontState font_;   // as the canvas's text starts

private:
    bool replaying_ = false;
    KeySet replayKeys_;
};
