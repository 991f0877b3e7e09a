// The mix as the window's mixer plays it, rendered offline from the files
// with the volumes the game sets: every effect starting at once, over the
// loudest moment of any music, stays below full scale; and an effect sounds
// a little above the music, not far above or below it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/mix_levels.h"

namespace fs = std::filesystem;

namespace {

struct Clip {
    std::string name;
    int channels = 0;
    std::vector<int16_t> samples;   // interleaved
};

std::string assetFolder(const std::string& rel) {
    if (fs::is_directory(rel)) return rel;   // the tests run in assets/
    return std::string(PELKIN_SOURCE_DIR) + "/assets/" + rel;
}

std::vector<std::string> filesIn(const std::string& folder, const std::string& extension) {
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(assetFolder(folder)))
        if (e.path().extension() == extension) files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

Clip loadWav(const std::string& path) {
    Clip c;
    c.name = fs::path(path).filename().string();
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) return c;
    if (spec.format == AUDIO_S16LSB && spec.freq == 44100) {
        c.channels = spec.channels;
        c.samples.resize(len / 2);
        std::memcpy(c.samples.data(), buf, c.samples.size() * 2);
    }
    SDL_FreeWAV(buf);
    return c;
}

Clip loadOgg(const std::string& path) {
    Clip c;
    c.name = fs::path(path).filename().string();
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return c;
    const vorbis_info* info = ov_info(&vf, -1);
    if (info && info->rate == 44100) {
        c.channels = info->channels;
        char buf[16384];
        int section = 0;
        long got;
        while ((got = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0) {
            const size_t at = c.samples.size();
            c.samples.resize(at + static_cast<size_t>(got) / 2);
            std::memcpy(c.samples.data() + at, buf, static_cast<size_t>(got));
        }
    }
    ov_clear(&vf);
    return c;
}

// As the mixer scales a sample by a volume of 128 steps.
int32_t scaled(int16_t s, int32_t volume) { return s * volume / 128; }

double dB(double ratio) { return 20.0 * std::log10(ratio); }

// How loud an effect sounds: the RMS of its loudest 100 ms, of full scale.
double effectLoudness(const Clip& c) {
    const size_t window = std::min<size_t>(4410 * static_cast<size_t>(c.channels), c.samples.size());
    double sum = 0, best = 0;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        sum += double(c.samples[i]) * c.samples[i];
        if (i >= window) sum -= double(c.samples[i - window]) * c.samples[i - window];
        if (i + 1 >= window) best = std::max(best, sum);
    }
    return std::sqrt(best / double(window)) / 32768.0;
}

// How loud a piece of music sounds: its RMS over the whole piece.
double musicLoudness(const Clip& c) {
    double sum = 0;
    for (int16_t s : c.samples) sum += double(s) * s;
    return std::sqrt(sum / double(c.samples.size())) / 32768.0;
}

struct Sounds {
    std::vector<Clip> effects, music;
    Sounds() {
        for (const std::string& f : filesIn("SE", ".wav")) effects.push_back(loadWav(f));
        for (const std::string& f : filesIn("BGM", ".ogg")) music.push_back(loadOgg(f));
    }
};

const Sounds& sounds() {
    static const Sounds s;
    return s;
}

}  // namespace

TEST(SoundMix, EveryEffectAtOnceOverTheLoudestMusicStaysBelowFullScale) {
    const Sounds& s = sounds();
    ASSERT_GE(s.effects.size(), 17u);
    ASSERT_GE(s.music.size(), 5u);
    // Every effect started on the same sample (as effects started in one
    // frame are), each as the mixer plays it: mono on both sides, scaled by
    // the effect volume, summed without limit.
    std::vector<int32_t> mix;
    for (const Clip& c : s.effects) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.channels == 1 || c.channels == 2);
        const size_t frames = c.samples.size() / static_cast<size_t>(c.channels);
        mix.resize(std::max(mix.size(), frames * 2), 0);
        for (size_t i = 0; i < frames; ++i)
            for (size_t side = 0; side < 2; ++side) {
                const int16_t v = c.samples[i * static_cast<size_t>(c.channels) + (c.channels == 2 ? side : 0)];
                mix[i * 2 + side] += scaled(v, kEffectVolume);
            }
    }
    int32_t effectsPeak = 0;
    for (int32_t v : mix) effectsPeak = std::max(effectsPeak, std::abs(v));
    // The loudest moment of any music falling on the loudest moment of the
    // effects, with the same sign: the most any stretch of music can add.
    int32_t musicPeak = 0;
    for (const Clip& c : s.music) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.channels, 2);
        ASSERT_GT(c.samples.size(), 44100u);
        for (int16_t v : c.samples) musicPeak = std::max(musicPeak, std::abs(scaled(v, kMusicVolume)));
    }
    EXPECT_LE(effectsPeak + musicPeak, 32767) << "effects " << effectsPeak << " + music " << musicPeak;
    // And not needlessly quiet: within 3 dB of full scale.
    EXPECT_GE(effectsPeak + musicPeak, 32767 / 1.42) << "effects " << effectsPeak << " + music " << musicPeak;
}

TEST(SoundMix, EffectsSoundALittleAboveTheMusic) {
    // By loudness, not by peak: the median effect's loudest 100 ms against
    // the music's mean RMS, each with the volume the game plays it at.
    const Sounds& s = sounds();
    std::vector<double> effects;
    for (const Clip& c : s.effects) effects.push_back(dB(effectLoudness(c)));
    std::sort(effects.begin(), effects.end());
    ASSERT_FALSE(effects.empty());
    const double effect = effects[effects.size() / 2] + dB(kEffectVolume / 128.0);
    double music = 0;
    for (const Clip& c : s.music) music += dB(musicLoudness(c));
    ASSERT_FALSE(s.music.empty());
    music = music / double(s.music.size()) + dB(kMusicVolume / 128.0);
    EXPECT_GE(effect - music, 1.0) << "effects " << effect << " dBFS, music " << music << " dBFS";
    EXPECT_LE(effect - music, 3.0) << "effects " << effect << " dBFS, music " << music << " dBFS";
}
