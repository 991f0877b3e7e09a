// The title, the stage intro and the ending screens.
#include <gtest/gtest.h>

#include "game/flow/credits.h"
#include "tests/support/play_fixture.h"
#include "render/render.h"

namespace {

// Keeps every recorded call except "clear", in call order, so each expectation lists only what the
// frame paints, as each call's str() form.
std::vector<std::string> drawn(const TestKit& kit) {
    std::vector<std::string> out;
    for (const KitCall& c : kit.calls)
        if (c.op != "clear") out.push_back(c.str());
    return out;
}

}  // namespace

// Game mode 100 is the title screen. The expected list is the exact order of calls: the theme's
// box, the title's own box over it, the images, then the ground row, the prompt and the flip.
TEST(Screens, Title) {
    PlayFixture f;
    f.g.gameMode = 100;
    f.g.stageTheme = 2;   // the title paints its own sky over the theme's colour
    f.frame();
    std::vector<std::string> expected = {
        "box 0 0 48000 42000 " + std::to_string(rgb(10, 10, 10)) + " 1",
        "box 0 0 48000 42000 " + std::to_string(rgb(160, 180, 250)) + " 1",
        "image 50 60 77 1",
        "image 360 278 " + std::to_string(H(0, kGroupBackground)) + " 1",
        "image 180 336 " + std::to_string(H(1, kGroupBackground)) + " 1",
        "image 60 330 " + std::to_string(H(0, kGroupPlayer)) + " 1",
    };
    // The ground row has 17 columns, k from 0 to 16, at x = 29k (0, 29, ... 464). Each column
    // stacks block picture 5 at y 365 on top of picture 6 at y 394, one block height lower.
    for (int k = 0; k <= 16; ++k) {
        expected.push_back("image " + std::to_string(29 * k) + " 365 " + std::to_string(H(5, kGroupBlock)) + " 1");
        expected.push_back("image " + std::to_string(29 * k) + " 394 " + std::to_string(H(6, kGroupBlock)) + " 1");
    }
    // The prompt is drawn in colour 0 with whatever font is already set, since nothing before it
    // sets one.
    expected.push_back("text 160 250 0 0 \"PUSH ENTER KEY!!\"");
    expected.push_back("flip");
    EXPECT_EQ(drawn(*f.kit), expected);   // no font is set
}

TEST(Screens, IntroShowsTheLivesWithTheCodePageTimesSign) {
    // Each count is printed through std::to_string as it stands, so zero shows "0" and a negative
    // count shows "-1"; the intro does not clamp it.
    for (int32_t lives : {2, 0, -1}) {
        PlayFixture f;
        f.g.gameMode = 10;
        f.g.stageTheme = 1;
        f.g.lives = lives;
        f.g.blocks.x[0] = 1000, f.g.blocks.type[0] = 1;   // no play field in the intro
        f.frame();
        EXPECT_EQ(drawn(*f.kit),
                  (std::vector<std::string>{
                      "box 0 0 48000 42000 " + std::to_string(rgb(160, 180, 250)) + " 1",
                      "box 0 0 48000 42000 0 1",
                      "fontSize 16",
                      "fontThickness 4",
                      "image 190 190 " + std::to_string(H(0, kGroupPlayer)) + " 1",
                      "text 230 200 16777215 0 \" \x81\x7E " + std::to_string(lives) + "\"",
                      "flip",
                  }));
    }
}

// Game mode 2 is the ending. Each creditY is in hundredths of a pixel, and the drawn y is creditY
// / 100 truncated toward zero: 41999 gives 419 and -40000 gives -400.
TEST(Screens, EndingLinesAtCreditYOverAHundred) {
    PlayFixture f;
    f.g.gameMode = 2;
    f.g.stageTheme = 1;
    // Lines parked far below the picture still give a text call each, so the count of 19 shows
    // that no line is skipped for being off screen.
    for (int i = 0; i < kCreditLines; ++i) f.g.creditY[i] = 98000000;
    f.g.creditY[0] = -250;     // -2.5 px: -2
    f.g.creditY[4] = 41999;    // 419
    f.g.creditY[18] = -40000;
    f.frame();
    const auto t = f.kit->only("text");
    ASSERT_EQ(t.size(), 19u);
    EXPECT_EQ(t[0].str(), "text 110 -2 16777215 0 \"PRODUCTION/TESTPLAYERS\"");
    EXPECT_EQ(t[4].str(), "text 160 419 16777215 0 \"FRIEND quillmarsh \"");
    EXPECT_EQ(t[18].str(), "text 20 -400 16777215 0 \"THANK YOU SO MUCH FOR PLAYING THE GAME~\"");
    // Each line keeps the x that kCredits gives it; only y moves.
    for (int i = 0; i < 19; ++i) EXPECT_EQ(t[i].a[0], kCredits[i].x) << i;
    EXPECT_EQ(f.kit->calls.back().op, "flip");
    // The ending sets no font size of its own.
    EXPECT_TRUE(f.kit->only("fontSize").empty());
}
