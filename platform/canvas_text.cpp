#include "platform/canvas_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#include "platform/canvas.h"
#include "platform/text_cp932.h"

const char* const kFontPaths[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
    nullptr,
};

namespace {

// A frame draws a handful of texts; a few hundred masks cover every screen.
constexpr size_t kMaxCachedMasks = 512;
constexpr int32_t kMinSize = 4, kMaxSize = 200;

}  // namespace

TextRenderer::~TextRenderer() { close(); }

void TextRenderer::close() {
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    masks_.clear();
    if (ttfStarted_) TTF_Quit();
    ttfStarted_ = false;
    closed_ = true;
}

TTF_Font* TextRenderer::font(int32_t size, bool bold) {
    if (closed_ || fontMissing_) return nullptr;
    const int32_t key = size * 2 + (bold ? 1 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            std::fprintf(stderr, "pelkin: cannot start the font renderer (%s); text is not drawn\n", TTF_GetError());
            fontMissing_ = true;
            return nullptr;
        }
        ttfStarted_ = true;
    }
    if (fontPath_.empty()) {
        for (const char* const* p = kFontPaths; *p; ++p) {
            if (std::FILE* f = std::fopen(*p, "rb")) {
                std::fclose(f);
                fontPath_ = *p;
                break;
            }
        }
        if (fontPath_.empty()) {
            std::fprintf(stderr, "pelkin: font '%s' not found (install fonts-ipafont-gothic); text is not drawn\n",
                         kFontPaths[0]);
            fontMissing_ = true;
            return nullptr;
        }
    }
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), size);
    if (!f) {
        std::fprintf(stderr, "pelkin: cannot open font '%s' (%s); text is not drawn\n", fontPath_.c_str(),
                     TTF_GetError());
        fontMissing_ = true;
        return nullptr;
    }
    // Crisp one-bit glyphs: hinted for monochrome, no smoothing.
    TTF_SetFontHinting(f, TTF_HINTING_MONO);
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    fonts_[key] = f;
    return f;
}

const TextMask* TextRenderer::render(const std::string& cp932) {
    if (cp932.empty() || closed_ || fontMissing_) return nullptr;
    const int32_t size = std::clamp(size_, kMinSize, kMaxSize);
    // Thickness 4 is the normal stroke; 5 and more are drawn bold.
    const bool bold = thickness_ >= 5;
    std::string key = std::to_string(size * 2 + (bold ? 1 : 0)) + ':' + cp932;
    if (auto it = masks_.find(key); it != masks_.end()) return it->second.w > 0 ? &it->second : nullptr;

    TTF_Font* f = font(size, bold);
    if (!f) return nullptr;
    auto u = utf8_.find(cp932);
    if (u == utf8_.end()) {
        if (utf8_.size() >= kMaxCachedMasks) utf8_.clear();
        u = utf8_.emplace(cp932, cp932ToUtf8(cp932)).first;
    }
    if (masks_.size() >= kMaxCachedMasks) masks_.clear();
    TextMask& mask = masks_[key];
    SDL_Surface* s = TTF_RenderUTF8_Solid(f, u->second.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;   // nothing to draw (for example only spaces of zero width)
    if (s->format->BytesPerPixel == 1) {
        mask.w = s->w;
        mask.h = s->h;
        mask.coverage.assign(static_cast<size_t>(s->w) * s->h, 0);
        SDL_LockSurface(s);
        for (int32_t y = 0; y < s->h; ++y) {
            const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
            for (int32_t x = 0; x < s->w; ++x)
                mask.coverage[static_cast<size_t>(y) * s->w + x] = row[x] != 0 ? 255 : 0;
        }
        SDL_UnlockSurface(s);
    }
    SDL_FreeSurface(s);
    return mask.w > 0 ? &mask : nullptr;
}

// ---- the canvas's text operations ----

void Canvas::setFontSize(int32_t size) {
    if (!text_) text_ = std::make_unique<TextRenderer>();
    text_->setSize(size);
}

void Canvas::setFontThickness(int32_t thickness) {
    if (!text_) text_ = std::make_unique<TextRenderer>();
    text_->setThickness(thickness);
}

void Canvas::setFontType(int32_t edged) {
    if (!text_) text_ = std::make_unique<TextRenderer>();
    text_->setEdged(edged == 1);
}

void Canvas::closeFonts() {
    if (!text_) text_ = std::make_unique<TextRenderer>();
    text_->close();
}

void Canvas::text(int32_t x, int32_t y, const std::string& cp932, uint32_t colour, uint32_t edgeColour) {
    if (!text_) text_ = std::make_unique<TextRenderer>();
    const TextMask* m = text_->render(cp932);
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
