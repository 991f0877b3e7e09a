// Per-frame costs of the game, headless, on the busiest stretch of every
// stage area: the step alone (stepGame) and the drawing alone (renderFrame
// into the headless picture); and start-up to the first shown
// frame, in this process and as a whole new process.
//
// The busiest stretch of an area is the run of kStretch frames with the most
// live enemies and effects, found in scripted play on that area and in every
// committed replay under tests/replays/ while it plays in that area. The
// states before each frame of the stretch are kept; every benchmark
// iteration restores one and times one frame.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backends.h"
#include "program/driver.h"
#include "game/game.h"
#include "game/stage/catalogue.h"
#include "game/step.h"
#include "program/frame.h"
#include "program/media.h"
#include "render/render.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Time on this thread's processor clock: the machines are shared, and the
// targets are for one core. The cost of reading the clock twice is measured
// once and taken off.
int64_t threadNanoseconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

int64_t clockPairCost() {
    static const int64_t cost = [] {
        std::vector<int64_t> d;
        for (int i = 0; i < 2001; ++i) {
            const int64_t a = threadNanoseconds();
            d.push_back(threadNanoseconds() - a);
        }
        std::nth_element(d.begin(), d.begin() + 1000, d.end());
        return d[1000];
    }();
    return cost;
}

// Seconds spent in f() on this thread.
template <typename F>
double timed(F&& f) {
    const int64_t t0 = threadNanoseconds();
    f();
    const int64_t t1 = threadNanoseconds();
    return static_cast<double>(std::max<int64_t>(t1 - t0 - clockPairCost(), 0)) * 1e-9;
}

constexpr int32_t kStretch = 10;        // frames of a measured stretch
constexpr int32_t kScriptedFrames = 1500;

struct BenchArea {
    AreaKey key;
    bool randomStage = false;
};

// Every area of the stage catalogue, and the random stage (over 1-1).
std::vector<BenchArea> benchAreas() {
    std::vector<BenchArea> out;
    for (const CatalogueArea& a : catalogueAreas()) out.push_back({a.key});
    out.push_back({{1, 1, 0}, true});
    return out;
}
const std::vector<BenchArea> kAreas = benchAreas();

std::string areaName(const BenchArea& k) { return k.randomStage ? "random" : areaKeyName(k.key); }

bool enterAssets() { return chdir(PELKIN_SOURCE_DIR "/assets") == 0; }

// Live objects: enemies and effects not parked off stage.
int32_t liveObjects(const Game& g) {
    int32_t n = 0;
    for (int32_t i = 0; i < kEnemySlots; ++i) n += g.enemies.x[i] > -500000;
    for (int32_t i = 0; i < kEffectSlots; ++i) n += g.effects.x[i] > -500000;
    return n;
}

// The frames of a stretch: the state before each frame, the state between
// its step and its drawing, and the input of the frame.
struct Stretch {
    std::string source;
    int64_t firstFrame = 0;
    int32_t live = -1;   // live objects summed over the stretch
    std::vector<Game> before, between;
    std::vector<FrameInput> inputs;
};

struct Area {
    BenchArea key;
    Stretch best;
};

// Plays `frames` frames with the keys from `keysOf`, and keeps for every
// area the busiest stretch spent in it (any frame of the random stage counts
// for the random entry).
template <typename KeysOf>
void search(Game& g, Kit& kit, Media& media, std::vector<Area>& areas, int64_t frames, KeysOf keysOf, const std::string& source) {
    // The last kStretch frames in the current area, as rings.
    std::vector<Game> before(kStretch), between(kStretch);
    std::vector<FrameInput> inputs(kStretch);
    std::vector<int32_t> live(kStretch);
    int32_t filled = 0, sum = 0;
    // The area the stage start built, by its key before the catalogue mapped
    // it (1-3-1 and 1-4-0 set their area to 0, for example).
    Area* current = nullptr;
    for (int64_t f = 0; f < frames; ++f) {
        if (kit.pumpEvents()) break;
        const KeySet k = keysOf(f);
        if (k.down[kKeyEscape]) break;
        const FrameInput in = frameInputOf(k);
        if (g.gameMode == 1 && g.stageReady == 0 && g.hintState == 0) {
            current = nullptr;
            for (Area& a : areas)
                if (g.randomStageMode == 1 ? a.key.randomStage
                                           : !a.key.randomStage &&
                                                 a.key.key == AreaKey{g.stageWorld, g.stageLevel, g.stageArea})
                    current = &a;
        }
        if (!current || g.gameMode != 1 || g.stageReady != 1) {
            filled = 0, sum = 0;
            runFrame(g, kit, media, in);
            continue;
        }
        // The frame as the program runs it, with the states around the step
        // kept (drawing changes nothing of the state: after the frame is
        // between its step and its drawing).
        const int32_t slot = static_cast<int32_t>(f % kStretch);
        if (filled == kStretch) sum -= live[slot];
        before[slot] = g;
        inputs[slot] = in;
        runFrame(g, kit, media, in);
        between[slot] = g;
        live[slot] = liveObjects(g);
        sum += live[slot];
        filled = std::min(filled + 1, kStretch);
        Stretch& best = current->best;
        if (filled == kStretch && sum > best.live) {
            best.live = sum;
            best.source = source;
            best.firstFrame = f + 2 - kStretch;
            best.before.clear(), best.between.clear(), best.inputs.clear();
            for (int32_t i = 1; i <= kStretch; ++i) {
                const size_t at = static_cast<size_t>((slot + i) % kStretch);
                best.before.push_back(before[at]);
                best.between.push_back(between[at]);
                best.inputs.push_back(inputs[at]);
            }
        }
    }
}

std::unique_ptr<Game> startedGame(Kit& kit, Media& media, uint64_t seed) {
    auto g = std::make_unique<Game>(newGame(seed));
    startGame(*g, kit, media);
    return g;
}

// A player who runs right, jumps now and then, and now and then turns back.
KeySet scriptedKeys(int64_t f) {
    KeySet k;
    if (f % 300 < 270) k.down[kKeyRight] = 1;
    else k.down[kKeyLeft] = 1;
    if (f % 40 < 12 || f % 97 < 5) k.down[kKeyZ] = 1;
    return k;
}

std::vector<Area> findStretches() {
    std::vector<Area> areas;
    if (!enterAssets()) return areas;
    for (const BenchArea& key : kAreas) areas.push_back({key, {}});

    for (const BenchArea& key : kAreas) {
        auto media = std::make_unique<Media>();
        auto kit = makeHeadlessKit();
        auto g = startedGame(*kit, *media, 7);
        enterStage(*g, key.key);
        if (key.randomStage) g->randomStageMode = 1;
        search(*g, *kit, *media, areas, kScriptedFrames, scriptedKeys, "scripted play");
    }

    // The committed replays, each searched for every area it plays in.
    std::vector<fs::path> replays;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(PELKIN_SOURCE_DIR "/tests/replays", ec))
        if (e.path().extension() == ".replay") replays.push_back(e.path());
    std::sort(replays.begin(), replays.end());
    for (const fs::path& p : replays) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        Replay r;
        std::string error;
        if (!parseReplay(ss.str(), p.string(), r, error)) continue;
        std::vector<KeySet> perFrame;
        for (const ReplayRun& run : r.runs)
            for (int32_t i = 0; i < run.frames && perFrame.size() < 200000; ++i) perFrame.push_back(run.keys.keySet());
        auto media = std::make_unique<Media>();
        auto kit = makeHeadlessKit();
        auto g = startedGame(*kit, *media, 1);   // the seed the tests play them with
        search(*g, *kit, *media, areas, static_cast<int64_t>(perFrame.size()),
               [&](int64_t f) { return perFrame[static_cast<size_t>(f)]; }, p.filename().string());
    }
    return areas;
}

std::vector<Area>& stretches() {
    static std::vector<Area> areas = findStretches();
    return areas;
}

void label(benchmark::State& state, const Stretch& s) {
    state.SetLabel(s.source + " from frame " + std::to_string(s.firstFrame) + ", " +
                   std::to_string(s.live / kStretch) + " live enemies and effects");
}

// One frame's stepGame, from each kept state of the stretch in turn (its
// sound requests are not served: that is the platform's).
void BM_Simulation(benchmark::State& state, size_t index) {
    Area& a = stretches()[index];
    if (a.best.before.empty()) {
        state.SkipWithError("the area was never reached");
        return;
    }
    auto g = std::make_unique<Game>(newGame(1));
    size_t k = 0;
    for (auto _ : state) {
        *g = a.best.before[k];
        state.SetIterationTime(timed([&] { benchmark::DoNotOptimize(stepGame(*g, a.best.inputs[k])); }));
        k = (k + 1) % a.best.before.size();
    }
    label(state, a.best);
}

// One frame's renderFrame into the canvas, from each kept state.
void BM_Drawing(benchmark::State& state, size_t index) {
    Area& a = stretches()[index];
    if (a.best.between.empty()) {
        state.SkipWithError("the area was never reached");
        return;
    }
    auto media = std::make_unique<Media>();
    auto kit = makeHeadlessKit();
    auto g = startedGame(*kit, *media, 1);   // the pictures, loaded into this canvas under the same handles
    size_t k = 0;
    for (auto _ : state) {
        *g = a.best.between[k];
        state.SetIterationTime(timed([&] { renderFrame(*g, media->canvas); }));
        k = (k + 1) % a.best.between.size();
    }
    label(state, a.best);
}

// In this process: kit start, every asset loaded, the first frame drawn and
// shown.
void BM_StartUpInProcess(benchmark::State& state) {
    if (!enterAssets()) {
        state.SkipWithError("no assets folder");
        return;
    }
    for (auto _ : state) {
        auto media = std::make_unique<Media>();
        auto kit = makeHeadlessKit();
        auto g = startedGame(*kit, *media, 1);
        runFrame(*g, *kit, *media, frameInputOf(KeySet{}));
        benchmark::DoNotOptimize(g->gameMode);
    }
}

// A whole new headless process: program start, assets, one frame, exit.
void BM_StartUpProcess(benchmark::State& state) {
    if (!enterAssets()) {
        state.SkipWithError("no assets folder");
        return;
    }
    const std::string program = PELKIN_BINARY_DIR "/pelkin";
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--headless"),
                    const_cast<char*>("--frames"), const_cast<char*>("1"), const_cast<char*>("--seed"),
                    const_cast<char*>("1"), nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start the program");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program failed");
            return;
        }
    }
}

const bool registered = [] {
    for (size_t i = 0; i < std::size(kAreas); ++i) {
        const std::string name = areaName(kAreas[i]);
        benchmark::RegisterBenchmark(("Simulation/" + name).c_str(), BM_Simulation, i)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    for (size_t i = 0; i < std::size(kAreas); ++i) {
        const std::string name = areaName(kAreas[i]);
        benchmark::RegisterBenchmark(("Drawing/" + name).c_str(), BM_Drawing, i)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("StartUp/InProcess", BM_StartUpInProcess)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StartUp/NewProcess", BM_StartUpProcess)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return true;
}();

}  // namespace
