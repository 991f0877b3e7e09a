// The software picture both kit back ends draw into: a 480 x 420 RGB
// canvas, the images loaded for it, and text. The window back end uploads
// the shown picture to the screen; the headless one just keeps it. Because
// both draw with this one piece of code, a test or a tool sees exactly the
// picture a player sees.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TextRenderer;

// Pixels of a loaded picture, 0xAARRGGBB. Alpha 0 marks a see-through pixel
// (the transparent colour, or a transparent pixel of the file).
struct PixelSheet {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> argb;
    std::string path;
    bool reportedBadCut = false;
};

// An image handle's rectangle of a sheet (a cut image shares the pixels).
struct ImageView {
    int32_t sheet = -1;
    int32_t x = 0, y = 0, w = 0, h = 0;
};

class Canvas {
public:
    static constexpr int32_t kWidth = 480, kHeight = 420;

    Canvas();
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Images. Handles are 1, 2, 3...; -1 is a failed load, 0 the empty handle.
    // A failed load writes one line to standard error naming the file.
    int32_t loadImage(const std::string& path);
    // An image from pixels in memory (0xAARRGGBB, alpha 0 = see-through).
    int32_t addImage(int32_t w, int32_t h, std::vector<uint32_t> argb, const std::string& name);
    int32_t cutImage(int32_t x, int32_t y, int32_t w, int32_t h, int32_t image);
    int32_t imageSize(int32_t image, int32_t* w, int32_t* h) const;
    void setTransparentColour(int32_t r, int32_t g, int32_t b);
    // The rectangle and pixels behind a handle; nullptr when invalid or empty.
    const ImageView* view(int32_t image) const;
    const PixelSheet* sheetOf(const ImageView& v) const;

    // Drawing into the back picture, clipped to it. Colours are 0xRRGGBB.
    void clear();
    void box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, bool filled);
    void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t thickness);
    void oval(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t colour, bool filled, int32_t thickness);
    int32_t image(int32_t x, int32_t y, int32_t image, bool transparent, bool mirrored);
    int32_t imageRotated(int32_t cx, int32_t cy, double scale, double angle, int32_t image, bool transparent,
                         bool mirrorX, bool mirrorY);

    // Text in the default font (IPA Gothic); see canvas_text.cpp.
    void setFontSize(int32_t size);
    void setFontThickness(int32_t thickness);
    void setFontType(int32_t edged);
    void text(int32_t x, int32_t y, const std::string& cp932, uint32_t colour, uint32_t edgeColour);
    // Frees the fonts (the kit's shutdown); text draws nothing afterwards.
    void closeFonts();

    // The back picture becomes the shown picture.
    void flip();
    const std::vector<uint32_t>& back() const { return back_; }
    const std::vector<uint32_t>& shown() const { return shown_; }
    bool saveShownPng(const std::string& path) const;

    // Plots one pixel, clipped; blends when alpha is below 255.
    void blend(int32_t x, int32_t y, uint32_t rgb, uint32_t alpha);

private:
    void plot(int32_t x, int32_t y, uint32_t rgb) {
        if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) back_[y * kWidth + x] = rgb;
    }
    void hspan(int32_t x1, int32_t x2, int32_t y, uint32_t rgb);   // x1..x2 inclusive
    void ovalRing(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t colour);
    void putSource(int32_t x, int32_t y, uint32_t argb, bool transparent);

    std::vector<uint32_t> back_, shown_;
    std::vector<PixelSheet> sheets_;
    std::vector<ImageView> images_;
    int64_t transparentColour_ = -1;   // 0xRRGGBB, or -1 for none
    std::unique_ptr<TextRenderer> text_;
};

// Writes 0xRRGGBB pixels as a PNG file; false when it cannot be written.
bool savePixelsPng(const std::string& path, const uint32_t* pixels, int32_t width, int32_t height);
