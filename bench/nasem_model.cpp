// Times one evaluation by the NASEM 2021 model: a lactating cow on six published feeds, from the
// state's set-up through every stage.
#include <benchmark/benchmark.h>

#include <string>

#include "core/nutrition/nasem/nasem_model.h"
#include "published_nasem_feeds.h"

namespace {

using namespace navo;

NasemInput lactatingCow() {
    const auto library = shipped::publishedNasemFeeds(
        shipped::readCsv(std::string(NAVO_SHIPPED_SOURCES_DIR) + "/nasem2021_feed_library.csv"));
    NasemInput in;
    // Six fields are set here; breed, day in milk, parity and milk contents keep what NasemAnimal
    // starts with, so a changed default there changes what is timed.
    NasemAnimal a;
    a.An_StatePhys = "Lactating Cow";
    a.An_BW = 650;
    a.An_BW_mature = 700;
    a.An_AgeDay = 1500;
    a.Env_TempCurr = 20;
    a.Trg_MilkProd = 35;
    in.animal = a;
    in.intake = 24;
    for (const auto& [name, share] : {std::pair<const char*, double>{"Corn silage, typical", 40},
                                      {"Alfalfa meal", 15},
                                      {"Corn grain dry, fine grind", 25},
                                      {"Soybean meal, solvent 48CP", 15},
                                      {"Calcium phosphate (di)", 1},
                                      {"Calcium soaps", 2}}) {
        // The library is scanned once for each name, so in.feeds follows the order of this list,
        // as the shares and prices do; a name without a row would leave it shorter than those two.
        for (const NasemFeed& f : library)
            if (f.Fd_Name == name) in.feeds.push_back(f);
        in.shares.push_back(share);
        in.prices.push_back(1);
    }
    return in;
}

void NasemEvaluation(benchmark::State& state) {
    const NasemInput in = lactatingCow();
    // DoNotOptimize counts as a use of the result, without which the compiler could drop the work.
    for (auto _ : state) benchmark::DoNotOptimize(runNasem(in));
}
BENCHMARK(NasemEvaluation);

}  // namespace

BENCHMARK_MAIN();
