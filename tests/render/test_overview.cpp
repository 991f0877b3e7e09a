// The stage overview: one picture of a whole area built alone, drawn in
// window-sized slices into the canvas and put together, the built area left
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

// Keeps each slice of the overview as it was drawn: a slice is finished
// when the next one starts (the canvas is cleared), the last one when the
// overview is done.
struct SliceKit {
    TestKit kit;
    std::vector<std::vector<uint32_t>> slices;
    SliceKit() {
        kit.onCall = [this](const KitCall& c) {
            if (c.op != "clear") return;
            if (started) slices.push_back(kit.canvas().back());
            started = true;
        };
    }
    void done() { slices.push_back(kit.canvas().back()); }
    bool started = false;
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
    ASSERT_TRUE(drawAreaPixels(*gp, kit.canvas(), true, pic, w, error)) << error;
    s.done();
    const int h = 17 * 29;
    ASSERT_EQ(pic.size(), size_t(w) * h);
    ASSERT_GE(w, 480);
    const int across = (w + 479) / 480;
    ASSERT_EQ(int(s.slices.size()), 2 * across);
    EXPECT_TRUE(kit.only("flip").empty());   // no slice is ever shown
    // Slices go left to right, the top band first; each is where it belongs.
    for (int i = 0; i < 2 * across; ++i) {
        const int left = (i % across) * 480, top = (i / across) * 420;
        for (int y = 0; y < 420 && top + y < h; y += 7)
            for (int x = 0; x < 480 && left + x < w; x += 5)
                ASSERT_EQ(pic[size_t(top + y) * w + left + x], s.slices[i][size_t(y) * 480 + x] & 0xFFFFFF)
                    << "slice " << i << " at " << x << "," << y;
    }
    // Drawing changed nothing of the built area.
    EXPECT_EQ(std::memcmp(before.get(), gp.get(), sizeof(Game)), 0);
}
