/*
 * Decodes PNG bytes held in memory to 0xAARRGGBB pixels with stb_image, after walking the chunks
 * itself. decodePng checks the signature, then checkChunks verifies each chunk's name and checksum
 * and may build a repaired copy, with damaged ancillary chunks cut out or a missing IEND added;
 * stb_image decodes whichever bytes result. pngHeaderSize reads only the size in IHDR and decodes
 * nothing.
 */
#include "platform/picture_decode.h"

#include <cstddef>
#include <cstring>

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
// stb_image refuses pictures wider or taller than 8192 pixels, which bounds the pixel buffer
// decodePng allocates.
#define STBI_MAX_DIMENSIONS 8192
#include "stb_image.h"

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Reads a big-endian 32-bit value, the byte order of every PNG length, size and checksum.
uint32_t be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The CRC-32 that PNG stores for each chunk, worked out byte by byte from a table built once, on
// first use.
uint32_t crc32(const uint8_t* data, size_t n) {
    static const auto table = [] {
        struct Table {
            uint32_t v[256];
        } t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t.v[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) crc = table.v[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Letters are kept and any other byte becomes '?', so error messages stay printable.
std::string chunkName(const uint8_t* type) {
    std::string name;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>(type[i]);
        name += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? c : '?';
    }
    return name;
}

// Walks the chunks up to IEND and checks each one's name and checksum. A
// critical chunk (upper-case first letter) that fails its checksum makes the
// file unreadable; an ancillary one is dropped, as PNG readers do. A file
// that ends right after its image data, without the closing IEND chunk, is
// still read.
// `clean` gets the bytes to decode when they differ from the file's.
bool checkChunks(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& clean, bool& changed, std::string& error) {
    changed = false;
    std::vector<std::pair<size_t, size_t>> dropped;   // [from, to) of chunks left out
    size_t pos = sizeof kSignature;
    bool sawData = false;
    while (true) {
        // A file that ends right after image data gets a closing IEND chunk appended, so the
        // decoder sees a whole file.
        if (pos == bytes.size() && sawData) {
            static const uint8_t kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
            clean.assign(bytes.begin(), bytes.end());
            clean.insert(clean.end(), kEnd, kEnd + sizeof kEnd);
            changed = true;
            break;
        }
        // pos never passes the end, so this subtraction cannot wrap; 12 bytes are the length, type
        // and checksum that every chunk has, even an empty one.
        if (bytes.size() - pos < 12) {
            error = "the file is cut short";
            return false;
        }
        const uint32_t length = be32(&bytes[pos]);
        const uint8_t* type = &bytes[pos + 4];
        // Testing against the bytes left, rather than pos + 12 + length, keeps the sum from
        // overflowing.
        if (length > 0x7FFFFFFFu || bytes.size() - pos - 12 < length) {
            error = length > 0x7FFFFFFFu ? "the " + chunkName(type) + " chunk claims an impossible length"
                                         : "the file is cut short";
            return false;
        }
        for (int i = 0; i < 4; ++i)
            if (!((type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z'))) {
                error = "a chunk has an impossible name";
                return false;
            }
        const uint32_t stored = be32(&bytes[pos + 8 + length]);
        // The checksum covers the type and the data, length + 4 bytes, but not the length field.
        if (crc32(type, length + 4u) != stored) {
            // Bit 0x20 of the first type byte marks a lower-case letter, which makes the chunk
            // ancillary; only such a chunk is dropped, recorded as [start, end) of the whole
            // chunk.
            if (!(type[0] & 0x20)) {
                error = "the " + chunkName(type) + " chunk fails its checksum";
                return false;
            }
            dropped.emplace_back(pos, pos + 12 + length);
        }
        if (std::memcmp(type, "IDAT", 4) == 0) sawData = true;
        pos += 12 + length;
        // Bytes after IEND are never examined.
        if (std::memcmp(type, "IEND", 4) == 0) break;
    }
    if (!dropped.empty()) {
        // A copy is needed because clean is both source and output when an IEND was appended; the
        // dropped offsets still hold, since that append only adds bytes at the end.
        std::vector<uint8_t> source = changed ? clean : bytes;
        clean.clear();
        size_t from = 0;
        for (const auto& [a, b] : dropped) {
            // Copies the bytes between dropped chunks; e.g. dropping [33, 60) from a 100-byte file
            // keeps [0, 33) and [60, 100).
            clean.insert(clean.end(), source.begin() + static_cast<std::ptrdiff_t>(from), source.begin() + static_cast<std::ptrdiff_t>(a));
            from = b;
        }
        clean.insert(clean.end(), source.begin() + static_cast<std::ptrdiff_t>(from), source.end());
        changed = true;
    }
    return true;
}

}  // namespace

bool pngHeaderSize(const std::vector<uint8_t>& bytes, uint32_t& width, uint32_t& height) {
    // Needs 24 bytes: the 8-byte signature, IHDR's length and type, then width and height; the
    // header's checksum is not checked.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || std::memcmp(&bytes[12], "IHDR", 4) != 0)
        return false;
    width = be32(&bytes[16]);
    height = be32(&bytes[20]);
    return true;
}

bool decodePng(const std::vector<uint8_t>& bytes, int32_t& width, int32_t& height, std::vector<uint32_t>& argb,
               std::string& error) {
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) {
        error = bytes.empty() ? "the file is empty" : "not a PNG file";
        return false;
    }
    std::vector<uint8_t> clean;
    bool changed = false;
    if (!checkChunks(bytes, clean, changed, error)) return false;
    const std::vector<uint8_t>& source = changed ? clean : bytes;
    // stb_image takes the length as an int, so a larger input is refused before the cast.
    if (source.size() > 0x7FFFFFFFu) {
        error = "the file is too large";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb_image expand every PNG colour type to RGBA.
    stbi_uc* rgba = stbi_load_from_memory(source.data(), static_cast<int>(source.size()), &w, &h, &channels, 4);
    if (!rgba) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "damaged image data";
        return false;
    }
    width = w;
    height = h;
    argb.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < argb.size(); ++i) {
        const stbi_uc* p = rgba + 4 * i;
        // E.g. RGBA bytes (0x0A, 0x14, 0x1E, 0xFF) become 0xFF0A141E.
        argb[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
    stbi_image_free(rgba);
    return true;
}
