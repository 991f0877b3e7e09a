// The window's sound device on SDL's dummy driver: it opens on its own
// thread, an effect in the game's own format is played from its samples as
// they are (one channel doubled into two, nothing converted), anything else
// is converted by the mixer, a sound that cannot be played says so in one
// line and stays silent, and a missing device is one line too.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/sound_device.h"
#include "tests/support/env_var.h"

namespace {

// A 16-bit PCM WAV file in memory.
std::vector<uint8_t> wav(int channels, int rate, const std::vector<int16_t>& samples) {
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    tag("RIFF"), u32(36 + dataBytes), tag("WAVE");
    tag("fmt "), u32(16), u16(1), u16(static_cast<uint16_t>(channels)), u32(static_cast<uint32_t>(rate)),
        u32(static_cast<uint32_t>(rate * channels * 2)), u16(static_cast<uint16_t>(channels * 2)), u16(16);
    tag("data"), u32(dataBytes);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return b;
}

std::vector<int16_t> ramp(size_t n) {
    std::vector<int16_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<int16_t>(static_cast<int>(i * 977 % 60000) - 30000);
    return v;
}

}  // namespace

TEST(SoundDevice, EffectsInTheGamesFormatArePlayedAsTheyAre) {
    EnvVar audio("SDL_AUDIODRIVER", "dummy");
    SoundDevice device;
    // Standard error is muted on the sound thread while the device opens:
    // captured before it starts.
    testing::internal::CaptureStderr();
    device.start();
    const bool open = device.waitOpen();
    const std::string said = testing::internal::GetCapturedStderr();
    if (!open) GTEST_SKIP() << "no dummy sound device here: " << said;

    const std::vector<int16_t> mono = ramp(4410), stereo = ramp(2 * 300), slow = ramp(800);
    device.attach(1, "mono.wav", wav(1, 44100, mono), nullptr, 0, 3);
    device.attach(2, "stereo.wav", wav(2, 44100, stereo), nullptr, 0, 1);
    device.attach(3, "slow.wav", wav(1, 8000, slow), nullptr, 0, 2);
    const std::vector<uint8_t> notASound{'n', 'o', 'i', 's', 'e'};
    device.attach(4, "noise.wav", notASound, nullptr, 0, 1);
    testing::internal::CaptureStderr();
    device.waitReady();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.find("pelkin: sound 'noise.wav' cannot be decoded for playing"), 0u) << errors;
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
    EXPECT_TRUE(device.ready());

    const SoundDevice::Player* p = device.player(1);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->samples.size(), 2 * mono.size());
    for (size_t i = 0; i < mono.size(); ++i) {
        ASSERT_EQ(p->samples[2 * i], mono[i]) << i;
        ASSERT_EQ(p->samples[2 * i + 1], mono[i]) << i;
    }
    ASSERT_NE(p->chunk, nullptr);
    EXPECT_EQ(p->chunk->abuf, reinterpret_cast<const Uint8*>(p->samples.data()));
    EXPECT_EQ(p->chunk->alen, mono.size() * 4);
    EXPECT_EQ(p->firstChannel, 0);

    p = device.player(2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->samples, stereo);
    EXPECT_EQ(p->firstChannel, 3);   // after the three buffers of the first

    // Another rate is the mixer's to convert: 800 samples at 8000 Hz are
    // 4410 at 44100, in two channels.
    p = device.player(3);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->samples.empty());
    ASSERT_NE(p->chunk, nullptr);
    EXPECT_NEAR(static_cast<double>(p->chunk->alen), 4410.0 * 4, 64.0);
    EXPECT_EQ(p->firstChannel, 4);

    EXPECT_EQ(device.player(4), nullptr);   // silent
    EXPECT_EQ(device.player(5), nullptr);
    EXPECT_EQ(Mix_AllocateChannels(-1), 6);

    // Loaded once the thread is done: playable at once.
    device.attach(5, "late.wav", wav(1, 44100, mono), nullptr, 0, 1);
    ASSERT_NE(device.player(5), nullptr);
    EXPECT_EQ(device.player(5)->firstChannel, 6);
    device.close();
    EXPECT_FALSE(device.ready());
    EXPECT_EQ(device.player(1), nullptr);
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
}

TEST(SoundDevice, NoDeviceIsOneLineOnce) {
    EnvVar audio("SDL_AUDIODRIVER", "no-such-sound-driver");
    SoundDevice device;
    testing::internal::CaptureStderr();
    device.start();
    EXPECT_FALSE(device.waitOpen());
    EXPECT_FALSE(device.waitOpen());
    device.attach(1, "mono.wav", wav(1, 44100, ramp(10)), nullptr, 0, 1);
    device.waitReady();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("pelkin: no sound device ("), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    EXPECT_FALSE(device.ready());
    EXPECT_EQ(device.player(1), nullptr);
}
