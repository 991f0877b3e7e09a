// Per-frame costs of the game, headless: the simulation alone, the drawing
// alone, and start-up to the first shown frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <memory>

#include "app/backends.h"
#include "app/driver.h"
#include "app/frame.h"
#include "app/game.h"
#include "render/render.h"

namespace {

struct Session {
    std::unique_ptr<Kit> kit = makeHeadlessKit();
    std::unique_ptr<Game> game;
    KeySet keys;
    int64_t frame = 0;

    explicit Session(const char* stage) {
        if (chdir(PELKIN_SOURCE_DIR "/assets") != 0) return;
        game = std::make_unique<Game>(newGame(kit.get(), 1));
        startGame(*game);
        int w = 1, l = 1, a = 0;
        std::sscanf(stage, "%d-%d-%d", &w, &l, &a);
        Game& g = *game;
        g.stageWorld = w, g.stageLevel = l, g.stageArea = a;
        g.gameMode = 10, g.lives = 2, g.modeTimer = 0, g.stageReady = 0;
        kit->setReplayKeys(&keys);
    }

    // A player who runs right and jumps now and then; back to the stage's
    // start when the run ends in a death or the goal.
    void steerAndUpdate() {
        keys = KeySet{};
        keys.down[205] = 1;
        if (frame % 40 < 12) keys.down[44] = 1;
        ++frame;
        updateGame(*game);
    }
};

void BM_SimulationOnly(benchmark::State& state) {
    Session s("1-1-0");
    for (int i = 0; i < 60; ++i) s.steerAndUpdate();
    for (auto _ : state) s.steerAndUpdate();
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("per frame: updateGame on 1-1");
}
BENCHMARK(BM_SimulationOnly);

void BM_DrawingOnly(benchmark::State& state) {
    Session s("1-1-0");
    for (int i = 0; i < 200; ++i) s.steerAndUpdate();
    for (auto _ : state) renderFrame(*s.game);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("per frame: renderFrame on 1-1");
}
BENCHMARK(BM_DrawingOnly);

void BM_StartUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Session s("1-1-0");
        updateFrame(*s.game);
        benchmark::DoNotOptimize(s.game->gameMode);
    }
    state.SetLabel("kit start, assets loaded, first frame shown");
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
