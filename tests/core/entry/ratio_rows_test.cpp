/*
 * Exercises the ratio rows of a ration: adding one through two scripted choices, turning a typed
 * limit into cell text, and recomputing each row's current ratio from the feeds. The chooser
 * records its captions and lists, so the tests see what each dialog offered as well as what was
 * stored.
 */
#include "core/entry/ratio_rows.h"

#include <gtest/gtest.h>

#include "core/entry/nutrient_fixture.h"
#include "support/dialog_fakes.h"

namespace navo {
namespace {

using test::num;

TEST(RatioRows, AddingComparesTheNamesAsAPair) {
    RationProblem p(test::nutrientRation(
        {{"KM", "%"}, {"CA", "g/Gün"}, {"P", "g/Gün"}, {"C", "g/Gün"}, {"AP", "g/Gün"}}));
    test::ScriptedChooser chooser;
    chooser.choices = {1, 1};  // CA, then P from the list without CA
    EXPECT_EQ(addRatio(p, chooser), RatioAdd::Added);
    EXPECT_EQ(chooser.captions, (std::vector<std::string>{"Bölünen Seçimi", "Bölen Seçimi"}));
    EXPECT_EQ(chooser.shown[1], (std::vector<std::string>{"KM", "P", "C", "AP"}));
    ASSERT_EQ(p.ratioCount(), 1u);
    EXPECT_EQ(p.ratioCell(0, RatioColumn::Numerator), "CA             ");
    EXPECT_EQ(p.ratioCell(0, RatioColumn::Fixed), kBlankCell);
    EXPECT_TRUE(p.lRatiosChanged());

    // Both names are compared apart, ignoring case and outer blanks. Joined, CA with P and C with
    // AP would both read "CAP", and the second pair would pass for a duplicate. Order counts too:
    // P over CA is another ratio.
    EXPECT_TRUE(ISBMOEXIST(p, "ca", " p"));
    EXPECT_FALSE(ISBMOEXIST(p, "C", "AP"));
    EXPECT_FALSE(ISBMOEXIST(p, "P", "CA"));

    chooser.choices = {3, 3};  // C over AP
    EXPECT_EQ(addRatio(p, chooser), RatioAdd::Added);
    chooser.choices = {1, 1};  // CA over P again
    EXPECT_EQ(addRatio(p, chooser), RatioAdd::Exists);
    chooser.choices = {1, std::nullopt};
    EXPECT_EQ(addRatio(p, chooser), RatioAdd::Cancelled);
    EXPECT_EQ(p.ratioCount(), 2u);
}

TEST(RatioRows, TypedLimitsKeepTheirSign) {
    EXPECT_EQ(ratioLimitText("-.5"), "     -0.500");
    // A comma works as the decimal sign, and surplus decimals are cut: rounding would give 1.235.
    EXPECT_EQ(ratioLimitText("1,23456"), "      1.234");
    EXPECT_EQ(ratioLimitText("x"), kBlankCell);
}

TEST(RatioRows, CurrentRatiosFromTheFeedsDryMatter) {
    RationProblem p(test::nutrientRation({{"KM", "%", "", "", "", {"88", "35"}},
                                          {"CA", "g/Gün", "", "", "", {"0.5", "1.5"}},
                                          {"P", "g/Gün", "", "", "", {"0.3", "0.25"}},
                                          {"NA", "g/Gün"}},
                                         {{"A", "10"}, {"B", "20"}}));
    for (const auto& [a, b] : {std::pair{"CA", "P"}, {"CA", "NA"}}) {
        TextRow row(kLoadedRowCells, kBlankCell);
        row[0] = padRight(a, 15);
        row[1] = padRight(b, 15);
        p.addRatio(row);
    }
    p.setRatioResult(0, RatioColumn::OptimalValue, num("3.5"));
    p.setRatioResult(1, RatioColumn::OptimalValue, "*     2.000");
    p.setRatioResult(1, RatioColumn::CurrentDifference, "     old   ");
    MCBMOHESABI(p);
    // Dry matter is 10 x 0.88 = 8.8 and 20 x 0.35 = 7. CA is 4.4 + 10.5 = 14.9 and P 2.64 + 1.75 =
    // 4.39, so the ratio is 3.3941. Amounts as fed would give 35 / 8 = 4.375.
    EXPECT_EQ(p.ratioCell(0, RatioColumn::CurrentValue), "     3.3941");
    EXPECT_EQ(p.ratioCell(0, RatioColumn::CurrentDifference), "      0.106");
    EXPECT_EQ(p.ratioCell(1, RatioColumn::CurrentValue), "     0.0000");  // no denominator supply
    EXPECT_EQ(p.ratioCell(1, RatioColumn::CurrentDifference),
              "     old   ");  // a broken limit is no solution
}

}  // namespace
}  // namespace navo
