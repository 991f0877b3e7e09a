/*
 * Writes a 0xRRGGBB picture into a caller-owned pixel buffer at a whole-number scale. blitPicture
 * compares each row with the shown copy, scales only changed rows into a scratch row, streams it
 * `scale` times into the target, and records one rectangle per run of changed rows. fillAround
 * blackens everything outside a rectangle.
 */
#include "platform/sdl/picture_blit.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The pitch is in bytes and may exceed four times the width, so rows are found by byte offset; the
// 64-bit product keeps a large y * pitch from overflowing.
uint32_t* rowOf(const PixelTarget& to, int32_t y) {
    return reinterpret_cast<uint32_t*>(to.pixels + static_cast<int64_t>(y) * to.pitch);
}

// Copies n pixels into the window's pixels without reading those into the
// cache first: they are written once a frame and read only by the display
// server, and on a busy machine the reads cost as much again as the writes.
void streamPixels(uint32_t* to, const uint32_t* from, int32_t n) {
#if defined(__SSE2__)
    int32_t i = 0;
    // Plain copies run until the destination is 16-byte aligned, as _mm_stream_si128 requires; the
    // source is read unaligned, and a tail of fewer than four pixels is copied plainly.
    for (; i < n && (reinterpret_cast<uintptr_t>(to + i) & 15) != 0; ++i) to[i] = from[i];
    for (; i + 4 <= n; i += 4)
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
    for (; i < n; ++i) to[i] = from[i];
#else
    std::memcpy(to, from, static_cast<size_t>(n) * 4);
#endif
}

// One screen row of a picture row: each pixel `scale` times.
void scaleRow(const uint32_t* in, int32_t width, int32_t scale, uint32_t opaque, uint32_t* out) {
    if (scale == 1) {
        for (int32_t px = 0; px < width; ++px) out[px] = in[px] | opaque;
    } else if (scale == 2) {
        for (int32_t px = 0; px < width; ++px) out[2 * px] = out[2 * px + 1] = in[px] | opaque;
    } else {
        for (int32_t px = 0; px < width; ++px, out += scale) std::fill(out, out + scale, in[px] | opaque);
    }
}

}  // namespace

void blitPicture(const uint32_t* picture, int32_t width, int32_t height, int32_t scale, const PixelTarget& to,
                 int32_t x, int32_t y, std::vector<uint32_t>* shown, std::vector<PixelRect>& changed) {
    if (!picture || !to.pixels || width <= 0 || height <= 0 || scale < 1) return;
    // 64-bit sums keep x + width * scale from overflowing; a picture reaching past the target
    // draws nothing rather than a clipped part.
    if (x < 0 || y < 0 || int64_t{x} + int64_t{width} * scale > to.size.w ||
        int64_t{y} + int64_t{height} * scale > to.size.h)
        return;
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height);
    // A shown copy of the wrong size is ignored, so every row counts as changed.
    if (shown && shown->size() != size) shown = nullptr;
    const int32_t rowPixels = width * scale;
    std::vector<uint32_t> row(static_cast<size_t>(rowPixels));
    int32_t runStart = -1;
    // Closes the run ending before row py: rows 3 to 5 changed at scale 2 and y 10 give a
    // rectangle at y 16, height 6.
    auto endRun = [&](int32_t py) {
        if (runStart >= 0) changed.push_back({x, y + runStart * scale, rowPixels, (py - runStart) * scale});
        runStart = -1;
    };
    for (int32_t py = 0; py < height; ++py) {
        const uint32_t* in = picture + static_cast<size_t>(py) * static_cast<size_t>(width);
        if (shown) {
            uint32_t* before = shown->data() + static_cast<size_t>(py) * static_cast<size_t>(width);
            if (std::memcmp(before, in, static_cast<size_t>(width) * 4) == 0) {
                endRun(py);
                continue;
            }
            std::memcpy(before, in, static_cast<size_t>(width) * 4);
        }
        if (runStart < 0) runStart = py;
        scaleRow(in, width, scale, to.opaque, row.data());
        for (int32_t k = 0; k < scale; ++k) streamPixels(rowOf(to, y + py * scale + k) + x, row.data(), rowPixels);
    }
    endRun(height);
#if defined(__SSE2__)
    _mm_sfence();   // the streamed pixels are out before the display server is told
#endif
}

void fillAround(const PixelTarget& to, PixelRect keep) {
    if (!to.pixels) return;
    // Black here is only the alpha bits, every colour bit zero.
    const uint32_t black = to.opaque;
    const int32_t x0 = std::clamp(keep.x, 0, to.size.w), x1 = std::clamp(keep.x + keep.w, x0, to.size.w);
    const int32_t y0 = std::clamp(keep.y, 0, to.size.h), y1 = std::clamp(keep.y + keep.h, y0, to.size.h);
    for (int32_t y = 0; y < to.size.h; ++y) {
        uint32_t* row = rowOf(to, y);
        // x1 == x0 means keep has no width inside the target, so the whole row is painted.
        if (y < y0 || y >= y1 || x1 == x0) {
            std::fill(row, row + to.size.w, black);
        } else {
            std::fill(row, row + x0, black);
            std::fill(row + x1, row + to.size.w, black);
        }
    }
}
