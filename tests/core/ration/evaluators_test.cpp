/*
 * Runs the evaluators on small problems built in memory and compares their results with figures
 * worked out by hand. The evaluators read the amounts, prices and matrix as text cells; some
 * return numbers, others write formatted cells or results back into the problem. Nutrient supply,
 * ratios and group amounts rest on dry matter, taken from the amount as fed and the feed's value
 * in the dry-matter row, while the cost goes by the amount as fed.
 */
#include "core/ration/evaluators.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace navo {
namespace {

// Right-aligns the text in a cell of 11 characters; an empty text gives a blank cell. The text
// must not exceed 11 characters, since the unsigned subtraction would wrap around.
std::string cell(const char* s) {
    std::string t(s);
    return std::string(11 - t.size(), ' ') + t;
}

// Writes every cell of `m` into the problem's matrix, which already has its shape.
void fillMatrix(RationProblem& p, const TextRows& m) {
    // The outer index is the nutrient, the inner one the feed. Rows left out of `m` at the end
    // keep their old cells, which the ratio test uses to change NEL and leave HP alone.
    for (std::size_t n = 0; n < m.size(); ++n)
        for (std::size_t i = 0; i < m[n].size(); ++i) p.setMatrixCell(n, i, m[n][i]);
}

// Feeds "Arpa" (88 % DM, price 0.5) and "Saman" (90 % DM, price 2), nutrients KM, KMT, NEL, HP.
void setUp(RationProblem& p, const char* arpaAmount, const char* samanAmount) {
    // Nutrients and feeds are added first because they give the matrix its shape, here 4 rows by 2
    // columns; the cells can be filled only after that.
    p.setNutrientSystem(NutrientSystem::Base);
    for (const char* n : {"KM", "KMT", "NEL", "HP"}) p.addNutrient({n, "%"});
    p.addFeed({"Arpa", cell("0.50")}, "Arpa");
    p.addFeed({"Saman", cell("2.00")}, "Saman");
    p.setFeedCell(0, FeedColumn::CurrentAmount, arpaAmount);
    p.setFeedCell(1, FeedColumn::CurrentAmount, samanAmount);
    fillMatrix(p, {
                      {cell("88.00"), cell("90.00")},  // KM
                      {"1.0000", "1.0000"},            // KMT
                      {cell("20.00"), cell("1.00")},   // NEL
                      {cell("10.00"), cell("5.00")},   // HP
                  });
}

TEST(Evaluators, CostOfTheCurrentRation) {
    RationProblem p;
    setUp(p, cell("10.000").c_str(), cell("5.000").c_str());
    int told = 0;
    p.addListener([&](const ProblemChange& c) { told += c.part == ProblemPart::Results; });
    // 10 x 0.50 + 5 x 2.00 = 15, with the amounts as fed and no dry-matter factor.
    MC_MEVRASMALIYETI(p);
    EXPECT_DOUBLE_EQ(p.results().nCurrentRationCost, 15.0);
    EXPECT_EQ(told, 1);  // the views hear of the new cost

    p.setFeedCell(1, FeedColumn::CurrentAmount, kBlankCell);  // takes no part
    p.setFeedCell(0, FeedColumn::CurrentAmount, cell("0.333"));
    MC_MEVRASMALIYETI(p);
    EXPECT_DOUBLE_EQ(p.results().nCurrentRationCost, 0.167);  // 0.1665 rounded half up per feed
}

TEST(Evaluators, NutrientSupplyUsesDryMatter) {
    RationProblem p;
    setUp(p, cell("10.000").c_str(), kBlankCell.c_str());
    const auto supply = MC_MEVRASBESINLERI(p);
    ASSERT_EQ(supply.size(), 4u);
    EXPECT_DOUBLE_EQ(supply[0], 0.0);    // the dry-matter row stays 0
    EXPECT_DOUBLE_EQ(supply[1], 8.8);    // intake: 88 % of 10 kg
    EXPECT_DOUBLE_EQ(supply[2], 176.0);  // 20 x 8.8
    EXPECT_DOUBLE_EQ(supply[3], 88.0);

    // The difference is optimal minus supply: 180 - 176 = 4, so a positive figure means the ration
    // falls short of the optimum.
    p.setNutrientCell(2, NutrientColumn::OptimalValue, cell("180.000"));
    MC_BMHESABI(p);
    EXPECT_EQ(p.nutrients()[2].size(), kFullRowCells);
    EXPECT_EQ(p.nutrients()[2][columnIndex(NutrientColumn::CurrentValue)], cell("176.000"));
    EXPECT_EQ(p.nutrients()[2][columnIndex(NutrientColumn::CurrentDifference)], cell("4.000"));
    EXPECT_EQ(p.nutrients()[0][columnIndex(NutrientColumn::CurrentDifference)],
              kBlankCell);  // optimal and supply both 0
}

TEST(Evaluators, InraNamesAndMissingIntakeRow) {
    RationProblem p;
    // Under this system the dry-matter and intake rows are found as DM and DMI instead of KM and
    // KMT. 50 % of 10 kg gives 5 kg of dry matter, and 0.80 x 5 = 4 UFL.
    p.setNutrientSystem(NutrientSystem::Inra);
    for (const char* n : {"DM", "DMI", "UFL"}) p.addNutrient({n, "%"});
    p.addFeed({"FV001-Ot", cell("1.00")}, "FV001");
    p.setFeedCell(0, FeedColumn::CurrentAmount, cell("10.000"));
    fillMatrix(p, {{cell("50.00")}, {"1.00"}, {cell("0.80")}});
    auto supply = MC_MEVRASBESINLERI(p);
    EXPECT_DOUBLE_EQ(supply[1], 5.0);
    EXPECT_DOUBLE_EQ(supply[2], 4.0);

    // Without an intake row the total dry matter is stored nowhere, not in the first row.
    p.deleteNutrient(1);
    p.setFeedCell(0, FeedColumn::CurrentAmount, cell("10.000"));
    supply = MC_MEVRASBESINLERI(p);
    EXPECT_DOUBLE_EQ(supply[0], 0.0);
    // UFL has moved up to index 1 and still gets 0.80 x 5, so the dry matter is worked out even
    // when no row is there to show it.
    EXPECT_DOUBLE_EQ(supply[1], 4.0);
}

TEST(Evaluators, Ratios) {
    RationProblem p;
    setUp(p, cell("10.000").c_str(), cell("5.000").c_str());
    // The names are padded with blanks while the nutrients were added without, so the lookup has
    // to ignore trailing blanks.
    p.addRatio({"NEL            ", "HP             ", kBlankCell, kBlankCell, kBlankCell, cell("2.000")});
    p.addRatio({"NEL            ", "YOK            "});                          // unknown nutrient
    p.addRatio({"HP             ", "NEL            ", "", "", "", kBlankCell});  // optimal 0
    // A marker value: with an optimal value of 0 the evaluator must leave the difference cell as
    // it is, and 9.999 makes an overwrite visible.
    p.setRatioCell(2, RatioColumn::CurrentDifference, cell("9.999"));
    // Cleared so that the changed flag checked below can come from the evaluator alone, not from
    // the setup.
    p.clearChanged(ProblemPart::Ratios);
    MC_BMOHESABI(p);
    // NEL: 20 x 8.8 + 1 x 4.5 = 180.5; HP: 10 x 8.8 + 5 x 4.5 = 110.5; 180.5 / 110.5 = 1.63348
    EXPECT_EQ(p.ratios()[0][columnIndex(RatioColumn::CurrentValue)], cell("1.633"));
    EXPECT_EQ(p.ratios()[0][columnIndex(RatioColumn::CurrentDifference)], cell("0.367"));
    EXPECT_EQ(p.ratios()[1][columnIndex(RatioColumn::CurrentValue)], kBlankCell);
    EXPECT_EQ(p.ratios()[2][columnIndex(RatioColumn::CurrentDifference)], cell("9.999"));  // kept
    EXPECT_TRUE(p.lRatiosChanged());

    // A ratio whose second nutrient supplies nothing is 0.
    fillMatrix(p, {{cell("88.00"), cell("90.00")}, {"1.0000", "1.0000"}, {kBlankCell, kBlankCell}});
    // HP still supplies 110.5 but NEL now supplies 0, so HP / NEL would divide by zero; the cell
    // shows 0.000 instead.
    MC_BMOHESABI(p);
    EXPECT_EQ(p.ratios()[2][columnIndex(RatioColumn::CurrentValue)], cell("0.000"));
}

TEST(Evaluators, GroupAmountsAreDryMatter) {
    // The group amounts are compared with the solution's kg DM: as fed x DM% / 100 over the members.
    RationProblem p;
    setUp(p, cell("3.000").c_str(), cell("4.500").c_str());
    p.addGroup({"Kaba Yem Akt."});
    p.addGroup({"Boş"});
    for (std::size_t i = 0; i < 2; ++i) {
        // Both feeds belong to the first group and neither to the second, which covers the empty
        // group.
        p.setGroupMember(0, i, true);
        p.setGroupMember(1, i, false);
    }
    p.setGroupCell(0, GroupColumn::OptimalAmount, cell("8.000"));
    MC_GRPHESABI(p);
    // 3 x 0.88 + 4.5 x 0.90 = 6.69
    EXPECT_EQ(p.groups()[0][columnIndex(GroupColumn::CurrentAmount)], cell("6.690"));
    EXPECT_EQ(p.groups()[0][columnIndex(GroupColumn::CurrentDifference)], cell("1.310"));
    // Without members the amount is written as 0.000, not left blank; the difference is blank, as
    // no optimal amount is set either.
    EXPECT_EQ(p.groups()[1][columnIndex(GroupColumn::CurrentAmount)], cell("0.000"));
    EXPECT_EQ(p.groups()[1][columnIndex(GroupColumn::CurrentDifference)], kBlankCell);

    // 10 kg at 88 % and 5 kg at 35 %: 8.8 + 1.75.
    p.setFeedCell(0, FeedColumn::CurrentAmount, cell("10.000"));
    p.setFeedCell(1, FeedColumn::CurrentAmount, cell("5.000"));
    // Row 0 is KM, so this lowers the dry matter of Saman from 90 % to 35 %.
    p.setMatrixCell(0, 1, cell("35.00"));
    MC_GRPHESABI(p);
    EXPECT_EQ(p.groups()[0][columnIndex(GroupColumn::CurrentAmount)], cell("10.550"));
}

// The three variants agree on a fixed value and on a lower limit alone. With both limits
// ACTKMTDEGERI3 takes the middle, (18 + 22) / 2 = 20, and the others the lower one. With an upper
// limit alone just ACTKMTDEGERI finds a value: the saved one, or else the optimal one if a solve
// has taken place.
TEST(Evaluators, IntakeValue) {
    struct Case {
        const char* what;
        const char *fix, *lower, *upper, *optimal, *saved;
        int solves;
        double v3, v, v2;
    };
    const Case cases[] = {
        {"fixed", "20.00", "", "", "", "", 0, 20, 20, 20},
        {"lower alone", "", "18.00", "", "", "", 0, 18, 18, 18},
        {"both limits", "", "18.00", "22.00", "", "", 0, 20, 18, 18},
        {"upper alone, saved", "", "", "22.00", "21.00", "19.00", 0, 0, 19, 0},
        {"upper alone, solved", "", "", "22.00", "21.00", "", 1, 0, 21, 0},
        {"upper alone, not solved", "", "", "22.00", "21.00", "", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        RationProblem p;
        p.addNutrient({"KM", "%"});
        p.addNutrient({"KMT", "Kg/Gün", cell(c.fix), cell(c.lower), cell(c.upper), cell(c.optimal),
                       kBlankCell, kBlankCell, kBlankCell, cell(c.saved)});
        {
            // The results are replaced as a whole, so the current ones are copied, given the solve
            // count and set again.
            SolveResults results = p.results();
            results.nSolveCount = c.solves;
            p.setResults(results);
        }
        EXPECT_DOUBLE_EQ(ACTKMTDEGERI3(p), c.v3) << c.what;
        EXPECT_DOUBLE_EQ(ACTKMTDEGERI(p), c.v) << c.what;
        EXPECT_DOUBLE_EQ(ACTKMTDEGERI2(p), c.v2) << c.what;
    }
    RationProblem none;
    // With no intake row the answer is 0; the fixed 5.00 of the KM row must not be taken for it.
    none.addNutrient({"KM", "%", cell("5.00")});
    EXPECT_EQ(ACTKMTDEGERI(none), 0.0);
}

}  // namespace
}  // namespace navo
