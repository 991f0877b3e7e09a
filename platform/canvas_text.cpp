#include "platform/canvas_text.h"

#include <algorithm>
#include <cstdio>

#include "platform/canvas.h"
#include "platform/catalogue.h"
#include "platform/font_atlas.h"
#include "platform/text_cp932.h"

namespace {

// A frame draws a handful of texts; a few hundred masks cover every screen.
constexpr size_t kMaxCachedMasks = 512;
constexpr int32_t kMinSize = 4, kMaxSize = 200;

int32_t floor64(int64_t v) { return static_cast<int32_t>(v >> 6); }


}  // namespace

// The layout of one line: glyphs follow each other by their advances, in
// 1/64 pixels, from the pen position 0; a glyph's picture is placed at the
// whole pixel left of its pen position, its top `top` pixels above the
// baseline, which lies `ascent` pixels below the top of the line. The mask
// spans the measuring boxes of all glyphs, the line's height (ascent plus
// descent) and the pen's end; a glyph reaching left of or above the line
// shifts everything right or down. Pictures are combined by OR and clipped
// to the mask.
bool layoutText(const fontatlas::Face& face, const std::string& utf8, TextMask& mask) {
    struct Placed {
        const fontatlas::Glyph* glyph;
        int64_t x;
    };
    std::vector<Placed> placed;
    int64_t pen = 0;
    int64_t minX = 0, maxX = 0, minY = 0, maxY = face.height;
    for (size_t i = 0; i < utf8.size();) {
        const uint32_t cp = nextCodePoint(utf8, i);
        if (cp == 0) break;   // the text ends at a NUL
        const fontatlas::Glyph* g = face.find(cp);
        if (!g) g = face.find(0xFFFD);
        if (!g) continue;
        placed.push_back({g, pen});
        const int64_t boxX = floor64(pen) + g->boxLeft, boxY = int64_t{face.ascent} - g->boxTop;
        minX = std::min(minX, boxX);
        maxX = std::max(maxX, boxX + g->boxWidth);
        minY = std::min(minY, boxY);
        maxY = std::max(maxY, boxY + g->boxRows);
        pen += g->advance;
    }
    maxX = std::max<int64_t>(maxX, floor64(pen));
    const int64_t w = maxX - minX, h = maxY - minY;
    if (w <= 0 || h <= 0 || w > 1 << 15 || h > 1 << 15) return false;
    const int64_t startX = -minX, startY = -minY;
    mask.w = static_cast<int32_t>(w);
    mask.h = static_cast<int32_t>(h);
    mask.coverage.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (const Placed& p : placed) {
        const fontatlas::Glyph& g = *p.glyph;
        const int64_t gx = startX + floor64(p.x) + g.left, gy = startY + face.ascent - g.top;
        for (int32_t y = 0; y < g.rows; ++y) {
            const int64_t my = gy + y;
            if (my < 0 || my >= h) continue;
            for (int32_t x = 0; x < g.width; ++x) {
                const int64_t mx = gx + x;
                if (mx >= 0 && mx < w && g.pixel(x, y)) mask.coverage[static_cast<size_t>(my * w + mx)] = 255;
            }
        }
    }
    return true;
}

TextRenderer::TextRenderer() : TextRenderer(fontatlas::kData, fontatlas::kDataSize) {}

TextRenderer::TextRenderer(const unsigned char* bytes, size_t size) : bytes_(bytes), byteCount_(size) {}

TextRenderer::~TextRenderer() { close(); }

void TextRenderer::close() {
    masks_.clear();
    atlas_.reset();
    closed_ = true;
}

const fontatlas::Face* TextRenderer::face(int32_t size, bool bold) {
    if (closed_ || fontMissing_) return nullptr;
    if (!atlas_) {
        atlas_ = std::make_unique<fontatlas::Atlas>();
        std::string error;
        if (!fontatlas::parse(bytes_, byteCount_, *atlas_, error)) {
            std::fprintf(stderr, "pelkin: the game's font atlas is %s; text is not drawn\n", error.c_str());
            fontMissing_ = true;
            return nullptr;
        }
        if (atlas_->faces.empty()) {
            std::fprintf(stderr,
                         "pelkin: font 'ipag.ttf' was not found when the game was built (install "
                         "fonts-ipafont-gothic and build again); text is not drawn\n");
            fontMissing_ = true;
            return nullptr;
        }
    }
    const fontatlas::Face* f = atlas_->face(size, bold);
    if (f && f->size != size && reportedSizes_.insert(int64_t{size} * 2 + (bold ? 1 : 0)).second)
        std::fprintf(stderr, "pelkin: the font atlas has no %stext of size %d; it is drawn at size %d\n",
                     bold ? "bold " : "", size, f->size);
    return f;
}

const TextMask* TextRenderer::render(const std::string& cp932) { return renderText(cp932, false); }

const TextMask* TextRenderer::renderUtf8(const std::string& utf8) { return renderText(utf8, true); }

const TextMask* TextRenderer::renderText(const std::string& text, bool utf8) {
    if (text.empty() || closed_ || fontMissing_) return nullptr;
    const int32_t size = std::clamp(size_, kMinSize, kMaxSize);
    // Thickness 4 is the normal stroke; 5 and more are drawn bold.
    const bool bold = thickness_ >= 5;
    std::string key = std::to_string(size * 2 + (bold ? 1 : 0)) + (utf8 ? 'u' : ':') + text;
    if (auto it = masks_.find(key); it != masks_.end()) return it->second.w > 0 ? &it->second : nullptr;

    const fontatlas::Face* f = face(size, bold);
    if (!f) return nullptr;
    if (masks_.size() >= kMaxCachedMasks) masks_.clear();
    TextMask& mask = masks_[key];
    const bool laidOut = utf8 ? isUtf8(text) && layoutText(*f, text, mask) : layoutText(*f, cp932ToUtf8(text), mask);
    if (!laidOut) mask = TextMask{};   // nothing to draw
    return mask.w > 0 ? &mask : nullptr;
}

// ---- the canvas's text operations ----

void Canvas::setFontSize(int32_t size) {
    note("fontSize", {size});
    font_.size = size;
    if (!text_) text_ = std::make_unique<TextRenderer>();
    text_->setSize(size);
}

void Canvas::setFontThickness(int32_t thickness) {
    note("fontThickness", {thickness});
    font_.thickness = thickness;
    if (!text_) text_ = std::make_unique<TextRenderer>();
    text_->setThickness(thickness);
}

void Canvas::setFontType(int32_t edged) {
    note("fontType", {edged});
    font_.edged = edged;
    if (!text_) text_ = std::make_unique<TextRenderer>();
    text_->setEdged(edged == 1);
}

void Canvas::drawText(int32_t x, int32_t y, const std::string& cp932, int32_t colourValue, int32_t edgeValue) {
    note("text", {x, y, colourValue, edgeValue}, cp932);
    const uint32_t colour = static_cast<uint32_t>(colourValue), edgeColour = static_cast<uint32_t>(edgeValue);
    if (!text_) text_ = std::make_unique<TextRenderer>();
    drawMask(x, y, text_->render(cp932), colour, edgeColour);
}

void Canvas::drawUtf8Text(int32_t x, int32_t y, const std::string& utf8, int32_t colourValue, int32_t edgeValue) {
    note("text", {x, y, colourValue, edgeValue}, utf8);
    if (!text_) text_ = std::make_unique<TextRenderer>();
    drawMask(x, y, text_->renderUtf8(utf8), static_cast<uint32_t>(colourValue), static_cast<uint32_t>(edgeValue));
}

void Canvas::drawMask(int32_t x, int32_t y, const TextMask* m, uint32_t colour, uint32_t edgeColour) {
    if (!m) return;
    if (text_->edged()) {
        // A one-pixel outline: every pixel next to the text (the eight
        // neighbours) in the edge colour, then the text over it.
        for (int32_t j = -1; j <= m->h; ++j) {
            for (int32_t i = -1; i <= m->w; ++i) {
                uint8_t a = 0;
                for (int32_t dj = -1; dj <= 1; ++dj)
                    for (int32_t di = -1; di <= 1; ++di) {
                        const int32_t sx = i + di, sy = j + dj;
                        if (sx >= 0 && sy >= 0 && sx < m->w && sy < m->h)
                            a = std::max(a, m->coverage[static_cast<size_t>(sy) * m->w + sx]);
                    }
                if (a) blend(x + i, y + j, edgeColour, a);
            }
        }
    }
    for (int32_t j = 0; j < m->h; ++j)
        for (int32_t i = 0; i < m->w; ++i)
            if (uint8_t a = m->coverage[static_cast<size_t>(j) * m->w + i]) blend(x + i, y + j, colour, a);
}
