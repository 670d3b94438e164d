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

// The dairy cow's capacity is 3.2 + 0.015 × LW − 0.002 × LW × (BCS − 2.5) UEL; her intake (0.85 of it),
// PDI (19.8 g a kg of intake + 0.312 × LW + 0.2 × LW^0.6 / 0.45) and absorbable minerals (0.663 and 0.83 g
// a kg of intake + 0.008 and 0.002 × LW) follow it. Hand-checked.
TEST(InraCullCow, DairyIntakeFollowsWeightAndCondition) {
    struct Case {
        std::size_t weight, condition;  // list positions
        double capacity, intake, pdi, caAbs, caTotal, pAbs, pTotal;
        const char *kmtCell, *uelCell;
    };
    const Case cases[] = {
        // 500 kg at condition 2.5: 3.2 + 7.5 = 10.70 UEL.
        {0, 4, 10.70, 9.095, 354.58218, 10.029985, 25.1, 8.54885, 14.2, "      9.095", "     10.700"},
        // 650 kg at condition 3: 3.2 + 9.75 − 0.65 = 12.30 UEL, 10.455 kg DM (1.6 % of her weight).
        {3, 5, 12.30, 10.455, 431.46436, 12.131665, 30.3, 9.97765, 16.6, "     10.455", "     12.300"},
        // 500 kg at condition 0.5 and 4.5: the correction adds or takes 2.00 UEL.
        {0, 0, 12.70, 10.795, 388.24218, 11.157085, 27.9, 9.95985, 16.6, "     10.795", "     12.700"},
        {0, 8, 8.70, 7.395, 320.92218, 8.902885, 22.3, 7.13785, 11.9, "      7.395", "      8.700"},
    };
    for (const auto& c : cases) {
        const auto r = computeInraCullCow(inraCullCowInputs({false, c.weight, 0, c.condition, 0, 0}));
        SCOPED_TRACE(r.in.nLiveWeight);
        EXPECT_NEAR(r.nIntakeCapacity, c.capacity, 1e-9);
        EXPECT_NEAR(r.nDryMatterIntake, c.intake, 1e-9);
        EXPECT_NEAR(r.nPdiNeed, c.pdi, 5e-6);
        EXPECT_NEAR(r.nCaAbsorbable, c.caAbs, 1e-9);
        EXPECT_NEAR(r.nCaTotal, c.caTotal, 1e-9);
        EXPECT_NEAR(r.nPAbsorbable, c.pAbs, 1e-9);
        EXPECT_NEAR(r.nPTotal, c.pTotal, 1e-9);
        const auto set = inraCullCowRequirementSet(r);
        EXPECT_EQ(set.rows[0].lower, c.kmtCell);
        EXPECT_EQ(set.rows[2].name.substr(0, 3), "UEL");
        EXPECT_EQ(set.rows[2].upper, c.uelCell);
        EXPECT_EQ(set.rows[3].name.substr(0, 3), "UFL");
    }
    std::tm now{};
    const auto lines =
        test::linesOf(inraCullCowReport(computeInraCullCow(inraCullCowInputs({false, 0, 0, 4, 0, 0})), now));
    EXPECT_TRUE(
        test::findLine(lines, "TÜKETİM KAPASİTESİ (UEL):" + std::string(10, ' ') + "   10.70 (UEL/Gün)"));
    EXPECT_TRUE(test::findLine(lines, "NET ENERJİ İHTİYACI (UFL):"));
}

}  // namespace
}  // namespace navo
