// The platform layer on its own: a program that links only pelkin_platform
// (no window library at all) runs the headless kit with the game's
// pictures, sounds and text. It is built and linked without SDL, which is
// the point: nothing below the window back end needs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/backends.h"
#include "platform/kit.h"

namespace {

std::string asset(const std::string& rel) { return std::string(PELKIN_SOURCE_DIR) + "/assets/" + rel; }

}  // namespace

TEST(PlatformAlone, TheHeadlessKitDrawsPicturesAndTextAndTimesSounds) {
    auto kit = makeHeadlessKit();
    ASSERT_EQ(kit->kitInit(), 0);
    kit->setTransparentColour(153, 255, 255);
    const int32_t sheet = kit->loadImage(asset("res/player.png").c_str(), 0);
    ASSERT_GT(sheet, 0);
    int32_t w = 0, h = 0;
    ASSERT_EQ(kit->imageSize(sheet, &w, &h), 0);
    EXPECT_EQ(w, 156);
    EXPECT_EQ(h, 38);

    kit->clearScreen();
    kit->drawImage(0, 0, sheet, 1);
    kit->setFontSize(16);
    kit->setFontThickness(4);
    kit->drawText(100, 200, "PUSH ENTER KEY!!", kit->colour(255, 255, 255), 0);
    kit->flipScreen();
    const auto& shown = kit->shownPicture();
    const auto white = std::count(shown.begin(), shown.end(), 0xFFFFFFu);
    EXPECT_GT(white, 100);   // the text
    EXPECT_GT(std::count_if(shown.begin(), shown.begin() + 480 * 38, [](uint32_t p) { return p != 0; }), 500);

    // jump.wav holds 6604 samples at 44100 Hz: 150 ms.
    const int32_t jump = kit->loadSound(asset("SE/jump.wav").c_str(), 1, 0);
    ASSERT_GT(jump, 0);
    kit->playSound(jump, 1, 1);
    kit->waitMilliseconds(149);
    EXPECT_EQ(kit->isSoundPlaying(jump), 1);
    kit->waitMilliseconds(1);
    EXPECT_EQ(kit->isSoundPlaying(jump), 0);
    const int32_t music = kit->loadSound(asset("BGM/castle.ogg").c_str(), 1, 0);
    ASSERT_GT(music, 0);
    kit->playSound(music, 1, 1);
    kit->waitMilliseconds(38399);
    EXPECT_EQ(kit->isSoundPlaying(music), 1);
    kit->waitMilliseconds(1);
    EXPECT_EQ(kit->isSoundPlaying(music), 0);
    kit->kitEnd();
}
