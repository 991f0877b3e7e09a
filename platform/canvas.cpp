/*
 * Draws into a back buffer of kWidth by kHeight 0xRRGGBB pixels, and flip copies it to a shown
 * buffer that saveShownPng writes out. Loaded pictures become pixel sheets. An image handle,
 * counted from 1, names a view (a sheet plus a rectangle), so cutImage makes new handles without
 * copying pixels. Most public calls first pass their operation and arguments to note. Every
 * primitive ends in hspan, plot or blend, which skip pixels outside the picture. Long lines are
 * cut to the picture first, and ellipse rows come from an exact integer inside test.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/canvas_text.h"
#include "platform/file_bytes.h"
#include "platform/picture_decode.h"

namespace {

// Sheets keep alpha in the top byte; back-buffer pixels keep only these colour bits.
constexpr uint32_t kRgbMask = 0xFFFFFFu;

// Lines longer than this are first cut to the picture, so their length in
// pixels stays small whatever coordinates the game passes.
constexpr int64_t kLineMargin = 4096;
// Radii are capped so that the exact inside test cannot overflow.
constexpr int64_t kMaxRadius = int64_t{1} << 24;

// A picture larger than this on either side is refused before it is decoded:
// a damaged header can claim any size, and decoding would first claim the
// memory for it (30000 x 30000 pixels is gigabytes). The game's sheets are a
// few hundred pixels.
constexpr uint32_t kMaxPictureSide = 8192;

// Saturates, so a span end far outside the picture becomes the nearest int32 and hspan then clips
// it.
int32_t clampToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Half the width of an ellipse row: the largest dx with
// dx^2 ry^2 + dy^2 rx^2 <= rx^2 ry^2, or -1 outside the ellipse.
int64_t ovalHalfWidth(int64_t rx, int64_t ry, int64_t dy) {
    // Rows beyond the vertical radius hold no pixel; ovalRing relies on this -1 for the rows just
    // past the top and bottom.
    if (dy < -ry || dy > ry) return -1;
    // A flat ellipse is a single row of full width rx.
    if (ry == 0) return rx;
    using Wide = __int128;
    // Radii up to 2^24 make the four-factor products reach about 2^96, so the exact test needs
    // 128-bit integers.
    const Wide limit = Wide(rx) * rx * ry * ry;
    const Wide rowPart = Wide(dy) * dy * rx * rx;
    auto inside = [&](int64_t dx) { return Wide(dx) * dx * ry * ry + rowPart <= limit; };
    // A floating-point estimate is corrected by the exact test. For rx = ry = 5 and dy = 3: t =
    // 0.64 and the estimate is 4. Then inside(5) gives 625 + 225 > 625, so it does not grow, and
    // inside(4) gives 400 + 225 <= 625, so it stays at 4.
    const double t = 1.0 - static_cast<double>(dy) * static_cast<double>(dy) /
                               (static_cast<double>(ry) * static_cast<double>(ry));
    int64_t hw = static_cast<int64_t>(static_cast<double>(rx) * std::sqrt(std::max(0.0, t)));
    hw = std::clamp<int64_t>(hw, 0, rx);
    while (hw < rx && inside(hw + 1)) ++hw;
    while (hw > 0 && !inside(hw)) --hw;
    return hw;
}

}  // namespace

std::string DrawCall::str() const {
    std::ostringstream s;
    s << op;
    for (int32_t v : a) s << ' ' << v;
    if (op == "rotated") s << " scale " << scale << " angle " << angle;
    if (!text.empty() || op == "text") s << " \"" << text << '"';
    return s.str();
}

// Both buffers start black.
Canvas::Canvas()
    : back_(static_cast<size_t>(kWidth) * kHeight, 0), shown_(static_cast<size_t>(kWidth) * kHeight, 0) {}

Canvas::~Canvas() = default;

// ---- images ----

int32_t Canvas::loadImage(const std::string& path) {
    // The call is noted before the file is read, so a failed load still appears in the record.
    note("loadImage", {0}, path);
    std::vector<uint8_t> bytes;
    std::string error;
    if (!readFileBytes(path, bytes, error)) {
        std::fprintf(stderr, "pelkin: cannot load picture '%s': %s\n", path.c_str(), error.c_str());
        return -1;
    }
    uint32_t claimedW = 0, claimedH = 0;
    // Only the header is read here, so an oversized claim is refused before any decoding. If
    // pngHeaderSize cannot read a size, decodePng decides alone.
    if (pngHeaderSize(bytes, claimedW, claimedH) && (claimedW > kMaxPictureSide || claimedH > kMaxPictureSide)) {
        std::fprintf(stderr, "pelkin: cannot load picture '%s': it claims %u x %u pixels, more than %u a side\n",
                     path.c_str(), claimedW, claimedH, kMaxPictureSide);
        return -1;
    }
    int32_t w = 0, h = 0;
    std::vector<uint32_t> pixels;
    if (!decodePng(bytes, w, h, pixels, error)) {
        std::fprintf(stderr, "pelkin: cannot load picture '%s': not a readable PNG picture (%s)\n", path.c_str(),
                     error.c_str());
        return -1;
    }
    return addImage(w, h, std::move(pixels), path);
}

// Returns the new handle, which is the view count after the push, so the first picture gets 1. It
// returns -1 when the size is not positive or the pixel count does not match.
int32_t Canvas::addImage(int32_t w, int32_t h, std::vector<uint32_t> argb, const std::string& name) {
    if (w <= 0 || h <= 0 || argb.size() != static_cast<size_t>(w) * h) return -1;
    // The transparent colour applies to pictures loaded after it is set.
    if (transparentColour_ >= 0)
        for (uint32_t& p : argb)
            if ((p & kRgbMask) == static_cast<uint32_t>(transparentColour_)) p &= kRgbMask;
    PixelSheet sheet;
    sheet.width = w;
    sheet.height = h;
    sheet.argb = std::move(argb);
    sheet.path = name;
    sheets_.push_back(std::move(sheet));
    // The first view of a sheet covers it whole.
    images_.push_back({static_cast<int32_t>(sheets_.size()) - 1, 0, 0, w, h});
    return static_cast<int32_t>(images_.size());
}

const ImageView* Canvas::view(int32_t image) const {
    // Valid handles are 1..images_.size(); 0, negatives and larger numbers give nullptr.
    if (image < 1 || static_cast<size_t>(image) > images_.size()) return nullptr;
    return &images_[static_cast<size_t>(image) - 1];
}

const PixelSheet* Canvas::sheetOf(const ImageView& v) const { return &sheets_[static_cast<size_t>(v.sheet)]; }

// The rectangle is relative to the base view, so cuts of cuts add offsets: cutting x 16 from a
// view at sheet x 32 reads from sheet x 48. Returns -1 for an unknown handle or a rectangle
// outside the base.
int32_t Canvas::cutImage(int32_t x, int32_t y, int32_t w, int32_t h, int32_t image) {
    note("cut", {x, y, w, h, image});
    const ImageView* base = view(image);
    if (!base) return -1;
    // The copy is needed because the push_back below can move images_ and leave base dangling.
    const ImageView b = *base;   // images_ may grow below
    // 64-bit sums keep x + w from overflowing.
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || int64_t{x} + w > b.w || int64_t{y} + h > b.h) {
        PixelSheet& sheet = sheets_[static_cast<size_t>(b.sheet)];
        // A sheet reports a bad cut only once, however many bad cuts follow.
        if (!sheet.reportedBadCut) {
            sheet.reportedBadCut = true;
            std::fprintf(stderr,
                         "pelkin: picture '%s' (%d x %d) has no cell at x %d, y %d, %d x %d; such cells stay empty\n",
                         sheet.path.c_str(), b.w, b.h, x, y, w, h);
        }
        return -1;
    }
    images_.push_back({b.sheet, b.x + x, b.y + y, w, h});
    return static_cast<int32_t>(images_.size());
}

// Fills whichever pointers are non-null and returns 0, or -1 for an unknown handle.
int32_t Canvas::imageSize(int32_t image, int32_t* w, int32_t* h) {
    note("size", {image});
    const ImageView* v = view(image);
    if (!v) return -1;
    if (w) *w = v->w;
    if (h) *h = v->h;
    return 0;
}

void Canvas::setTransparentColour(int32_t r, int32_t g, int32_t b) {
    note("transparent", {r, g, b});
    // Each channel is clamped to 0..255 and packed as 0xRRGGBB.
    transparentColour_ = (std::clamp(r, 0, 255) << 16) | (std::clamp(g, 0, 255) << 8) | std::clamp(b, 0, 255);
}

// ---- drawing ----

int32_t Canvas::colour(int32_t r, int32_t g, int32_t b) {
    // Clamps each channel and packs it, so (300, 128, -5) gives 0xFF8000.
    return (std::clamp(r, 0, 255) << 16) | (std::clamp(g, 0, 255) << 8) | std::clamp(b, 0, 255);
}

void Canvas::clear() {
    note("clear", {});
    // Only the back buffer is blanked; the shown picture stays until the next flip.
    std::fill(back_.begin(), back_.end(), 0u);
}

// Off-picture pixels and alpha 0 are skipped, and alpha 255 or more replaces the pixel. Otherwise
// each channel is a rounded mix: source 255 over 0 at alpha 128 gives (32640 + 127) / 255 = 128.
void Canvas::blend(int32_t x, int32_t y, uint32_t rgb, uint32_t alpha) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || alpha == 0) return;
    uint32_t& d = back_[static_cast<size_t>(y) * kWidth + x];
    if (alpha >= 255) {
        d = rgb & kRgbMask;
        return;
    }
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t s = (rgb >> shift) & 0xFF, t = (d >> shift) & 0xFF;
        out |= ((s * alpha + t * (255 - alpha) + 127) / 255) << shift;
    }
    d = out;
}

// Fills x1..x2 inclusive after clipping both ends to the picture; a row off the picture, or an
// empty range after clipping, draws nothing.
void Canvas::hspan(int32_t x1, int32_t x2, int32_t y, uint32_t rgb) {
    if (y < 0 || y >= kHeight) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, kWidth - 1);
    if (x1 > x2) return;
    std::fill_n(back_.begin() + static_cast<ptrdiff_t>(y) * kWidth + x1, x2 - x1 + 1, rgb);
}

void Canvas::box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, bool filled) {
    // The corner (x2, y2) lies just outside the box, like a classic box.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Swapped corners are put in order first. A zero width or height draws nothing; box (10, 10,
    // 20, 15) covers x 10..19 and y 10..14.
    if (x1 == x2 || y1 == y2) return;
    const uint32_t rgb = colour & kRgbMask;
    const int32_t left = std::max(x1, 0), right = std::min<int64_t>(int64_t{x2} - 1, kWidth - 1);
    const int32_t top = std::max(y1, 0), bottom = std::min<int64_t>(int64_t{y2} - 1, kHeight - 1);
    if (left > right || top > bottom) return;
    if (filled) {
        for (int32_t y = top; y <= bottom; ++y) hspan(left, right, y, rgb);
        return;
    }
    // An edge is drawn only when its own row or column lies on the picture, so a box cut by the
    // left edge shows no side at column 0.
    if (y1 >= 0) hspan(left, right, y1, rgb);
    if (int64_t{y2} - 1 < kHeight) hspan(left, right, y2 - 1, rgb);
    for (int32_t y = top; y <= bottom; ++y) {
        if (x1 >= 0) plot(x1, y, rgb);
        if (int64_t{x2} - 1 < kWidth) plot(x2 - 1, y, rgb);
    }
}

void Canvas::drawBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t filled) {
    note("box", {x1, y1, x2, y2, colour, filled});
    box(x1, y1, x2, y2, static_cast<uint32_t>(colour), filled != 0);
}

void Canvas::drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colourValue, int32_t thickness) {
    note("line", {x1, y1, x2, y2, colourValue, thickness});
    const uint32_t colour = static_cast<uint32_t>(colourValue);
    const uint32_t rgb = colour & kRgbMask;
    int64_t ax = x1, ay = y1, bx = x2, by = y2;
    // Only a line with an endpoint more than kLineMargin outside the picture is cut first.
    auto far = [](int64_t v, int64_t size) { return v < -kLineMargin || v > size + kLineMargin; };
    if (far(ax, kWidth) || far(ay, kHeight) || far(bx, kWidth) || far(by, kHeight)) {
        // Cut the line to a box a little larger than the picture.
        double t0 = 0.0, t1 = 1.0;
        const double dx = static_cast<double>(bx - ax), dy = static_cast<double>(by - ay);
        // Each edge of the box, widened by 16 pixels, limits the segment parameter t to [t0, t1].
        // An edge the line runs parallel to rejects the line when it lies outside.
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {static_cast<double>(ax) + 16, static_cast<double>(kWidth + 16 - ax),
                             static_cast<double>(ay) + 16, static_cast<double>(kHeight + 16 - ay)};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0.0) {
                if (q[i] < 0) return;
                continue;
            }
            const double r = q[i] / p[i];
            if (p[i] < 0) t0 = std::max(t0, r);
            else t1 = std::min(t1, r);
        }
        // An empty parameter range means the line misses the box and nothing is drawn.
        if (t0 > t1) return;
        const int64_t nax = std::llround(static_cast<double>(ax) + t0 * dx);
        const int64_t nay = std::llround(static_cast<double>(ay) + t0 * dy);
        const int64_t nbx = std::llround(static_cast<double>(ax) + t1 * dx);
        const int64_t nby = std::llround(static_cast<double>(ay) + t1 * dy);
        ax = nax, ay = nay, bx = nbx, by = nby;
    }
    // Thickness is clamped to 1..64 and drawn as a square brush starting (t - 1) / 2 pixels before
    // the point: t = 4 covers ax - 1..ax + 2 and ay - 1..ay + 2.
    const int32_t t = std::clamp(thickness, 1, 64);
    const int32_t before = (t - 1) / 2;
    const int64_t dx = std::abs(bx - ax), dy = -std::abs(by - ay);
    const int64_t sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    // This is Bresenham's error form for every direction (dy is kept negative); both endpoints are
    // drawn.
    int64_t err = dx + dy;
    while (true) {
        if (t == 1) {
            plot(static_cast<int32_t>(ax), static_cast<int32_t>(ay), rgb);
        } else {
            for (int32_t j = 0; j < t; ++j)
                hspan(static_cast<int32_t>(ax) - before, static_cast<int32_t>(ax) - before + t - 1,
                      static_cast<int32_t>(ay) - before + j, rgb);
        }
        if (ax == bx && ay == by) break;
        const int64_t e2 = 2 * err;
        if (e2 >= dy) err += dy, ax += sx;
        if (e2 <= dx) err += dx, ay += sy;
    }
}

// Builds the outline row by row from each row's half width and those of its neighbours. For rx =
// ry = 5: row 0 has hw 5 and its neighbours 4, so only cx ± 5 is drawn. Row 5 has hw 0 and m = -1
// (row 6 lies outside), so s = 0 and its single centre pixel is drawn.
void Canvas::ovalRing(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint32_t rgb) {
    // A pixel of the outline is inside the ellipse with a 4-neighbour outside:
    // in row dy, the pixels beyond the narrower of the two neighbouring rows,
    // and always the two ends.
    const int64_t top = std::max<int64_t>(int64_t{cy} - ry, 0), bottom = std::min<int64_t>(int64_t{cy} + ry, kHeight - 1);
    for (int64_t y = top; y <= bottom; ++y) {
        const int64_t dy = y - cy;
        const int64_t hw = ovalHalfWidth(rx, ry, dy);
        const int64_t m = std::min(ovalHalfWidth(rx, ry, dy - 1), ovalHalfWidth(rx, ry, dy + 1));
        const int64_t s = std::min(hw, m + 1);
        hspan(clampToInt32(cx + s), clampToInt32(cx + hw), static_cast<int32_t>(y), rgb);
        hspan(clampToInt32(cx - hw), clampToInt32(cx - s), static_cast<int32_t>(y), rgb);
    }
}

void Canvas::drawOval(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t colourValue, int32_t filledValue,
                      int32_t thickness) {
    note("oval", {cx, cy, rx, ry, colourValue, filledValue, thickness});
    const uint32_t colour = static_cast<uint32_t>(colourValue);
    const bool filled = filledValue != 0;
    // Negative radii draw nothing. Radii past kMaxRadius are capped, which the 128-bit inside test
    // needs.
    if (rx < 0 || ry < 0) return;
    const uint32_t rgb = colour & kRgbMask;
    const int32_t crx = static_cast<int32_t>(std::min<int64_t>(rx, kMaxRadius));
    const int32_t cry = static_cast<int32_t>(std::min<int64_t>(ry, kMaxRadius));
    // A filled ellipse draws one span per row, from -hw to hw around cx.
    if (filled) {
        const int64_t top = std::max<int64_t>(int64_t{cy} - cry, 0);
        const int64_t bottom = std::min<int64_t>(int64_t{cy} + cry, kHeight - 1);
        for (int64_t y = top; y <= bottom; ++y) {
            const int64_t hw = ovalHalfWidth(crx, cry, y - cy);
            hspan(clampToInt32(cx - hw), clampToInt32(cx + hw), static_cast<int32_t>(y), rgb);
        }
        return;
    }
    const int32_t t = std::clamp(thickness, 1, 64);
    // Thickness draws concentric rings, each 1 pixel smaller in both radii, and stops once k
    // passes a radius.
    for (int32_t k = 0; k < t && k <= crx && k <= cry; ++k) ovalRing(cx, cy, crx - k, cry - k, rgb);
}

// Without transparency, alpha is dropped and the pixel is copied. With it, alpha 0 is skipped, 255
// is copied and anything between is blended.
void Canvas::putSource(int32_t x, int32_t y, uint32_t argb, bool transparent) {
    if (!transparent) {
        plot(x, y, argb & kRgbMask);
        return;
    }
    const uint32_t a = argb >> 24;
    if (a == 255) plot(x, y, argb & kRgbMask);
    else if (a != 0) blend(x, y, argb, a);
}

void Canvas::drawImage(int32_t x, int32_t y, int32_t handle, int32_t transparent) {
    note("image", {x, y, handle, transparent});
    image(x, y, handle, transparent != 0, false);
}

void Canvas::drawImageMirrored(int32_t x, int32_t y, int32_t handle, int32_t transparent) {
    note("mirrored", {x, y, handle, transparent});
    image(x, y, handle, transparent != 0, true);
}

// Only the part of the view that lands on the picture is visited, so x = -3 starts at image column
// 3; a mirrored view reads each row from its right end.
void Canvas::image(int32_t x, int32_t y, int32_t handle, bool transparent, bool mirrored) {
    const ImageView* v = view(handle);
    if (!v) return;
    const PixelSheet& sheet = *sheetOf(*v);
    const int64_t i0 = std::max<int64_t>(0, -int64_t{x}), i1 = std::min<int64_t>(v->w, int64_t{kWidth} - x);
    const int64_t j0 = std::max<int64_t>(0, -int64_t{y}), j1 = std::min<int64_t>(v->h, int64_t{kHeight} - y);
    for (int64_t j = j0; j < j1; ++j) {
        const uint32_t* row = &sheet.argb[static_cast<size_t>(v->y + j) * sheet.width + v->x];
        for (int64_t i = i0; i < i1; ++i) {
            const uint32_t p = row[mirrored ? v->w - 1 - i : i];
            putSource(static_cast<int32_t>(x + i), static_cast<int32_t>(y + j), p, transparent);
        }
    }
}

void Canvas::drawImageRotated(int32_t cx, int32_t cy, double scale, double angle, int32_t handle, int32_t transparentValue,
                              int32_t mirrorX, int32_t mirrorY) {
    note("rotated", {cx, cy, handle, transparentValue, mirrorX, mirrorY}, {}, scale, angle);
    const bool transparent = transparentValue != 0;
    const ImageView* v = view(handle);
    if (!v) return;
    // A scale that is not positive, or a scale or angle that is not finite, draws nothing.
    if (!(scale > 0.0) || !std::isfinite(scale) || !std::isfinite(angle)) return;
    const PixelSheet& sheet = *sheetOf(*v);
    // Each picture pixel's centre is carried back through the rotation and
    // the scale into the image, and takes the nearest image pixel.
    // Quarter turns land exactly on the pixel grid: no rounding residue.
    auto snap = [](double v) {
        // Rounding noise near 0 and ±1 is removed, so cos(pi/2), which comes out near 6e-17,
        // becomes exactly 0.
        if (std::abs(v) < 1e-12) return 0.0;
        if (std::abs(std::abs(v) - 1.0) < 1e-12) return std::copysign(1.0, v);
        return v;
    };
    const double c = snap(std::cos(angle)), s = snap(std::sin(angle));
    const double halfW = v->w / 2.0, halfH = v->h / 2.0;
    // The turning point: the centre pixel of an odd-sized image lands on
    // (cx, cy); an even-sized one is split evenly around it.
    const double centreX = cx + (v->w % 2) * 0.5, centreY = cy + (v->h % 2) * 0.5;
    // The scaled half-diagonal plus a 2 pixel margin bounds the pixels tested: a 16 by 16 image at
    // scale 2 tests within about 24.6 pixels of (cx, cy).
    const double reach = scale * std::sqrt(halfW * halfW + halfH * halfH) + 2.0;
    const int64_t x0 = std::max<int64_t>(0, static_cast<int64_t>(std::floor(cx - reach)));
    const int64_t x1 = std::min<int64_t>(kWidth - 1, static_cast<int64_t>(std::ceil(cx + reach)));
    const int64_t y0 = std::max<int64_t>(0, static_cast<int64_t>(std::floor(cy - reach)));
    const int64_t y1 = std::min<int64_t>(kHeight - 1, static_cast<int64_t>(std::ceil(cy + reach)));
    for (int64_t py = y0; py <= y1; ++py) {
        const double dy = static_cast<double>(py) + 0.5 - centreY;
        for (int64_t px = x0; px <= x1; ++px) {
            const double dx = static_cast<double>(px) + 0.5 - centreX;
            // Rotates the pixel's offset back by the angle, undoes the scale and moves into image
            // coordinates; pixels that fall outside the image are skipped.
            const double u = (dx * c + dy * s) / scale + halfW;
            const double w = (-dx * s + dy * c) / scale + halfH;
            if (u < 0.0 || w < 0.0 || u >= v->w || w >= v->h) continue;
            int32_t iu = static_cast<int32_t>(u), iv = static_cast<int32_t>(w);
            // Mirroring is applied to the sampled image pixel, after the rotation.
            if (mirrorX) iu = v->w - 1 - iu;
            if (mirrorY) iv = v->h - 1 - iv;
            const uint32_t p = sheet.argb[static_cast<size_t>(v->y + iv) * sheet.width + v->x + iu];
            putSource(static_cast<int32_t>(px), static_cast<int32_t>(py), p, transparent);
        }
    }
}

// ---- showing and saving ----

void Canvas::drawImageOutline(int32_t x, int32_t y, int32_t handle, int32_t colour, int32_t alpha, int32_t mirrored) {
    // Blends a one-pixel halo, not noted. Every pixel in the view's rectangle widened by one on
    // each side that is clear but has a solid 4-neighbour gets the colour, with alpha capped at
    // 255.
    if (alpha <= 0) return;
    const ImageView* v = view(handle);
    if (!v || v->w <= 0 || v->h <= 0) return;
    const PixelSheet* sheet = sheetOf(*v);
    const int32_t w = v->w, h = v->h;
    // Solid where the picture shows (alpha, and not the transparent colour
    // of loaded sprite sheets, which become alpha 0 when they load).
    auto solid = [&](int32_t i, int32_t j) {
        if (i < 0 || j < 0 || i >= w || j >= h) return false;
        const int32_t u = mirrored ? w - 1 - i : i;
        const size_t at = static_cast<size_t>(v->y + j) * sheet->width + v->x + u;
        // Only alpha decides solidity; the bounds check keeps a view from reading past its sheet's
        // pixels.
        return at < sheet->argb.size() && (sheet->argb[at] >> 24) != 0;
    };
    const uint32_t a = static_cast<uint32_t>(std::min(alpha, 255));
    for (int32_t j = -1; j <= h; ++j)
        for (int32_t i = -1; i <= w; ++i) {
            if (solid(i, j)) continue;
            if (solid(i - 1, j) || solid(i + 1, j) || solid(i, j - 1) || solid(i, j + 1))
                blend(x + i, y + j, static_cast<uint32_t>(colour) & 0xffffff, a);
        }
}

void Canvas::drawFormattedText(int32_t x, int32_t y, int32_t colour, const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    // Output longer than 511 characters is cut by vsnprintf.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    drawText(x, y, buffer, colour, 0);
}

void Canvas::flip() {
    note("flip", {});
    // The back buffer is kept, so later drawing lands on this frame unless clear runs first.
    shown_ = back_;
}

bool Canvas::saveShownPng(const std::string& path) const {
    // Writes the last flipped picture, not the back buffer.
    return savePixelsPng(path, shown_.data(), kWidth, kHeight);
}
