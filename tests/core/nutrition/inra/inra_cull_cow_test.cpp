// The INRA cull cow: the form's energy tables, intake, protein and minerals of the defaults against
// hand-checked figures, the rows of the two breed types and the report.
#include <gtest/gtest.h>

#include "core/nutrition/inra/inra_cull_cow.h"
#include "core/nutrition/model_number.h"
#include "support/report_lines.h"

namespace navo {
namespace {

TEST(InraCullCow, EnergyOfTheTables) {
    struct Case {
        InraCullCowChoice choice;
        double energy;
    };
    const Case cases[] = {
        {{true, 0, 0, 0, 0, 0}, 6.59293},   // the defaults
        {{false, 0, 0, 0, 0, 0}, 7.43},     // dairy, first items
        {{true, 9, 5, 8, 6, 3}, 17.18394},  // beef, last items
        {{false, 6, 4, 8, 4, 0}, 15.99},    // 800 kg, 1.4, 4.5, 7, Mini
    };
    for (const auto& c : cases) EXPECT_NEAR(inraCullCowInputs(c.choice).nEnergyNeed, c.energy, 1e-9);
    const auto dairy = inraCullCowInputs({false, 6, 4, 8, 4, 0});
    EXPECT_EQ(dairy.cBreedType, "Sütçü ırk");
    EXPECT_EQ(dairy.nLiveWeight, 800);
    EXPECT_EQ(dairy.nDailyGain, 1.4);
    EXPECT_EQ(dairy.nBodyCondition, 4.5);
    EXPECT_EQ(dairy.nAgeYears, 7);
    for (bool beef : {true, false}) {
        const auto& t = inraCullCowTables(beef);
        EXPECT_EQ(t.weights.size(), t.weightTerms.size());
        EXPECT_EQ(t.gains.size(), t.gainTerms.size());
        EXPECT_EQ(t.ages.size(), t.ageTerms.size());
        EXPECT_EQ(t.conditions.size(), t.conditionTerms.size());
        EXPECT_EQ(t.sizeFactors.size(), inraCullCowSizes().size());
    }
}

TEST(InraCullCow, DefaultBeefCow) {
    const auto r = computeInraCullCow(inraCullCowInputs({}));
    EXPECT_NEAR(r.nIntakeCapacity, 6.71207, 0.000005);
    EXPECT_NEAR(r.nDryMatterIntake, 5.70526, 0.000005);
    EXPECT_NEAR(r.nPdiNeed, 287.465, 0.0005);
    EXPECT_NEAR(r.nCaTotal, 19.5, 1e-9);
    EXPECT_NEAR(r.nPTotal, 9.6, 1e-9);
    const auto set = inraCullCowRequirementSet(r);
    ASSERT_EQ(set.rows.size(), 9u);
    EXPECT_EQ(set.rows[0].lower, "      5.705");
    EXPECT_EQ(set.rows[2].name, "UEB            ");
    EXPECT_EQ(set.rows[2].upper, "      6.712");
    EXPECT_EQ(set.rows[3].name, "UFV            ");
    EXPECT_EQ(set.rows[3].lower, "      6.593");
    EXPECT_EQ(set.rows[4].lower, "    287.465");
    EXPECT_EQ(set.rows[7].lower, "      7.783");
    EXPECT_EQ(set.rows[8].lower, "      5.735");
    for (int blank : {1, 5, 6})
        EXPECT_EQ(set.rows[blank].fixed + set.rows[blank].lower + set.rows[blank].upper,
                  std::string(33, ' '));
    EXPECT_EQ(set.lines,
              (std::vector<std::string>{"TİPİ: Etçi ırk", "YAŞ (Yıl): 3", "CANLI AĞIRLIK (Kg): 500",
                                        "CANLI AĞIRLIK ARTIŞI (Kg): 0.60", "KONDİSYON SKORU: 0.50"}));
    std::tm now{};
    const auto lines = test::linesOf(inraCullCowReport(r, now));
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[7].rfind("       ISKARTA İNEK: ", 0), 0u);
    EXPECT_EQ(lines[9].rfind("       YAŞ:" + std::string(35, ' ') + "3.00 (Yıl)", 0), 0u);
    EXPECT_EQ(
        lines[17].rfind("       " + padRight("NET ENERJİ İHTİYACI (UFV):", 35) + "    6.59 (UFV/Gün)", 0),
        0u);
}

TEST(InraCullCow, DairyIntakeCapacityFollowsTheCondition) {
    struct Case {
        std::size_t condition;
        double capacity;
    };
    const Case cases[] = {{4, 24.0}, {0, 26.0}, {8, 22.0}};  // condition 2.5, 0.5, 4.5
    for (const auto& c : cases) {
        const auto r = computeInraCullCow(inraCullCowInputs({false, 0, 0, c.condition, 0, 0}));
        EXPECT_NEAR(r.nIntakeCapacity, c.capacity, 1e-9);
        const auto set = inraCullCowRequirementSet(r);
        EXPECT_EQ(set.rows[2].name.substr(0, 3), "UEL");
        EXPECT_EQ(set.rows[3].name.substr(0, 3), "UFL");
    }
    std::tm now{};
    const auto lines = test::linesOf(inraCullCowReport(computeInraCullCow(inraCullCowInputs({false})), now));
    EXPECT_TRUE(test::findLine(lines, "TÜKETİM KAPASİTESİ (UEL):"));
    EXPECT_TRUE(test::findLine(lines, "NET ENERJİ İHTİYACI (UFL):"));
}

}  // namespace
}  // namespace navo
