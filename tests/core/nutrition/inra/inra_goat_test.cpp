// The INRA dairy goat and young goat against hand-checked figures: milk energy and standard milk, the
// pregnancy thresholds, the age curve of a dry open goat and her maintenance floor, the intake capacity
// and its lactation weeks, the growth curves of both breeds, and the rows, lines and reports.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    // The milk's energy at 0.389 UFL a kilogram: 1.2399 / 0.389.
    expectRelative(r.nStdMilk, 3.18740);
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

// A richer milk is more standard milk and raises her capacity: 3 kg in week 10, no ration protein typed.
TEST(InraDairyGoat, StandardMilkAndCapacityRiseWithFatAndProtein) {
    struct Case {
        double fat, protein, stdMilk, capacity;
    };
    const Case cases[] = {{35, 31, 3.0, 2.020}, {38, 34, 3.18740, 2.06498}, {45, 35, 3.49049, 2.13772}};
    double before = 0;
    for (const auto& c : cases) {
        auto in = goat(3);
        in.nLactWeek = 10;
        in.nMilkFat = c.fat;
        in.nMilkProtein = c.protein;
        const auto r = computeInraDairyGoat(in);
        SCOPED_TRACE(c.fat);
        expectRelative(r.nStdMilk, c.stdMilk);
        expectRelative(r.nUEL, c.capacity);
        EXPECT_GT(r.nUEL, before);
        before = r.nUEL;
    }
}

// The lactation factor of weeks 1 to 5 is read at the week rounded to a whole number; past week 5 it is
// 1; a week that rounds to 0 keeps the dry fallback. A 60 kg goat giving 5 kg at 38/34 g/kg.
TEST(InraDairyGoat, LactationWeekIsReadWhole) {
    const auto capacity = [](double week) {
        auto in = goat(5);
        in.nLactWeek = week;
        return computeInraDairyGoat(in).nUEL;
    };
    const double full = 1.3 + 0.24 * 5 * (0.389 + 0.0052 * 3 + 0.0029 * 3) / 0.389;
    struct Case {
        double week, factor;
    };
    const Case cases[] = {{0.5, 0.72}, {1, 0.72}, {1.49, 0.72}, {2.5, 0.92}, {4, 0.95}, {4.43, 0.95},
                          {4.5, 0.98}, {5, 0.98}, {5.01, 1.0},  {5.3, 1.0},  {10, 1.0}};
    for (const auto& c : cases) EXPECT_NEAR(capacity(c.week), full * c.factor, 1e-12) << c.week;
    EXPECT_EQ(capacity(4.43), capacity(4));
    EXPECT_NEAR(capacity(4), 2.44621, 5e-6);
    EXPECT_NEAR(capacity(5), 2.52346, 5e-6);
    for (double week : {0.0, 0.49}) EXPECT_NEAR(capacity(week), 0.08 * std::pow(60, 0.75), 1e-12) << week;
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
        EXPECT_NEAR(r.nUFLMaint, 0.0406 * std::pow(60, 0.75), 1e-12);  // below the curve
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

// A dry open goat's energy is never below her own maintenance, 0.0406 × BW^0.75: the age curve of a
// goat of 36 months (Alpine 1.0106, Saanen 1.1587 UFL) binds up to about 73 and 87 kg.
TEST(InraDairyGoat, DryOpenGoatIsNeverBelowHerMaintenance) {
    struct Case {
        InraGoatBreed breed;
        double weight, ufl;
    };
    const Case cases[] = {
        {InraGoatBreed::Alpine, 40, 1.01064}, {InraGoatBreed::Alpine, 60, 1.01064},
        {InraGoatBreed::Alpine, 72, 1.01064}, {InraGoatBreed::Alpine, 73, 1.01395},
        {InraGoatBreed::Alpine, 90, 1.18634}, {InraGoatBreed::Saanen, 80, 1.15873},
        {InraGoatBreed::Saanen, 90, 1.18634},
    };
    for (const auto& c : cases) {
        auto in = goat(0);
        in.nAgeMonths = 36;
        in.nLiveWeight = c.weight;
        in.cBreed = c.breed;
        const auto r = computeInraDairyGoat(in);
        SCOPED_TRACE(c.weight);
        expectRelative(r.nUFL, c.ufl);
        EXPECT_GE(r.nUFL, r.nUFLMaint);
        // Her calcium and phosphorus follow the energy.
        EXPECT_NEAR(r.nCaAbs, 2.52 * r.nUFL, 1e-12);
    }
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
    ASSERT_EQ(set.lines.size(), 15u);
    EXPECT_EQ(set.rows[2].name, "UEL            ");
    EXPECT_NE(set.rows[2].upper, std::string(11, ' '));  // the capacity is the only upper limit
    EXPECT_EQ(set.rows[2].lower, std::string(11, ' '));
    EXPECT_EQ(set.rows[14].name, "MG             ");
    EXPECT_EQ(set.rows[18].name, "DCAD           ");
    EXPECT_EQ(set.lines[3], "SÜT YAĞ TESTİ (g/Lit): 38.00");
    const auto lines = test::linesOf(inraDairyGoatReport(r, reportClock()));
    ASSERT_EQ(lines.size(), 42u);
    const std::string* age = test::findLine(lines, "YAŞ: ");
    ASSERT_NE(age, nullptr);
    EXPECT_NE(age->find("   24.00 (Ay)"), std::string::npos);
    const std::string* breed = test::findLine(lines, "REFERANS IRK: ");
    ASSERT_NE(breed, nullptr);
    EXPECT_NE(breed->find("  Alpine"), std::string::npos);
    // A goat's intake capacity stays in cattle fill units, as her capacity row.
    EXPECT_TRUE(test::findLine(lines, "TÜKETİM KAPASİTESİ (UEL): "));
}

// What the dairy goat's model refuses, each beside the nearest value it takes; the message names the
// input the form puts its focus on. Everything else as the 60 kg goat in milk.
TEST(InraDairyGoat, InputsRefused) {
    using G = InraDairyGoatInputs;
    using F = InraDairyGoatField;
    struct Case {
        double G::*input;
        double value;
        std::optional<F> refused;  // nothing: taken
        const char* text;          // a part of the message
    };
    const Case cases[] = {
        {&G::nLiveWeight, 20, std::nullopt, ""},
        {&G::nLiveWeight, 19.9, F::LiveWeight, "Canlı ağırlık (kg) 20 ile 120 arasında olmalıdır!"},
        {&G::nLiveWeight, 6, F::LiveWeight, "Canlı ağırlık (kg) 20 ile 120 arasında olmalıdır!"},  // "6o"
        {&G::nLiveWeight, 0, F::LiveWeight, "Canlı ağırlık (kg) 20 ile 120 arasında olmalıdır!"},
        {&G::nLiveWeight, 120, std::nullopt, ""},
        {&G::nLiveWeight, 120.1, F::LiveWeight, "Canlı ağırlık (kg) 20 ile 120 arasında olmalıdır!"},
        {&G::nMilkYield, 12, std::nullopt, ""},
        {&G::nMilkYield, 12.1, F::MilkYield, "Süt verimi (kg/gün) 0 ile 12 arasında olmalıdır!"},
        {&G::nLactWeek, 104, std::nullopt, ""},
        {&G::nLactWeek, 105, F::LactationWeek, "Laktasyonda (hafta) 0 ile 104 arasında olmalıdır!"},
        {&G::nGestDays, 150, std::nullopt, ""},
        {&G::nGestDays, 151, F::GestationDays,
         "Gebelik süresi (gün) 0 ile 150 arasında olmalıdır! Doğumu geciken keçi için 150 giriniz."},
        // A gain of 130 kg/d would take the magnesium coefficient below 0 (K 0.115 × 60 + 1.8 × 130 +
        // 1.8 × 3 against an intake of 1.989 kg): no goat gains more than half a kilogram.
        {&G::nDailyGain, 0.5, std::nullopt, ""},
        {&G::nDailyGain, 130, F::DailyGain, "CA artışı (kg/gün) 0 ile 0.5 arasında olmalıdır!"},
        {&G::nAgeMonths, 0, F::Age, "Yaş (ay) 6 ile 180 arasında olmalıdır!"},
        {&G::nMilkFat, 3.8, F::MilkFat, "Bu alan g/kg cinsindendir: %3.8 = 38 g/kg."},
        {&G::nMilkProtein, 0, std::nullopt, ""},  // not known
        {&G::nMilkProtein, 3.4, F::MilkProtein, "15 ile 70 arasında olmalıdır!"},
    };
    for (const auto& c : cases) {
        auto in = goat(3);
        in.*c.input = c.value;
        SCOPED_TRACE(c.value);
        const auto refusal = inraDairyGoatInputsMessage(in);
        ASSERT_EQ(refusal.has_value(), c.refused.has_value());
        if (!refusal) continue;
        EXPECT_EQ(refusal->field, *c.refused);
        EXPECT_NE(refusal->text.find(c.text), std::string::npos) << refusal->text;
    }
    // Days of pregnancy with no kids are refused by the kids list, milk with no pregnancy so far by the
    // pregnancies list; a goat neither pregnant nor in milk may have neither, a first pregnancy no
    // kidding before it.
    struct Lists {
        double milk, gestDays;
        int kids, pregnancies;
        std::optional<F> refused;
    };
    const Lists lists[] = {
        {3, 0, 0, 0, F::Pregnancies},  {3, 0, 0, 1, std::nullopt},     {4, 100, 0, 1, F::LitterSize},
        {0, 1, 0, 0, F::LitterSize},   {0, 100, 1, 0, std::nullopt},   {0, 0, 0, 0, std::nullopt},
        {3, 100, 0, 0, F::LitterSize}, {3, 100, 2, 0, F::Pregnancies},
    };
    for (const auto& c : lists) {
        auto in = goat(c.milk, c.gestDays);
        in.nLitterSize = c.kids;
        in.nGestNo = c.pregnancies;
        SCOPED_TRACE(testing::Message() << c.milk << " kg, " << c.gestDays << " days, " << c.kids << " kids, "
                                        << c.pregnancies << " pregnancies");
        const auto refusal = inraDairyGoatInputsMessage(in);
        ASSERT_EQ(refusal.has_value(), c.refused.has_value());
        if (refusal) {
            EXPECT_EQ(refusal->field, *c.refused);
        }
    }
    auto open = goat(4);
    open.nGestNo = 0;
    EXPECT_EQ(inraDairyGoatInputsMessage(open)->text,
              "Gebelik sayısı süt veren keçide 0 olamaz: bu kutu keçinin şimdiye kadarki gebeliklerini "
              "(doğumlarını) sayar, şu anki bir gebeliği değil. Süt veren keçi en az bir kez doğurmuştur: 1, "
              "2 ya da 3 (üç ve daha fazla) seçiniz.");
    auto kidless = goat(0, 145);
    kidless.nLitterSize = 0;
    EXPECT_EQ(inraDairyGoatInputsMessage(kidless)->text,
              "Doğ. oğlak sayısı (adet), gebelik süresi 145 gün iken 0 olamaz: batındaki oğlak sayısını "
              "seçiniz (gebe değilse gebelik süresine 0 yazınız).");

    // A goat giving no milk does not read its fat and protein (0 taken), nor a housed goat its distances.
    auto dry = goat(0);
    dry.nMilkFat = dry.nMilkProtein = 0;
    dry.nHorizDist = 100;
    EXPECT_FALSE(inraDairyGoatInputsMessage(dry));
    dry.lGrazing = true;
    const auto refusal = inraDairyGoatInputsMessage(dry);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->field, F::HorizontalDistance);
}

// Days of pregnancy, kids, pregnancies so far, lactation week, gain, the ration and grazing choose the
// goat's figures: the report and the description name them all. A goat 150 days pregnant with 3 kids
// (her capacity 1.43 UEL: (1.3 + 0.24 × 1.5937) × 0.85) prints what an open one does not.
TEST(InraDairyGoat, ReportAndDescriptionShowWhatChoseTheFigures) {
    auto in = goat(1.5, 150);
    in.nLitterSize = 3;
    in.nGestNo = 3;
    in.nDailyGain = 0.05;
    in.nConcentrate = 0.8;
    in.nRationCP = 160;
    const auto open = computeInraDairyGoat(goat(1.5));
    auto housed = in;
    housed.nConcentrate = 0;
    housed.nRationCP = 0;
    EXPECT_NEAR(computeInraDairyGoat(housed).nUEL, 1.430, 5e-4);
    const auto r = computeInraDairyGoat(in);
    const auto set = inraDairyGoatRequirementSet(r);
    EXPECT_EQ(std::vector<std::string>(set.lines.begin() + 5, set.lines.end()),
              (std::vector<std::string>{"YAŞ (Ay): 24.0", "REFERANS IRK: Alpine",
                                        "AĞIRLIK ARTIŞI (Kg/gün): 0.050", "LAKTASYON HAFTASI: 8.0",
                                        "GEBELİK SÜRESİ (Gün): 150.0", "OĞLAK SAYISI (Adet): 3",
                                        "GEBELİK SAYISI: 3", "KONSANTRE (Kg KM/gün): 0.800",
                                        "RASYON HP (g/Kg KM): 160.0", "OTLAMA DURUMU: İçeride (yok)"}));
    EXPECT_NE(inraDairyGoatRequirementSet(open).lines, set.lines);
    const auto lines = test::linesOf(inraDairyGoatReport(r, reportClock()));
    ASSERT_EQ(lines.size(), 42u);
    const std::string pad7(7, ' ');
    const std::pair<const char*, const char*> shown[] = {
        {"CANLI AĞIRLIK ARTIŞI: ", "   0.050 (kg/gün)"}, {"LAKTASYON HAFTASI: ", "    8.00 (hafta)"},
        {"GEBELİK SÜRESİ: ", "  150.00 (gün)"},          {"BATINDA OĞLAK SAYISI: ", "       3 (adet)"},
        {"GEBELİK SAYISI: ", "       3 (adet)"},         {"KONSANTRE MİKTARI: ", "   0.800 (kg KM/gün)"},
        {"RASYON HAM PROTEİNİ: ", "  160.00 (g/kg KM)"}, {"OTLAMA DURUMU: ", " İçeride"},
    };
    // They follow the milk's protein, in this order, before the blank line of the needs.
    for (std::size_t i = 0; i < std::size(shown); ++i) {
        const std::string& line = lines[14 + i];
        EXPECT_EQ(line.rfind(pad7 + shown[i].first, 0), 0u) << line;
        EXPECT_NE(line.find(shown[i].second), std::string::npos) << line;
    }
    EXPECT_EQ(lines[22].find_first_not_of(' '), std::string::npos);

    in.lGrazing = true;
    in.nUpDist = 1;
    in.nDownDist = 0.5;
    in.nHorizDist = 5;
    const auto grazing = computeInraDairyGoat(in);
    const auto grazingSet = inraDairyGoatRequirementSet(grazing);
    EXPECT_EQ(std::vector<std::string>(grazingSet.lines.end() - 4, grazingSet.lines.end()),
              (std::vector<std::string>{"OTLAMA DURUMU: Otlak (var)", "DİKEY MESAFE, YUKARI (Km): 1.00",
                                        "DİKEY MESAFE, AŞAĞI (Km): 0.50", "YATAY MESAFE (Km): 5.00"}));
    const auto grazingLines = test::linesOf(inraDairyGoatReport(grazing, reportClock()));
    ASSERT_EQ(grazingLines.size(), 45u);
    EXPECT_NE(grazingLines[22].find("DİKEY MESAFE, YUKARI: "), std::string::npos) << grazingLines[22];
    EXPECT_NE(grazingLines[23].find("    0.50 (km)"), std::string::npos) << grazingLines[23];
    EXPECT_NE(grazingLines[24].find("    5.00 (km)"), std::string::npos) << grazingLines[24];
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
    EXPECT_EQ(set.rows[0].fixed, "      0.615");  // the intake is fixed
    EXPECT_EQ(set.rows[2].upper, "      0.757");
    EXPECT_EQ(set.rows[6].name, "CAABS          ");
    EXPECT_EQ(set.rows[6].lower, "      1.530");
    EXPECT_EQ(set.lines, (std::vector<std::string>{"TİPİ: GENÇ/BÜYÜYEN OĞLAK/ÇEBİÇ", "REFERANS IRK: Alpine",
                                                   "CİNSİYET: Erkek", "CANLI AĞIRLIK (Kg): 20",
                                                   "AĞIRLIK ARTIŞI (Kg/gün): 0.100", "YAŞ (Ay): 4.0",
                                                   "ERGİN AĞIRLIK (Kg): 60"}));
    const auto lines = test::linesOf(inraYoungGoatReport(r, reportClock()));
    ASSERT_EQ(lines.size(), 25u);
    const std::string* ca = test::findLine(lines, "KALSİYUM İHTİYACI (Ca)");
    ASSERT_NE(ca, nullptr);
    EXPECT_NE(ca->find("   3.820 (g/Gün)"), std::string::npos);
    // Her age and adult weight, which choose her growth and her calcium and phosphorus, follow her gain.
    EXPECT_EQ(lines[11].rfind("       CANLI AĞIRLIK ARTIŞI: ", 0), 0u) << lines[11];
    EXPECT_EQ(lines[12].rfind("       YAŞ: ", 0), 0u) << lines[12];
    EXPECT_NE(lines[12].find("    4.00 (Ay)"), std::string::npos) << lines[12];
    EXPECT_EQ(lines[13].rfind("       ERGİN AĞIRLIK: ", 0), 0u) << lines[13];
    EXPECT_NE(lines[13].find("  60.000 (Kg)"), std::string::npos) << lines[13];
    EXPECT_EQ(lines[14].find_first_not_of(' '), std::string::npos);
}

// The young goat's weights: each inside its range, and she weighs no more than her adult weight.
TEST(InraYoungGoat, InputsRefused) {
    using F = InraYoungGoatField;
    struct Case {
        double weight, adultWeight;
        std::optional<F> refused;  // nothing: taken
        const char* text;
    };
    const Case cases[] = {
        {20, 60, std::nullopt, ""},
        {60, 60, std::nullopt, ""},
        {60.1, 60, F::LiveWeight, "Ağırlık (kg) en fazla ergin ağırlık (60 kg) olmalıdır."},
        {80, 60, F::LiveWeight, "Ağırlık (kg) en fazla ergin ağırlık (60 kg) olmalıdır."},
        {0, 60, F::LiveWeight, "Ağırlık (kg) 5 ile 120 arasında olmalıdır!"},
        {0.5, 60, F::LiveWeight, "Ağırlık (kg) 5 ile 120 arasında olmalıdır!"},
        {5, 60, std::nullopt, ""},
        {20, 0, F::AdultWeight, "Ergin ağırlık (kg) 20 ile 120 arasında olmalıdır!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weight);
        auto in = kid(InraGoatBreed::Alpine);
        in.nLiveWeight = c.weight;
        in.nAdultWeight = c.adultWeight;
        const auto refusal = inraYoungGoatInputsMessage(in);
        ASSERT_EQ(refusal.has_value(), c.refused.has_value());
        if (!refusal) continue;
        EXPECT_EQ(refusal->field, *c.refused);
        EXPECT_NE(refusal->text.find(c.text), std::string::npos) << refusal->text;
    }
}

}  // namespace
}  // namespace navo
