// The frame start and the play field: draw order, culling, mirroring, the
// walking frame and the looks of every table. Each frame here is the display
// step and then the drawing (PlayFixture::frame).
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "tests/support/play_fixture.h"
#include "render/render.h"

namespace {

// One image draw reduced to its op, pixel position and picture handle, for comparing whole
// sequences.
struct Pic {
    const char* op;
    int32_t x, y, handle;
};

// The image draws of the last frame as (op, x, y, handle).
std::vector<Pic> pictures(const TestKit& kit) {
    std::vector<Pic> out;
    for (const KitCall& c : kit.images())
        out.push_back({c.op == "image" ? "image" : c.op == "mirrored" ? "mirrored" : "rotated", c.a[0], c.a[1], c.a[2]});
    return out;
}

std::string show(const std::vector<Pic>& ps) {
    std::string s;
    for (const Pic& p : ps)
        s += std::string(p.op) + " " + std::to_string(p.x) + "," + std::to_string(p.y) + " #" +
             std::to_string(p.handle) + "; ";
    return s;
}

// The ops are compared as strings because two equal texts need not be the same pointer.
bool samePictures(const std::vector<Pic>& a, const std::vector<Pic>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::string(a[i].op) != b[i].op || a[i].x != b[i].x || a[i].y != b[i].y || a[i].handle != b[i].handle)
            return false;
    return true;
}

// The draws after the frame start's background box and before the flip,
// without the player's picture.
std::vector<KitCall> fieldDraws(const TestKit& kit, const Game& g) {
    std::vector<KitCall> out;
    bool first = true;
    for (const KitCall& c : kit.draws()) {
        // The first box of the frame is the background fill. Only that first one is skipped, so
        // boxes drawn by objects are kept.
        if (first && c.op == "box") {   // the background
            first = false;
            continue;
        }
        // The player is drawn at its position divided by 100, with no camera offset. Any
        // player-group handle from 0 to 41 at that spot is taken as the player and dropped.
        if (c.op == "image" && c.a[2] >= H(0, kGroupPlayer) && c.a[2] <= H(41, kGroupPlayer) &&
            c.a[0] == g.player.x / 100 && c.a[1] == g.player.y / 100)
            continue;
        // Any mirrored draw at the player's spot is dropped whatever its handle, since a player
        // facing the other way is drawn mirrored.
        if (c.op == "mirrored" && c.a[0] == g.player.x / 100 && c.a[1] == g.player.y / 100) continue;
        out.push_back(c);
    }
    return out;
}

// The mirroring the play field's drawing leaves set on its Paint.
int32_t mirroringLeft(PlayFixture& f) {
    // Draws the play field again on a fresh Paint and returns the mirroring flag left on it.
    // Callers expect 0, so that no object leaves later draws mirrored.
    Paint d{f.kit->canvas(), f.g};
    drawPlayField(d);
    return d.mirrored;
}

}  // namespace

// The slippery floor is the display step's; the background the drawing's.
TEST(FrameStart, ThemeBackgroundAndSlipperyFloor) {
    // Themes 1, 3 and 5 are sky blue and 2 and 4 near-black. Any other theme, 0, 6 or -1 included,
    // is black. Only theme 5 sets the slippery floor.
    struct Case {
        int32_t theme, colour, slippery;
    } cases[] = {
        {0, rgb(0, 0, 0), 0},       {1, rgb(160, 180, 250), 0}, {2, rgb(10, 10, 10), 0},
        {3, rgb(160, 180, 250), 0}, {4, rgb(10, 10, 10), 0},    {5, rgb(160, 180, 250), 1},
        {6, rgb(0, 0, 0), 0},       {-1, rgb(0, 0, 0), 0},
    };
    for (const Case& c : cases) {
        PlayFixture f;
        f.g.gameMode = 100;
        f.g.stageTheme = c.theme;
        // The floor flag starts at the opposite of the expected value, so the display step must
        // write it in both directions.
        f.g.slipperyFloor = 1 - c.slippery;
        f.frame();
        const auto& calls = f.kit->calls;
        ASSERT_GE(calls.size(), 3u);
        EXPECT_EQ(calls[0].str(), "clear");
        EXPECT_EQ(calls[1].str(), "box 0 0 48000 42000 " + std::to_string(c.colour) + " 1") << "theme " << c.theme;
        EXPECT_EQ(calls.back().str(), "flip");
        EXPECT_EQ(f.g.slipperyFloor, c.slippery) << "theme " << c.theme;
    }
}

TEST(PlayField, StageNotReadyShowsOnlyTheBackground) {
    PlayFixture f;
    // With the stage not ready nothing but the background is drawn. The counters below also stay
    // as they are, so the display step ran none of them.
    f.g.stageReady = 0;
    f.g.blackoutFrames = 5;
    f.g.player.speechTimer = 10;
    f.g.blocks.x[0] = 1000, f.g.blocks.type[0] = 1;
    f.frame();
    EXPECT_EQ(f.kit->draws().size(), 1u) << f.kit->dump();
    EXPECT_EQ(f.g.blackoutFrames, 5);       // no counter runs
    EXPECT_EQ(f.g.player.speechTimer, 10);
}

TEST(PlayField, DrawOrder) {
    PlayFixture f;
    Game& g = f.g;
    // Objects are placed 1000 units apart past the camera, so each lands at its own pixel offset.
    // The lift at 103000,3000 is at 30,30, which the box(30, 30, ...) predicate finds.
    g.scrollX = 100000;
    // One object per table, each with a look of its own; slot numbers are
    // deliberately not 0.
    g.backdrops.x[3] = 101000, g.backdrops.y[3] = 1000, g.backdrops.kind[3] = 0;
    g.effects.x[5] = 102000, g.effects.y[5] = 2000, g.effects.kind[5] = 0;
    g.lifts.x[2] = 103000, g.lifts.y[2] = 3000, g.lifts.width[2] = 6000, g.lifts.kind[2] = 0;
    g.enemies.x[4] = 104000, g.enemies.y[4] = 4000, g.enemies.type[4] = 0, g.enemies.width[4] = 3000,
    g.enemies.height[4] = 3000;
    // Type 87 is the fire bar, drawn as orange ovals (see FireBars below).
    g.enemies.x[1] = 110000, g.enemies.y[1] = 10000, g.enemies.type[1] = 87, g.enemies.variant[1] = 0;
    g.blocks.x[7] = 105000, g.blocks.y[7] = 5000, g.blocks.type[7] = 1;
    g.fixtures.x[0] = 106000, g.fixtures.y[0] = 6000, g.fixtures.width[0] = 6000, g.fixtures.height[0] = 3000,
    g.fixtures.kind[0] = 40;   // second pass, though in slot 0
    g.fixtures.x[1] = 107000, g.fixtures.y[1] = 7000, g.fixtures.width[1] = 3000, g.fixtures.height[1] = 3000,
    g.fixtures.kind[1] = 1;
    g.player.speechTimer = 5, g.player.speechId = 1;
    // An opening hint window with height 5000, whose black fill box starts at 60,40.
    g.hintTimer = 3, g.hintState = 1, g.hintWindowHeight = 5000;
    g.zoneGreeting = 1;
    // Two cover frames, so the cover is still drawn this frame.
    g.blackoutFrames = 2;
    f.frame();

    const auto& calls = f.kit->calls;
    // Index of the first call that matches pred. If none matches, the test fails with the call
    // dump and -1 is returned, so the order check also fails.
    auto at = [&](auto pred, const char* what) {
        for (size_t i = 0; i < calls.size(); ++i)
            if (pred(calls[i])) return static_cast<int>(i);
        ADD_FAILURE() << "no " << what << "\n" << f.kit->dump();
        return -1;
    };
    auto image = [](int32_t handle) { return [=](const KitCall& c) { return c.op == "image" && c.a[2] == handle; }; };
    auto box = [](int32_t x1, int32_t y1, int32_t colour) {
        return [=](const KitCall& c) { return c.op == "box" && c.a[0] == x1 && c.a[1] == y1 && c.a[4] == colour; };
    };
    const int order[] = {
        at(image(H(0, kGroupBackground)), "backdrop"),
        at(image(H(0, kGroupItem)), "coin effect"),
        at(box(30, 30, rgb(220, 220, 0)), "lift"),
        at(image(H(0, kGroupPlayer)), "player"),
        at(image(H(0, kGroupEnemy)), "enemy"),
        at(image(H(1, kGroupBlock)), "block"),
        at(box(70, 70, rgb(0, 230, 0)), "first-pass fixture"),
        at(box(60, 61, rgb(0, 230, 0)), "second-pass fixture"),
        at([](const KitCall& c) { return c.op == "oval" && c.a[4] == rgb(230, 120, 0); }, "fire bar"),
        at([](const KitCall& c) { return c.op == "text" && c.text == "D-DELICIOUS!!"; }, "speech"),
        at(box(60, 40, kBlack), "hint window"),
        at([](const KitCall& c) { return c.op == "text" && c.text == "WELCOME TO ZOZER ZONE"; }, "greeting"),
        at(box(0, 0, kWhite), "cover"),   // white after the hint window
        at([](const KitCall& c) { return c.op == "flip"; }, "flip"),
    };
    // Each drawing step must come strictly after the one before it, from backdrop to flip.
    for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(order[i - 1], order[i]) << "step " << i;
}

TEST(PlayField, CameraTruncatesTowardZero) {
    PlayFixture f;
    f.g.scrollX = 100000, f.g.scrollY = 0;
    // Relative to the camera these are -150 and -250 units. Division truncates toward zero, giving
    // -1 and -2, where rounding down would give -2 and -3.
    f.g.blocks.x[0] = 100000 - 150, f.g.blocks.y[0] = -250, f.g.blocks.type[0] = 1;   // -1.5 px, -2.5 px
    f.frame();
    auto ps = fieldDraws(*f.kit, f.g);
    ASSERT_EQ(ps.size(), 1u);
    // The image arguments are x, y, handle and a trailing 1. Only the block remains after the
    // background and player are filtered out.
    EXPECT_EQ(ps[0].str(), "image -1 -2 " + std::to_string(H(1, kGroupBlock)) + " 1");
}

// Culling: one object at a time just inside and just outside each bound,
// with the camera away from 0.
TEST(PlayField, CullingBounds) {
    enum Table { kBackdrop, kEffect, kLift, kEnemy, kBlock, kFixture, kFixtureOver, kFireBar };
    struct Case {
        Table table;
        // Offsets from the camera in 1/100 pixels. Each bound is tested by a pair one unit apart.
        // A far offset of 900000 or -900000 that is still drawn shows that the table has no bound
        // on that side.
        int32_t sx, sy;
        bool drawn;
    } cases[] = {
        {kBackdrop, -16010, 0, true}, {kBackdrop, -16011, 0, false}, {kBackdrop, 48000, 0, true},
        {kBackdrop, 48001, 0, false}, {kBackdrop, 0, -16010, true},  {kBackdrop, 0, -16011, false},
        {kBackdrop, 0, 900000, true},
        // Effects 3050 wide count as 30 pixels, 3090 high as 30.
        {kEffect, -3010, 0, true}, {kEffect, -3011, 0, false}, {kEffect, 0, 48000, true},
        {kEffect, 0, 48001, false}, {kEffect, 0, -11010, true}, {kEffect, 0, -11011, false},
        {kEffect, 900000, 0, true},
        // Lifts 6000 wide.
        {kLift, -6010, 0, true}, {kLift, -6011, 0, false}, {kLift, 0, 60100, true}, {kLift, 0, 60101, false},
        {kLift, 900000, -900000, true},
        // Enemies 3050 x 3090: 30 x 30 pixels.
        {kEnemy, -6010, 0, true}, {kEnemy, -6011, 0, false}, {kEnemy, 0, 51000, true}, {kEnemy, 0, 51001, false},
        {kEnemy, 0, -3010, true}, {kEnemy, 0, -3011, false}, {kEnemy, 900000, 0, true},
        {kBlock, -3210, 0, true}, {kBlock, -3211, 0, false}, {kBlock, 0, 48000, true}, {kBlock, 0, 48001, false},
        {kBlock, 900000, -900000, true},
        // Fixtures 6000 wide, no vertical test.
        {kFixture, -6010, 0, true}, {kFixture, -6011, 0, false}, {kFixture, 49100, 0, true},
        {kFixture, 49101, 0, false}, {kFixture, 0, 900000, true}, {kFixture, 0, -900000, true},
        {kFixtureOver, -6010, 0, true}, {kFixtureOver, -6011, 0, false}, {kFixtureOver, 49100, 0, true},
        {kFixtureOver, 49101, 0, false},
        {kFireBar, -15210, 0, true}, {kFireBar, -15211, 0, false}, {kFireBar, 0, 60000, true},
        {kFireBar, 0, 60001, false}, {kFireBar, 0, -3210, true}, {kFireBar, 0, -3211, false},
        {kFireBar, 900000, 0, true},
    };
    for (const Case& c : cases) {
        PlayFixture f;
        Game& g = f.g;
        // The camera is away from 0, so a bound applied to the raw coordinate instead of the
        // camera-relative one would show up as a wrong result.
        g.scrollX = 70000, g.scrollY = 0;
        // y is the offset itself because scrollY is 0.
        const int32_t x = g.scrollX + c.sx, y = c.sy;
        switch (c.table) {
        case kBackdrop: g.backdrops.x[0] = x, g.backdrops.y[0] = y, g.backdrops.kind[0] = 0; break;
        case kEffect:
            g.effects.x[0] = x, g.effects.y[0] = y, g.effects.kind[0] = 0, g.effects.width[0] = 3050,
            g.effects.height[0] = 3090;
            break;
        case kLift: g.lifts.x[0] = x, g.lifts.y[0] = y, g.lifts.width[0] = 6000, g.lifts.kind[0] = 0; break;
        case kEnemy:
            g.enemies.x[0] = x, g.enemies.y[0] = y, g.enemies.type[0] = 0, g.enemies.width[0] = 3050,
            g.enemies.height[0] = 3090;
            break;
        case kBlock: g.blocks.x[0] = x, g.blocks.y[0] = y, g.blocks.type[0] = 1; break;
        case kFixture:
        case kFixtureOver:
            g.fixtures.x[0] = x, g.fixtures.y[0] = y, g.fixtures.width[0] = 6000, g.fixtures.height[0] = 3000;
            // Kind 1 is drawn in the first fixture pass and kind 40 in the later one. Both must
            // cull on the same horizontal bounds.
            g.fixtures.kind[0] = c.table == kFixture ? 1 : 40;
            break;
        case kFireBar:
            g.enemies.x[0] = x, g.enemies.y[0] = y, g.enemies.type[0] = 87, g.enemies.variant[0] = 0;
            break;
        }
        f.frame();
        // The object counts as drawn if any field draw is left once the background and player are
        // removed.
        EXPECT_EQ(!fieldDraws(*f.kit, g).empty(), c.drawn)
            << "table " << c.table << " at " << c.sx << "," << c.sy << "\n" << f.kit->dump();
    }
}

TEST(PlayField, WalkingFrameFlipsOncePerFrameAt2000) {
    PlayFixture f;
    Game& g = f.g;
    // The display step takes 2000 off walkDistance at most once a frame and toggles walkFrame when
    // it does. 4100 gives 2100 and frame 1, then 100 and frame 0. After that nothing changes,
    // because 100 is under 2000.
    g.player.walkDistance = 4100;
    g.player.walkFrame = 0;
    f.frame();
    EXPECT_EQ(g.player.walkDistance, 2100);
    EXPECT_EQ(g.player.walkFrame, 1);
    // The picture drawn in the same frame already shows the new walking frame, H(1).
    EXPECT_EQ(pictures(*f.kit)[0].handle, H(1, kGroupPlayer));
    f.frame();
    EXPECT_EQ(g.player.walkDistance, 100);
    EXPECT_EQ(g.player.walkFrame, 0);
    f.frame();
    EXPECT_EQ(g.player.walkDistance, 100);
    EXPECT_EQ(g.player.walkFrame, 0);

    // 1999 is just under the threshold and changes nothing. Exactly 2000 flips the frame and
    // leaves 0.
    g.player.walkDistance = 1999;
    f.frame();
    EXPECT_EQ(g.player.walkFrame, 0);
    g.player.walkDistance = 2000;
    f.frame();
    EXPECT_EQ(g.player.walkFrame, 1);
    EXPECT_EQ(g.player.walkDistance, 0);

    // Drawing alone shows the picture of the step and moves nothing.
    g.player.walkDistance = 4100;
    for (int i = 0; i < 2; ++i) {
        f.draw();
        EXPECT_EQ(g.player.walkDistance, 4100);
        EXPECT_EQ(g.player.walkFrame, 1);
        EXPECT_EQ(pictures(*f.kit)[0].handle, H(1, kGroupPlayer));
    }
}

TEST(PlayField, PlayerPictureAndMirroring) {
    // The walking frame picks the picture only when on the ground in state 0 (H(0) or H(1)). In
    // the air it is H(2). Facing 0 draws mirrored. States 200, 1 and 100 pick H(3), H(41) and
    // H(2).
    struct Case {
        int32_t state, onGround, walkFrame, facing;
        Pic expected;
    } cases[] = {
        {0, 1, 0, 1, {"image", 123, 245, H(0, kGroupPlayer)}},
        {0, 1, 1, 1, {"image", 123, 245, H(1, kGroupPlayer)}},
        {0, 0, 1, 1, {"image", 123, 245, H(2, kGroupPlayer)}},
        {0, 1, 0, 0, {"mirrored", 123, 245, H(0, kGroupPlayer)}},
        {200, 1, 0, 0, {"mirrored", 123, 245, H(3, kGroupPlayer)}},
        {1, 0, 0, 1, {"image", 123, 245, H(41, kGroupPlayer)}},
        {100, 0, 0, 1, {"image", 123, 245, H(2, kGroupPlayer)}},   // in a pipe: still drawn
    };
    for (const Case& c : cases) {
        PlayFixture f;
        Game& g = f.g;
        // The scroll is 50000, yet the player is drawn at 12399 / 100 = 123 and 24599 / 100 = 245,
        // truncated with no camera offset.
        g.scrollX = 50000;   // the player ignores the camera
        g.player.x = 12399, g.player.y = 24599;
        g.player.state = c.state, g.player.onGround = c.onGround, g.player.walkFrame = c.walkFrame;
        g.player.facing = c.facing;
        // An enemy after the player is drawn unmirrored: the flag was reset.
        g.enemies.x[0] = 60000, g.enemies.y[0] = 1000, g.enemies.type[0] = 2, g.enemies.dir[0] = 0;
        g.enemies.width[0] = 3000, g.enemies.height[0] = 3000;
        f.frame();
        const auto ps = pictures(*f.kit);
        ASSERT_EQ(ps.size(), 2u);
        EXPECT_TRUE(samePictures({ps[0]}, {c.expected})) << show(ps);
        EXPECT_STREQ(ps[1].op, "image");
        EXPECT_EQ(mirroringLeft(f), 0);
    }
}

TEST(PlayField, BlockLooks) {
    // kNone marks cases where the block draws nothing at all.
    const int32_t kNone = -1;
    struct Case {
        int32_t type, content, theme;
        int32_t handle, dx, dy;
    } cases[] = {
        {1, 0, 1, H(1, kGroupBlock), 0, 0},
        {1, 0, 2, H(31, kGroupBlock), 0, 0},
        {5, 0, 4, H(65, kGroupBlock), 0, 0},
        {6, 0, 5, H(96, kGroupBlock), 0, 0},
        {6, 0, 3, H(6, kGroupBlock), 0, 0},       // theme 3 uses row 0
        {8, 0, 1, H(8, kGroupBlock), 0, 0},
        {8, 0, 2, kNone, 0, 0},                   // cell 38 is empty
        {7, 0, 1, kNone, 0, 0},
        {100, 0, 2, H(32, kGroupBlock), 0, 0},
        {103, 10, 2, kNone, 0, 0},                // content 10 hides it
        {104, 10, 1, kNone, 0, 0},
        {104, 0, 1, H(1, kGroupBlock), 0, 0},
        {104, 1, 1, H(2, kGroupBlock), 0, 0},
        {114, 1, 4, H(62, kGroupBlock), 0, 0},
        {114, 0, 4, kNone, 0, 0},
        {116, 0, 1, H(2, kGroupBlock), 0, 0},
        {112, 0, 5, H(91, kGroupBlock), 0, 0},
        {111, 0, 1, H(3, kGroupBlock), 0, 0},
        {124, 0, 4, H(63, kGroupBlock), 0, 0},
        {115, 0, 2, H(33, kGroupBlock), 0, 0},
        {115, 1, 2, H(31, kGroupBlock), 0, 0},
        {115, 3, 2, H(31, kGroupBlock), 0, 0},
        {115, 2, 2, kNone, 0, 0},
        {117, 1, 1, H(4, kGroupBlock2), 0, 0},
        {117, 3, 1, H(3, kGroupBlock2), 0, 0},
        {117, 2, 1, kNone, 0, 0},
        {117, 10, 1, H(3, kGroupBlock2), 0, 0},   // not one of the hidden kinds
        {120, 0, 1, H(16, kGroupBlock), 3, 2},
        {120, 1, 1, kNone, 0, 0},
        {130, 0, 1, H(10, kGroupBlock2), 0, 0},
        {131, 0, 1, H(11, kGroupBlock2), 0, 0},
        {140, 0, 1, H(12, kGroupBlock2), 0, 0},
        {141, 0, 1, H(13, kGroupBlock2), 0, 0},
        {142, 0, 1, H(14, kGroupBlock2), 0, 0},
        {300, 0, 1, H(1, kGroupBlock2), 0, 0},
        {301, 5, 1, H(1, kGroupBlock2), 0, 0},
        {400, 0, 1, H(2, kGroupBlock2), 0, 0},
        {800, 0, 1, H(0, kGroupItem), 2, 1},
        {-5, 0, 1, kNone, 0, 0},
        {99999, 0, 1, kNone, 0, 0},
    };
    for (const Case& c : cases) {
        PlayFixture f;
        f.g.stageTheme = c.theme;
        // Position 10000,20000 with no scroll draws at 100,200 before each case's dx,dy shift.
        // Theme 2 shifts the block picture row by 30, theme 4 by 60 and theme 5 by 90, while theme
        // 3 uses row 0 like theme 1.
        f.g.blocks.x[9] = 10000, f.g.blocks.y[9] = 20000;
        f.g.blocks.type[9] = c.type, f.g.blocks.content[9] = c.content;
        f.frame();
        const auto draws = fieldDraws(*f.kit, f.g);
        // In a kNone case, nothing but the background and player may be drawn, so an empty theme
        // cell (type 8 in theme 2) or a hiding content must suppress the draw entirely.
        if (c.handle == kNone) {
            EXPECT_TRUE(draws.empty()) << "type " << c.type << " content " << c.content << "\n" << f.kit->dump();
        } else {
            ASSERT_EQ(draws.size(), 1u) << "type " << c.type << " content " << c.content << "\n" << f.kit->dump();
            // The expected draw is the case's picture at 100 + dx, 200 + dy.
            EXPECT_EQ(draws[0].str(), "image " + std::to_string(100 + c.dx) + " " + std::to_string(200 + c.dy) + " " +
                                          std::to_string(c.handle) + " 1")
                << "type " << c.type << " content " << c.content;
        }
    }
}

TEST(PlayField, EnemyLooks) {
    struct Case {
        int32_t type, variant, vy, timer, dir, theme;
        std::vector<Pic> expected;
    } cases[] = {
        {0, 0, 0, 0, 0, 1, {{"image", 100, 200, H(0, kGroupEnemy)}}},
        {0, 0, 0, 0, 1, 1, {{"mirrored", 100, 200, H(0, kGroupEnemy)}}},
        {3, 1, 0, 0, 1, 1, {{"rotated", 113, 215, H(3, kGroupEnemy)}}},   // upside down only
        {3, 0, 0, 0, 0, 1, {{"image", 100, 200, H(3, kGroupEnemy)}}},
        {9, 0, 1, 0, 0, 1, {{"rotated", 113, 215, H(9, kGroupEnemy)}}},
        {9, 0, 0, 0, 0, 1, {{"image", 100, 200, H(9, kGroupEnemy)}}},
        {6, 0, 0, 9, 0, 1, {{"image", 100, 200, H(6, kGroupEnemy)}}},
        {6, 0, 0, 10, 0, 1, {{"image", 100, 200, H(150, kGroupEnemy)}}},
        {6, 0, 0, 19, 1, 1, {{"mirrored", 100, 200, H(150, kGroupEnemy)}}},
        {6, 0, 0, 20, 0, 1, {{"image", 100, 200, H(6, kGroupEnemy)}}},
        {6, 0, 0, 119, 0, 1, {{"image", 100, 200, H(150, kGroupEnemy)}}},
        {6, 0, 0, 120, 0, 1, {{"image", 100, 200, H(6, kGroupEnemy)}}},
        {6, 0, 0, 200, 0, 1, {{"image", 100, 200, H(150, kGroupEnemy)}}},
        {30, 0, 0, 0, 0, 1, {{"image", 100, 200, H(30, kGroupEnemy)}}},
        {30, 1, 0, 0, 0, 1, {{"image", 100, 200, H(155, kGroupEnemy)}}},
        {30, 2, 0, 0, 0, 1, {}},
        {80, 1, 0, 0, 0, 1, {}},
        {80, 0, 0, 0, 0, 1, {{"image", 100, 200, H(80, kGroupEnemy)}}},
        {81, 1, 0, 0, 0, 1, {{"image", 100, 200, H(130, kGroupEnemy)}}},
        {82, 0, 0, 0, 0, 2, {{"image", 100, 200, H(82, kGroupEnemy)}, {"image", 100, 200, H(35, kGroupBlock)}}},
        {82, 1, 0, 0, 0, 4, {{"image", 100, 200, H(82, kGroupEnemy)}, {"image", 100, 200, H(64, kGroupBlock)}}},
        {82, 2, 0, 0, 0, 1, {{"image", 100, 200, H(82, kGroupEnemy)}, {"image", 100, 200, H(1, kGroupBlock2)}}},
        {83, 1, 0, 0, 0, 5, {{"image", 100, 200, H(83, kGroupEnemy)}, {"image", 110, 209, H(94, kGroupBlock)}}},
        {100, 0, 0, 0, 1, 1, {{"image", 100, 200, H(100, kGroupEnemy)}}},   // items never turn
        {200, 0, 0, 0, 1, 1, {{"image", 100, 200, H(0, kGroupEnemy)}}},
        {160, 0, 0, 0, 0, 1, {}},
        {-3, 0, 0, 0, 0, 1, {}},
    };
    for (const Case& c : cases) {
        PlayFixture f;
        Game& g = f.g;
        g.stageTheme = c.theme;
        g.scrollX = 30000;
        // With scroll 30000 the enemy at 40000 is drawn at 100,200 for plain images. Rotated
        // pictures are drawn at 113,215 instead.
        g.enemies.x[2] = 40000, g.enemies.y[2] = 20000, g.enemies.width[2] = 3000, g.enemies.height[2] = 3000;
        g.enemies.type[2] = c.type, g.enemies.variant[2] = c.variant, g.enemies.vy[2] = c.vy;
        g.enemies.timer[2] = c.timer, g.enemies.dir[2] = c.dir;
        f.frame();
        const auto ps = pictures(*f.kit);
        // The player is drawn before the enemies (see DrawOrder), so the first picture is skipped.
        std::vector<Pic> field(ps.begin() + 1, ps.end());   // after the player
        EXPECT_TRUE(samePictures(field, c.expected)) << "type " << c.type << " variant " << c.variant << ": "
                                                     << show(field);
        // No enemy look, mirrored or rotated included, may leave the mirroring flag on.
        EXPECT_EQ(mirroringLeft(f), 0);
    }
}

TEST(PlayField, TurnedOverEnemyIsRotatedByHalfATurnUnmirrored) {
    PlayFixture f;
    f.g.enemies.x[0] = 10000, f.g.enemies.y[0] = 10000, f.g.enemies.type[0] = 3, f.g.enemies.variant[0] = 1;
    f.g.enemies.width[0] = 3000, f.g.enemies.height[0] = 4400, f.g.enemies.dir[0] = 1;
    f.frame();
    const auto rot = f.kit->only("rotated");
    ASSERT_EQ(rot.size(), 1u);
    // A half-turn at scale 1. The trailing arguments are 1, 0 and 0, the first being the
    // transparency flag, and the enemy's dir of 1 does not mirror it.
    EXPECT_DOUBLE_EQ(rot[0].scale, 1.0);
    EXPECT_NEAR(rot[0].angle, M_PI, 1e-9);
    EXPECT_EQ(rot[0].a[3], 1);   // transparent
    EXPECT_EQ(rot[0].a[4], 0);
    EXPECT_EQ(rot[0].a[5], 0);
}

TEST(PlayField, BoxShapedEnemiesAndTheWatcher) {
    {   // 79: a yellow bar of its size
        PlayFixture f;
        f.g.enemies.x[0] = 10000, f.g.enemies.y[0] = 20000, f.g.enemies.type[0] = 79;
        f.g.enemies.width[0] = 12000, f.g.enemies.height[0] = 1500;
        f.frame();
        const auto d = fieldDraws(*f.kit, f.g);
        ASSERT_EQ(d.size(), 2u) << f.kit->dump();
        // The bar spans x to x + width in pixels (100 to 220) and height 15 (200 to 215), filled
        // yellow and then outlined in black.
        EXPECT_EQ(d[0].str(), "box 100 200 220 215 " + std::to_string(rgb(250, 250, 0)) + " 1");
        EXPECT_EQ(d[1].str(), "box 100 200 220 215 0 0");
    }
    {   // 85: a pole with a green-blue ball
        PlayFixture f;
        f.g.enemies.x[0] = 10000, f.g.enemies.y[0] = 1000, f.g.enemies.type[0] = 85;
        f.g.enemies.width[0] = 2500, f.g.enemies.height[0] = 30000;
        f.frame();
        const auto d = fieldDraws(*f.kit, f.g);
        ASSERT_EQ(d.size(), 4u) << f.kit->dump();
        // A pole 10 pixels wide starting 10 in from x, as tall as the enemy (300 pixels), with a
        // filled and an outlined oval at its top.
        EXPECT_EQ(d[0].str(), "box 110 10 120 310 16777215 1");
        EXPECT_EQ(d[1].str(), "box 110 10 120 310 0 0");
        EXPECT_EQ(d[2].str(), "oval 114 10 10 10 " + std::to_string(rgb(0, 250, 200)) + " 1 1");
        EXPECT_EQ(d[3].str(), "oval 114 10 10 10 0 0 1");
    }
    // 86 looks up while the player is within 40 pixels of it.
    struct Near {
        // The player's x is in the same units as the watcher's x minus the scroll, 30000 - 10000 =
        // 20000. The watcher looks up for a player from 20000 - 7000 to 20000 + 4900 + 4000. One
        // unit further on either side, it shows its plain picture.
        int32_t playerX;
        int32_t handle;
    } near[] = {
        {20000 - 3000 - 4000, H(152, kGroupEnemy)}, {20000 - 3000 - 4001, H(86, kGroupEnemy)},
        {20000 + 4900 + 4000, H(152, kGroupEnemy)}, {20000 + 4900 + 4001, H(86, kGroupEnemy)},
    };
    for (const Near& n : near) {
        PlayFixture f;
        f.g.scrollX = 10000;
        f.g.player.x = n.playerX;
        f.g.enemies.x[0] = 30000, f.g.enemies.y[0] = 1000, f.g.enemies.type[0] = 86;
        f.g.enemies.width[0] = 4900, f.g.enemies.height[0] = 5900;
        f.frame();
        const auto ps = pictures(*f.kit);
        ASSERT_EQ(ps.size(), 2u);
        EXPECT_EQ(ps[1].handle, n.handle) << "player at " << n.playerX;
    }
}

TEST(PlayField, LiftLooks) {
    const int32_t yellow = rgb(220, 220, 0), yellowEdge = rgb(180, 180, 0);
    struct Case {
        int32_t kind, width;
        // Each draw's text form, position included. An empty list means the lift draws nothing.
        std::vector<std::string> expected;   // after "x y " of the draw
    } cases[] = {
        {0, 6000, {"box 100 200 160 214 " + std::to_string(yellow) + " 1",
                   "box 100 200 160 214 " + std::to_string(yellowEdge) + " 0"}},
        {1, 6000, {"box 100 200 160 212 " + std::to_string(yellow) + " 1",
                   "box 100 200 160 212 " + std::to_string(yellowEdge) + " 0"}},
        {2, 6000, {"box 100 200 160 214 " + std::to_string(rgb(0, 220, 0)) + " 1",
                   "box 100 200 160 214 " + std::to_string(rgb(0, 180, 0)) + " 0"}},
        {21, 6000, {"box 100 200 160 214 " + std::to_string(rgb(180, 180, 180)) + " 1",
                    "box 100 200 160 214 " + std::to_string(rgb(150, 150, 150)) + " 0"}},
        {11, 4999, {}},
        {12, 9000,
         {"box 100 200 190 230 " + std::to_string(rgb(0, 200, 0)) + " 1",
          "box 100 200 190 230 " + std::to_string(rgb(0, 160, 0)) + " 0",
          "box 120 230 170 710 " + std::to_string(rgb(180, 120, 60)) + " 1",
          "box 120 230 170 710 " + std::to_string(rgb(100, 80, 20)) + " 0"}},
        {15, 9000,
         {"image 100 200 " + std::to_string(H(1, kGroupBlock)) + " 1",
          "image 129 200 " + std::to_string(H(1, kGroupBlock)) + " 1",
          "image 158 200 " + std::to_string(H(1, kGroupBlock)) + " 1"}},
        {19, 9000, {}},
        {0, 99, {}},
    };
    for (const Case& c : cases) {
        PlayFixture f;
        // Slot 4 at 10000,20000 draws at 100,200. A width under 100 units (the 99 case) draws
        // nothing.
        f.g.lifts.x[4] = 10000, f.g.lifts.y[4] = 20000, f.g.lifts.width[4] = c.width, f.g.lifts.kind[4] = c.kind;
        f.frame();
        const auto d = fieldDraws(*f.kit, f.g);
        std::vector<std::string> got;
        for (const KitCall& x : d) got.push_back(x.str());
        EXPECT_EQ(got, c.expected) << "kind " << c.kind << " width " << c.width;
    }
}

TEST(PlayField, FixtureLooks) {
    const std::string green = std::to_string(rgb(0, 230, 0));
    auto img = [](int32_t x, int32_t y, int32_t h) {
        return "image " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(h) + " 1";
    };
    struct Case {
        int32_t kind, variant, width, height, theme;
        std::vector<std::string> expected;
    } cases[] = {
        {0, 0, 6000, 3000, 1,
         {"box 100 200 160 230 " + std::to_string(rgb(40, 200, 40)) + " 1",
          "box 100 200 160 230 " + std::to_string(rgb(40, 200, 40)) + " 0"}},
        {1, 0, 6000, 3000, 1, {"box 100 200 160 230 " + green + " 1", "box 100 200 160 230 0 0"}},
        {2, 0, 5000, 3000, 1,
         {"box 100 201 150 231 " + green + " 1", "line 100 200 100 230 0 1", "line 150 200 150 230 0 1"}},
        {5, 0, 3900, 5000, 1,
         {"box 100 201 139 251 " + green + " 1", "line 100 200 139 200 0 1", "line 100 250 139 250 0 1"}},
        {51, 0, 6000, 3000, 2,   // N = 2: three pictures, not themed
         {img(100, 200, H(1, kGroupBlock)), img(129, 200, H(1, kGroupBlock)), img(158, 200, H(1, kGroupBlock))}},
        {51, 2, 3000, 3000, 1, {img(100, 200, H(31, kGroupBlock)), img(129, 200, H(31, kGroupBlock))}},
        {51, 3, 2900, 3000, 1,   // N = 0, M = 1
         {img(100, 200, H(65, kGroupBlock)), img(100, 229, H(65, kGroupBlock))}},
        {51, 10, 2900, 6000, 1, {img(100, 200, H(65, kGroupBlock))}},
        {51, 5, 6000, 3000, 1, {}},
        {52, 0, 3000, 3000, 1,
         {img(100, 200, H(5, kGroupBlock)), img(100, 229, H(6, kGroupBlock)), img(129, 200, H(5, kGroupBlock)),
          img(129, 229, H(6, kGroupBlock))}},
        {52, 0, 2900, 3000, 4,   // theme 4: the surface picture in both rows
         {img(100, 200, H(65, kGroupBlock)), img(100, 229, H(65, kGroupBlock))}},
        {52, 1, 2900, 6000, 2,
         {img(100, 200, H(31, kGroupBlock)), img(100, 229, H(31, kGroupBlock)), img(100, 258, H(31, kGroupBlock))}},
        {52, 2, 2900, 2900, 5, {img(100, 200, H(95, kGroupBlock))}},
        {300, 0, 3000, 30000, 1,
         {"box 110 200 120 492 16777215 1", "box 110 200 120 492 0 0",
          "oval 114 200 10 10 " + std::to_string(rgb(250, 250, 0)) + " 1 1", "oval 114 200 10 10 0 0 1"}},
        {500, 0, 3000, 6000, 1, {img(100, 200, H(20, kGroupBackground))}},
        {100, 0, 6000, 6000, 1, {}},
        {105, 0, 6000, 6000, 1, {}},
        {180, 0, 6000, 6000, 1, {}},
        {40, 0, 6000, 3000, 1, {"box 100 201 160 231 " + green + " 1", "box 100 201 160 231 0 0"}},
        {50, 0, 6000, 9000, 1,
         {"box 105 230 155 290 " + green + " 1", "line 105 230 105 290 0 1", "line 155 230 155 290 0 1",
          "box 100 201 160 231 " + green + " 1", "box 100 201 160 231 0 0"}},
        {200, 0, 3000, 3000, 2,   // a 2 x 2 wall, not themed
         {img(100, 200, H(65, kGroupBlock)), img(100, 229, H(65, kGroupBlock)), img(129, 200, H(65, kGroupBlock)),
          img(129, 229, H(65, kGroupBlock))}},
    };
    for (const Case& c : cases) {
        PlayFixture f;
        Game& g = f.g;
        g.stageTheme = c.theme;
        // Slot 6 at 10000,20000 draws at 100,200, the origin of every expected draw above.
        g.fixtures.x[6] = 10000, g.fixtures.y[6] = 20000, g.fixtures.width[6] = c.width;
        g.fixtures.height[6] = c.height, g.fixtures.kind[6] = c.kind, g.fixtures.variant[6] = c.variant;
        f.frame();
        std::vector<std::string> got;
        for (const KitCall& x : fieldDraws(*f.kit, g)) got.push_back(x.str());
        EXPECT_EQ(got, c.expected) << "kind " << c.kind << " variant " << c.variant;
    }
}

TEST(PlayField, AWideBlockWallDrawsEveryCellThatCanShow) {
    PlayFixture f;
    f.g.scrollX = 0;
    // A wall starting 1000 pixels left of the window and about 20 million pixels wide. Drawing
    // every column would mean hundreds of thousands of draws, so only the columns that can reach
    // the window are expected.
    f.g.fixtures.x[0] = -100000, f.g.fixtures.y[0] = 0, f.g.fixtures.width[0] = 2000000000;
    f.g.fixtures.height[0] = 3000, f.g.fixtures.kind[0] = 200;
    f.frame();
    std::set<std::pair<int32_t, int32_t>> cells;
    for (const Pic& p : pictures(*f.kit))
        if (p.handle == H(65, kGroupBlock)) cells.insert({p.x, p.y});
    // Columns at -1000 + 29 n; those from x -14 to 479 reach the window.
    for (int32_t x = -14; x <= 480; x += 29) {
        EXPECT_TRUE(cells.count({x, 0})) << x;
        EXPECT_TRUE(cells.count({x, 29})) << x;
    }
    EXPECT_LT(cells.size(), 60u);   // not the 666667 columns of the whole wall
}

TEST(PlayField, FireBars) {
    struct Case {
        int32_t type, variant, timer;
        // Each ball's centre in pixels, in drawing order from the pivot outward.
        std::vector<std::pair<int32_t, int32_t>> centres;
    } cases[] = {
        {87, 5, 0, {{100, 200}, {118, 200}, {136, 200}, {154, 200}, {172, 200}, {190, 200}}},
        {88, 5, 0, {{100, 200}, {82, 200}, {64, 200}, {46, 200}, {28, 200}, {10, 200}}},
        {87, 100, 0, {{100, 200}}},
        {87, 102, 180, {{100, 200}, {100, 218}, {100, 236}}},   // 90 degrees down
        {87, 1, 90, {{100, 200}, {112, 212}}},                  // 45 degrees: 12.7 truncates to 12
        {88, 1, -90, {{100, 200}, {88, 188}}},                  // truncation toward zero on both sides
        {87, -5, 0, {}},
        {87, -100, 0, {{100, 200}}},
    };
    for (const Case& c : cases) {
        PlayFixture f;
        f.g.enemies.x[3] = 10000, f.g.enemies.y[3] = 20000, f.g.enemies.type[3] = c.type;
        f.g.enemies.variant[3] = c.variant, f.g.enemies.timer[3] = c.timer;
        f.frame();
        const auto ovals = f.kit->only("oval");
        // Each ball is two ovals: an orange fill (flag 1), then a black outline (flag 0).
        ASSERT_EQ(ovals.size(), 2 * c.centres.size()) << "variant " << c.variant;
        for (size_t j = 0; j < c.centres.size(); ++j) {
            const KitCall& fill = ovals[2 * j];
            const KitCall& edge = ovals[2 * j + 1];
            EXPECT_EQ(fill.a[0], c.centres[j].first) << "type " << c.type << " ball " << j << " timer " << c.timer;
            EXPECT_EQ(fill.a[1], c.centres[j].second) << "type " << c.type << " ball " << j << " timer " << c.timer;
            // a[2] is 8 for every ball's fill.
            EXPECT_EQ(fill.a[2], 8);
            EXPECT_EQ(fill.a[4], rgb(230, 120, 0));
            EXPECT_EQ(fill.a[5], 1);
            EXPECT_EQ(edge.a[4], kBlack);
            EXPECT_EQ(edge.a[5], 0);
        }
    }
}

TEST(PlayField, BackdropLooks) {
    struct Case {
        int32_t kind, theme;
        std::string expected;   // "" for nothing
    } cases[] = {
        {0, 1, "image 100 200 " + std::to_string(H(0, kGroupBackground)) + " 1"},
        {0, 5, "image 100 200 " + std::to_string(H(0, kGroupBackground)) + " 1"},
        {1, 1, "image 100 200 " + std::to_string(H(1, kGroupBackground)) + " 1"},
        {1, 5, "image 100 200 " + std::to_string(H(31, kGroupBackground)) + " 1"},
        {2, 1, "image 100 200 " + std::to_string(H(2, kGroupBackground)) + " 1"},
        {2, 5, ""},
        {3, 1, "image 95 200 " + std::to_string(H(3, kGroupBackground)) + " 1"},
        {8, 1, ""},
        {100, 1, "text 100 200 16777215 0 \"51\""},
        {101, 2, "text 100 200 16777215 0 \"GAME CLEARED\""},
        {102, 4, "text 100 200 16777215 0 \"THANK YOU FOR PLAYING\""},
        {-1, 1, ""},
    };
    // Slot 1 at 10000,20000 draws at 100,200. Kind 3 is drawn 5 pixels further left, and kinds 100
    // to 102 draw white texts instead of pictures.
    for (const Case& c : cases) {
        PlayFixture f;
        f.g.stageTheme = c.theme;
        f.g.backdrops.x[1] = 10000, f.g.backdrops.y[1] = 20000, f.g.backdrops.kind[1] = c.kind;
        f.frame();
        const auto d = fieldDraws(*f.kit, f.g);
        if (c.expected.empty()) {
            EXPECT_TRUE(d.empty()) << "kind " << c.kind << "\n" << f.kit->dump();
        } else {
            ASSERT_EQ(d.size(), 1u) << "kind " << c.kind;
            EXPECT_EQ(d[0].str(), c.expected);
        }
    }
}

TEST(PlayField, EffectLooks) {
    struct Fragment {
        int32_t theme, colour;
    } fragments[] = {
        {0, rgb(0, 0, 0)},       {1, rgb(144, 96, 48)},    {2, rgb(0, 120, 160)},
        {3, rgb(144, 96, 48)},   {4, rgb(192, 192, 192)},  {5, rgb(144, 96, 48)},
    };
    // A kind 1 effect is a 7-pixel fragment (1400 units) in the theme's colour. Themes 1, 3 and 5
    // share the same brown, and theme 0 is black.
    for (const Fragment& fr : fragments) {
        PlayFixture f;
        f.g.stageTheme = fr.theme;
        f.g.effects.x[0] = 10000, f.g.effects.y[0] = 20000, f.g.effects.kind[0] = 1;
        f.g.effects.width[0] = 1400, f.g.effects.height[0] = 1400;
        f.frame();
        const auto d = fieldDraws(*f.kit, f.g);
        ASSERT_EQ(d.size(), 2u);
        EXPECT_EQ(d[0].str(), "oval 100 200 7 7 " + std::to_string(fr.colour) + " 1 1") << "theme " << fr.theme;
        EXPECT_EQ(d[1].str(), "oval 100 200 7 7 0 0 1");
    }
    {   // kind 3 mirrored, and the flag is back to 0 for the player
        PlayFixture f;
        f.g.effects.x[0] = 10000, f.g.effects.y[0] = 20000, f.g.effects.kind[0] = 3;
        f.g.effects.width[0] = 4500, f.g.effects.height[0] = 4500;
        f.g.effects.x[1] = 10000, f.g.effects.y[1] = 20000, f.g.effects.kind[1] = 2;
        f.g.effects.width[1] = 4500, f.g.effects.height[1] = 4500;
        f.frame();
        const auto ps = pictures(*f.kit);
        ASSERT_EQ(ps.size(), 3u);
        // The mirrored kind 3 effect is drawn before the kind 2 one in slot 1, which must come out
        // as a plain image. The player after them must also be unmirrored.
        EXPECT_TRUE(samePictures(ps, {{"mirrored", 100, 200, H(0, kGroupBlock2)},
                                      {"image", 100, 200, H(0, kGroupBlock2)},
                                      {"image", 56, 320, H(0, kGroupPlayer)}}))
            << show(ps);
    }
    {   // kind 4: the goal pole, as high as the effect
        PlayFixture f;
        f.g.effects.x[0] = 10000, f.g.effects.y[0] = 20000, f.g.effects.kind[0] = 4;
        f.g.effects.width[0] = 3000, f.g.effects.height[0] = 15050;
        f.frame();
        std::vector<std::string> got;
        for (const KitCall& x : fieldDraws(*f.kit, f.g)) got.push_back(x.str());
        // A pole 10 pixels wide, 10 pixels in from x and 150 pixels tall (15050 / 100, truncated),
        // with a yellow ball at its top. Each part is filled and then outlined.
        EXPECT_EQ(got, (std::vector<std::string>{"box 110 200 120 350 16777215 1", "box 110 200 120 350 0 0",
                                                 "oval 114 200 10 10 " + std::to_string(rgb(250, 250, 0)) + " 1 1",
                                                 "oval 114 200 10 10 0 0 1"}));
    }
}
