// The ending: the credits' table, their rise, the music, Space, the 1 key and
// the return to the title.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/step.h"
#include "game/game.h"
#include "tests/support/frame_io.h"
#include "game/flow/credits.h"
#include "game/flow/flow.h"
#include "game/player/player.h"

namespace {

// The fixture starts mid-ending: mode 2 with the ending requested. lives is set to -4 so the
// return to the title can be seen resetting it to 2. The castle music is set as current so that
// its stop in the first frame is recorded by the fake sounds.
struct Fixture {
    std::unique_ptr<Game> gp = std::make_unique<Game>(newGame(1));
    Game& g = *gp;
    Fixture() {
        useFakeSounds(g);
        g.gameMode = 2;
        g.endingRequest = 1;
        g.lives = -4;
        g.currentBgm = g.assets.sound.castle;
    }
    // Holds a key in the frames that follow.
    void hold(int32_t code, bool down = true) { g.frameInput.keys.down[code] = down ? 1 : 0; }
    SoundLog sounds() const { return soundsOf(g); }
};

// x and startY are in whole pixels. Only the first kShownCreditLines entries of kCredits are
// compared.
TEST(Ending, CreditLinesAreTheGamesOwn) {
    struct Line {
        std::string text;
        int32_t x, startY;
    } lines[] = {
        {"PRODUCTION/TESTPLAYERS", 110, 460},
        {"STAGE 1 TESTPLAYER", 150, 540},
        {"SENIOR R~T", 180, 590},
        {"STAGE 2 TESTPLAYER", 150, 650},
        {"FRIEND quillmarsh ", 160, 700},
        {"STAGE 3 TESTPLAYER", 150, 760},
        {"FRIEND quillmarsh ", 160, 810},
        {"STAGE 4 TESTPLAYER", 150, 870},
        {"FRIEND2 wemba ", 180, 920},
        {"IN ASSOCIATION WITH", 210, 1000},
        {"SENIOR M", 210, 1050},
        {"SENIOR V", 210, 1100},
        {"VIDEO TECHNOLOGY BY", 180, 1180},
        {"SENIOR B", 210, 1230},
        {"VIDEO CAPTURE/EDITING/ENCODING", 80, 1360},
        {"quillmarsh ", 190, 1410},
        {"PROGRAMMING/DRAWING/STORY/VIDEO ED.", 80, 1540},
        {"TOVRA", 220, 1590},
        {"THANK YOU SO MUCH FOR PLAYING THE GAME~", 20, 1800},
    };
    static_assert(std::size(lines) == kShownCreditLines);
    for (int i = 0; i < kShownCreditLines; ++i) {
        EXPECT_EQ(kCredits[i].text, lines[i].text) << i;
        EXPECT_EQ(kCredits[i].x, lines[i].x) << i;
        EXPECT_EQ(kCredits[i].startY, lines[i].startY) << i;
    }
}

TEST(Ending, TheFirstFrameStartsTheMusicAndPlacesTheLinesOnePixelUp) {
    Fixture f;
    Game& g = f.g;
    f.hold(kKeySpace);   // its step is overwritten in the first frame
    updateEnding(g);
    EXPECT_EQ(g.modeTimer, 2);
    EXPECT_EQ(f.sounds().stopped(), std::vector<int32_t>{g.assets.sound.castle});
    EXPECT_EQ(f.sounds().played(), std::vector<int32_t>{g.assets.sound.puyo});
    EXPECT_EQ(g.currentBgm, g.assets.sound.puyo);
    EXPECT_EQ(g.creditY[0], 45900);
    EXPECT_EQ(g.creditY[1], 53900);
    EXPECT_EQ(g.creditY[18], 179900);
    for (int i = kShownCreditLines; i < kCreditLines; ++i) EXPECT_EQ(g.creditY[i], 97999900) << i;
    EXPECT_EQ(g.gameMode, 2);
}

TEST(Ending, MusicStopsAtMinus200AndTheTitleComesAtMinus400) {
    Fixture f;
    Game& g = f.g;
    for (int frame = 1; frame <= 1801; ++frame) updateEnding(g);
    EXPECT_EQ(g.creditY[18], -100);
    EXPECT_EQ(f.sounds().stopped().size(), 1u);
    updateEnding(g);   // frame 1802: -200
    EXPECT_EQ(f.sounds().stopped(), (std::vector<int32_t>{g.assets.sound.castle, g.assets.sound.puyo}));
    EXPECT_EQ(g.currentBgm, g.assets.sound.puyo);
    updateEnding(g);
    EXPECT_EQ(g.gameMode, 2);
    updateEnding(g);   // frame 1804: -400
    EXPECT_EQ(g.creditY[18], -400);
    EXPECT_EQ(g.gameMode, 100);
    EXPECT_EQ(g.lives, 2);
    EXPECT_EQ(g.endingRequest, 0);
    EXPECT_EQ(g.modeTimer, 0);
    EXPECT_EQ(f.sounds().stopped().size(), 2u);
    EXPECT_EQ(f.sounds().played().size(), 1u);
}

TEST(Ending, SpaceRaisesTheLinesFourTimesAsFastAndMissesTheMusicStop) {
    Fixture f;
    Game& g = f.g;
    updateEnding(g);
    f.hold(kKeySpace);
    int frames = 1;
    while (g.gameMode == 2 && frames < 2000) {
        const int32_t before = g.creditY[0];
        updateEnding(g);
        ++frames;
        if (g.gameMode == 2) {
            ASSERT_EQ(before - g.creditY[0], 400);
        }
    }
    EXPECT_EQ(frames, 452);
    EXPECT_EQ(g.gameMode, 100);
    EXPECT_EQ(f.sounds().stopped().size(), 1u);   // the ending music plays on
}

// The first frame runs without the key so that the quit flag can be seen unset first.
TEST(Ending, TheOneKeyEndsTheProgram) {
    Fixture f;
    Game& g = f.g;
    updateEnding(g);
    EXPECT_FALSE(g.frameOutput.quit);
    f.hold(kKey1);
    updateEnding(g);
    EXPECT_TRUE(g.frameOutput.quit);
}

// The frame that ends the program asks for nothing after the 1 key: the
// ending's first frame with 1 held ends before its music starts.
TEST(Ending, NothingSoundsAfterTheOneKey) {
    // stepGame runs the whole frame and returns its FrameOutput. soundCount counts every sound
    // request of that frame.
    Fixture f;
    Game& g = f.g;
    FrameOutput out = stepGame(g, inputOf({kKey1}));
    EXPECT_TRUE(out.quit);
    EXPECT_EQ(g.gameMode, 2);
    EXPECT_EQ(out.soundCount, 0);   // neither the old music's stop nor the new one's start
    // Without it the same frame starts the ending's music.
    Fixture again;
    out = stepGame(again.g, FrameInput{});
    EXPECT_FALSE(out.quit);
    EXPECT_TRUE(soundsOf(out).wasPlayed(again.g.assets.sound.puyo));
}

TEST(Ending, EnterHeldAsTheCreditsRunOutStartsANewGameInThatFrame) {
    Fixture f;
    Game& g = f.g;
    g.endingRequest = 1;
    stepGame(g, FrameInput{});   // the request turns into the ending, whose first frame runs
    EXPECT_EQ(g.gameMode, 2);
    g.creditY[18] = -300;
    stepGame(g, inputOf({kKeyEnter}));
    EXPECT_EQ(g.gameMode, 10);
    EXPECT_EQ(g.endingRequest, 0);
    EXPECT_EQ(g.stageWorld, 1);
    EXPECT_EQ(g.stageLevel, 1);
    EXPECT_EQ(g.lives, 2);
}

}  // namespace
