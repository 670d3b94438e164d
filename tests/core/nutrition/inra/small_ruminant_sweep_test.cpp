// The INRA sheep and goat models over a coarse grid of every input their forms accept (every choice, a
// few values of each number, from 0 where the form takes 0 to the ends of the ranges the models take,
// and past them): at every point the model takes, no requirement may come out negative, NaN or
// infinite, neither as the model's figure nor as the cell the ration receives, and neither the intake
// nor the intake capacity (the ration's upper limit) may be 0 or below. The grids cross every input, so
// that an interaction of two inputs that drives a need below zero is found too; the points the model
// refuses are counted, not checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <numeric>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/inra/inra_ewe.h"
#include "core/nutrition/inra/inra_goat.h"
#include "core/nutrition/inra/inra_lamb.h"
#include "core/nutrition/inra/inra_young_goat.h"
#include "core/nutrition/model_number.h"
#include "range_ends.h"
#include "support/grid_points.h"
#include "support/number_text.h"

namespace navo {
namespace {

// One input of a grid: its name and the values it takes (a choice by its index).
struct Axis {
    const char* name;
    std::vector<double> values;
};

// A model's figure that becomes a requirement, or a term of one.
using Figure = std::pair<const char*, double>;

// Walks a grid and gathers what is unsound at its points: how many faults, and the first few with the
// point that gave them. Every figure is checked at every point; the rows, which only format the same
// figures and cost far more to build, at every point of a small grid and at a spread sample of a large
// one (a stride sharing no factor with any axis, so that the sample meets every value of each).
class Sweep {
  public:
    // `rowSample`: about how many points of the grid have their rows due; a grid whose model refuses many
    // of its points samples more of them.
    explicit Sweep(std::vector<Axis> axes, std::size_t rowSample = 4000) : axes_(std::move(axes)) {
        std::size_t total = 1;
        for (const auto& axis : axes_) total *= axis.values.size();
        rowStride_ = std::max<std::size_t>(1, total / rowSample);
        const auto sharesAFactor = [this] {
            for (const auto& axis : axes_)
                if (std::gcd(rowStride_, axis.values.size()) != 1) return true;
            return false;
        };
        while (rowStride_ > 1 && sharesAFactor()) ++rowStride_;
    }

    // Calls `visit` with every combination of one value of each axis.
    void run(const std::function<void(const std::vector<double>&)>& visit) {
        test::forEachGridPoint(axes_, [&](const std::vector<double>& point) {
            point_ = &point;
            visit(point);
            ++points_;
        });
        point_ = nullptr;
    }

    // Each figure must be finite and not below 0.
    void figures(std::initializer_list<Figure> figures) {
        for (const auto& [name, value] : figures)
            if (!std::isfinite(value) || value < 0) fault(name, formatFixed(value, 6));
    }
    // Each figure must be above 0: an intake, or a capacity that becomes the ration's upper limit.
    void positive(std::initializer_list<Figure> figures) {
        for (const auto& [name, value] : figures)
            if (!(value > 0)) fault(name, formatFixed(value, 6));
    }
    // Each total need must hold at least its maintenance part: {name, total, maintenance}.
    void notBelowMaintenance(std::initializer_list<std::tuple<const char*, double, double>> totals) {
        for (const auto& [name, total, maintenance] : totals)
            if (total < maintenance - 1e-9)
                fault(name, formatFixed(total, 6) + " below maintenance " + formatFixed(maintenance, 6));
    }
    // A figure that breaks a rule the caller checks itself, named by `what`.
    void unsound(const char* what, double value) { fault(what, formatFixed(value, 6)); }
    // A point the model refuses: counted, its figures not checked.
    void refused() { ++refused_; }

    // True at the points where the rows are checked as well (a share of the points taken).
    bool rowsDue() const { return taken() % rowStride_ == 0; }

    // Each row either carries no value at all (the rows kept for the ration's own columns) or holds,
    // in one of its cells, a number that is finite and not below 0; an upper limit and the intake are
    // above 0.
    void rows(const RequirementSet& set) {
        ++rowChecks_;
        for (const auto& row : set.rows) {
            const std::string name = trimText(row.name);
            const bool valueless = name == "DM" || name == "RPB" || name == "EB" || name == "DCAD";
            int filled = 0;
            for (const std::string* cell : {&row.fixed, &row.lower, &row.upper}) {
                const std::string text = trimText(*cell);
                if (text.empty()) continue;
                ++filled;
                const double v = test::number(text);
                const bool mustBePositive = cell == &row.upper || name == "KMT";
                if (!std::isfinite(v) || v < 0 || (mustBePositive && v <= 0))
                    fault(("row " + name).c_str(), "\"" + *cell + "\"");
            }
            if (filled != (valueless ? 0 : 1))
                fault(("row " + name).c_str(), std::to_string(filled) + " cells");
        }
    }

    // The points the model took, and those it refused.
    std::size_t taken() const { return points_ - refused_; }
    std::size_t refusedPoints() const { return refused_; }
    std::size_t rowChecks() const { return rowChecks_; }
    std::size_t faults() const { return faults_; }
    // The first faults, each with its point.
    std::string firstFaults() const { return listed_.str(); }

  private:
    void fault(const char* what, const std::string& value) {
        if (faults_++ >= 25) return;
        listed_ << what << " = " << value << " at";
        for (std::size_t i = 0; i < axes_.size(); ++i) listed_ << ' ' << axes_[i].name << '=' << (*point_)[i];
        listed_ << '\n';
    }

    std::vector<Axis> axes_;
    const std::vector<double>* point_ = nullptr;
    std::size_t rowStride_ = 1, points_ = 0, refused_ = 0, rowChecks_ = 0, faults_ = 0;
    std::ostringstream listed_;
};

// At least `leastTaken` points taken, and at least `leastRefused` refused (the grid reaching past the
// model's ranges), with no fault at any point taken.
void expectSound(const Sweep& sweep, std::size_t leastTaken, std::size_t leastRefused = 0) {
    EXPECT_GE(sweep.taken(), leastTaken);
    EXPECT_GE(sweep.refusedPoints(), leastRefused);
    EXPECT_GE(sweep.rowChecks(), std::min<std::size_t>(leastTaken, 1000));
    EXPECT_EQ(sweep.faults(), 0u) << sweep.firstFaults();
}

// The ewe: the lightest, a medium and the heaviest ewe the form takes (20 to 150 kg), condition 0 to 5
// as the form's label gives it and a slip past it, up to the eight lambs of the largest litter; milk up
// to the most a ewe gives; weeks to lambing over the 0 to 21 the form takes, with the last week of the
// six and the first before them; days in milk around the end of the fourteenth week and the twentieth
// up to a year; the grazing classes with the farthest distances; the lambs weaned or not. Each other
// number at both ends of its range. The light ewe at condition 5 late in pregnancy with many lambs and a
// litter gaining fast in milk have a capacity at or below 0: refused; so is a litter of none with weeks
// to lambing, a birth weight or a gain above 0.
TEST(SmallRuminantSweep, Ewe) {
    Sweep sweep({
        {"LW", {20, 65, 150}},
        {"ADG/MW", {0, 1}},  // gain 0 with mature weight 20 kg, or 500 g/d with 150 kg
        {"BCS", {0, 5, 5.1}},
        {"MY", {0, 0.5, 3.5, 8}},
        {"MF/MP", {0, 1}},  // 20 g/l of both, or 150 and 100 g/l
        {"DIM", {0, 98, 99, 140, 365}},
        {"WBL", {0, 1, 6, 7, 21}},
        {"BWL", {0, 8, 30}},
        {"GL", {0, 0.35, 2}},
        {"LS", {0, 5, 8}},
        {"DIST", {0, 3}},  // housed, or far with 2 km up and 20 km across
        {"WEANED", {0, 1}},
    });
    sweep.run([&sweep](const std::vector<double>& p) {
        InraEweInputs in;
        in.nLiveWeight = p[0];
        in.nDailyGain = p[1] * 500;
        in.nMatureWeight = p[1] != 0 ? 150 : 20;
        in.nBodyCondition = p[2];
        in.nMilkYield = p[3];
        in.nMilkFat = p[4] != 0 ? 150 : 20;
        in.nMilkProtein = p[4] != 0 ? 100 : 20;
        in.nDaysInMilk = p[5];
        in.nWeeksToLambing = p[6];
        in.nLitterBirthWeight = p[7];
        in.nLitterGain = p[8];
        in.nLitterSize = p[9];
        in.cGrazingDistance = static_cast<InraGrazing>(static_cast<int>(p[10]));
        if (in.cGrazingDistance == InraGrazing::Far) {
            in.nVerticalKm = 2;
            in.nHorizontalKm = 20;
        }
        in.lLambsWeaned = p[11] != 0;
        if (inraEweInputsMessage(in)) return sweep.refused();
        const auto r = computeInraEwe(in);
        sweep.positive({{"KMT", r.nIntake}, {"UEM", r.nIntakeCapacity}, {"MG coefficient", r.nMgAbsCoef}});
        sweep.notBelowMaintenance({{"UFL", r.nUflTotal, r.nUflMaint}, {"PDI", r.nPdiTotal, r.nPdiMaint}});
        sweep.figures({{"KMT", r.nIntake},
                       {"UEM", r.nIntakeCapacity},
                       {"UFL", r.nUflTotal},
                       {"UFL pregnancy", r.nUflPregnancy},
                       {"UFL lactation", r.nUflLactation},
                       {"PDI", r.nPdiTotal},
                       {"PDI pregnancy", r.nPdiPregnancy},
                       {"PDI lactation", r.nPdiLactation},
                       {"CA", r.nCaTotal},
                       {"CAABS", r.nCaAbs},
                       {"CAABS pregnancy", r.nCaAbsPregnancy},
                       {"P", r.nPTotal},
                       {"PABS", r.nPAbs},
                       {"PABS pregnancy", r.nPAbsPregnancy},
                       {"NA", r.nSodium},
                       {"CL", r.nChlorine},
                       {"K", r.nPotassium},
                       {"S", r.nSulphur},
                       {"MG", r.nMgTotal},
                       {"MGABS", r.nMgAbs},
                       {"VITA", r.nVitA},
                       {"VITD", r.nVitD},
                       {"VITE", r.nVitE}});
        if (sweep.rowsDue()) sweep.rows(inraEweRequirementSet(r));
    });
    expectSound(sweep, 160000, 50000);
}

// A ewe in milk whose litter gains, on every day of the 365 her form takes: the coarse grid above meets
// none of the first six weeks, where her capacity takes the two early-week rules. The lightest, a medium
// and the heaviest ewe at the ends and the middle of her condition, giving a little milk or the most,
// with a litter gaining from barely to the fastest, her lambs weaned or not. Besides the figures, her
// capacity reaches the ration as it is: on the sheep fill row "UEM" as the upper limit, at three
// decimals, and no cattle fill row "UEL" beside it.
TEST(SmallRuminantSweep, EweInMilkOverEveryDayOfHerLactation) {
    std::vector<double> days;
    for (int d = 0; d <= 365; ++d) days.push_back(d);
    Sweep sweep({
        {"LW", {20, 65, 150}},
        {"BCS", {0, 2.5, 5}},
        {"MY", {0.5, 8}},
        {"GL", {0.01, 0.35, 1, 2}},
        {"WEANED", {0, 1}},
        {"DIM", days},
    });
    std::size_t capacityRows = 0;
    sweep.run([&](const std::vector<double>& p) {
        InraEweInputs in;
        in.nLiveWeight = p[0];
        in.nMatureWeight = 150;
        in.nBodyCondition = p[1];
        in.nMilkYield = p[2];
        in.nMilkFat = 70;
        in.nMilkProtein = 55;
        in.nLitterGain = p[3];
        in.lLambsWeaned = p[4] != 0;
        in.nDaysInMilk = p[5];
        in.nLitterBirthWeight = 8;
        in.nLitterSize = 2;
        if (inraEweInputsMessage(in)) return sweep.refused();
        const auto r = computeInraEwe(in);
        sweep.positive({{"KMT", r.nIntake}, {"UEM", r.nIntakeCapacity}, {"MG coefficient", r.nMgAbsCoef}});
        sweep.notBelowMaintenance({{"UFL", r.nUflTotal, r.nUflMaint}, {"PDI", r.nPdiTotal, r.nPdiMaint}});
        sweep.figures({{"UEM", r.nIntakeCapacity},
                       {"UFL lactation", r.nUflLactation},
                       {"PDI lactation", r.nPdiLactation},
                       {"CA", r.nCaTotal},
                       {"P", r.nPTotal},
                       {"MG", r.nMgTotal}});
        const RequirementSet set = inraEweRequirementSet(r);
        if (sweep.rowsDue()) sweep.rows(set);
        int uem = 0;
        for (const auto& row : set.rows) {
            const std::string name = trimText(row.name);
            EXPECT_NE(name, "UEL");
            if (name != "UEM") continue;
            ++uem;
            EXPECT_EQ(trimText(row.unit), "UEM/Gün");
            EXPECT_EQ(row.upper, requirementCell(r.nIntakeCapacity)) << "DIM " << p[5];
            EXPECT_EQ(trimText(row.lower), "");
        }
        EXPECT_EQ(uem, 1);
        ++capacityRows;
    });
    expectSound(sweep, 30000);
    EXPECT_EQ(capacityRows, sweep.taken());
}

// A ewe giving milk, over every way her milk is entered: typed from none to the milk box's upper end and
// just past it, with no litter gaining (a dairy ewe) or a litter gaining from barely to the box's end and
// just past it, her lambs weaned or not, on the days where her capacity's week rules change, around the
// fourteenth week and the ends of the suckler's rules (and one day past the box), open, 98 days pregnant
// or late in pregnancy, with the leanest, a usual and the richest milk. The yield varies fastest, so each
// series of points differing only in the yield is checked for what more milk must never do: lower her
// energy, protein, minerals, vitamins or capacity. Where her typed yield measures her lactation her capacity
// is never below the base (nor, late in pregnancy, below the pregnancy rule) and, with no litter gaining,
// from week 4 that of day 60 and in weeks 1 to 3 never above it; the gain it was read at is said only then
// and where it raised her capacity above the base, within the litter-gain box; the capacity reaches the
// ration as the model's figure; the yield her minerals read is never below the one typed, and the one her
// litter stands for never above the milk box. A field she does not read prints "—" in the description.
TEST(SmallRuminantSweep, EweMilkHoweverEntered) {
    const std::vector<double> days{0,  3,  4,   10,  21,  24,  25,  42,  45,  46, 60,
                                   98, 99, 119, 120, 121, 140, 143, 144, 365, 366};
    Sweep sweep({
        {"LW", {20, 65, 150}},
        {"BCS", {0, 2.5, 5}},
        {"MF/MP", {0, 1, 2}},  // 20/20, 79/62 or 150/100 g/l
        {"WBL", {0, 7, 3}},    // open, 98 days or 126 days pregnant
        {"GL", {0, 0.01, 0.7, 2, 2.01}},
        {"WEANED", {0, 1}},
        {"DIM", days},
        {"MY", {0, 0.01, 0.25, 0.5, 1, 2, 3, 4, 6, 8, 8.01}},
    });
    struct Previous {
        bool taken = false;
        double milk = 0, ufl = 0, pdi = 0, ca = 0, p = 0, vitA = 0, uem = 0;
    } previous;
    std::size_t milkedWithoutGain = 0, atAGain = 0;
    sweep.run([&](const std::vector<double>& p) {
        InraEweInputs in;
        in.nLiveWeight = p[0];
        in.nMatureWeight = 150;
        in.nBodyCondition = p[1];
        in.nMilkFat = p[2] == 0 ? 20 : p[2] == 1 ? 79 : 150;
        in.nMilkProtein = p[2] == 0 ? 20 : p[2] == 1 ? 62 : 100;
        in.nWeeksToLambing = p[3];
        in.nLitterBirthWeight = 8;
        in.nLitterSize = 2;
        in.nLitterGain = p[4];
        in.lLambsWeaned = p[5] != 0;
        in.nDaysInMilk = p[6];
        in.nMilkYield = p[7];
        if (p[7] == 0) previous.taken = false;  // a new series
        if (inraEweInputsMessage(in)) {
            previous.taken = false;
            return sweep.refused();
        }
        const auto r = computeInraEwe(in);
        sweep.positive({{"KMT", r.nIntake}, {"UEM", r.nIntakeCapacity}, {"MG coefficient", r.nMgAbsCoef}});
        sweep.notBelowMaintenance({{"UFL", r.nUflTotal, r.nUflMaint}, {"PDI", r.nPdiTotal, r.nPdiMaint}});
        sweep.figures({{"UEM", r.nIntakeCapacity},
                       {"UFL lactation", r.nUflLactation},
                       {"PDI lactation", r.nPdiLactation},
                       {"CA", r.nCaTotal},
                       {"P", r.nPTotal},
                       {"MG", r.nMgTotal},
                       {"K", r.nPotassium},
                       {"VITA", r.nVitA}});
        if (r.nMilkYield < in.nMilkYield) sweep.unsound("milk read below the yield typed", r.nMilkYield);
        if (r.nMilkEquivalent > kInraEweMilkRange.high) sweep.unsound("milk equivalent", r.nMilkEquivalent);
        const double base = (0.1 - 0.01 * in.nBodyCondition) * std::pow(in.nLiveWeight, 0.75);
        const double pregnancyRule = base + 0.0503 * 8 - 0.152 * 2;
        const double week = std::round(in.nDaysInMilk / 7);
        // Her typed yield, not her litter's gain, measures her lactation.
        const bool milkMeasures = in.nMilkYield > 0 && !r.lMilkFromLitterGain;
        if (milkMeasures) {
            const double least = in.nWeeksToLambing == 3 ? pregnancyRule : base;
            if (r.nIntakeCapacity < least - 1e-12) sweep.unsound("UEM below the base", r.nIntakeCapacity);
            // From week 4 her capacity is the one of day 60, in weeks 1 to 3 never above it.
            if (week >= 1) {
                auto daySixty = in;
                daySixty.nDaysInMilk = 60;
                const double atSixty = computeInraEwe(daySixty).nIntakeCapacity;
                if (in.nLitterGain == 0 && week >= 4 && r.nIntakeCapacity != atSixty)
                    sweep.unsound("UEM of a milked ewe not that of day 60", r.nIntakeCapacity);
                if (in.nLitterGain == 0 && week <= 3 && r.nIntakeCapacity > atSixty)
                    sweep.unsound("UEM of weeks 1-3 above that of day 60", r.nIntakeCapacity);
            }
        }
        if (in.nMilkYield > 0 && in.nLitterGain == 0) ++milkedWithoutGain;
        if (r.nCapacityLitterGain) {
            ++atAGain;
            // Said only where her typed milk measures her lactation and raises her capacity above the base.
            if (!milkMeasures || week < 1 || !(r.nIntakeCapacity > base))
                sweep.unsound("capacity's gain without a milked ewe above the base", *r.nCapacityLitterGain);
            if (*r.nCapacityLitterGain < 0 || *r.nCapacityLitterGain > kInraEweLitterGainRange.high)
                sweep.unsound("capacity's gain", *r.nCapacityLitterGain);
        }
        // More milk typed, in one series: never less energy, protein, minerals, vitamins or capacity.
        if (previous.taken && previous.milk > 0) {
            const std::pair<const char*, std::pair<double, double>> grows[] = {
                {"UFL falls with more milk", {r.nUflTotal, previous.ufl}},
                {"PDI falls with more milk", {r.nPdiTotal, previous.pdi}},
                {"CA falls with more milk", {r.nCaTotal, previous.ca}},
                {"P falls with more milk", {r.nPTotal, previous.p}},
                {"VITA falls with more milk", {r.nVitA, previous.vitA}}};
            for (const auto& [what, pair] : grows)
                if (pair.first < pair.second - 1e-12) sweep.unsound(what, pair.first);
            if (r.nIntakeCapacity < previous.uem - 1e-12)
                sweep.unsound("UEM falls with more milk", r.nIntakeCapacity);
        }
        previous = {true,       in.nMilkYield, r.nUflTotal, r.nPdiTotal,
                    r.nCaTotal, r.nPTotal,     r.nVitA,     r.nIntakeCapacity};

        if (!sweep.rowsDue()) return;
        const RequirementSet set = inraEweRequirementSet(r);
        sweep.rows(set);
        if (trimText(set.rows[2].name) != "UEM" || set.rows[2].upper != requirementCell(r.nIntakeCapacity))
            sweep.unsound("UEM row", r.nIntakeCapacity);
        for (const auto& [field, label] : {std::pair{InraEweField::DaysInMilk, "LAK. GÜN SAYISI (Gün): "},
                                           std::pair{InraEweField::MatureWeight, "ERGİN AĞIRLIK (Kg): "}}) {
            const auto line = std::find_if(set.lines.begin(), set.lines.end(),
                                           [label](const std::string& l) { return l.starts_with(label); });
            if (line == set.lines.end() || (*line == std::string(label) + "—") == inraEweReads(field, in))
                sweep.unsound(label, in.nDaysInMilk);
        }
    });
    expectSound(sweep, 100000, 5000);
    EXPECT_GT(milkedWithoutGain, 10000u);
    EXPECT_GT(atAGain, 5000u);
}

// The lamb: every pair of weight and gain its form offers.
TEST(SmallRuminantSweep, Lamb) {
    std::vector<InraLambInputs> pairs;
    for (const int weight : inraLambWeights())
        for (const int gain : inraLambGains(weight)) pairs.push_back({weight, gain});
    ASSERT_EQ(pairs.size(), 32u);
    std::vector<double> indices;
    for (std::size_t i = 0; i < pairs.size(); ++i) indices.push_back(static_cast<double>(i));
    Sweep sweep({{"PAIR", indices}});
    sweep.run([&](const std::vector<double>& p) {
        const InraLambInputs& in = pairs[static_cast<std::size_t>(p[0])];
        ASSERT_FALSE(inraLambInputsMessage(in));
        const auto r = computeInraLamb(in);
        sweep.positive({{"KMT", r.row.intake}});
        sweep.figures({{"KMT", r.row.intake},
                       {"UFV", r.row.ufv},
                       {"PDI", r.row.pdi},
                       {"CAABS", r.row.caAbsorbable},
                       {"PABS", r.row.pAbsorbable},
                       {"CA", r.nCaTotal},
                       {"P", r.nPTotal}});
        if (sweep.rowsDue()) sweep.rows(inraLambRequirementSet(r));
    });
    expectSound(sweep, 32);
}

// The dairy goat: from a doe of six months to an old goat, over the 20 to 120 kg the model takes and
// past them, not gaining or gaining fast, dry or milked up to 12 kg and past it with the leanest milk
// and the richest (its protein not known), the weeks of lactation where the capacity changes up to week
// 104 and past it, pregnancy from open to its 150 days and past them, the counts of pregnancies and kids
// (a goat in milk with no pregnancy so far and a pregnant one with no kids are refused), both breeds,
// housed or grazing the farthest distances, with no concentrate and the most, the ration protein not
// known and the highest.
TEST(SmallRuminantSweep, DairyGoat) {
    Sweep sweep(
        {
            {"AGE", {6, 36, 180}},
            {"LW", {20, 70, 120, 120.1}},
            {"GAIN", {0, 0.5}},
            {"MY", {0, 1, 12, 12.1}},
            {"MF/MP", {0, 1}},  // 15 and 70 g/kg, or 90 g/kg of fat with the protein not known (0)
            {"WEEK", {0, 3, 104, 105}},
            {"DG", {0, 100, 150, 151}},
            {"GESTNO", {0, 1, 3}},  // 0 only for a goat not in milk
            {"KIDS", {0, 1, 3}},
            {"BREED", {0, 1}},
            {"GRAZING", {0, 1}},  // grazing: 2 km up, 2 km down, 20 km across
            {"CONC", {0, 4}},
            {"CP", {0, 350}},
        },
        // Most points are refused (a goat in milk with no pregnancy so far among them).
        8000);
    sweep.run([&sweep](const std::vector<double>& p) {
        InraDairyGoatInputs in;
        in.nAgeMonths = p[0];
        in.nLiveWeight = p[1];
        in.nDailyGain = p[2];
        in.nMilkYield = p[3];
        in.nMilkFat = p[4] != 0 ? 90 : 15;
        in.nMilkProtein = p[4] != 0 ? 0 : 70;
        in.nLactWeek = p[5];
        in.nGestDays = p[6];
        in.nGestNo = static_cast<int>(p[7]);
        in.nLitterSize = static_cast<int>(p[8]);
        in.cBreed = p[9] != 0 ? InraGoatBreed::Saanen : InraGoatBreed::Alpine;
        in.lGrazing = p[10] != 0;
        if (in.lGrazing) {
            in.nUpDist = 2;
            in.nDownDist = 2;
            in.nHorizDist = 20;
        }
        in.nConcentrate = p[11];
        in.nRationCP = p[12];
        if (inraDairyGoatInputsMessage(in)) return sweep.refused();
        const auto r = computeInraDairyGoat(in);
        sweep.positive({{"KMT", r.nDMI}, {"UEL", r.nUEL}, {"MG coefficient", r.nMgAbsCoef}});
        sweep.notBelowMaintenance({{"UFL", r.nUFL, r.nUFLMaint}, {"PDI", r.nPDI, r.nPDIMaint}});
        sweep.figures({{"KMT", r.nDMI},
                       {"UEL", r.nUEL},
                       {"UFL", r.nUFL},
                       {"UFL milk", r.nUFLMilk},
                       {"UFL pregnancy", r.nUFLPreg},
                       {"PDI", r.nPDI},
                       {"PDI pregnancy", r.nPDIPreg},
                       {"CA", r.nCa},
                       {"CAABS", r.nCaAbs},
                       {"P", r.nP},
                       {"PABS", r.nPAbs},
                       {"NA", r.nNa},
                       {"CL", r.nCl},
                       {"K", r.nK},
                       {"S", r.nS},
                       {"MG", r.nMg},
                       {"MGABS", r.nMgAbs},
                       {"VITA", r.nVitA},
                       {"VITD", r.nVitD},
                       {"VITE", r.nVitE}});
        if (sweep.rowsDue()) sweep.rows(inraDairyGoatRequirementSet(r));
    });
    expectSound(sweep, 50000, 150000);
}

// The young goat: from birth to three years, from a kid of 5 kg to a goat of 120 (at and past a small
// breed's adult weight), not gaining or gaining the fastest, the smallest and the largest adult weight,
// both sexes and breeds.
TEST(SmallRuminantSweep, YoungGoat) {
    Sweep sweep({
        {"AGE", {0, 2, 6, 12, 36}},
        {"LW", {5, 10, 30, 60, 120}},
        {"GAIN", {0, 0.05, 0.5}},
        {"ADULT", {20, 120}},
        {"SEX", {0, 1}},
        {"BREED", {0, 1}},
    });
    sweep.run([&sweep](const std::vector<double>& p) {
        InraYoungGoatInputs in;
        in.nAgeMonths = p[0];
        in.nLiveWeight = p[1];
        in.nDailyGain = p[2];
        in.nAdultWeight = p[3];
        in.cSex = p[4] != 0 ? InraGoatSex::Male : InraGoatSex::Female;
        in.cBreed = p[5] != 0 ? InraGoatBreed::Saanen : InraGoatBreed::Alpine;
        if (inraYoungGoatInputsMessage(in)) return sweep.refused();
        const auto r = computeInraYoungGoat(in);
        sweep.positive({{"KMT", r.nDMI}, {"UEL", r.nUEL}});
        sweep.figures({{"KMT", r.nDMI},
                       {"UEL", r.nUEL},
                       {"UFL", r.nUFL},
                       {"PDI", r.nPDI},
                       {"CA", r.nCa},
                       {"CAABS", r.nCaAbs},
                       {"P", r.nP},
                       {"PABS", r.nPAbs}});
        if (sweep.rowsDue()) sweep.rows(inraYoungGoatRequirementSet(r));
    });
    expectSound(sweep, 420, 60);
}

// Every range end of the ewe's form is taken and one step past it refused naming the field; the
// distances count for "Fazla".
TEST(SmallRuminantSweep, EweRangeEnds) {
    using F = InraEweField;
    using In = InraEweInputs;
    In ewe;  // a ewe a month in milk, suckling twins, grazing far
    ewe.nLiveWeight = 65;
    ewe.nDailyGain = 100;
    ewe.nMatureWeight = 70;
    ewe.nBodyCondition = 2.5;
    ewe.nMilkYield = 1.5;
    ewe.nMilkFat = 79;
    ewe.nMilkProtein = 62;
    ewe.nDaysInMilk = 30;
    ewe.nLitterBirthWeight = 8;
    ewe.nLitterGain = 0.3;
    ewe.nLitterSize = 2;
    ewe.cGrazingDistance = InraGrazing::Far;
    ewe.nVerticalKm = 0.5;
    ewe.nHorizontalKm = 4;
    const auto at = [](double In::*member) { return [member](In& in, double v) { in.*member = v; }; };
    const std::vector<test::RangeField<In, F>> fields{
        {"LW", F::LiveWeight, kInraEweWeightRange, 0.01, at(&In::nLiveWeight)},
        {"ADG", F::DailyGain, kInraEweGainRange, 0.01, at(&In::nDailyGain)},
        {"MW", F::MatureWeight, kInraEweMatureWeightRange, 0.01, at(&In::nMatureWeight)},
        {"BCS", F::Condition, kInraEweConditionRange, 0.01, at(&In::nBodyCondition)},
        {"MY", F::MilkYield, kInraEweMilkRange, 0.01, at(&In::nMilkYield)},
        {"MF", F::MilkFat, kInraEweFatRange, 0.01, at(&In::nMilkFat)},
        {"MP", F::MilkProtein, kInraEweProteinRange, 0.01, at(&In::nMilkProtein)},
        {"DIM", F::DaysInMilk, kInraEweDaysInMilkRange, 0.01, at(&In::nDaysInMilk)},
        {"WBL", F::WeeksToLambing, kInraEweWeeksToLambingRange, 0.01, at(&In::nWeeksToLambing)},
        {"BWL", F::LitterWeight, kInraEweLitterWeightRange, 0.01, at(&In::nLitterBirthWeight)},
        {"GL", F::LitterGain, kInraEweLitterGainRange, 0.01, at(&In::nLitterGain)},
        {"VD", F::Vertical, kInraEweVerticalRange, 0.01, at(&In::nVerticalKm)},
        {"HD", F::Horizontal, kInraEweHorizontalRange, 0.01, at(&In::nHorizontalKm)},
    };
    EXPECT_EQ(test::expectRangeEnds(ewe, fields, inraEweInputsMessage), 65u);
    // The litter size's ends: its low end, a litter of none, has no litter's weight and gain.
    In none = ewe;
    none.nLitterBirthWeight = 0;
    none.nLitterGain = 0;
    const std::vector<test::RangeField<In, F>> size{
        {"LS", F::LitterSize, kInraEweLitterSizeRange, 0.01, at(&In::nLitterSize)}};
    EXPECT_EQ(test::expectRangeEnds(none, size, inraEweInputsMessage), 5u);
}

// Every range end of the dairy goat's form is taken and one step past it refused naming the field; a
// milk protein of 0 (not known) is taken too.
TEST(SmallRuminantSweep, DairyGoatRangeEnds) {
    using F = InraDairyGoatField;
    using In = InraDairyGoatInputs;
    In goat;  // a grazing goat in her tenth week of milk, fed concentrate
    goat.nAgeMonths = 36;
    goat.nLiveWeight = 60;
    goat.nDailyGain = 0.05;
    goat.nMilkYield = 3;
    goat.nMilkFat = 38;
    goat.nMilkProtein = 34;
    goat.nLactWeek = 10;
    goat.lGrazing = true;
    goat.nUpDist = 0.5;
    goat.nDownDist = 0.5;
    goat.nHorizDist = 3;
    goat.nGestNo = 1;
    goat.nLitterSize = 1;
    goat.nConcentrate = 0.5;
    goat.nRationCP = 160;
    const auto at = [](double In::*member) { return [member](In& in, double v) { in.*member = v; }; };
    const std::vector<test::RangeField<In, F>> fields{
        {"age", F::Age, kInraDairyGoatAgeRange, 0.01, at(&In::nAgeMonths)},
        {"LW", F::LiveWeight, kInraDairyGoatWeightRange, 0.01, at(&In::nLiveWeight)},
        {"gain", F::DailyGain, kInraDairyGoatGainRange, 0.001, at(&In::nDailyGain)},
        {"MY", F::MilkYield, kInraDairyGoatMilkRange, 0.01, at(&In::nMilkYield)},
        {"MF", F::MilkFat, kInraDairyGoatFatRange, 0.01, at(&In::nMilkFat)},
        {"MP", F::MilkProtein, kInraDairyGoatProteinRange, 0.01, at(&In::nMilkProtein)},
        {"week", F::LactationWeek, kInraDairyGoatLactationWeekRange, 0.01, at(&In::nLactWeek)},
        {"up", F::UpDistance, kInraDairyGoatUpRange, 0.01, at(&In::nUpDist)},
        {"down", F::DownDistance, kInraDairyGoatDownRange, 0.01, at(&In::nDownDist)},
        {"across", F::HorizontalDistance, kInraDairyGoatHorizontalRange, 0.01, at(&In::nHorizDist)},
        {"DG", F::GestationDays, kInraDairyGoatGestationRange, 0.01, at(&In::nGestDays)},
        {"concentrate", F::Concentrate, kInraDairyGoatConcentrateRange, 0.001, at(&In::nConcentrate)},
        {"CP", F::RationProtein, kInraDairyGoatRationProteinRange, 0.01, at(&In::nRationCP)},
    };
    EXPECT_EQ(test::expectRangeEnds(goat, fields, inraDairyGoatInputsMessage), 65u);
    goat.nMilkProtein = 0;
    EXPECT_FALSE(inraDairyGoatInputsMessage(goat));
}

// Every range end of the young goat's form is taken and one step past it refused naming the field (the
// adult weight follows the live weight, which may not pass it).
TEST(SmallRuminantSweep, YoungGoatRangeEnds) {
    using F = InraYoungGoatField;
    using In = InraYoungGoatInputs;
    In kid;
    kid.nAgeMonths = 6;
    kid.nLiveWeight = 25;
    kid.nDailyGain = 0.1;
    kid.nAdultWeight = 60;
    const std::vector<test::RangeField<In, F>> fields{
        {"age", F::Age, kInraYoungGoatAgeRange, 0.01, [](In& in, double v) { in.nAgeMonths = v; }},
        {"LW", F::LiveWeight, kInraYoungGoatWeightRange, 0.01,
         [](In& in, double v) {
             in.nLiveWeight = v;
             in.nAdultWeight = std::clamp(v, in.nAdultWeight, kInraYoungGoatAdultWeightRange.high);
         }},
        {"gain", F::DailyGain, kInraYoungGoatGainRange, 0.001, [](In& in, double v) { in.nDailyGain = v; }},
        {"adult", F::AdultWeight, kInraYoungGoatAdultWeightRange, 0.01,
         [](In& in, double v) {
             in.nAdultWeight = v;
             in.nLiveWeight = std::min(in.nLiveWeight, v);
         }},
    };
    EXPECT_EQ(test::expectRangeEnds(kid, fields, inraYoungGoatInputsMessage), 20u);
}

// The sweep itself finds what it is for: a figure below 0, a NaN, an infinite value, an intake or
// capacity of 0, a row cell below 0 and an upper limit of 0 are each a fault; a refused point is none.
TEST(SmallRuminantSweep, FindsUnsoundFigures) {
    Sweep sweep({{"X", {0, 1, 2}}});
    sweep.run([&sweep](const std::vector<double>& p) {
        if (p[0] == 2) return sweep.refused();
        if (p[0] == 0) {
            sweep.figures({{"a", -0.1}, {"b", std::nan("")}, {"c", HUGE_VAL}, {"d", 0}});
            sweep.positive({{"KMT", 0.5}, {"UEL", 0}});
        }
        RequirementSet set;
        set.rows = {requirementRow("UFL", "UFL/Gün", LimitColumn::Lower, p[0] == 0 ? 1.0 : -0.5),
                    requirementRow("UEL", "UEL/Gün", LimitColumn::Upper, p[0] == 0 ? 0.0 : 1.0),
                    requirementRow("DM", "%", LimitColumn::None)};
        sweep.rows(set);
    });
    EXPECT_EQ(sweep.taken(), 2u);
    EXPECT_EQ(sweep.refusedPoints(), 1u);
    EXPECT_EQ(sweep.faults(), 6u) << sweep.firstFaults();
    EXPECT_NE(sweep.firstFaults().find("UEL = 0.000000 at X=0"), std::string::npos) << sweep.firstFaults();
    EXPECT_NE(sweep.firstFaults().find("row UEL = \"      0.000\" at X=0"), std::string::npos)
        << sweep.firstFaults();
    EXPECT_NE(sweep.firstFaults().find("row UFL = \"     -0.500\" at X=1"), std::string::npos)
        << sweep.firstFaults();
}

}  // namespace
}  // namespace navo
