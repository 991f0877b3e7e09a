// How long a sound file plays, measured from its bytes without a sound
// library: WAV by walking its chunks, Ogg Vorbis by the position of its last
// page (stb_vorbis). The headless kit's sounds "play" for exactly this long,
// which decides what the game sees frame by frame, so the rules below are
// the ones the game has always measured by: a WAV file may be cut short
// (the samples that are there count), and its length rounds to the nearest
// millisecond.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/sound_bank.h"

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include "stb_vorbis.h"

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

int32_t measureOgg(const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.size() > INT_MAX) {
        error = "the file is too large";
        return -1;
    }
    int status = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &status, nullptr);
    if (!v) {
        error = "not a readable Ogg Vorbis file";
        return -1;
    }
    const unsigned int samples = stb_vorbis_stream_length_in_samples(v);
    const unsigned int rate = stb_vorbis_get_info(v).sample_rate;
    stb_vorbis_close(v);
    if (rate == 0) {
        error = "an Ogg Vorbis file without a sample rate";
        return -1;
    }
    const double seconds = static_cast<double>(samples) / rate;
    return static_cast<int32_t>(std::llround(seconds * 1000.0));
}
