// The shell's ration-code list (`GETRASKODLIST`), rebuilt after the log-in, a new farm, a new ration and
// both register dialogs, over a register of 100, 1,000 and 3,000 records whose file names are written
// in lower case while the files in the data folder are in upper case (a register and folder carried
// over from a system that ignores letter case), beside 1,000 records named as their files are. The
// time should grow with the records, and names in another case should cost about what matching ones do.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "registered_rations.h"

namespace {

using navo::bench::RegisteredRations;

RegisteredRations& registerOf(int records, bool otherCase) {
    static std::map<std::pair<int, bool>, std::unique_ptr<RegisteredRations>> made;
    auto& r = made[{records, otherCase}];
    if (!r)
        r = std::make_unique<RegisteredRations>(otherCase ? "codes-case" : "codes", records, otherCase,
                                                navo::bench::writeEmptyRation);
    return *r;
}

void BM_RationCodeList(benchmark::State& state) {
    RegisteredRations& r = registerOf(static_cast<int>(state.range(0)), state.range(1) != 0);
    navo::bench::QuietPrompter prompter;
    std::size_t items = 0;
    for (auto _ : state) items = navo::GETRASKODLIST(r.folders, r.farm, prompter).size();
    // Every record is listed, its file found, and nothing was asked.
    if (items != static_cast<std::size_t>(state.range(0)) + 1 || !prompter.message.empty())
        state.SkipWithError(("a record lost its file: " + prompter.message).c_str());
}
BENCHMARK(BM_RationCodeList)
    ->ArgNames({"records", "otherCase"})
    ->Args({1000, 0})
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Args({3000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
