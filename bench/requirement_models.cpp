// Times one evaluation of each requirement model: the computation alone, then with its rows and its
// report text, for the animals of the models' worked examples.
#include <benchmark/benchmark.h>

#include "core/nutrition/nrc/beef_model.h"
#include "core/nutrition/nrc/beef_pages.h"
#include "core/nutrition/nrc/beef_rows.h"
#include "core/nutrition/nrc/nrc89_model.h"
#include "core/nutrition/nrc/nrc89_report.h"
#include "core/nutrition/nrc/nrc89_rows.h"

namespace {

using namespace navo;

// The 600 kg cow giving 30 kg of milk with 4 % fat, third parity.
Nrc89Inputs nrc89Cow() {
    Nrc89Inputs in;
    in.nAnimalType = Nrc89Animal::Cow;
    in.nLiveWeight = 600;
    in.nMilkYield = 30;
    in.nMilkFat = 4;
    in.nParity = 3;
    return in;
}

void Nrc89Evaluation(benchmark::State& state) {
    const Nrc89Inputs in = nrc89Cow();
    for (auto _ : state) benchmark::DoNotOptimize(computeNrc89(in));
}
BENCHMARK(Nrc89Evaluation);

void Nrc89RowsAndReport(benchmark::State& state) {
    const Nrc89Inputs in = nrc89Cow();
    const std::tm now{};
    for (auto _ : state) {
        const auto r = computeNrc89(in);
        benchmark::DoNotOptimize(nrc89RequirementSet(r));
        benchmark::DoNotOptimize(nrc89Report(r, Nrc89ReportKind::Detailed, now));
    }
}
BENCHMARK(Nrc89RowsAndReport);

// The steer of the beef model's worked case: "Öküz", 10 months, 350 kg gaining 1.2 kg/d to 550 kg,
// Angus, diet TDN 70 %, 20 °C.
BeefInputs beefSteer() {
    BeefPageValues v;
    v.pages = {std::vector<std::string>{"10", "2", "350.0", "5", "550.0", "1.2", "1", ".T.", ".F.", ".F.",
                                        "1", "1", "1"},
               std::vector<std::string>{"1", ".T.", ".F.", "1", "", "", "", "3", "3", "1", "", "70", ""},
               std::vector<std::string>{"1", "20", "20", "1", "1", "1", "1", "1", "1"},
               {}};
    return beefInputsFromPages(v);
}

void BeefEvaluation(benchmark::State& state) {
    const BeefInputs in = beefSteer();
    for (auto _ : state) {
        const auto r = computeBeef(in);
        benchmark::DoNotOptimize(beefRequirementSet(r));
    }
}
BENCHMARK(BeefEvaluation);

}  // namespace

BENCHMARK_MAIN();
