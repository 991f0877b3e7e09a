// Sounds in the headless kit: lengths read at load, three playback buffers
// used in turn, and playing measured on the virtual clock.
#include <gtest/gtest.h>

#include "platform/backends.h"
#include "platform/sound_bank.h"
#include "tests/support/files.h"

namespace {

// A headless kit with one 500 ms effect loaded (load mode 0).
struct EffectKit {
    TempDir dir;
    std::unique_ptr<Kit> kit = makeHeadlessKit();
    int32_t effect = -1;
    EffectKit() {
        kit->kitInit();
        EXPECT_TRUE(writeWav(dir.file("SE/blip.wav"), 500));
        kit->setSoundLoadMode(0);
        effect = kit->loadSound(dir.file("SE/blip.wav").c_str(), 3, -1);
        EXPECT_GT(effect, 0);
    }
};

}  // namespace

TEST(KitSound, AnEffectPlaysForItsLengthOnTheVirtualClock) {
    EffectKit f;
    Kit& kit = *f.kit;
    EXPECT_EQ(kit.isSoundPlaying(f.effect), 0);
    EXPECT_EQ(kit.playSound(f.effect, 1, 1), 0);
    EXPECT_EQ(kit.isSoundPlaying(f.effect), 1);
    kit.waitMilliseconds(499);
    EXPECT_EQ(kit.isSoundPlaying(f.effect), 1);
    kit.waitMilliseconds(1);
    EXPECT_EQ(kit.isSoundPlaying(f.effect), 0);

    // Looping plays on until stopped; stopping stops every buffer.
    kit.playSound(f.effect, 3, 1);
    kit.playSound(f.effect, 1, 1);
    kit.waitMilliseconds(5000);
    EXPECT_EQ(kit.isSoundPlaying(f.effect), 1);
    EXPECT_EQ(kit.stopSound(f.effect, 0), 0);
    EXPECT_EQ(kit.isSoundPlaying(f.effect), 0);
}

TEST(KitSound, TheFourthPlayRestartsTheOldestBuffer) {
    EffectKit f;
    Kit& kit = *f.kit;
    for (int i = 0; i < 4; ++i) {   // at 0, 100, 200 and 300 ms
        kit.playSound(f.effect, 1, 1);
        kit.waitMilliseconds(100);
    }
    // Three buffers started at 0, 100 and 200 would all be over at 700 ms;
    // the fourth play took the first buffer again and sounds until 800.
    kit.waitMilliseconds(350);   // now 750
    EXPECT_EQ(kit.isSoundPlaying(f.effect), 1);
    kit.waitMilliseconds(50);    // now 800
    EXPECT_EQ(kit.isSoundPlaying(f.effect), 0);
}

TEST(KitSound, BuffersAreUsedInTurn) {
    TempDir dir;
    ASSERT_TRUE(writeWav(dir.file("a.wav"), 1000));
    SoundBank bank;
    std::string error;
    const int32_t h = bank.load(dir.file("a.wav"), 0, 3, error);
    ASSERT_GT(h, 0) << error;
    EXPECT_EQ(bank.play(h, 1, 1, 0), 0);
    EXPECT_EQ(bank.play(h, 1, 1, 10), 1);
    EXPECT_EQ(bank.play(h, 1, 1, 20), 2);
    EXPECT_EQ(bank.play(h, 1, 1, 30), 0);
    EXPECT_EQ(bank.clip(h)->voices[0].startMs, 30);
    // Restart 0 leaves a buffer that still sounds as it is.
    EXPECT_EQ(bank.play(h, 1, 0, 40), 1);
    EXPECT_EQ(bank.clip(h)->voices[1].startMs, 10);
    // The clock wraps at 31 bits: a sound started just before still plays.
    SoundBank wrap;
    const int32_t w = wrap.load(dir.file("a.wav"), 0, 3, error);
    wrap.play(w, 1, 1, 0x7fffffff - 100);
    EXPECT_EQ(wrap.isPlaying(w, 200), 1);
    EXPECT_EQ(wrap.isPlaying(w, 1000), 0);
}

// A sound known by its length alone (the page's, whose file comes later)
// answers the game exactly as the loaded file of that length does.
TEST(KitSound, DeclaredSoundPlaysAsItsLoadedFile) {
    TempDir dir;
    ASSERT_TRUE(writeWav(dir.file("a.wav"), 1000));
    SoundBank loaded, declared;
    std::string error;
    const int32_t l = loaded.load(dir.file("a.wav"), 0, 3, error);
    ASSERT_GT(l, 0) << error;
    const int32_t d = declared.declare("SE/a.wav", 0, 3, loaded.clip(l)->lengthMs);
    ASSERT_GT(d, 0);
    EXPECT_EQ(declared.clip(d)->name, "SE/a.wav");
    EXPECT_EQ(declared.clip(d)->voices.size(), 3u);
    for (int32_t t : {0, 10, 20, 30, 40}) EXPECT_EQ(declared.play(d, 1, t == 40 ? 0 : 1, t), loaded.play(l, 1, t == 40 ? 0 : 1, t));
    for (int32_t t : {500, 1029, 1030, 1040, 5000}) EXPECT_EQ(declared.isPlaying(d, t), loaded.isPlaying(l, t)) << t;
    EXPECT_EQ(declared.declare("BGM/x.ogg", 2, 0, -5), 2);   // bad numbers kept in range
    EXPECT_EQ(declared.clip(2)->lengthMs, 0);
    EXPECT_EQ(declared.clip(2)->voices.size(), 1u);
}

TEST(KitSound, LengthsAndNamesAreReadAtLoad) {
    TempDir dir;
    ASSERT_TRUE(writeWav(dir.file("SE/jump.wav"), 250, 22050));
    auto kit = makeHeadlessKit();
    kit->kitInit();
    kit->setSoundLoadMode(2);
    const int32_t music = kit->loadSound(fixturePath("tone_1250ms.ogg").c_str(), 3, -1);
    kit->setSoundLoadMode(0);
    {
        WorkingDirectory wd(dir.path);
        const int32_t jump = kit->loadSound("SE/jump.wav", 3, -1);
        ASSERT_GT(jump, 0);
        EXPECT_EQ(kit->soundName(jump), "SE/jump.wav");   // the path as loaded
        kit->playSound(jump, 1, 1);
        kit->waitMilliseconds(249);
        EXPECT_EQ(kit->isSoundPlaying(jump), 1);
        kit->waitMilliseconds(1);
        EXPECT_EQ(kit->isSoundPlaying(jump), 0);
    }
    ASSERT_GT(music, 0);
    kit->playSound(music, 1, 1);
    kit->waitMilliseconds(1240);
    EXPECT_EQ(kit->isSoundPlaying(music), 1);
    kit->waitMilliseconds(20);
    EXPECT_EQ(kit->isSoundPlaying(music), 0);
}

TEST(KitSound, PlaysAreReportedForTheTrace) {
    EffectKit f;
    f.kit->takeStartedSounds();
    f.kit->playSound(f.effect, 1, 1);
    f.kit->playSound(-1, 1, 1);   // an invalid handle starts nothing
    f.kit->playSound(f.effect, 3, 1);
    EXPECT_EQ(f.kit->takeStartedSounds(), (std::vector<int32_t>{f.effect, f.effect}));
    EXPECT_TRUE(f.kit->takeStartedSounds().empty());
}

TEST(KitSound, AMissingOrBrokenSoundGivesOneLineAndAnInvalidHandle) {
    TempDir dir;
    ASSERT_TRUE(writeBytes(dir.file("noise.wav"), "this is not a sound at all"));
    ASSERT_TRUE(writeBytes(dir.file("cut.wav"), "RIFF\x24\x00\x00\x00WAVEfmt "));
    ASSERT_TRUE(writeBytes(dir.file("cut.ogg"), "OggS\x00\x02 and then nothing useful"));
    ASSERT_TRUE(writeBytes(dir.file("empty.ogg"), ""));
    auto kit = makeHeadlessKit();
    kit->kitInit();
    for (const char* name : {"missing.wav", "noise.wav", "cut.wav", "cut.ogg", "empty.ogg"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(kit->loadSound(dir.file(name).c_str(), 3, -1), -1) << name;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(countLines(err), 1) << err;
        EXPECT_NE(err.find(name), std::string::npos) << err;
    }
}
