// The window's arithmetic: how large the window opens on a screen, where
// the 480 x 420 picture goes inside whatever size the window has now, and
// how a picture shrunk below one-to-one keeps its thin lines. Pure
// functions, so the sizes of any screen can be tried without one.
#pragma once
#include <cstdint>
#include <vector>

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
// The scale a window opens at: the one asked when it fits the screen, the
// largest that does when it does not, and that one too for 0 (or less).
int32_t fitWindowScale(int32_t asked, PixelSize usable, PixelSize frame);

// Where the picture is drawn in a drawable of this size (in real pixels,
// which on a HiDPI screen are more than the window's points): the largest
// whole-number multiple that fits, centred; in a drawable smaller than the
// picture, the largest rectangle of the picture's proportions. The rest of
// the drawable stays black. An empty drawable gives an empty rectangle.
PixelRect pictureRectFor(PixelSize drawable);

// The part of the renderer's drawable (`output`, in real pixels) that the
// screen shows. SDL takes a fullscreen switch for granted and sizes the
// drawable for the whole screen at once, but the window itself changes only
// when the window manager makes it so, and without one never: the window
// on the screen (`shown`, its real size as the display server reports it)
// can be smaller than the drawable, and only its top left part is seen.
// An unknown `shown` ({0, 0}: a display server that cannot be asked) leaves
// the drawable as it is.
PixelSize shownDrawable(PixelSize output, PixelSize shown);

// How the picture is scaled into its rectangle: by whole numbers, each
// picture pixel a sharp square, at one-to-one and above; below it, smoothly,
// each screen pixel the average of the picture pixels it covers, so that no
// line or letter stroke drops out.
enum class PictureScaling { Sharp, Smooth };
PictureScaling pictureScalingFor(PixelRect rect);

// Shrinks a 0xRRGGBB picture of width x height into dstW x dstH (each at
// least 1 and at most the picture's size; `dst` is resized) with a box
// filter: every output pixel is the area-weighted average of the part of
// the picture it covers, rounded. A picture of the wrong size, or sizes out
// of range, give an empty `dst`.
void shrinkPicture(const std::vector<uint32_t>& src, int32_t width, int32_t height, std::vector<uint32_t>& dst,
                   int32_t dstW, int32_t dstH);
