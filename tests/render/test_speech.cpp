// Speech texts: the id tables, the level taunts, positions, colours, the
// font type and the timers (run by the display step; the drawing shows what
// the step says this frame shows).
#include <gtest/gtest.h>

#include <set>

#include "tests/support/play_fixture.h"
#include "render/render.h"
#include "render/speech.h"

namespace {

std::vector<KitCall> texts(const TestKit& kit) { return kit.only("text"); }

}  // namespace

TEST(SpeechTexts, IdsToTexts) {
    struct Case {
        bool player;
        int32_t id;
        const char* text;
    } cases[] = {
        {true, 1, "D-DELICIOUS!!"},
        {true, 10, "SHOULDN'T HAVE ATE THAT!!"},
        {true, 53, "MY LEG, MY LEEEGG!!"},
        {true, 54, "IT'S 1472 DEGREES!!"},
        {true, 55, "I WANT TO BE ONE WITH THE LAVA..."},
        {true, 15, ""},   // an enemy id is no player text
        {true, 0, ""},
        {false, 15, "IRONCLAD!! THUS, INVINCIBLE!!"},
        {false, 20, "Zzz"},
        {false, 24, "?"},
        {false, 31, "YOU UNDERESTIMATE THE BLOCK?"},
        {false, 86, "POLE ATTAAACK!!"},
        {false, 19, ""},
        {false, 1, ""},
        {false, 1001, "YAHOO!!"},
        {false, 1007, "\"RETREAT\" DOESN'T EXIST!!"},
        {false, 1008, "HAHA!!"},
        {false, 1016, "WHAT A HAPPY GUY"},
        {false, 1036, "WHAT A HAPPY GUY."},
        {false, 1023, "WON'T SEE YOU AGAIN"},
        {false, 1027, "DIE NOW, DIE SOON, CRUSH THE BONES!!"},
        {false, 1038, "SO RECKLESS..."},
        {false, 1000, ""},
        {false, 1009, ""},
        {false, 1010, ""},
        {false, 1039, ""},
        {false, 1048, ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.player ? playerSpeechText(c.id) : enemySpeechText(c.id), c.text)
            << (c.player ? "player " : "enemy ") << c.id;
}

// The taunt an enemy picks is 991 + 10 level + r, r from 0 to 7.
TEST(SpeechTexts, LevelTauntsAreTheLevelsOwnSet) {
    for (int32_t level = 1; level <= 4; ++level) {
        std::set<std::string> seen;
        for (int32_t r = 0; r <= 7; ++r) {
            const std::string t = enemySpeechText(991 + 10 * level + r);
            EXPECT_FALSE(t.empty()) << "level " << level << " r " << r;
            seen.insert(t);
        }
        EXPECT_TRUE(seen.count("YAHOO!!")) << level;
        EXPECT_TRUE(seen.count("WAIT, I WON?")) << level;
        EXPECT_EQ(seen.count("HAHA!!"), level == 1 ? 1u : 0u) << level;
    }
}

TEST(SpeechTexts, PlayerTextShowsFor30FramesWithAShadow) {
    PlayFixture f;
    Game& g = f.g;
    g.scrollX = 99900;   // the player's text ignores the camera
    g.player.x = 12345, g.player.y = 20099, g.player.width = 3000;
    g.player.speechId = 53, g.player.speechTimer = 30;
    for (int frame = 1; frame <= 31; ++frame) {
        f.frame();
        const auto t = texts(*f.kit);
        if (frame <= 30) {
            ASSERT_EQ(t.size(), 3u) << "frame " << frame;
            // x = (12345 + 3000 + 300) / 100 = 156, y = 200
            EXPECT_EQ(t[0].str(), "text 155 199 0 0 \"MY LEG, MY LEEEGG!!\"");
            EXPECT_EQ(t[1].str(), "text 157 201 0 0 \"MY LEG, MY LEEEGG!!\"");
            EXPECT_EQ(t[2].str(), "text 156 200 16777215 0 \"MY LEG, MY LEEEGG!!\"");
            EXPECT_TRUE(f.kit->only("fontType").empty());   // the plain font
        } else {
            EXPECT_TRUE(t.empty()) << "frame " << frame;
        }
    }
    EXPECT_EQ(g.player.speechTimer, 0);
    // Back to black for what follows.
    g.player.speechTimer = 1;
    updateDisplay(g);
    Paint d{f.kit->canvas(), g};
    drawSpeechTexts(d);
    EXPECT_EQ(d.color, kBlack);
}

TEST(SpeechTexts, EnemyTextsFollowTheCameraEdgedAndWhite) {
    PlayFixture f;
    Game& g = f.g;
    g.scrollX = 50000, g.scrollY = 0;
    // Slot 3 is far off the view: its text is drawn all the same.
    g.enemies.x[3] = 50000 + 90000, g.enemies.y[3] = 10050, g.enemies.width[3] = 3050;
    g.enemies.speechId[3] = 32, g.enemies.speechTimer[3] = 2;
    g.enemies.x[7] = 50000 + 90000, g.enemies.y[7] = 10050, g.enemies.width[7] = 3050;
    g.enemies.speechId[7] = 31, g.enemies.speechTimer[7] = 1;
    f.frame();
    std::vector<std::string> got;
    for (const KitCall& c : f.kit->calls)
        if (c.op == "text" || c.op == "fontType") got.push_back(c.str());
    // x = (140000 + 3050 - 50000 + 300) / 100 = 933; id 31 stands 8 pixels higher.
    EXPECT_EQ(got, (std::vector<std::string>{"fontType 1", "text 933 100 16777215 0 \"SHING\"", "fontType 0",
                                             "fontType 1", "text 933 92 16777215 0 \"YOU UNDERESTIMATE THE BLOCK?\"",
                                             "fontType 0"}));
    EXPECT_EQ(g.enemies.speechTimer[3], 1);
    EXPECT_EQ(g.enemies.speechTimer[7], 0);
    // White after an enemy's text: the same texts drawn again leave it so.
    Paint d{f.kit->canvas(), g};
    drawSpeechTexts(d);
    EXPECT_EQ(d.color, kWhite);
}

TEST(SpeechTexts, UnknownIdShowsNothingButItsTimerRuns) {
    PlayFixture f;
    Game& g = f.g;
    g.enemies.x[0] = 10000, g.enemies.speechId[0] = 19, g.enemies.speechTimer[0] = 3;
    g.player.speechId = 4, g.player.speechTimer = 3;
    f.frame();
    for (const KitCall& c : texts(*f.kit)) EXPECT_EQ(c.text, "");
    EXPECT_EQ(g.enemies.speechTimer[0], 2);
    EXPECT_EQ(g.player.speechTimer, 2);
}

TEST(SpeechTexts, TimersRunOnlyInDrawnPlayFrames) {
    for (int32_t mode : {100, 10, 2}) {
        PlayFixture f;
        f.g.gameMode = mode;
        f.g.player.speechTimer = 5, f.g.enemies.speechTimer[0] = 5;
        f.frame();
        EXPECT_EQ(f.g.player.speechTimer, 5) << mode;
        EXPECT_EQ(f.g.enemies.speechTimer[0], 5) << mode;
    }
    PlayFixture f;
    f.g.player.speechTimer = 5;
    f.g.hintTimer = 5, f.g.hintState = 1;   // the hint window does not stop them
    f.frame();
    EXPECT_EQ(f.g.player.speechTimer, 4);
}

TEST(SpeechTexts, UseTheFontLeftInForce) {
    // The greeting's font (20, thickness 5) stays for the next frame's texts:
    // the speech itself sets no size or thickness.
    PlayFixture f;
    f.g.player.speechId = 1, f.g.player.speechTimer = 5;
    f.g.enemies.x[0] = 10000, f.g.enemies.speechId[0] = 17, f.g.enemies.speechTimer[0] = 5;
    f.frame();
    EXPECT_TRUE(f.kit->only("fontSize").empty());
    EXPECT_TRUE(f.kit->only("fontThickness").empty());
}
