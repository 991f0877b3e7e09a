// The right end of every stage area: the ground and the scenery reach the
// right edge of the farthest view the player can be shown, so no area stops
// mid-screen over sky and no castle or bush is cut by the window's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/game.h"
#include "game/kinds.h"
#include "game/stage/area_text.h"
#include "game/stage/catalogue.h"
#include "game/stage/stage.h"
#include "game/stage/world.h"
#include "tests/support/frame_io.h"

namespace {

constexpr int32_t kTile = 2900;
constexpr int32_t kViewWidth = 48000;    // the window: 480 pixels
// The camera follows once the player is past this screen x (game/player/movement.cpp).
constexpr int32_t kCameraLine = 21000;
// The camera's last step can take it past its limit by one frame of the
// player's run: at most 8 pixels, rounded up.
constexpr int32_t kLastStep = 1000;
// The walks into a castle run the view on by themselves, 5 pixels a frame
// (game/player/states.cpp): 59 frames towards the next world, 101 towards the ending.
constexpr int32_t kWalkRunAhead = 59 * 500;
constexpr int32_t kLastWalkRunAhead = 101 * 500;
constexpr int32_t kCameraStopVariant = 20, kWorldWalkVariant = 30;
constexpr int32_t kCheckpointKind = 500;

// How far right each background picture reaches from its x (the castle is drawn
// 5 pixels left of its place); -1: a text sign, not a picture.
int32_t sceneryReach(int32_t kind) {
    switch (kind) {
    case 0: return 15000;   // hill
    case 1: return 6500;    // bush
    case 2: return 7000;    // cloud
    case 3: return 9500;    // castle
    case 4: return 5100;    // flowers
    case 5: return 2800;
    case 6: return 9000;    // railings
    default: return -1;
    }
}

struct Built {
    std::unique_ptr<Game> game = std::make_unique<Game>(newGame(1));
    Game& g = *game;
    Built(int32_t world, int32_t level, int32_t area) {
        useFakeSounds(g);
        buildAreaAlone(g, {world, level, area});
    }
};

// The farthest scroll of a built area: where the camera stops following (its
// limit, or a zone that stops it), a restart at a checkpoint, or the view run
// on by a castle walk from where the camera stood when it began.
int32_t farthestScroll(const Game& g) {
    int32_t follow = g.scrollLimit > 0 ? g.scrollLimit + kLastStep : 0;
    const Fixtures& f = g.fixtures;
    for (int i = 0; i < kFixtureSlots; ++i)
        if (f.kind[i] == kFixtureSurpriseZone && f.variant[i] == kCameraStopVariant)
            follow = std::min(follow, std::max(0, f.x[i] - kCameraLine));
    int32_t farthest = follow;
    for (int i = 0; i < kFixtureSlots; ++i) {
        if (f.kind[i] == kCheckpointKind) farthest = std::max(farthest, f.x[i] - 24000);
        if (f.kind[i] == kFixtureSurpriseZone && f.variant[i] == kWorldWalkVariant)
            farthest = std::max(farthest, std::min(follow, f.x[i] - kCameraLine) + kWalkRunAhead);
    }
    for (int i = 0; i < kBlockSlots; ++i)
        if (g.blocks.type[i] == kBlockClearSwitch && g.blocks.x[i] != kEmptyX)
            farthest = std::max(farthest, std::min(follow, g.blocks.x[i] - kCameraLine) + kLastWalkRunAhead);
    return farthest;
}

bool isGround(int32_t code) { return code == 4 || code == 5 || code == 6; }   // hard, surface, below

}  // namespace

TEST(AreaEnds, GroundAndSceneryReachTheLastView) {
    for (const AreaDefinition& d : stageAreas()) {
        for (int32_t area : d.areas) {
            SCOPED_TRACE(std::to_string(d.world) + "-" + std::to_string(d.level) + "-" + std::to_string(area));
            Built b(d.world, d.level, area);
            const Game& g = b.g;
            const int32_t right = farthestScroll(g) + kViewWidth;
            const int32_t column = (right - 1) / kTile;
            ASSERT_LT(column, kMapColumns);
            // The column under the view's last pixel holds ground at the bottom.
            EXPECT_TRUE(isGround(g.tileMap[13][column]) || isGround(g.tileMap[14][column]))
                << "the ground stops before the last view's right edge at x " << right / 100 << " (column "
                << column << ", the map has " << d.columns << ")";
            // A picture that begins inside the last view ends inside it.
            for (int i = 0; i < kBackdropSlots; ++i) {
                const int32_t reach = sceneryReach(g.backdrops.kind[i]);
                if (g.backdrops.x[i] == kEmptyX || reach < 0 || g.backdrops.x[i] >= right) continue;
                EXPECT_LE(g.backdrops.x[i] + reach, right)
                    << "the picture of kind " << g.backdrops.kind[i] << " at x " << g.backdrops.x[i] / 100
                    << " is cut by the last view's right edge at x " << right / 100;
            }
        }
    }
}
