// The zone greeting and the area-change cover.
#include <gtest/gtest.h>

#include "tests/support/play_fixture.h"
#include "render/render.h"

// The greeting switches to size 20, thickness 4 for its texts and sets size 20, thickness 5 again
// after them. A later draw in the frame inherits that font.
TEST(Overlays, ZoneGreetingTextsAndTheFontItLeaves) {
    PlayFixture f;
    f.g.zoneGreeting = 1;
    f.frame();
    std::vector<std::string> got;
    for (const KitCall& c : f.kit->calls)
        if (c.op == "text" || c.op == "fontSize" || c.op == "fontThickness") got.push_back(c.str());
    // The title at 126,100 and three "1" texts on row 210, 143 pixels apart from x 88.
    EXPECT_EQ(got, (std::vector<std::string>{"fontSize 20", "fontThickness 4",
                                             "text 126 100 16777215 0 \"WELCOME TO ZOZER ZONE\"",
                                             "text 88 210 16777215 0 \"1\"", "text 231 210 16777215 0 \"1\"",
                                             "text 374 210 16777215 0 \"1\"", "fontSize 20", "fontThickness 5"}));
}

TEST(Overlays, GreetingOverTheHintWindowAndTheCoverOverBoth) {
    PlayFixture f;
    f.g.zoneGreeting = 1;
    f.g.blackoutFrames = 1;
    // The window is put directly into its opening state with hint 1, so that its first box (left
    // edge 60) is drawn this frame.
    f.g.hintTimer = 15, f.g.hintState = 1, f.g.hintWindowHeight = 306, f.g.hintId = 1;
    f.frame();
    const auto& calls = f.kit->calls;
    int hint = -1, greeting = -1, cover = -1;
    for (size_t i = 0; i < calls.size(); ++i) {
        const KitCall& c = calls[i];
        // hint < 0 keeps the first matching box, the window's black fill.
        if (c.op == "box" && c.a[0] == 60 && hint < 0) hint = int(i);
        if (c.op == "text" && c.text == "WELCOME TO ZOZER ZONE") greeting = int(i);
        // The cover spans the whole window like the background box at index 1, after clear at 0. i
        // > 3 leaves that background out, so only a later full-window box counts.
        if (c.op == "box" && c.a[0] == 0 && c.a[2] == 48000 && i > 3) cover = int(i);
    }
    EXPECT_LT(hint, greeting);
    EXPECT_LT(greeting, cover);
    // The cover has no colour of its own: it takes the last one set, which the hint window leaves
    // white.
    EXPECT_EQ(calls[cover].a[4], kWhite);   // the hint window left white
}

TEST(Overlays, AreaChangeCoverHandsOverToTheStageStart) {
    PlayFixture f;
    Game& g = f.g;
    g.blackoutFrames = 20;
    g.areaChangePending = 1;
    for (int frame = 1; frame <= 20; ++frame) {
        f.frame();
        const auto boxes = f.kit->only("box");
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().str(), "box 0 0 48000 42000 0 1") << "frame " << frame;   // black
        EXPECT_EQ(g.blackoutFrames, 20 - frame);
        // The counter drops by one a frame. With an area change pending, stageReady stays 1
        // through frame 19 and falls to 0 on frame 20, when the counter reaches 0.
        EXPECT_EQ(g.stageReady, frame < 20 ? 1 : 0) << "frame " << frame;
    }
    // The next frame shows only the background until the stage is rebuilt.
    f.frame();
    // With stageReady at 0 the frame draws only its background box.
    EXPECT_EQ(f.kit->draws().size(), 1u);
}

TEST(Overlays, OneCoverFrameWithoutAnAreaChangeChangesNothingElse) {
    PlayFixture f;
    f.g.blackoutFrames = 1;
    f.g.areaChangePending = 0;
    f.frame();
    EXPECT_EQ(f.kit->only("box").back().str(), "box 0 0 48000 42000 0 1");
    EXPECT_EQ(f.g.blackoutFrames, 0);
    // With no area change pending, the end of the cover leaves stageReady alone. The next frame's
    // last box is no longer the cover.
    EXPECT_EQ(f.g.stageReady, 1);
    f.frame();
    EXPECT_NE(f.kit->only("box").back().str(), "box 0 0 48000 42000 0 1");
}

TEST(Overlays, TheFirstPlayFrameOfTheProgramIsCovered) {
    TestKit kit;
    auto gp = std::make_unique<Game>(newGame(1));
    Game& g = *gp;
    // A new game starts with one cover frame, so the first play frame is black.
    EXPECT_EQ(g.blackoutFrames, 1);
    // The display step reads these fields, which are set by hand here so that it treats the game
    // as playing.
    g.gameMode = 1, g.stageReady = 1, g.stageTheme = 1;
    updateDisplay(g);
    renderFrame(g, kit.canvas());
    EXPECT_EQ(kit.only("box").back().str(), "box 0 0 48000 42000 0 1");
    EXPECT_EQ(g.blackoutFrames, 0);
}

// The cover takes the colour last left by the speech texts: white after an
// enemy's text, black after the player's alone.
TEST(Overlays, CoverColourAfterSpeech) {
    struct Case {
        bool player, enemy;
        int32_t colour;
    } cases[] = {{false, false, kBlack}, {true, false, kBlack}, {false, true, kWhite}, {true, true, kWhite}};
    for (const Case& c : cases) {
        PlayFixture f;
        f.g.blackoutFrames = 5;
        if (c.player) f.g.player.speechTimer = 3, f.g.player.speechId = 1;
        if (c.enemy) f.g.enemies.x[5] = 10000, f.g.enemies.speechTimer[5] = 3, f.g.enemies.speechId[5] = 17;
        f.frame();
        // a[4] is the colour of the last box, the cover. Any enemy speech leaves white, whether or
        // not the player also spoke.
        EXPECT_EQ(f.kit->only("box").back().a[4], c.colour) << c.player << c.enemy;
    }
}
