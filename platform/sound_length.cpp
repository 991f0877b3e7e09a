// How long a sound file plays, measured from its bytes without a sound
// library: WAV by walking its chunks, Ogg Vorbis by checking its headers and
// reading the position of its last page. The headless kit's sounds "play" for exactly this long,
// which decides what the game sees frame by frame, so the rules below are
// the ones the game has always measured by: a WAV file may be cut short
// (the samples that are there count), and its length rounds to the nearest
// millisecond. Only the bytes a length needs are read: the first chunks of
// a WAV file, the first pages and the last of an Ogg file.
#include "platform/sound_length.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/file_bytes.h"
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

// Where a WAV file's format and samples are.
struct WavChunks {
    Chunk fmt, data;
};

// The chunks are looked for inside the length the RIFF header gives (any
// length when it says 0), stopping once both the format and the samples
// are found.
bool findWavChunks(const SoundBytes& b, WavChunks& found, std::string& error) {
    const int64_t size = b.size();
    const uint8_t* riff = b.at(0, 12);
    if (!riff) return false;
    const uint32_t riffLength = le32(riff + 4);
    const int64_t riffEnd = 8 + (riffLength == 0 ? int64_t{UINT32_MAX} : int64_t{riffLength});
    Chunk chunk;
    chunk.position = 12;
    bool haveFmt = false, haveData = false;
    for (uint32_t count = 0; riffEnd > chunk.position + chunk.length + (chunk.length & 1); ++count) {
        if (count >= kMaxChunks) {
            error = "more than 10000 chunks";
            return false;
        }
        const int64_t next = chunk.position + chunk.length + (chunk.length & 1);
        if (next > size) {
            error = "a chunk reaches past the end of the file";
            return false;
        }
        if (size - next < 8) break;   // cut short: what was found so far decides
        const uint8_t* header = b.at(next, 8);
        if (!header) return false;
        std::memcpy(chunk.id, header, 4);
        chunk.length = le32(header + 4);
        chunk.position = next + 8;
        if (chunk.is("fmt ")) {
            if (!haveFmt) {
                if (haveData) {
                    error = "the format chunk comes after the samples";
                    return false;
                }
                found.fmt = chunk, haveFmt = true;
            }
        } else if (chunk.is("data") && !haveData) {
            found.data = chunk, haveData = true;
        }
        if (haveFmt && haveData) break;
    }
    if (!haveFmt) {
        error = "no format chunk";
        return false;
    }
    if (!haveData) {
        error = "no sample data";
        return false;
    }
    return true;
}

// What the format chunk says, with an extensible format's sub-format as
// its encoding (0 for one the game does not know).
struct WavFormat {
    uint16_t encoding = 0;
    uint32_t channels = 0, rate = 0, blockAlign = 0, bits = 0;
    int64_t size = 0;   // of the chunk, as far as it was read (at most 1046)
};

// The format: the first 14 bytes are needed, 16 for the sample size.
bool readWavFormat(const SoundBytes& b, const Chunk& fmt, WavFormat& w, std::string& error) {
    const int64_t size = b.size();
    if (fmt.position > size) {
        error = "the format chunk lies past the end of the file";
        return false;
    }
    w.size = std::min<int64_t>({int64_t{fmt.length}, 1046, size - fmt.position});
    if (fmt.length < 14 || w.size < 14) {
        error = "the format chunk is too short";
        return false;
    }
    const uint8_t* f = b.at(fmt.position, w.size);
    if (!f) return false;
    const uint16_t tag = le16(f);
    w.encoding = tag;
    w.channels = le16(f + 2), w.rate = le32(f + 4), w.blockAlign = le16(f + 12);
    uint32_t extSize = 0;
    if (w.size >= 16) w.bits = le16(f + 14);
    else if (w.encoding == kPcm) {
        error = "the format chunk has no sample size";
        return false;
    }
    if (w.size >= 18) extSize = le16(f + 16);
    if (tag == kExtensible) {
        if (w.size < 40 || extSize < 22) {
            error = "the extensible format chunk is too short";
            return false;
        }
        static const uint8_t kGuidTail[14] = {0, 0, 0, 0, 16, 0, 128, 0, 0, 170, 0, 56, 155, 113};
        const uint16_t sub = le16(f + 24);
        w.encoding = std::memcmp(f + 26, kGuidTail, sizeof kGuidTail) == 0 &&
                             (sub == kPcm || sub == kMsAdpcm || sub == kFloat || sub == kALaw || sub == kMuLaw ||
                              sub == kImaAdpcm)
                         ? sub
                         : 0;
    }
    return true;
}

// Whether the game plays samples of this format; 0 when it does, else -1
// with `error` set.
int32_t checkWavFormat(const WavFormat& w, std::string& error) {
    if (w.channels == 0 || w.channels > 255) {
        error = w.channels == 0 ? "no channels" : "more than 255 channels";
        return -1;
    }
    if (w.rate == 0 || w.rate > INT_MAX) {
        error = w.rate == 0 ? "a sample rate of 0" : "an impossible sample rate";
        return -1;
    }
    switch (w.encoding) {
        case kPcm:
        case kFloat:
        case kALaw:
        case kMuLaw:
            if (w.size < 16) {
                error = "the format chunk has no sample size";
                return -1;
            }
            if (w.bits == 0) {
                error = "a sample size of 0";
                return -1;
            }
            if (w.blockAlign == 0) {
                error = "a block size of 0";
                return -1;
            }
            return 0;
        case kMsAdpcm:
        case kImaAdpcm: error = "ADPCM samples, which the game does not play (save it as PCM)"; return -1;
        case kMpeg:
        case kMp3: error = "MPEG samples, which the game does not play (save it as PCM)"; return -1;
        default: error = "an unknown sample format"; return -1;
    }
}

// The bytes each sample frame takes once loaded: 8-bit PCM stays 8-bit,
// A-law and mu-law become 16-bit, 24-bit PCM becomes 32-bit; -1 with
// `error` for a sample size or block size the game does not play.
int64_t loadedFrameBytes(const WavFormat& w, std::string& error) {
    if (w.encoding == kPcm || w.encoding == kFloat) {
        if ((w.encoding == kPcm && w.bits != 8 && w.bits != 16 && w.bits != 24 && w.bits != 32) ||
            (w.encoding == kFloat && w.bits != 32)) {
            error = std::to_string(w.bits) + "-bit samples, which the game does not play";
            return -1;
        }
        if ((w.channels * w.bits) % (w.blockAlign * 8) != 0) {
            error = "an unsupported block size";
            return -1;
        }
        return int64_t{w.bits == 8 ? 1 : w.bits == 16 ? 2 : 4} * w.channels;
    }
    if (w.bits != 8) {
        error = "companded samples of " + std::to_string(w.bits) + " bits";
        return -1;
    }
    if (w.blockAlign != w.channels) {
        error = "an unsupported block size";
        return -1;
    }
    return 2 * int64_t{w.channels};
}

}  // namespace

int32_t measureWav(const SoundBytes& b, std::string& error) {
    const int64_t size = b.size();
    const uint8_t* start = size < 12 ? nullptr : b.at(0, 12);
    if (size < 12 || !start || std::memcmp(start, "RIFF", 4) != 0 || std::memcmp(start + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return -1;
    }
    WavChunks chunks;
    WavFormat format;
    if (!findWavChunks(b, chunks, error) || !readWavFormat(b, chunks.fmt, format, error) ||
        checkWavFormat(format, error) < 0)
        return -1;
    const int64_t frameBytes = loadedFrameBytes(format, error);
    if (frameBytes < 0) return -1;

    // The samples: as many whole blocks as the file holds (it may claim more).
    const int64_t available = std::clamp<int64_t>(size - chunks.data.position, 0, chunks.data.length);
    const int64_t frames = available / format.blockAlign;
    int64_t loadedBytes = frames * format.blockAlign;
    if (format.encoding == kALaw || format.encoding == kMuLaw) loadedBytes = frames * format.channels * 2;
    else if (format.encoding == kPcm && format.bits == 24) loadedBytes = frames * format.channels * 4;
    if (loadedBytes > int64_t{UINT32_MAX}) {
        error = "the file is too big";
        return -1;
    }
    return static_cast<int32_t>((loadedBytes / frameBytes * 1000 + format.rate / 2) / format.rate);
}

int32_t measureWav(const std::vector<uint8_t>& bytes, std::string& error) {
    return measureWav(SoundBytes(bytes), error);
}

namespace {

// Ogg pages: "OggS", version 0, flags, granule position, stream serial
// number, sequence number, checksum, the segment table and the body.
struct OggPage {
    uint8_t flags = 0;
    int64_t granule = -1;
    uint32_t serial = 0;
    std::vector<uint32_t> segments;   // lacing values
    int64_t body = 0;                 // offset of the body in the file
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
// checksum there (or its bytes were not read).
bool readOggPage(const SoundBytes& b, int64_t pos, OggPage& page, int64_t& pageLength) {
    const uint8_t* h = b.size() - pos < 27 ? nullptr : b.at(pos, 27);
    if (!h || std::memcmp(h, "OggS", 4) != 0 || h[4] != 0) return false;
    const int64_t count = h[26];
    const uint8_t* lacing = b.size() - pos - 27 < count ? nullptr : b.at(pos + 27, count);
    if (!lacing) return false;
    int64_t bodyLength = 0;
    for (int64_t i = 0; i < count; ++i) bodyLength += lacing[i];
    pageLength = 27 + count + bodyLength;
    const uint8_t* p = b.size() - pos < pageLength ? nullptr : b.at(pos, pageLength);
    if (!p) return false;
    uint8_t header[27];
    std::memcpy(header, p, 27);
    std::memset(header + 22, 0, 4);
    uint32_t crc = oggCrc(header, 27, 0);
    crc = oggCrc(p + 27, static_cast<size_t>(pageLength - 27), crc);
    if (crc != le32(p + 22)) return false;
    page.flags = p[5];
    uint64_t g = 0;
    for (int i = 7; i >= 0; --i) g = (g << 8) | p[6 + i];
    page.granule = static_cast<int64_t>(g);
    page.serial = le32(p + 14);
    page.segments.assign(p + 27, p + 27 + count);
    page.body = pos + 27 + count;
    return true;
}

// The next whole page at or after `pos`; damaged stretches are skipped up to
// the next page that reads, as Ogg readers do. False when none is left.
bool nextOggPage(const SoundBytes& b, int64_t& pos, OggPage& page) {
    while (b.size() - pos >= 27) {
        int64_t length = 0;
        if (readOggPage(b, pos, page, length)) {
            pos += length;
            return true;
        }
        const int64_t rest = b.size() - pos - 1;
        const uint8_t* from = b.missed() ? nullptr : b.at(pos + 1, rest);
        if (!from) return false;
        const auto* next = static_cast<const uint8_t*>(std::memchr(from, 'O', static_cast<size_t>(rest)));
        if (!next) return false;
        pos += 1 + (next - from);
    }
    return false;
}

// The stream's last page that reads, looked for from the end of the file
// (the whole file need not be read to know its length); false when no page
// of the stream starts at or after `from`.
bool lastOggPage(const SoundBytes& b, uint32_t serial, int64_t from, OggPage& page) {
    if (b.size() < 27) return false;
    for (int64_t pos = b.size() - 27 + 1; pos-- > from;) {
        const uint8_t* c = b.at(pos, 1);
        if (!c) return false;
        if (*c != 'O') continue;
        int64_t length = 0;
        if (readOggPage(b, pos, page, length) && page.serial == serial) return true;
        if (b.missed()) return false;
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

int32_t measureOgg(const SoundBytes& bytes, std::string& error) {
    // The first stream of the file must begin with the three Vorbis headers:
    // identification (channels, rate, block sizes), comments, and setup.
    int64_t pos = 0;
    OggPage first;
    if (!nextOggPage(bytes, pos, first) || !(first.flags & 0x02)) {
        error = "not a readable Ogg Vorbis file";
        return -1;
    }
    const uint32_t serial = first.serial;
    const int64_t firstAt = first.body - 27 - static_cast<int64_t>(first.segments.size());
    std::vector<std::vector<uint8_t>> packets;
    std::vector<uint8_t> current;
    OggPage page = first;
    for (bool more = true; more; more = nextOggPage(bytes, pos, page)) {
        if (page.serial != serial) continue;
        int64_t at = page.body;
        for (uint32_t lacing : page.segments) {
            const uint8_t* segment = bytes.at(at, lacing);   // inside the page, which was read
            if (!segment) return -1;
            current.insert(current.end(), segment, segment + lacing);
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

int32_t measureOgg(const std::vector<uint8_t>& bytes, std::string& error) {
    return measureOgg(SoundBytes(bytes), error);
}

const std::vector<uint8_t>& SoundBytes::empty() {
    static const std::vector<uint8_t> none;
    return none;
}

const uint8_t* SoundBytes::at(int64_t pos, int64_t n) const {
    static const uint8_t nothing = 0;
    if (pos >= 0 && n >= 0 && pos <= size_ - n) {
        if (n == 0) return &nothing;
        if (pos + n <= static_cast<int64_t>(head_.size())) return head_.data() + pos;
        if (pos >= tailAt_ && pos + n <= tailAt_ + static_cast<int64_t>(tail_.size()))
            return tail_.data() + (pos - tailAt_);
    }
    missed_ = true;
    return nullptr;
}

namespace {

// The first and the last bytes read of a sound file: a WAV file's chunks
// before its samples and an Ogg file's headers fit in the first (the game's
// take 4 KB), an Ogg file's last page in the last.
constexpr int64_t kHeadBytes = 16384, kTailBytes = 16384;

// Reads `n` bytes at `pos` into `out`; false when they cannot all be read.
bool readAt(int fd, int64_t pos, int64_t n, std::vector<uint8_t>& out) {
    out.resize(static_cast<size_t>(n));
    for (int64_t done = 0; done < n;) {
        const ssize_t got = pread(fd, out.data() + done, static_cast<size_t>(n - done), pos + done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += got;
    }
    return true;
}

bool startsWithTag(const std::vector<uint8_t>& b, size_t at, const char* tag) {
    const size_t n = std::strlen(tag);
    return b.size() >= at + n && std::memcmp(b.data() + at, tag, n) == 0;
}

// Measures a file whose first bytes are `head`, through `bytes`.
bool measureSeen(const std::vector<uint8_t>& head, const SoundBytes& bytes, bool& ogg, int32_t& lengthMs,
                 std::string& error) {
    if (startsWithTag(head, 0, "RIFF") && startsWithTag(head, 8, "WAVE")) {
        ogg = false;
        lengthMs = measureWav(bytes, error);
    } else if (startsWithTag(head, 0, "OggS")) {
        ogg = true;
        lengthMs = measureOgg(bytes, error);
    } else {
        error = bytes.size() == 0 ? "the file is empty" : "neither a WAV nor an Ogg Vorbis file";
        lengthMs = -1;
    }
    return lengthMs >= 0;
}

bool measureWholeFile(const std::string& path, bool& ogg, int32_t& lengthMs, std::string& error) {
    std::vector<uint8_t> whole;
    if (!readFileBytes(path, whole, error)) return false;
    return measureSeen(whole, SoundBytes(whole), ogg, lengthMs, error);
}

}  // namespace

bool measureSoundFile(const std::string& path, bool& ogg, int32_t& lengthMs, std::string& error) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return measureWholeFile(path, ogg, lengthMs, error);   // not a plain file: as it comes
    }
    const int64_t size = st.st_size;
    std::vector<uint8_t> head, tail;
    const int64_t headSize = std::min(size, kHeadBytes);
    const int64_t tailSize = std::min(size - headSize, kTailBytes);
    const bool read = readAt(fd, 0, headSize, head) && (startsWithTag(head, 0, "RIFF") ||
                                                        readAt(fd, size - tailSize, tailSize, tail));
    close(fd);
    if (!read) {
        error = "read error";
        return false;
    }
    const SoundBytes seen(size, head, size - tailSize, tail);
    const bool measured = measureSeen(head, seen, ogg, lengthMs, error);
    // Bytes it needed were not read: the whole file decides.
    if (seen.missed()) return measureWholeFile(path, ogg, lengthMs, error);
    return measured;
}
