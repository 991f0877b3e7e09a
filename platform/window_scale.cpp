#include "platform/window_scale.h"

#include <algorithm>
#include <cstddef>

#include "platform/canvas.h"

namespace {

constexpr int32_t kW = Canvas::kWidth, kH = Canvas::kHeight;

}  // namespace

int32_t windowScaleFor(PixelSize usable, PixelSize frame) {
    const int32_t w = usable.w - std::max(frame.w, 0), h = usable.h - std::max(frame.h, 0);
    return std::max(1, std::min(w / kW, h / kH));
}

PixelSize windowSizeFor(PixelSize usable, PixelSize frame) {
    const int32_t scale = windowScaleFor(usable, frame);
    return {kW * scale, kH * scale};
}

int32_t fitWindowScale(int32_t asked, PixelSize usable, PixelSize frame) {
    const int32_t largest = windowScaleFor(usable, frame);
    return asked > 0 && asked < largest ? asked : largest;
}

PixelRect pictureRectFor(PixelSize drawable) {
    if (drawable.w <= 0 || drawable.h <= 0) return {};
    int32_t w, h;
    if (drawable.w >= kW && drawable.h >= kH) {
        const int32_t scale = std::min(drawable.w / kW, drawable.h / kH);
        w = kW * scale, h = kH * scale;
    } else if (int64_t{drawable.w} * kH <= int64_t{drawable.h} * kW) {
        // Narrower than the picture's proportions: the width decides.
        w = drawable.w, h = static_cast<int32_t>(int64_t{drawable.w} * kH / kW);
    } else {
        h = drawable.h, w = static_cast<int32_t>(int64_t{drawable.h} * kW / kH);
    }
    w = std::max(w, 1), h = std::max(h, 1);
    return {(drawable.w - w) / 2, (drawable.h - h) / 2, w, h};
}

PixelSize shownDrawable(PixelSize output, PixelSize shown) {
    if (shown.w <= 0 || shown.h <= 0) return output;
    return {std::min(output.w, shown.w), std::min(output.h, shown.h)};
}

PictureScaling pictureScalingFor(PixelRect rect) {
    return rect.w < kW || rect.h < kH ? PictureScaling::Smooth : PictureScaling::Sharp;
}

namespace {

// The picture pixels each output pixel covers along one axis, with the
// length of each overlap. Lengths are counted in units of 1 / dst of a
// picture pixel, so that everything stays whole: output pixel i spans
// [i * src, (i + 1) * src), picture pixel j spans [j * dst, (j + 1) * dst),
// and the overlaps of one output pixel add up to src.
struct BoxTaps {
    std::vector<int32_t> from, count, start;   // per output pixel
    std::vector<int32_t> weights;              // all of them, in turn
};

BoxTaps boxTaps(int32_t src, int32_t dst) {
    BoxTaps t;
    for (int32_t i = 0; i < dst; ++i) {
        const int64_t lo = int64_t{i} * src, hi = lo + src;
        const int32_t from = static_cast<int32_t>(lo / dst);
        t.from.push_back(from);
        t.start.push_back(static_cast<int32_t>(t.weights.size()));
        for (int64_t j = from; j * dst < hi && j < src; ++j)
            t.weights.push_back(static_cast<int32_t>(std::min(hi, (j + 1) * dst) - std::max(lo, j * dst)));
        t.count.push_back(static_cast<int32_t>(t.weights.size()) - t.start.back());
    }
    return t;
}

}  // namespace

void shrinkPicture(const std::vector<uint32_t>& src, int32_t width, int32_t height, std::vector<uint32_t>& dst,
                   int32_t dstW, int32_t dstH) {
    dst.clear();
    if (width <= 0 || height <= 0 || dstW <= 0 || dstH <= 0 || dstW > width || dstH > height ||
        src.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return;
    const BoxTaps across = boxTaps(width, dstW), down = boxTaps(height, dstH);
    dst.resize(static_cast<size_t>(dstW) * static_cast<size_t>(dstH));
    // One output row at a time: down first, the picture rows it covers summed
    // per channel into one row (the weights add up to height), then across
    // (the weights add up to width). The total weight of an output pixel is
    // width * height; each sum is divided by it, rounded, through a
    // reciprocal that is exact while total * 256 * total < 2^48.
    const int64_t total64 = int64_t{width} * height;
    if (total64 >= (int64_t{1} << 20)) {
        dst.clear();
        return;
    }
    const int32_t total = static_cast<int32_t>(total64);
    const uint64_t reciprocal = ((uint64_t{1} << 48) + static_cast<uint64_t>(total) - 1) / static_cast<uint64_t>(total);
    auto divide = [&](int32_t sum) {
        return static_cast<uint32_t>((static_cast<uint64_t>(sum + total / 2) * reciprocal) >> 48);
    };
    std::vector<int32_t> row(static_cast<size_t>(width) * 3);
    for (int32_t y = 0; y < dstH; ++y) {
        std::fill(row.begin(), row.end(), 0);
        for (int32_t k = 0; k < down.count[static_cast<size_t>(y)]; ++k) {
            const int32_t w = down.weights[static_cast<size_t>(down.start[static_cast<size_t>(y)] + k)];
            const uint32_t* in = &src[static_cast<size_t>(down.from[static_cast<size_t>(y)] + k) * static_cast<size_t>(width)];
            int32_t* sum = row.data();
            for (int32_t x = 0; x < width; ++x, sum += 3) {
                const uint32_t p = in[x];
                sum[0] += static_cast<int32_t>(p >> 16 & 0xFF) * w;
                sum[1] += static_cast<int32_t>(p >> 8 & 0xFF) * w;
                sum[2] += static_cast<int32_t>(p & 0xFF) * w;
            }
        }
        uint32_t* out = &dst[static_cast<size_t>(y) * static_cast<size_t>(dstW)];
        for (int32_t x = 0; x < dstW; ++x) {
            int32_t r = 0, g = 0, b = 0;
            const int32_t* in = &row[static_cast<size_t>(across.from[static_cast<size_t>(x)]) * 3];
            const int32_t* w = &across.weights[static_cast<size_t>(across.start[static_cast<size_t>(x)])];
            for (int32_t k = 0; k < across.count[static_cast<size_t>(x)]; ++k, in += 3) {
                r += in[0] * w[k];
                g += in[1] * w[k];
                b += in[2] * w[k];
            }
            out[x] = divide(r) << 16 | divide(g) << 8 | divide(b);
        }
    }
}
