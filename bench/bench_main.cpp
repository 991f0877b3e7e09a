// The one entry of pelkin_bench: every benchmark of bench/ runs from here.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
