/*
 * Checks the text tables that the ration viewers build: a feed's share in a nutrient, a feed's
 * composition on dry matter and as-fed basis, numbered lines, and the limits derived from an
 * intake and a margin. The inputs are cells of text as a grid holds them, padded, starred or
 * empty, and the results are compared as finished text, so width, decimals and rounding are part
 * of what is tested. In the nutrient matrix a row is a nutrient and a column is a feed, in the
 * order of the name lists passed beside it.
 */
#include "core/dialogs/ration_viewers.h"

#include <gtest/gtest.h>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"

using navo::TextRows;

namespace {

// Builds grid rows with just the two cells the share tests fill: the name in column 0, padded to
// 30 characters, and the solution amount in column 5. The other cells stay blank.
TextRows feedRows(const std::vector<std::pair<std::string, std::string>>& nameAndSolution) {
    TextRows rows;
    for (const auto& [name, sol] : nameAndSolution) {
        navo::TextRow row(15, navo::kBlankCell);
        row[0] = navo::padRight(name, 30);
        row[5] = sol;
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

// A share is amount x content / nutrient total: Arpa gives 15 x 2 / 40 = 75 % and Yonca 10 x 1 /
// 40 = 25 %. The star after a number and the padding after "HP" must not disturb the reading.
TEST(RationViewers, SharesOfANutrientSkipFeedsWithoutSolution) {
    const std::vector<std::string> names{"KMT", "HP"};
    const auto rows = feedRows({{"Arpa", "     15.000"}, {"Saman", ""}, {"Yonca", "     10.000*"}});
    const TextRows matrix{{"1", "1", "1"}, {"2.0000", "5.0", "1.0000"}};
    std::string solution = "     40.000*";
    const auto table = navo::feedShares("HP             ", solution, names, rows, matrix);
    EXPECT_EQ(solution, "     40.000*");  // the caller's text stays
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].num, " 1");
    // The number is the feed's place in the ration, not in the table, so Yonca stays 3 although
    // Saman was skipped.
    EXPECT_EQ(table.rows[1].num, " 3");
    EXPECT_EQ(table.rows[0].share, "  75.000");
    EXPECT_EQ(table.rows[1].share, "  25.000");
    EXPECT_EQ(table.rows[1].solution, "     10.000*");
    ASSERT_TRUE(table.footer);
    EXPECT_EQ(table.footer->share, " 100.000");
    // The footer adds up the feed amounts, 15 + 10, not the nutrient total of 40.
    EXPECT_EQ(table.footer->solution, "     25.000");
    // The padding counts characters, not bytes: "ñ" takes two bytes in UTF-8, so a byte count
    // would differ.
    EXPECT_EQ(navo::utf8CharCount(table.footer->name), 30u);
    EXPECT_EQ(navo::trimText(table.footer->name), "ñ");
}

TEST(RationViewers, SharesEdgeCases) {
    const std::vector<std::string> names{"HP"};
    const auto rows = feedRows({{"Arpa", "      1.000"}});
    EXPECT_FALSE(navo::feedShares("HP", " ** ", names, rows, {{"3"}}).footer);  // no solution value
    // A total of zero gives a share of zero instead of a division by zero.
    EXPECT_EQ(navo::feedShares("HP", "0", names, rows, {{"3"}}).rows[0].share, "   0.000");
    const auto unknown = navo::feedShares("NDF", "10", names, rows, {{"3"}});
    EXPECT_TRUE(unknown.rows.empty());
    // Rounded half up at the third decimal: 1/3 of 0.00015 ... a share of 12.3455 gives 12.346.
    EXPECT_EQ(navo::feedShares("HP", "100", names, rows, {{"12.3455"}}).rows[0].share, "  12.346");
    EXPECT_EQ(navo::feedShares("HP", "100", names, rows, {{"12.3454"}}).rows[0].share, "  12.345");
}

// As fed is the dry matter value x KM / 100, so 0.2 at 88 % becomes 0.1760. The KM row itself is
// not converted, and a unit per day is shown per kilogram.
TEST(RationViewers, CompositionAsFedFromTheDryMatterCell) {
    const std::vector<std::string> names{"KMT", "KM", "NE_L", "HP", "HY"};
    const std::vector<std::string> units{"Kg/Gün", "%", "Mcal/Gün", "%", "g/Gün"};
    const std::vector<std::string> feeds{"Arpa", "Saman"};
    const TextRows matrix{{"1", "1"}, {"    88.0000", "90"}, {"     0.2000", "1"}, {"", "2"}, {"0", "3"}};
    const auto rows = navo::feedComposition("Arpa", navo::NutrientSystem::Base, names, units, feeds, matrix);
    ASSERT_EQ(rows.size(), 4u);  // no "KMT"
    EXPECT_EQ(rows[0].num, " 1");
    EXPECT_EQ(rows[0].name, "KM");
    EXPECT_EQ(rows[0].dmValue, "    88.0000");
    EXPECT_EQ(rows[0].asFed, "    88.0000");
    EXPECT_EQ(rows[1].unit, "Mcal/Kg");
    EXPECT_EQ(rows[1].asFed, "     0.1760");
    EXPECT_EQ(rows[2].unit, "%");
    EXPECT_EQ(rows[2].dmValue, "     0.0000");  // an empty cell
    EXPECT_EQ(rows[3].asFed, "     0.0000");
    EXPECT_EQ(rows[3].unit, "g/Kg");
    EXPECT_TRUE(
        navo::feedComposition("Buğday", navo::NutrientSystem::Base, names, units, feeds, matrix).empty());
    // INRA rations have "DM"; system 1 finds no "DM" here, so every as-fed value is 0.
    const auto inra = navo::feedComposition("Arpa", navo::NutrientSystem::Inra, names, units, feeds, matrix);
    EXPECT_EQ(inra[1].asFed, "     0.0000");
}

TEST(RationViewers, NumberedLines) {
    const auto rows = navo::animalDescriptionRows({"Süt sığırı", "600 kg"});
    EXPECT_EQ(rows[1], (std::pair<std::string, std::string>{" 2", "600 kg"}));
    const auto data = navo::requirementDataRows({{"Rasyon TSBM Oranı (% KMT)", "      70.00"}});
    EXPECT_EQ(data[0][0], " 1");
    EXPECT_EQ(data[0][2], "      70.00");
}

// The margin is applied as a factor around one intake: the second argument if present, else the
// mean of the next two. For 18 and 22 that is 20, giving 20 x 1.05 = 21 and 20 / 1.05 = 19.048.
// The lower limit is a division, so it is not 19.
TEST(RationViewers, IntakeMarginLimits) {
    using navo::IntakeLimits;
    auto r = navo::intakeMarginLimits(navo::SDAYA("05", 3), "", "     18.000", "     22.000",
                                      navo::NutrientSystem::Base);
    ASSERT_TRUE(std::holds_alternative<IntakeLimits>(r));
    EXPECT_EQ(std::get<IntakeLimits>(r).upper, "     21.000");
    EXPECT_EQ(std::get<IntakeLimits>(r).lower, "     19.048");
    r = navo::intakeMarginLimits(navo::SDAYA("10", 3), "     20.000", "", "", navo::NutrientSystem::Base);
    EXPECT_EQ(std::get<IntakeLimits>(r).upper, "     22.000");
    EXPECT_EQ(std::get<IntakeLimits>(r).lower, "     18.182");
    EXPECT_EQ(std::get<std::string_view>(
                  navo::intakeMarginLimits(navo::SDAYA("abc", 3), "20", "", "", navo::NutrientSystem::Base)),
              navo::kNoValidMargin);
    // With 18 as the sole amount there is no pair to average: Base refuses, while Inra accepts the
    // same input.
    EXPECT_EQ(std::get<std::string_view>(
                  navo::intakeMarginLimits("      5.000", "", "18", "", navo::NutrientSystem::Base)),
              navo::kNoIntakeValue);
    EXPECT_TRUE(std::holds_alternative<IntakeLimits>(
        navo::intakeMarginLimits("      5.000", "", "18", "", navo::NutrientSystem::Inra)));
    EXPECT_EQ(navo::intakeMarginEntries(), (std::vector<std::string>{"05", "10", "15", "20"}));
}

TEST(RationViewers, ListViewOptions) {
    // The list views: 2 decimals, numbers in 4 characters, no totals, an empty cell left empty.
    const std::vector<std::string> names{"HP"};
    const auto rows = feedRows({{"Arpa", "      1.000"}, {"Saman", "      3.000"}});
    // A star before the number is skipped as well: 1 x 2.5 / 12.5 is 20 % and 3 x 2.5 / 12.5 is 60
    // %.
    const auto table = navo::feedShares("HP", "*12.5", names, rows, {{"2.5", "2.5"}},
                                        {.numberWidth = 4, .decimals = 2, .totals = false});
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[1].num, "   2");
    EXPECT_EQ(table.rows[0].share, "   20.00");
    EXPECT_EQ(table.rows[1].share, "   60.00");
    EXPECT_FALSE(table.footer);

    const std::vector<std::string> nutrients{"KM", "HP"};
    const auto comp = navo::feedComposition("Arpa", navo::NutrientSystem::Base, nutrients, {"%", "%"},
                                            {"Arpa"}, {{"88"}, {""}}, {.emptyCellAsZero = false});
    ASSERT_EQ(comp.size(), 2u);
    EXPECT_EQ(comp[1].dmValue, "");
    // The option affects the dry matter text alone; the as-fed value of an empty cell is still
    // written as zero.
    EXPECT_EQ(comp[1].asFed, "     0.0000");
}
