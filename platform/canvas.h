// The software picture the game is drawn into: a 480 x 420 RGB canvas, the
// images loaded for it, and text. The program owns one, the renderer draws
// into it, and the finished picture goes to the host (a window, the page, or
// nowhere when headless). Because every back end shows this one picture, a
// test or a tool sees exactly the picture a player sees.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/catalogue.h"

class TextRenderer;
struct TextMask;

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

// One drawing operation, as the canvas writes it down for a test that asks:
// "box 60 40 420 223 0 1", "text 66 70 16777215 0 \"HUH? ME?\"".
struct DrawCall {
    std::string op;            // clear box line oval image mirrored rotated text flip
                               // fontSize fontThickness fontType loadImage cut size transparent
    std::vector<int32_t> a;    // the integer arguments in call order
    double scale = 0, angle = 0;
    std::string text;          // the text drawn or the path loaded
    std::string str() const;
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
    // Every operation given an invalid or empty handle does nothing.
    int32_t loadImage(const std::string& path);
    // An image from pixels in memory (0xAARRGGBB, alpha 0 = see-through).
    int32_t addImage(int32_t w, int32_t h, std::vector<uint32_t> argb, const std::string& name);
    int32_t makeImage(int32_t w, int32_t h, const std::vector<uint32_t>& argb) { return addImage(w, h, argb, "(made)"); }
    int32_t cutImage(int32_t x, int32_t y, int32_t w, int32_t h, int32_t image);
    // 0 and the size, or -1 for an invalid handle.
    int32_t imageSize(int32_t image, int32_t* w, int32_t* h);
    // The colour that loads as see-through in pictures loaded after it is set.
    void setTransparentColour(int32_t r, int32_t g, int32_t b);
    // The rectangle and pixels behind a handle; nullptr when invalid or empty.
    const ImageView* view(int32_t image) const;
    const PixelSheet* sheetOf(const ImageView& v) const;

    // Drawing into the back picture, clipped to it. Colours are 0xRRGGBB;
    // colour() packs one, each part clamped to 0..255. A box's far corner
    // is exclusive; "transparent" draws skip the see-through pixels.
    static int32_t colour(int32_t r, int32_t g, int32_t b);
    void clear();
    void drawBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t filled);
    void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t thickness);
    void drawOval(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t colour, int32_t filled, int32_t thickness);
    void drawImage(int32_t x, int32_t y, int32_t image, int32_t transparent);
    void drawImageMirrored(int32_t x, int32_t y, int32_t image, int32_t transparent);
    void drawImageRotated(int32_t cx, int32_t cy, double scale, double angle, int32_t image, int32_t transparent,
                          int32_t mirrorX, int32_t mirrorY);
    // The ring of pixels just outside an image's visible ones, blended over
    // the picture at alpha 0..255; mirrored left to right when asked.
    void drawImageOutline(int32_t x, int32_t y, int32_t image, int32_t colour, int32_t alpha, int32_t mirrored);

    // Text in the default font (IPA Gothic); see canvas_text.cpp. Text is the
    // game's own single-byte text (code page 932 for the few non-ASCII
    // characters).
    void setFontSize(int32_t size);
    void setFontThickness(int32_t thickness);
    void setFontType(int32_t edged);
    // The text settings now, so a layer drawn over the game can put them
    // back as the game left them.
    struct FontState {
        int32_t size = 16, thickness = 4, edged = 0;
    };
    FontState fontState() const { return font_; }
    void drawText(int32_t x, int32_t y, const std::string& cp932, int32_t colour, int32_t edgeColour);
    // The same for UTF-8 text (the translations, and the program's screens).
    void drawUtf8Text(int32_t x, int32_t y, const std::string& utf8, int32_t colour, int32_t edgeColour);

    // The texts in the player's language that whoever draws looks up
    // (English when empty). The program sets them; drawing only reads them.
    const Catalogue& catalogue() const { return catalogue_; }
    void setCatalogue(Catalogue c) { catalogue_ = std::move(c); }
    void drawFormattedText(int32_t x, int32_t y, int32_t colour, const char* format, ...)
        __attribute__((format(printf, 5, 6)));

    // The back picture becomes the shown picture.
    void flip();
    const std::vector<uint32_t>& back() const { return back_; }
    const std::vector<uint32_t>& shown() const { return shown_; }
    bool saveShownPng(const std::string& path) const;

    // Plots one pixel, clipped; blends when alpha is below 255.
    void blend(int32_t x, int32_t y, uint32_t rgb, uint32_t alpha);

    // Writes down every drawing, text and image operation asked (tests);
    // an empty function writes down nothing.
    void recordInto(std::function<void(DrawCall)> record) { record_ = std::move(record); }

private:
    void plot(int32_t x, int32_t y, uint32_t rgb) {
        if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) back_[y * kWidth + x] = rgb;
    }
    void hspan(int32_t x1, int32_t x2, int32_t y, uint32_t rgb);   // x1..x2 inclusive
    void ovalRing(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t colour);
    void putSource(int32_t x, int32_t y, uint32_t argb, bool transparent);
    void box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, bool filled);
    void image(int32_t x, int32_t y, int32_t image, bool transparent, bool mirrored);
    void note(const char* op, std::vector<int32_t> a, std::string text = {}, double scale = 0, double angle = 0) {
        if (record_) record_(DrawCall{op, std::move(a), scale, angle, std::move(text)});
    }

    std::vector<uint32_t> back_, shown_;
    std::vector<PixelSheet> sheets_;
    std::vector<ImageView> images_;
    int64_t transparentColour_ = -1;   // 0xRRGGBB, or -1 for none
    void drawMask(int32_t x, int32_t y, const TextMask* m, uint32_t colour, uint32_t edgeColour);

    std::unique_ptr<TextRenderer> text_;
    Catalogue catalogue_;
    FontState font_;   // as the text starts
    std::function<void(DrawCall)> record_;
};

// Writes 0xRRGGBB pixels as a PNG file; false when it cannot be written.
bool savePixelsPng(const std::string& path, const uint32_t* pixels, int32_t width, int32_t height);
