// Builds the game's font atlas: every glyph the kit can be asked to draw,
// rendered once from the IPA Gothic font with FreeType, at each text size
// and weight the game uses, with the placement numbers the text composer
// needs. The build runs it on the build machine; the game itself carries no
// font renderer, so the same atlas serves the desktop build and the browser
// build (which has no FreeType).
//
//   pelkin_font_atlas --font FILE --sizes 16,20 [--texts A.po,B.po] --out-bin ATLAS.bin --out-cpp ATLAS.cpp
//
// --texts names UTF-8 files (the translations) whose every character is
// added to the glyphs the game's own text can reach; a glyph is rendered on
// its own, so the glyphs the game had stay as they were, pixel for pixel.
//
// Without a font file (--font "" or a path that does not open) it writes an
// empty atlas and says so in one line: the game then draws no text and says
// so once.
//
// Rendering: one-bit glyphs, hinted for monochrome (FT_LOAD_TARGET_MONO),
// 72 dpi so that the size is the pixel size. Bold is drawn by widening each
// glyph's pixels to the right by a tenth of the size (1 pixel at 16, 2 at
// 20), without changing the advance. A glyph's advance is its hinted advance
// in 1/64 pixels. The layout rules that use these numbers are in
// platform/canvas_text.cpp; the file layout is in platform/font_atlas.h.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/font_atlas.h"
#include "platform/text_cp932.h"

namespace {

// Every code point the kit's text decoder can produce: all single bytes and
// all lead/trail pairs of code page 932 text. NUL ends a text, so it never
// reaches the font.
std::set<uint32_t> reachableCodePoints() {
    std::set<uint32_t> out;
    auto collect = [&](const std::string& cp932) {
        const std::string u = cp932ToUtf8(cp932);
        for (size_t i = 0; i < u.size();) {
            const uint8_t b = static_cast<uint8_t>(u[i]);
            uint32_t cp = b;
            size_t n = 1;
            if (b >= 0xF0) cp = b & 0x07, n = 4;
            else if (b >= 0xE0) cp = b & 0x0F, n = 3;
            else if (b >= 0xC0) cp = b & 0x1F, n = 2;
            for (size_t k = 1; k < n && i + k < u.size(); ++k) cp = (cp << 6) | (static_cast<uint8_t>(u[i + k]) & 0x3F);
            if (cp != 0) out.insert(cp);
            i += n;
        }
    };
    for (int b = 1; b < 256; ++b) collect(std::string(1, static_cast<char>(b)));
    for (int lead = 0x81; lead <= 0xFC; ++lead)
        for (int trail = 0x40; trail <= 0xFC; ++trail)
            collect(std::string{static_cast<char>(lead), static_cast<char>(trail)});
    return out;
}

// Every code point of UTF-8 files (the translations), added to `out`; false
// when a file cannot be read or is not UTF-8.
bool addFileCodePoints(const std::string& path, std::set<uint32_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::string u((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t i = 0; i < u.size();) {
        const uint8_t b = static_cast<uint8_t>(u[i]);
        uint32_t cp = b;
        size_t n = 1;
        if (b >= 0xF0) cp = b & 0x07, n = 4;
        else if (b >= 0xE0) cp = b & 0x0F, n = 3;
        else if (b >= 0xC0) cp = b & 0x1F, n = 2;
        else if (b >= 0x80) return false;
        if (i + n > u.size()) return false;
        for (size_t k = 1; k < n; ++k) {
            if ((static_cast<uint8_t>(u[i + k]) & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (static_cast<uint8_t>(u[i + k]) & 0x3F);
        }
        if (cp >= 0x20) out.insert(cp);
        i += n;
    }
    return true;
}

int floor64(long v) { return static_cast<int>((v & -64) / 64); }
int ceil64(long v) { return floor64(v + 63); }

struct Glyph {
    int32_t advance = 0;                       // 1/64 pixels
    int16_t boxLeft = 0, boxTop = 0, boxWidth = 0, boxRows = 0;
    int16_t left = 0, top = 0;
    uint16_t width = 0, rows = 0;
    std::vector<uint8_t> pixels;               // 0 or 1, width * rows
};

struct Face {
    int32_t size = 0, bold = 0, ascent = 0, height = 0;
    std::vector<Glyph> glyphs;
    std::vector<std::pair<uint32_t, uint32_t>> map;   // code point -> glyph
};

// The Unicode character map, preferring the full-range one.
void selectUnicodeMap(FT_Face face) {
    FT_CharMap found = nullptr;
    for (int i = 0; i < face->num_charmaps && !found; ++i)
        if (face->charmaps[i]->platform_id == 3 && face->charmaps[i]->encoding_id == 10) found = face->charmaps[i];
    for (int i = 0; i < face->num_charmaps && !found; ++i) {
        const FT_CharMap c = face->charmaps[i];
        if ((c->platform_id == 3 && (c->encoding_id == 1 || c->encoding_id == 0)) ||
            (c->platform_id == 2 && c->encoding_id == 1) || c->platform_id == 0)
            found = c;
    }
    if (found) FT_Set_Charmap(face, found);
}

bool renderGlyph(FT_Face face, FT_UInt index, int overhang, Glyph& g) {
    const FT_Int32 flags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO;
    FT_Fixed advance = 0;
    if (FT_Get_Advance(face, index, flags, &advance) != 0) return false;
    g.advance = static_cast<int32_t>((std::labs(advance) + (1 << 9)) >> 10);

    // The glyph's box, as FreeType presets it on loading.
    if (FT_Load_Glyph(face, index, flags) != 0) return false;
    FT_GlyphSlot slot = face->glyph;
    int boxLeft = slot->bitmap_left, boxTop = slot->bitmap_top;
    int boxRows = static_cast<int>(slot->bitmap.rows), boxWidth = static_cast<int>(slot->bitmap.width);
    if (boxLeft == 0 && boxTop == 0 && boxRows == 0 && boxWidth == 0) {
        // An empty glyph (a space): the box from the outline metrics.
        const FT_Glyph_Metrics& m = slot->metrics;
        const int minx = floor64(m.horiBearingX), maxx = ceil64(m.horiBearingX + m.width);
        const int maxy = floor64(m.horiBearingY), miny = maxy - ceil64(m.height);
        boxLeft = minx, boxTop = maxy, boxRows = maxy - miny, boxWidth = maxx - minx;
    }
    boxWidth += overhang;
    g.boxLeft = static_cast<int16_t>(boxLeft), g.boxTop = static_cast<int16_t>(boxTop);
    g.boxWidth = static_cast<int16_t>(boxWidth), g.boxRows = static_cast<int16_t>(boxRows);

    if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return false;
    const FT_Bitmap& b = slot->bitmap;
    if (b.pixel_mode != FT_PIXEL_MODE_MONO) {
        std::fprintf(stderr, "pelkin_font_atlas: glyph %u is not a one-bit picture\n", index);
        return false;
    }
    g.left = static_cast<int16_t>(slot->bitmap_left), g.top = static_cast<int16_t>(slot->bitmap_top);
    const int srcW = static_cast<int>(b.width);
    const int rows = srcW == 0 ? 0 : static_cast<int>(b.rows);
    const int width = srcW + overhang;
    g.width = static_cast<uint16_t>(width), g.rows = static_cast<uint16_t>(rows);
    g.pixels.assign(static_cast<size_t>(width) * rows, 0);
    for (int y = 0; y < rows; ++y) {
        const unsigned char* src = b.buffer + static_cast<ptrdiff_t>(y) * b.pitch;
        uint8_t* row = &g.pixels[static_cast<size_t>(y) * width];
        for (int x = 0; x < srcW; ++x) row[x] = (src[x >> 3] >> (7 - (x & 7))) & 1;
        // Bold: each pass widens every stroke by one pixel to the right.
        for (int pass = 0; pass < overhang; ++pass)
            for (int x = width - 1; x > 0; --x) row[x] |= row[x - 1];
    }
    return true;
}

bool buildFace(FT_Face face, int size, bool bold, const std::set<uint32_t>& codePoints, Face& out) {
    if (FT_Set_Char_Size(face, 0, size * 64, 0, 0) != 0) {
        std::fprintf(stderr, "pelkin_font_atlas: cannot set the font to size %d\n", size);
        return false;
    }
    const FT_Fixed scale = face->size->metrics.y_scale;
    out.size = size;
    out.bold = bold ? 1 : 0;
    out.ascent = ceil64(FT_MulFix(face->ascender, scale));
    out.height = ceil64(FT_MulFix(face->ascender - face->descender, scale));
    const int overhang = bold ? face->size->metrics.y_ppem / 10 : 0;
    std::map<FT_UInt, uint32_t> slotOf;
    for (uint32_t cp : codePoints) {
        const FT_UInt index = FT_Get_Char_Index(face, cp);
        auto it = slotOf.find(index);
        if (it == slotOf.end()) {
            Glyph g;
            if (!renderGlyph(face, index, overhang, g)) {
                std::fprintf(stderr, "pelkin_font_atlas: cannot render U+%04X at size %d\n", cp, size);
                return false;
            }
            it = slotOf.emplace(index, static_cast<uint32_t>(out.glyphs.size())).first;
            out.glyphs.push_back(std::move(g));
        }
        out.map.emplace_back(cp, it->second);
    }
    return true;
}

void put32(std::vector<uint8_t>& o, uint32_t v) {
    for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put16(std::vector<uint8_t>& o, uint16_t v) {
    o.push_back(static_cast<uint8_t>(v));
    o.push_back(static_cast<uint8_t>(v >> 8));
}

std::vector<uint8_t> encode(const std::vector<Face>& faces) {
    std::vector<uint8_t> o(fontatlas::kMagic, fontatlas::kMagic + 4);
    put32(o, fontatlas::kVersion);
    put32(o, static_cast<uint32_t>(faces.size()));
    for (const Face& f : faces) {
        put32(o, static_cast<uint32_t>(f.size));
        put32(o, static_cast<uint32_t>(f.bold));
        put32(o, static_cast<uint32_t>(f.ascent));
        put32(o, static_cast<uint32_t>(f.height));
        put32(o, static_cast<uint32_t>(f.glyphs.size()));
        put32(o, static_cast<uint32_t>(f.map.size()));
        std::vector<uint8_t> bits;
        for (const Glyph& g : f.glyphs) {
            put32(o, static_cast<uint32_t>(g.advance));
            for (int16_t v : {g.boxLeft, g.boxTop, g.boxWidth, g.boxRows, g.left, g.top})
                put16(o, static_cast<uint16_t>(v));
            put16(o, g.width);
            put16(o, g.rows);
            put32(o, static_cast<uint32_t>(bits.size()));
            // Rows of whole bytes, the first pixel in the top bit.
            const size_t stride = (g.width + 7u) / 8u;
            for (int y = 0; y < g.rows; ++y)
                for (size_t byte = 0; byte < stride; ++byte) {
                    uint8_t v = 0;
                    for (int k = 0; k < 8; ++k) {
                        const size_t x = byte * 8 + static_cast<size_t>(k);
                        if (x < g.width && g.pixels[static_cast<size_t>(y) * g.width + x]) v |= 0x80 >> k;
                    }
                    bits.push_back(v);
                }
        }
        for (const auto& [cp, glyph] : f.map) {
            put32(o, cp);
            put32(o, glyph);
        }
        put32(o, static_cast<uint32_t>(bits.size()));
        o.insert(o.end(), bits.begin(), bits.end());
    }
    return o;
}

// Writes a file through a temporary one beside it, so that a build stopped
// half-way never leaves a half-written atlas.
bool writeFile(const std::string& path, const std::string& text) {
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out.flush()) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

std::string cppSource(const std::vector<uint8_t>& bytes, const std::string& fontName) {
    std::ostringstream s;
    s << "// Made by pelkin_font_atlas from " << (fontName.empty() ? "no font" : fontName)
      << "; do not edit.\n#include \"platform/font_atlas.h\"\n\nnamespace fontatlas {\n\n"
      << "extern const unsigned char kData[] = {";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % 24 == 0) s << "\n   ";
        s << ' ' << static_cast<int>(bytes[i]) << ',';
    }
    s << "\n};\nextern const size_t kDataSize = " << bytes.size() << ";\n\n}  // namespace fontatlas\n";
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    std::string fontPath, outBin, outCpp, sizeList = "16,20", textList;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--font") fontPath = value;
        else if (key == "--sizes") sizeList = value;
        else if (key == "--texts") textList = value;
        else if (key == "--out-bin") outBin = value;
        else if (key == "--out-cpp") outCpp = value;
        else {
            std::fprintf(stderr, "pelkin_font_atlas: unknown option '%s'\n", key.c_str());
            return 2;
        }
    }
    if (argc % 2 == 0 || (outBin.empty() && outCpp.empty())) {
        std::fprintf(stderr,
                     "usage: pelkin_font_atlas --font FILE [--sizes 16,20] [--out-bin FILE] [--out-cpp FILE]\n");
        return 2;
    }
    std::vector<int> sizes;
    {
        std::stringstream in(sizeList);
        std::string item;
        while (std::getline(in, item, ',')) {
            const int size = std::atoi(item.c_str());
            if (size < 4 || size > 200) {
                std::fprintf(stderr, "pelkin_font_atlas: size '%s' is not between 4 and 200\n", item.c_str());
                return 2;
            }
            sizes.push_back(size);
        }
    }

    std::vector<Face> faces;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "pelkin_font_atlas: cannot start FreeType\n");
        return 1;
    }
    FT_Face face = nullptr;
    if (fontPath.empty() || FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "pelkin_font_atlas: font '%s' not found (install fonts-ipafont-gothic); "
                             "the game is built without text\n",
                     fontPath.empty() ? "ipag.ttf" : fontPath.c_str());
        face = nullptr;
    }
    bool ok = true;
    if (face) {
        selectUnicodeMap(face);
        std::set<uint32_t> codePoints = reachableCodePoints(), added;
        std::stringstream files(textList);
        for (std::string file; std::getline(files, file, ',');) {
            if (file.empty()) continue;
            if (!addFileCodePoints(file, added)) {
                std::fprintf(stderr, "pelkin_font_atlas: '%s' cannot be read as UTF-8 text\n", file.c_str());
                FT_Done_Face(face);
                FT_Done_FreeType(library);
                return 1;
            }
        }
        // A translation's character the font lacks would show the font's
        // empty box: it is left out (the tests name any translation that
        // uses one).
        for (uint32_t cp : added)
            if (FT_Get_Char_Index(face, cp) != 0) codePoints.insert(cp);
        for (int size : sizes)
            for (bool bold : {false, true}) {
                Face f;
                if (!buildFace(face, size, bold, codePoints, f)) {
                    ok = false;
                    break;
                }
                faces.push_back(std::move(f));
            }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    if (!ok) return 1;

    const std::vector<uint8_t> bytes = encode(faces);
    const std::string name = fontPath.substr(fontPath.find_last_of('/') + 1);
    if (!outBin.empty() && !writeFile(outBin, std::string(bytes.begin(), bytes.end()))) {
        std::fprintf(stderr, "pelkin_font_atlas: cannot write '%s'\n", outBin.c_str());
        return 1;
    }
    if (!outCpp.empty() && !writeFile(outCpp, cppSource(bytes, faces.empty() ? "" : name))) {
        std::fprintf(stderr, "pelkin_font_atlas: cannot write '%s'\n", outCpp.c_str());
        return 1;
    }
    return 0;
}
