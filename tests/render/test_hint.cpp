// The hint window: its 31 frames, geometry, the text frame and the key wait
// (the display step moves the window and asks for the wait; the drawing
// shows it).
#include <gtest/gtest.h>

#include "tests/support/play_fixture.h"
#include "render/hint.h"
#include "render/render.h"

namespace {

// Opens the window as the hint block does for content c.
void openHint(Game& g, int32_t content) {
    // Content 540 becomes hint 100 with a starting height of 400. Any other content is its own id
    // with height content + 299. Content 7 gives 306, which the first opening frame draws as a box
    // bottom of 40 + 306 / 100 = 43.
    if (content == 540) g.hintId = 100, g.hintWindowHeight = 400;
    else g.hintId = content, g.hintWindowHeight = content + 299;
    // A timer of 15 with state 1 starts the opening phase. The first test counts 15 opening
    // frames, one text frame and 15 closing frames before the timer ends at -1 and the state and
    // height are back to 0.
    g.hintTimer = 15;
    g.hintState = 1;
}

// What one frame drew of the hint window, plus the display step's key-wait request for that frame.
struct HintFrame {
    std::vector<KitCall> boxes;   // the window's boxes (not the background)
    std::vector<KitCall> lines;   // its texts
    bool waited = false;
    // Each fontSize and fontThickness call of the frame as its text form, in call order.
    std::vector<std::string> fonts;
};

// Runs one full frame (display step, then drawing) and sorts the kit's recorded calls into a
// HintFrame.
HintFrame hintFrame(PlayFixture& f) {
    f.frame();
    HintFrame out;
    // The wait is a flag the display step leaves in frameOutput, not a drawing call. A waitForKey
    // call made by the drawing itself fails the test below.
    out.waited = f.g.frameOutput.waitForKey;
    // The first box of every frame is the full-window background drawn at the frame start, so it
    // is skipped and boxes holds only the window's.
    bool background = true;
    for (const KitCall& c : f.kit->calls) {
        if (c.op == "box") {
            if (background) background = false;
            else out.boxes.push_back(c);
        }
        if (c.op == "text") out.lines.push_back(c);
        if (c.op == "waitForKey") ADD_FAILURE() << "drawing waited for a key";
        if (c.op == "fontSize" || c.op == "fontThickness") out.fonts.push_back(c.str());
    }
    return out;
}

}  // namespace

TEST(HintWindow, OpensShowsWaitsAndClosesIn31Frames) {
    PlayFixture f;
    Game& g = f.g;
    openHint(g, 7);
    std::vector<HintFrame> frames;
    while (g.hintTimer > 0 && frames.size() < 40) frames.push_back(hintFrame(f));
    ASSERT_EQ(frames.size(), 31u);
    EXPECT_EQ(g.hintState, 0);
    EXPECT_EQ(g.hintTimer, -1);
    EXPECT_EQ(g.hintWindowHeight, 0);

    // 15 opening frames: the box grows 12 pixels a frame from 3.
    for (int i = 0; i < 15; ++i) {
        const HintFrame& fr = frames[i];
        // The height grows 1200 units (12 pixels) a frame from 306, and the bottom is 40 plus the
        // height in pixels. At i = 14 that is 40 + (306 + 16800) / 100 = 40 + 171 = 211, as
        // checked below.
        const int32_t bottom = 40 + (306 + 1200 * i) / 100;
        ASSERT_EQ(fr.boxes.size(), 2u) << "opening frame " << i;
        // Two boxes per frame with the same bounds: a filled black one (colour 0, flag 1), then a
        // white outline (16777215, flag 0).
        EXPECT_EQ(fr.boxes[0].str(), "box 60 40 420 " + std::to_string(bottom) + " 0 1");
        EXPECT_EQ(fr.boxes[1].str(), "box 60 40 420 " + std::to_string(bottom) + " 16777215 0");
        EXPECT_TRUE(fr.lines.empty());
        EXPECT_FALSE(fr.waited);
    }
    EXPECT_EQ(frames[0].boxes[0].a[3], 43);
    EXPECT_EQ(frames[14].boxes[0].a[3], 40 + 171);

    // The text frame: 183 high, lines 1-3 of hint 7 in the big font.
    const HintFrame& text = frames[15];
    ASSERT_EQ(text.boxes.size(), 2u);
    // 223 is the top of 40 plus the full height of 183 pixels.
    EXPECT_EQ(text.boxes[0].a[3], 223);
    ASSERT_EQ(text.lines.size(), 3u);
    EXPECT_EQ(text.lines[0].str(), "text 66 70 16777215 0 \" DID YOU BRING THE ENEMY?     \"");
    EXPECT_EQ(text.lines[1].str(), "text 66 94 16777215 0 \" IF YOU HAVEN'T DONE THAT,        \"");
    EXPECT_EQ(text.lines[2].str(), "text 66 118 16777215 0 \" LET'S DIVE INTO THE PIT!    \"");
    EXPECT_EQ(text.fonts, (std::vector<std::string>{"fontSize 20", "fontThickness 5", "fontSize 16",
                                                     "fontThickness 4"}));
    EXPECT_FALSE(text.waited);

    // 15 closing frames: the top edge comes down 12 pixels a frame, the
    // bottom stays at 223; the first one waits for a key.
    for (int k = 0; k < 15; ++k) {
        const HintFrame& fr = frames[16 + k];
        ASSERT_EQ(fr.boxes.size(), 2u) << "closing frame " << k;
        // Only the top edge moves, 40 + 12 k. After the last closing frame the state, timer and
        // height are reset, as checked above.
        EXPECT_EQ(fr.boxes[0].str(), "box 60 " + std::to_string(40 + 12 * k) + " 420 223 0 1");
        EXPECT_EQ(fr.boxes[1].str(), "box 60 " + std::to_string(40 + 12 * k) + " 420 223 16777215 0");
        EXPECT_TRUE(fr.lines.empty());
        EXPECT_EQ(fr.waited, k == 0) << "closing frame " << k;
    }
}

TEST(HintWindow, TheSlidBlocksWindowIsOnePixelTaller) {
    PlayFixture f;
    openHint(f.g, 540);
    int32_t lowest = 0;
    std::vector<std::string> lines;
    while (f.g.hintTimer > 0) {
        const HintFrame fr = hintFrame(f);
        for (const KitCall& b : fr.boxes) lowest = std::max(lowest, b.a[3]);
        for (const KitCall& t : fr.lines) lines.push_back(t.text);
    }
    // The lowest box bottom over all 31 frames is 224, one pixel below the 223 of the other hints.
    EXPECT_EQ(lowest, 224);   // never lower: the window keeps off the lower screen
    EXPECT_EQ(lines, (std::vector<std::string>{"HUH? ME?", "AH NO, I'M JUST A HINT BLOCK", "PASSING THROUGH~",
                                               "I'M NOT A SUSPICIOUS BLOCK AT ALL.",
                                               "                          (...TSK.)"}));
}

TEST(HintWindow, AnUnknownIdOpensAnEmptyWindow) {
    PlayFixture f;
    openHint(f.g, 42);
    int frames = 0;
    bool anyText = false;
    while (f.g.hintTimer > 0) {
        anyText |= !hintFrame(f).lines.empty();
        ++frames;
    }
    EXPECT_EQ(frames, 31);
    EXPECT_FALSE(anyText);
}

// Any line index outside a hint's text, such as 7 or -1 of hint 100, and any id with no text, such
// as 0 or 11, gives an empty string.
TEST(HintWindow, Texts) {
    struct Case {
        int32_t id, line;
        std::string text;
    } cases[] = {
        {1, 0, "COMPARED TO STAGE 1,"},
        {1, 3, ""},
        {1, 6, std::string(23, ' ') + "FROM TOVRA"},
        {2, 3, std::string(12, ' ') + "? IS REQUIRED "},
        {2, 6, std::string(25, ' ') + "m9(^\x84\x44^)"},
        {3, 6, std::string(22, ' ') + "(\x81\x45\x83\xD6\x81\x45 )\xC9\xBC"},
        {4, 2, "UP AHEAD IS A HIDDEN BLOCK. "},
        {5, 3, " TAKE IT EASY WHILE YOU PLAY.    "},
        {6, 1, " THERE'S AN ENEMY HERE THAT WILL     "},
        {6, 3, "   IT'S PRETTY CUTE." + std::string(18, ' ')},
        {9, 5, " THE CLAY PIPE, YOU KNOW?   "},
        {10, 2, " SO IT'S REALLY SLIPPERY."},
        {100, 6, std::string(26, ' ') + "(...TSK.)"},
        {100, 7, ""},
        {100, -1, ""},
        {0, 0, ""},
        {11, 1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(hintLine(c.id, c.line), c.text) << c.id << ":" << c.line;
}

TEST(HintWindow, LeavesWhiteAsTheDrawingColour) {
    PlayFixture f;
    openHint(f.g, 3);
    // The display step runs first so that the window has a state to draw. The colour is then set
    // to black, so a white result can only come from drawHintWindow.
    updateDisplay(f.g);
    Paint d{f.kit->canvas(), f.g};
    d.color = kBlack;
    drawHintWindow(d);
    EXPECT_EQ(d.color, kWhite);
}
