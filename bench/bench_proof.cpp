// The check of an area's proof as the game makes it when it loads an area:
// the proof read and played headless to the area's finish (proofStatus).
// Only when PELKIN_PROOF_DIR names a folder of area files with their proofs
// beside them (bench/prove_bench.sh makes one): "ProofCheck/NAME" for each.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/backends.h"
#include "platform/kit.h"
#include "program/area_proof.h"
#include "program/media.h"
#include "program/startup.h"

namespace {

namespace fs = std::filesystem;

int64_t threadNanoseconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

// The pictures' sizes the game's enemies take, loaded once from the assets.
const Assets& loadedAssets() {
    static const Assets assets = [] {
        const fs::path was = fs::current_path();
        auto media = std::make_unique<Media>();
        auto kit = makeHeadlessKit();
        auto g = std::make_unique<Game>(newGame(1));
        if (chdir(PELKIN_SOURCE_DIR "/assets") == 0) startGame(*g, *kit, *media);
        fs::current_path(was);
        kit->end();
        return g->assets;
    }();
    return assets;
}

void BM_ProofCheck(benchmark::State& state, const std::string& area) {
    const Assets& assets = loadedAssets();
    std::string why;
    for (auto _ : state) {
        const int64_t start = threadNanoseconds();
        const ProofStatus status = proofStatus(area, assets, why);
        state.SetIterationTime(double(threadNanoseconds() - start) * 1e-9);
        if (status != ProofStatus::Proven) {
            state.SkipWithError((std::string(proofStatusName(status)) + ": " + why).c_str());
            return;
        }
    }
}

const bool registered = [] {
    const char* dir = std::getenv("PELKIN_PROOF_DIR");
    if (!dir || !*dir) return false;
    std::vector<fs::path> areas;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".area" && fs::exists(proofPathOf(e.path().string()))) areas.push_back(e.path());
    std::sort(areas.begin(), areas.end());
    for (const fs::path& a : areas)
        benchmark::RegisterBenchmark(("ProofCheck/" + a.stem().string()).c_str(), BM_ProofCheck, a.string())
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
