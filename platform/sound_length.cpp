// How long a sound file plays, measured from its bytes without a sound
// library: WAV by walking its chunks, Ogg Vorbis by checking its headers and
// reading the position of its last page. The headless kit's sounds "play" for exactly this long,
// which decides what the game sees frame by frame, so the rules below are
// the ones the game has always measured by: a WAV file may be cut short
// (the samples that are there count), and its length rounds to the nearest
// millisecond.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/sound_bank.h"

namespace {

constexpr uint16_t kPcm = 0x0001, kMsAdpcm = 0x0002, kFloat = 0x0003, kALaw = 0x0006, kMuLaw = 0x0007,
                   kImaAdpcm = 0x0011, kMpeg = 0x0050, kMp3 = 0x0055, kExtensible = 0xFFFE;

// A chunk walk stops after this many chunks: a damaged file could hold
// millions of empty ones.
constexpr uint32_t kMaxChunks = 10000;

uint32_t le32(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

struct Chunk {
    char id[5] = {};
    int64_t position = 0;   // of the chunk's data
    uint32_t length = 0;
    bool is(const char* tag) const { return std::memcmp(id, tag, 4) == 0; }
};

}  // namespace

int32_t measureWav(const std::vector<uint8_t>& bytes, std::string& error) {
    const int64_t size = static_cast<int64_t>(bytes.size());
    if (size < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(&bytes[8], "WAVE", 4) != 0) {
        error = "not a WAV file";
        return -1;
    }
    // The chunks are looked for inside the length the RIFF header gives
    // (any length when it says 0), stopping once both the format and the
    // samples are found.
    const uint32_t riffLength = le32(&bytes[4]);
    const int64_t riffEnd = 8 + (riffLength == 0 ? int64_t{UINT32_MAX} : int64_t{riffLength});
    Chunk chunk;
    chunk.position = 12;
    Chunk fmt, data;
    bool haveFmt = false, haveData = false;
    for (uint32_t count = 0; riffEnd > chunk.position + chunk.length + (chunk.length & 1); ++count) {
        if (count >= kMaxChunks) {
            error = "more than 10000 chunks";
            return -1;
        }
        const int64_t next = chunk.position + chunk.length + (chunk.length & 1);
        if (next > size) {
            error = "a chunk reaches past the end of the file";
            return -1;
        }
        if (size - next < 8) break;   // cut short: what was found so far decides
        std::memcpy(chunk.id, &bytes[static_cast<size_t>(next)], 4);
        chunk.length = le32(&bytes[static_cast<size_t>(next) + 4]);
        chunk.position = next + 8;
        if (chunk.is("fmt ")) {
            if (!haveFmt) {
                if (haveData) {
                    error = "the format chunk comes after the samples";
                    return -1;
                }
                fmt = chunk, haveFmt = true;
            }
        } else if (chunk.is("data") && !haveData) {
            data = chunk, haveData = true;
        }
        if (haveFmt && haveData) break;
    }
    if (!haveFmt) {
        error = "no format chunk";
        return -1;
    }
    if (!haveData) {
        error = "no sample data";
        return -1;
    }

    // The format: the first 14 bytes are needed, 16 for the sample size.
    if (fmt.position > size) {
        error = "the format chunk lies past the end of the file";
        return -1;
    }
    const int64_t fmtSize = std::min<int64_t>({int64_t{fmt.length}, 1046, size - fmt.position});
    if (fmt.length < 14 || fmtSize < 14) {
        error = "the format chunk is too short";
        return -1;
    }
    const uint8_t* f = &bytes[static_cast<size_t>(fmt.position)];
    const uint16_t tag = le16(f);
    uint16_t encoding = tag;
    const uint32_t channels = le16(f + 2), rate = le32(f + 4), blockAlign = le16(f + 12);
    uint32_t bits = 0, extSize = 0;
    if (fmtSize >= 16) bits = le16(f + 14);
    else if (encoding == kPcm) {
        error = "the format chunk has no sample size";
        return -1;
    }
    if (fmtSize >= 18) extSize = le16(f + 16);
    if (tag == kExtensible) {
        if (fmtSize < 40 || extSize < 22) {
            error = "the extensible format chunk is too short";
            return -1;
        }
        static const uint8_t kGuidTail[14] = {0, 0, 0, 0, 16, 0, 128, 0, 0, 170, 0, 56, 155, 113};
        const uint16_t sub = le16(f + 24);
        encoding = std::memcmp(f + 26, kGuidTail, sizeof kGuidTail) == 0 &&
                           (sub == kPcm || sub == kMsAdpcm || sub == kFloat || sub == kALaw || sub == kMuLaw ||
                            sub == kImaAdpcm)
                       ? sub
                       : 0;
    }
    if (channels == 0 || channels > 255) {
        error = channels == 0 ? "no channels" : "more than 255 channels";
        return -1;
    }
    if (rate == 0 || rate > INT_MAX) {
        error = rate == 0 ? "a sample rate of 0" : "an impossible sample rate";
        return -1;
    }
    switch (encoding) {
        case kPcm:
        case kFloat:
        case kALaw:
        case kMuLaw:
            if (fmtSize < 16) {
                error = "the format chunk has no sample size";
                return -1;
            }
            if (bits == 0) {
                error = "a sample size of 0";
                return -1;
            }
            if (blockAlign == 0) {
                error = "a block size of 0";
                return -1;
            }
            break;
        case kMsAdpcm:
        case kImaAdpcm:
            error = "ADPCM samples, which the game does not play (save it as PCM)";
            return -1;
        case kMpeg:
        case kMp3:
            error = "MPEG samples, which the game does not play (save it as PCM)";
            return -1;
        default:
            error = "an unknown sample format";
            return -1;
    }
    // The bytes each sample frame takes once loaded: 8-bit PCM stays 8-bit,
    // A-law and mu-law become 16-bit, 24-bit PCM becomes 32-bit.
    int64_t loadedFrameBytes = 0;
    if (encoding == kPcm || encoding == kFloat) {
        if ((encoding == kPcm && bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
            (encoding == kFloat && bits != 32)) {
            error = std::to_string(bits) + "-bit samples, which the game does not play";
            return -1;
        }
        if ((channels * bits) % (blockAlign * 8) != 0) {
            error = "an unsupported block size";
            return -1;
        }
        loadedFrameBytes = int64_t{bits == 8 ? 1 : bits == 16 ? 2 : 4} * channels;
    } else {
        if (bits != 8) {
            error = "companded samples of " + std::to_string(bits) + " bits";
            return -1;
        }
        if (blockAlign != channels) {
            error = "an unsupported block size";
            return -1;
        }
        loadedFrameBytes = 2 * int64_t{channels};
    }

    // The samples: as many whole blocks as the file holds (it may claim more).
    const int64_t available = std::clamp<int64_t>(size - data.position, 0, data.length);
    const int64_t frames = available / blockAlign;
    int64_t loadedBytes = frames * blockAlign;
    if (encoding == kALaw || encoding == kMuLaw) loadedBytes = frames * channels * 2;
    else if (encoding == kPcm && bits == 24) loadedBytes = frames * channels * 4;
    if (loadedBytes > int64_t{UINT32_MAX}) {
        error = "the file is too big";
        return -1;
    }
    return static_cast<int32_t>((loadedBytes / loadedFrameBytes * 1000 + rate / 2) / rate);
}

namespace {

// Ogg pages: "OggS", version 0, flags, granule position, stream serial
// number, sequence number, checksum, the segment table and the body.
struct OggPage {
    uint8_t flags = 0;
    int64_t granule = -1;
    uint32_t serial = 0;
    std::vector<uint32_t> segments;   // lacing values
    size_t body = 0;                  // offset of the body in the file
};

uint32_t oggCrc(const uint8_t* p, size_t n, uint32_t crc) {
    static const auto table = [] {
        struct Table {
            uint32_t v[256];
        } t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t.v[i] = r;
        }
        return t;
    }();
    for (size_t i = 0; i < n; ++i) crc = (crc << 8) ^ table.v[((crc >> 24) ^ p[i]) & 0xFF];
    return crc;
}

// Reads the page at `pos`; false when there is no whole page with a right
// checksum there.
bool readOggPage(const std::vector<uint8_t>& b, size_t pos, OggPage& page, size_t& pageLength) {
    if (b.size() - pos < 27 || std::memcmp(&b[pos], "OggS", 4) != 0 || b[pos + 4] != 0) return false;
    const size_t count = b[pos + 26];
    if (b.size() - pos - 27 < count) return false;
    size_t bodyLength = 0;
    for (size_t i = 0; i < count; ++i) bodyLength += b[pos + 27 + i];
    pageLength = 27 + count + bodyLength;
    if (b.size() - pos < pageLength) return false;
    uint8_t header[27];
    std::memcpy(header, &b[pos], 27);
    std::memset(header + 22, 0, 4);
    uint32_t crc = oggCrc(header, 27, 0);
    crc = oggCrc(&b[pos + 27], pageLength - 27, crc);
    if (crc != le32(&b[pos + 22])) return false;
    page.flags = b[pos + 5];
    uint64_t g = 0;
    for (int i = 7; i >= 0; --i) g = (g << 8) | b[pos + 6 + static_cast<size_t>(i)];
    page.granule = static_cast<int64_t>(g);
    page.serial = le32(&b[pos + 14]);
    page.segments.assign(&b[pos + 27], &b[pos + 27] + count);
    page.body = pos + 27 + count;
    return true;
}

// The next whole page at or after `pos`; damaged stretches are skipped up to
// the next page that reads, as Ogg readers do. False when none is left.
bool nextOggPage(const std::vector<uint8_t>& b, size_t& pos, OggPage& page) {
    while (b.size() - pos >= 27) {
        size_t length = 0;
        if (readOggPage(b, pos, page, length)) {
            pos += length;
            return true;
        }
        const uint8_t* next = static_cast<const uint8_t*>(std::memchr(&b[pos + 1], 'O', b.size() - pos - 1));
        if (!next) return false;
        pos = static_cast<size_t>(next - b.data());
    }
    return false;
}

// The stream's last page that reads, looked for from the end of the file
// (the whole file need not be read to know its length); false when no page
// of the stream starts at or after `from`.
bool lastOggPage(const std::vector<uint8_t>& b, uint32_t serial, size_t from, OggPage& page) {
    if (b.size() < 27) return false;
    for (size_t pos = b.size() - 27 + 1; pos-- > from;) {
        if (b[pos] != 'O') continue;
        size_t length = 0;
        if (readOggPage(b, pos, page, length) && page.serial == serial) return true;
    }
    return false;
}

// A little-endian bit reader over a packet, as Vorbis headers are packed.
class Bits {
public:
    explicit Bits(const std::vector<uint8_t>& p) : p_(p) {}
    bool read(int n, uint32_t& v) {
        v = 0;
        for (int i = 0; i < n; ++i) {
            if (bit_ >= p_.size() * 8) return false;
            v |= uint32_t{(p_[bit_ / 8] >> (bit_ % 8)) & 1u} << i;
            ++bit_;
        }
        return true;
    }
    size_t bytesLeft() const { return p_.size() - (bit_ + 7) / 8; }
    bool skipBytes(uint64_t n) {
        if (n > bytesLeft()) return false;
        bit_ += static_cast<size_t>(n) * 8;
        return true;
    }

private:
    const std::vector<uint8_t>& p_;
    size_t bit_ = 0;
};

bool startsVorbisHeader(const std::vector<uint8_t>& p, uint8_t type) {
    return p.size() >= 7 && p[0] == type && std::memcmp(&p[1], "vorbis", 6) == 0;
}

}  // namespace

int32_t measureOgg(const std::vector<uint8_t>& bytes, std::string& error) {
    // The first stream of the file must begin with the three Vorbis headers:
    // identification (channels, rate, block sizes), comments, and setup.
    size_t pos = 0;
    OggPage first;
    if (!nextOggPage(bytes, pos, first) || !(first.flags & 0x02)) {
        error = "not a readable Ogg Vorbis file";
        return -1;
    }
    const uint32_t serial = first.serial;
    const size_t firstAt = first.body - 27 - first.segments.size();
    std::vector<std::vector<uint8_t>> packets;
    std::vector<uint8_t> current;
    OggPage page = first;
    for (bool more = true; more; more = nextOggPage(bytes, pos, page)) {
        if (page.serial != serial) continue;
        size_t at = page.body;
        for (uint32_t lacing : page.segments) {
            current.insert(current.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                           bytes.begin() + static_cast<std::ptrdiff_t>(at + lacing));
            at += lacing;
            if (lacing < 255) packets.push_back(std::move(current)), current.clear();
            if (packets.size() == 3) break;
        }
        if (packets.size() == 3) break;
    }
    if (packets.size() < 3) {
        error = "the file is cut short in its headers";
        return -1;
    }
    uint32_t rate = 0;
    {
        Bits id(packets[0]);
        uint32_t skip, version, channels, blockSmall, blockLarge, framing;
        if (!startsVorbisHeader(packets[0], 1) || !id.skipBytes(7) || !id.read(32, version) || !id.read(8, channels) ||
            !id.read(32, rate) || !id.read(32, skip) || !id.read(32, skip) || !id.read(32, skip) ||
            !id.read(4, blockSmall) || !id.read(4, blockLarge) || !id.read(1, framing) || version != 0 ||
            channels == 0 || rate == 0 || rate > INT_MAX || blockSmall < 6 || blockLarge > 13 ||
            blockSmall > blockLarge || framing != 1) {
            error = "a damaged Ogg Vorbis header";
            return -1;
        }
    }
    {
        Bits comments(packets[1]);
        uint32_t vendor = 0, count = 0, length = 0, framing = 0;
        bool ok = startsVorbisHeader(packets[1], 3) && comments.skipBytes(7) && comments.read(32, vendor) &&
                  comments.skipBytes(vendor) && comments.read(32, count) && count <= comments.bytesLeft() / 4;
        for (uint32_t i = 0; ok && i < count; ++i) ok = comments.read(32, length) && comments.skipBytes(length);
        if (!ok || !comments.read(1, framing) || framing != 1 || !startsVorbisHeader(packets[2], 5)) {
            error = "a damaged Ogg Vorbis header";
            return -1;
        }
    }
    // The length: the granule position (the sample count) of the stream's
    // last page; a stream whose last page has none is taken as empty.
    int64_t samples = 0;
    OggPage last;
    if (lastOggPage(bytes, serial, firstAt, last)) samples = last.granule < 0 ? 0 : last.granule;
    const double seconds = static_cast<double>(samples) / rate;
    return static_cast<int32_t>(std::min<double>(std::llround(std::min(seconds, 1e9) * 1000.0), INT32_MAX));
}
