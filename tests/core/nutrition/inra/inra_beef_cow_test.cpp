// The INRA suckler cow: the calf's birth date, the stage and parity factors of the intake capacity,
// late gestation, the needs that cannot go below 0 or below maintenance, the vitamins of an open dry
// cow, the protein and energy of gain by parity, the refused inputs and the rows, lines and report.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/inra/inra_beef_cow.h"
#include "core/nutrition/model_number.h"
#include "support/report_lines.h"

namespace navo {
namespace {

constexpr CalendarDay kToday{2026, 6, 15};

InraBeefCowInputs cow() {
    InraBeefCowInputs in;
    in.nLiveWeight = 650;
    in.nDailyGain = 0.2;
    in.nMilkYield = 8;
    in.nGestationDays = 100;
    in.today = kToday;
    return in;
}

// The day `days` days before today.
CalendarDay daysAgo(long days) {
    CalendarDay d = kToday;
    for (long i = 0; i < days; ++i) {
        if (--d.day > 0) continue;
        if (--d.month == 0) {
            d.month = 12;
            --d.year;
        }
        // The last day of the month before: the first day of this one, less one.
        for (d.day = 31;
             daysBetween(d, CalendarDay{d.month == 12 ? d.year + 1 : d.year, d.month % 12 + 1, 1}) != 1;)
            --d.day;
    }
    return d;
}

TEST(InraBeefCow, ShortDatesReadAsThisCentury) {
    struct Case {
        const char* text;
        std::optional<CalendarDay> day;
    };
    const Case cases[] = {
        {"12/05/26", CalendarDay{2026, 5, 12}},
        {"29/02/24", CalendarDay{2024, 2, 29}},
        {"29/02/25", std::nullopt},
        {"31/04/26", std::nullopt},
        {"12/13/26", std::nullopt},
        {"12/05/  ", std::nullopt},
        {"  /  /  ", std::nullopt},
        {"01/01/99", CalendarDay{2099, 1, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(readShortDate(c.text), c.day) << c.text;
    EXPECT_TRUE(shortDateIsEmpty("  /  /  "));
    EXPECT_TRUE(shortDateIsEmpty("//"));
    EXPECT_FALSE(shortDateIsEmpty("12/  /  "));
    EXPECT_EQ(daysBetween({2025, 12, 31}, {2026, 1, 1}), 1);
    EXPECT_EQ(daysBetween({2024, 2, 28}, {2024, 3, 1}), 2);
}

TEST(InraBeefCow, CalfAgeAndStageFactor) {
    struct Case {
        long days;  // since the calf's birth; -1 for no calf
        double gestation;
        int months;
        double stage;
    };
    const Case cases[] = {
        {0, 0, 0, 0.9},    // born today
        {10, 0, 0, 0.95},  // 1 to 15 days after calving
        {40, 0, 1, 0.98},    {70, 0, 2, 1.0},
        {120, 0, 3, 1.02},   {365, 0, 12, 1.02},  // a year back: the oldest calf taken
        {120, 255, 3, 0.95},                      // 15 days to calving
        {120, 270, 3, 1.02},                      // calving day itself
        {-1, 0, 0, 1.02},                         // no suckling calf
    };
    for (const auto& c : cases) {
        auto in = cow();
        in.nGestationDays = c.gestation;
        if (c.days >= 0) in.dCalfBirth = daysAgo(c.days);
        EXPECT_FALSE(inraBeefCowInputsMessage(in)) << c.days;
        const auto r = computeInraBeefCow(in);
        EXPECT_EQ(r.nCalfMonths, c.months) << c.days;
        EXPECT_EQ(r.nStageFactor, c.stage) << c.days << " " << c.gestation;
    }
}

TEST(InraBeefCow, FirstCalvingFactorByCalfMonths) {
    const std::pair<long, double> cases[] = {{31, 0.9}, {61, 1.04}, {92, 1.07}, {122, 0.98}};
    for (const auto& [days, factor] : cases) {
        auto in = cow();
        in.cParity = "İlkine doğum";
        in.dCalfBirth = daysAgo(days);
        EXPECT_NEAR(computeInraBeefCow(in).nParityFactor, factor, 1e-12) << days;
        in.cParity = "Birden fazla";
        EXPECT_EQ(computeInraBeefCow(in).nParityFactor, 1.0);
    }
}

TEST(InraBeefCow, LateGestationFromDayOneHundredEighty) {
    auto in = cow();
    in.nGestationDays = 179;
    const auto early = computeInraBeefCow(in);
    in.nGestationDays = 180;
    const auto late = computeInraBeefCow(in);
    EXPECT_FALSE(early.late);
    EXPECT_EQ(early.nUflGestation, 0);
    EXPECT_EQ(early.nPdiEfficiency, 0.67);
    EXPECT_TRUE(late.late);
    EXPECT_GT(late.nUflGestation, 0);
    EXPECT_EQ(late.nPdiEfficiency, 0.5);
    EXPECT_NEAR(late.nVitaminA, 60 * 650, 1e-9);
    EXPECT_NEAR(late.nVitaminE, 1.6 * 650, 1e-9);
}

TEST(InraBeefCow, OpenDryCowKeepsVitaminsAndNoNegativeMinerals) {
    auto in = cow();
    in.nMilkYield = 0;
    in.nGestationDays = 0;
    in.nLiveWeight = 400;
    const auto r = computeInraBeefCow(in);
    EXPECT_LT(r.nUflNeed, 7.03 / 0.82);  // a small need
    EXPECT_NEAR(r.nVitaminA, 84 * 400, 1e-9);
    EXPECT_NEAR(r.nVitaminD, 5.7 * 400, 1e-9);
    EXPECT_NEAR(r.nVitaminE, 0.8 * 400, 1e-9);
    const auto set = inraBeefCowRequirementSet(r);
    // Phosphorus for maintenance all the same: 0.83 × DMI + 0.002 × LW.
    const double pAbs = 0.83 * r.nDryMatterIntake + 0.002 * 400;
    EXPECT_NEAR(r.nPAbsorbable, pAbs, 1e-12);
    EXPECT_EQ(set.rows[9].name, "P              ");
    EXPECT_EQ(set.rows[9].lower, requirementCell(MROUND(pAbs / 0.6, 2)));
    EXPECT_EQ(set.rows[10].lower, requirementCell(pAbs));
    // Sodium: the maintenance term of every cow that is not milking, and the gain term.
    EXPECT_NEAR(r.nSodium, 0.015 * 400 + 1.4 * 0.2, 1e-12);
}

// Six cows and the figures the program gave them before the floors: only the phosphorus of the dry
// and late cows, the sodium of the open dry cow and the energy of the cows not gaining change. The
// cows gaining 0.5 kg/d carry the gain's protein in grams (+119.28 g at efficiency 0.67, +159.84 g at
// 0.5) and 2.4 UFL a kilogram of gain left after 4 / DMI (+0.6 × d UFL, calcium with it).
TEST(InraBeefCow, PhosphorusGainAndSodiumFloors) {
    struct Case {
        const char* cow;
        double milk, gestation, gain;
        long calfDays;  // -1: no calf
        bool firstCalving;
        double weight;
        double dmi, ufl, pdi, caAbs, pAbs, pTotal, sodium;
    };
    // The figures before: dry open P 0 and Na 0.7; dry at day 240 P 0; day 180 P 1.846 (3.08) and,
    // not gaining, 0.145 (0.24) with UFL 8.750; first calving not gaining UFL 7.290, Ca 17.792, P 14.475.
    const Case cases[] = {
        {"dry open", 0, 0, 0.5, -1, false, 650, 10.7486, 7.4197, 549.571, 15.5654, 10.2214, 17.04, 10.45},
        {"dry at day 240", 0, 240, 0.5, -1, false, 650, 10.7486, 8.3287, 784.437, 17.6560, 10.2214, 17.04,
         11.75},
        {"milking, day 179", 8, 179, 0.5, 40, false, 650, 11.9098, 11.1120, 1032.237, 28.8749, 22.9587, 38.26,
         29.0},
        {"milking, day 180", 8, 180, 0.5, 40, false, 650, 11.9098, 10.9228, 1235.219, 23.6225, 18.1451, 30.24,
         30.3},
        {"milking, day 180, not gaining", 8, 180, 0, 40, false, 650, 11.9098, 10.1432, 1075.219, 21.8294,
         18.1451, 30.24, 29.6},
        {"first calving, not gaining", 8, 0, 0, -1, true, 500, 9.4884, 9.1156, 762.268, 23.0853, 18.5267,
         30.88, 15.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cow);
        auto in = cow();
        in.nLiveWeight = c.weight;
        in.nMilkYield = c.milk;
        in.nGestationDays = c.gestation;
        in.nDailyGain = c.gain;
        in.cParity = c.firstCalving ? "İlkine doğum" : "Birden fazla";
        if (c.calfDays >= 0) in.dCalfBirth = daysAgo(c.calfDays);
        const auto r = computeInraBeefCow(in);
        EXPECT_NEAR(r.nDryMatterIntake, c.dmi, 5e-5);
        EXPECT_NEAR(r.nUflNeed, c.ufl, 5e-5);
        EXPECT_NEAR(r.nPdiNeed, c.pdi, 5e-4);
        EXPECT_NEAR(r.nCaAbsorbable, c.caAbs, 5e-5);
        EXPECT_NEAR(r.nPAbsorbable, c.pAbs, 5e-5);
        EXPECT_NEAR(r.nPTotal, c.pTotal, 1e-9);
        EXPECT_NEAR(r.nSodium, c.sodium, 1e-9);
        EXPECT_GE(r.nPAbsorbable, inraBeefCowPhosphorusFloor(r.nDryMatterIntake, c.weight, c.milk) - 1e-12);
        EXPECT_GE(r.nUflGain, 0);
        // Maintenance takes nothing off for the gain either.
        const double metabolic = std::pow(c.weight, 0.75);
        EXPECT_GE(r.nUflMaintenance, r.nUflBase / metabolic * 1.08 * metabolic - 1e-12);
    }
}

// The form's ranges, each end taken and the nearest value past it refused with the field and its range;
// a calf born after today or more than a year ago refused too. The field named gets the focus.
TEST(InraBeefCow, RefusesValuesOutsideTheFormsRanges) {
    using F = InraBeefCowField;
    struct Case {
        double gestation, condition, weight;
        std::optional<CalendarDay> calf;
        std::optional<F> refused;
        const char* text;
    };
    const Case cases[] = {
        {300, 2.5, 650, std::nullopt, std::nullopt, ""},
        {0, 2.5, 650, std::nullopt, std::nullopt, ""},
        {301, 2.5, 650, std::nullopt, F::Gestation, "Gebelik (gün) 0 ile 300 arasında olmalıdır!"},
        {500, 2.5, 650, std::nullopt, F::Gestation, "Gebelik (gün) 0 ile 300 arasında olmalıdır!"},
        {100, 5, 650, std::nullopt, std::nullopt, ""},
        {100, 0, 650, std::nullopt, std::nullopt, ""},
        {100, 5.1, 650, std::nullopt, F::Condition, "Kondisyon skoru (0-5) 0 ile 5 arasında olmalıdır!"},
        {100, 2.5, 0, std::nullopt, F::Weight, "Canlı ağırlık (kg) 250 ile 1200 arasında olmalıdır!"},
        {100, 2.5, 1, std::nullopt, F::Weight, "Canlı ağırlık (kg) 250 ile 1200 arasında olmalıdır!"},
        {100, 2.5, 650, kToday, std::nullopt, ""},
        {100, 2.5, 650, CalendarDay{2026, 6, 16}, F::CalfBirthDate, "Yanlış doğum tarihi girişi"},
        {100, 2.5, 650, CalendarDay{2025, 6, 14}, F::CalfBirthDate,
         "Buzağı doğum tarihi (gg/aa/yy) bugünden en fazla 365 gün önce olmalıdır: emen buzağı bir yaşından "
         "önce sütten kesilir."},
    };
    for (const auto& c : cases) {
        auto in = cow();
        in.nGestationDays = c.gestation;
        in.nBodyCondition = c.condition;
        in.nLiveWeight = c.weight;
        in.dCalfBirth = c.calf;
        SCOPED_TRACE(testing::Message()
                     << c.gestation << " days, condition " << c.condition << ", " << c.weight << " kg");
        const auto refusal = inraBeefCowInputsMessage(in);
        ASSERT_EQ(refusal.has_value(), c.refused.has_value());
        if (!refusal) continue;
        EXPECT_EQ(refusal->field, *c.refused);
        EXPECT_EQ(refusal->text, c.text);
    }
}

// Protein for gain is 130 g (first calving) or 160 g a kilogram of gain over the efficiency, in grams: a
// Limousin of 500 kg giving 8 kg of milk to a calf of 40 days, open (efficiency 0.67).
TEST(InraBeefCow, ProteinForGainInGrams) {
    struct Case {
        const char* parity;
        double gain, pdiGain, pdi;
    };
    const Case cases[] = {
        {"İlkine doğum", 0, 0, 754.90},
        {"İlkine doğum", 1, 194.03, 948.93},
        {"Birden fazla", 1, 238.81, 1013.76},
    };
    for (const auto& c : cases) {
        InraBeefCowInputs in;
        in.nLiveWeight = 500;
        in.nMilkYield = 8;
        in.nDailyGain = c.gain;
        in.cParity = c.parity;
        in.dCalfBirth = daysAgo(40);
        in.today = kToday;
        SCOPED_TRACE(testing::Message() << c.parity << " " << c.gain);
        const auto r = computeInraBeefCow(in);
        EXPECT_EQ(r.nPdiEfficiency, 0.67);
        EXPECT_NEAR(r.nPdiGain, c.pdiGain, 0.005);
        EXPECT_NEAR(r.nPdiNeed, c.pdi, 0.005);
    }
}

// The energy of a kilogram of gain left after the 4 / DMI allowance: 1.8 UFL for a first-calving cow,
// 2.4 for a cow of more calvings. A Limousin of 560 kg at condition 2.5 giving 7 kg of milk, gaining
// 0.8 kg/d, 60 days pregnant, with a calf of 42 kg born three months (91 days) ago.
TEST(InraBeefCow, EnergyOfGainByParity) {
    struct Case {
        const char* parity;
        double gainTerm, need;
    };
    const Case cases[] = {{"İlkine doğum", 0.803, 10.911}, {"Birden fazla", 1.036, 11.115}};
    for (const auto& c : cases) {
        InraBeefCowInputs in;
        in.nLiveWeight = 560;
        in.nMilkYield = 7;
        in.nDailyGain = 0.8;
        in.nGestationDays = 60;
        in.nCalfBirthWeight = 42;
        in.dCalfBirth = daysAgo(91);
        in.cParity = c.parity;
        in.today = kToday;
        SCOPED_TRACE(c.parity);
        const auto r = computeInraBeefCow(in);
        const double d = 0.8 - 4 / r.nDryMatterIntake;
        EXPECT_NEAR(r.nUflGain, (in.cParity == "İlkine doğum" ? 1.8 : 2.4) * d, 1e-12);
        EXPECT_NEAR(r.nUflGain, c.gainTerm, 0.0005);
        EXPECT_NEAR(r.nUflNeed, c.need, 0.0005);
    }
}

TEST(InraBeefCow, RowsLinesAndReport) {
    auto in = cow();
    in.dCalfBirth = daysAgo(70);
    const auto r = computeInraBeefCow(in);
    const auto set = inraBeefCowRequirementSet(r);
    ASSERT_EQ(set.rows.size(), 19u);
    EXPECT_EQ(set.rows[0].fixed, requirementCell(r.nDryMatterIntake));  // fixed
    EXPECT_EQ(set.rows[2].upper, requirementCell(r.nIntakeCapacity));
    EXPECT_EQ(requirementCell(14.2), "     14.200");
    for (int blank : {1, 5, 6})
        EXPECT_EQ(set.rows[blank].fixed + set.rows[blank].lower + set.rows[blank].upper,
                  std::string(33, ' '));
    ASSERT_EQ(set.lines.size(), 11u);
    EXPECT_EQ(set.lines[0], "TİPİ: ETÇİ IRK İNEK");
    EXPECT_EQ(set.lines[6], "LAKTASYON SAYISI (Parite): Birden fazla");
    std::tm now{};
    const auto lines = test::linesOf(inraBeefCowReport(r, now));
    ASSERT_EQ(lines.size(), 39u);
    EXPECT_EQ(lines[8], "       " + padRight("IRK:", 37) + padRight("Limousin", 56));
    EXPECT_EQ(lines[9].rfind("       " + padRight("CANLI AĞIRLIK:", 37) + "650.00 (Kg)", 0), 0u);
    EXPECT_EQ(lines[23].rfind("       " + padRight("METABOLİK PROTEİN İHTİYACI (PDI):", 33) +
                                  modelNumber(r.nPdiNeed, 10, 2) + " (g/Gün)",
                              0),
              0u);
}

// Every input that chooses a figure is printed: in the description the breed, the activity and the
// calf's birth weight and date after the lines above the nutrient grid; in the report the days of
// gestation, the parity, the activity and the calf's birth weight and date.
TEST(InraBeefCow, DescriptionAndReportNameEveryInput) {
    auto in = cow();
    in.cBreed = "Sütçü ırk melezi";
    in.cParity = "İlkine doğum";
    in.cActivity = "Otlak da";
    in.nGestationDays = 120;
    in.nCalfBirthWeight = 40.5;
    in.dCalfBirth = CalendarDay{2026, 4, 5};
    const auto r = computeInraBeefCow(in);
    const auto set = inraBeefCowRequirementSet(r);
    EXPECT_EQ(set.lines[5], "GEBELİK SÜRESİ (Gün): 120");
    EXPECT_EQ(set.lines[6], "LAKTASYON SAYISI (Parite): İlkine doğum");
    const std::vector<std::string> added(set.lines.begin() + 7, set.lines.end());
    EXPECT_EQ(added, (std::vector<std::string>{"IRK: Sütçü ırk melezi", "AKTİVİTE: Otlak da",
                                               "BUZAĞI DOĞUM AĞIRLIĞI (Kg): 40.50",
                                               "BUZAĞI DOĞUM TARİHİ: 05/04/2026"}));
    std::tm now{};
    const auto lines = test::linesOf(inraBeefCowReport(r, now));
    const auto line = [](const std::string& label, const std::string& value) {
        return padRight("       " + padRight(label, 37) + value, 100);
    };
    const std::vector<std::string> animal(lines.begin() + 13, lines.begin() + 18);
    EXPECT_EQ(animal, (std::vector<std::string>{
                          line("GEBELİK SÜRESİ:", "120.00 (Gün)"),
                          line("LAKTASYON SAYISI (Parite):", "İlkine doğum"),
                          line("AKTİVİTE:", "Otlak da"),
                          line("BUZAĞI DOĞUM AĞIRLIĞI:", " 40.50 (Kg)"),
                          line("BUZAĞI DOĞUM TARİHİ:", "05/04/2026"),
                      }));
    EXPECT_EQ(lines[18], std::string(100, ' '));
    in.dCalfBirth.reset();
    EXPECT_EQ(inraBeefCowRequirementSet(computeInraBeefCow(in)).lines.back(), "BUZAĞI DOĞUM TARİHİ: Yok");
}

}  // namespace
}  // namespace navo
