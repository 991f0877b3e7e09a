/*
 * Reads the little-endian font atlas into faces of glyphs and picks the face nearest a requested
 * size and weight. parse walks the bytes with a Reader whose reads fail instead of running past
 * the end. For each face it takes the header, the glyph records, the code point map and then the
 * pixel block, in that order. Glyph bits point into the caller's bytes rather than copying them,
 * so those bytes must outlive the Atlas.
 */
#include "platform/font_atlas.h"

#include <cstdlib>
#include <cstring>

namespace fontatlas {

namespace {

class Reader {
public:
    Reader(const unsigned char* data, size_t size) : data_(data), size_(size) {}
    bool u32(uint32_t& v) {
        // Comparing what is left, rather than pos_ + 4 with size_, cannot overflow, since pos_
        // never passes size_.
        if (size_ - pos_ < 4) return false;
        v = uint32_t{data_[pos_]} | (uint32_t{data_[pos_ + 1]} << 8) | (uint32_t{data_[pos_ + 2]} << 16) |
            (uint32_t{data_[pos_ + 3]} << 24);
        pos_ += 4;
        return true;
    }
    bool i32(int32_t& v) {
        uint32_t u;
        if (!u32(u)) return false;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool i16(int32_t& v) {
        if (size_ - pos_ < 2) return false;
        // The cast sign-extends: bytes FE FF read as 0xFFFE, which becomes -2.
        v = static_cast<int16_t>(uint16_t{data_[pos_]} | (uint16_t{data_[pos_ + 1]} << 8));
        pos_ += 2;
        return true;
    }
    bool u16(int32_t& v) {
        if (size_ - pos_ < 2) return false;
        v = uint16_t{data_[pos_]} | (uint16_t{data_[pos_ + 1]} << 8);
        pos_ += 2;
        return true;
    }
    // A pointer into the data, not a copy; on a short read pos_ stays where it was.
    const unsigned char* take(size_t n) {
        if (size_ - pos_ < n) return nullptr;
        const unsigned char* p = data_ + pos_;
        pos_ += n;
        return p;
    }
    size_t left() const { return size_ - pos_; }

private:
    const unsigned char* data_;
    size_t size_, pos_ = 0;
};

// A face holds a few hundred glyphs; these bounds only stop a damaged atlas
// from claiming absurd amounts of memory.
constexpr uint32_t kMaxFaces = 64, kMaxGlyphs = 1u << 16;

}  // namespace

// Strict less-than keeps the earlier face on a tie: with faces of 12 and 16, a request for 14 gets
// the 12.
const Face* Atlas::face(int32_t size, bool bold) const {
    const Face* best = nullptr;
    int64_t bestDistance = 0;
    for (const Face& f : faces) {
        if (f.bold != bold) continue;
        const int64_t d = std::llabs(int64_t{f.size} - size);
        if (!best || d < bestDistance) best = &f, bestDistance = d;
    }
    return best;
}

// Only this start clears out, so faces pushed before a failing face stay in it.
bool parse(const unsigned char* data, size_t size, Atlas& out, std::string& error) {
    out.faces.clear();
    Reader r(data, size);
    const unsigned char* magic = r.take(4);
    uint32_t version = 0, faceCount = 0;
    if (!magic || std::memcmp(magic, kMagic, 4) != 0) {
        error = "not a font atlas";
        return false;
    }
    if (!r.u32(version) || version != kVersion) {
        error = "a font atlas of another version";
        return false;
    }
    if (!r.u32(faceCount) || faceCount > kMaxFaces) {
        error = "a damaged font atlas";
        return false;
    }
    for (uint32_t i = 0; i < faceCount; ++i) {
        Face f;
        uint32_t sizeField = 0, bold = 0, glyphCount = 0, mapCount = 0;
        if (!r.u32(sizeField) || !r.u32(bold) || !r.i32(f.ascent) || !r.i32(f.height) || !r.u32(glyphCount) ||
            !r.u32(mapCount) || glyphCount > kMaxGlyphs || mapCount > kMaxGlyphs || sizeField > 1000 || bold > 1) {
            error = "a damaged font atlas";
            return false;
        }
        f.size = static_cast<int32_t>(sizeField);
        f.bold = bold == 1;
        f.glyphs.resize(glyphCount);
        // Offsets wait until the pixel block, read after the map, gives the byte count to check
        // them against.
        std::vector<uint32_t> offsets(glyphCount);
        for (uint32_t g = 0; g < glyphCount; ++g) {
            Glyph& gl = f.glyphs[g];
            if (!r.i32(gl.advance) || !r.i16(gl.boxLeft) || !r.i16(gl.boxTop) || !r.i16(gl.boxWidth) ||
                !r.i16(gl.boxRows) || !r.i16(gl.left) || !r.i16(gl.top) || !r.u16(gl.width) || !r.u16(gl.rows) ||
                !r.u32(offsets[g])) {
                error = "a damaged font atlas";
                return false;
            }
        }
        for (uint32_t m = 0; m < mapCount; ++m) {
            uint32_t cp = 0, glyph = 0;
            // A glyph index below glyphCount keeps Face::find inside glyphs; a repeated code point
            // takes its last entry.
            if (!r.u32(cp) || !r.u32(glyph) || glyph >= glyphCount) {
                error = "a damaged font atlas";
                return false;
            }
            f.glyphOf[cp] = glyph;
        }
        uint32_t bitBytes = 0;
        const unsigned char* bits = nullptr;
        if (!r.u32(bitBytes) || !(bits = r.take(bitBytes))) {
            error = "a damaged font atlas";
            return false;
        }
        for (uint32_t g = 0; g < glyphCount; ++g) {
            Glyph& gl = f.glyphs[g];
            // Bytes per row times rows: width 10 and 12 rows need 2 * 12 = 24. Testing the offset
            // first keeps bitBytes - offsets[g] from wrapping.
            const uint64_t need = uint64_t{static_cast<uint32_t>(gl.width + 7) / 8} * static_cast<uint32_t>(gl.rows);
            if (offsets[g] > bitBytes || need > bitBytes - offsets[g]) {
                error = "a damaged font atlas";
                return false;
            }
            gl.bits = bits + offsets[g];
        }
        out.faces.push_back(std::move(f));
    }
    // Bytes left over after the last face are refused too.
    if (r.left() != 0) {
        error = "a damaged font atlas";
        return false;
    }
    return true;
}

}  // namespace fontatlas
