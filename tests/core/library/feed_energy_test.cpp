/*
 * Checks how blank energy and mineral rows of a feed are worked out from its other rows, and how
 * as-fed values become dry matter values. Rows are found by their abbreviation and changed in
 * place, with numbers held as text 11 characters wide. The energies build on one another:
 * digestible figures lead to ME_RU, and that to NE_Y and NE_K. A missing input leaves the result
 * blank instead of counting as zero.
 */
#include "core/library/feed_energy.h"

#include <gtest/gtest.h>

#include <string>

#include "core/common/utf8_text.h"

using navo::FeedNutrientRow;
using navo::FeedNutrientRows;

namespace {

// A row with a value typed as plain text ("" for blank), padded as the library holds it.
FeedNutrientRow row(const std::string& abbreviation, const std::string& value, const std::string& unit = "%",
                    unsigned decimals = 4) {
    // A blank is 11 spaces and not an empty string, so the estimates must trim before they decide
    // that a row is empty.
    return {abbreviation, unit, value.empty() ? std::string(11, ' ') : navo::padLeft(value, 11), decimals};
}

// The trimmed value of the row so named ("" when blank).
std::string valueOf(const FeedNutrientRows& rows, const std::string& abbreviation) {
    // The first row of that name counts. A row that is absent gives "<missing>", so it cannot pass
    // for a blank one.
    for (const auto& r : rows)
        if (r.abbreviation == abbreviation) return navo::trimText(r.value);
    return "<missing>";
}

// The rows to be filled, left blank because an entered value would be kept.
FeedNutrientRows energyRows() {
    return {row("SHP", ""),
            row("TSBM", ""),
            row("SE", "", "Mcal/kg"),
            row("ME_RU", "", "Mcal/kg"),
            row("NE_Y", "", "Mcal/kg"),
            row("NE_K", "", "Mcal/kg"),
            row("NE_L", "", "Mcal/kg")};
}

}  // namespace

TEST(FeedEnergy, NetEnergiesFollowMetabolisableEnergy) {
    FeedNutrientRows rows = {row("ME_RU", "2.5000"), row("NE_Y", ""), row("NE_K", ""), row("NE_L", "")};
    navo::estimateEnergyValues(rows, "Kaba");
    // 1.37 x 2.5 - 0.138 x 2.5² + 0.0105 x 2.5³ - 1.12 = 3.425 - 0.8625 + 0.1641 - 1.12 = 1.6066.
    EXPECT_EQ(valueOf(rows, "NE_Y"), "1.6066");
    EXPECT_EQ(valueOf(rows, "NE_K"), "1.0031");
    EXPECT_EQ(valueOf(rows, "NE_L"), "");  // no TDN to take it from
    EXPECT_EQ(valueOf(rows, "ME_RU"), "2.5000");
}

TEST(FeedEnergy, BarleyFromItsProximateAnalysis) {
    FeedNutrientRows rows = {row("KM", "89"), row("HP", "11.5"), row("HY", "2"), row("HS", "5.5"),
                             row("HK", "2.8")};
    for (auto& r : energyRows()) rows.push_back(r);
    // The group picks the ME_RU equation, and its trailing blanks must not hide the match.
    navo::estimateEnergyValues(rows, "Kesif   ");  // as the group field holds it
    // SE follows from TSBM: 87.4085 x 0.04409 = 3.8538.
    EXPECT_EQ(valueOf(rows, "SE"), "3.8538");
    EXPECT_EQ(valueOf(rows, "TSBM"), "87.4085");
    // Taken from TSBM and not from ME_RU: 0.0245 x 87.4085 - 0.12 = 2.0215.
    EXPECT_EQ(valueOf(rows, "NE_L"), "2.0215");
    EXPECT_EQ(valueOf(rows, "ME_RU"), "2.8710");  // the concentrate equation
    EXPECT_EQ(valueOf(rows, "NE_Y"), "1.9243");
    EXPECT_EQ(valueOf(rows, "NE_K"), "1.2813");
    EXPECT_EQ(valueOf(rows, "SHP"), "7.3500");
}

TEST(FeedEnergy, SingleFiguresEstimateOnlyWhenAboveZero) {
    struct Case {
        const char* adf;  // nullptr: the feed has no ADF row
        const char* ndf;
        const char* meRu;
    };
    const Case cases[] = {
        {"30", nullptr, "2.3390"}, {nullptr, "50", "2.3829"},
        {"0.0000", nullptr, ""},  // limestone: no energy
        {nullptr, "0.0000", ""},   {"0.0000", "0.0000", ""},
    };
    for (const auto& c : cases) {
        // The fibre rows are added after the rows they feed, so the result cannot depend on row
        // order.
        FeedNutrientRows rows = {row("ME_RU", ""), row("TSBM", "")};
        if (c.adf) rows.push_back(row("ADF", c.adf));
        if (c.ndf) rows.push_back(row("NDF", c.ndf));
        navo::estimateEnergyValues(rows, "Kaba");
        EXPECT_EQ(valueOf(rows, "ME_RU"), c.meRu) << (c.adf ? c.adf : "-") << " / " << (c.ndf ? c.ndf : "-");
        // TSBM stays blank too, so a zero fibre figure does not slip in by way of the digestible
        // nutrients.
        if (std::string(c.meRu).empty()) {
            EXPECT_EQ(valueOf(rows, "TSBM"), "");
        }
    }
}

TEST(FeedEnergy, EnteredValuesAreKeptAndOnlyBlankRowsFilled) {
    // TDN entered and fat missing: TDN stays, SE is not written, ME_RU comes from SE = TDN x 0.04409.
    FeedNutrientRows rows = {row("KM", "90"), row("HP", "2"),   row("HS", "20"), row("TSBM", "60.0000"),
                             row("SE", ""),   row("ME_RU", ""), row("SHP", "")};
    navo::estimateEnergyValues(rows, "Kaba");
    EXPECT_EQ(valueOf(rows, "TSBM"), "60.0000");
    EXPECT_EQ(valueOf(rows, "SE"), "");
    // 60 x 0.04409 = 2.6454, then 1.01 x 2.6454 - 0.45 = 2.2219. The SE in between is used but not
    // written.
    EXPECT_EQ(valueOf(rows, "ME_RU"), "2.2219");
    // 0.9 x 2 - 3 = -1.2; the barley above gives 0.9 x 11.5 - 3 = 7.35 by the same rule.
    EXPECT_EQ(valueOf(rows, "SHP"), "-1.2000");  // no lower bound
}

TEST(FeedEnergy, AsFedToDryMatterUsesTheFirstDryMatterRow) {
    FeedNutrientRows rows = {row("KM", "50"), row("HP", "10", "%", 2), row("KM", "20"), row("HY", "")};
    ASSERT_TRUE(navo::HKTODM_CALC(rows));
    EXPECT_EQ(rows[0].value, navo::padLeft("50", 11));  // the dry matter keeps its value
    // 10 / 50 x 100 = 20, written with 4 decimals although the row itself says 2.
    EXPECT_EQ(navo::trimText(rows[1].value), "20.0000");
    // The second KM row is converted like a nutrient, 20 / 50 x 100 = 40; taking it as the divisor
    // would have changed the HP row.
    EXPECT_EQ(navo::trimText(rows[2].value), "40.0000");
    EXPECT_EQ(navo::trimText(rows[3].value), "");

    FeedNutrientRows nasem = {row("KM", "40"), row("HP", "1.2345", "%", 4)};
    ASSERT_TRUE(navo::HKTODM_CALC(nasem, 3));
    // 1.2345 / 40 x 100 = 3.08625, so the argument 3 overrides the row's own 4 decimals.
    EXPECT_EQ(nasem[1].value, navo::padLeft("3.086", 11));  // rounded to 3 decimals

    FeedNutrientRows noDryMatter = {row("KM", ""), row("HP", "10")};
    const FeedNutrientRows before = noDryMatter;
    // Without dry matter there is nothing to divide by, so the call fails before it changes a row.
    EXPECT_FALSE(navo::HKTODM_CALC(noDryMatter));
    EXPECT_EQ(noDryMatter[1].value, before[1].value);
}

TEST(FeedEnergy, DcadOfAFeedNeedsAllFourMinerals) {
    // Unlike the energy estimates, this one replaces an entered DCAD: the 99 must go.
    FeedNutrientRows rows = {row("POTASYUM", "1.2"), row("SODYUM", "0.15"), row("KLOR", "0.35"),
                             row("SULFUR", "0.25"), row("DCAD", "99", "mEq/kg")};
    ASSERT_TRUE(navo::estimateFeedDcad(rows));
    // In g/kg the minerals are 12, 1.5, 3.5 and 2.5: 12000/39 + 1500/23 - 3500/35.5 - 2500/16 =
    // 307.69 + 65.22 - 98.59 - 156.25 = 118.07.
    EXPECT_EQ(valueOf(rows, "DCAD"), "118.0681");

    // The same feed under the short names, ten times the figures in g/kg, must give the same
    // result, so the unit of each row has to be read.
    FeedNutrientRows inraNames = {row("K", "12", "g/kg"), row("Na", "1.5", "g/kg"), row("Cl", "3.5", "g/kg"),
                                  row("S", "2.5", "g/kg"), row("DCAD", "", "mEq/kg")};
    ASSERT_TRUE(navo::estimateFeedDcad(inraNames));
    EXPECT_EQ(valueOf(inraNames, "DCAD"), "118.0681");

    FeedNutrientRows missing = {row("POTASYUM", "1.2"), row("SODYUM", ""), row("KLOR", "0.35"),
                                row("SULFUR", "0.25"), row("DCAD", "")};
    EXPECT_FALSE(navo::estimateFeedDcad(missing));
    EXPECT_EQ(valueOf(missing, "DCAD"), "");
    // dcadOf takes g/kg, potassium first, and accepts zeros; the demand for four minerals is made
    // by estimateFeedDcad.
    EXPECT_DOUBLE_EQ(navo::dcadOf(12, 0, 0, 0), 1000 * 12.0 / 39);  // absent minerals add nothing
}
