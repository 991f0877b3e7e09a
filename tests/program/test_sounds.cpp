// The sound files the game loads at start-up: each one decodes, has the format the
// kit plays, and lasts about as long as the moment it belongs to. The effects start
// and end silent (no click) and leave headroom; the music is stereo and loops
// without a jump at the seam.
#include <gtest/gtest.h>

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The tests run in assets/; run from elsewhere, they read the source tree's assets.
std::string assetPath(const std::string& rel) {
    if (FILE* f = std::fopen(rel.c_str(), "rb")) {
        std::fclose(f);
        return rel;
    }
    return std::string(PELKIN_SOURCE_DIR) + "/assets/" + rel;
}

struct Range {
    const char* file;
    double minSeconds;
    double maxSeconds;
};

// Blips are short; the jingles are timed against the sequences they play over
// (the goal slide, the castle walks, the 100-frame death).
const Range kEffects[] = {
    {"SE/jump.wav", 0.05, 0.5},        {"SE/brockbreak.wav", 0.05, 0.6}, {"SE/coin.wav", 0.05, 0.8},
    {"SE/humi.wav", 0.05, 0.5},        {"SE/koura.wav", 0.05, 0.5},      {"SE/dokan.wav", 0.1, 0.8},
    {"SE/brockkinoko.wav", 0.1, 1.0},  {"SE/powerup.wav", 0.3, 1.5},     {"SE/kirra.wav", 0.1, 0.8},
    {"SE/goal.wav", 4.0, 6.0},         {"SE/death.wav", 2.0, 3.5},       {"SE/Pswitch.wav", 0.1, 0.6},
    {"SE/jumpBlock.wav", 0.1, 0.8},    {"SE/hintBlock.wav", 0.1, 1.0},   {"SE/4-clear.wav", 5.0, 6.7},
    {"SE/allclear.wav", 6.0, 8.0},     {"SE/tekifire.wav", 0.1, 0.8},
};

// The ending music has to carry the one-minute credits without starting over.
const Range kMusic[] = {
    {"BGM/field.ogg", 30, 90},  {"BGM/dungeon.ogg", 30, 90}, {"BGM/star4.ogg", 30, 90},
    {"BGM/castle.ogg", 30, 90}, {"BGM/puyo.ogg", 62, 90},
};

constexpr int kRate = 44100;
constexpr int kPeakLimit = 29204;    // -1 dBFS of 16-bit full scale
constexpr int kEdgeLimit = 330;      // -40 dBFS: the first and last samples of an effect

TEST(SoundEffects, DecodeAsShortClean16BitClips) {
    for (const Range& r : kEffects) {
        SCOPED_TRACE(r.file);
        SDL_AudioSpec spec{};
        Uint8* buf = nullptr;
        Uint32 len = 0;
        ASSERT_NE(SDL_LoadWAV(assetPath(r.file).c_str(), &spec, &buf, &len), nullptr) << SDL_GetError();
        EXPECT_EQ(spec.freq, kRate);
        EXPECT_EQ(spec.format, AUDIO_S16LSB);
        EXPECT_TRUE(spec.channels == 1 || spec.channels == 2);
        const size_t count = len / sizeof(int16_t);
        std::vector<int16_t> s(count);
        if (count) std::memcpy(s.data(), buf, count * sizeof(int16_t));
        SDL_FreeWAV(buf);
        ASSERT_GT(spec.channels, 0);
        const double seconds = double(count / spec.channels) / kRate;
        EXPECT_GE(seconds, r.minSeconds);
        EXPECT_LE(seconds, r.maxSeconds);
        ASSERT_GT(count, 0u);
        int peak = 0;
        for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
        EXPECT_LT(peak, kPeakLimit);
        EXPECT_GT(peak, 3000) << "nearly silent";
        EXPECT_LT(std::abs(int(s.front())), kEdgeLimit);
        EXPECT_LT(std::abs(int(s.back())), kEdgeLimit);
    }
}

// Reads `frames` interleaved stereo frames from `start` on.
std::vector<int16_t> readFrames(OggVorbis_File& vf, ogg_int64_t start, int frames) {
    std::vector<int16_t> out(size_t(frames) * 2);
    if (ov_pcm_seek(&vf, start) != 0) return {};
    size_t bytes = 0;
    const size_t want = out.size() * sizeof(int16_t);
    while (bytes < want) {
        int section = 0;
        long got = ov_read(&vf, reinterpret_cast<char*>(out.data()) + bytes, int(want - bytes), 0, 2, 1, &section);
        if (got <= 0) break;
        bytes += size_t(got);
    }
    out.resize(bytes / sizeof(int16_t));
    return out;
}

TEST(Music, EveryPieceIsStereoVorbisThatLoopsWithoutAJump) {
    constexpr int kEdge = 512;   // frames looked at on each side of the loop point
    for (const Range& r : kMusic) {
        SCOPED_TRACE(r.file);
        OggVorbis_File vf;
        ASSERT_EQ(ov_fopen(assetPath(r.file).c_str(), &vf), 0);
        const vorbis_info* info = ov_info(&vf, -1);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->channels, 2);
        EXPECT_EQ(info->rate, kRate);
        const ogg_int64_t total = ov_pcm_total(&vf, -1);
        const double seconds = double(total) / kRate;
        EXPECT_GE(seconds, r.minSeconds);
        EXPECT_LE(seconds, r.maxSeconds);
        if (info->channels == 2 && total > 2 * kEdge) {
            std::vector<int16_t> tail = readFrames(vf, total - kEdge, kEdge);
            std::vector<int16_t> head = readFrames(vf, 0, kEdge);
            ASSERT_EQ(tail.size(), size_t(2 * kEdge));
            ASSERT_EQ(head.size(), size_t(2 * kEdge));
            for (int ch = 0; ch < 2; ++ch) {
                // The samples around the loop point as the player hears them: the end,
                // then the start again.
                std::vector<int> x;
                for (int i = 0; i < kEdge; ++i) x.push_back(tail[2 * i + ch]);
                for (int i = 0; i < kEdge; ++i) x.push_back(head[2 * i + ch]);
                // A cut shows as a kink (second difference) at the seam far above the
                // music's own. The codec's noise, which differs on the two sides of the
                // seam, allows about -35 dBFS.
                auto kink = [&](int i) { return std::abs(x[i + 1] - 2 * x[i] + x[i - 1]); };
                long sum = 0;
                int n = 0;
                for (int i = 1; i + 1 < int(x.size()); ++i) {
                    if (i == kEdge - 1 || i == kEdge) continue;
                    sum += kink(i);
                    ++n;
                }
                const int seam = std::max(kink(kEdge - 1), kink(kEdge));
                EXPECT_LE(seam, 600 + 4 * sum / n) << "channel " << ch;
            }
        }
        ov_clear(&vf);
    }
}

}  // namespace
