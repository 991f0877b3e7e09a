// Text for the software picture: the game's code page 932 strings are
// decoded once, laid out from the font atlas (the IPA Gothic glyphs rendered
// at build time, see platform/font_atlas.h) and kept as coverage masks, so a
// frame's handful of texts costs a lookup each.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace fontatlas {
struct Atlas;
struct Face;
}  // namespace fontatlas

struct TextMask {
    int32_t w = 0, h = 0;
    std::vector<uint8_t> coverage;   // 0 (none) to 255 (full), row by row
};

class TextRenderer {
public:
    // Reads the atlas compiled into the game.
    TextRenderer();
    // Reads the atlas in `bytes`, which must outlive the renderer (tests).
    TextRenderer(const unsigned char* bytes, size_t size);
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
    const TextMask* renderUtf8(const std::string& utf8);
    void close();

private:
    const fontatlas::Face* face(int32_t size, bool bold);
    const TextMask* renderText(const std::string& text, bool utf8);

    int32_t size_ = 16, thickness_ = 4;
    bool edged_ = false;
    bool fontMissing_ = false, closed_ = false;
    const unsigned char* bytes_;
    size_t byteCount_;
    std::unique_ptr<fontatlas::Atlas> atlas_;
    std::set<int64_t> reportedSizes_;                  // sizes drawn with a stand-in, said once each
    std::unordered_map<std::string, TextMask> masks_;  // by size, thickness and text
};

// The mask of UTF-8 text laid out from one face of the atlas (see
// canvas_text.cpp); false when the text has no width.
bool layoutText(const fontatlas::Face& face, const std::string& utf8, TextMask& mask);
