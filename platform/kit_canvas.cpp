/*
 * Adapts the kit's integer calls to the software canvas and the sound bank, turning their results
 * into handles or -1. Once closeCanvas sets closed_, drawing calls do nothing and loading,
 * cutting, sizing and sound calls return -1. Colour, key and replay calls keep working after that.
 * Key reads come from the replay key set while one is given, else from the live devices, so
 * isKeyDown and readPad read the same source. Each sound played is queued in startedSounds_ for
 * takeStartedSounds.
 */
#include "platform/kit_canvas.h"

#include <algorithm>
#include <cstdio>

#include "platform/keys.h"

void CanvasKit::setScreenMode(int32_t, int32_t, int32_t, int32_t) {
    // The picture is always 480 x 420; the colour depth and the refresh rate
    // of the request do not change how it is drawn.
}

// ---- input ----

void CanvasKit::setReplayKeys(const KeySet* keys) {
    // The keys are copied, so the pointer need not outlive the call; nullptr goes back to the live
    // devices.
    replaying_ = keys != nullptr;
    if (keys) replayKeys_ = *keys;
}

int32_t CanvasKit::isKeyDown(int32_t scanCode) {
    // Scan codes outside 0..255 read as not held rather than indexing past down[256].
    if (scanCode < 0 || scanCode > 255) return 0;
    if (replaying_) return replayKeys_.down[scanCode] ? 1 : 0;
    return deviceKeys().down[scanCode] ? 1 : 0;
}

int32_t CanvasKit::readPad(int32_t) {
    // The pad number is ignored: the bits come from the same key set isKeyDown reads.
    return padBitsFromKeys(replaying_ ? replayKeys_ : deviceKeys());
}

// ---- pictures ----

int32_t CanvasKit::loadImage(const char* path, int32_t) {
    if (closed_ || !path) return -1;
    return canvas_.loadImage(path);
}

int32_t CanvasKit::cutImage(int32_t x, int32_t y, int32_t w, int32_t h, int32_t image) {
    if (closed_) return -1;
    return canvas_.cutImage(x, y, w, h, image);
}

int32_t CanvasKit::imageSize(int32_t image, int32_t* w, int32_t* h) {
    if (closed_) return -1;
    return canvas_.imageSize(image, w, h);
}

void CanvasKit::setTransparentColour(int32_t r, int32_t g, int32_t b) { canvas_.setTransparentColour(r, g, b); }

// ---- sound ----

int32_t CanvasKit::loadSound(const char* path, int32_t buffers, int32_t) {
    if (closed_ || !path) return -1;
    std::string error;
    // Both a failed load and a failed attach fall through to the message below, with error set by
    // whichever failed.
    const int32_t handle = sounds_.load(path, soundLoadMode_, buffers, error);
    if (handle > 0 && attachSound(handle, error)) {
        SoundClip* c = sounds_.clip(handle);
        // Streamed clips keep their bytes.
        if (!c->streamed) {   // decoded at load: the file bytes are not needed
            c->bytes.clear();
            c->bytes.shrink_to_fit();
        }
        return handle;
    }
    std::fprintf(stderr, "pelkin: cannot load sound '%s': %s\n", path, error.c_str());
    return -1;
}

int32_t CanvasKit::playSound(int32_t sound, int32_t playType, int32_t restart) {
    // An unknown handle returns -1 and is not recorded as started.
    if (closed_ || !sounds_.clip(sound)) return -1;
    sounds_.play(sound, playType, restart, nowMilliseconds());
    startedSounds_.push_back(sound);
    return 0;
}

int32_t CanvasKit::stopSound(int32_t sound, int32_t) {
    if (closed_) return -1;
    return sounds_.stop(sound);
}

int32_t CanvasKit::isSoundPlaying(int32_t sound) {
    if (closed_) return -1;
    return sounds_.isPlaying(sound, nowMilliseconds());
}

std::string CanvasKit::soundName(int32_t sound) const {
    const SoundClip* c = sounds_.clip(sound);
    return c ? c->name : std::string();
}

// ---- drawing ----

void CanvasKit::clearScreen() {
    if (!closed_) canvas_.clear();
}

void CanvasKit::flipScreen() {
    if (closed_) return;
    canvas_.flip();
    // The canvas finishes its frame before present hands it on.
    present();
}

int32_t CanvasKit::colour(int32_t r, int32_t g, int32_t b) {
    // Each channel is clamped first: (300, -5, 128) gives 0xFF0080.
    return (std::clamp(r, 0, 255) << 16) | (std::clamp(g, 0, 255) << 8) | std::clamp(b, 0, 255);
}

void CanvasKit::drawBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t filled) {
    if (!closed_) canvas_.box(x1, y1, x2, y2, static_cast<uint32_t>(colour), filled != 0);
}

void CanvasKit::drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t thickness) {
    if (!closed_) canvas_.line(x1, y1, x2, y2, static_cast<uint32_t>(colour), thickness);
}

void CanvasKit::drawOval(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t colour, int32_t filled,
                         int32_t thickness) {
    if (!closed_) canvas_.oval(cx, cy, rx, ry, static_cast<uint32_t>(colour), filled != 0, thickness);
}

void CanvasKit::drawImage(int32_t x, int32_t y, int32_t image, int32_t transparent) {
    if (!closed_) canvas_.image(x, y, image, transparent != 0, false);
}

void CanvasKit::drawImageMirrored(int32_t x, int32_t y, int32_t image, int32_t transparent) {
    if (!closed_) canvas_.image(x, y, image, transparent != 0, true);
}

void CanvasKit::drawImageRotated(int32_t cx, int32_t cy, double scale, double angle, int32_t image,
                                 int32_t transparent, int32_t mirrorX, int32_t mirrorY) {
    if (!closed_) canvas_.imageRotated(cx, cy, scale, angle, image, transparent != 0, mirrorX != 0, mirrorY != 0);
}

void CanvasKit::drawText(int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t edgeColour) {
    if (!closed_) canvas_.text(x, y, text, static_cast<uint32_t>(colour), static_cast<uint32_t>(edgeColour));
}

int32_t CanvasKit::makeImage(int32_t w, int32_t h, const std::vector<uint32_t>& argb) {
    if (closed_) return -1;
    return canvas_.addImage(w, h, argb, "(made)");
}

void CanvasKit::drawImageOutline(int32_t x, int32_t y, int32_t image, int32_t colour, int32_t alpha,
                                 int32_t mirrored) {
    // An alpha of zero or less draws nothing; above 255 it is capped below.
    if (closed_ || alpha <= 0) return;
    const ImageView* v = canvas_.view(image);
    if (!v || v->w <= 0 || v->h <= 0) return;
    const PixelSheet* sheet = canvas_.sheetOf(*v);
    const int32_t w = v->w, h = v->h;
    // Solid where the picture shows (alpha, and not the transparent colour
    // of loaded sprite sheets, which become alpha 0 when they load).
    auto solid = [&](int32_t i, int32_t j) {
        if (i < 0 || j < 0 || i >= w || j >= h) return false;
        const int32_t u = mirrored ? w - 1 - i : i;
        // Views are rectangles in a shared sheet, hence the sheet's width as stride; mirrored
        // reads column w - 1 - i, so with w = 8, i = 0 reads 7.
        const size_t at = static_cast<size_t>(v->y + j) * sheet->width + v->x + u;
        return at < sheet->argb.size() && (sheet->argb[at] >> 24) != 0;
    };
    const uint32_t a = static_cast<uint32_t>(std::min(alpha, 255));
    // The loop runs one pixel past each edge, so a ring can surround the picture. A pixel is
    // blended when it is not solid but a neighbour above, below, left or right is.
    for (int32_t j = -1; j <= h; ++j)
        for (int32_t i = -1; i <= w; ++i) {
            if (solid(i, j)) continue;
            if (solid(i - 1, j) || solid(i + 1, j) || solid(i, j - 1) || solid(i, j + 1))
                canvas_.blend(x + i, y + j, static_cast<uint32_t>(colour) & 0xffffff, a);
        }
}

void CanvasKit::closeCanvas() {
    closed_ = true;
    canvas_.closeFonts();
}
