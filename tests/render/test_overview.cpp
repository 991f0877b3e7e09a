// The stage overview: one picture of a whole area built alone, drawn in
// window-sized slices through the kit and put together, the built area left
// as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/stage/catalogue.h"
#include "render/overview.h"
#include "tests/support/test_kit.h"

namespace {

// A kit whose picture turns the plain colour 1, 2, 3... as each slice
// begins (the draw target is set), so the slices of the overview can be told
// apart. The overview reads each slice before it would be shown.
struct SliceKit {
    TestKit kit;
    int slices = 0;
    SliceKit() {
        kit.onCall = [this](const KitCall& c) {
            if (c.op != "target") return;
            ++slices;
            std::fill(kit.picture.begin(), kit.picture.end(), uint32_t(slices));
        };
    }
};

}  // namespace

TEST(StageOverview, SlicesMakeOnePictureOfAll17RowsAndTheAreaStaysAsBuilt) {
    SliceKit s;
    TestKit& kit = s.kit;
    auto gp = std::make_unique<Game>(newGame(1));
    buildAreaAlone(*gp, {1, 1, 0});
    const auto before = std::make_unique<Game>(*gp);
    std::vector<uint32_t> pic;
    int32_t w = 0;
    std::string error;
    ASSERT_TRUE(drawAreaPixels(*gp, kit, true, pic, w, error)) << error;
    const int h = 17 * 29;
    ASSERT_EQ(pic.size(), size_t(w) * h);
    ASSERT_GE(w, 480);
    const int across = (w + 479) / 480;
    EXPECT_EQ(s.slices, 2 * across);
    EXPECT_TRUE(kit.only("flip").empty());   // no slice is ever shown
    // Slices go left to right, the top band first.
    for (int y : {0, 419, 420, 492})
        for (int x = 0; x < w; x += 239) {
            const uint32_t slice = uint32_t((y >= 420 ? across : 0) + x / 480 + 1);
            ASSERT_EQ(pic[size_t(y) * w + x], slice) << x << "," << y;
        }
    EXPECT_EQ(int(kit.only("target").size()), s.slices);
    // Drawing changed nothing of the built area.
    EXPECT_EQ(std::memcmp(before.get(), gp.get(), sizeof(Game)), 0);
}

TEST(StageOverview, AKitThatShowsNoPictureIsAnError) {
    TestKit kit;
    kit.picture.clear();
    auto gp = std::make_unique<Game>(newGame(1));
    buildAreaAlone(*gp, {1, 1, 0});
    std::vector<uint32_t> pic;
    int32_t w = 0;
    std::string error;
    EXPECT_FALSE(drawAreaPixels(*gp, kit, true, pic, w, error));
    EXPECT_EQ(error, "the kit shows no picture");
}
