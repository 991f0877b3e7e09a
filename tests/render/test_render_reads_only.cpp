// Drawing reads the game and changes none of it: every byte of the state is
// the same after renderFrame, and the same state drawn twice gives the same
// calls. Checked over play in every stage area, the other modes, and the
// timed displays at each of their phases.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "game/display.h"
#include "game/game.h"
#include "game/stage/area_text.h"
#include "game/step.h"
#include "render/render.h"
#include "tests/support/frame_io.h"
#include "tests/support/play_fixture.h"

namespace {

static_assert(std::is_trivially_copyable_v<Game>, "the game state is one plain struct");

// Draws g twice; fails with the first changed byte (and where it lies) or
// the first call that differs.
void expectDrawingReadsOnly(const Game& g, const std::string& what) {
    std::vector<unsigned char> before(sizeof(Game));
    std::memcpy(before.data(), &g, sizeof(Game));
    TestKit first, second;
    renderFrame(g, first.canvas());
    const auto* now = reinterpret_cast<const unsigned char*>(&g);
    if (std::memcmp(now, before.data(), sizeof(Game)) != 0)
        for (size_t i = 0; i < sizeof(Game); ++i)
            if (now[i] != before[i]) {
                ADD_FAILURE() << what << ": drawing changed byte " << i << " of the game (" << sizeof(Game)
                              << " bytes; g.shown is at " << offsetof(Game, shown) << ", g.player at "
                              << offsetof(Game, player) << ")";
                return;
            }
    renderFrame(g, second.canvas());
    ASSERT_EQ(first.calls.size(), second.calls.size()) << what;
    for (size_t i = 0; i < first.calls.size(); ++i) {
        const KitCall &a = first.calls[i], &b = second.calls[i];
        if (a.op != b.op || a.a != b.a || a.text != b.text || a.scale != b.scale || a.angle != b.angle)
            FAIL() << what << ": call " << i << " was " << a.str() << ", then " << b.str();
    }
    EXPECT_EQ(first.calls.back().op, "flip") << what;
}

}  // namespace

// Every stage area, built and played for a while: walking right, jumping now
// and then, drawn after every step.
TEST(DrawingReadsOnly, PlayInEveryArea) {
    for (const AreaDefinition& area : stageAreas()) {
        auto gp = std::make_unique<Game>(newGame(1));
        Game& g = *gp;
        fillTestSprites(g);
        g.gameMode = 1, g.stageReady = 0;
        g.stageWorld = area.world, g.stageLevel = area.level, g.stageArea = area.areas.front();
        const std::string name =
            std::to_string(area.world) + "-" + std::to_string(area.level) + "-" + std::to_string(area.areas.front());
        for (int frame = 0; frame < 150; ++frame) {
            FrameInput in;
            in.keys.down[kKeyRight] = 1;
            in.keys.down[kKeyZ] = frame % 40 < 12;
            in.pad = kPadRight;
            stepGame(g, in);
            expectDrawingReadsOnly(g, name + " frame " + std::to_string(frame));
            if (HasFailure()) return;
        }
    }
}

TEST(DrawingReadsOnly, TitleIntroAndEnding) {
    auto gp = std::make_unique<Game>(newGame(1));
    Game& g = *gp;
    fillTestSprites(g);
    for (int frame = 0; frame < 3; ++frame) {
        stepGame(g, FrameInput{});
        expectDrawingReadsOnly(g, "title");
    }
    stepGame(g, inputOf({kKeyEnter}));
    for (int frame = 0; frame < 3; ++frame) {
        expectDrawingReadsOnly(g, "intro");
        stepGame(g, FrameInput{});
    }
    g.endingRequest = 1;
    for (int frame = 0; frame < 400; frame += 1) {
        stepGame(g, inputOf({kKeySpace}));
        expectDrawingReadsOnly(g, "ending frame " + std::to_string(frame));
        if (HasFailure()) return;
    }
}

// The hint window through all its phases, with the player's and an enemy's
// speech, the zone greeting and the cover.
TEST(DrawingReadsOnly, TheTimedDisplaysAtEachPhase) {
    PlayFixture f;
    Game& g = f.g;
    g.hintId = 7, g.hintTimer = 15, g.hintState = 1, g.hintWindowHeight = 306;
    g.player.speechId = 53, g.player.speechTimer = 20;
    g.enemies.x[4] = 10000, g.enemies.y[4] = 10000, g.enemies.speechId[4] = 1013, g.enemies.speechTimer[4] = 25;
    g.zoneGreeting = 1;
    g.blackoutFrames = 40, g.areaChangePending = 1;
    for (int frame = 0; frame < 40; ++frame) {
        updateDisplay(g);
        expectDrawingReadsOnly(g, "frame " + std::to_string(frame));
        if (HasFailure()) return;
    }
}
