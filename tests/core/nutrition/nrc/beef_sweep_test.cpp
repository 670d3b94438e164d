// The NRC 2000 beef model over the whole range its input dialog takes: every animal type crossed with a
// coarse grid of the ends and the middle of each field's range (the inputs the dialog refuses left out).
// Every value must be a finite number, the intake above 0, the NEm and MP needs not below maintenance,
// no requirement row beyond the most a kg of the animal plausibly asks of it in a day, and no row below
// 0 but the RUP row, whose negative value (bacterial protein covering more than the requirement) is kept
// as a harmless lower limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/nrc/beef_pages.h"
#include "core/nutrition/nrc/beef_rows.h"
#include "support/grid_points.h"
#include "support/number_text.h"

namespace navo {
namespace {

// One input of a grid: its name and the texts the dialog hands over for it.
struct Axis {
    const char* name;
    std::vector<std::string> values;
};
using Point = std::vector<std::string>;

// The page values of a point: `set` writes the point into the pages of a growing steer's defaults.
BeefPageValues baseValues(BeefAnimal type) {
    BeefPageValues v;
    v.type = type;
    v.pages[0] = {"20", "2", "350.0", "5", "550.0", "1.0", "1", ".T.", ".F.", ".F.", "1", "1", "1"};
    v.pages[1] = {"1", ".T.", ".F.", "1", "", "", "", "3", "3", "1", "", "70", ""};
    v.pages[2] = {"1", "20", "20", "1", "1", "1", "1", "1", "1"};
    if (beefHasPage4(type))
        v.pages[3] = {"0", "56", "3", "8.00", "8.0", "30", "4.00", "3.40", "8.30", "15", "12.00", "31.00"};
    v.nemAdjustText = v.negAdjustText = "100";
    v.hairDepthText = "0.6";
    return v;
}

// A value of a field with `rule`: "low" and "high" stand for the ends of its range, as the range table
// gives them, any other text for itself.
std::string atEnd(const NumberFieldRule& rule, const std::string& value) {
    if (value == "low") return formatFixed(rule.low, rule.decimals);
    if (value == "high") return formatFixed(rule.high, rule.decimals);
    return value;
}
// The same for a number field of the type's pages (page 1 unless named) and for a list into which a
// value may be typed.
std::string atEnd(BeefAnimal type, std::size_t item, const std::string& value, int page = 1) {
    return atEnd(beefFieldRule(type, page, item), value);
}
std::string atEnd(BeefList list, const std::string& value) {
    return atEnd(beefListRule(list), value);
}
// The other end of a range's "low" or "high".
std::string otherEnd(const std::string& end) {
    return end == "low" ? "high" : "low";
}

// Whether the dialog takes the values: every number field the type reads inside its range (the milk
// fields of a dry cow and a heifer are closed at 0), every typed list value inside its range, and the
// model's rule on the live weight.
bool dialogTakes(const BeefPageValues& v) {
    if (beefRangeRefusal(v)) return false;
    if (beefListMessage(BeefList::DietTdn, v.pages[1][kP2DietTdn]) ||
        beefListMessage(BeefList::NemAdjust, v.nemAdjustText) ||
        beefListMessage(BeefList::NegAdjust, v.negAdjustText) ||
        beefListMessage(BeefList::DietEndf, v.dietEndfText) ||
        beefListMessage(BeefList::HairDepth, v.hairDepthText))
        return false;
    return !beefInputsMessage(beefInputsFromPages(v));
}

// The most a day of the animals the form describes plausibly asks of each row, per kg of live weight,
// with room above what the form's smallest animals at their ends ask: a 150 kg cow at a peak of 40 kg of
// milk of 9 % fat and 7 % protein (0.07 kg DM, 0.37 Mcal NEm, 0.53 Mcal ME, 31 g CP per kg), a 50 kg calf
// gaining 2 kg a day (0.10 Mcal NEg, 1.4 g Ca per kg); minerals and vitamins at the table's highest level
// of that intake. A row missing here counts as beyond it, so that a new row is given its bound.
double plausibleMostPerKg(const std::string& row) {
    static const std::map<std::string, double> kMost = {
        {"KMT", 0.1},     {"ME_RU", 0.8},     {"NE_Y", 0.6},     {"NE_K", 0.15},
        {"E_NDF", 0.1},   {"HP", 45},         {"RDP", 10},       {"RUP", 40},
        {"KALSIYUM", 2},  {"FOSFOR", 0.9},    {"POTASYUM", 0.7}, {"SODYUM", 0.1},
        {"SULFUR", 0.15}, {"MAGNEZYUM", 0.2}, {"VIT-A", 400},    {"VIT-D", 30},
    };
    const auto it = kMost.find(row);
    return it == kMost.end() ? 0 : it->second;
}

// Why a row's value cell is unsound for an animal of `liveWeight` kg, or nothing.
std::string cellFault(const std::string& name, const std::string& cell, double liveWeight) {
    const std::string text = trimText(cell);
    if (text.empty()) return "blank";  // no number: NaN, or a value too wide for the report
    const std::optional<double> number = test::numberIn(text);
    if (!number || !std::isfinite(*number)) return "not a number";
    const double v = *number;
    if (v < 0 && name != "RUP") return "negative";
    if (v > plausibleMostPerKg(name) * liveWeight)
        return "beyond " + std::to_string(plausibleMostPerKg(name)) + " per kg of " +
               std::to_string(liveWeight);
    return {};
}

// The faults of one run: a value that is no finite number, an intake at or below 0, an unsound row.
std::vector<std::string> faultsOf(const BeefResult& r) {
    std::vector<std::string> found;
    const double values[] = {r.nDmi,
                             r.nMeRequirement,
                             r.nNEmRequirement,
                             r.nNEgRequirement,
                             r.nMpRequirement,
                             r.nCpRequirement,
                             r.nRdpRequirement,
                             r.nRupRequirement,
                             r.NE,
                             r.nCalciumRequirement,
                             r.nPhosphorusRequirement,
                             r.nPredictedGain};
    for (const double v : values)
        if (!std::isfinite(v)) found.push_back("a value is not finite");
    if (!(r.nDmi > 0)) found.push_back("intake " + std::to_string(r.nDmi));
    // The total needs hold at least their maintenance part.
    if (r.nNEmRequirement < r.nNEmBase - 1e-9)
        found.push_back("NEm " + std::to_string(r.nNEmRequirement) + " below maintenance " +
                        std::to_string(r.nNEmBase));
    if (r.nMpRequirement < r.nMpMaintenance - 1e-9)
        found.push_back("MP " + std::to_string(r.nMpRequirement) + " below maintenance " +
                        std::to_string(r.nMpMaintenance));
    for (const auto& row : beefRows(r)) {
        const std::string name = trimText(row.name);
        if (isBlank(row.fixed) && isBlank(row.lower) && isBlank(row.upper)) {
            if (name != "KM" && name != "TSBM") found.push_back(name + " carries no value");
            continue;
        }
        const std::string& cell = isBlank(row.fixed) ? row.lower : row.fixed;
        if (const std::string fault = cellFault(name, cell, r.in.nLiveWeight); !fault.empty())
            found.push_back(name + " " + fault + " (\"" + cell + "\")");
    }
    return found;
}

// Runs the model on every point of the grid the dialog takes (`set` writes a point into the values of
// `type`) and expects no fault anywhere; the first faults are listed with their points.
void expectSound(const std::vector<Axis>& axes,
                 const std::function<void(BeefPageValues&, const Point&)>& set) {
    constexpr std::size_t kShown = 12;
    for (int t = 1; t <= 5; ++t) {
        const auto type = static_cast<BeefAnimal>(t);
        std::size_t taken = 0, faults = 0;
        std::ostringstream shown;
        const std::size_t points = test::forEachGridPoint(axes, [&](const Point& p) {
            BeefPageValues v = baseValues(type);
            set(v, p);
            if (!dialogTakes(v)) return;
            ++taken;
            for (const auto& fault : faultsOf(computeBeef(beefInputsFromPages(v))))
                if (faults++ < kShown) {
                    shown << "\n  " << fault << " at";
                    for (std::size_t i = 0; i < axes.size(); ++i) shown << " " << axes[i].name << " " << p[i];
                }
        });
        EXPECT_EQ(faults, 0u) << "type " << t << ": " << faults << " faults in " << taken << " points"
                              << shown.str();
        EXPECT_GT(taken, 0u) << "type " << t << ": the dialog refuses the whole grid of " << points
                             << " points";
    }
}

// Every number field a type reads, at both ends of the type's range and one step past them: the ends
// are taken, the steps past refused with the field named; the lists' typed values too.
TEST(BeefSweep, EachTypesRangesEndWhereTheirAnimalsDo) {
    std::size_t checked = 0;
    for (int t = 1; t <= 5; ++t) {
        const auto type = static_cast<BeefAnimal>(t);
        BeefPageValues base = baseValues(type);
        base.pages[0][kP1Age] = atEnd(type, kP1Age, "low");
        base.pages[1][kP2NotGrazing] = kBeefOff;
        base.pages[1][kP2Grazing] = kBeefOn;
        for (const auto& [item, text] : {std::pair{kP2PastureArea, "10"},
                                         {kP2ForageMass, "1000"},
                                         {kP2PastureTdn, "60"},
                                         {kP2GrazingDays, "100"},
                                         {kP2GrazingAnimals, "10"}})
            base.pages[1][item] = text;
        if (type == BeefAnimal::DryCow || type == BeefAnimal::BreedingHeifer)
            for (std::size_t item : {kP4DaysInMilk, kP4Lactations, kP4PeakMilk, kP4PeakWeek,
                                     kP4LactationLength, kP4MilkFat, kP4MilkProtein, kP4MilkSnf})
                base.pages[3][item] = "0";  // closed, as the dialog shows them
        ASSERT_FALSE(beefRangeRefusal(base)) << "type " << t << ": " << beefRangeRefusal(base)->message;
        for (int page = 1; page <= 4; ++page) {
            auto& items = base.pages[static_cast<std::size_t>(page - 1)];
            for (std::size_t item = 0; item < items.size(); ++item) {
                const NumberFieldRule rule = beefFieldRule(type, page, item);
                if (rule.caption.empty() || !beefFieldRead(type, page, item, true)) continue;
                const double step = std::pow(10.0, -static_cast<double>(rule.decimals));
                for (const double x : {rule.low - step, rule.low, rule.high, rule.high + step}) {
                    BeefPageValues v = base;
                    v.pages[static_cast<std::size_t>(page - 1)][item] = formatFixed(x, rule.decimals);
                    const auto refusal = beefRangeRefusal(v);
                    const bool inside = x >= rule.low && x <= rule.high;
                    const std::string what = "type " + std::to_string(t) + " " + rule.caption + " " +
                                             formatFixed(x, rule.decimals);
                    EXPECT_EQ(refusal.has_value(), !inside) << what;
                    if (refusal && !inside) {
                        EXPECT_EQ(refusal->page, page) << what;
                        EXPECT_EQ(refusal->item, item) << what;
                        EXPECT_NE(refusal->message.find(rule.caption), std::string::npos) << refusal->message;
                    }
                    ++checked;
                }
            }
        }
    }
    // The lists into which a value may be typed, likewise by their own rules.
    for (BeefList list : {BeefList::DietTdn, BeefList::NemAdjust, BeefList::NegAdjust, BeefList::DietEndf,
                          BeefList::HairDepth}) {
        const NumberFieldRule rule = beefListRule(list);
        const double step = std::pow(10.0, -static_cast<double>(std::max(rule.decimals, 1U)));
        for (const double x : {rule.low - step, rule.low, rule.high, rule.high + step}) {
            const auto message = beefListMessage(list, formatFixed(x, std::max(rule.decimals, 1U)));
            const bool inside = x >= rule.low && x <= rule.high;
            EXPECT_EQ(message.has_value(), !inside) << rule.caption << " " << x;
            if (message) {
                EXPECT_NE(message->find(rule.caption), std::string::npos) << *message;
            }
        }
    }
    EXPECT_GT(checked, 200u);
}

// Every end below is read from the range tables (beefFieldRule, beefListRule), so that a changed range
// is swept at its new ends.
TEST(BeefSweep, TheAnimalAndItsDietOverTheirRanges) {
    const std::vector<Axis> axes{
        {"age", {"low", "high"}},
        {"live", {"low", "300.0", "high"}},
        {"final", {"low", "600.0", "high"}},
        {"condition", {"low", "high"}},
        {"gain", {"low", "high"}},
        {"fat", {"1", "3"}},
        {"tdn", {"low", "high"}},
        {"nem/neg", {"low", "high"}},  // the NEm adjustment; the NEg one at the other end
        {"yield/endf", {"1", "3"}},    // the highest microbial yield with no eNDF, the lowest with all
        {"pregnant", {"low", "91", "high"}},
        {"calf", {"low", "high"}},
    };
    expectSound(axes, [](BeefPageValues& v, const Point& p) {
        v.pages[0][kP1Age] = atEnd(v.type, kP1Age, p[0]);
        v.pages[0][kP1LiveWeight] = atEnd(v.type, kP1LiveWeight, p[1]);
        v.pages[0][kP1MatureWeight] = atEnd(v.type, kP1MatureWeight, p[2]);
        v.pages[0][kP1Condition] = atEnd(v.type, kP1Condition, p[3]);
        v.pages[0][kP1Gain] = atEnd(v.type, kP1Gain, p[4]);
        v.pages[0][kP1TargetFat] = p[5];
        v.pages[1][kP2DietTdn] = atEnd(BeefList::DietTdn, p[6]);
        v.nemAdjustText = atEnd(BeefList::NemAdjust, p[7]);
        v.negAdjustText = atEnd(BeefList::NegAdjust, otherEnd(p[7]));
        v.pages[1][kP2MicrobialYield] = p[8];
        v.dietEndfText = atEnd(BeefList::DietEndf, p[8] == "1" ? "low" : "high");
        if (beefHasPage4(v.type)) {
            v.pages[3][kP4DaysPregnant] = atEnd(v.type, kP4DaysPregnant, p[9], 4);
            v.pages[3][kP4CalfBirthWeight] = atEnd(v.type, kP4CalfBirthWeight, p[10], 4);
        }
    });
}

TEST(BeefSweep, MilkGrazingAndWeatherOverTheirRanges) {
    const std::vector<Axis> axes{
        {"live", {"low", "high"}},
        {"inMilk", {"low", "70", "high"}},
        {"peak", {"low", "high"}},
        {"peakWeek", {"low", "high"}},
        {"milk", {"low", "high"}},
        // Little forage of little TDN shared by many for long; much of much for one animal for a day;
        // much forage of little TDN on a hilly pasture, the most walking.
        {"grazing", {".F.", "low", "high", "poor"}},
        {"temperature", {"low", "high"}},
        {"stress", {"1", "3"}},
        {"wind", {"low", "high"}},
        {"coat", {"1", "4"}},
        {"hair", {"low", "high"}},
    };
    expectSound(axes, [](BeefPageValues& v, const Point& p) {
        const auto page = [&v](int number, std::size_t item, const std::string& value) {
            v.pages[static_cast<std::size_t>(number - 1)][item] = atEnd(v.type, item, value, number);
        };
        v.pages[0][kP1Age] = v.type == BeefAnimal::GrowFinish ? "20" : "40";
        page(1, kP1LiveWeight, p[0]);
        page(1, kP1MatureWeight, "high");
        if (v.type == BeefAnimal::LactatingCow) {
            page(4, kP4DaysInMilk, p[1]);
            page(4, kP4PeakMilk, p[2]);
            page(4, kP4PeakWeek, p[3]);
            for (std::size_t item : {kP4MilkFat, kP4MilkProtein, kP4MilkSnf}) page(4, item, p[4]);
        }
        if (p[5] != ".F.") {
            // "low": the least forage of the least TDN for the most animals for the longest time.
            const std::string scarce = p[5] == "high" ? "high" : "low";
            v.pages[1][kP2NotGrazing] = kBeefOff;
            v.pages[1][kP2Grazing] = kBeefOn;
            v.pages[1][kP2Terrain] = p[5] == "low" ? "1" : "3";
            page(2, kP2PastureArea, p[5] == "low" ? "low" : "high");
            page(2, kP2ForageMass, scarce);
            page(2, kP2PastureTdn, scarce);
            page(2, kP2GrazingDays, p[5] == "low" ? "high" : "low");
            page(2, kP2GrazingAnimals, p[5] == "low" ? "high" : "low");
        }
        // The previous month's mean at its own end on the side of the day's temperature.
        page(3, kP3Temperature, p[6]);
        page(3, kP3PrevMonthTemp, p[6]);
        v.pages[2][kP3HeatStress] = p[7];
        page(3, kP3Wind, p[8]);
        v.pages[2][kP3Coat] = p[9];
        v.pages[2][kP3Mud] = p[9] == "4" ? "3" : "1";
        v.hairDepthText = atEnd(BeefList::HairDepth, p[10]);
    });
}

}  // namespace
}  // namespace navo
