// Text for the software picture: the game's code page 932 strings are
// decoded once, rendered with SDL_ttf in the IPA Gothic font and kept as
// coverage masks, so a frame's handful of texts costs a lookup each.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

// Where the font is looked for, first found wins.
extern const char* const kFontPaths[];

struct TextMask {
    int32_t w = 0, h = 0;
    std::vector<uint8_t> coverage;   // 0 (none) to 255 (full), row by row
};

class TextRenderer {
public:
    TextRenderer() = default;
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    void setSize(int32_t pixels) { size_ = pixels; }
    void setThickness(int32_t thickness) { thickness_ = thickness; }
    void setEdged(bool edged) { edged_ = edged; }
    bool edged() const { return edged_; }

    // The mask of a text in the current size and thickness; nullptr when
    // nothing is drawn (empty text, no font).
    const TextMask* render(const std::string& cp932);
    void close();

private:
    TTF_Font* font(int32_t size, bool bold);

    int32_t size_ = 16, thickness_ = 4;
    bool edged_ = false;
    bool ttfStarted_ = false, fontMissing_ = false, closed_ = false;
    std::string fontPath_;
    std::map<int32_t, TTF_Font*> fonts_;                    // by size * 2 + bold
    std::unordered_map<std::string, std::string> utf8_;     // code page 932 -> UTF-8
    std::unordered_map<std::string, TextMask> masks_;       // by size, thickness and text
};
