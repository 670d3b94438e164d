#include "core/reports/manual_ration.h"

#include <gtest/gtest.h>

#include "core/ration/ration_problem.h"
#include "support/manual_ration_fixture.h"
#include "support/scripted_prompter.h"

namespace navo {
namespace {

using test::manualCell;

struct Manual {
    RationProblem p;
    explicit Manual(RationData d = test::manualTwoFeedRation()) : p(std::move(d)) {}
    std::vector<ManualColumn> columns() const { return manualColumns(p); }
    ManualRationInput input(const std::vector<std::string>& earlier = {}) const {
        return {manualFeeds(p, columns(), earlier), manualRequirementRow(p, columns()),
                manualUpperLimitRow(p, columns()), true, manualLimits(p, columns())};
    }
    ManualRationResult compute(const std::vector<std::string>& earlier = {}) const {
        return computeManualRation(input(earlier));
    }
};

TEST(ManualRation, ColumnsLeaveOutTheDryMatterAndIntakeByName) {
    RationData d = test::manualTwoFeedRation();
    // "DM" and "KMT" out of place, and a name that only starts like one, are told apart by name.
    test::addManualNutrient(d, "DM", "%", {88.0, 88.0});
    test::addManualNutrient(d, "KMTX", "", {1.0, 1.0});
    Manual m(d);
    const auto columns = m.columns();
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[0].name, "NEL");
    EXPECT_EQ(columns[0].nutrient, 2u);
    EXPECT_EQ(columns[0].caption(), "NEL,\nMcal");
    EXPECT_EQ(columns[3].name, "KMTX");
    EXPECT_EQ(columns[3].caption(), "KMTX");
}

TEST(ManualRation, TwoFeedsByHand) {
    Manual m;
    const ManualRationResult r = m.compute();
    ASSERT_EQ(r.refusal, ManualRefusal::None);
    EXPECT_EQ(r.feedDryMatter, (std::vector<std::string>{manualCell(8.8), manualCell(4.4)}));
    const ManualRow& c = r.computed;
    EXPECT_EQ(c.asFed, "     15.000");
    EXPECT_EQ(c.cost, "     40.000");
    EXPECT_EQ(c.dryMatter, "     13.200");
    EXPECT_EQ(c.dryMatterPercent, "     88.000");
    EXPECT_EQ(c.nutrients, (std::vector<std::string>{"     22.000", "   1760.000", "     74.800"}));
    const ManualRow& d = r.differences;
    EXPECT_EQ(d.asFed, "         =>");  // the marker, without anything after it
    EXPECT_EQ(d.cost, kBlankCell);
    EXPECT_EQ(d.dryMatterPercent, kBlankCell);
    EXPECT_EQ(d.dryMatter, "     -0.800");
    // NEL over its lower limit, HP with only an upper limit has no difference, CA under its fixed value.
    EXPECT_EQ(d.nutrients, (std::vector<std::string>{"      2.000", kBlankCell, "    -25.200"}));
}

TEST(ManualRation, RequirementRow) {
    RationData d = test::manualTwoFeedRation();
    d.aNutrientRows[0][columnIndex(NutrientColumn::OptimalValue)] = manualCell(87.5);  // KM solution
    Manual m(d);
    const ManualRow req = manualRequirementRow(m.p, m.columns());
    EXPECT_EQ(req.asFed, "         =>");
    EXPECT_EQ(req.cost, kBlankCell);
    EXPECT_EQ(req.dryMatterPercent, manualCell(87.5));
    EXPECT_EQ(req.dryMatter, manualCell(14.0));  // fixed
    // NEL lower only: the lower limit; HP upper only: nothing; CA fixed: its value.
    EXPECT_EQ(req.nutrients, (std::vector<std::string>{manualCell(20.0), kBlankCell, manualCell(100.0)}));
}

// The upper limit row: the fixed value, else the upper limit, of the intake and every nutrient; a lower
// limit alone bounds nothing from above, and the dry matter % has no upper limit.
TEST(ManualRation, UpperLimitRow) {
    RationData d = test::manualTwoFeedRation();
    d.aNutrientRows[3][columnIndex(NutrientColumn::Lower)] = manualCell(1000.0);  // HP 1000 to 3000
    Manual m(d);
    const ManualRow upper = manualUpperLimitRow(m.p, m.columns());
    EXPECT_EQ(upper.asFed, "         =>");
    EXPECT_EQ(upper.cost, kBlankCell);
    EXPECT_EQ(upper.dryMatterPercent, kBlankCell);
    EXPECT_EQ(upper.dryMatter, manualCell(14.0));  // the intake's fixed value
    EXPECT_EQ(upper.nutrients, (std::vector<std::string>{kBlankCell, manualCell(3000.0), manualCell(100.0)}));

    d.aNutrientRows[1][columnIndex(NutrientColumn::Fixed)] = kBlankCell;
    d.aNutrientRows[1][columnIndex(NutrientColumn::Upper)] = manualCell(16.0);
    EXPECT_EQ(manualUpperLimitRow(Manual(d).p, m.columns()).dryMatter, manualCell(16.0));
}

// The ewe's ration, 2.7 times over her fill capacity (UEM 2.167, an upper limit alone): the total is named
// with its limit, though it has neither requirement nor difference.
TEST(ManualRation, ATotalAboveItsUpperLimitIsNamed) {
    Manual m(test::manualEweRation());
    const ManualRationResult r = m.compute();
    ASSERT_EQ(r.refusal, ManualRefusal::None);
    EXPECT_EQ(r.computed.dryMatter, manualCell(4.242));
    EXPECT_EQ(r.computed.nutrients, (std::vector<std::string>{manualCell(3.312), manualCell(5.778)}));
    EXPECT_EQ(r.differences.nutrients, (std::vector<std::string>{manualCell(1.277), kBlankCell}));
    EXPECT_EQ(r.excesses, (std::vector<ManualExcess>{{1, "5.778", "2.167"}}));
    EXPECT_EQ(manualExcessLine(m.columns(), r.excesses),
              "Üst sınırı aşan besin maddeleri: UEM 5.778 > 2.167");
}

// Which totals of the two-feed ration are above their limits (intake 13.200, NEL 22.000, HP 1760.000, CA
// 74.800): a fixed value bounds both ways (below it shows in the difference, above it is named), a total
// equal to its limit is within it, and the intake comes first.
TEST(ManualRation, ExcessesOfFixedValuesAndUpperLimits) {
    struct Case {
        const char* what;
        std::size_t row;  // the nutrient row changed
        NutrientColumn limit;
        double value;
        std::vector<ManualExcess> excesses;
    };
    const Case cases[] = {
        {"fixed CA above the total", 4, NutrientColumn::Fixed, 100.0, {}},
        {"fixed CA below the total", 4, NutrientColumn::Fixed, 60.0, {{2, "74.800", "60.000"}}},
        {"HP's upper limit equal to the total", 3, NutrientColumn::Upper, 1760.0, {}},
        {"HP's upper limit just below", 3, NutrientColumn::Upper, 1759.999, {{1, "1760.000", "1759.999"}}},
        {"fixed intake below the total",
         1,
         NutrientColumn::Fixed,
         13.0,
         {{std::nullopt, "13.200", "13.000"}}},
        {"NEL's lower limit alone below the total", 2, NutrientColumn::Lower, 10.0, {}},
    };
    for (const Case& c : cases) {
        RationData d = test::manualTwoFeedRation();
        d.aNutrientRows[c.row][columnIndex(c.limit)] = manualCell(c.value);
        EXPECT_EQ(Manual(d).compute().excesses, c.excesses) << c.what;
    }
    RationData d = test::manualTwoFeedRation();
    d.aNutrientRows[1][columnIndex(NutrientColumn::Fixed)] = manualCell(13.0);
    d.aNutrientRows[4][columnIndex(NutrientColumn::Fixed)] = manualCell(60.0);
    Manual m(d);
    const ManualRationResult r = m.compute();
    EXPECT_EQ(manualExcessLine(m.columns(), r.excesses),
              "Üst sınırı aşan besin maddeleri: KMT 13.200 > 13.000, CA 74.800 > 60.000");
    EXPECT_EQ(r.differences.nutrients[2], manualCell(14.8));
    EXPECT_EQ(manualExcessLine(m.columns(), {}), "");
}

// A nutrient with an upper (HP) or fixed (CA) limit that no feed has a value of escapes its limit as a
// blank in some feeds does: the notice says what a blank does after naming it; one under a lower limit
// alone (NEL) is named without that line.
TEST(ManualRation, ACappedNutrientBlankInEveryFeedIsToldToCountAsZero) {
    const std::string zero =
        "Boş değer 0 sayılır: karşılanmış görünen bir sınır aşılmış ya da karşılanmamış olabilir.";
    const std::string advice =
        "Değerlerini Referans Matrisler > Matris İşlemleri > Matris Yazımı penceresinde giriniz.";
    struct Case {
        std::size_t row;
        const char* name;
        bool capped;
    };
    for (const Case& c : {Case{3, "HP", true}, Case{4, "CA", true}, Case{2, "NEL", false}}) {
        RationData d = test::manualTwoFeedRation();
        d.aActiveMatrix[c.row] = {kBlankCell, kBlankCell};
        Manual m(d);
        const ValuesMissing missing = manualValuesMissing(m.p, m.columns());
        EXPECT_EQ(missing.inEveryFeed, std::vector<std::string>{c.name});
        EXPECT_EQ(missing.cappedInEveryFeed, c.capped) << c.name;
        const std::string named =
            "Rasyondaki yem maddelerinde şu besin maddelerinin değeri yok: " + std::string(c.name) + ".\n\n";
        EXPECT_EQ(valuesMissingNotice(missing), named + (c.capped ? zero + "\n\n" : "") + advice) << c.name;
    }
}

TEST(ManualRation, IntakeRequirementFallsBackToLowerThenSolution) {
    struct Case {
        std::optional<double> fixed, lower;
        int solves;
        std::string want;
    };
    for (const Case& c : {Case{{}, 13.0, 0, manualCell(13.0)}, Case{{}, {}, 0, kBlankCell},
                          Case{{}, {}, 2, manualCell(12.5)}, Case{14.0, 13.0, 2, manualCell(14.0)}}) {
        RationData d = test::manualTwoFeedRation();
        TextRow& kmt = d.aNutrientRows[1];
        kmt[columnIndex(NutrientColumn::Fixed)] = manualCell(c.fixed);
        kmt[columnIndex(NutrientColumn::Lower)] = manualCell(c.lower);
        kmt[columnIndex(NutrientColumn::OptimalValue)] = manualCell(12.5);
        d.results.nSolveCount = c.solves;
        Manual m(d);
        const ManualRow req = manualRequirementRow(m.p, m.columns());
        EXPECT_EQ(req.dryMatter, c.want) << c.solves;
        // No intake requirement, no intake difference.
        if (c.want == kBlankCell) {
            EXPECT_EQ(m.compute().differences.dryMatter, kBlankCell);
        }
    }
}

TEST(ManualRation, DryMatterRequirementFollowsTheNutrientSystem) {
    for (NutrientSystem system : {NutrientSystem::Base, NutrientSystem::Inra, NutrientSystem::None}) {
        RationData d = test::manualTwoFeedRation();
        d.nNutrientSystem = system;
        test::addManualNutrient(d, "DM", "%", {90.0, 90.0});
        d.aNutrientRows[0][columnIndex(NutrientColumn::OptimalValue)] = manualCell(88.0);
        d.aNutrientRows.back()[columnIndex(NutrientColumn::OptimalValue)] = manualCell(90.0);
        Manual m(d);
        EXPECT_EQ(manualRequirementRow(m.p, m.columns()).dryMatterPercent,
                  system == NutrientSystem::Base   ? manualCell(88.0)
                  : system == NutrientSystem::Inra ? manualCell(90.0)
                                                   : kBlankCell);
    }
}

TEST(ManualRation, OutOfStockFeedCountsForNothingAndKeepsItsDryMatter) {
    RationData d = test::manualTwoFeedRation();
    d.aStockFlags[1] = false;
    Manual m(d);
    const ManualRationResult r = m.compute({manualCell(1.0), manualCell(4.4)});
    EXPECT_EQ(r.feedDryMatter, (std::vector<std::string>{manualCell(8.8), manualCell(4.4)}));
    EXPECT_EQ(r.computed.asFed, manualCell(10.0));
    EXPECT_EQ(r.computed.cost, manualCell(20.0));
    EXPECT_EQ(r.computed.dryMatter, manualCell(8.8));
    EXPECT_EQ(r.computed.nutrients[0], manualCell(14.08));

    // Amounts only for out-of-stock feeds: the computation runs, every total is 0.
    d.aStockFlags[0] = false;
    const ManualRationResult none = Manual(d).compute();
    ASSERT_EQ(none.refusal, ManualRefusal::None);
    EXPECT_EQ(none.computed.asFed, manualCell(0.0));
    EXPECT_EQ(none.computed.dryMatterPercent, manualCell(0.0));
    EXPECT_EQ(none.differences.dryMatter, manualCell(-14.0));
}

TEST(ManualRation, BlankDryMatterAddsToAsFedAndCostOnly) {
    RationData d = test::manualTwoFeedRation();
    d.aActiveMatrix[0][1] = kBlankCell;  // Arpa without DM %
    const ManualRationResult r = Manual(d).compute();
    EXPECT_EQ(r.feedDryMatter[1], manualCell(0.0));
    EXPECT_EQ(r.computed.asFed, manualCell(15.0));
    EXPECT_EQ(r.computed.cost, manualCell(40.0));
    EXPECT_EQ(r.computed.dryMatter, manualCell(8.8));
    EXPECT_EQ(r.computed.nutrients[0], manualCell(14.08));
    // From the rounded totals: 8.8 / 15 × 100.
    EXPECT_EQ(r.computed.dryMatterPercent, manualCell(58.667));
}

TEST(ManualRation, RefusalsAndTheirMessages) {
    RationData d = test::manualTwoFeedRation();
    d.aManualAmounts = {kBlankCell, "   "};
    Manual m(d);
    EXPECT_EQ(m.compute().refusal, ManualRefusal::NoAmounts);
    // No amounts list at all (a ration that never had the manual window open).
    d.aManualAmounts.clear();
    EXPECT_EQ(Manual(d).compute().refusal, ManualRefusal::NoAmounts);

    ManualRationInput noColumn = Manual().input();
    noColumn.dryMatterColumn = false;
    EXPECT_EQ(computeManualRation(noColumn).refusal, ManualRefusal::NoDryMatterColumn);

    test::ScriptedPrompter prompter;
    tellManualRefusal(prompter, ManualRefusal::NoAmounts);
    tellManualRefusal(prompter, ManualRefusal::NoDryMatterColumn);
    tellManualRefusal(prompter, ManualRefusal::None);
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[0].caption, "Uyarı...");
    EXPECT_EQ(prompter.messages[0].text, "Yem maddesi miktarları girilmedi...");
    EXPECT_EQ(prompter.messages[1].caption, "Hata...");
    EXPECT_EQ(prompter.messages[1].text, "KM (%) girişi yok\n\nGerekli girişi yaparak tekrar deneyiniz!");
}

TEST(ManualRation, DifferencesRoundHalfAwayFromZero) {
    RationData d = test::manualTwoFeedRation();
    // NEL: 1.6 × 8.8 + 1.8 × 4.4 = 22; a requirement of 23.2346 leaves -1.2346.
    d.aNutrientRows[2][columnIndex(NutrientColumn::Lower)] = "    23.2346";
    EXPECT_EQ(Manual(d).compute().differences.nutrients[0], "     -1.235");
}

TEST(ManualRation, AmountCells) {
    struct Case {
        const char* typed;
        std::optional<std::string> stored;
    };
    for (const Case& c :
         {Case{"7,5", "      7.500"}, Case{" 12 ", "     12.000"}, Case{"", kBlankCell},
          Case{"   ", kBlankCell}, Case{"-3", std::nullopt}, Case{"1.23456", std::nullopt},
          Case{"1,2345", std::nullopt}, Case{"1,2340", "      1.234"}, Case{"abc", std::nullopt},
          Case{"1234567", "1234567.000"}, Case{"12345678", std::nullopt}, Case{"00012", "     12.000"},
          Case{"1.2.3", std::nullopt}}) {
        EXPECT_EQ(manualAmountCell(c.typed), c.stored) << c.typed;
    }
    // A fourth decimal is refused by the cell's name, never cut; other refusals keep the grids' message.
    EXPECT_EQ(manualAmountRefusal("1,2345"), "YM Mik. (Kg) en çok 3 ondalık hane alır: 1,2345");
    EXPECT_EQ(manualAmountRefusal("1.2.3"), "Uyumsuz veri girişi...");
    EXPECT_EQ(manualAmountRefusal("-3"), "Uyumsuz veri girişi...");
}

// The barley-only ration breaks its Ca/P ratio, the barley's upper limit and its group's: each is named
// with its value and the limit, and nothing once the amounts keep every limit but the ratio, which no
// amount of barley alone mends.
TEST(ManualRation, RatiosFeedsAndGroupsOutsideTheirLimitsAreNamed) {
    const ManualRationResult r = Manual(test::manualBarleyRation()).compute();
    using B = ManualLimitBreak;
    EXPECT_EQ(r.ratioBreaks, (std::vector<B>{{0, "KALSIYUM/FOSFOR", "0.300", "1.200", LimitSide::Below}}));
    EXPECT_EQ(r.feedBreaks, (std::vector<B>{{0, "Arpa", "5.000", "3.000", LimitSide::Above}}));
    EXPECT_EQ(r.groupBreaks, (std::vector<B>{{0, "KESİF", "4.400", "4.000", LimitSide::Above}}));
    EXPECT_EQ(manualLimitBreakLines(r), (std::vector<std::string>{
                                            "Sınırı aşan oranlar: KALSIYUM/FOSFOR 0.300 < 1.200",
                                            "Sınırı dışındaki yemler: Arpa 5.000 > 3.000",
                                            "Sınırı dışındaki yem grupları: KESİF 4.400 > 4.000",
                                        }));

    RationData d = test::manualBarleyRation();
    d.aManualAmounts[0] = manualCell(3.0);
    const ManualRationResult within = Manual(d).compute();
    EXPECT_EQ(manualLimitBreakLines(within),
              std::vector<std::string>{"Sınırı aşan oranlar: KALSIYUM/FOSFOR 0.300 < 1.200"});
}

// Fixed values bound both ways, a lower limit from below and an upper from above, as the solve applies
// them; feed limits in the unit the ration enters them in.
TEST(ManualRation, LimitSidesAndUnits) {
    struct Case {
        const char* what;
        std::optional<double> fixed, lower, upper;
        int entryMode;
        std::optional<std::string> broken;  // the feed line, none when the limits are met
    };
    const std::vector<Case> cases = {
        {"fixed met", 5.0, {}, {}, 1, std::nullopt},
        {"fixed above", 6.0, {}, {}, 1, "Arpa 5.000 < 6.000"},
        {"fixed below", 4.0, {}, {}, 1, "Arpa 5.000 > 4.000"},
        {"lower alone", {}, 5.5, {}, 1, "Arpa 5.000 < 5.500"},
        {"lower met", {}, 5.0, {}, 1, std::nullopt},
        {"between both", {}, 4.0, 6.0, 1, std::nullopt},
        {"under both", {}, 5.5, 6.0, 1, "Arpa 5.000 < 5.500"},
        // On dry matter the barley is 4.400 kg.
        {"upper on dry matter", {}, {}, 4.5, 2, std::nullopt},
        {"upper as fed", {}, {}, 4.5, 1, "Arpa 5.000 > 4.500"},
        {"lower on dry matter", {}, 4.5, {}, 2, "Arpa 4.400 < 4.500"},
    };
    for (const Case& c : cases) {
        RationData d = test::manualBarleyRation();
        d.aRatioRows.clear();
        d.aGroupRows.clear(), d.aGroupNames.clear(), d.aGroupMatrix.clear();
        d.nFeedEntryMode = c.entryMode;
        test::setManualFeedLimits(d, 0, c.fixed, c.lower, c.upper);
        const auto lines = manualLimitBreakLines(Manual(d).compute());
        if (c.broken)
            EXPECT_EQ(lines, std::vector<std::string>{"Sınırı dışındaki yemler: " + *c.broken}) << c.what;
        else
            EXPECT_TRUE(lines.empty()) << c.what;
    }
}

// A feed without an amount is 0 against its lower limit; a feed out of stock counts for nothing, neither
// against its own limits nor in its group; a ratio without its second nutrient is 0, and a ratio of a
// nutrient the ration lacks is not checked.
TEST(ManualRation, LimitsOfFeedsWithoutAmountOrStockAndRatiosWithoutValues) {
    RationData d = test::manualBarleyRation();
    test::addManualFeed(d, "Mısır", 9.0, 0.0);
    d.aManualAmounts[1] = kBlankCell;
    d.aActiveMatrix[0].push_back(manualCell(86.0));
    d.aActiveMatrix[1].push_back(manualCell(0.3));
    d.aActiveMatrix[2].push_back(manualCell(2.8));
    d.aGroupMatrix[0].push_back(kMemberCell);
    test::setManualFeedLimits(d, 1, {}, 1.0);
    test::addManualRatio(d, "KALSIYUM", "ÇİNKO", {}, {}, 2.0);  // no ÇİNKO in the ration: not checked
    test::addManualRatio(d, "FOSFOR", "KALSIYUM", {}, {}, 3.0);
    ManualRationResult r = Manual(d).compute();
    EXPECT_EQ(r.feedBreaks,
              (std::vector<ManualLimitBreak>{{0, "Arpa", "5.000", "3.000", LimitSide::Above},
                                             {1, "Mısır", "0.000", "1.000", LimitSide::Below}}));
    // FOSFOR/KALSIYUM 17.6 / 5.28 = 3.333 above 3.
    ASSERT_EQ(r.ratioBreaks.size(), 2u);
    EXPECT_EQ(r.ratioBreaks[1], (ManualLimitBreak{1, "FOSFOR/KALSIYUM", "3.333", "3.000", LimitSide::Above}));

    d.aStockFlags[0] = false;  // the barley out of stock: the maize alone, without an amount
    r = Manual(d).compute();
    EXPECT_EQ(r.feedBreaks,
              (std::vector<ManualLimitBreak>{{1, "Mısır", "0.000", "1.000", LimitSide::Below}}));
    EXPECT_TRUE(r.groupBreaks.empty());
    // Nothing fed: both ratios are 0, below the one's lower limit and within the other's upper.
    EXPECT_EQ(r.ratioBreaks,
              (std::vector<ManualLimitBreak>{{0, "KALSIYUM/FOSFOR", "0.000", "1.200", LimitSide::Below}}));
}

// Over a second nutrient of 0 a ratio is beyond every number, as the solve's row holds it: a lower limit
// is met, never named as broken by a 0, and an upper limit or fixed value is broken, never shown as met.
TEST(ManualRation, RatioOverAZeroSecondNutrientIsBeyondEveryLimit) {
    struct Case {
        const char* what;
        std::optional<double> fixed, lower, upper;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"lower", {}, 1.2, {}, {}},
        {"upper", {}, {}, 2.0, {"Sınırı aşan oranlar: KALSIYUM/FOSFOR sonsuz > 2.000"}},
        {"both", {}, 1.2, 2.0, {"Sınırı aşan oranlar: KALSIYUM/FOSFOR sonsuz > 2.000"}},
        {"fixed", 1.5, {}, {}, {"Sınırı aşan oranlar: KALSIYUM/FOSFOR sonsuz > 1.500"}},
    };
    for (const Case& c : cases) {
        RationData d = test::manualBarleyRation();
        d.aManualAmounts[0] = manualCell(3.0);  // within the feed's and the group's limits
        d.aActiveMatrix[2][0] = manualCell(0.0);
        d.aRatioRows.clear();
        test::addManualRatio(d, "KALSIYUM", "FOSFOR", c.fixed, c.lower, c.upper);
        EXPECT_EQ(manualLimitBreakLines(Manual(d).compute()), c.lines) << c.what;
    }
}

}  // namespace
}  // namespace navo
