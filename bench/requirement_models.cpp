// Times one evaluation of each requirement model: the computation alone, then with its rows and its
// report text, for the animals of the models' worked examples.
#include <benchmark/benchmark.h>

#include "core/common/utf8_text.h"
#include "core/nutrition/inra/inra_beef_cow.h"
#include "core/nutrition/inra/inra_cull_cow.h"
#include "core/nutrition/inra/inra_dairy_cow.h"
#include "core/nutrition/inra/inra_ewe.h"
#include "core/nutrition/inra/inra_goat.h"
#include "core/nutrition/inra/inra_grow_finish.h"
#include "core/nutrition/nrc/beef_model.h"
#include "core/nutrition/nrc/beef_pages.h"
#include "core/nutrition/nrc/beef_rows.h"
#include "core/nutrition/nrc/nrc2001_evaluation.h"
#include "core/nutrition/nrc/nrc2001_evaluation_report.h"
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

// A lactating cow of 600 kg giving 30 kg of milk on eight feeds of the shipped NRC 2001 library.
Nrc2001EvaluationInput nrc2001Ration() {
    const std::vector<std::pair<std::string, double>> kRation = {{"Corn silage, typical", 8},
                                                                 {"Alfalfa meal", 4},
                                                                 {"Corn grain dry, medium grind", 4},
                                                                 {"Corn grain, steam-flaked", 1.5},
                                                                 {"Soybean meal, solvent 48CP", 2.5},
                                                                 {"Fish meal", 0.3},
                                                                 {"Limestone", 0.15},
                                                                 {"Sodium chloride (salt)", 0.1}};
    Nrc2001EvaluationInput in;
    DbfTable t;
    if (!t.open(std::filesystem::path(NAVO_SHIPPED_DATA_DIR) / "ONRC01KUMAD.DBF", DbShare::Shared,
                DbAccess::ReadOnly))
        return in;
    for (const auto& [name, kgdm] : kRation)
        for (t.goTop(); !t.eof(); t.skip()) {
            if (trimText(asString(t.fieldGet("FEEDNAME"))) != name) continue;
            std::vector<DbfValue> cells;
            for (std::size_t i = 1; i <= t.fieldCount(); ++i) cells.push_back(t.fieldGet(i));
            auto row = nrc2001FeedFromCells(cells, kgdm, 1);
            if (auto* feed = std::get_if<Nrc2001Feed>(&row)) in.feeds.push_back(*feed);
            in.nTotDM += kgdm;
            break;
        }
    Nrc2001AnimalDescription& a = in.animal;
    a.AnimalType = Nrc2001Animal::LactatingCow;
    a.Age = 48, a.BW = 600, a.BCS = 3, a.AgeFirstCalving = 24, a.CalvingInterval = 13;
    a.MW = 680, a.CBW = 45, a.Breed = "Holstein", a.Temp = 20, a.PrevTemp = 20, a.WindSpeed = 5;
    a.HairDepth = 0.5, a.NightCooling = true;
    a.DaysInMilk = 140, a.LactationNo = 3, a.MilkYield = 30, a.MilkFat = 3.5, a.MilkProtein = 3.0;
    return in;
}

// One evaluation of the ration and its requirement rows.
void Nrc2001RationEvaluation(benchmark::State& state) {
    const Nrc2001EvaluationInput in = nrc2001Ration();
    if (in.feeds.size() != 8) {
        state.SkipWithError("the shipped NRC 2001 library lacks a feed of the ration");
        return;
    }
    for (auto _ : state) {
        const auto run = evaluateNrc2001(in);
        if (const auto* e = std::get_if<Nrc2001Evaluation>(&run))
            benchmark::DoNotOptimize(nrc2001RequirementRows(*e));
    }
}
BENCHMARK(Nrc2001RationEvaluation);

// The whole report of that evaluation, every one of the eleven sections ticked.
void Nrc2001RationReport(benchmark::State& state) {
    const auto run = evaluateNrc2001(nrc2001Ration());
    const auto* e = std::get_if<Nrc2001Evaluation>(&run);
    if (e == nullptr || e->aRation.size() != 8) {
        state.SkipWithError("the shipped NRC 2001 library lacks a feed of the ration");
        return;
    }
    const std::vector<std::string> desc = {"Tipi: Laktasyondaki İnek", "Canlı Ağırlık (Kg): 600"};
    const std::vector<int> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const std::tm now{};
    for (auto _ : state) benchmark::DoNotOptimize(REPORT(*e, desc, all, false, now));
}
BENCHMARK(Nrc2001RationReport);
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
// One INRA model's computation, then its rows and report, on the inputs of its worked example.
template <class Inputs, class Result>
void inraEvaluation(benchmark::State& state, const InraModel<Inputs, Result>& model, const Inputs& in) {
    const std::tm now{};
    for (auto _ : state) {
        const Result r = model.compute(in);
        benchmark::DoNotOptimize(model.rows(r));
        benchmark::DoNotOptimize(model.report(r, now));
    }
}

// The 650 kg cow giving 30 kg of milk in her 20th week of lactation.
void InraDairyCowEvaluation(benchmark::State& state) {
    InraDairyCowInputs in;
    in.nBodyWeight = 650;
    in.nMilkYield = 30;
    in.nLactationWeek = 20;
    inraEvaluation(state, inraDairyCowModel(), in);
}
BENCHMARK(InraDairyCowEvaluation);

// A young bull of the first reference type, 410 kg, gaining 1.5 kg a day.
void InraGrowFinishEvaluation(benchmark::State& state) {
    InraGrowFinishInputs in;
    in.nRefType = 1;
    in.nAgeMonths = 14;
    in.nBodyWeight = 410;
    in.nDailyGain = 1.5;
    inraEvaluation(state, inraGrowFinishModel(), in);
}
BENCHMARK(InraGrowFinishEvaluation);

// The cull cow of the form's first choices.
void InraCullCowEvaluation(benchmark::State& state) {
    inraEvaluation(state, inraCullCowModel(), inraCullCowInputs({}));
}
BENCHMARK(InraCullCowEvaluation);

// A 650 kg suckler cow giving 8 kg of milk, 100 days in calf, her calf 70 days old.
void InraBeefCowEvaluation(benchmark::State& state) {
    InraBeefCowInputs in;
    in.nLiveWeight = 650;
    in.nDailyGain = 0.2;
    in.nMilkYield = 8;
    in.nGestationDays = 100;
    in.today = {2026, 6, 15};
    in.dCalfBirth = CalendarDay{2026, 4, 6};
    inraEvaluation(state, inraBeefCowModel(), in);
}
BENCHMARK(InraBeefCowEvaluation);

// The INRA ewe: 60 kg (70 kg grown), milked 2 l/d in her fourth week, lambs growing 0.3 kg/d, grazing far.
void InraEweEvaluation(benchmark::State& state) {
    InraEweInputs in;
    in.nLiveWeight = 60;
    in.nMatureWeight = 70;
    in.nBodyCondition = 2.5;
    in.nMilkYield = 2;
    in.nMilkFat = 79;
    in.nMilkProtein = 62;
    in.nDaysInMilk = 28;
    in.nLitterGain = 0.3;
    in.cGrazingDistance = InraGrazing::Far;
    in.nVerticalKm = 0.5;
    in.nHorizontalKm = 4;
    for (auto _ : state) {
        const auto r = computeInraEwe(in);
        benchmark::DoNotOptimize(inraEweRequirementSet(r));
    }
}
BENCHMARK(InraEweEvaluation);

// The INRA dairy goat: Alpine, 24 months, 60 kg, 3 kg of milk, 100 days pregnant with twins.
void InraDairyGoatEvaluation(benchmark::State& state) {
    InraDairyGoatInputs in;
    in.nAgeMonths = 24;
    in.nLiveWeight = 60;
    in.nMilkYield = 3;
    in.nMilkFat = 38;
    in.nMilkProtein = 34;
    in.nGestDays = 100;
    in.nGestNo = 2;
    in.nLactWeek = 8;
    in.nLitterSize = 2;
    for (auto _ : state) {
        const auto r = computeInraDairyGoat(in);
        benchmark::DoNotOptimize(inraDairyGoatRequirementSet(r));
    }
}
BENCHMARK(InraDairyGoatEvaluation);

}  // namespace

BENCHMARK_MAIN();
