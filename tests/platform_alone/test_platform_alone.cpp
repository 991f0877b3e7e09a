// The platform layer on its own: a program that links only pelkin_platform
// (no window library at all) runs the headless kit with the game's
// pictures, sounds and text. It is built and linked without SDL, which is
// the point: nothing below the window back end needs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/backends.h"
#include "platform/canvas.h"
#include "platform/kit.h"
#include "platform/sound_bank.h"

namespace {

std::string asset(const std::string& rel) { return std::string(PELKIN_SOURCE_DIR) + "/assets/" + rel; }

}  // namespace

TEST(PlatformAlone, TheHeadlessKitDrawsPicturesAndTextAndTimesSounds) {
    Canvas canvas;
    canvas.setTransparentColour(153, 255, 255);
    const int32_t sheet = canvas.loadImage(asset("res/player.png"));
    ASSERT_GT(sheet, 0);
    int32_t w = 0, h = 0;
    ASSERT_EQ(canvas.imageSize(sheet, &w, &h), 0);
    EXPECT_EQ(w, 156);
    EXPECT_EQ(h, 38);

    auto kit = makeHeadlessKit();
    ASSERT_TRUE(kit->start("Pelkin 2"));
    canvas.clear();
    canvas.drawImage(0, 0, sheet, 1);
    canvas.setFontSize(16);
    canvas.setFontThickness(4);
    canvas.drawText(100, 200, "PUSH ENTER KEY!!", canvas.colour(255, 255, 255), 0);
    canvas.flip();
    kit->present(canvas.shown());
    const auto& shown = canvas.shown();
    const auto white = std::count(shown.begin(), shown.end(), 0xFFFFFFu);
    EXPECT_GT(white, 100);   // the text
    EXPECT_GT(std::count_if(shown.begin(), shown.begin() + 480 * 38, [](uint32_t p) { return p != 0; }), 500);

    // jump.wav holds 6604 samples at 44100 Hz: 150 ms.
    SoundBank bank;
    std::string error;
    const int32_t jump = bank.load(asset("SE/jump.wav"), 0, 1, error);
    ASSERT_GT(jump, 0) << error;
    const int32_t music = bank.load(asset("BGM/castle.ogg"), 2, 1, error);
    ASSERT_GT(music, 0) << error;
    kit->useSounds(bank);
    kit->playSound(jump, false, true);
    kit->waitMilliseconds(149);
    EXPECT_TRUE(kit->soundPlaying(jump));
    kit->waitMilliseconds(1);
    EXPECT_FALSE(kit->soundPlaying(jump));
    kit->playSound(music, false, true);
    kit->waitMilliseconds(38399);
    EXPECT_TRUE(kit->soundPlaying(music));
    kit->waitMilliseconds(1);
    EXPECT_FALSE(kit->soundPlaying(music));
    kit->end();
}
