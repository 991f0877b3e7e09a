// Sounds in the headless kit: lengths read at load, three playback buffers
// used in turn, and playing measured on the virtual clock.
#include <gtest/gtest.h>

#include "platform/backends.h"
#include "platform/sound_bank.h"
#include "tests/support/files.h"

namespace {

// A headless kit playing a bank of one 500 ms effect (load mode 0).
struct EffectKit {
    TempDir dir;
    SoundBank bank;
    std::unique_ptr<Kit> kit = makeHeadlessKit();
    int32_t effect = -1;
    EffectKit() {
        kit->start("Pelkin 2");
        EXPECT_TRUE(writeWav(dir.file("SE/blip.wav"), 500));
        std::string error;
        effect = bank.load(dir.file("SE/blip.wav"), 0, 3, error);
        EXPECT_GT(effect, 0) << error;
        kit->useSounds(bank);
    }
};

}  // namespace

TEST(KitSound, AnEffectPlaysForItsLengthOnTheVirtualClock) {
    EffectKit f;
    Kit& kit = *f.kit;
    EXPECT_FALSE(kit.soundPlaying(f.effect));
    EXPECT_TRUE(kit.playSound(f.effect, false, true));
    EXPECT_EQ(kit.soundPlaying(f.effect), true);
    kit.waitMilliseconds(499);
    EXPECT_EQ(kit.soundPlaying(f.effect), true);
    kit.waitMilliseconds(1);
    EXPECT_EQ(kit.soundPlaying(f.effect), false);

    // Looping plays on until stopped; stopping stops every buffer.
    kit.playSound(f.effect, true, true);
    kit.playSound(f.effect, false, true);
    kit.waitMilliseconds(5000);
    EXPECT_EQ(kit.soundPlaying(f.effect), true);
    kit.stopSound(f.effect);
    EXPECT_EQ(kit.soundPlaying(f.effect), false);
}

TEST(KitSound, TheFourthPlayRestartsTheOldestBuffer) {
    EffectKit f;
    Kit& kit = *f.kit;
    for (int i = 0; i < 4; ++i) {   // at 0, 100, 200 and 300 ms
        kit.playSound(f.effect, false, true);
        kit.waitMilliseconds(100);
    }
    // Three buffers started at 0, 100 and 200 would all be over at 700 ms;
    // the fourth play took the first buffer again and sounds until 800.
    kit.waitMilliseconds(350);   // now 750
    EXPECT_EQ(kit.soundPlaying(f.effect), true);
    kit.waitMilliseconds(50);    // now 800
    EXPECT_EQ(kit.soundPlaying(f.effect), false);
}

TEST(KitSound, BuffersAreUsedInTurn) {
    TempDir dir;
    ASSERT_TRUE(writeWav(dir.file("a.wav"), 1000));
    SoundBank bank;
    std::string error;
    const int32_t h = bank.load(dir.file("a.wav"), 0, 3, error);
    ASSERT_GT(h, 0) << error;
    EXPECT_EQ(bank.play(h, false, true, 0), 0);
    EXPECT_EQ(bank.play(h, false, true, 10), 1);
    EXPECT_EQ(bank.play(h, false, true, 20), 2);
    EXPECT_EQ(bank.play(h, false, true, 30), 0);
    EXPECT_EQ(bank.clip(h)->voices[0].startMs, 30);
    // Without restart a buffer that still sounds is left as it is (and its
    // turn passes): nothing starts.
    EXPECT_EQ(bank.play(h, false, false, 40), -1);
    EXPECT_EQ(bank.clip(h)->voices[1].startMs, 10);
    EXPECT_EQ(bank.play(h, false, false, 40), -1);
    EXPECT_EQ(bank.play(h, false, false, 2000), 0);   // over: it starts again
    EXPECT_EQ(bank.play(-1, false, true, 0), -1);
    // The clock wraps at 31 bits: a sound started just before still plays.
    SoundBank wrap;
    const int32_t w = wrap.load(dir.file("a.wav"), 0, 3, error);
    wrap.play(w, false, true, 0x7fffffff - 100);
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
    for (int32_t t : {0, 10, 20, 30, 40})
        EXPECT_EQ(declared.play(d, false, t != 40, t), loaded.play(l, false, t != 40, t)) << t;
    for (int32_t t : {500, 1029, 1030, 1040, 5000}) EXPECT_EQ(declared.isPlaying(d, t), loaded.isPlaying(l, t)) << t;
    EXPECT_EQ(declared.declare("BGM/x.ogg", 2, 0, -5), 2);   // bad numbers kept in range
    EXPECT_EQ(declared.clip(2)->lengthMs, 0);
    EXPECT_EQ(declared.clip(2)->voices.size(), 1u);
    // An expected path loads as declared, with no file read; others as files.
    SoundBank page;
    page.expect("SE/a.wav", 777);
    const int32_t e = page.load("SE/a.wav", 0, 3, error);
    ASSERT_GT(e, 0);
    EXPECT_EQ(page.clip(e)->lengthMs, 777);
    EXPECT_EQ(page.load(dir.file("missing.wav"), 0, 3, error), -1);
}

TEST(KitSound, LengthsAndNamesAreReadAtLoad) {
    TempDir dir;
    ASSERT_TRUE(writeWav(dir.file("SE/jump.wav"), 250, 22050));
    SoundBank bank;
    std::string error;
    const int32_t music = bank.load(fixturePath("tone_1250ms.ogg"), 2, 3, error);
    int32_t jump = -1;
    {
        WorkingDirectory wd(dir.path);
        jump = bank.load("SE/jump.wav", 0, 3, error);
    }
    ASSERT_GT(jump, 0) << error;
    ASSERT_GT(music, 0);
    EXPECT_EQ(bank.name(jump), "SE/jump.wav");   // the path as loaded
    EXPECT_EQ(bank.name(99), "");
    EXPECT_TRUE(bank.clip(music)->streamed);
    auto kit = makeHeadlessKit();
    kit->start("Pelkin 2");
    kit->useSounds(bank);
    kit->playSound(jump, false, true);
    kit->waitMilliseconds(249);
    EXPECT_TRUE(kit->soundPlaying(jump));
    kit->waitMilliseconds(1);
    EXPECT_FALSE(kit->soundPlaying(jump));
    kit->playSound(music, false, true);
    kit->waitMilliseconds(1240);
    EXPECT_TRUE(kit->soundPlaying(music));
    kit->waitMilliseconds(20);
    EXPECT_FALSE(kit->soundPlaying(music));
}

TEST(KitSound, OnlyLoadedSoundsPlay) {
    EffectKit f;
    EXPECT_TRUE(f.kit->playSound(f.effect, false, true));
    EXPECT_FALSE(f.kit->playSound(-1, false, true));
    EXPECT_FALSE(f.kit->playSound(0, false, true));
    EXPECT_FALSE(f.kit->playSound(f.effect + 1, false, true));
    f.kit->stopSound(-1);   // nothing
    EXPECT_FALSE(f.kit->soundPlaying(-1));
}

TEST(KitSound, AMissingOrBrokenSoundGivesAnErrorAndAnInvalidHandle) {
    TempDir dir;
    ASSERT_TRUE(writeBytes(dir.file("noise.wav"), "this is not a sound at all"));
    ASSERT_TRUE(writeBytes(dir.file("cut.wav"), "RIFF\x24\x00\x00\x00WAVEfmt "));
    ASSERT_TRUE(writeBytes(dir.file("cut.ogg"), "OggS\x00\x02 and then nothing useful"));
    ASSERT_TRUE(writeBytes(dir.file("empty.ogg"), ""));
    SoundBank bank;
    for (const char* name : {"missing.wav", "noise.wav", "cut.wav", "cut.ogg", "empty.ogg"}) {
        std::string error;
        EXPECT_EQ(bank.load(dir.file(name), 0, 3, error), -1) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    EXPECT_EQ(bank.count(), 0);
}
