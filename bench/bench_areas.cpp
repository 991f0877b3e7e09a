// The cost of the shipped areas at start-up: reading the seventeen area
// files from the game's folder and making the catalogue of them; and, for
// comparison, parsing the copy built into the program.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "program/area_files.h"

namespace {

void BM_ReadShippedAreaFiles(benchmark::State& state) {
    const std::string folder = std::string(PELKIN_SOURCE_DIR) + "/assets/areas";
    for (auto _ : state) {
        std::vector<std::string> problems;
        int32_t fromFiles = 0;
        AreaSet set = loadShippedAreas(folder, problems, &fromFiles);
        if (fromFiles != 17 || !problems.empty()) state.SkipWithError("the shipped area files did not all read");
        benchmark::DoNotOptimize(set.areas.data());
    }
}
BENCHMARK(BM_ReadShippedAreaFiles)->Unit(benchmark::kMicrosecond);

void BM_ParseBuiltInAreas(benchmark::State& state) {
    const std::vector<std::string_view>& texts = stageAreaTexts();
    for (auto _ : state) {
        for (size_t i = 0; i < texts.size(); ++i) {
            AreaDefinition d;
            std::string error;
            benchmark::DoNotOptimize(parseArea(texts[i], "built-in", d, error));
        }
    }
}
BENCHMARK(BM_ParseBuiltInAreas)->Unit(benchmark::kMicrosecond);

}  // namespace
