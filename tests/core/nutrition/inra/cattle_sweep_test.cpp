// The INRA cattle models over their whole input range: every choice of each form crossed with a coarse
// grid of each number it takes, the ends of the form's ranges and the values just past them included
// (the inputs a form refuses left out). Every requirement row that carries a value must carry a finite
// number, not below 0, that fits its cell; the intake and the intake capacity must be above 0, as a
// capacity of 0 or less is an upper limit that no ration meets; a cow's total energy and protein needs
// hold at least their maintenance part.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/inra/inra_beef_cow.h"
#include "core/nutrition/inra/inra_cull_cow.h"
#include "core/nutrition/inra/inra_dairy_cow.h"
#include "core/nutrition/inra/inra_grow_finish.h"
#include "range_ends.h"
#include "support/grid_points.h"
#include "support/number_text.h"

namespace navo {
namespace {

// One input of a grid: its name and the values it takes (a choice by its position in the form's list).
struct Axis {
    const char* name;
    std::vector<double> values;
};
using Point = std::vector<double>;

// Why a row's value cell is unsound, or nothing.
std::string cellFault(const std::string& cell) {
    const std::string text = trimText(cell);
    if (text.empty()) return "blank";  // no number: NaN, or a text the cell could not hold
    if (cell.size() > kBlankCell.size()) return "wider than its cell";
    const std::optional<double> number = test::numberIn(text);
    if (!number || !std::isfinite(*number)) return "not a number";
    const double v = *number;
    if (v < 0) return "negative";
    return {};
}

// The unsound rows of one requirement set, each as "NAME fault ("cell")". The rows the models carry
// without a value (DM, RPB, EB, DCAD) may hold three blank cells.
std::vector<std::string> unsoundRows(const RequirementSet& set) {
    std::vector<std::string> found;
    for (const auto& row : set.rows) {
        const std::string name = trimText(row.name);
        const bool blank = isBlank(row.fixed) && isBlank(row.lower) && isBlank(row.upper);
        if (blank && (name == "DM" || name == "RPB" || name == "EB" || name == "DCAD")) continue;
        const std::string& cell = !isBlank(row.fixed)   ? row.fixed
                                  : !isBlank(row.upper) ? row.upper
                                                        : row.lower;
        std::string fault = cellFault(cell);
        const bool intake = name == "KMT" || name == "UEL" || name == "UEB";
        if (fault.empty() && intake && !(test::number(trimText(cell)) > 0)) fault = "not above 0";
        if (!fault.empty()) found.push_back(name + " " + fault + " (\"" + cell + "\")");
    }
    return found;
}

// "name value, ..." of a point of the grid.
std::string described(const std::vector<Axis>& axes, const Point& p) {
    std::ostringstream out;
    for (std::size_t i = 0; i < axes.size(); ++i) out << (i ? ", " : "") << axes[i].name << " " << p[i];
    return out.str();
}

// Runs `model` on every point of the grid that its form takes (`make` builds the inputs, `refusal` is
// the form's check) and expects sound rows everywhere, and no total need below its maintenance part
// where `belowMaintenance` says which; the first faults are listed with their points.
template <class Inputs, class Result>
void expectSoundRows(const InraModel<Inputs, Result>& model, const std::vector<Axis>& axes,
                     const std::function<Inputs(const Point&)>& make,
                     const std::function<bool(const Inputs&)>& refused,
                     const std::function<std::string(const Result&)>& belowMaintenance = {}) {
    constexpr std::size_t kShown = 12;
    std::size_t taken = 0, faults = 0;
    std::ostringstream shown;
    const std::size_t points = test::forEachGridPoint(axes, [&](const Point& p) {
        const Inputs in = make(p);
        if (refused(in)) return;
        ++taken;
        const Result result = model.compute(in);
        std::vector<std::string> found = unsoundRows(model.rows(result));
        if (belowMaintenance)
            if (std::string fault = belowMaintenance(result); !fault.empty())
                found.push_back(std::move(fault));
        for (const auto& fault : found)
            if (faults++ < kShown) shown << "\n  " << fault << " at " << described(axes, p);
    });
    EXPECT_EQ(faults, 0u) << faults << " unsound rows in " << taken << " points" << shown.str();
    EXPECT_GT(taken, 0u) << "the form refuses the whole grid of " << points << " points";
}

// "UFL total 5 below maintenance 6" when a total need lies below its maintenance part; else nothing.
std::string totalBelow(const char* what, double total, double maintenance) {
    if (total >= maintenance - 1e-9) return {};
    std::ostringstream out;
    out << what << " total " << total << " below maintenance " << maintenance << "; ";
    return out.str();
}

std::size_t index(double v) {
    return static_cast<std::size_t>(v);
}

TEST(InraCattleSweep, DairyCowRowsAreSoundOverTheForm) {
    // Milk contents in pairs: both at the low ends of their ranges, or both at the high ends. Lactation
    // and insemination weeks in pairs: open in weeks 10, 60 and 104 (the last the form takes),
    // inseminated after the current week (pregnancy week -19) and in week 104, pregnancy weeks 41 (the
    // last the form takes), 10 and 60 (refused). Every other number at the ends of its range, and the
    // weight, condition and milk just past them (the next test steps past every end).
    const std::pair<double, double> weeks[] = {{10, 0},  {60, 0}, {104, 0}, {0, 20},
                                               {60, 20}, {10, 1}, {60, 1},  {10, 104}};
    const std::pair<double, double> solids[] = {{15, 15}, {90, 70}};
    const std::vector<Axis> axes{
        {"parity", {1, 2}},
        {"state", {1, 2}},
        {"activity", {1, 2, 3, 4, 5}},
        {"age", {18, 240}},
        {"weight", {199, 200, 1200, 1201}},
        {"condition", {0, 5, 5.1}},
        {"milk", {0, 99.9, 100}},
        {"peak", {0, 80}},
        {"milk solids", {0, 1}},
        {"weeks", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"calf", {15, 80}},
    };
    expectSoundRows<InraDairyCowInputs, InraDairyCowResult>(
        inraDairyCowModel(), axes,
        [&weeks, &solids](const Point& p) {
            InraDairyCowInputs in;
            in.nParity = static_cast<int>(p[0]);
            in.nLactState = static_cast<int>(p[1]);
            in.nActivity = static_cast<int>(p[2]);
            in.nAgeMonths = p[3];
            in.nBodyWeight = p[4];
            in.nBodyCondition = p[5];
            in.nMilkYield = p[6];
            in.nPeakMilk = p[7];
            in.nMilkFat = solids[index(p[8])].first;
            in.nMilkProtein = solids[index(p[8])].second;
            in.nLactationWeek = weeks[index(p[9])].first;
            in.nInseminationWeek = weeks[index(p[9])].second;
            in.nCalfBirthWeight = p[10];
            return in;
        },
        [](const InraDairyCowInputs& in) { return inraDairyCowInputsMessage(in).has_value(); },
        [](const InraDairyCowResult& r) {
            return totalBelow("UFL", r.nUflTotal, r.nUflMaintenance) +
                   totalBelow("PDI", r.nPdiTotal, r.nPdiMaintenance);
        });
}

TEST(InraCattleSweep, DairyCowRangeEndsAreTakenAndOneStepPastRefused) {
    using F = InraDairyCowField;
    using In = InraDairyCowInputs;
    In cow;  // a cow of the second lactation in week 10, not inseminated
    cow.nBodyWeight = 650;
    cow.nMilkYield = 30;
    cow.nLactationWeek = 10;
    cow.nInseminationWeek = 0;
    const std::vector<test::RangeField<In, F>> fields{
        {"weight", F::Weight, kInraDairyCowWeightRange, 0.1, [](In& in, double v) { in.nBodyWeight = v; }},
        {"insemination", F::Insemination, kInraDairyCowInseminationRange, 0.1,
         [](In& in, double v) { in.nInseminationWeek = v; }},
        {"milk", F::MilkYield, kInraDairyCowMilkRange, 0.1, [](In& in, double v) { in.nMilkYield = v; }},
        {"peak", F::PeakMilk, kInraDairyCowPeakMilkRange, 0.1, [](In& in, double v) { in.nPeakMilk = v; }},
        {"age", F::Age, kInraDairyCowAgeRange, 0.1, [](In& in, double v) { in.nAgeMonths = v; }},
        {"condition", F::Condition, kInraDairyCowConditionRange, 0.1,
         [](In& in, double v) { in.nBodyCondition = v; }},
        {"calf", F::CalfWeight, kInraDairyCowCalfWeightRange, 0.1,
         [](In& in, double v) { in.nCalfBirthWeight = v; }},
        {"fat", F::Fat, kInraDairyCowFatRange, 0.1, [](In& in, double v) { in.nMilkFat = v; }},
        {"protein", F::Protein, kInraDairyCowProteinRange, 0.1,
         [](In& in, double v) { in.nMilkProtein = v; }},
        {"week", F::Week, kInraDairyCowWeekRange, 0.1, [](In& in, double v) { in.nLactationWeek = v; }},
    };
    EXPECT_EQ(test::expectRangeEnds(cow, fields, inraDairyCowInputsMessage), 50u);
}

TEST(InraCattleSweep, SucklerCowRowsAreSoundOverTheForm) {
    const CalendarDay today{2026, 6, 15};
    // The calf's birth: none, today, 10 and 40 days, about 13 months (refused) and 365 days back.
    const std::vector<std::optional<CalendarDay>> births{std::nullopt,
                                                         today,
                                                         CalendarDay{2026, 6, 5},
                                                         CalendarDay{2026, 5, 6},
                                                         CalendarDay{2025, 5, 15},
                                                         CalendarDay{2025, 6, 15}};
    const std::vector<std::string> breeds{"Limousin", "Sütçü ırk melezi", "Diğer ırk"};
    const std::vector<std::string> parities{"İlkine doğum", "Birden fazla"};
    const std::vector<std::string> activities{"İçeride", "Otlak da"};
    const std::vector<Axis> axes{
        {"breed", {0, 1, 2}},      {"parity", {0, 1}},
        {"activity", {0, 1}},      {"weight", {249, 250, 1200, 1201}},
        {"gain", {0, 1.5}},        {"condition", {0, 5, 5.1}},
        {"milk", {0, 40}},         {"gestation", {0, 179, 180, 300, 301}},
        {"calf weight", {15, 80}}, {"calf birth", {0, 1, 2, 3, 4, 5}},
    };
    expectSoundRows<InraBeefCowInputs, InraBeefCowResult>(
        inraBeefCowModel(), axes,
        [&](const Point& p) {
            InraBeefCowInputs in;
            in.cBreed = breeds[index(p[0])];
            in.cParity = parities[index(p[1])];
            in.cActivity = activities[index(p[2])];
            in.nLiveWeight = p[3];
            in.nDailyGain = p[4];
            in.nBodyCondition = p[5];
            in.nMilkYield = p[6];
            in.nGestationDays = p[7];
            in.nCalfBirthWeight = p[8];
            in.dCalfBirth = births[index(p[9])];
            in.today = today;
            return in;
        },
        [](const InraBeefCowInputs& in) { return inraBeefCowInputsMessage(in).has_value(); },
        [](const InraBeefCowResult& r) {
            return totalBelow("UFL", r.nUflNeed, r.nUflMaintenance) +
                   totalBelow("PDI", r.nPdiNeed, r.nPdiMaintenance);
        });
}

TEST(InraCattleSweep, SucklerCowRangeEndsAreTakenAndOneStepPastRefused) {
    using F = InraBeefCowField;
    using In = InraBeefCowInputs;
    In cow;  // a Limousin suckling a calf of two months, 100 days in calf
    cow.nLiveWeight = 650;
    cow.nDailyGain = 0.5;
    cow.nMilkYield = 8;
    cow.nGestationDays = 100;
    cow.today = {2026, 6, 15};
    cow.dCalfBirth = CalendarDay{2026, 4, 15};
    const std::vector<test::RangeField<In, F>> fields{
        {"weight", F::Weight, kInraBeefCowWeightRange, 0.1, [](In& in, double v) { in.nLiveWeight = v; }},
        {"gain", F::Gain, kInraBeefCowGainRange, 0.001, [](In& in, double v) { in.nDailyGain = v; }},
        {"milk", F::Milk, kInraBeefCowMilkRange, 0.01, [](In& in, double v) { in.nMilkYield = v; }},
        {"gestation", F::Gestation, kInraBeefCowGestationRange, 0.01,
         [](In& in, double v) { in.nGestationDays = v; }},
        {"calf weight", F::CalfWeight, kInraBeefCowCalfWeightRange, 0.01,
         [](In& in, double v) { in.nCalfBirthWeight = v; }},
        {"condition", F::Condition, kInraBeefCowConditionRange, 0.01,
         [](In& in, double v) { in.nBodyCondition = v; }},
    };
    EXPECT_EQ(test::expectRangeEnds(cow, fields, inraBeefCowInputsMessage), 30u);

    // The calf: born today or a year ago is taken, a day more is refused at the date.
    for (const auto& [birth, refused] :
         {std::pair{CalendarDay{2026, 6, 15}, false}, std::pair{CalendarDay{2025, 6, 15}, false},
          std::pair{CalendarDay{2025, 6, 14}, true}, std::pair{CalendarDay{2026, 6, 16}, true}}) {
        In in = cow;
        in.dCalfBirth = birth;
        const auto refusal = inraBeefCowInputsMessage(in);
        EXPECT_EQ(refusal.has_value(), refused) << birth.year << "-" << birth.month << "-" << birth.day;
        if (refusal) {
            EXPECT_EQ(refusal->field, F::CalfBirthDate);
        }
    }
}

TEST(InraCattleSweep, GrowingFinishingRowsAreSoundOverTheForms) {
    // The weight at the ends of the type's range and a step past them, and within it.
    Axis types{"type", {}};
    for (int t = 1; t <= 14; ++t) types.values.push_back(t);
    const std::vector<Axis> axes{
        types,
        {"age", {2.9, 3, 48, 48.1}},
        {"weight", {-1, 0, 1, 2, 3}},  // below the range, its low end, mid-way, its high end, above it
        {"gain", {0, 0.01, 0.05, 0.5, 1.0, 1.01, 1.5, 2.5, 2.51}},
    };
    expectSoundRows<InraGrowFinishInputs, InraGrowFinishResult>(
        inraGrowFinishModel(), axes,
        [](const Point& p) {
            InraGrowFinishInputs in;
            in.nRefType = static_cast<int>(p[0]);
            in.cRefCaption = inraReferenceAnimals()[index(p[0]) - 1].caption;
            in.nAgeMonths = p[1];
            const InraRange w = inraGrowFinishWeightRange(in.nRefType);
            const double weights[] = {w.low - 0.01, w.low, (w.low + w.high) / 2, w.high, w.high + 0.01};
            in.nBodyWeight = weights[static_cast<std::size_t>(p[2] + 1)];
            in.nDailyGain = p[3];
            return in;
        },
        [](const InraGrowFinishInputs& in) { return inraGrowFinishInputsMessage(in).has_value(); });
}

TEST(InraCattleSweep, GrowingFinishingRangeEndsAreTakenAndOneStepPastRefused) {
    using F = InraGrowFinishField;
    using In = InraGrowFinishInputs;
    for (int type = 1; type <= 14; ++type) {
        SCOPED_TRACE(type);
        const InraRange weight = inraGrowFinishWeightRange(type);
        // Every type's heaviest animal lies below its asymptotic weight, where the growth curve ends.
        EXPECT_LT(weight.high, inraGainComposition(type, weight.high, 1).nAsymptoticWeight);
        In animal;  // a slow gain, which the gain composition takes up to the heaviest weight
        animal.nRefType = type;
        animal.nAgeMonths = 12;
        animal.nBodyWeight = inraReferenceAnimals()[static_cast<std::size_t>(type - 1)].w1;
        animal.nDailyGain = 0.1;
        const std::vector<test::RangeField<In, F>> fields{
            {"age", F::Age, kInraGrowFinishAgeRange, 0.01, [](In& in, double v) { in.nAgeMonths = v; }},
            {"weight", F::Weight, weight, 0.01, [](In& in, double v) { in.nBodyWeight = v; }},
            {"gain", F::Gain, kInraGrowFinishGainRange, 0.01, [](In& in, double v) { in.nDailyGain = v; }},
        };
        test::expectRangeEnds(animal, fields, inraGrowFinishInputsMessage);
    }
    // The ranges of two types, as the help lists them.
    EXPECT_EQ(inraRangeMessage(inraGrowFinishWeightRange(1), 1000).value(),
              "Ağırlık (kg) 200 ile 900 arasında olmalıdır! Bu aralık seçilen referans hayvan tipinin "
              "ağırlıklarıdır.");
    EXPECT_EQ(inraGrowFinishWeightRange(3).low, 160);
    EXPECT_EQ(inraGrowFinishWeightRange(14).high, 450);
}

TEST(InraCattleSweep, CullCowRowsAreSoundForEveryChoice) {
    for (bool beef : {true, false}) {
        SCOPED_TRACE(beef ? "beef" : "dairy");
        const auto& t = inraCullCowTables(beef);
        const auto positions = [](const char* name, std::size_t count) {
            Axis a{name, {}};
            for (std::size_t i = 0; i < count; ++i) a.values.push_back(static_cast<double>(i));
            return a;
        };
        const std::vector<Axis> axes{positions("weight", t.weights.size()), positions("gain", t.gains.size()),
                                     positions("condition", t.conditions.size()),
                                     positions("age", t.ages.size()),
                                     positions("size", inraCullCowSizes().size())};
        expectSoundRows<InraCullCowInputs, InraCullCowResult>(
            inraCullCowModel(), axes,
            [beef](const Point& p) {
                return inraCullCowInputs(
                    {beef, index(p[0]), index(p[1]), index(p[2]), index(p[3]), index(p[4])});
            },
            [](const InraCullCowInputs&) { return false; });  // lists only: every choice is taken
    }
}

}  // namespace
}  // namespace navo
