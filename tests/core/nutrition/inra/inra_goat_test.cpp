// The INRA dairy goat and young goat against hand-checked figures: milk energy and standard milk, the
// pregnancy thresholds, the age curve of a dry open goat, the intake capacity, the growth curves of
// both breeds, and the rows, lines and reports.
#include <gtest/gtest.h>

#include <cmath>

#include "core/nutrition/inra/inra_goat.h"
#include "core/nutrition/inra/inra_young_goat.h"
#include "support/calendar_time.h"
#include "support/report_lines.h"

namespace navo {
namespace {

// Within 1e-4 of a published single-precision figure.
void expectRelative(double actual, double expected) {
    EXPECT_NEAR(actual, expected, std::abs(expected) * 1e-4);
}

std::tm reportClock() {
    return test::calendarTime(2026, 6, 1);
}

InraDairyGoatInputs goat(double milk, double gestDays = 0) {
    InraDairyGoatInputs in;
    in.nAgeMonths = 24;
    in.nLiveWeight = 60;
    in.nMilkYield = milk;
    in.nMilkFat = 38;
    in.nMilkProtein = 34;
    in.nGestDays = gestDays;
    in.nGestNo = 1;
    in.nLactWeek = 8;
    in.nLitterSize = 1;
    return in;
}

TEST(InraDairyGoat, MilkEnergyAndStandardMilk) {
    const auto r = computeInraDairyGoat(goat(3));
    expectRelative(r.nUFLMilk, 1.2399);
    expectRelative(r.nStdMilk, 2.8236);
    EXPECT_NEAR(r.nDMI, 0.0129 * 60 + 0.405 * 3, 1e-12);
    EXPECT_NEAR(r.nPDIMilk, 3 * 34 / 0.5, 1e-12);
    EXPECT_NEAR(r.nUEL, 1.3 + 0.24 * r.nStdMilk, 1e-9);  // week 8, not late pregnant, no ration CP
    auto noProtein = goat(3);
    noProtein.nMilkProtein = 0;
    EXPECT_NEAR(computeInraDairyGoat(noProtein).nUFLMilk, 3 * (0.389 + 0.0056 * 3), 1e-12);
    // A pregnant goat without milk has no standard milk, not 0/0.
    const auto dry = computeInraDairyGoat(goat(0, 60));
    EXPECT_EQ(dry.nStdMilk, 0);
    EXPECT_FALSE(std::isnan(dry.nUEL));
}

TEST(InraDairyGoat, PregnancyThresholds) {
    struct Case {
        double days;
        bool energy, late;
    };
    const Case cases[] = {{89, false, false}, {90, true, false}, {105, true, false}, {106, true, true}};
    for (const auto& c : cases) {
        const auto r = computeInraDairyGoat(goat(2, c.days));
        SCOPED_TRACE(c.days);
        EXPECT_EQ(r.nUFLPreg > 0, c.energy);
        EXPECT_NEAR(r.nVitE, (10 + (c.late ? 5 : 0) + 6) * 60, 1e-9);
        EXPECT_NEAR(r.nMgAbs, 0.014 * 60 + (c.late ? 0.05 : 0) + 0.3, 1e-12);
    }
    EXPECT_NEAR(computeInraDairyGoat(goat(2)).nWeeksToKidding, 21.1, 1e-12);
}

TEST(InraDairyGoat, DryOpenGoatFollowsTheAgeCurve) {
    struct Case {
        InraGoatBreed breed;
        double ufl;
    };
    for (const auto& c : {Case{InraGoatBreed::Alpine, 0.98265}, Case{InraGoatBreed::Saanen, 1.11034}}) {
        auto in = goat(0);
        in.cBreed = c.breed;
        const auto r = computeInraDairyGoat(in);
        SCOPED_TRACE(inraGoatBreedName(c.breed));
        expectRelative(r.nUFL, c.ufl);
        EXPECT_EQ(r.nUFLMaint, 0);
        EXPECT_EQ(r.nUFLGrowth, 0);
        EXPECT_NEAR(r.nCaAbs, 2.52 * r.nUFL, 1e-12);
        EXPECT_FALSE(std::isnan(r.nUEL));
        EXPECT_GT(r.nPDI, 0);
    }
    // The curve rises towards its plateau with age, never past it.
    auto old = goat(0);
    old.nAgeMonths = 120;
    EXPECT_LT(computeInraDairyGoat(old).nUFL, 1.02);
}

TEST(InraDairyGoat, IntakeCapacity) {
    auto open = goat(3);
    open.nGestNo = 0;
    expectRelative(computeInraDairyGoat(open).nUEL, 1.7247);
    auto small = goat(0, 60);  // 45 kg counts as 60 kg, the rows keep 45
    small.nLiveWeight = 45;
    small.nLactWeek = 0;  // dry: falls back to 0.08 × 60^0.75
    const auto r = computeInraDairyGoat(small);
    EXPECT_NEAR(r.nUEL, 0.08 * std::pow(60, 0.75), 1e-12);
    EXPECT_EQ(inraDairyGoatRequirementSet(r).lines[1], "CANLI AĞIRLIK (Kg): 45");
    auto cp = goat(3);
    cp.nRationCP = 100;  // taken as 150
    EXPECT_NEAR(computeInraDairyGoat(cp).nUEL / computeInraDairyGoat(goat(3)).nUEL, 1.014, 1e-12);
}

TEST(InraDairyGoat, YoungGoatsEatByMetabolicWeight) {
    auto young = goat(3);
    young.nAgeMonths = 12;
    EXPECT_NEAR(computeInraDairyGoat(young).nDMI, 0.065 * std::pow(60, 0.75), 1e-12);
    young.nAgeMonths = 13;
    EXPECT_NEAR(computeInraDairyGoat(young).nDMI, 0.0129 * 60 + 0.405 * 3, 1e-12);
}

TEST(InraDairyGoat, RowsAndReport) {
    const auto r = computeInraDairyGoat(goat(3));
    const auto set = inraDairyGoatRequirementSet(r);
    ASSERT_EQ(set.rows.size(), 19u);
    ASSERT_EQ(set.lines.size(), 5u);
    EXPECT_EQ(set.rows[2].name, "UEL            ");
    EXPECT_NE(set.rows[2].upper, std::string(11, ' '));  // the capacity is the only upper limit
    EXPECT_EQ(set.rows[2].lower, std::string(11, ' '));
    EXPECT_EQ(set.rows[14].name, "MG             ");
    EXPECT_EQ(set.rows[18].name, "DCAD           ");
    EXPECT_EQ(set.lines[3], "SÜT YAĞ TESTİ (g/Lit): 38.00");
    const auto lines = test::linesOf(inraDairyGoatReport(r, reportClock()));
    ASSERT_EQ(lines.size(), 34u);
    const std::string* age = test::findLine(lines, "YAŞ: ");
    ASSERT_NE(age, nullptr);
    EXPECT_NE(age->find("   24.00 (Ay)"), std::string::npos);
    const std::string* breed = test::findLine(lines, "REFERANS IRK: ");
    ASSERT_NE(breed, nullptr);
    EXPECT_NE(breed->find("  Alpine"), std::string::npos);
}

TEST(InraDairyGoat, ZeroWeightRefused) {
    auto in = goat(3);
    EXPECT_FALSE(inraDairyGoatInputsMessage(in));
    in.nLiveWeight = 0;
    EXPECT_TRUE(inraDairyGoatInputsMessage(in));
}

InraYoungGoatInputs kid(InraGoatBreed breed) {
    return {.nAgeMonths = 4, .nLiveWeight = 20, .nDailyGain = 0.1, .nAdultWeight = 60, .cBreed = breed};
}

TEST(InraYoungGoat, WorkedExampleForBothBreeds) {
    const auto a = computeInraYoungGoat(kid(InraGoatBreed::Alpine));
    expectRelative(a.nUFL, 0.59893);
    expectRelative(a.nDMI, 0.61473);
    expectRelative(a.nPDI, 68.431);
    expectRelative(a.nCaAbs, 1.5300);
    expectRelative(a.nPAbs, 1.4502);
    EXPECT_DOUBLE_EQ(a.nCa, 3.82);
    EXPECT_DOUBLE_EQ(a.nP, 2.42);
    expectRelative(a.nUEL, 0.75659);
    const auto s = computeInraYoungGoat(kid(InraGoatBreed::Saanen));
    expectRelative(s.nUFL, 0.62064);
    expectRelative(s.nPDI, 72.387);
    EXPECT_EQ(s.nCaAbs, a.nCaAbs);
}

TEST(InraYoungGoat, RowsLinesAndReport) {
    auto in = kid(InraGoatBreed::Alpine);
    in.cSex = InraGoatSex::Male;
    const auto r = computeInraYoungGoat(in);
    const auto set = inraYoungGoatRequirementSet(r);
    ASSERT_EQ(set.rows.size(), 10u);
    EXPECT_EQ(set.rows[0].fixed, "      0.610");  // the intake is fixed
    EXPECT_EQ(set.rows[2].upper, "      0.760");
    EXPECT_EQ(set.rows[6].name, "CAABS          ");
    EXPECT_EQ(set.rows[6].lower, "      1.500");
    EXPECT_EQ(set.lines, (std::vector<std::string>{"TİPİ: GENÇ/BÜYÜYEN OĞLAK/ÇEBİÇ", "REFERANS IRK: Alpine",
                                                   "CİNSİYET: Erkek", "CANLI AĞIRLIK (Kg): 20",
                                                   "AĞIRLIK ARTIŞI (Kg/gün): 0.100"}));
    const auto lines = test::linesOf(inraYoungGoatReport(r, reportClock()));
    ASSERT_EQ(lines.size(), 23u);
    const std::string* ca = test::findLine(lines, "KALSİYUM İHTİYACI (Ca)");
    ASSERT_NE(ca, nullptr);
    EXPECT_NE(ca->find("   3.820 (g/Gün)"), std::string::npos);
    EXPECT_TRUE(inraYoungGoatInputsMessage({.nLiveWeight = 0, .nAdultWeight = 60}));
    EXPECT_FALSE(inraYoungGoatInputsMessage(in));
}

}  // namespace
}  // namespace navo
