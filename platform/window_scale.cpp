#include "platform/window_scale.h"

#include <algorithm>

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
