// Times one evaluation of each requirement model: the computation alone, then with its rows and its
// report text, for the animals of the models' worked examples.
#include <benchmark/benchmark.h>

#include "core/nutrition/nrc/beef_model.h"
#include "core/nutrition/nrc/beef_pages.h"
#include "core/nutrition/nrc/beef_rows.h"
#include "core/nutrition/nrc/nrc2001_model.h"
#include "core/nutrition/nrc/nrc2001_report.h"
#include "core/nutrition/nrc/nrc2001_rows.h"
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

// The NRC 2001 cow of 600 kg giving 30 kg of milk (3.5 % fat, 3.2 % protein, 4.8 % lactose) on day 140.
Nrc2001Inputs nrc2001Cow() {
    Nrc2001Inputs in;
    in.cAnimalType = Nrc2001Animal::LactatingCow;
    in.nAgeMonths = 48;
    in.nBodyWeight = 600;
    in.nAgeFirstCalving = 24;
    in.nCalvingInterval = 12;
    in.cBreed = "Holstein";
    in.nMatureWeight = 682;
    in.nCalfBirthWeight = 42.8;
    in.nTemperature = 20;
    in.nPrevTemperature = 20;
    in.nWindSpeed = 1;
    in.nForageNdfPct = 17;
    in.nRationFatPct = 3;
    in.nRationTdnPct = 60;
    in.nHairDepth = 0.5;
    in.nDaysInMilk = 140;
    in.nLactationNumber = 3;
    in.nMilkYield = 30;
    in.nMilkFat = 3.5;
    in.nMilkProtein = 3.2;
    in.nMilkLactose = 4.8;
    return in;
}

// One evaluation: the computation, its requirement rows and its report text.
void Nrc2001Requirements(benchmark::State& state) {
    const Nrc2001Inputs in = nrc2001Cow();
    const std::tm now{};
    for (auto _ : state) {
        const auto r = computeNrc2001(in);
        benchmark::DoNotOptimize(nrc2001RequirementSet(r));
        benchmark::DoNotOptimize(nrc2001Report(r, now));
    }
}
BENCHMARK(Nrc2001Requirements);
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
