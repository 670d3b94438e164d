// The INRA suckler cow: the calf's birth date, the stage and parity factors of the intake capacity,
// late gestation, the needs that cannot go below 0, the vitamins of an open dry cow, the refused inputs
// and the rows and report.
#include <gtest/gtest.h>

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
        {120, 0, 3, 1.02},   {608, 0, 20, 1.02},  // twenty months back is accepted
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
    EXPECT_EQ(r.nPAbsorbable, 0);
    EXPECT_NEAR(r.nVitaminA, 84 * 400, 1e-9);
    EXPECT_NEAR(r.nVitaminD, 5.7 * 400, 1e-9);
    EXPECT_NEAR(r.nVitaminE, 0.8 * 400, 1e-9);
    const auto set = inraBeefCowRequirementSet(r);
    EXPECT_EQ(set.rows[9].name, "P              ");
    EXPECT_EQ(set.rows[9].lower, "      0.000");
    EXPECT_EQ(set.rows[10].lower, "      0.000");
    // Sodium as written: no gestation or milk terms for an open dry cow.
    EXPECT_NEAR(r.nSodium, 1.4 * 0.2, 1e-12);
}

TEST(InraBeefCow, RefusesFutureDatesAndNoIntake) {
    auto in = cow();
    in.dCalfBirth = CalendarDay{2026, 6, 16};
    EXPECT_EQ(inraBeefCowInputsMessage(in), "Yanlış doğum tarihi girişi");
    in.dCalfBirth = kToday;
    EXPECT_FALSE(inraBeefCowInputsMessage(in));
    in.nLiveWeight = 0;
    EXPECT_TRUE(inraBeefCowInputsMessage(in));
    in.nLiveWeight = 650;
    in.nBodyCondition = 10000;  // drives the capacity below 0
    EXPECT_TRUE(inraBeefCowInputsMessage(in));
}

TEST(InraBeefCow, RowsLinesAndReport) {
    auto in = cow();
    in.dCalfBirth = daysAgo(70);
    const auto r = computeInraBeefCow(in);
    const auto set = inraBeefCowRequirementSet(r);
    ASSERT_EQ(set.rows.size(), 19u);
    EXPECT_EQ(set.rows[0].fixed, requirementCell(r.nDryMatterIntake, 5, 2));  // fixed
    EXPECT_EQ(set.rows[2].upper, requirementCell(r.nIntakeCapacity, 8, 2));
    EXPECT_EQ(requirementCell(14.2, 8, 2), "     14.200");
    for (int blank : {1, 5, 6})
        EXPECT_EQ(set.rows[blank].fixed + set.rows[blank].lower + set.rows[blank].upper,
                  std::string(33, ' '));
    ASSERT_EQ(set.lines.size(), 7u);
    EXPECT_EQ(set.lines[0], "TİPİ: ETÇİ IRK İNEK");
    EXPECT_EQ(set.lines[6], "LAKTASYON SAYISI (Parite): Birden fazla");
    std::tm now{};
    const auto lines = test::linesOf(inraBeefCowReport(r, now));
    ASSERT_EQ(lines.size(), 34u);
    EXPECT_EQ(lines[8], "       " + padRight("IRK:", 37) + padRight("Limousin", 56));
    EXPECT_EQ(lines[9].rfind("       " + padRight("CANLI AĞIRLIK:", 37) + "650.00 (Kg)", 0), 0u);
    EXPECT_EQ(lines[18].rfind("       " + padRight("METABOLİK PROTEİN İHTİYACI (PDI):", 33) +
                                  modelNumber(r.nPdiNeed, 10, 2) + " (g/Gün)",
                              0),
              0u);
}

}  // namespace
}  // namespace navo
