// Times one whole evaluation by the NASEM 2021 model, every stage from the set-up to the requirements,
// alone and with its report tables: a Holstein of 650 kg at day 100 in milk giving 35 kg, eating 24 kg
// DM of nine published feeds.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "core/nutrition/nasem/nasem_model.h"
#include "core/nutrition/nasem/nasem_report.h"
#include "published_nasem_feeds.h"

namespace {

using namespace navo;

NasemInput lactatingCow() {
    // The whole library is read from the shipped CSV on each call, which is why both benchmarks
    // build their input before the timed loop.
    const auto library = shipped::publishedNasemFeeds(
        shipped::readCsv(std::string(NAVO_SHIPPED_SOURCES_DIR) + "/nasem2021_feed_library.csv"));
    NasemInput in;
    NasemAnimal a;
    a.An_StatePhys = "Lactating Cow";
    a.An_Breed = "Holstein";
    a.An_BW = 650;
    a.An_BW_mature = 700;
    a.An_AgeDay = 1500;
    a.An_LactDay = 100;
    a.An_Parity_rl = 2;
    a.Env_TempCurr = 20;
    a.Trg_MilkProd = 35;
    a.Trg_MilkFatp = 3.8;
    a.Trg_MilkTPp = 3.1;
    a.An_305RHA_MlkTP = 396;
    in.animal = a;
    in.intake = 24;
    // The first entry spells out the pair type, which the bare braces after it then take. The nine
    // shares add up to 100.
    for (const auto& [name, share] : {std::pair<const char*, double>{"Corn silage, typical", 38},
                                      {"Legume hay, mid-maturity", 15},
                                      {"Corn grain dry, medium grind", 22},
                                      {"Soybean meal, solvent 48CP", 11},
                                      {"Canola meal", 6},
                                      {"Beet pulp, dry", 5.9},
                                      {"Limestone", 1},
                                      {"Sodium chloride (salt)", 0.5},
                                      {"VitTM Premix, generic", 0.6}}) {
        // Each name must equal exactly one Fd_Name. A name that is not found adds nothing to
        // in.feeds while its share and price are still added, so the feeds after it would stand
        // one place before their own shares.
        for (const NasemFeed& f : library)
            if (f.Fd_Name == name) in.feeds.push_back(f);
        in.shares.push_back(share);
        in.prices.push_back(1);
    }
    return in;
}

void NasemWholeEvaluation(benchmark::State& state) {
    const NasemInput in = lactatingCow();
    for (auto _ : state) benchmark::DoNotOptimize(runNasem(in));
}
BENCHMARK(NasemWholeEvaluation);

void NasemEvaluationWithReport(benchmark::State& state) {
    const NasemInput in = lactatingCow();
    for (auto _ : state) {
        const NasemRun run = runNasem(in);
        // The evaluation is timed again here, so the time beyond that of NasemWholeEvaluation is
        // the report's. std::get throws if the run holds no NasemResult.
        benchmark::DoNotOptimize(buildNasemReport(std::get<NasemResult>(run)));
    }
}
BENCHMARK(NasemEvaluationWithReport);

}  // namespace

BENCHMARK_MAIN();
