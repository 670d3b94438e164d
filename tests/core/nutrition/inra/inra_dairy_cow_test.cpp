// The INRA dairy cow: energy, protein, intake capacity, minerals and vitamins against hand-checked
// figures, the rows and lines the ration takes, and the report.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/common/utf8_text.h"
#include "core/nutrition/inra/inra_dairy_cow.h"
#include "core/nutrition/model_number.h"
#include "support/report_lines.h"

namespace navo {
namespace {

InraDairyCowInputs cow(double weight, double milk, double age = 40) {
    InraDairyCowInputs in;
    in.nBodyWeight = weight;
    in.nMilkYield = milk;
    in.nAgeMonths = age;
    in.nLactationWeek = 10;
    in.nInseminationWeek = 0;
    return in;
}

TEST(InraDairyCow, GrowthTermsEndAtFortyMonths) {
    const auto young = computeInraDairyCow(cow(650, 30, 30));
    EXPECT_NEAR(young.nUflGrowth, 0.83, 1e-9);
    EXPECT_NEAR(young.nPdiGrowth, 104.78, 0.005);
    const auto grown = computeInraDairyCow(cow(650, 30, 40));
    EXPECT_EQ(grown.nUflGrowth, 0);
    EXPECT_EQ(grown.nPdiGrowth, 0);
    // The growth terms of Ca and P: 2.36 and 1.4 g/d at 30 months, none at 24 or 40.
    EXPECT_NEAR(young.nCaAbsorbable - grown.nCaAbsorbable, 2.36, 1e-9);
    EXPECT_NEAR(young.nPAbsorbable - grown.nPAbsorbable, 1.4, 1e-9);
    EXPECT_NEAR(computeInraDairyCow(cow(650, 30, 24)).nCaAbsorbable, grown.nCaAbsorbable, 1e-9);
}

TEST(InraDairyCow, MilkingCowOfSixHundredFiftyKg) {
    const auto r = computeInraDairyCow(cow(650, 30));
    EXPECT_NEAR(r.nDmi, 16.25, 1e-12);
    EXPECT_NEAR(r.nK, 119.75, 1e-9);
    EXPECT_NEAR(r.nMgAbsCoef, 0.254 - 0.003 * 119.75 / 16.25, 1e-12);
    // maintenance 0.0536 × 650^0.75 × 0.95 and milk 30 × (0.42 − 0.0106 + 0.0064)
    EXPECT_NEAR(r.nUflTotal, 0.0536 * std::pow(650, 0.75) * 0.95 + 30 * 0.4158, 1e-9);
    EXPECT_NEAR(r.nPdiLactation, 30 * 33 / 0.67, 1e-9);
    // Not pregnant: the unpregnant sodium, the non-late vitamins.
    EXPECT_NEAR(r.nNa, 0.023 * 650 + 0.45 * 30, 1e-9);
    EXPECT_NEAR(r.nVitE, 0.8 * 650, 1e-9);
    const auto set = inraDairyCowRequirementSet(r);
    ASSERT_EQ(set.rows.size(), 19u);
    EXPECT_EQ(set.rows[0].lower, "     16.250");
    EXPECT_EQ(set.rows[11].name, "K              ");
    EXPECT_EQ(set.rows[11].lower, "    119.750");  // the report prints 119.8
    ASSERT_EQ(set.lines.size(), 14u);
    EXPECT_EQ(set.lines[8], "GEBELİK SÜRESİ (Hafta): 0");
}

TEST(InraDairyCow, PregnancyWeeksAndTheirThresholds) {
    struct Case {
        double lactationWeek, inseminationWeek;
        double week;
        bool energy, protein, lateVitamins, lateMinerals;
    };
    const Case cases[] = {
        {30, 10, 21, false, false, false, false},
        {36, 10, 27, true, false, false, false},  // energy from week 27, protein after it
        {37, 10, 28, true, true, true, false},    // vitamins from 28, minerals after it
        {38, 10, 29, true, true, true, true},
        {30, 0, 0, false, false, false, false},  // no insemination: not pregnant
    };
    for (const auto& c : cases) {
        auto in = cow(650, 0);
        in.nLactationWeek = c.lactationWeek;
        in.nInseminationWeek = c.inseminationWeek;
        const auto r = computeInraDairyCow(in);
        SCOPED_TRACE(c.week);
        EXPECT_EQ(r.nPregnancyWeek, c.week);
        EXPECT_EQ(r.nUflPregnancy > 0, c.energy);
        EXPECT_EQ(r.nPdiPregnancy > 0, c.protein);
        EXPECT_NEAR(r.nVitE, (c.lateVitamins ? 1.6 : 0.8) * 650, 1e-9);
        EXPECT_NEAR(r.nVitA, 110 * 650, 1e-9);  // a dry cow not late pregnant keeps her vitamins
        EXPECT_NEAR(r.nK, 0.07 * 650 + (c.lateMinerals ? 1 : 0), 1e-9);
        const double na = c.week > 0 ? 0.015 * 650 + (c.lateMinerals ? 1.3 : 0) : 0.023 * 650;
        EXPECT_NEAR(r.nNa, na, 1e-9);
    }
}

TEST(InraDairyCow, IntakeCapacityWeightFloorAndCondition) {
    const auto base = computeInraDairyCow(cow(600, 30));
    auto light = cow(550, 30);
    auto heavy = cow(700, 30);
    auto fat = cow(600, 30);
    fat.nBodyCondition = 3.5;
    const auto rl = computeInraDairyCow(light), rh = computeInraDairyCow(heavy),
               rf = computeInraDairyCow(fat);
    // Same indices apart from the protein index, which follows PDI per UFL; compare the bases.
    const auto basis = [](const InraDairyCowResult& r, double wc) {
        return 14.25 + 0.015 * (wc - 600) + 0.11 * r.nMilkPotentialNow + (2.5 - r.in.nBodyCondition);
    };
    EXPECT_NEAR(rl.nIntakeCapacity / basis(rl, 600), base.nIntakeCapacity / basis(base, 600), 0.01);
    EXPECT_NEAR(basis(rh, 700) - basis(base, 600), 1.5, 1e-9);
    EXPECT_NEAR(basis(rf, 600) - basis(base, 600), -1.0, 1e-9);
    EXPECT_GT(base.nIntakeCapacity, 10);
    EXPECT_LT(base.nIntakeCapacity, 25);
    // The upper cell of UEL.
    const auto set = inraDairyCowRequirementSet(base);
    EXPECT_EQ(set.rows[2].upper, requirementCell(base.nIntakeCapacity));
    EXPECT_EQ(set.rows[2].lower, std::string(11, ' '));
}

// The form's ranges, each end taken and the nearest value past it refused, naming the field and its
// range; the field named first gets the focus.
TEST(InraDairyCow, RefusesValuesOutsideTheFormsRanges) {
    using F = InraDairyCowField;
    struct Case {
        double weight, condition, milk;
        std::optional<F> refused;
        const char* text;
    };
    const Case cases[] = {
        {200, 2.5, 30, std::nullopt, ""},
        {1200, 2.5, 30, std::nullopt, ""},
        {199, 2.5, 30, F::Weight, "Ağırlık (kg) 200 ile 1200 arasında olmalıdır!"},
        {1201, 2.5, 30, F::Weight, "Ağırlık (kg) 200 ile 1200 arasında olmalıdır!"},
        {0, 2.5, 30, F::Weight, "Ağırlık (kg) 200 ile 1200 arasında olmalıdır!"},
        {650, 0, 30, std::nullopt, ""},
        {650, 5, 30, std::nullopt, ""},
        {650, 5.1, 30, F::Condition, "Kondisyon skoru (0-5) 0 ile 5 arasında olmalıdır!"},
        {650, 25, 30, F::Condition, "Kondisyon skoru (0-5) 0 ile 5 arasında olmalıdır!"},
        {650, 2.5, 0, std::nullopt, ""},
        {650, 2.5, 99.9, std::nullopt, ""},
        {650, 2.5, 100, F::MilkYield, "Süt verimi (kg/gün) 0 ile 99.9 arasında olmalıdır!"},
    };
    for (const auto& c : cases) {
        auto in = cow(c.weight, c.milk);
        in.nBodyCondition = c.condition;
        SCOPED_TRACE(testing::Message() << c.weight << " kg, condition " << c.condition << ", " << c.milk);
        const auto refusal = inraDairyCowInputsMessage(in);
        ASSERT_EQ(refusal.has_value(), c.refused.has_value());
        if (!refusal) continue;
        EXPECT_EQ(refusal->field, *c.refused);
        EXPECT_EQ(refusal->text, c.text);
    }
}

// A peak yield far above any cow's, late in a long lactation, would drive the potential milk and with it
// the intake capacity below 0: the peak and the week are refused at their ranges, and inside every range
// the capacity stays above 0 (the sweep). Milk fat and protein typed as percentages (3.8 and 3.3 for 38
// and 33 g/kg, which would give 10.74 UFL instead of 19.03) are refused, the message saying the fields
// ask g/kg.
TEST(InraDairyCow, RefusesWhatNoCowIs) {
    auto in = cow(200, 30);
    in.nBodyCondition = 5;
    in.nPeakMilk = 300;
    in.nLactationWeek = 200;
    EXPECT_LT(computeInraDairyCow(in).nIntakeCapacity, 0);
    auto refusal = inraDairyCowInputsMessage(in);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->field, InraDairyCowField::PeakMilk);
    EXPECT_EQ(refusal->text, "PSV (kg/gün) 0 ile 80 arasında olmalıdır!");
    in.nPeakMilk = 80;
    refusal = inraDairyCowInputsMessage(in);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->field, InraDairyCowField::Week);
    EXPECT_EQ(refusal->text, "Laktasyon (hafta) 0 ile 104 arasında olmalıdır!");
    in.nLactationWeek = 104;
    EXPECT_FALSE(inraDairyCowInputsMessage(in));
    EXPECT_GT(computeInraDairyCow(in).nIntakeCapacity, 0);

    auto percentages = cow(650, 30);
    EXPECT_NEAR(computeInraDairyCow(percentages).nUflTotal, 19.03, 0.005);
    percentages.nMilkFat = 3.8;
    percentages.nMilkProtein = 3.3;
    EXPECT_NEAR(computeInraDairyCow(percentages).nUflTotal, 10.74, 0.005);
    refusal = inraDairyCowInputsMessage(percentages);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->field, InraDairyCowField::Fat);
    EXPECT_EQ(refusal->text,
              "Süt yağı (g/kg) 15 ile 90 arasında olmalıdır! Bu alan g/kg cinsindendir: %3.8 = 38 g/kg.");
    percentages.nMilkFat = 38;
    refusal = inraDairyCowInputsMessage(percentages);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->field, InraDairyCowField::Protein);
    EXPECT_EQ(refusal->text,
              "Süt proteini (g/kg) 15 ile 70 arasında olmalıdır! Bu alan g/kg cinsindendir: %3.3 = 33 g/kg.");

    // A cow that gives no milk does not read its fat and protein: 0 is taken, and her needs are those of
    // any fat; a text that is no number (NaN) is still refused.
    auto dry = cow(650, 0);
    const double energy = computeInraDairyCow(dry).nUflTotal;
    dry.nMilkFat = dry.nMilkProtein = 0;
    EXPECT_FALSE(inraDairyCowInputsMessage(dry));
    EXPECT_DOUBLE_EQ(computeInraDairyCow(dry).nUflTotal, energy);
    EXPECT_FALSE(inraDairyCowReads(InraDairyCowField::Fat, dry));
    EXPECT_TRUE(inraDairyCowReads(InraDairyCowField::Weight, dry));
    dry.nMilkFat = std::numeric_limits<double>::quiet_NaN();
    refusal = inraDairyCowInputsMessage(dry);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->field, InraDairyCowField::Fat);
}

// A cow giving milk keeps the milking cow's sodium when she conceives; a dry one has the maintenance.
TEST(InraDairyCow, SodiumOfOpenAndPregnantCows) {
    struct Case {
        double milk, lactationWeek, inseminationWeek;
        double sodium;
    };
    const Case cases[] = {
        {30, 10, 0, 28.45},         // open: 0.023 × 650 + 0.45 × 30
        {30, 10, 10, 28.45},        // one week pregnant
        {30, 38, 10, 28.45 + 1.3},  // week 29
        {0, 10, 0, 14.95},          // dry and open: 0.023 × 650
        {0, 10, 10, 9.75},          // dry, one week pregnant: 0.015 × 650
        {0, 38, 10, 9.75 + 1.3},
    };
    for (const auto& c : cases) {
        auto in = cow(650, c.milk);
        in.nLactationWeek = c.lactationWeek;
        in.nInseminationWeek = c.inseminationWeek;
        EXPECT_NEAR(computeInraDairyCow(in).nNa, c.sodium, 1e-9) << c.milk << " " << c.lactationWeek;
    }
}

// Past week 41 of pregnancy the potential milk and intake curves turn negative: refused, naming the
// two weeks.
TEST(InraDairyCow, RefusesAPregnancyPastFortyOneWeeks) {
    auto in = cow(650, 30);
    in.nInseminationWeek = 13;
    in.nLactationWeek = 53;  // week 41
    EXPECT_FALSE(inraDairyCowInputsMessage(in));
    EXPECT_GT(computeInraDairyCow(in).nIntakeCapacity, 0);
    in.nLactationWeek = 54;  // week 42
    const auto refusal = inraDairyCowInputsMessage(in);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->field, InraDairyCowField::Week);
    EXPECT_NE(refusal->text.find("Laktasyon (hafta)"), std::string::npos);
    EXPECT_NE(refusal->text.find("Tohumlama / aşım (hafta)"), std::string::npos);
    EXPECT_NE(refusal->text.find(": 42."), std::string::npos);
    in.nLactationWeek = 54.5;
    EXPECT_NE(inraDairyCowInputsMessage(in)->text.find(": 42.5."), std::string::npos);
    // Not inseminated: no pregnancy, however long the lactation.
    in.nInseminationWeek = 0;
    in.nLactationWeek = 90;
    EXPECT_FALSE(inraDairyCowInputsMessage(in));
}

TEST(InraDairyCow, DryFirstCalvingCowReport) {
    auto in = cow(650, 0);
    in.nLactState = 2;
    in.nParity = 1;
    const auto r = computeInraDairyCow(in);
    const auto set = inraDairyCowRequirementSet(r);
    EXPECT_EQ(set.lines[0], "TİPİ: KURUDAKİ İNEK");
    EXPECT_EQ(set.lines[9], "LAKTASYON SAYISI (Parite): İlk");
    for (int blank : {1, 5, 15})
        EXPECT_EQ(set.rows[blank].fixed + set.rows[blank].lower + set.rows[blank].upper,
                  std::string(33, ' '));
    std::tm now{};
    const auto lines = test::linesOf(inraDairyCowReport(r, now));
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(lines[7].rfind("       KURUDAKİ İNEK: ", 0), 0u);
    EXPECT_EQ(lines[10].rfind("       GEBELİK DURUMU:" + std::string(22, ' ') + "  0.00 (Hafta)", 0), 0u);
    const auto* uel = test::findLine(lines, "TÜKETİM KAPASİTESİ (UEL):");
    ASSERT_TRUE(uel);
    EXPECT_NE(uel->find(modelNumber(r.nIntakeCapacity, 8, 2) + " (UEL/Gün)"), std::string::npos);
    EXPECT_EQ(lines.back(), std::string(49, ' ') + "<>" + std::string(49, ' '));
}

// A cow is titled pregnant only with a pregnancy week to show: not inseminated, or inseminated this week
// (week 1, shown as 0), or with an insemination week less than a week after her lactation week (a
// pregnancy week between 0 and 1, not yet come), she is a milking cow, not "GEBE/SÜT VEREN" beside
// "GEBELİK DURUMU: 0.00".
TEST(InraDairyCow, TitledPregnantOnlyWithAPregnancyWeek) {
    struct Case {
        int state;
        double lactationWeek, inseminationWeek;
        const char* kind;
    };
    const Case cases[] = {
        {1, 10, 0, "SÜT VEREN İNEK"},         {1, 10, 10, "SÜT VEREN İNEK"},
        {1, 10, 12, "SÜT VEREN İNEK"},        {1, 20, 13, "GEBE/SÜT VEREN İNEK"},
        {2, 10, 0, "KURUDAKİ İNEK"},          {2, 40, 13, "KURUDAKİ İNEK"},
        {1, 10, 10.5, "SÜT VEREN İNEK"},      {1, 10, 10.9, "SÜT VEREN İNEK"},
        {1, 10.5, 10, "GEBE/SÜT VEREN İNEK"},
    };
    for (const auto& c : cases) {
        auto in = cow(650, c.state == 1 ? 30 : 0);
        in.nLactState = c.state;
        in.nLactationWeek = c.lactationWeek;
        in.nInseminationWeek = c.inseminationWeek;
        const auto r = computeInraDairyCow(in);
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.inseminationWeek));
        EXPECT_EQ(inraDairyCowRequirementSet(r).lines[0], std::string("TİPİ: ") + c.kind);
        const auto lines = test::linesOf(inraDairyCowReport(r, std::tm{}));
        EXPECT_EQ(lines[7], padRight(std::string("       ") + c.kind + ": ", 100));
        // The week shown agrees with the title.
        const bool pregnant = std::string(c.kind) == "GEBE/SÜT VEREN İNEK";
        if (c.state == 1) {
            EXPECT_EQ(inraDairyCowRequirementSet(r).lines[8] == "GEBELİK SÜRESİ (Hafta): 0", !pregnant);
        }
    }
}

// Every input that chooses a figure is printed: the lactation and insemination weeks (which make the
// pregnancy week), the parity, the activity, the condition and the calf's birth weight, in the
// description after the nine lines above the nutrient grid and in the report's animal section.
TEST(InraDairyCow, DescriptionAndReportNameEveryInput) {
    auto in = cow(650, 30);
    in.nActivity = 4;
    in.nBodyCondition = 3.5;
    in.nLactationWeek = 20;
    in.nInseminationWeek = 13;
    in.nCalfBirthWeight = 45.5;
    const auto r = computeInraDairyCow(in);
    const auto set = inraDairyCowRequirementSet(r);
    const std::vector<std::string> added(set.lines.begin() + 10, set.lines.end());
    EXPECT_EQ(added, (std::vector<std::string>{
                         "LAKTASYON SÜRESİ (Hafta): 20.0", "TOHUMLAMA / AŞIM (Hafta): 13.0",
                         "AKTİVİTE: Merada: tepelik/uzun mes.", "BUZAĞI DOĞUM AĞIRLIĞI (Kg): 45.5"}));
    EXPECT_EQ(set.lines[3], "VÜCUT KONDİSYON SKORU (0-5): 3.50");  // a quarter point shows: 2.75
    std::tm now{};
    const auto lines = test::linesOf(inraDairyCowReport(r, now));
    const auto line = [](const std::string& label, const std::string& value) {
        return padRight("       " + padRight(label, 37) + value, 100);
    };
    const std::vector<std::string> animal(lines.begin() + 15, lines.begin() + 21);
    EXPECT_EQ(animal, (std::vector<std::string>{
                          line("LAKTASYON SÜRESİ:", " 20.00 (Hafta)"),
                          line("TOHUMLAMA / AŞIM:", " 13.00 (Hafta)"),
                          line("LAKTASYON SAYISI (Parite):", ">=2"),
                          line("AKTİVİTE:", "Merada: tepelik/uzun mes."),
                          line("VÜCUT KONDİSYON SKORU:", "  3.50 (0-5)"),
                          line("BUZAĞI DOĞUM AĞIRLIĞI:", " 45.50 (Kg)"),
                      }));
    EXPECT_EQ(lines[21], std::string(100, ' '));
}

}  // namespace
}  // namespace navo
