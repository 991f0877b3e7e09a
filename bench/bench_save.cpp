// The readers of the player's files on the largest files they are given (a
// file is refused unread past 1 MiB): a record whose one line holds 110,000
// fields (989 KB), refused, and the largest record the game can write, read.
#include <benchmark/benchmark.h>

#include <string>

#include "save/record.h"

namespace {

// A record of the first format whose stage line holds `fields` fields.
std::string manyFieldRecord(int32_t fields) {
    std::string text = "pelkin2-record 1\nstage 1-1";
    for (int32_t i = 0; i < fields; ++i) text += " f" + std::to_string(i) + "=0";
    return text + "\n";
}

// Every area and stage the record keeps at most, each with its causes and
// places in full, in the game's own format.
std::string fullRecord() {
    Record r;
    for (int32_t a = 0; a < 40; ++a)
        for (int32_t i = 0; i < kPlacesKept; ++i)
            noteDeath(r, "9-9-" + std::to_string(a), "9-9", DeathCause{kCauseEnemy, i % kCausesKept}, i * 7, a);
    return formatRecord(r);
}

void BM_RefuseRecordOfManyFields(benchmark::State& state) {
    const std::string text = manyFieldRecord(110000);
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) {
        Record r;
        std::string error;
        benchmark::DoNotOptimize(parseRecord(text, "record", r, error));
    }
}
BENCHMARK(BM_RefuseRecordOfManyFields)->Unit(benchmark::kMillisecond);

void BM_ReadFullRecord(benchmark::State& state) {
    const std::string text = fullRecord();
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) {
        Record r;
        std::string error;
        if (!parseRecord(text, "record", r, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ReadFullRecord)->Unit(benchmark::kMillisecond);

}  // namespace
