// Wildcard matching with many stars, where a backtracking match would blow up.
#include "core/common/wildcard.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_WildMatchManyStars(benchmark::State& state) {
    const std::string text(static_cast<std::size_t>(state.range(0)), 'a');
    std::string pattern;
    for (int i = 0; i < 30; ++i) pattern += "*a";
    pattern += "b";  // never matches, so every split is a candidate for a backtracking match
    for (auto _ : state) benchmark::DoNotOptimize(navo::wildMatch(text, pattern));
}
BENCHMARK(BM_WildMatchManyStars)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
