/*
 * Checks the tools that work on a whole ration: limits set around the dry-matter intake, ration
 * ratios as shares of that intake, and the animal description texts. The margin tool rewrites the
 * limits of the KMT row in place and returns a message only when it refuses. The ratios are
 * computed from a solved ration together with a list of roughage names from a separate source,
 * which may have none to give.
 */
#include "core/entry/nutrient_tools.h"

#include <gtest/gtest.h>

#include "core/common/number_cell_text.h"
#include "core/entry/nutrient_fixture.h"

namespace navo {
namespace {

using test::num;

TEST(IntakeMargin, PutsLimitsAroundTheIntakeAndDriftsUpwardWhenRepeated) {
    RationProblem p(test::nutrientRation({{"KM", "%"}, {"KMT", "Kg/Gün", "20"}}));
    // With 5 percent the upper limit is 20 x 1.05 = 21 and the lower one 20 / 1.05 = 19.048, a
    // division and not 20 x 0.95 = 19. The fixed value is cleared, as the two limits replace it.
    EXPECT_EQ(applyIntakeMargin(p, SDAYA("05", 3)), std::nullopt);
    EXPECT_EQ(p.nutrientCell(1, NutrientColumn::Upper), "     21.000");
    EXPECT_EQ(p.nutrientCell(1, NutrientColumn::Lower), "     19.048");
    EXPECT_EQ(p.nutrientCell(1, NutrientColumn::Fixed), kBlankCell);
    EXPECT_TRUE(p.lNutrientsChanged());

    // The fixed value is gone now, so the intake is the middle of the limits: (21 + 19.048) / 2 =
    // 20.024. That lies above 20, hence 21.025 and 19.070.
    EXPECT_EQ(applyIntakeMargin(p, SDAYA("05", 3)), std::nullopt);
    EXPECT_EQ(p.nutrientCell(1, NutrientColumn::Upper), "     21.025");
    EXPECT_EQ(p.nutrientCell(1, NutrientColumn::Lower), "     19.070");
}

TEST(IntakeMargin, RefusesWhatItCannotUse) {
    RationProblem p(test::nutrientRation({{"KMT", "Kg/Gün", "20"}}));
    EXPECT_EQ(applyIntakeMargin(p, SDAYA("-5", 3)), kNoValidMargin);
    EXPECT_EQ(applyIntakeMargin(p, kBlankCell), kNoValidMargin);
    EXPECT_EQ(p.nutrientCell(0, NutrientColumn::Fixed), num("20"));
    EXPECT_FALSE(p.lNutrientsChanged());

    // One limit alone has no middle to take as the intake, so the margin is refused.
    RationProblem upperOnly(test::nutrientRation({{"KMT", "Kg/Gün", "", "", "22"}}));
    EXPECT_EQ(applyIntakeMargin(upperOnly, "      5.000"), kNoIntakeValue);

    RationProblem noIntake(test::nutrientRation({{"NEL", "Mcal/Gün", "30"}}));
    // Without a KMT row the call returns no message and changes nothing, so an empty result does
    // not prove that limits were set.
    EXPECT_EQ(applyIntakeMargin(noIntake, "      5.000"), std::nullopt);
    EXPECT_FALSE(noIntake.lNutrientsChanged());
}

struct Roughages : RoughageSource {
    // No value stands for a library that could not be read, which differs from an empty list of
    // roughages.
    std::optional<std::vector<std::string>> keys;
    std::optional<std::vector<std::string>> roughageKeys(navo::NutrientSystem) override { return keys; }
};

// A ration solved under the NRC 2001 dairy requirements: intake 20 kg DM, TDN 14 kg, fat 800 g, and
// 10 kg DM of the roughage "Yonca" in the solution.
RationProblem solvedRation(const std::string& ndfUnit, const std::string& ndf,
                           const std::string& tag = "NRC_DC_01") {
    RationData d = test::nutrientRation(
        {{"KMT", "Kg/Gün"}, {"TSBM", "Kg/Gün"}, {"HY", "g/Gün"}, {"NDF", ndfUnit, "", "", "", {ndf, "20"}}},
        {{"Yonca", ""}, {"Arpa", ""}});
    // Values follow the order of the nutrient rows. NDF stays blank, so its ratio has to come from
    // the matrix and the feed amounts.
    const char* solution[] = {"20", "14", "800", ""};
    for (std::size_t n = 0; n < 4; ++n)
        d.aNutrientRows[n][columnIndex(NutrientColumn::OptimalValue)] = num(solution[n]);
    d.aFeedRows[0][columnIndex(FeedColumn::OptimalAmount)] = num("10");
    // Arpa is in the solution but not among the roughages; counting its NDF would spoil the
    // expected share.
    d.aFeedRows[1][columnIndex(FeedColumn::OptimalAmount)] = num("6");
    d.results.nSolveCount = 1;
    d.modelInputs.cRequirementSystem = tag;
    return RationProblem(d);
}

TEST(RationRatios, SharesOfTheIntakeWithTheRoughageNdfReadByItsUnit) {
    Roughages roughage;
    roughage.keys = std::vector<std::string>{"Yonca"};
    // 60 percent and 0.6 Kg/Kg are the same content, so both must give 10 x 0.6 = 6 kg of NDF in
    // 20 kg, or 30 percent.
    for (const auto& [unit, ndf] : {std::pair{"%", "60"}, {"Kg/Kg", "0.6"}}) {
        const auto p = solvedRation(unit, ndf);
        const auto r = RSVERILER(p, roughage);
        ASSERT_TRUE(r.show);
        ASSERT_EQ(r.data.size(), 3u) << unit;
        EXPECT_EQ(r.data[0].name, "Rasyon TSBM Oranı (% KMT)");
        EXPECT_EQ(r.data[0].value, "      70.00");
        // Fat is in grams and the intake in kilograms: 800 g is 0.8 kg, and 0.8 / 20 gives 4
        // percent.
        EXPECT_EQ(r.data[1].value, "       4.00");
        EXPECT_EQ(r.data[2].name, "Kaba Yem NDF Oranı (% KMT)");
        EXPECT_EQ(r.data[2].value, "      30.00") << unit;
    }
}

TEST(RationRatios, OnlyAfterAnNrc2001OrBeefSolveInTheNrcSystem) {
    Roughages roughage;  // the library cannot be read: no roughage line
    const auto beef = RSVERILER(solvedRation("%", "60", "NRC_BC_01"), roughage);
    ASSERT_EQ(beef.data.size(), 1u);
    const auto dairy = RSVERILER(solvedRation("%", "60"), roughage);
    EXPECT_EQ(dairy.data.size(), 2u);
    EXPECT_FALSE(RSVERILER(solvedRation("%", "60", "NRC_DC_89"), roughage).show);

    // This ration is also unsolved, yet the notice is about the nutrient system.
    RationData inra = test::nutrientRation({{"KMT", "Kg/Gün"}}, {}, navo::NutrientSystem::Inra);
    const auto r = RSVERILER(RationProblem(inra), roughage);
    EXPECT_EQ(r.notice, kNrcOnlyNotice);
    EXPECT_FALSE(r.show);
}

TEST(AnimalDescription, NineTextsAndOneLine) {
    EXPECT_EQ(SETANIDESCS({})[0], kNoAnimalDescription);
    // Twelve lines are more than the nine texts, so the surplus must do no harm.
    std::vector<std::string> lines;
    for (int i = 1; i <= 12; ++i) lines.push_back("L" + std::to_string(i));
    const auto texts = SETANIDESCS(lines);
    EXPECT_EQ(texts[0], "L1");
    EXPECT_EQ(texts[8], "L9");
    // Each text gets a leading blank, and the line breaks after the fourth.
    EXPECT_EQ(GETANITEXT({"a", "b", "c", "d", "e"}), " a b c d\r\n e");
}

}  // namespace
}  // namespace navo
