// The platform's own decoders against the libraries the game used before
// (SDL_image, SDL's WAV loader, libvorbisfile) as references: the same
// pixels for every picture, the same length for every sound (the headless
// kit plays a sound for exactly that long, which decides the game's frames),
// and screenshots written byte for byte as before.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "platform/canvas.h"
#include "platform/file_bytes.h"
#include "platform/picture_decode.h"
#include "platform/sound_bank.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Reads from the source tree's assets, so the files checked are the ones the game ships.
std::string assetPath(const std::string& rel) { return std::string(PELKIN_SOURCE_DIR) + "/assets/" + rel; }

// A read that fails records a test failure but still returns what was read, and the comparison
// after it then fails too.
Bytes readAll(const std::string& path) {
    Bytes b;
    std::string error;
    EXPECT_TRUE(readFileBytes(path, b, error)) << path << ": " << error;
    return b;
}

// ---- pictures ----

// What the game decoded before: SDL_image, converted to 0xAARRGGBB.
bool sdlDecode(const Bytes& bytes, int& w, int& h, std::vector<uint32_t>& argb) {
    // The stream reads the vector in place, so bytes must outlive it; the size is narrowed to int
    // for SDL.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    // The PNG loader leaves the stream open, so it is closed here whether or not loading worked.
    if (rw) SDL_RWclose(rw);
    if (!loaded) return false;
    // Converting to ARGB8888 makes each pixel one uint32 in the 0xAARRGGBB form that decodePng
    // returns.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    w = s->w, h = s->h;
    argb.clear();
    // Rows are copied one by one using the pitch, since a row in the surface may take more bytes
    // than w * 4.
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        argb.insert(argb.end(), row, row + w);
    }
    SDL_FreeSurface(s);
    return true;
}

void put32be(Bytes& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}

// The bitwise CRC-32 that PNG uses, computed over a chunk's type and data.
uint32_t crcOf(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

// Writes length, type, data, and CRC; badCrc flips the CRC's lowest bit, so the chunk is whole but
// fails its check.
void chunk(Bytes& out, const char* type, const Bytes& data, bool badCrc = false) {
    put32be(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32be(out, crcOf(&out[start], out.size() - start) ^ (badCrc ? 1u : 0u));
}

// A zlib stream of stored blocks.
Bytes stored(const Bytes& raw) {
    // 0x78 selects deflate with a 32K window, and 0x01 makes 0x7801 (30721 = 31 * 991) a multiple
    // of 31, as the header check requires.
    Bytes z = {0x78, 0x01};
    size_t pos = 0;
    // A do-while, so empty input still yields one final empty block.
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        // Each stored block is at most 65535 bytes: a header byte with only the final-block bit
        // set on the last, then LEN and its complement NLEN, low byte first.
        z.push_back(pos + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n)), z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n)), z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<ptrdiff_t>(pos), raw.begin() + static_cast<ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // The Adler-32 of the raw bytes, written big-endian after the last block.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
    put32be(z, (b << 16) | a);
    return z;
}

// Fields after the bit depth are optional: 5 by 4 pixels, no PLTE or tRNS chunk, and no extra
// chunks unless given. extraBeforeData may add chunks between tRNS and IDAT.
struct PngSpec {
    const char* name;
    int colourType, bitDepth;
    int w = 5, h = 4;
    Bytes palette = {}, transparency = {};
    std::function<void(Bytes&)> extraBeforeData = nullptr;
};

// A PNG of the given kind whose samples are a pattern; rows use filter 0.
Bytes makePng(const PngSpec& p) {
    // Samples per pixel by colour type: 2 is RGB with 3, 4 is grey and alpha with 2, 6 is RGBA
    // with 4, and grey (0) and palette (3) have 1.
    const int channels = p.colourType == 2 ? 3 : p.colourType == 4 ? 2 : p.colourType == 6 ? 4 : 1;
    // A row takes (rowBits + 7) / 8 bytes; for example, 13 one-bit grey pixels take 2 bytes, the
    // last only partly used.
    const int rowBits = p.w * channels * p.bitDepth;
    Bytes raw;
    for (int y = 0; y < p.h; ++y) {
        // Each row starts with filter type 0, so the pattern bytes are the samples unchanged.
        raw.push_back(0);
        for (int i = 0; i < (rowBits + 7) / 8; ++i) raw.push_back(static_cast<uint8_t>((y * 73 + i * 41 + 7) * 29));
    }
    if (p.colourType == 3)   // palette indices within the palette
        for (size_t i = 0; i < raw.size(); ++i)
            if (i % ((rowBits + 7) / 8 + 1)) raw[i] &= p.bitDepth == 8 ? 0x03 : p.bitDepth == 4 ? 0x33 : 0x55;
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    put32be(ihdr, static_cast<uint32_t>(p.w));
    put32be(ihdr, static_cast<uint32_t>(p.h));
    // Bit depth and colour type, then compression, filter and interlace all 0: no interlacing, so
    // rows decode in order.
    ihdr.insert(ihdr.end(), {static_cast<uint8_t>(p.bitDepth), static_cast<uint8_t>(p.colourType), 0, 0, 0});
    chunk(out, "IHDR", ihdr);
    if (!p.palette.empty()) chunk(out, "PLTE", p.palette);
    if (!p.transparency.empty()) chunk(out, "tRNS", p.transparency);
    if (p.extraBeforeData) p.extraBeforeData(out);
    chunk(out, "IDAT", stored(raw));
    chunk(out, "IEND", {});
    return out;
}

// Twelve bytes, so four palette entries of three bytes, covering every index the mask above
// allows.
const Bytes kPalette = {255, 0, 0, 0, 255, 0, 0, 0, 255, 250, 250, 250};

}  // namespace

// Every shipped picture must decode to exactly SDL_image's pixels and size.
TEST(PlatformPictures, EveryPictureOfTheGameDecodesAsBefore) {
    for (const char* file : {"res/player.png", "res/brock.png", "res/brock2.png", "res/item.png", "res/teki.png",
                             "res/haikei.png", "res/omake.png", "res/omake2.png", "res/pelkin3.png", "pelkin2.png",
                             "icons/pelkin2-64.png", "icons/pelkin2-256.png"}) {
        SCOPED_TRACE(file);
        const Bytes bytes = readAll(assetPath(file));
        int w = 0, h = 0;
        std::vector<uint32_t> before, now;
        ASSERT_TRUE(sdlDecode(bytes, w, h, before)) << IMG_GetError();
        int32_t nw = 0, nh = 0;
        std::string error;
        ASSERT_TRUE(decodePng(bytes, nw, nh, now, error)) << error;
        EXPECT_EQ(nw, w);
        EXPECT_EQ(nh, h);
        EXPECT_TRUE(now == before);
    }
}

// Positional fields follow PngSpec: name, colour type, bit depth, then optional width, height,
// palette, transparency, and extra chunks. The 1-bit grey image is 13 wide, so rows end partway
// through a byte.
TEST(PlatformPictures, EveryKindOfPngDecodesAsBefore) {
    const PngSpec kinds[] = {
        {"rgb", 2, 8},
        {"rgba", 6, 8},
        {"rgb 16-bit", 2, 16},
        {"rgba 16-bit", 6, 16},
        {"grey", 0, 8},
        {"grey 4-bit", 0, 4},
        {"grey 1-bit", 0, 1, 13, 3},
        {"grey and alpha", 4, 8},
        {"palette", 3, 8, 5, 4, kPalette},
        {"palette 4-bit", 3, 4, 7, 3, kPalette},
        {"palette 2-bit", 3, 2, 9, 2, kPalette},
        // One fully see-through entry (a colour key), and graded see-through.
        {"palette, one clear entry", 3, 8, 5, 4, kPalette, {255, 0, 255}},
        {"palette, graded", 3, 8, 5, 4, kPalette, {255, 128, 0, 40}},
        // A colour key on a true-colour picture: the pattern's (7*29, 48*29, 89*29) mod 256.
        {"rgb with a colour key", 2, 8, 5, 4, {}, {0, 203, 0, 112, 0, 21}},
        {"an ancillary chunk with a bad checksum is left out", 2, 8, 5, 4, {}, {},
         [](Bytes& out) { chunk(out, "tEXt", {'a', 0, 'b'}, true); }},
        {"text and time chunks", 2, 8, 5, 4, {}, {},
         [](Bytes& out) {
             chunk(out, "tEXt", {'a', 0, 'b'});
             chunk(out, "tIME", {7, 230, 1, 2, 3, 4, 5});
         }},
    };
    for (const PngSpec& k : kinds) {
        SCOPED_TRACE(k.name);
        const Bytes bytes = makePng(k);
        int w = 0, h = 0;
        std::vector<uint32_t> before, now;
        ASSERT_TRUE(sdlDecode(bytes, w, h, before)) << IMG_GetError();
        int32_t nw = 0, nh = 0;
        std::string error;
        ASSERT_TRUE(decodePng(bytes, nw, nh, now, error)) << error;
        ASSERT_EQ(nw, w);
        ASSERT_EQ(nh, h);
        // Compares pixel by pixel, so a failure names the first wrong pixel as x = i % w, y = i /
        // w.
        for (size_t i = 0; i < before.size(); ++i)
            ASSERT_EQ(now[i], before[i]) << "pixel " << i % w << ", " << i / w;
    }
}

TEST(PlatformPictures, DamagedFilesAreRefusedWithAReason) {
    Bytes good = makePng({"rgb", 2, 8});
    // 25 is IHDR's 4 length bytes, 4 type bytes, 13 data bytes, and 4 CRC bytes.
    const size_t idat = 8 + 25;   // the IDAT chunk follows the signature and IHDR
    struct Case {
        const char* name;
        Bytes bytes;
        const char* says;
    };
    std::vector<Case> cases = {
        {"empty", {}, "empty"},
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "not a PNG"},
        {"cut inside the image data", Bytes(good.begin(), good.begin() + static_cast<ptrdiff_t>(idat + 20)), "cut short"},
        {"cut inside a chunk header", Bytes(good.begin(), good.begin() + 12), "cut short"},
        {"a bad header checksum", good, "IHDR chunk fails its checksum"},
        {"a bad image data checksum", good, "IDAT chunk fails its checksum"},
        {"no image data", Bytes(good.begin(), good.begin() + static_cast<ptrdiff_t>(idat)), "cut short"},
        {"an impossible chunk length", good, "impossible length"},
        {"a chunk named with other than letters", good, "impossible name"},
    };
    // 8 + 8 + 13 is the first byte after IHDR's data, the start of its CRC.
    cases[4].bytes[8 + 8 + 13] ^= 0xFF;
    // The last 12 bytes are IEND (length, type, CRC, no data), so one byte before them is the last
    // byte of IDAT's CRC.
    cases[5].bytes[good.size() - 12 - 1] ^= 0xFF;
    // The high byte of IDAT's big-endian length becomes 0x90, giving a length above the 2^31 - 1
    // that PNG allows.
    cases[7].bytes[idat] = 0x90;
    {
        // An ancillary chunk named "a1bc" with a correct checksum.
        Bytes& b = cases[8].bytes;
        Bytes named(b.begin(), b.begin() + static_cast<ptrdiff_t>(idat));
        // The chunk's checksum is correct and its lower-case first letter marks it ancillary, so
        // only the digit in its name can cause the refusal.
        chunk(named, "a1bc", {1, 2, 3});
        named.insert(named.end(), b.begin() + static_cast<ptrdiff_t>(idat), b.end());
        b = named;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t w = 0, h = 0;
        std::vector<uint32_t> px;
        std::string error;
        EXPECT_FALSE(decodePng(c.bytes, w, h, px, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // SDL_image refused each of these too.
        int sw = 0, sh = 0;
        std::vector<uint32_t> spx;
        // SDL_image refuses each of these too, so decodePng refusing them loses no file that
        // loaded before.
        EXPECT_FALSE(sdlDecode(c.bytes, sw, sh, spx));
    }
    // Damaged image data inside intact chunks.
    Bytes broken = makePng({"rgb", 2, 8});
    // IDAT's data alone: skip its length and type, and stop before its CRC (4) and IEND (12).
    Bytes raw(broken.begin() + static_cast<ptrdiff_t>(idat + 8), broken.end() - 12 - 4);
    // 0x00 as the first zlib byte names no deflate method.
    raw[0] = 0x00;   // not a zlib header
    Bytes rebuilt(broken.begin(), broken.begin() + static_cast<ptrdiff_t>(idat));
    // New chunks with correct checksums, so only the compressed data is wrong.
    chunk(rebuilt, "IDAT", raw);
    chunk(rebuilt, "IEND", {});
    int32_t w = 0, h = 0;
    std::vector<uint32_t> px;
    std::string error;
    EXPECT_FALSE(decodePng(rebuilt, w, h, px, error));
    EXPECT_FALSE(error.empty());
}

TEST(PlatformPictures, AFileWithoutItsClosingChunkStillReads) {
    const Bytes whole = makePng({"rgb", 2, 8});
    // Drops the 12-byte IEND chunk; the pixels must match both the whole file and SDL_image
    // reading the cut one.
    const Bytes cut(whole.begin(), whole.end() - 12);
    int32_t w = 0, h = 0;
    std::vector<uint32_t> a, b;
    std::string error;
    ASSERT_TRUE(decodePng(cut, w, h, a, error)) << error;
    ASSERT_TRUE(decodePng(whole, w, h, b, error)) << error;
    EXPECT_TRUE(a == b);
    int sw = 0, sh = 0;
    std::vector<uint32_t> before;
    ASSERT_TRUE(sdlDecode(cut, sw, sh, before));
    EXPECT_TRUE(a == before);
}

TEST(PlatformPictures, ScreenshotsAreTheBytesSdlImageWrote) {
    TempDir dir;
    // 480 by 420 and two odd sizes; 3 by 2 gives a one-block image, 700 by 97 an odd height.
    for (auto [w, h] : {std::pair{480, 420}, std::pair{3, 2}, std::pair{700, 97}}) {
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = (i % 7 < 3) ? 0x6080F0u : static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
        const std::string ours = dir.file("ours.png"), theirs = dir.file("theirs.png");
        ASSERT_TRUE(savePixelsPng(ours, pixels.data(), w, h));
        // The surface reads pixels in place with a pitch of w * 4, so pixels must stay alive until
        // it is freed.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(IMG_SavePNG(s, theirs.c_str()), 0);
        SDL_FreeSurface(s);
        EXPECT_TRUE(readAll(ours) == readAll(theirs)) << w << " x " << h;
    }
    // A folder that does not exist makes saving return false instead of failing silently.
    EXPECT_FALSE(savePixelsPng("/nonexistent-folder/x.png", std::vector<uint32_t>(4, 0).data(), 2, 2));
}

// ---- sounds ----

namespace {

// What the game measured before: SDL's WAV loader, frames of the loaded
// format, rounded to the millisecond.
int32_t sdlWavLength(const Bytes& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &data, &length)) return -1;
    SDL_FreeWAV(data);
    const int64_t frameBytes = int64_t{SDL_AUDIO_BITSIZE(spec.format)} / 8 * spec.channels;
    return static_cast<int32_t>((int64_t{length} / frameBytes * 1000 + spec.freq / 2) / spec.freq);
}

// Defaults make a valid 16-bit mono file at 8000 Hz with 1000 bytes of samples; positional
// initialisers in the cases follow this field order.
struct WavSpec {
    uint16_t tag = 1, channels = 1;
    uint32_t rate = 8000;
    uint16_t blockAlign = 2, bits = 16;
    uint32_t dataBytes = 1000;       // samples really in the file
    // -1 for each of these means the true size is written.
    int64_t claimedData = -1;        // what the data chunk's header says
    int64_t riffLength = -1;         // what the RIFF header says
    Bytes fmtExtra = {};             // after the 16 common bytes
    int fmtLength = -1;              // a shorter format chunk than the 16 common bytes
    std::vector<std::pair<std::string, Bytes>> before = {};   // chunks before fmt
    bool dataFirst = false;
};

void put32le(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put16le(Bytes& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v)), b.push_back(static_cast<uint8_t>(v >> 8));
}

// Builds RIFF, WAVE, optional chunks, fmt, and data, or data before fmt when dataFirst is set.
Bytes makeWav(const WavSpec& s) {
    Bytes body = {'W', 'A', 'V', 'E'};
    auto addChunk = [&](const std::string& id, const Bytes& data, int64_t claimed) {
        body.insert(body.end(), id.begin(), id.end());
        put32le(body, static_cast<uint32_t>(claimed >= 0 ? claimed : static_cast<int64_t>(data.size())));
        body.insert(body.end(), data.begin(), data.end());
        // Chunks of odd length get a pad byte, as RIFF requires, but their stated size stays odd.
        if (data.size() % 2) body.push_back(0);
    };
    Bytes fmt;
    // The byte rate is rate * blockAlign, kept consistent so only the fields a case changes are
    // unusual.
    put16le(fmt, s.tag), put16le(fmt, s.channels), put32le(fmt, s.rate), put32le(fmt, s.rate * s.blockAlign);
    put16le(fmt, s.blockAlign), put16le(fmt, s.bits);
    fmt.insert(fmt.end(), s.fmtExtra.begin(), s.fmtExtra.end());
    // fmtLength can only shorten the format chunk, dropping its last bytes.
    if (s.fmtLength >= 0 && static_cast<size_t>(s.fmtLength) < fmt.size()) fmt.resize(static_cast<size_t>(s.fmtLength));
    Bytes data(s.dataBytes);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 37);
    for (const auto& [id, bytes] : s.before) addChunk(id, bytes, -1);
    if (s.dataFirst) addChunk("data", data, s.claimedData);
    addChunk("fmt ", fmt, -1);
    // Written by hand so the claimed size may exceed the bytes present, and no pad byte follows.
    if (!s.dataFirst) {
        // A data chunk claiming more than is there is the file's last.
        body.insert(body.end(), {'d', 'a', 't', 'a'});
        put32le(body, static_cast<uint32_t>(s.claimedData >= 0 ? s.claimedData : s.dataBytes));
        body.insert(body.end(), data.begin(), data.end());
    }
    Bytes out = {'R', 'I', 'F', 'F'};
    // By default the RIFF length counts everything after it, starting with "WAVE".
    put32le(out, static_cast<uint32_t>(s.riffLength >= 0 ? s.riffLength : static_cast<int64_t>(body.size())));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// The extension: its size (22 unless given), 16 valid bits, channel mask 4, then the sub-format
// tag in the first two bytes of a 16-byte identifier whose other fourteen bytes are fixed. An
// extSize of 10 claims less than the 22 bytes written.
Bytes extensible(uint16_t subFormat, uint16_t extSize = 22) {
    Bytes e;
    put16le(e, extSize), put16le(e, 16), put32le(e, 4);
    put16le(e, subFormat);
    e.insert(e.end(), {0, 0, 0, 0, 16, 0, 128, 0, 0, 170, 0, 56, 155, 113});
    return e;
}

}  // namespace

// Each shipped effect must measure exactly as SDL measured it, and longer than 0 ms.
TEST(PlatformSounds, EveryEffectOfTheGameMeasuresAsBefore) {
    for (const char* file : {"jump", "brockbreak", "coin", "humi", "koura", "dokan", "brockkinoko", "powerup", "kirra",
                             "goal", "death", "Pswitch", "jumpBlock", "hintBlock", "4-clear", "allclear", "tekifire"}) {
        const Bytes bytes = readAll(assetPath(std::string("SE/") + file + ".wav"));
        std::string error;
        EXPECT_EQ(measureWav(bytes, error), sdlWavLength(bytes)) << file << ": " << error;
        EXPECT_GT(sdlWavLength(bytes), 0) << file;
    }
}

TEST(PlatformSounds, EveryKindOfWavMeasuresAsBefore) {
    struct Case {
        const char* name;
        WavSpec spec;
    };
    const Case cases[] = {
        {"16-bit mono", {}},
        {"8-bit stereo", {1, 2, 11025, 2, 8, 5001}},
        {"24-bit stereo", {1, 2, 44100, 6, 24, 6000}},
        {"32-bit mono", {1, 1, 22050, 4, 32, 4003}},
        {"float stereo", {3, 2, 48000, 8, 32, 8000}},
        {"64-bit float", {3, 1, 48000, 8, 64, 8000}},
        {"A-law", {6, 2, 8000, 2, 8, 3001}},
        {"mu-law", {7, 1, 8000, 1, 8, 3001}},
        {"mu-law of 16 bits", {7, 1, 8000, 2, 16, 3000}},
        {"12-bit PCM", {1, 1, 8000, 2, 12, 3000}},
        {"a block smaller than a frame", {1, 2, 8000, 1, 16, 3000}},
        {"a block that does not divide a frame", {1, 2, 8000, 3, 16, 3000}},
        {"no channels", {1, 0, 8000, 2, 16}},
        {"a rate of 0", {1, 1, 0, 2, 16}},
        {"no sample size", {1, 1, 8000, 2, 0}},
        {"a block size of 0", {1, 1, 8000, 0, 16}},
        {"an unknown format", {0x1234, 1, 8000, 2, 16}},
        {"MPEG", {0x55, 1, 8000, 2, 16}},
        {"claims more samples than it holds", {.dataBytes = 400, .claimedData = 50000000, .riffLength = 50000036}},
        {"an odd count of bytes", {.dataBytes = 999}},
        {"no samples", {.dataBytes = 0}},
        {"a RIFF length of 0", {.riffLength = 0}},
        {"a RIFF length that ends before the samples", {.riffLength = 30}},
        {"a RIFF length that ends inside the samples", {.riffLength = 100}},
        {"a RIFF length that ends before the format", {.riffLength = 4}},
        {"chunks before the format, one of odd length",
         {.before = {{"LIST", {1, 2, 3}}, {"fact", {9, 0, 0, 0}}, {"junk", {}}}}},
        {"samples before the format", {.dataFirst = true}},
        {"a format of 14 bytes", {.fmtLength = 14}},
        {"mu-law with a format of 14 bytes", {7, 1, 8000, 1, 8, 3001, -1, -1, {}, 14}},
        {"a format of 12 bytes", {.fmtLength = 12}},
        {"a longer format", {.fmtExtra = {0, 0, 1, 2}}},
        {"extensible PCM", {0xFFFE, 2, 44100, 4, 16, 4000, -1, -1, extensible(1)}},
        {"extensible float", {0xFFFE, 1, 44100, 4, 32, 4000, -1, -1, extensible(3)}},
        {"extensible of an unknown kind", {0xFFFE, 1, 44100, 2, 16, 4000, -1, -1, extensible(0x77)}},
        {"extensible too short", {0xFFFE, 1, 44100, 2, 16, 4000, -1, -1, extensible(1, 10)}},
    };
    // -1 means refused, and then an error must be given, matching SDL's refusals.
    for (const Case& c : cases) {
        const Bytes bytes = makeWav(c.spec);
        std::string error;
        const int32_t ms = measureWav(bytes, error);
        EXPECT_EQ(ms, sdlWavLength(bytes)) << c.name << ": " << error;
        if (ms < 0) {
            EXPECT_FALSE(error.empty()) << c.name;
        }
    }
    // A file cut anywhere measures as before.
    const Bytes whole = makeWav({.dataBytes = 64, .before = {{"LIST", {1, 2, 3, 4, 5}}}});
    for (size_t n = 12; n <= whole.size(); ++n) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(n));
        std::string error;
        EXPECT_EQ(measureWav(cut, error), sdlWavLength(cut)) << "cut at " << n;
    }
}

TEST(PlatformSounds, AdpcmIsRefusedInOneLine) {
    // SDL could decode ADPCM; the game's own measuring does not, and says so.
    Bytes extra;
    // The extension: its size, samples per block, and a count of 7 coefficient pairs, then the 14
    // values.
    put16le(extra, 32), put16le(extra, 1017), put16le(extra, 7);
    for (int16_t c : {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232}) put16le(extra, static_cast<uint16_t>(c));
    // Both ADPCM tags are tried; each must give -1 and an error naming ADPCM.
    for (uint16_t tag : {uint16_t{2}, uint16_t{0x11}}) {
        const Bytes bytes = makeWav({tag, 1, 22050, 512, 4, 2048, -1, -1, extra});
        std::string error;
        EXPECT_EQ(measureWav(bytes, error), -1);
        EXPECT_NE(error.find("ADPCM"), std::string::npos) << error;
    }
}

namespace {

// libvorbisfile's length, as the game measured Ogg Vorbis files before; -1
// for a file it cannot open.
int32_t vorbisfileLength(const Bytes& bytes) {
    struct Reader {
        const Bytes* b;
        size_t pos;
    } reader{&bytes, 0};
    ov_callbacks cb{};
    cb.read_func = [](void* dst, size_t size, size_t count, void* src) -> size_t {
        auto* r = static_cast<Reader*>(src);
        // Only whole items are read, and none once fewer than size bytes remain, which
        // libvorbisfile treats as the end of the file.
        const size_t n = size ? std::min(count, (r->b->size() - r->pos) / size) : 0;
        if (n) std::memcpy(dst, r->b->data() + r->pos, n * size);
        r->pos += n * size;
        return n;
    };
    cb.seek_func = [](void* src, ogg_int64_t offset, int whence) -> int {
        auto* r = static_cast<Reader*>(src);
        const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(r->pos)
                                                                         : static_cast<int64_t>(r->b->size());
        // Seeks before the start or past the end fail, keeping pos inside the bytes.
        if (base + offset < 0 || base + offset > static_cast<int64_t>(r->b->size())) return -1;
        r->pos = static_cast<size_t>(base + offset);
        return 0;
    };
    cb.tell_func = [](void* src) -> long { return static_cast<long>(static_cast<Reader*>(src)->pos); };
    OggVorbis_File vf;
    // No bytes are passed in advance; everything comes through the callbacks from offset 0.
    if (ov_open_callbacks(&reader, &vf, nullptr, 0, cb) != 0) return -1;
    const double seconds = ov_time_total(&vf, -1);
    ov_clear(&vf);
    // ov_time_total with -1 covers the whole stream; a negative result means an error, reported as
    // -1, and seconds are rounded to the nearest millisecond.
    return seconds < 0 ? -1 : static_cast<int32_t>(std::llround(seconds * 1000.0));
}

}  // namespace

// The game's music plus fixtures, among them damaged and empty files that both sides must refuse
// the same way.
TEST(PlatformSounds, EveryPieceOfMusicMeasuresAsBefore) {
    std::vector<std::string> files;
    for (const char* f : {"field", "dungeon", "star4", "castle", "puyo"}) files.push_back(assetPath(std::string("BGM/") + f + ".ogg"));
    for (const char* f : {"tone_1250ms.ogg", "damaged/truncated.ogg", "damaged/truncated_header.ogg",
                          "damaged/garbage.ogg", "damaged/empty.ogg"})
        files.push_back(fixturePath(f));
    for (const std::string& file : files) {
        const Bytes bytes = readAll(file);
        std::string error;
        const int32_t ms = measureOgg(bytes, error);
        EXPECT_EQ(ms, vorbisfileLength(bytes)) << file << ": " << error;
        if (ms < 0) {
            EXPECT_FALSE(error.empty()) << file;
        }
    }
}

TEST(PlatformSounds, OggFilesCutOrDamagedAnywhereMeasureAsBefore) {
    // The tone is a few pages: its headers, then the samples.
    const Bytes tone = readAll(fixturePath("tone_1250ms.ogg"));
    const Bytes music = readAll(assetPath("BGM/castle.ogg"));
    std::string error;
    // Cuts every 7 bytes through the small tone, from nothing to the whole file.
    for (size_t n = 0; n <= tone.size(); n += 7) {
        const Bytes cut(tone.begin(), tone.begin() + static_cast<ptrdiff_t>(n));
        EXPECT_EQ(measureOgg(cut, error), vorbisfileLength(cut)) << "cut at " << n;
    }
    // Cut at every page boundary of a piece of music, and a little after.
    for (size_t at = 0; at + 4 <= music.size(); ++at) {
        if (std::memcmp(&music[at], "OggS", 4) != 0) continue;
        for (size_t n : {at, at + 100}) {
            const Bytes cut(music.begin(), music.begin() + static_cast<ptrdiff_t>(std::min(n, music.size())));
            EXPECT_EQ(measureOgg(cut, error), vorbisfileLength(cut)) << "music cut at " << n;
        }
    }
    // One damaged byte anywhere: that page is skipped by both.
    for (size_t at = 0; at < tone.size(); at += 3) {
        Bytes damaged = tone;
        damaged[at] ^= 0x5A;
        EXPECT_EQ(measureOgg(damaged, error), vorbisfileLength(damaged)) << "byte " << at << " damaged";
    }
}

// Loading a sound reads only a file's start (and an Ogg file's end): the
// length and the error must be the ones the whole file gives, also where
// what decides them lies outside those bytes.
TEST(PlatformSounds, ASoundFileMeasuresFromItsEndsAsFromTheWholeFile) {
    TempDir dir;
    std::vector<std::pair<std::string, Bytes>> files;
    for (const char* f : {"SE/jump.wav", "SE/allclear.wav", "BGM/field.ogg", "BGM/castle.ogg"})
        files.push_back({f, readAll(assetPath(f))});
    for (const char* f : {"tone_1250ms.ogg", "damaged/truncated.ogg", "damaged/truncated_header.ogg",
                          "damaged/garbage.ogg", "damaged/empty.ogg"})
        files.push_back({f, readAll(fixturePath(f))});
    const Bytes music = readAll(assetPath("BGM/castle.ogg"));
    // Past the last page, more than the end that is read: junk, or the
    // start of another page.
    for (size_t junk : {size_t{100}, size_t{20000}, size_t{70000}}) {
        Bytes tail = music;
        for (size_t i = 0; i < junk; ++i) tail.push_back(static_cast<uint8_t>(i % 7 == 0 ? 'O' : i * 13));
        files.push_back({"music and " + std::to_string(junk) + " bytes of junk", tail});
    }
    // Cut inside the last pages, and the headers alone.
    for (size_t n : {music.size() - 100, music.size() - 3000, music.size() - 20000, size_t{4002}, size_t{17000}})
        files.push_back({"music cut at " + std::to_string(n), Bytes(music.begin(), music.begin() + static_cast<ptrdiff_t>(n))});
    // A WAV file whose format or samples come after more than the start read.
    files.push_back({"a long chunk before the format", makeWav({.before = {{"LIST", Bytes(40000, 7)}}})});
    files.push_back({"a long chunk before the samples", makeWav({.fmtExtra = Bytes(30000, 0)})});
    files.push_back({"long samples cut short", makeWav({.dataBytes = 50000, .claimedData = 90000})});
    files.push_back({"not a sound", Bytes(30000, 'x')});
    files.push_back({"nothing", Bytes{}});
    for (size_t i = 0; i < files.size(); ++i) {
        const auto& [name, bytes] = files[i];
        const std::string path = dir.file("sound" + std::to_string(i));
        ASSERT_TRUE(writeBytes(path, std::string(bytes.begin(), bytes.end())));
        std::string wholeError, fileError;
        const bool ogg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
        const bool wav = bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0;
        const int32_t whole = ogg ? measureOgg(bytes, wholeError) : wav ? measureWav(bytes, wholeError) : -1;
        // Set to the opposite of the right answer, so a measureSoundFile that never set it fails
        // the check.
        bool fileOgg = !ogg;
        int32_t fromFile = -1;
        const bool measured = measureSoundFile(path, fileOgg, fromFile, fileError);
        // measureSoundFile succeeds exactly when measuring the whole file did, and then gives the
        // same length and kind.
        EXPECT_EQ(measured, whole >= 0) << name;
        if (whole >= 0) {
            EXPECT_EQ(fromFile, whole) << name;
            EXPECT_EQ(fileOgg, ogg) << name;
        } else if (ogg || wav) {
            EXPECT_EQ(fileError, wholeError) << name;
        } else {
            EXPECT_FALSE(fileError.empty()) << name;
        }
    }
    std::string error;
    bool ogg = false;
    int32_t ms = 0;
    EXPECT_FALSE(measureSoundFile(dir.file("missing.wav"), ogg, ms, error));
    // A missing file gives the system's message alone, with no path in it.
    EXPECT_EQ(error, "No such file or directory");
}
