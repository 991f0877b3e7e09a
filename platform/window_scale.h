// The window's arithmetic: how large the window opens on a screen, and where
// the 480 x 420 picture goes inside whatever size the window has now. Pure
// functions, so the sizes of any screen can be tried without one.
#pragma once
#include <cstdint>

struct PixelSize {
    int32_t w = 0, h = 0;
    bool operator==(const PixelSize&) const = default;
};

struct PixelRect {
    int32_t x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// The largest whole-number multiple of the picture that fits the usable
// area of the screen (never less than 1), together with the window's frame
// (title bar and borders, 0 when unknown).
int32_t windowScaleFor(PixelSize usable, PixelSize frame);
PixelSize windowSizeFor(PixelSize usable, PixelSize frame);

// Where the picture is drawn in a drawable of this size (in real pixels,
// which on a HiDPI screen are more than the window's points): the largest
// whole-number multiple that fits, centred; in a drawable smaller than the
// picture, the largest rectangle of the picture's proportions. The rest of
// the drawable stays black. An empty drawable gives an empty rectangle.
PixelRect pictureRectFor(PixelSize drawable);
