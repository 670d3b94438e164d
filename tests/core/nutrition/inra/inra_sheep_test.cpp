// The INRA ewe and lamb: the ewe's energy, protein, minerals, vitamins and intake capacity against
// hand-checked figures, the lamb's table, and the rows, lines and reports both hand over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/entry/nutrient_fixture.h"
#include "core/entry/requirement_transfer.h"
#include "core/nutrition/inra/inra_ewe.h"
#include "core/nutrition/inra/inra_lamb.h"
#include "support/calendar_time.h"
#include "support/report_lines.h"
#include "support/scripted_prompter.h"

namespace navo {
namespace {

std::tm reportClock() {
    return test::calendarTime(2026, 6, 1);
}

// A housed ewe of 60 kg with twins, neither gaining, milked nor pregnant: her mature weight and the
// form's milk fat and protein (inside their ranges) change none of her figures. The litter size counts
// only for her capacity late in pregnancy.
InraEweInputs housedEwe() {
    InraEweInputs in;
    in.nLiveWeight = 60;
    in.nMatureWeight = 60;
    in.nMilkFat = 79;
    in.nMilkProtein = 62;
    in.nLitterSize = 2;
    return in;
}

TEST(InraEwe, HousedEweOfSixtyKg) {
    const auto r = computeInraEwe(housedEwe());
    // Neither pregnant nor in milk: maintenance alone, with no fixed term of a pregnancy or a lactation.
    EXPECT_NEAR(r.nUflMaint, 0.74376, 5e-6);
    EXPECT_EQ(r.nUflPregnancy, 0);
    EXPECT_EQ(r.nUflLactation, 0);
    EXPECT_NEAR(r.nUflTotal, 0.74376, 5e-6);
    EXPECT_NEAR(r.nIntake, 1.254, 1e-12);
    EXPECT_EQ(r.nPdiPregnancy, 0);
    EXPECT_EQ(r.nPdiLactation, 0);
    EXPECT_NEAR(r.nPdiTotal, 69.2882, 5e-4);  // 38.3685 + 18.72 + 4.0225 + 8.1773
    EXPECT_NEAR(r.nCaAbs, 2.34018, 1e-9);     // 0.84018 + 0.6 + 0.9
    EXPECT_DOUBLE_EQ(r.nCaTotal, 5.85);
    EXPECT_NEAR(r.nPAbs, 1.55487, 1e-9);  // 1.13487 + 0.12 + 0.3
    EXPECT_DOUBLE_EQ(r.nPTotal, 2.59);
    EXPECT_NEAR(r.nMgAbs, 0.84, 1e-9);
    EXPECT_NEAR(r.nPotassium, 4.2, 1e-9);
    EXPECT_NEAR(r.nSodium, 0.9, 1e-9);
    EXPECT_DOUBLE_EQ(r.nMgTotal, 1.90);  // 0.84 / 0.44260
    EXPECT_NEAR(r.nChlorine, 3.48, 1e-9);
    EXPECT_NEAR(r.nSulphur, 5.8938, 1e-9);
    EXPECT_NEAR(r.nVitA, 19980, 1e-9);
    EXPECT_NEAR(r.nVitD, 1254, 1e-9);
    EXPECT_NEAR(r.nVitE, 600, 1e-9);
    EXPECT_NEAR(r.nIntakeCapacity, 2.15582, 5e-6);

    const auto set = inraEweRequirementSet(r);
    ASSERT_EQ(set.rows.size(), 20u);
    ASSERT_EQ(set.lines.size(), 15u);
    struct Cell {
        std::size_t row;
        const char* name;
        std::string RequirementRow::*column;
        const char* text;
    };
    const Cell cells[] = {
        {0, "KMT", &RequirementRow::lower, "      1.254"},
        {2, "UEM", &RequirementRow::upper, "      2.156"},
        {3, "UFL", &RequirementRow::lower, "      0.744"},
        {4, "PDI", &RequirementRow::lower, "     69.288"},
        {6, "CA", &RequirementRow::lower, "      5.850"},
        {10, "NA", &RequirementRow::lower, "      0.900"},
        {14, "MG", &RequirementRow::lower, "      1.900"},
        {15, "VITA", &RequirementRow::lower, "  19980.000"},
        {11, "CL", &RequirementRow::lower, "      3.480"},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(set.rows[c.row].name.substr(0, std::string(c.name).size()), c.name);
        EXPECT_EQ(set.rows[c.row].*c.column, c.text);
    }
    // DM, RPB, EB and DCAD carry no limit.
    for (std::size_t i : {1u, 5u, 18u, 19u})
        for (const auto limit : {&RequirementRow::fixed, &RequirementRow::lower, &RequirementRow::upper})
            EXPECT_EQ(set.rows[i].*limit, std::string(11, ' '));
    EXPECT_EQ(set.rows[18].name, "EB             ");
    EXPECT_EQ(set.lines[1], "CANLI AĞIRLIK (Kg): 60.00");
    // The form takes a condition score from 0 to 5, and the description says so.
    bool scoreLine = false;
    for (const std::string& line : set.lines) scoreLine |= line.rfind("VÜCUT KOND. SKORU (0-5) : ", 0) == 0;
    EXPECT_TRUE(scoreLine);
}

TEST(InraEwe, GrazingDistanceClasses) {
    struct Case {
        InraGrazing grazing;
        double vertical, horizontal;
        double maintenance, activity;
    };
    const Case cases[] = {
        {InraGrazing::Housed, 0, 0, 0.74376, 0}, {InraGrazing::Near, 0, 0, 0.81814, 0},
        {InraGrazing::Middle, 0, 0, 0.89251, 0}, {InraGrazing::Far, 0.5, 4, 0.74376, 0.19858},
        {InraGrazing::Far, 0, 4, 0.74376, 0},  // one distance 0: no walking cost
    };
    for (const auto& c : cases) {
        auto in = housedEwe();
        in.cGrazingDistance = c.grazing;
        in.nVerticalKm = c.vertical;
        in.nHorizontalKm = c.horizontal;
        const auto r = computeInraEwe(in);
        SCOPED_TRACE(static_cast<int>(c.grazing));
        EXPECT_NEAR(r.nUflMaint, c.maintenance, 5e-6);
        EXPECT_NEAR(r.nUflActivity, c.activity, 5e-6);
    }
}

// Energy and protein of lactation read the same inputs: the litter's gain while the lambs suckle, on any
// day, unless a yield above the one it stands for is typed; the milk's yield, fat and protein once they
// are weaned, with no litter gaining, or when that larger yield is typed. Figures by hand.
TEST(InraEwe, LactationEnergyAndProteinReadTheSameMilk) {
    struct Case {
        const char* name;
        bool weaned;
        double milk, daysInMilk, litterGain;
        double energy, protein;
    };
    const Case cases[] = {
        // 0.686 × 1.5 × (0.5609 + 0.2666 + 0.2224); 1.5 × 62 / 0.58
        {"milked, lambs weaned", true, 1.5, 60, 0.3, 1.080347, 160.344828},
        // −0.26852 − 0.0196 + 1.281 + 0.0602; −31.556 − 0.504 + 147 + 4.64: the 1.46 l of the litter's
        // gain, more than the 1.4 l typed; 1.5 l typed is more, and measures her lactation.
        {"suckling, day 28", false, 1.4, 28, 0.35, 1.05308, 119.58},
        {"suckling, day 28, more milk typed", false, 1.5, 28, 0.35, 1.080347, 160.344828},
        // The litter's gain past the fourteenth week too, while its yield (0.39 l on day 98, 0.38 l on
        // day 99) is the larger: −0.80556 − 0.0686 + 1.098 + 0.0602; −94.668 − 1.764 + 126 + 4.64
        {"suckling, day 98", false, 0.3, 98, 0.3, 0.28404, 34.208},
        {"suckling, day 99", false, 0.3, 99, 0.3, 0.27512, 33.224},
        {"suckling, day 99, more milk typed", false, 2, 99, 0.3, 1.440463, 213.793103},
        {"lambs weaned, day 28", true, 2, 28, 0.35, 1.440463, 213.793103},
        // Past day 98 a suckling ewe whose milk is not measured still has her litter's gain:
        // −0.81378 − 0.0693 + 1.098 + 0.0602; −95.634 − 1.782 + 126 + 4.64
        {"suckling, day 99, no milk yield", false, 0, 99, 0.3, 0.27512, 33.224},
        // −0.9864 − 0.084 + 1.098 + 0.0602; −115.92 − 2.16 + 126 + 4.64
        {"suckling, day 120, no milk yield", false, 0, 120, 0.3, 0.0878, 12.56},
        // −1.233 − 0.105 + 1.098 + 0.0602 and −144.9 − 2.7 + 126 + 4.64 are below zero: no need
        {"suckling, day 150, no milk yield", false, 0, 150, 0.3, 0, 0},
        {"suckling, day 120, no milk, no litter gain", false, 0, 120, 0, 0, 0},
        {"lambs weaned, day 120, no milk yield", true, 0, 120, 0.3, 0, 0},
        // Milked with no litter gain to go by: her milk measures her lactation whatever the box says.
        // 0.686 × 2 × (0.5609 + 0.2666 + 0.2224); 2 × 62 / 0.58
        {"milked, lambs not weaned, no litter gain, day 60", false, 2, 60, 0, 1.440463, 213.793103},
        {"milked, lambs not weaned, no litter gain, day 0", false, 2, 0, 0, 1.440463, 213.793103},
        {"milked, lambs weaned, no litter gain, day 60", true, 2, 60, 0, 1.440463, 213.793103},
        // Neither milk nor litter gain: she is dry, and the litter-gain equations' fixed terms, which
        // belong to a lactation, do not count.
        {"not milked, no litter gain, day 60", false, 0, 60, 0, 0, 0},
        {"not milked, no litter gain, day 0", false, 0, 0, 0, 0, 0},
        // A litter gain alone still measures her lactation: 3.66 × 0.3 + 0.0602; (126 + 4.64)
        {"suckling, day 0, no milk yield", false, 0, 0, 0.3, 1.1582, 130.64},
    };
    for (const auto& c : cases) {
        auto in = housedEwe();
        in.lLambsWeaned = c.weaned;
        in.nMilkYield = c.milk;
        in.nMilkFat = 79;
        in.nMilkProtein = 62;
        in.nDaysInMilk = c.daysInMilk;
        in.nLitterGain = c.litterGain;
        const auto r = computeInraEwe(in);
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(r.nUflLactation, c.energy, 5e-6);
        EXPECT_NEAR(r.nPdiLactation, c.protein, 5e-6);
    }
}

// A 60 kg ewe giving 1.5 l at 79 g/l fat and 62 g/l protein needs about 2 UFL a day: ewe milk carries
// about 0.7 UFL a litre. Not pregnant, she has no pregnancy terms whatever birth weight the form
// proposed; four weeks before lambing the litter counts.
TEST(InraEwe, MilkingEweEnergyAndPregnancyTerms) {
    auto in = housedEwe();
    in.nMilkYield = 1.5;
    in.nMilkFat = 79;
    in.nMilkProtein = 62;
    in.nDaysInMilk = 120;
    in.nLitterBirthWeight = 8;  // proposed by the form, though WBL is 0
    auto r = computeInraEwe(in);
    EXPECT_NEAR(r.nUflLactation, 1.080347, 5e-6);  // 0.686 × 1.5 × (0.5609 + 0.2666 + 0.2224)
    EXPECT_NEAR(r.nUflLactation / 1.5, 0.72, 0.01);
    EXPECT_EQ(r.nUflPregnancy, 0);
    EXPECT_NEAR(r.nUflTotal, 0.743758 + 1.080347, 5e-6);
    EXPECT_EQ(r.nPdiPregnancy, 0);
    EXPECT_NEAR(r.nCaAbs, 0.67 * 1.254 + 0.6 + 0.9 + 2.85, 1e-9);
    EXPECT_NEAR(r.nPAbs, 0.905 * 1.254 + 0.12 + 0.3 + 2.25, 1e-9);
    // Her milk's minerals and vitamins, none of a pregnancy: 0.84 + 0.27; 6.9 + 2.1; 0.9 + 1.38 + 0.675;
    // 3.48 + 0.15; 19980 + 10680; 600 + 360
    EXPECT_NEAR(r.nMgAbs, 1.11, 1e-9);
    EXPECT_NEAR(r.nPotassium, 9.0, 1e-9);
    EXPECT_NEAR(r.nSodium, 2.955, 1e-9);
    EXPECT_NEAR(r.nChlorine, 3.63, 1e-9);
    EXPECT_NEAR(r.nVitA, 30660, 1e-9);
    EXPECT_NEAR(r.nVitE, 960, 1e-9);

    in.nWeeksToLambing = 4;
    r = computeInraEwe(in);
    EXPECT_NEAR(r.nUflPregnancy, 0.2895, 1e-9);  // −0.464 + 0.7168 − 0.0384 + 0.0751
    EXPECT_NEAR(r.nPdiPregnancy, 63.8, 1e-9);    // −40.96 + 100.8 − 13.64 + 17.6
}

// The pregnancy terms of energy, protein, absorbable calcium and phosphorus count only in the last six
// weeks; a ewe that is not pregnant has none of them. A 65 kg housed ewe carrying 8 kg of twins, her
// lambs not weaned, neither milked nor suckling, and everything else 0. Figures by hand.
TEST(InraEwe, PregnancyTermsOnlyInTheLastSixWeeks) {
    struct Case {
        double weeksToLambing;
        double energy, protein, calcium, phosphorus;  // the pregnancy terms
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},  // not pregnant
        // −0.696 + 0.7168 − 0.0576 + 0.0751; −61.44 + 100.8 − 20.46 + 17.6;
        // (0.3348 − 0.762 + 0.571) × 8 + 0.263; 0.06 × 8 − 0.24 + 0.33
        {6, 0.0383, 36.5, 1.4134, 0.57},
        {7, 0, 0, 0, 0},
        {10, 0, 0, 0, 0},
        {14, 0, 0, 0, 0},
        {21, 0, 0, 0, 0},
    };
    const double maintenance = 0.0345 * std::pow(65, 0.75);  // 0.78978
    for (const auto& c : cases) {
        InraEweInputs in;
        in.nLiveWeight = 65;
        in.nMatureWeight = 65;
        in.nMilkFat = 79;
        in.nMilkProtein = 62;
        in.nLitterBirthWeight = 8;
        in.nLitterSize = 2;
        in.nWeeksToLambing = c.weeksToLambing;
        const auto r = computeInraEwe(in);
        SCOPED_TRACE(c.weeksToLambing);
        EXPECT_NEAR(r.nUflPregnancy, c.energy, 1e-9);
        EXPECT_NEAR(r.nPdiPregnancy, c.protein, 1e-9);
        EXPECT_NEAR(r.nCaAbsPregnancy, c.calcium, 1e-9);
        EXPECT_NEAR(r.nPAbsPregnancy, c.phosphorus, 1e-9);
        // Dry: no lactation term.
        EXPECT_NEAR(r.nUflTotal, maintenance + c.energy, 1e-9);
        EXPECT_NEAR(r.nCaAbs, 0.67 * 1.3585 + 0.65 + 0.975 + c.calcium, 1e-9);
        EXPECT_NEAR(r.nPAbs, 0.905 * 1.3585 + 0.13 + 0.3 + c.phosphorus, 1e-9);
    }

    // Ten weeks before lambing, as the rows hand her to the ration.
    InraEweInputs in;
    in.nLiveWeight = 65;
    in.nLitterBirthWeight = 8;
    in.nLitterSize = 2;
    in.nWeeksToLambing = 10;
    const auto r = computeInraEwe(in);
    EXPECT_NEAR(r.nUflTotal, 0.78978, 5e-6);
    EXPECT_NEAR(r.nCaAbs, 2.535195, 1e-9);
    EXPECT_NEAR(r.nPAbs, 1.6594425, 1e-9);
    EXPECT_DOUBLE_EQ(r.nCaTotal, 6.34);
    EXPECT_DOUBLE_EQ(r.nPTotal, 2.77);
    const auto set = inraEweRequirementSet(r);
    EXPECT_EQ(set.rows[3].lower, "      0.790");  // UFL
    EXPECT_EQ(set.rows[6].lower, "      6.340");  // CA
    EXPECT_EQ(set.rows[8].lower, "      2.770");  // P

    // Pregnant with no litter weight given, the sixth week's protein would come to −3.41 × 6 + 17.6.
    in.nWeeksToLambing = 6;
    in.nLitterBirthWeight = 0;
    EXPECT_EQ(computeInraEwe(in).nPdiPregnancy, 0);
}

TEST(InraEwe, GainCountsUpToDayHundredOfPregnancy) {
    auto in = housedEwe();
    in.nDailyGain = 50;
    in.nWeeksToLambing = 7;  // 98 days pregnant
    auto r = computeInraEwe(in);
    EXPECT_NEAR(r.nUflGain, 0.14, 1e-12);
    EXPECT_NEAR(r.nPdiGain, 0.13 * 50 / 0.58, 1e-12);
    in.nWeeksToLambing = 6;  // 105 days
    r = computeInraEwe(in);
    EXPECT_EQ(r.nUflGain, 0);
    EXPECT_EQ(r.nPdiGain, 0);
}

TEST(InraEwe, IntakeCapacityFollowsLactationThenPregnancy) {
    const double base = 0.075 * std::pow(60, 0.75);  // body condition 2.5
    // 2 l at 79/62 g/l stand for a litter gaining 0.705 kg/d on day 60: the capacity of her typed yield
    // from her fourth week on, whatever the day.
    const double twoLitres = base - 0.027 * 60 * 0.705 + 3.244 * 0.705 - 0.06;
    struct Case {
        const char* name;
        double milk, daysInMilk, litterGain, weeksToLambing;
        double capacity;
    };
    const Case cases[] = {
        // Suckling twins gaining 0.3 kg/d with 2 l typed, more than the 1.26, 1.43 and 0.74 l their gain
        // stands for on days 28, 14 and 70: her typed yield's capacity, where it is more than the week
        // rule at her litter's gain.
        {"milked, week 4", 2, 28, 0.3, 0, twoLitres},
        {"milked, week 2", 2, 14, 0.3, 0, 0.8 * (3 * 0.424 + base)},
        {"milked, week 10", 2, 70, 0.3, 0, twoLitres},
        {"milked, week 25", 2, 175, 0.3, 0, twoLitres},
        {"milked and late pregnant", 2, 28, 0.3, 5, twoLitres},
        // 0.5 l typed on day 28, less than the 1.26 l the litter stands for: her litter's gain measures
        // her lactation, and her capacity is the week rule at it.
        {"suckling, 0.5 l typed, week 4", 0.5, 28, 0.3, 0, base + 0.9},
        // A dairy ewe, milked with no litter gaining, takes the week rules at the litter gain whose
        // lactation energy equals her milk's: 0.424 kg/d on day 14, from week 4 the 0.705 of day 60; never
        // below the base (0.1 l on day 14 stands for 0.007 kg/d), the base in week 0, and more than 100
        // days pregnant the larger of it and the pregnancy rule.
        {"milked, no litter gain, week 2", 2, 14, 0, 0, 0.8 * (3 * 0.424 + base)},
        {"milked, no litter gain, week 9", 2, 60, 0, 0, twoLitres},
        {"milked 0.1 l, no litter gain, week 2", 0.1, 14, 0, 0, base},
        {"milked, no litter gain, week 0", 2, 3, 0, 0, base},
        {"milked, no litter gain, day 121", 2, 121, 0, 0, twoLitres},
        {"milked, no litter gain, late pregnant", 2, 60, 0, 5, twoLitres},
        {"milked, no litter gain, day 121, late pregnant", 2, 121, 0, 5, twoLitres},
        {"milked 0.1 l, no litter gain, week 2, late pregnant", 0.1, 14, 0, 5, base + 0.0503 * 8 - 0.152 * 2},
        {"dry, late pregnant", 0, 0, 0, 5, base + 0.0503 * 8 - 0.152 * 2},
        {"dry, early pregnant", 0, 0, 0, 15, base},
        {"dry, open", 0, 0, 0, 0, base},
        // Suckling with no milk yield given: her litter's gain stands for her milk, and she takes the
        // lactation weeks at it, late in pregnancy too.
        {"suckling, no milk, week 2", 0, 14, 0.3, 0, 0.8 * (0.9 + base)},
        {"suckling, no milk, week 4, late pregnant", 0, 28, 0.3, 5, base + 0.9},
    };
    for (const auto& c : cases) {
        auto in = housedEwe();
        in.nBodyCondition = 2.5;
        in.nMilkYield = c.milk;
        in.nDaysInMilk = c.daysInMilk;
        in.nLitterGain = c.litterGain;
        in.nWeeksToLambing = c.weeksToLambing;
        in.nLitterBirthWeight = 8;
        in.nLitterSize = 2;
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(computeInraEwe(in).nIntakeCapacity, c.capacity, 1e-9);
    }
    EXPECT_NEAR(base + 0.9, 2.5169, 5e-5);
}

// A suckling ewe: 60 kg at condition 3, twins gaining 0.40 kg a day on day
// 20, the form's 79 g/l fat and 62 g/l protein, no milk weighed. Her litter's gain gives 1.291 UFL of
// lactation, which by the milk equation (0.72023 UFL a litre) is 1.79 l: her minerals, vitamins and
// capacity are those of 1.79 l, no longer a dry ewe's (Ca 5.85 g, P 2.59 g, 1.509 UEM). Figures by hand.
TEST(InraEwe, ASucklingEweWithoutMilkTakesTheYieldHerLitterStandsFor) {
    auto in = housedEwe();
    in.nBodyCondition = 3;
    in.nDaysInMilk = 20;
    in.nLitterGain = 0.4;
    const auto r = computeInraEwe(in);
    EXPECT_NEAR(r.nUflLactation, 1.291, 1e-9);  // −0.2192 − 0.014 + 1.464 + 0.0602
    EXPECT_NEAR(r.nUflTotal, 2.03476, 5e-6);
    EXPECT_NEAR(r.nPdiTotal, 215.808, 5e-4);  // 69.288 + 146.52
    EXPECT_TRUE(r.lMilkFromLitterGain);
    EXPECT_DOUBLE_EQ(r.nMilkYield, 1.79);  // 1.291 / (0.686 × 1.0499) = 1.7925
    EXPECT_NEAR(r.nCaAbs, 2.34018 + 1.9 * 1.79, 1e-9);
    EXPECT_DOUBLE_EQ(r.nCaTotal, 14.35);
    EXPECT_NEAR(r.nPAbs, 1.55487 + 1.5 * 1.79, 1e-9);
    EXPECT_DOUBLE_EQ(r.nPTotal, 7.07);
    EXPECT_NEAR(r.nMgAbs, 0.84 + 0.18 * 1.79, 1e-9);
    EXPECT_NEAR(r.nPotassium, 6.9 + 1.4 * 1.79, 1e-9);
    EXPECT_NEAR(r.nSodium, 0.9 + 1.38 + 0.45 * 1.79, 1e-9);
    EXPECT_NEAR(r.nChlorine, 3.63, 1e-9);
    EXPECT_NEAR(r.nVitA, 30660, 1e-9);
    EXPECT_NEAR(r.nVitE, 960, 1e-9);
    EXPECT_NEAR(r.nIntakeCapacity, 2.16725, 5e-5);  // week 3: 0.8 × (1.2 + 1.50906)

    // With 2.00 l typed, more than her litter stands for, every lactation term reads the 2 l: Ca 15.35 g,
    // P 7.59 g, her milk's 1.4405 UFL and 213.8 g PDI, and the capacity of 2 l on day 20 (week 3: a litter
    // gain of 0.448 kg/d, 0.8 × (1.344 + 1.50906)), more than the week rule at her litter's gain.
    auto milked = in;
    milked.nMilkYield = 2;
    const auto m = computeInraEwe(milked);
    EXPECT_FALSE(m.lMilkFromLitterGain);
    EXPECT_DOUBLE_EQ(m.nCaTotal, 15.35);
    EXPECT_DOUBLE_EQ(m.nPTotal, 7.59);
    EXPECT_NEAR(m.nUflTotal, 0.74376 + 1.440463, 5e-6);
    EXPECT_NEAR(m.nPdiTotal, 69.2882 + 213.7931, 5e-4);
    EXPECT_NEAR(m.nIntakeCapacity, 2.28245, 5e-5);

    // The description and the report say where her yield came from, and show the fat and protein that
    // chose it.
    const auto set = inraEweRequirementSet(r);
    ASSERT_EQ(set.lines.size(), 15u);
    EXPECT_EQ(set.lines[5], "Girilen süt verimi 0.00 l/gün; batın artışının karşılığı 1.79 l/gün alındı");
    EXPECT_EQ(set.lines[6], "SÜT YAĞ TESTİ (g/Lit): 79.00");
    EXPECT_EQ(set.lines[7], "SÜT PROTEİNİ (g/Lit): 62.00");
    EXPECT_EQ(set.rows[6].lower, "     14.350");  // CA
    const auto lines = test::linesOf(inraEweReport(r, reportClock()));
    ASSERT_EQ(lines.size(), 42u);
    EXPECT_EQ(
        lines[12],
        padRight("       Girilen süt verimi 0.00 l/gün; batın artışının karşılığı 1.79 l/gün alındı", 100));
    EXPECT_NE(lines[13].find("   79.00 (g/Lit)"), std::string::npos) << lines[13];
    const std::string* ca = test::findLine(lines, "KALSİYUM İHTİYACI (Ca): ");
    ASSERT_NE(ca, nullptr);
    EXPECT_NE(ca->find("   14.35 (g/Gün)"), std::string::npos) << *ca;
}

// While her lambs suckle, every lactation term reads the larger of the yield typed and the one her
// litter's gain stands for, on every day while that gain's lactation energy is above 0. A yield typed not
// above it gives the figures of none typed (0.05 l on day 110 once gave UFL 0.780 and Ca 6.09 g against
// 0.985 and 7.47 g); one above it the figures of that yield, energy, protein and capacity included (4 l on
// day 20 once kept the litter's 2.035 UFL, 215.8 g PDI and 2.167 UEM with the calcium of 4 l), its
// protein never below the litter's. The description and the report say which was read.
TEST(InraEwe, ASucklingEweReadsTheLargerOfHerTypedYieldAndHerLitters) {
    auto in = housedEwe();
    in.nBodyCondition = 3;
    in.nLitterGain = 0.4;
    const auto rowsOf = [](const InraEweResult& r) {
        std::vector<std::string> cells;
        for (const auto& row : inraEweRequirementSet(r).rows) cells.push_back(row.lower + row.upper);
        return cells;
    };
    const auto onDay = [&in](double day, double typed) {
        auto e = in;
        e.nDaysInMilk = day;
        e.nMilkYield = typed;
        return computeInraEwe(e);
    };
    struct Case {
        double typed, day;
        bool fromLitter;
        double taken;
        const char* line;  // the description's milk line
    };
    // Twins gaining 0.40 kg/d stand for 1.79 l on day 20, 0.51 l on day 99, 0.34 l on day 110 and none
    // on day 140, where their lactation energy has fallen to 0.
    const Case cases[] = {
        {0.01, 20, true, 1.79, "Girilen süt verimi 0.01 l/gün; batın artışının karşılığı 1.79 l/gün alındı"},
        {1.79, 20, true, 1.79, "Girilen süt verimi 1.79 l/gün; batın artışının karşılığı 1.79 l/gün alındı"},
        {1.8, 20, false, 1.8, "SÜT VERİMİ (lit/gün): 1.800"},
        {4, 20, false, 4, "SÜT VERİMİ (lit/gün): 4.000"},
        {0.01, 99, true, 0.51, "Girilen süt verimi 0.01 l/gün; batın artışının karşılığı 0.51 l/gün alındı"},
        {0.05, 110, true, 0.34, "Girilen süt verimi 0.05 l/gün; batın artışının karşılığı 0.34 l/gün alındı"},
        {0.35, 110, false, 0.35, "SÜT VERİMİ (lit/gün): 0.350"},
        {0.05, 140, false, 0.05, "SÜT VERİMİ (lit/gün): 0.050"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto r = onDay(c.day, c.typed);
        EXPECT_EQ(r.lMilkFromLitterGain, c.fromLitter);
        EXPECT_DOUBLE_EQ(r.nMilkYield, c.taken);
        const auto set = inraEweRequirementSet(r);
        EXPECT_EQ(set.lines[5], c.line);
        // Not above her litter's yield: every row as with none typed.
        if (c.fromLitter) {
            EXPECT_EQ(rowsOf(r), rowsOf(onDay(c.day, 0)));
        }
    }

    // Day 110: 0.05 l typed is nothing typed, UFL 0.7438 + 0.2416 and the calcium of the litter's 0.34 l.
    const auto little = onDay(110, 0.05), none = onDay(110, 0);
    for (const auto* r : {&little, &none}) {
        EXPECT_NEAR(r->nUflTotal, 0.98536, 5e-6);
        EXPECT_NEAR(r->nPdiTotal, 69.2882 + 28.98, 5e-4);
        EXPECT_DOUBLE_EQ(r->nCaTotal, 7.47);
    }
    EXPECT_EQ(little.nIntakeCapacity, none.nIntakeCapacity);
    const auto lines = test::linesOf(inraEweReport(little, reportClock()));
    EXPECT_NE(
        test::findLine(lines, "Girilen süt verimi 0.05 l/gün; batın artışının karşılığı 0.34 l/gün alındı"),
        nullptr);

    // Day 20: 4 l typed is the ewe milked for 4 l with no litter gaining, row for row: her milk's
    // 0.74376 + 2.88093 UFL, 69.29 + 427.59 g PDI, and the capacity of 4 l on day 20 (week 3, a gain of
    // 0.911 kg/d: 0.8 × (2.733 + 1.50906)) above the week rule at her litter's 0.40 kg/d (2.167).
    const auto four = onDay(20, 4);
    auto milked = in;
    milked.nLitterGain = 0;
    milked.nDaysInMilk = 20;
    milked.nMilkYield = 4;
    const auto fourMilked = computeInraEwe(milked);
    EXPECT_NEAR(four.nUflTotal, 3.62469, 5e-5);
    EXPECT_NEAR(four.nPdiTotal, 496.874, 5e-3);
    EXPECT_NEAR(four.nIntakeCapacity, 3.39365, 5e-5);
    EXPECT_EQ(four.nUflTotal, fourMilked.nUflTotal);
    EXPECT_EQ(four.nPdiTotal, fourMilked.nPdiTotal);
    EXPECT_EQ(four.nIntakeCapacity, fourMilked.nIntakeCapacity);
    EXPECT_EQ(rowsOf(four), rowsOf(fourMilked));

    // On every day of her litter's lactation, typed yields from none to 4 l by hundredths: energy,
    // protein, calcium and capacity never fall with more milk, and a yield not above her litter's gives
    // the rows of none typed.
    for (const double day : {0.0, 10.0, 20.0, 45.0, 60.0, 99.0, 110.0, 125.0, 130.0}) {
        const auto zero = onDay(day, 0);
        const auto zeroRows = rowsOf(zero);
        InraEweResult previous = zero;
        for (int hundredths = 1; hundredths <= 400; ++hundredths) {
            const double typed = hundredths / 100.0;
            SCOPED_TRACE("day " + formatFixed(day, 0) + ", " + formatFixed(typed, 2) + " l");
            const auto r = onDay(day, typed);
            EXPECT_GE(r.nUflTotal, previous.nUflTotal);
            EXPECT_GE(r.nPdiTotal, previous.nPdiTotal);
            EXPECT_GE(r.nCaTotal, previous.nCaTotal);
            EXPECT_GE(r.nIntakeCapacity, previous.nIntakeCapacity);
            if (typed <= zero.nMilkEquivalent) {
                EXPECT_TRUE(r.lMilkFromLitterGain);
                EXPECT_EQ(rowsOf(r), zeroRows);
            }
            previous = r;
        }
    }
}

// The yield a litter's gain stands for is held to the milk box's range as a typed one: 2.0 kg/d on day 20
// at 79/62 g/l stands for 8.71 l, 1.0 kg/d at 20/20 g/l for 10.22 l, each refused under the litter gain
// with the figures that chose it; 1.8 kg/d on day 20 (7.84 l) is taken.
TEST(InraEwe, ALitterGainStandingForMoreMilkThanTheBoxTakesIsRefused) {
    struct Case {
        double gain, fat, protein;
        const char* text;  // nullptr: taken
    };
    const Case cases[] = {
        {2.0, 79, 62,
         "Batın ağırlık artışı 2 kg/gün, laktasyon günü 20, süt yağı 79 g/lit ve süt proteini 62 g/lit ile "
         "8.71 "
         "lit/gün süt verimine karşılık gelir; Süt verimi (lit/gün) en çok 8 olabilir."},
        {1.0, 20, 20, "ile 10.22 lit/gün süt verimine karşılık gelir"},
        {1.8, 79, 62, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gain);
        auto in = housedEwe();
        in.nDaysInMilk = 20;
        in.nLitterGain = c.gain;
        in.nMilkFat = c.fat;
        in.nMilkProtein = c.protein;
        const auto message = inraEweInputsMessage(in);
        ASSERT_EQ(message.has_value(), c.text != nullptr);
        if (!message) {
            EXPECT_LE(computeInraEwe(in).nMilkYield, 8);
            continue;
        }
        EXPECT_EQ(message->field, InraEweField::LitterGain);
        EXPECT_NE(message->text.find(c.text), std::string::npos) << message->text;
    }
}

// A dairy ewe: 60 kg at condition 3, 2.00 l at 79/62 g/l, lambs weaned, no litter gaining, day
// 60. Her milk's 1.4405 UFL equals the litter-gain energy of 0.705 kg/d (1.4223 / 2.016), week 9: her
// capacity is 1.509 + 0.705 × (3.244 − 1.62) − 0.06 = 2.594 UEM, not a dry ewe's 1.509, and the
// description and the report say it.
TEST(InraEwe, AMilkedEweTakesTheCapacityOfTheLitterGainHerMilkStandsFor) {
    auto ewe = housedEwe();
    ewe.nBodyCondition = 3;
    ewe.nMilkYield = 2;
    ewe.lLambsWeaned = true;
    ewe.nDaysInMilk = 60;
    ewe.nLitterBirthWeight = 8;
    const auto r = computeInraEwe(ewe);
    ASSERT_TRUE(r.nCapacityLitterGain);
    EXPECT_DOUBLE_EQ(*r.nCapacityLitterGain, 0.705);
    EXPECT_NEAR(r.nIntakeCapacity, 2.594, 5e-4);
    EXPECT_NEAR(r.nUflTotal, 2.184, 5e-4);
    EXPECT_NEAR(r.nPdiTotal, 283.1, 5e-2);
    const auto set = inraEweRequirementSet(r);
    EXPECT_EQ(set.rows[2].upper, "      2.594");
    const std::string said =
        "Kapasite: süt veriminin karşılığı batın artışı 0.705 kg/gün, 60. gün okunuşuyla";
    EXPECT_EQ(set.lines.back(), said);
    EXPECT_EQ(set.lines[8], "LAK. GÜN SAYISI (Gün): 60.0");  // read, and required, for a milked ewe
    const auto lines = test::linesOf(inraEweReport(r, reportClock()));
    EXPECT_NE(test::findLine(lines, said), nullptr);
    const std::string* capacity = test::findLine(lines, "TÜKETİM KAPASİTESİ (UEM): ");
    ASSERT_NE(capacity, nullptr);
    EXPECT_NE(capacity->find("    2.59 (UEM/Gün)"), std::string::npos) << *capacity;
}

// The capacity of a ewe whose milk measures her lactation over yields of 0.5 to 5 l and every day her
// form takes: from her fourth week (day 24.5) to day 365 the rule of weeks 7 to 20 read on day 60 at the
// litter gain her yield stands for on day 60, whatever the day (a suckler's rule falls to the dry ewe's
// by about day 120, while a dairy ewe is milked on); in weeks 1 to 3 the rule of those weeks at the gain
// her yield stands for on her own day, never above the day-60 figure; in week 0 the base. Never below
// the base, never less with more milk; 126 days pregnant, the larger of it and the pregnancy rule.
// Figures for 60 kg at condition 3 and 79/62 g/l, her lambs weaned.
TEST(InraEwe, AMilkedEwesCapacityFollowsHerYieldNotTheDay) {
    auto ewe = housedEwe();
    ewe.nBodyCondition = 3;
    ewe.lLambsWeaned = true;
    ewe.nLitterBirthWeight = 8;
    const double base = 0.07 * std::pow(60, 0.75);  // 1.50908
    const double pregnancyRule = base + 0.0503 * 8 - 0.152 * 2;
    const auto capacity = [&ewe](double milk, double day, double weeksToLambing = 0) {
        auto in = ewe;
        in.nMilkYield = milk;
        in.nDaysInMilk = day;
        in.nWeeksToLambing = weeksToLambing;
        EXPECT_FALSE(inraEweInputsMessage(in));
        return computeInraEwe(in).nIntakeCapacity;
    };
    // From week 4 on, by the yield alone.
    const std::pair<double, double> fromWeekFour[] = {{0.5, 1.725}, {1, 2.014}, {1.5, 2.305}, {2, 2.594},
                                                      {2.5, 2.885}, {3, 3.175}, {4, 3.755},   {5, 4.335}};
    for (const auto& [milk, figure] : fromWeekFour)
        for (const double day : {24.5, 25.0, 42.0, 60.0, 115.0, 121.0, 150.0, 180.0, 210.0, 300.0, 365.0}) {
            SCOPED_TRACE(formatFixed(milk, 1) + " l, day " + formatFixed(day, 1));
            EXPECT_NEAR(capacity(milk, day), figure, 5e-4);
        }
    // 2 l in her first weeks: 0.410 kg/d on day 10, 0.465 on day 24 (0.8 × (3 × gain + base)); week 0
    // on day 3.
    EXPECT_NEAR(capacity(2, 10), 2.191, 5e-4);
    EXPECT_NEAR(capacity(2, 24), 2.323, 5e-4);
    EXPECT_NEAR(capacity(2, 3), base, 1e-12);
    // Weeks 1 to 3 never above the day-60 figure: 8 l stands for 1.853 kg/d on day 21, whose 5.65 UEM
    // would pass the 4.70 of day 60 (a gain held to the box's 2 kg/d).
    EXPECT_NEAR(capacity(8, 21), base - 0.027 * 60 * 2 + 3.244 * 2 - 0.06, 1e-9);

    for (const double weeks : {0.0, 3.0}) {
        std::vector<double> previousByDay;
        for (int tenths = 5; tenths <= 50; tenths += 5) {
            const double milk = tenths / 10.0;
            std::vector<double> byDay;
            const double fromDayTwentyFive = capacity(milk, 24.5, weeks);
            for (int halfDays = 0; halfDays <= 730; ++halfDays) {
                const double day = halfDays / 2.0;
                SCOPED_TRACE(formatFixed(milk, 1) + " l, day " + formatFixed(day, 1) + ", " +
                             formatFixed(weeks, 0) + " weeks to lambing");
                const double c = capacity(milk, day, weeks);
                byDay.push_back(c);
                EXPECT_GE(c, weeks > 0 ? pregnancyRule : base);
                if (!previousByDay.empty()) {
                    EXPECT_GE(c, previousByDay[byDay.size() - 1]);
                }
                if (day >= 24.5) {
                    EXPECT_EQ(c, fromDayTwentyFive);  // no step, to the last bit
                } else if (day >= 3.5) {
                    EXPECT_LE(c, std::max(fromDayTwentyFive, weeks > 0 ? pregnancyRule : base));
                } else {
                    EXPECT_EQ(c, weeks > 0 ? pregnancyRule : base);
                }
            }
            previousByDay = byDay;
        }
    }
}

// The "Kapasite" line is said only where the gain her typed milk stands for raises her capacity above the
// base and gives it: not for 0.01 l (a gain of 0.000), not in week 0, not where the pregnancy rule or the
// week rule at a litter gain typed beside her milk gives more. In weeks 1 to 3 the gain of her own day.
TEST(InraEwe, TheCapacityLineOnlyWhereHerMilkRaisesHerCapacity) {
    auto ewe = housedEwe();
    ewe.nBodyCondition = 3;
    ewe.lLambsWeaned = true;
    ewe.nLitterBirthWeight = 8;
    struct Case {
        const char* name;
        double milk, day, weeksToLambing, litterGain;
        const char* line;  // nullptr: none
    };
    const Case cases[] = {
        {"2 l, day 60", 2, 60, 0, 0,
         "Kapasite: süt veriminin karşılığı batın artışı 0.705 kg/gün, 60. gün okunuşuyla"},
        {"2 l, day 150", 2, 150, 0, 0,
         "Kapasite: süt veriminin karşılığı batın artışı 0.705 kg/gün, 60. gün okunuşuyla"},
        {"2 l, day 10", 2, 10, 0, 0,
         "Kapasite: süt veriminin karşılığı batın artışı 0.410 kg/gün ile hesaplandı"},
        {"0.01 l, day 60", 0.01, 60, 0, 0, nullptr},
        {"0.1 l, day 14", 0.1, 14, 0, 0, nullptr},
        {"2 l, day 3", 2, 3, 0, 0, nullptr},
        // 126 days pregnant with 8 kg of twins: 0.2 l gives 1.54 UEM, the pregnancy rule 1.61.
        {"0.2 l, late pregnant", 0.2, 60, 3, 0, nullptr},
        // A litter gain of 1 kg/d typed beside 2 l on day 28: 3 + 1.509 UEM, above the 2.594 of her milk.
        {"2 l, litter gain typed", 2, 28, 0, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto in = ewe;
        in.nMilkYield = c.milk;
        in.nDaysInMilk = c.day;
        in.nWeeksToLambing = c.weeksToLambing;
        in.nLitterGain = c.litterGain;
        const auto r = computeInraEwe(in);
        const auto set = inraEweRequirementSet(r);
        const auto report = inraEweReport(r, reportClock());
        EXPECT_EQ(r.nCapacityLitterGain.has_value(), c.line != nullptr);
        if (c.line) {
            EXPECT_EQ(set.lines.back(), c.line);
            EXPECT_NE(report.find(c.line), std::string::npos);
        } else {
            EXPECT_EQ(set.lines.size(), 15u);
            EXPECT_EQ(report.find("Kapasite:"), std::string::npos);
        }
    }
}

// The ewe's stages, each against an oracle written from the published equations and the departures the
// help lists: open; pregnant 15, 7, 6, 3 and 1 weeks before lambing (gaining 50 g a day); lambed and dry;
// suckling twins gaining 0.01 and 0.40 kg a day on days 20, 56, 98 and 140, with 2 l of milk typed and
// without; milked with no litter gaining; milked with her lambs weaned. A suckling ewe without a milk
// yield has the figures of the yield her litter-gain energy stands for typed in the form.
TEST(InraEwe, StagesAgainstTheOracle) {
    struct Oracle {
        double ufl, pdi, caAbs, ca, pAbs, p, mgAbs, mg, k, na, cl, vitA, vitD, vitE, uem, milk;
    };
    const auto round2 = [](double v) { return std::round(v * 100) / 100; };
    const auto oracle = [&round2](const InraEweInputs& e) {
        const double lw = e.nLiveWeight, w = e.nWeeksToLambing, gl = e.nLitterGain, dim = e.nDaysInMilk;
        const bool pregnant = w > 0 && e.nLitterSize > 0, late = pregnant && w <= 6;
        const double bwl = pregnant ? e.nLitterBirthWeight : 0, dp = pregnant ? (21 - w) * 7 : 0;
        // What measures her lactation: none when neither milk nor a litter gain is given; while the lambs
        // suckle, the litter unless a larger yield than the one it stands for is typed; else the milk.
        const double perLitre = 0.686 * (0.0071 * e.nMilkFat + 0.0043 * e.nMilkProtein + 0.2224);
        const double elLitter = std::max(0.0, -0.0274 * gl * dim - 0.0007 * dim + 3.66 * gl + 0.0602);
        const double plLitter = std::max(0.0, -3.22 * gl * dim - 0.018 * dim + 420 * gl + 4.64);
        const bool suckling = !e.lLambsWeaned && gl > 0;
        const double litterMilk = suckling ? round2(elLitter / perLitre) : 0;
        enum { None, Litter, Milk } measure = None;
        if (e.nMilkYield <= 0 && gl <= 0)
            measure = None;
        else if (suckling && e.nMilkYield <= litterMilk)
            measure = Litter;
        else
            measure = Milk;
        const double el = measure == Litter ? elLitter : measure == Milk ? e.nMilkYield * perLitre : 0;
        // A larger yield typed beside a suckling litter never gives less protein than the litter's gain.
        const double plMilk = e.nMilkYield * e.nMilkProtein / 0.58;
        const double pl = measure == Litter ? plLitter
                          : measure == Milk ? (suckling ? std::max(plMilk, plLitter) : plMilk)
                                            : 0;
        const double my = measure == Litter ? litterMilk : e.nMilkYield;
        const bool growing = e.nDailyGain > 0 && dp <= 100;
        Oracle o{};
        o.milk = my;
        o.ufl = 0.0345 * std::pow(lw, 0.75) +
                (late ? -0.0145 * w * bwl + 0.0896 * bwl - 0.0096 * w + 0.0751 : 0) + el +
                (growing ? 0.28 * e.nDailyGain / 100 : 0);
        const double dmi = 0.0209 * lw;
        o.pdi = dmi * 0.5 * (5.7 + 0.074 * 402.6) / 0.58 + 0.312 * lw + 0.2 * std::pow(lw, 0.6) / 0.58 +
                0.22 * std::pow(lw, 0.75) / 0.58 +
                (late ? std::max(0.0, -1.28 * w * bwl + 12.6 * bwl - 3.41 * w + 17.6) : 0) + pl +
                (growing ? 0.13 * e.nDailyGain / 0.58 : 0);
        const double size = std::pow(e.nMatureWeight / lw, 0.28), adgKg = e.nDailyGain / 1000;
        o.caAbs = 0.67 * dmi + 0.025 * lw + (6.75 * size + 1.2) * adgKg +
                  (late ? (0.0093 * w * w - 0.127 * w + 0.571) * bwl + 0.263 : 0) + 1.9 * my;
        o.pAbs = 0.905 * dmi + 0.002 * lw + 0.3 + (3.19 * size + 1.2) * adgKg +
                 (late ? (-0.03 * w + 0.24) * bwl - 0.04 * w + 0.33 : 0) + 1.5 * my;
        o.ca = round2(o.caAbs / 0.4);
        o.p = round2(o.pAbs / 0.6);
        const bool milk = my > 0;
        o.mgAbs = 0.014 * lw + 0.4 * adgKg + (late ? 0.03 : 0) + (milk ? 0.18 * my : 0);
        o.k = (milk ? 0.115 : 0.07) * lw + 1.8 * adgKg + (late ? 0.2 : 0) + 1.4 * my;
        o.na = (milk ? 0.038 : 0.015) * lw + 0.9 * adgKg + (late ? 0.3 : 0) + 0.45 * my;
        o.cl = 0.058 * lw + 0.7 * adgKg + (late ? 0.4 : 0) + (milk ? 0.15 : 0);
        o.mg = round2(o.mgAbs / (0.456 - 0.004 * o.k / dmi));
        o.vitA = (333 + (late ? 152 : 0) + (milk ? 178 : 0)) * lw;
        o.vitD = 1000 * dmi;
        o.vitE = (10 + (late ? 6 : 0) + (milk ? 6 : 0)) * lw;
        const double base = (0.1 - 0.01 * e.nBodyCondition) * std::pow(lw, 0.75);
        o.uem = base;
        const double week = std::round(dim / 7);
        const auto byWeek = [&](double g) {
            return week >= 1 && week <= 3  ? 0.8 * (3 * g + base)
                   : week > 3 && week <= 6 ? 3 * g + base
                                           : base - 0.027 * dim * g + 3.244 * g - 0.001 * dim;
        };
        const double pregnancyRule = base + 0.0503 * e.nLitterBirthWeight - 0.152 * e.nLitterSize;
        const bool weeks = week >= 1 && week <= 20;
        // The gain a typed yield stands for on a day: its lactation energy by the litter-gain equation
        // equal to the milk's.
        const auto milkGain = [&](double day) {
            const double exact = (e.nMilkYield * perLitre + 0.0007 * day - 0.0602) / (3.66 - 0.0274 * day);
            return std::clamp(std::round(exact * 1000) / 1000, 0.0, 2.0);
        };
        if (measure == Litter && my > 0) {
            if (weeks) o.uem = byWeek(gl);
        } else if (measure == Milk && e.nMilkYield > 0) {
            // Her typed yield: from week 4 the rule of weeks 7 to 20 on day 60 at its day-60 gain; in
            // weeks 1 to 3 the early rule at her own day's gain, not above that; never below the base.
            const double g60 = milkGain(60);
            const double daySixty = base - 0.027 * 60 * g60 + 3.244 * g60 - 0.06;
            if (week >= 4) o.uem = std::max(daySixty, base);
            if (week >= 1 && week <= 3)
                o.uem = std::max(std::min(0.8 * (3 * milkGain(dim) + base), daySixty), base);
            if (dp > 100) o.uem = std::max(o.uem, pregnancyRule);
            if (gl > 0 && weeks) o.uem = std::max(o.uem, byWeek(gl));
        } else if (dp > 100) {
            o.uem = pregnancyRule;
        }
        return o;
    };

    struct Stage {
        std::string name;
        InraEweInputs in;
    };
    std::vector<Stage> stages;
    const auto ewe = [] {
        auto in = housedEwe();
        in.nMatureWeight = 70;
        in.nBodyCondition = 3;
        in.nLitterBirthWeight = 8;
        return in;
    };
    stages.push_back({"open", ewe()});
    for (const double weeks : {15, 7, 6, 3, 1}) {
        auto in = ewe();
        in.nWeeksToLambing = weeks;
        in.nDailyGain = 50;
        stages.push_back({"pregnant, " + formatFixed(weeks, 0) + " weeks to lambing", in});
    }
    auto dry = ewe();
    dry.nDaysInMilk = 20;
    dry.lLambsWeaned = true;
    stages.push_back({"lambed, dry", dry});
    for (const double gain : {0.01, 0.4})
        for (const double day : {20, 56, 98, 140})
            for (const double milk : {0.0, 2.0}) {
                auto in = ewe();
                in.nLitterGain = gain;
                in.nDaysInMilk = day;
                in.nMilkYield = milk;
                stages.push_back({"suckling, gain " + formatFixed(gain, 2) + ", day " + formatFixed(day, 0) +
                                      ", milk " + formatFixed(milk, 2),
                                  in});
            }
    auto milked = ewe();
    milked.nMilkYield = 2;
    milked.nDaysInMilk = 60;
    stages.push_back({"milked, no litter gain", milked});
    auto weaned = milked;
    weaned.lLambsWeaned = true;
    weaned.nLitterGain = 0.3;
    stages.push_back({"milked, lambs weaned", weaned});

    std::size_t fromLitter = 0;
    for (const auto& stage : stages) {
        SCOPED_TRACE(stage.name);
        ASSERT_FALSE(inraEweInputsMessage(stage.in));
        const auto r = computeInraEwe(stage.in);
        const Oracle o = oracle(stage.in);
        const std::pair<double, double> figures[] = {
            {r.nUflTotal, o.ufl}, {r.nPdiTotal, o.pdi}, {r.nCaAbs, o.caAbs},        {r.nCaTotal, o.ca},
            {r.nPAbs, o.pAbs},    {r.nPTotal, o.p},     {r.nMgAbs, o.mgAbs},        {r.nMgTotal, o.mg},
            {r.nPotassium, o.k},  {r.nSodium, o.na},    {r.nChlorine, o.cl},        {r.nVitA, o.vitA},
            {r.nVitD, o.vitD},    {r.nVitE, o.vitE},    {r.nIntakeCapacity, o.uem}, {r.nMilkYield, o.milk}};
        for (std::size_t i = 0; i < std::size(figures); ++i)
            EXPECT_NEAR(figures[i].first, figures[i].second, 1e-9) << "figure " << i;
        if (!r.lMilkFromLitterGain) continue;
        // The same ewe with that yield typed: the same figures, cell for cell.
        ++fromLitter;
        auto typed = stage.in;
        typed.nMilkYield = r.nMilkYield;
        const auto t = computeInraEwe(typed);
        if (r.nMilkYield > 0) {
            const auto rows = inraEweRequirementSet(r).rows, typedRows = inraEweRequirementSet(t).rows;
            for (std::size_t i = 0; i < rows.size(); ++i)
                EXPECT_EQ(rows[i].lower + rows[i].upper, typedRows[i].lower + typedRows[i].upper)
                    << trimText(rows[i].name);
        }
    }
    // Of the eight suckling without milk typed, three stand for no milk: a litter gaining 0.01 kg/d on
    // days 98 and 140 (0.0014 and 0 UFL) and one gaining 0.40 kg/d on day 140 (0 UFL).
    EXPECT_EQ(fromLitter, 5u);
}

// What the ewe's model refuses, each beside the nearest value it takes: the message names the input the
// form puts its focus on. Everything else as the housed 60 kg ewe.
TEST(InraEwe, InputsRefused) {
    using F = InraEweField;
    struct Case {
        const char* name;
        void (*set)(InraEweInputs&);
        std::optional<InraEweField> refused;  // nothing: taken
        const char* text;                     // a part of the message
    };
    const Case cases[] = {
        {"housed", [](InraEweInputs&) {}, std::nullopt, ""},
        {"weight 0", [](InraEweInputs& in) { in.nLiveWeight = 0; }, F::LiveWeight,
         "Canlı ağırlık (kg) 20 ile 150 arasında olmalıdır!"},
        {"weight 20", [](InraEweInputs& in) { in.nLiveWeight = 20; }, std::nullopt, ""},
        {"a litter gaining 10 kg/d", [](InraEweInputs& in) { in.nLitterGain = 10; }, F::LitterGain,
         "Ort. batın ağırlık artışı (kg/gün) 0 ile 2 arasında olmalıdır!"},
        {"milk fat as a percentage",
         [](InraEweInputs& in) {
             in.nMilkYield = 1.5;
             in.nMilkFat = 7.9;
         },
         F::MilkFat,
         "Süt yağı (g/lit) 20 ile 150 arasında olmalıdır! Bu alan g/lit cinsindendir: %7.9 = 79 g/lit."},
        // A field the ewe as typed does not read is not held to its range: a dry ewe's milk fat and
        // protein. A text that is no number (NaN) is still refused. A litter of a ewe without lambs
        // contradicts her litter size.
        {"a dry ewe's milk fat 0", [](InraEweInputs& in) { in.nMilkFat = in.nMilkProtein = 0; }, std::nullopt,
         ""},
        {"a dry ewe's milk fat 1.2.3",
         [](InraEweInputs& in) { in.nMilkFat = std::numeric_limits<double>::quiet_NaN(); }, F::MilkFat,
         "Süt yağı (g/lit) 20 ile 150 arasında olmalıdır!"},
        {"no lambs, a litter gaining 10 kg/d",
         [](InraEweInputs& in) {
             in.nLitterSize = 0;
             in.nLitterGain = 10;
         },
         F::LitterGain, "batında kuzu sayısı 0 iken 0 olmalı ya da boş bırakılmalıdır: 10"},
        {"condition 5", [](InraEweInputs& in) { in.nBodyCondition = 5; }, std::nullopt, ""},
        {"condition 5.1", [](InraEweInputs& in) { in.nBodyCondition = 5.1; }, F::Condition,
         "Vücut kondisyon skoru (0-5) 0 ile 5 arasında olmalıdır!"},
        {"condition 25", [](InraEweInputs& in) { in.nBodyCondition = 25; }, F::Condition,
         "Vücut kondisyon skoru (0-5) 0 ile 5 arasında olmalıdır!"},
        {"21 weeks to lambing", [](InraEweInputs& in) { in.nWeeksToLambing = 21; }, std::nullopt, ""},
        {"21.5 weeks to lambing", [](InraEweInputs& in) { in.nWeeksToLambing = 21.5; }, F::WeeksToLambing,
         "Doğuma kalan süre (hafta) 0 ile 21 arasında olmalıdır!"},
        {"-3 weeks to lambing", [](InraEweInputs& in) { in.nWeeksToLambing = -3; }, F::WeeksToLambing,
         "Doğuma kalan süre (hafta) 0 ile 21 arasında olmalıdır!"},
        // 30 kg at condition 5, 100 days or more pregnant, no litter weight: 0.05 × 30^0.75 − 0.152 × lambs,
        // 0.033 UEM with 4 lambs, −0.119 with 5.
        {"4 lambs, 30 kg, condition 5",
         [](InraEweInputs& in) {
             in.nLiveWeight = 30, in.nBodyCondition = 5, in.nWeeksToLambing = 5, in.nLitterBirthWeight = 0;
             in.nLitterSize = 4;
         },
         std::nullopt, ""},
        {"5 lambs, 30 kg, condition 5",
         [](InraEweInputs& in) {
             in.nLiveWeight = 30, in.nBodyCondition = 5, in.nWeeksToLambing = 5, in.nLitterBirthWeight = 0;
             in.nLitterSize = 5;
         },
         F::LitterSize,
         "Bu girdilerle tüketim kapasitesi -0.12 UEM/Gün çıkıyor: sıfır ya da eksi bir değer rasyona sınır "
         "olamaz.\n\nCanlı ağırlık 30 kg, vücut kondisyon skoru 5, doğumda batın ağırlığı 0 kg, batında kuzu "
         "sayısı 5: "
         "bu değerleri kontrol ediniz!"},
        // Suckling on day 132 with a litter gaining 2 kg/d, which stands for 0.08 l (0.05 l typed is less):
        // 0.641 − 0.027 × 132 × 2 + 3.244 × 2 − 0.132.
        {"suckling, litter gaining 2 kg/d",
         [](InraEweInputs& in) {
             in.nLiveWeight = 30, in.nBodyCondition = 5, in.nMilkYield = 0.05, in.nDaysInMilk = 132;
             in.nLitterGain = 2;
         },
         F::LitterGain, "-0.13 UEM/Gün çıkıyor"},
        // 1 l typed on day 140, where that litter's lactation energy has fallen to 0: her milk measures
        // her lactation, and its capacity is never below the base.
        {"milked, litter gaining 2 kg/d",
         [](InraEweInputs& in) {
             in.nLiveWeight = 30, in.nBodyCondition = 5, in.nMilkYield = 1, in.nDaysInMilk = 140;
             in.nLitterGain = 2;
         },
         std::nullopt, ""},
        // 60 kg giving 200 l would take K 287.1 g against an intake of 1.254 kg, the magnesium coefficient
        // 0.456 − 0.004 × 229 below 0: no ewe gives that much.
        {"200 l of milk", [](InraEweInputs& in) { in.nMilkYield = 200; }, F::MilkYield,
         "Süt verimi (lit/gün) 0 ile 8 arasında olmalıdır!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto in = housedEwe();
        c.set(in);
        const auto message = inraEweInputsMessage(in);
        ASSERT_EQ(message.has_value(), c.refused.has_value());
        if (!message) {
            EXPECT_GT(computeInraEwe(in).nIntakeCapacity, 0);
            continue;
        }
        EXPECT_EQ(message->field, *c.refused);
        EXPECT_NE(message->text.find(c.text), std::string::npos) << message->text;
    }
}

// A ewe without lambs in her litter is not pregnant and suckles none: weeks to lambing, a litter birth
// weight and a litter gain of 0 are taken (and left blank, not asked for), while any of them above 0
// contradicts her litter size and is refused by name, never dropped from her needs unsaid (a week to
// lambing with a 9 kg litter once took UFL 1.825 down to 1.149 without a word).
TEST(InraEwe, ALitterOfNoneTakesNoLitterAndRefusesOne) {
    using F = InraEweField;
    struct Case {
        double weeks, weight, gain;
        std::optional<F> refused;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, 0, std::nullopt, ""},
        {1, 9, 0, F::WeeksToLambing,
         "Doğuma kalan süre (hafta), batında kuzu sayısı 0 iken 0 olmalı ya da boş bırakılmalıdır: 1"},
        {0, 9, 0, F::LitterWeight,
         "Doğumda batın ağırlığı (kg), batında kuzu sayısı 0 iken 0 olmalı ya da boş bırakılmalıdır: 9"},
        {0, 0, 0.4, F::LitterGain,
         "Ort. batın ağırlık artışı (kg/gün), batında kuzu sayısı 0 iken 0 olmalı ya da boş bırakılmalıdır: "
         "0.4"},
        // Past its range the litter's weight is refused as contradicting the size all the same.
        {0, 99, 0, F::LitterWeight, "batında kuzu sayısı 0 iken 0 olmalı ya da boş bırakılmalıdır: 99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto in = housedEwe();
        in.nLitterSize = 0;
        in.nMilkYield = 1.5;
        in.nDaysInMilk = 20;
        in.nWeeksToLambing = c.weeks;
        in.nLitterBirthWeight = c.weight;
        in.nLitterGain = c.gain;
        const auto message = inraEweInputsMessage(in);
        ASSERT_EQ(message.has_value(), c.refused.has_value());
        if (!message) continue;
        EXPECT_EQ(message->field, *c.refused);
        EXPECT_NE(message->text.find(c.text), std::string::npos) << message->text;
    }
    // Which of the three a blank leaves to 0, and which the range check holds, by the litter size.
    for (const double lambs : {0.0, 2.0}) {
        auto in = housedEwe();
        in.nLitterSize = lambs;
        for (const auto& f : inraEweFields(in)) {
            if (f.field == F::WeeksToLambing) {
                EXPECT_TRUE(f.read);
                EXPECT_EQ(f.blankTaken, lambs == 0);
            }
            if (f.field == F::LitterWeight || f.field == F::LitterGain) {
                EXPECT_EQ(f.read, lambs > 0);
                EXPECT_FALSE(f.blankTaken);
            }
        }
    }
}

// The ewe's litter and grazing choose figures: a 65 kg ewe three weeks before lambing needs 1.08, 1.27 or
// 1.45 UFL for a litter of 4, 8 or 12 kg, and her report and description say which; the distances of
// "Fazla" follow the class.
TEST(InraEwe, ReportAndDescriptionShowHerLitterAndGrazing) {
    struct Case {
        double litterWeight;
        double energy;
        const char* line;  // the description's
        const char* cell;  // the report's, right-aligned in 8
    };
    const Case cases[] = {
        {4, 1.0205, "DOĞUMDA BATIN AĞIRLIĞI (Kg): 4.00", "    4.00 (kg)"},
        {8, 1.2049, "DOĞUMDA BATIN AĞIRLIĞI (Kg): 8.00", "    8.00 (kg)"},
        {12, 1.3893, "DOĞUMDA BATIN AĞIRLIĞI (Kg): 12.00", "   12.00 (kg)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        InraEweInputs in;
        in.nLiveWeight = 65;
        in.nMatureWeight = 65;
        in.nMilkFat = 79;
        in.nMilkProtein = 62;
        in.nWeeksToLambing = 3;
        in.nLitterBirthWeight = c.litterWeight;
        in.nLitterSize = 2;
        const auto r = computeInraEwe(in);
        // 0.0345 × 65^0.75 + (0.0461 × BWL + 0.0463); dry, she has no lactation term
        EXPECT_NEAR(r.nUflTotal, c.energy, 5e-5);
        const auto set = inraEweRequirementSet(r);
        ASSERT_EQ(set.lines.size(), 15u);
        EXPECT_EQ(set.lines[12], c.line);
        EXPECT_EQ(set.lines[13], "BATINDA KUZU SAYISI (Adet): 2.00");
        EXPECT_EQ(set.lines[14], "OTLAMA MESAFESİ: İçeride");
        const auto lines = test::linesOf(inraEweReport(r, reportClock()));
        ASSERT_EQ(lines.size(), 42u);
        const std::string pad7(7, ' ');
        EXPECT_EQ(lines[19].rfind(pad7 + "DOĞUMDA BATIN AĞIRLIĞI: ", 0), 0u) << lines[19];
        EXPECT_NE(lines[19].find(c.cell), std::string::npos) << lines[19];
        EXPECT_EQ(lines[20].rfind(pad7 + "BATINDA KUZU SAYISI: ", 0), 0u) << lines[20];
        EXPECT_NE(lines[20].find("    2.00 (adet)"), std::string::npos) << lines[20];
        EXPECT_EQ(lines[21].rfind(pad7 + "OTLAMA MESAFESİ: ", 0), 0u) << lines[21];
        EXPECT_NE(lines[21].find(" İçeride"), std::string::npos) << lines[21];
    }

    InraEweInputs far;
    far.nLiveWeight = 65;
    far.cGrazingDistance = InraGrazing::Far;
    far.nVerticalKm = 0.5;
    far.nHorizontalKm = 4;
    const auto r = computeInraEwe(far);
    const auto set = inraEweRequirementSet(r);
    EXPECT_EQ(std::vector<std::string>(set.lines.begin() + 14, set.lines.end()),
              (std::vector<std::string>{"OTLAMA MESAFESİ: Fazla", "DİKEY MESAFE (Km): 0.50",
                                        "YATAY MESAFE (Km): 4.00"}));
    const auto lines = test::linesOf(inraEweReport(r, reportClock()));
    ASSERT_EQ(lines.size(), 44u);
    EXPECT_NE(lines[21].find("   Fazla"), std::string::npos) << lines[21];
    EXPECT_NE(lines[22].find("DİKEY MESAFE: "), std::string::npos) << lines[22];
    EXPECT_NE(lines[22].find("    0.50 (km)"), std::string::npos) << lines[22];
    EXPECT_NE(lines[23].find("YATAY MESAFE: "), std::string::npos) << lines[23];
    EXPECT_NE(lines[23].find("    4.00 (km)"), std::string::npos) << lines[23];
}

TEST(InraEwe, Report) {
    const auto lines = test::linesOf(inraEweReport(computeInraEwe(housedEwe()), reportClock()));
    ASSERT_EQ(lines.size(), 42u);  // head of 7, the animal 15, blank, requirements 18, end mark
    EXPECT_EQ(lines[7].rfind("       SÜT VEREN/EMZİREN KOYUN: ", 0), 0u);
    const std::string* weight = test::findLine(lines, "CANLI AĞIRLIK: ");
    ASSERT_NE(weight, nullptr);
    EXPECT_NE(weight->find("   60.00 (kg)"), std::string::npos);
    const std::string* ca = test::findLine(lines, "KALSİYUM İHTİYACI (Ca): ");
    ASSERT_NE(ca, nullptr);
    EXPECT_NE(ca->find("    5.85 (g/Gün)"), std::string::npos);
    // She gives no milk: its fat and protein (the form's 79 and 62) chose nothing, and say so.
    for (const char* label : {"SÜT YAĞ İÇERİĞİ:", "SÜT PROTEİN İÇERİĞİ:"}) {
        const std::string* line = test::findLine(lines, label);
        ASSERT_NE(line, nullptr) << label;
        EXPECT_NE(line->find(" süt yok"), std::string::npos) << *line;
        EXPECT_EQ(line->find("79"), std::string::npos) << *line;
    }
    const auto set = inraEweRequirementSet(computeInraEwe(housedEwe()));
    EXPECT_EQ(set.lines[6], "SÜT YAĞ TESTİ (g/Lit): süt yok");
    EXPECT_EQ(set.lines[7], "SÜT PROTEİNİ (g/Lit): süt yok");
    // Neither gaining nor in milk, she reads no mature weight and no days in milk (their boxes greyed):
    // no figure is printed for them.
    EXPECT_EQ(set.lines[3], "ERGİN AĞIRLIK (Kg): —");
    EXPECT_EQ(set.lines[8], "LAK. GÜN SAYISI (Gün): —");
    for (const char* label : {"ERGİN AĞIRLIK: ", "LAKTASYON GÜN SAYISI: "}) {
        const std::string* line = test::findLine(lines, label);
        ASSERT_NE(line, nullptr) << label;
        EXPECT_NE(line->find("       —"), std::string::npos) << *line;
        EXPECT_EQ(line->find_first_of("0123456789"), std::string::npos) << *line;
    }
    const std::string* score = test::findLine(lines, "VÜCUT KONDİSYON SKORU: ");
    ASSERT_NE(score, nullptr);
    EXPECT_NE(score->find("(0-5)"), std::string::npos) << *score;
    // Her intake capacity is written in sheep fill units, as her capacity row limits them.
    const std::string* capacity = test::findLine(lines, "TÜKETİM KAPASİTESİ (UEM): ");
    ASSERT_NE(capacity, nullptr);
    EXPECT_NE(capacity->find("    2.16 (UEM/Gün)"), std::string::npos) << *capacity;
    EXPECT_FALSE(test::findLine(lines, "TÜKETİM KAPASİTESİ (UEL)"));
}

// Late in a suckling the litter-gain energy falls to 0 and stands for no milk: with 0 typed nothing is
// said to be taken from the litter, her milk's fat and protein choose nothing (not asked for, "süt yok").
TEST(InraEwe, ALitterGainStandingForNoMilkTakesNone) {
    auto in = housedEwe();
    in.nLitterGain = 0.01;
    in.nDaysInMilk = 140;
    const auto r = computeInraEwe(in);
    EXPECT_EQ(r.nUflLactation, 0);
    EXPECT_FALSE(r.lMilkFromLitterGain);
    EXPECT_EQ(r.nMilkYield, 0);
    EXPECT_FALSE(inraEweReads(InraEweField::MilkFat, in));
    EXPECT_FALSE(inraEweReads(InraEweField::MilkProtein, in));
    EXPECT_TRUE(inraEweReads(InraEweField::DaysInMilk, in));
    const auto set = inraEweRequirementSet(r);
    EXPECT_EQ(set.lines[5], "SÜT VERİMİ (lit/gün): 0.000");
    EXPECT_EQ(set.lines[6], "SÜT YAĞ TESTİ (g/Lit): süt yok");
    const auto report = inraEweReport(r, reportClock());
    EXPECT_EQ(report.find("alındı"), std::string::npos);
    EXPECT_EQ(report.find("girilmedi"), std::string::npos);
    // Blank fat and protein are taken for her.
    in.nMilkFat = in.nMilkProtein = 0;
    EXPECT_FALSE(inraEweInputsMessage(in));
}

// Days in milk, weaned or not, weeks to lambing and the litter's gain choose the ewe's lactation and
// pregnancy figures: the report and the animal description show them beside the milk.
TEST(InraEwe, ReportAndDescriptionShowWhatChoseTheFigures) {
    auto in = housedEwe();
    in.nMilkYield = 2;
    in.nMilkFat = 70;
    in.nMilkProtein = 55;
    in.nDaysInMilk = 60;
    in.nLitterGain = 0.35;
    in.nWeeksToLambing = 10;
    in.nLitterBirthWeight = 8;
    struct Case {
        bool weaned;
        const char* weanedLine;  // the description's
        const char* weanedCell;  // the report's, right-aligned in 8
    };
    for (const Case& c : {Case{false, "KUZULAR SÜTTEN KESİLDİ: Hayır", "   Hayır"},
                          Case{true, "KUZULAR SÜTTEN KESİLDİ: Evet", "    Evet"}}) {
        SCOPED_TRACE(c.weanedLine);
        in.lLambsWeaned = c.weaned;
        const auto r = computeInraEwe(in);
        const auto set = inraEweRequirementSet(r);
        // Her milk measures her lactation, her lambs weaned or her 2 l above the 1.10 l her litter's gain
        // stands for: the gain her 2 l stand for on day 60 chooses her capacity, above the week rule at
        // the litter gain typed beside it, and is said on a line of its own.
        constexpr std::size_t capacityLine = 1;
        ASSERT_EQ(set.lines.size(), 15u + capacityLine);
        EXPECT_EQ(set.lines.back(),
                  "Kapasite: süt veriminin karşılığı batın artışı 0.642 kg/gün, 60. gün okunuşuyla");
        EXPECT_EQ(set.lines[7], "SÜT PROTEİNİ (g/Lit): 55.00");
        EXPECT_EQ(set.lines[8], "LAK. GÜN SAYISI (Gün): 60.0");
        EXPECT_EQ(set.lines[9], c.weanedLine);
        EXPECT_EQ(set.lines[10], "DOĞUMA KALAN SÜRE (Hafta): 10.0");
        EXPECT_EQ(set.lines[11], "BATIN ARTIŞI (Kg/Gün): 0.350");

        const auto lines = test::linesOf(inraEweReport(r, reportClock()));
        ASSERT_EQ(lines.size(), 42u + capacityLine);
        // The four follow the milk's protein, in the report's value-line format.
        const std::string pad7(7, ' ');
        EXPECT_EQ(lines[14].rfind(pad7 + "SÜT PROTEİN İÇERİĞİ:", 0), 0u) << lines[14];
        EXPECT_EQ(lines[15].rfind(pad7 + "LAKTASYON GÜN SAYISI: ", 0), 0u) << lines[15];
        EXPECT_NE(lines[15].find("   60.00 (gün)"), std::string::npos) << lines[15];
        EXPECT_EQ(lines[16].rfind(pad7 + "KUZULAR SÜTTEN KESİLDİ: ", 0), 0u) << lines[16];
        EXPECT_NE(lines[16].find(c.weanedCell), std::string::npos) << lines[16];
        EXPECT_EQ(lines[17].rfind(pad7 + "DOĞUMA KALAN SÜRE: ", 0), 0u) << lines[17];
        EXPECT_NE(lines[17].find("   10.00 (hafta)"), std::string::npos) << lines[17];
        EXPECT_EQ(lines[18].rfind(pad7 + "BATIN AĞIRLIK ARTIŞI: ", 0), 0u) << lines[18];
        EXPECT_NE(lines[18].find("   0.350 (kg/gün)"), std::string::npos) << lines[18];
        // Values stand in the same column as the milk's.
        const auto column = [](const std::string& line, const char* value) {
            return utf8CharCount(std::string_view(line).substr(0, line.find(value)));
        };
        EXPECT_EQ(column(lines[15], "60.00"), column(lines[14], "55.00"));
        EXPECT_EQ(column(lines[18], "0.350"), column(lines[14], "55.00"));
        EXPECT_EQ(lines[22 + capacityLine].find_first_not_of(' '), std::string::npos);  // before the needs
    }
}

TEST(InraLamb, TableRowsAndTotals) {
    struct Case {
        int weight, gain;
        const char* kmt;
        const char* ufv;
        const char* pdi;
        const char* ca;
        const char* p;
        double caTotal, pTotal;
    };
    const Case cases[] = {
        {15, 100, "      0.520", "      0.480", "     50.000", "      3.250", "      1.670", 3.25, 1.67},
        {40, 400, "      1.650", "      1.540", "    170.000", "      9.750", "      5.000", 9.75, 5.0},
        {20, 300, "      1.020", "      0.970", "    112.000", "      8.000", "      3.670", 8.0, 3.67},
    };
    for (const auto& c : cases) {
        const auto r = computeInraLamb({c.weight, c.gain});
        SCOPED_TRACE(c.weight * 1000 + c.gain);
        EXPECT_DOUBLE_EQ(r.nCaTotal, c.caTotal);
        EXPECT_DOUBLE_EQ(r.nPTotal, c.pTotal);
        const auto set = inraLambRequirementSet(r);
        ASSERT_EQ(set.rows.size(), 9u);
        EXPECT_EQ(set.rows[0].lower, c.kmt);
        EXPECT_EQ(set.rows[2].name, "UFV            ");
        EXPECT_EQ(set.rows[2].unit, "UFV/Gün    ");
        EXPECT_EQ(set.rows[2].lower, c.ufv);
        EXPECT_EQ(set.rows[3].lower, c.pdi);
        EXPECT_EQ(set.rows[5].lower, c.ca);
        EXPECT_EQ(set.rows[7].lower, c.p);
        for (const auto& row : set.rows) {
            EXPECT_EQ(row.fixed, std::string(11, ' '));  // never fixed nor upper
            EXPECT_EQ(row.upper, std::string(11, ' '));
        }
    }
}

TEST(InraLamb, GainsFollowTheWeight) {
    EXPECT_EQ(inraLambTable().size(), 32u);
    EXPECT_EQ(inraLambWeights(), (std::vector<int>{15, 20, 25, 30, 35, 40}));
    EXPECT_EQ(inraLambGains(25), (std::vector<int>{150, 200, 250, 300, 350}));
    EXPECT_EQ(inraLambGains(15), (std::vector<int>{100, 150, 200, 250}));
    EXPECT_TRUE(inraLambGains(17).empty());
    EXPECT_FALSE(inraLambInputsMessage({30, 400}));
    EXPECT_TRUE(inraLambInputsMessage({15, 400}));
}

TEST(InraLamb, LinesAndReport) {
    const auto set = inraLambRequirementSet(computeInraLamb({30, 250}));
    EXPECT_EQ(set.lines, (std::vector<std::string>{"TİPİ: BÜYÜYEN/BESİ KUZU", "CANLI AĞIRLIK (Kg): 30",
                                                   "AĞIRLIK ARTIŞI (g/Gün): 250.0"}));
    const auto lines = test::linesOf(inraLambReport(computeInraLamb({40, 400}), reportClock()));
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[13].rfind("       NET ENERJİ İHTİYACI (UFV): ", 0), 0u);
    EXPECT_NE(lines[13].find("    1.54 (UFV/gün)"), std::string::npos);
    const std::string* pdi = test::findLine(lines, "(PDI)");
    ASSERT_NE(pdi, nullptr);
    EXPECT_NE(pdi->find("  170.00 (g/Gün)"), std::string::npos);
    const std::string* ca = test::findLine(lines, "KALSİYUM İHTİYACI (Ca)");
    ASSERT_NE(ca, nullptr);
    EXPECT_NE(ca->find("    9.75 (g/Gün)"), std::string::npos);
}

TEST(InraLamb, EnergyLandsOnTheRationsUfvNotItsUfl) {
    // Named and in units as the shipped INRA library has them: energy per kg of feed.
    RationProblem p(test::nutrientRation(
        {{"KMT", "Kg/Kg"}, {"UFL", "UF/kg"}, {"UFV", "UF/kg"}, {"PDI", "g/kg"}, {"Ca", "g/kg"}}, {},
        navo::NutrientSystem::Inra));
    test::ScriptedPrompter prompter;
    const auto out = transferRequirements(p, RequirementModelId::InraLamb,
                                          inraLambRequirementSet(computeInraLamb({40, 400})), prompter);
    ASSERT_TRUE(out.transferred);
    EXPECT_EQ(p.nutrientCell(2, NutrientColumn::Lower), "      1.540");
    EXPECT_EQ(p.nutrientCell(1, NutrientColumn::Lower), std::string(11, ' '));
    EXPECT_EQ(p.nutrientCell(3, NutrientColumn::Lower), "    170.000");
    EXPECT_EQ(p.nutrientCell(4, NutrientColumn::Lower), "      9.750");
    EXPECT_EQ(p.nutrientCell(0, NutrientColumn::Lower), "      1.650");
}

}  // namespace
}  // namespace navo
