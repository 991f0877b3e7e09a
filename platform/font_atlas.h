// The font atlas: the game's glyphs, rendered once at build time by
// tools/font_atlas.cpp (FreeType, IPA Gothic), and compiled into the game as
// bytes. It holds every character the kit's text decoder can produce, at
// each size and weight the game draws.
//
// Bytes, little-endian:
//   "PKFA", u32 version, u32 face count, then per face:
//     u32 size, u32 bold (0 or 1), i32 ascent, i32 height (pixels),
//     u32 glyph count, u32 map count,
//     per glyph: i32 advance (1/64 pixels), i16 box left, i16 box top,
//       i16 box width, i16 box rows (the box the layout measures),
//       i16 left, i16 top, u16 width, u16 rows (the picture), u32 offset of
//       the picture in the face's pixel bytes,
//     per map entry: u32 code point, u32 glyph,
//     u32 pixel byte count, the pixel bytes: each glyph's rows of whole
//       bytes, the leftmost pixel in the top bit.
// An atlas with no face is valid: the font was missing when it was built.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace fontatlas {

constexpr char kMagic[4] = {'P', 'K', 'F', 'A'};
constexpr uint32_t kVersion = 1;

// The atlas compiled into the game (a file generated at build time).
extern const unsigned char kData[];
extern const size_t kDataSize;

struct Glyph {
    int32_t advance = 0;
    int32_t boxLeft = 0, boxTop = 0, boxWidth = 0, boxRows = 0;
    int32_t left = 0, top = 0, width = 0, rows = 0;
    const uint8_t* bits = nullptr;   // rows of (width + 7) / 8 bytes
    bool pixel(int32_t x, int32_t y) const {
        return (bits[static_cast<size_t>(y) * ((width + 7) / 8) + (x >> 3)] >> (7 - (x & 7))) & 1;
    }
};

struct Face {
    int32_t size = 0;
    bool bold = false;
    int32_t ascent = 0, height = 0;
    std::vector<Glyph> glyphs;
    std::unordered_map<uint32_t, uint32_t> glyphOf;   // code point -> index in glyphs
    const Glyph* find(uint32_t codePoint) const {
        auto it = glyphOf.find(codePoint);
        return it == glyphOf.end() ? nullptr : &glyphs[it->second];
    }
};

struct Atlas {
    std::vector<Face> faces;
    // The face of this size and weight; else the nearest size of the same
    // weight; nullptr for an empty atlas.
    const Face* face(int32_t size, bool bold) const;
};

// Reads an atlas from bytes that stay alive as long as the atlas. False, with
// `error` saying what is wrong, for bytes that are not a whole atlas.
bool parse(const unsigned char* data, size_t size, Atlas& out, std::string& error);

}  // namespace fontatlas
