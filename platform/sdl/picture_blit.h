// The picture copied straight into a window's own pixels (32 bits a pixel,
// 0xRRGGBB in the low bytes), for a window drawn without a graphics card:
// scaled by a whole number, each picture pixel a sharp square, and only the
// rows that changed since the last picture; and the black around it. No SDL
// here: the window hands over its pixels.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/window_scale.h"

// Where the pixels go: `pitch` bytes from one row to the next; `opaque` is
// ORed into every pixel written (the alpha bits of a format that has them).
struct PixelTarget {
    uint8_t* pixels = nullptr;
    int32_t pitch = 0;
    PixelSize size;
    uint32_t opaque = 0;
};

// Copies a width x height 0xRRGGBB picture into the target with its top left
// corner at (x, y), each picture pixel a `scale` x `scale` square (scale >=
// 1); nothing when the scaled picture does not lie inside the target.
// With `shown` (the picture the target shows there now, width x height),
// only the rows that differ from it are copied, and `shown` becomes the
// picture. The rectangles of the target that changed are added to `changed`
// (one for each run of changed rows).
void blitPicture(const uint32_t* picture, int32_t width, int32_t height, int32_t scale, const PixelTarget& to,
                 int32_t x, int32_t y, std::vector<uint32_t>* shown, std::vector<PixelRect>& changed);
// Paints every pixel of the target outside `keep` black.
void fillAround(const PixelTarget& to, PixelRect keep);
