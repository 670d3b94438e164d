#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <tuple>

#include "core/common/number_cell_text.h"
#include "core/entry/feed_rules.h"
#include "core/optimiser/result_text.h"
#include "core/optimiser/solve.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_file_commands.h"
#include "core/ration/ration_problem.h"
#include "core/ration/ration_saver.h"
#include "glpk_oracle.h"
#include "support/ration_files.h"
#include "support/report_lines.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

std::string num(double v) {
    return numberText(v, 11, 4);
}
std::string opt(std::optional<double> v) {
    return v ? num(*v) : kBlankCell;
}

// A ration built straight into the problem's lists; amounts on a dry-matter basis unless changed.
struct Ration {
    RationData d;
    RationProblem p;
    // `system` 2 is the INRA nutrient system.
    explicit Ration(NutrientSystem system = NutrientSystem::Base) {
        d.nFeedEntryMode = 2;
        d.nNutrientSystem = system;
        p.replaceData(d);
    }
    void feed(const std::string& name, std::optional<double> price, std::optional<double> lower = {},
              std::optional<double> upper = {}, bool stock = true) {
        TextRow row(kFeedColumns, kBlankCell);
        row[columnIndex(FeedColumn::Name)] = padRight(name, 30);
        row[columnIndex(FeedColumn::Price)] = opt(price);
        row[columnIndex(FeedColumn::Lower)] = opt(lower);
        row[columnIndex(FeedColumn::Upper)] = opt(upper);
        d.aFeedRows.push_back(row);
        d.aFeedNames.push_back(name);
        d.aStockFlags.push_back(stock);
        for (TextRow& m : d.aActiveMatrix) m.push_back(kBlankCell);
        p.replaceData(d);
    }
    // Composition cells are given in feed order.
    void nutrient(const std::string& name, std::vector<double> cells, std::optional<double> fixed = {},
                  std::optional<double> lower = {}, std::optional<double> upper = {}) {
        TextRow row(kFullRowCells, kBlankCell);
        row[columnIndex(NutrientColumn::Name)] = padRight(name, 15);
        row[columnIndex(NutrientColumn::Fixed)] = opt(fixed);
        row[columnIndex(NutrientColumn::Lower)] = opt(lower);
        row[columnIndex(NutrientColumn::Upper)] = opt(upper);
        d.aNutrientRows.push_back(row);
        d.aNutrientNames.push_back(name);
        TextRow m;
        for (double c : cells) m.push_back(num(c));
        d.aActiveMatrix.push_back(m);
        p.replaceData(d);
    }
    void ratio(const std::string& a, const std::string& b, std::optional<double> lower,
               std::optional<double> upper = {}) {
        TextRow row(kFullRowCells, kBlankCell);
        row[columnIndex(RatioColumn::Numerator)] = padRight(a, 15);
        row[columnIndex(RatioColumn::Denominator)] = padRight(b, 15);
        row[columnIndex(RatioColumn::Lower)] = opt(lower);
        row[columnIndex(RatioColumn::Upper)] = opt(upper);
        d.aRatioRows.push_back(row);
        p.replaceData(d);
    }
};

// Solves and writes the outcome back, as a ration window does.
SolveOutcome solveAndApply(RationProblem& p, Prompter& prompter, Progress& progress) {
    SolveOutcome o = solveRation(p, prompter, progress);
    applySolution(p, o);
    return o;
}

// Feeds at 0.30, 0.60 and 0.15 per kg as fed, 88, 89 and 90 % DM, 2.0, 2.1 and 1.2 NE_L, 90, 490 and
// 150 g HP per kg DM; intake fixed at 20 kg DM, NE_L at least 32, HP at least 3200 g.
void threeFeeds(Ration& r) {
    r.feed("Arpa", 0.30);
    r.feed("Soya küspesi", 0.60);
    r.feed("Mısır silajı", 0.15);
    r.nutrient("KM", {88, 89, 90});
    r.nutrient("KMT", {1, 1, 1}, 20.0);
    r.nutrient("NE_L", {2.0, 2.1, 1.2}, {}, 32.0);
    r.nutrient("HP", {90, 490, 150}, {}, 3200.0);
}

TEST(Optimiser, ThreeFeedRationSolvedByHand) {
    Ration r;
    threeFeeds(r);
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveAndApply(r.p, prompter, progress);
    ASSERT_TRUE(o.delivered());
    ASSERT_TRUE(o.optimum());
    EXPECT_TRUE(prompter.messages.empty());
    // By hand: 0.8 x1 + 0.9 x2 = 8 and -60 x1 + 340 x2 = 200 with x3 = 20 - x1 - x2.
    EXPECT_NEAR(o.amounts[0], 7.7914, 1e-4);
    EXPECT_NEAR(o.amounts[1], 1.9632, 1e-4);
    EXPECT_NEAR(o.amounts[2], 10.2454, 1e-4);
    EXPECT_DOUBLE_EQ(r.p.results().nOptimalCost, 5.687);
    EXPECT_EQ(r.p.feeds()[0][columnIndex(FeedColumn::OptimalAmount)], "      7.791");
    EXPECT_EQ(r.p.feeds()[1][columnIndex(FeedColumn::AsFedAmount)], "      2.206");  // 1.9632 kg DM at 89 %
    EXPECT_EQ(r.p.nutrients()[3][columnIndex(NutrientColumn::OptimalValue)], "   3200.000");
    EXPECT_DOUBLE_EQ(r.p.results().nTotalDM, 20.0);
    EXPECT_EQ(r.p.results().nSolveCount, 1);
    EXPECT_TRUE(r.p.lFeedsChanged() && r.p.lNutrientsChanged());
    EXPECT_EQ(r.p.results().aFeedResults.size(), 3u);
    EXPECT_EQ(progress.counts, o.solution.iterations / 2);

    // Shadow prices: the cost change per unit of the limit as the user typed it. By hand NE_L costs
    // 0.2751 per Mcal, HP 0.000764 per g, and a higher intake makes the mix cheaper by 0.2781 per kg.
    EXPECT_NEAR(o.shadowPrice(2), 0.27512, 1e-4);
    EXPECT_NEAR(o.shadowPrice(3), 0.00076434, 1e-7);
    EXPECT_EQ(r.p.nutrients()[2][columnIndex(NutrientColumn::ShadowPrice)], "      0.275");
    EXPECT_EQ(r.p.nutrients()[1][columnIndex(NutrientColumn::ShadowPrice)], "     -0.278");
    EXPECT_EQ(r.p.nutrients()[3][columnIndex(NutrientColumn::ShadowPrice)], "      0.001");
    EXPECT_EQ(r.p.nutrients()[0][columnIndex(NutrientColumn::ShadowPrice)], kBlankCell);  // no limit
    // Against GLPK on the same programme: the HP row is held in hundreds of grams.
    const test::GlpkSolution g = test::solveWithGlpk(o.programme.lp);
    EXPECT_NEAR(o.shadowPrice(3), g.multipliers[o.programme.rows[3].lpRow] / 100.0, 1e-10);
    EXPECT_NEAR(o.shadowPrice(1), g.multipliers[o.programme.rows[1].lpRow], 1e-9);

    // A second solve keeps the first solution as the previous one.
    r.p.setNutrientCell(2, NutrientColumn::Lower, num(33.0));
    solveAndApply(r.p, prompter, progress);
    EXPECT_EQ(r.p.feeds()[0][columnIndex(FeedColumn::PreviousAmount)], "      7.791");
    EXPECT_DOUBLE_EQ(r.p.results().nPrevCost, 5.687);
    EXPECT_EQ(r.p.results().nSolveCount, 2);
    EXPECT_FALSE(isBlank(r.p.feeds()[0][columnIndex(FeedColumn::PreviousDifference)]));
}

// A feed whose cost per kg dry matter is exactly 1.0 (0.90 at 90 %) is an optimum, not "no solution".
TEST(Optimiser, FeedCostingOnePerKgDryMatterIsAnOptimum) {
    Ration r;
    r.feed("Saman", 0.90);
    r.feed("Yonca", 2.70);
    r.nutrient("KM", {90, 90});
    r.nutrient("KMT", {1, 1}, 10.0);
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveAndApply(r.p, prompter, progress);
    EXPECT_TRUE(o.delivered());
    EXPECT_TRUE(o.optimum());
    EXPECT_DOUBLE_EQ(r.p.results().nOptimalCost, 10.0);
    // The feed left out would enter at 0.90 per kg as fed: its reduced cost is 2.0 per kg DM.
    EXPECT_EQ(r.p.feeds()[1][columnIndex(FeedColumn::MaximumPrice)], "      0.900");
}

// Without any nutrient limit the ration is solved over its feed limits alone.
TEST(Optimiser, RationWithoutNutrientLimitsIsSolvedOverItsFeedRows) {
    Ration r;
    r.feed("Arpa", 0.30, 2.0, 5.0);
    r.feed("Saman", 0.10);
    r.nutrient("KM", {88, 90});
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveAndApply(r.p, prompter, progress);
    ASSERT_TRUE(o.delivered());
    EXPECT_TRUE(o.optimum());
    EXPECT_EQ(r.p.feeds()[0][columnIndex(FeedColumn::OptimalAmount)], "      2.000");
    EXPECT_EQ(r.p.feeds()[1][columnIndex(FeedColumn::OptimalAmount)], kBlankCell);
    EXPECT_EQ(r.p.feeds()[1][columnIndex(FeedColumn::MaximumPrice)],
              "      0.000");  // nothing asks for it: only free
    EXPECT_DOUBLE_EQ(r.p.results().nTotalPercent, 100.0);
}

// The shares of the dry matter and their total (the feed window's footer) both come from the unrounded
// amounts: 10.0008, 3.0019 and 0.2137 kg DM, shown as 10.001, 3.002 and 0.214 (13.217 against the
// 13.2164 of the solve), give a total of 100.000, where shares of the shown amounts would add up to
// 100.005.
TEST(Optimiser, ShareTotalComesFromTheUnroundedAmountsAsTheShares) {
    Ration r;
    const std::vector<double> amounts = {10.0008, 3.0019, 0.2137};
    r.feed("Arpa", 0.30, amounts[0], amounts[0]);
    r.feed("Yonca", 0.20, amounts[1], amounts[1]);
    r.feed("Kireç Taşı", 0.05, amounts[2], amounts[2]);
    r.nutrient("KM", {88, 90, 100});
    r.nutrient("KMT", {1, 1, 1}, {}, 1.0);
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveAndApply(r.p, prompter, progress);
    ASSERT_TRUE(o.optimum());
    EXPECT_DOUBLE_EQ(r.p.results().nTotalPercent, 100.0);
    EXPECT_EQ(feedFooter(r.p, FeedColumn::DryMatterShare), "# 100.000");
    const double total = amounts[0] + amounts[1] + amounts[2];
    for (std::size_t j = 0; j < amounts.size(); ++j)
        EXPECT_EQ(r.p.feeds()[j][columnIndex(FeedColumn::DryMatterShare)],
                  numberText(MROUND(amounts[j] / total * 100.0, 2), 11, 2))
            << j;
}

// The roughage and concentrate shares come from the groups' unrounded amounts, as the feeds' shares do:
// a small ration whose group amounts both round up (0.6916 and 0.3086 kg DM to 0.692 and 0.309) still
// shows shares that add up to 100.00, in the boxes and in the group rows alike.
TEST(Optimiser, RoughageAndConcentrateSharesComeFromTheUnroundedAmounts) {
    Ration r;
    r.feed("Saman", 0.10, 0.3458, 0.3458);
    r.feed("Yonca", 0.20, 0.3458, 0.3458);
    r.feed("Arpa", 0.30, 0.3086, 0.3086);
    r.nutrient("KM", {90, 90, 88});
    r.nutrient("KMT", {1, 1, 1}, {}, 0.5);
    r.d.aGroupNames = {"Kaba Yem Akt.", "Kesif Yem Akt."};
    for (const char* name : {"Kaba Yem Akt.", "Kesif Yem Akt."}) {
        TextRow row(kFullRowCells, kBlankCell);
        row[columnIndex(GroupColumn::Name)] = padRight(name, 30);
        row[columnIndex(GroupColumn::Lower)] = num(0.1);
        row[columnIndex(GroupColumn::Upper)] = num(5.0);
        r.d.aGroupRows.push_back(row);
    }
    r.d.aGroupMatrix = {{num(1), num(1), kBlankCell}, {kBlankCell, kBlankCell, num(1)}};
    r.p.replaceData(r.d);
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    ASSERT_TRUE(solveAndApply(r.p, prompter, progress).optimum());
    const SolveResults& results = r.p.results();
    EXPECT_DOUBLE_EQ(results.nRoughagePercent, 69.15);
    EXPECT_DOUBLE_EQ(results.nConcentratePercent, 30.85);
    EXPECT_EQ(r.p.groups()[0][columnIndex(GroupColumn::IntakeShare)], numberText(69.15, 11, 2));
    EXPECT_EQ(r.p.groups()[1][columnIndex(GroupColumn::IntakeShare)], numberText(30.85, 11, 2));
    EXPECT_EQ(feedFooter(r.p, FeedColumn::DryMatterShare), "# 100.000");
}

// Without "KM" the user is told, and the ration is solved on as-fed prices with no as-fed amounts.
TEST(Optimiser, RationWithoutDryMatterIsSolvedOnAsFedPrices) {
    Ration r;
    r.feed("Arpa", 0.30);
    r.feed("Soya küspesi", 0.60);
    r.nutrient("KMT", {1, 1}, 10.0);
    r.nutrient("SU", {10, 12});
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveAndApply(r.p, prompter, progress);
    ASSERT_TRUE(o.delivered());
    EXPECT_TRUE(o.optimum());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(
        prompter.messages[0].text.rfind("Besin Maddeleri listesinde Kuru Madde Oranı (KM, %) yok...", 0), 0u);
    EXPECT_DOUBLE_EQ(r.p.results().nOptimalCost, 3.0);
    EXPECT_EQ(r.p.feeds()[0][columnIndex(FeedColumn::AsFedAmount)], "      0.000");
    EXPECT_DOUBLE_EQ(r.p.results().nTotalAsFed, 0.0);
    EXPECT_EQ(r.p.nutrients()[1][columnIndex(NutrientColumn::OptimalValue)], "      0.000");
    EXPECT_EQ(r.p.feeds()[1][columnIndex(FeedColumn::MaximumPrice)],
              "      0.300");  // 0.60 less its reduced cost 0.30
}

TEST(Optimiser, StopRequestLeavesTheProblemUnchanged) {
    Ration r;
    threeFeeds(r);
    const TextRows feeds = r.p.feeds(), nutrients = r.p.nutrients();
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress(0);  // the stop button was pressed at once
    const SolveOutcome o = solveAndApply(r.p, prompter, progress);
    EXPECT_EQ(o.status, SolveStatus::Stopped);
    EXPECT_FALSE(o.delivered());
    EXPECT_FALSE(o.optimum());
    EXPECT_EQ(r.p.results().cSolveStatus, "H");
    EXPECT_TRUE(progress.opened && progress.closed);
    EXPECT_EQ(r.p.feeds(), feeds);
    EXPECT_EQ(r.p.nutrients(), nutrients);
    EXPECT_EQ(r.p.results().nSolveCount, 0);
    EXPECT_FALSE(r.p.lFeedsChanged());
}

TEST(Optimiser, RefusalsNameTheirReason) {
    struct Case {
        const char* what;
        void (*change)(Ration&);
        const char* text;
    };
    const Case cases[] = {
        {"one feed in stock",
         [](Ration& r) {
             r.p.setStockFlag(1, false);
             r.p.setStockFlag(2, false);
         },
         "Çözüm için en az iki yem maddesi stokda olmalı!"},
        {"one priced feed",
         [](Ration& r) {
             r.p.setFeedCell(1, FeedColumn::Price, kBlankCell);
             r.p.setFeedCell(2, FeedColumn::Price, kBlankCell);
         },
         "Yem maddelerine fiyat verilmedi..."},
        {"a feed without dry matter", [](Ration& r) { r.p.setMatrixCell(0, 1, kBlankCell); },
         "Soya küspesi yem maddesinin"},
    };
    for (const Case& c : cases) {
        Ration r;
        threeFeeds(r);
        c.change(r);
        test::ScriptedPrompter prompter;
        test::ScriptedProgress progress;
        const SolveOutcome o = solveAndApply(r.p, prompter, progress);
        EXPECT_EQ(o.status, SolveStatus::Refused) << c.what;
        EXPECT_FALSE(o.delivered()) << c.what;
        EXPECT_EQ(r.p.results().cSolveStatus, "H") << c.what;
        EXPECT_FALSE(progress.opened) << c.what;
        ASSERT_EQ(prompter.messages.size(), 1u) << c.what;
        EXPECT_EQ(prompter.messages[0].text.rfind(c.text, 0), 0u)
            << c.what << ": " << prompter.messages[0].text;
    }
}

// No mix of the three feeds reaches 600 g HP per kg DM: the results are delivered with the broken
// limits marked, and the caller records "H".
TEST(Optimiser, InfeasibleRationMarksBrokenLimits) {
    Ration r;
    threeFeeds(r);
    r.p.setNutrientCell(3, NutrientColumn::Lower, num(12000.0));
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveAndApply(r.p, prompter, progress);
    EXPECT_EQ(o.status, SolveStatus::NoFeasibleRation);
    EXPECT_TRUE(o.delivered());
    EXPECT_FALSE(o.optimum());
    EXPECT_EQ(r.p.results().cSolveStatus, "H");
    EXPECT_NE(r.p.nutrients()[3][columnIndex(NutrientColumn::OptimalValue)].find('*'), std::string::npos);
    EXPECT_EQ(r.p.nutrients()[3][columnIndex(NutrientColumn::OptimalValue)].size(), 11u);
    // No optimum, no cost change to speak of: shadow prices read 0 and no entry price is given.
    EXPECT_EQ(r.p.nutrients()[2][columnIndex(NutrientColumn::ShadowPrice)], "      0.000");
    for (const TextRow& f : r.p.feeds()) EXPECT_TRUE(isBlank(f[columnIndex(FeedColumn::MaximumPrice)]));
}

// An empty-named nutrient before named ones, and a ratio whose nutrient is not in the ration: every
// other row keeps its own results.
TEST(Optimiser, SkippedRowsDoNotShiftResults) {
    Ration r;
    r.feed("Arpa", 0.30);
    r.feed("Soya küspesi", 0.60);
    r.feed("Mısır silajı", 0.15);
    r.nutrient("", {1, 1, 1}, {}, 5.0);  // no name: not part of the ration
    r.nutrient("KM", {88, 89, 90});
    r.nutrient("KMT", {1, 1, 1}, 20.0);
    r.nutrient("NE_L", {2.0, 2.1, 1.2}, {}, 32.0);
    r.nutrient("HP", {90, 490, 150}, {}, 3200.0);
    r.ratio("CA", "P", 1.5);      // CA and P are not in the ration
    r.ratio("HP", "NE_L", 10.0);  // 100 g HP per Mcal at least
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveAndApply(r.p, prompter, progress);
    ASSERT_TRUE(o.optimum());
    EXPECT_EQ(r.p.nutrients()[0][columnIndex(NutrientColumn::OptimalValue)], kBlankCell);
    EXPECT_EQ(r.p.nutrients()[3][columnIndex(NutrientColumn::OptimalValue)], "     32.000");
    EXPECT_EQ(r.p.nutrients()[4][columnIndex(NutrientColumn::OptimalValue)], "   3200.000");
    EXPECT_EQ(r.p.ratios()[0][columnIndex(RatioColumn::OptimalValue)], kBlankCell);
    EXPECT_EQ(r.p.ratios()[1][columnIndex(RatioColumn::OptimalValue)], "    100.000");
    // Per unit of the ratio the shadow price is the row's multiplier times the NE_L supplied.
    const test::GlpkSolution g = test::solveWithGlpk(o.programme.lp);
    std::size_t ratioRow = 0;
    while (o.programme.rows[ratioRow].section != Section::Ratio) ++ratioRow;
    EXPECT_NEAR(o.shadowPrice(ratioRow), g.multipliers[o.programme.rows[ratioRow].lpRow] * 32.0, 1e-9);
}

// A binding Ca:P ratio: its shadow price is the cost of one more unit of the ratio, as a re-solve with
// the limit a little higher finds it, and the ratio window shows it (not "0.000").
TEST(Optimiser, BindingRatioShadowPriceIsTheCostOfOneMoreUnitOfTheRatio) {
    const auto solveAt = [](double least) {
        Ration r;
        r.feed("Arpa", 0.30);
        r.feed("Soya küspesi", 0.60);
        r.feed("Mısır silajı", 0.15);
        r.feed("Kireç taşı", 0.10);
        r.nutrient("KM", {88, 89, 90, 99});
        r.nutrient("KMT", {1, 1, 1, 1}, 20.0);
        r.nutrient("NE_L", {2.0, 2.1, 1.2, 0.0}, {}, 32.0);
        r.nutrient("HP", {90, 490, 150, 0}, {}, 3200.0);
        r.nutrient("CA", {0.05, 0.30, 0.25, 38.0});
        r.nutrient("P", {0.35, 0.70, 0.20, 0.0});
        r.ratio("CA", "P", least);
        test::ScriptedPrompter prompter;
        test::ScriptedProgress progress;
        SolveOutcome o = solveAndApply(r.p, prompter, progress);
        return std::make_pair(o, r.p.ratios()[0][columnIndex(RatioColumn::ShadowPrice)]);
    };
    const auto [at, shown] = solveAt(1.6);
    const auto [above, unused] = solveAt(1.6 + 1e-4);
    ASSERT_TRUE(at.optimum() && above.optimum());
    std::size_t ratioRow = 0;
    while (at.programme.rows[ratioRow].section != Section::Ratio) ++ratioRow;
    const double marginal = (above.cost - at.cost) / 1e-4;
    ASSERT_GT(marginal, 1e-3);  // the limit binds
    EXPECT_NEAR(at.shadowPrice(ratioRow), marginal, 1e-3 * marginal);
    EXPECT_EQ(shown, shadowPriceText(at.shadowPrice(ratioRow)));
    EXPECT_NE(shown, "      0.000");
}

// A solve for a report: until the outcome is applied (the report's parameters confirmed) nothing
// reaches the ration; applied, the rows and the status take it and the windows' result lists stay.
TEST(Optimiser, SolveForAReportKeepsTheWindowsResultLists) {
    Ration r;
    threeFeeds(r);
    const TextRows feeds = r.p.feeds();
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveRation(r.p, prompter, progress);
    ASSERT_TRUE(o.optimum());
    EXPECT_EQ(r.p.feeds(), feeds);
    applySolution(r.p, o, ResultLists::Keep);
    EXPECT_EQ(r.p.results().cSolveStatus, "E");
    EXPECT_EQ(r.p.feeds()[0][columnIndex(FeedColumn::OptimalAmount)], "      7.791");
    EXPECT_TRUE(r.p.results().aFeedResults.empty());
}

// A ration saved to a ration file and opened again (matrix rebuild off) solves to the same mix.
TEST(Optimiser, SolvesARationOpenedFromItsFile) {
    test::TempDir dir;
    const auto file = dir / "UC_YEM.RVD";
    test::ScriptedPrompter prompter;
    {
        Ration r;
        threeFeeds(r);
        r.p.setNutrientSystem(NutrientSystem::Base);
        r.p.setRationParams({"G", "1", "TL", "Kg", kBlankCell, kBlankCell});
        r.p.markAllChanged();
        ASSERT_TRUE(test::saveRationAs(file, r.p, prompter));
    }
    RationProblem loaded;
    loaded.setNutrientSystem(NutrientSystem::Base);
    RationFileViews views;
    RationFileCommands files(loaded, prompter, views);
    ASSERT_TRUE(files.DOOPENFILE(file));
    test::ScriptedProgress progress;
    const SolveOutcome o = solveAndApply(loaded, prompter, progress);
    ASSERT_TRUE(o.delivered());
    EXPECT_TRUE(o.optimum());
    EXPECT_DOUBLE_EQ(loaded.results().nOptimalCost, 5.687);
    EXPECT_EQ(loaded.feeds()[2][columnIndex(FeedColumn::OptimalAmount)], "     10.245");
}

TEST(ResultText, ShadowAndEntryPrices) {
    EXPECT_EQ(shadowPriceText(0.0), "      0.000");
    EXPECT_EQ(shadowPriceText(0.27512), "      0.275");
    EXPECT_EQ(shadowPriceText(-1.5), "     -1.500");
    EXPECT_EQ(shadowPriceText(-0.0001), "    < 0.000");
    // A real price too small for 3 decimals shows the decimals it needs.
    EXPECT_EQ(shadowPriceText(0.00042), "     0.0004");
    EXPECT_EQ(shadowPriceText(0.0000123), "    0.00001");
    EXPECT_EQ(shadowPriceText(4e-8), "      0.000");
    EXPECT_EQ(entryPriceText(0.31), "      0.310");
    EXPECT_EQ(entryPriceText(0.0), "      0.000");
    EXPECT_EQ(entryPriceText(-2.0), "    < 0.000");
    EXPECT_EQ(markedText("     12.345", kMark), "    *12.345");
    // A value that fills the 11 characters is rounded (never cut) to make room for the asterisk.
    EXPECT_EQ(markedText("1234567.125", kMark), "*1234567.13");
    EXPECT_EQ(markedText("1234567.124", kMark), "*1234567.12");
    EXPECT_EQ(markedText("9999999.995", kMark), "*10000000.0");
    EXPECT_EQ(markedText("-123456.995", kMark), "*-123457.00");
    EXPECT_EQ(markedText("12345678.95", kMark), "*12345679.0");
    EXPECT_EQ(markedText("     12.345", kNoMark), "     12.345");
    EXPECT_DOUBLE_EQ(MROUND(-1.2346, 3), -1.234);
    EXPECT_DOUBLE_EQ(MROUND(0.0005, 3), 0.001);
}

// ---- The staged solve against what the one-object optimiser wrote -------------------------------

// ---- Rations in the INRA nutrient system ---------------------------------------------------------

// Feeds at 0.20, 0.30 and 0.25 per kg as fed, 90 % DM each, 1.0, 2.0 and 1.2 UFL per kg DM; "DM"
// without a limit, intake fixed at 20 kg DM, UFL at least `ufl`.
void inraThreeFeeds(Ration& r, double ufl) {
    r.feed("FA001", 0.20);
    r.feed("FA002", 0.30);
    r.feed("FA003", 0.25);
    r.nutrient("DM", {90, 90, 90});
    r.nutrient("KMT", {1, 1, 1}, 20.0);
    r.nutrient("UFL", {1.0, 2.0, 1.2}, {}, ufl);
}

std::string cell(const TextRows& rows, std::size_t r, auto column) {
    return rows[r][columnIndex(column)];
}

TEST(InraOptimiser, ThreeFeedRationSolvedByHand) {
    Ration r(NutrientSystem::Inra);
    inraThreeFeeds(r, 30.0);
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveAndApply(r.p, prompter, progress);
    ASSERT_TRUE(o.optimum());
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_NEAR(o.cost, test::solveWithGlpk(o.programme.lp).cost, 1e-9);
    // By hand: A + B = 20 and A + 2 B = 30; both limits bind with 0.111 per kg DM and per UFL.
    const TextRows& f = r.p.feeds();
    const TextRows& n = r.p.nutrients();
    EXPECT_EQ(cell(f, 0, FeedColumn::OptimalAmount), "     10.000");
    EXPECT_EQ(cell(f, 1, FeedColumn::OptimalAmount), "     10.000");
    EXPECT_EQ(cell(f, 2, FeedColumn::OptimalAmount), kBlankCell);
    EXPECT_EQ(trimText(cell(f, 0, FeedColumn::DryMatterShare)), "50.00");
    EXPECT_EQ(trimText(cell(f, 1, FeedColumn::DryMatterShare)), "50.00");
    EXPECT_EQ(cell(f, 0, FeedColumn::AsFedAmount), "     11.111");
    EXPECT_EQ(cell(f, 2, FeedColumn::MaximumPrice), "      0.220");
    EXPECT_EQ(cell(n, 0, NutrientColumn::OptimalValue), "     90.000");
    EXPECT_EQ(cell(n, 1, NutrientColumn::ShadowPrice), "      0.111");
    EXPECT_EQ(cell(n, 2, NutrientColumn::ShadowPrice), "      0.111");
    EXPECT_DOUBLE_EQ(r.p.results().nOptimalCost, 5.556);
    EXPECT_EQ(r.p.results().cSolveStatus, "E");
    // Nothing is marked with an optimum, whatever the value.
    EXPECT_EQ(o.ISARETVARMI(2, 9.0, 30.0, 3), kNoMark);

    Ration high(NutrientSystem::Inra);
    inraThreeFeeds(high, 50.0);
    const SolveOutcome h = solveAndApply(high.p, prompter, progress);
    EXPECT_EQ(h.status, SolveStatus::NoFeasibleRation);
    EXPECT_EQ(high.p.results().cSolveStatus, "H");
    EXPECT_NE(cell(high.p.nutrients(), 2, NutrientColumn::OptimalValue).find('*'), std::string::npos);
    // A lower limit of 10 is broken by a value that rounds below it to 3 decimals.
    EXPECT_EQ(h.ISARETVARMI(2, 9.9996, 10.0, 3), kNoMark);
    EXPECT_EQ(h.ISARETVARMI(2, 9.9994, 10.0, 3), kMark);
}

// "VitA" and "PDI" are held divided by 1000 and 100; values and shadow prices are in the user's unit.
TEST(InraOptimiser, ScaledNutrientsReadBackInTheUsersUnit) {
    Ration r(NutrientSystem::Inra);
    r.feed("FA001", 0.20);
    r.feed("FA002", 0.30);
    r.feed("FA003", 0.25);
    r.nutrient("DM", {90, 90, 90});
    r.nutrient("KMT", {1, 1, 1}, 20.0);
    r.nutrient("VitA", {500, 500, 500}, {}, 5000.0);
    r.nutrient("PDI", {80, 120, 90}, {}, 1234.5678, 3000.0);
    r.nutrient("PDIA", {40, 60, 45}, {}, 1000.0);
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveAndApply(r.p, prompter, progress);
    ASSERT_TRUE(o.optimum());
    EXPECT_DOUBLE_EQ(o.programme.lp.rows[o.programme.rows[2].lpRow].rhs, 5.0);
    EXPECT_DOUBLE_EQ(o.programme.lp.rows[o.programme.rows[3].lpRow].rhs, 12.3457);
    const TextRows& n = r.p.nutrients();
    EXPECT_EQ(cell(n, 2, NutrientColumn::OptimalValue), "  10000.000");
    EXPECT_EQ(cell(n, 4, NutrientColumn::OptimalValue), "   1000.000");
    const test::GlpkSolution g = test::solveWithGlpk(o.programme.lp);
    EXPECT_NEAR(o.cost, g.cost, 1e-9);
    // PDIA binds (A + B = 20, 40 A + 60 B = 1000): its price per g is the multiplier over 100.
    EXPECT_NEAR(o.shadowPrice(4), g.multipliers[o.programme.rows[4].lpRow] / 100.0, 1e-12);
    EXPECT_NEAR(o.shadowPrice(4), 0.1111 / 20.0, 1e-4);
}

TEST(InraOptimiser, RefusalsAndWarningsNameTheDryMatterRow) {
    struct Case {
        const char* what;
        void (*change)(Ration&);
        SolveStatus status;
        const char* text;
    };
    const Case cases[] = {
        {"one feed in stock",
         [](Ration& r) {
             r.p.setStockFlag(1, false);
             r.p.setStockFlag(2, false);
         },
         SolveStatus::Refused, "Çözüm için en az iki yem maddesi stokda olmalı!"},
        {"one priced feed",
         [](Ration& r) {
             r.p.setFeedCell(1, FeedColumn::Price, kBlankCell);
             r.p.setFeedCell(2, FeedColumn::Price, kBlankCell);
         },
         SolveStatus::Refused, "Yem maddelerine fiyat verilmedi...\n\nNOT:  NAVO_Qvz  2.7"},
        {"a feed without dry matter", [](Ration& r) { r.p.setMatrixCell(0, 1, kBlankCell); },
         SolveStatus::Refused, "FA002 yem maddesinin Kuru Madde (DM, %) değeri yok..."},
        {"no dry-matter row",
         [](Ration& r) { r.p.setNutrientCell(0, NutrientColumn::Name, padRight("KM", 15)); },
         SolveStatus::Optimum,
         "Besin Maddeleri listesinde Kuru Madde Oranı (KM, %) yok...\n\nNOT: Günde verilecek yem maddesi "
         "miktarları ve birim KM fiyatının\nhesaplanması için bu oran gerekli. Şimdi, havada kuru fiyatla, "
         "DM\niçin bir çözüm elde edilecek. BM girişinde DM'i ekleyerek yeni\nbir çözüm elde ediniz."},
    };
    for (const Case& c : cases) {
        Ration r(NutrientSystem::Inra);
        inraThreeFeeds(r, 30.0);
        c.change(r);
        test::ScriptedPrompter prompter;
        test::ScriptedProgress progress;
        const SolveOutcome o = solveAndApply(r.p, prompter, progress);
        EXPECT_EQ(o.status, c.status) << c.what;
        ASSERT_EQ(prompter.messages.size(), 1u) << c.what;
        EXPECT_EQ(prompter.messages[0].text.rfind(c.text, 0), 0u)
            << c.what << ": " << prompter.messages[0].text;
        if (c.status == SolveStatus::Refused) {
            EXPECT_EQ(r.p.results().cSolveStatus, "H") << c.what;
            EXPECT_EQ(r.p.results().nSolveCount, 0) << c.what;
            EXPECT_TRUE(isBlank(cell(r.p.feeds(), 0, FeedColumn::OptimalAmount))) << c.what;
        }
    }
}

// A library may leave a nutrient blank in every feed (the INRA values, E_NDF of the own library): a
// limit on it is named before the solve, in every nutrient system, and the solve goes on. Under an upper
// limit the notice says too that the blank counts as 0, which the limit then never sees.
TEST(InraOptimiser, NutrientsWithoutValuesAreNamedBeforeTheSolve) {
    const std::string named = "Rasyondaki yem maddelerinde şu besin maddelerinin değeri yok: UFL, PDI.\n\n";
    const std::string advice =
        "Değerlerini Referans Matrisler > Matris İşlemleri > Matris Yazımı penceresinde giriniz.";
    const std::string lower = named + advice;
    const std::string upper =
        named +
        "Boş değer 0 sayılır: karşılanmış görünen bir sınır aşılmış ya da karşılanmamış olabilir.\n\n" +
        advice;
    struct Case {
        const char* what;
        NutrientSystem system;
        std::optional<double> lower, upper;
        SolveStatus status;
        const std::string& notice;
    };
    const Case cases[] = {
        {"lower limits", NutrientSystem::Inra, 30.0, {}, SolveStatus::NoFeasibleRation, lower},
        {"upper limits only", NutrientSystem::Inra, {}, 30.0, SolveStatus::Optimum, upper},
        {"a base ration", NutrientSystem::Base, 30.0, {}, SolveStatus::NoFeasibleRation, lower},
    };
    for (const Case& c : cases) {
        Ration r(c.system);
        r.feed("FA001", 0.20);
        r.feed("FA002", 0.30);
        r.nutrient(c.system == NutrientSystem::Inra ? "DM" : "KM", {90, 90});
        r.nutrient("KMT", {1, 1}, 20.0);
        r.nutrient("UFL", {0, 0}, {}, c.lower, c.upper);
        r.nutrient("PDI", {0, 0}, {}, c.lower, c.upper);
        r.nutrient("UFV", {0, 0});  // no limit: not named
        for (std::size_t n = 2; n <= 4; ++n)
            for (std::size_t j = 0; j < 2; ++j) r.p.setMatrixCell(n, j, kBlankCell);
        test::ScriptedPrompter prompter;
        test::ScriptedProgress progress;
        const SolveOutcome o = solveAndApply(r.p, prompter, progress);
        EXPECT_EQ(o.status, c.status) << c.what;
        std::size_t told = 0;
        for (const auto& m : prompter.messages) told += m.text == c.notice;
        EXPECT_EQ(told, 1u) << c.what;
        if (c.lower) {
            EXPECT_EQ(r.p.results().cSolveStatus, "H") << c.what;
            EXPECT_NE(cell(r.p.nutrients(), 2, NutrientColumn::OptimalValue).find('*'), std::string::npos);
        }
    }
}

// The NRC 2000 beef rows put a lower limit on E_NDF, which no feed of the own library holds: the
// notice names it before the solve, and only it.
TEST(Optimiser, AnEndfLimitWithoutValuesIsNamedBeforeTheSolve) {
    Ration r;
    threeFeeds(r);
    r.nutrient("E_NDF", {0, 0, 0}, {}, 2.5);
    r.nutrient("NDF", {0, 0, 0});  // no limit: not named
    for (std::size_t n = 4; n <= 5; ++n)
        for (std::size_t j = 0; j < 3; ++j) r.p.setMatrixCell(n, j, kBlankCell);
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveRation(r.p, prompter, progress);
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages[0].text,
              "Rasyondaki yem maddelerinde şu besin maddelerinin değeri yok: E_NDF.\n\nDeğerlerini Referans "
              "Matrisler > Matris İşlemleri > Matris Yazımı penceresinde giriniz.");
    EXPECT_EQ(o.copy.valuesMissing.inEveryFeed, (std::vector<std::string>{"E_NDF"}));
    EXPECT_EQ(o.status, SolveStatus::NoFeasibleRation);
}

// The ewe's ration of hay, alfalfa and barley with a fill (UEM) capacity: a feed without a UEM value
// counts as 0 and so escapes an upper or fixed limit. The notice before the solve names the feed and the
// nutrient, and the solve goes on; a blank under a lower limit alone, or no blank, says nothing. A ratio
// with any limit names the feeds that lack either of its nutrients.
TEST(InraOptimiser, FeedsWithoutAValueUnderAnUpperLimitAreNamedBeforeTheSolve) {
    const std::string advice =
        "Değerlerini Referans Matrisler > Matris İşlemleri > Matris Yazımı penceresinde giriniz.";
    const std::string zero =
        "Boş değer 0 sayılır: karşılanmış görünen bir sınır aşılmış ya da karşılanmamış olabilir.";
    const std::string alfalfa =
        "Şu yem maddelerinde üst ya da sabit sınırı olan besin maddelerinin değeri yok: Yonca Kuru Otu "
        "(UEM).";
    const std::string barley =
        "Şu yem maddelerinde sınırı olan oranların besin maddelerinin değeri yok: "
        "Arpa (UFL/PDI oranında PDI).";
    struct Case {
        const char* what;
        std::optional<double> fixed, lower, upper;  // the UEM limit
        bool alfalfaBlank;
        std::optional<double> ratioLower;  // a UFL/PDI ratio limit, PDI blank in barley
        const std::string* named;          // the notice's list; none: no notice
    };
    const Case cases[] = {
        {"upper limit", {}, {}, 2.167, true, {}, &alfalfa},
        {"two-sided limit", {}, 1.0, 2.167, true, {}, &alfalfa},
        {"fixed amount", 2.0, {}, {}, true, {}, &alfalfa},
        {"lower limit alone", {}, 1.0, {}, true, {}, nullptr},
        {"every value given", {}, {}, 2.167, false, {}, nullptr},
        {"a ratio", {}, {}, 2.167, false, 0.001, &barley},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ration r(NutrientSystem::Inra);
        r.feed("Çayır Kuru Otu", 0.10);
        r.feed("Yonca Kuru Otu", 0.12);
        r.feed("Arpa", 0.25);
        r.nutrient("DM", {88, 88, 87});
        r.nutrient("KMT", {1, 1, 1}, {}, 1.0, 3.0);
        r.nutrient("UFL", {0.60, 0.70, 1.10}, {}, 1.2);
        r.nutrient("UEM", {1.50, 1.35, 0.40}, c.fixed, c.lower, c.upper);
        r.nutrient("PDI", {60, 100, 80});
        if (c.alfalfaBlank) r.p.setMatrixCell(3, 1, kBlankCell);
        if (c.ratioLower) {
            r.ratio("UFL", "PDI", c.ratioLower);
            r.p.setMatrixCell(4, 2, kBlankCell);
        }
        test::ScriptedPrompter prompter;
        test::ScriptedProgress progress;
        const SolveOutcome o = solveRation(r.p, prompter, progress);
        EXPECT_TRUE(o.delivered());
        if (!c.named) {
            EXPECT_TRUE(o.copy.valuesMissing.empty());
            for (const auto& m : prompter.messages) EXPECT_EQ(m.text.find("değeri yok"), std::string::npos);
            continue;
        }
        ASSERT_FALSE(prompter.messages.empty());
        EXPECT_EQ(prompter.messages[0].text, *c.named + "\n\n" + zero + "\n\n" + advice);
    }
}

// A nutrient no feed has a value of is named once, as such; the feeds lacking what others have are
// named with every nutrient they lack.
TEST(Optimiser, AFeedLackingSeveralValuesIsNamedOnceWithEach) {
    Ration r;
    threeFeeds(r);
    r.nutrient("CA", {8, 3, 3}, {}, {}, 200.0);
    r.nutrient("P", {4, 6, 2}, {}, {}, 150.0);
    r.nutrient("MG", {0, 0, 0}, {}, {}, 40.0);
    for (std::size_t n : {4, 5}) r.p.setMatrixCell(n, 2, kBlankCell);
    r.p.setMatrixCell(5, 0, kBlankCell);
    for (std::size_t j = 0; j < 3; ++j) r.p.setMatrixCell(6, j, kBlankCell);
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveRation(r.p, prompter, progress);
    ASSERT_TRUE(o.optimum());
    const ValuesMissing expected{{"MG"}, {{"Arpa", {"P"}}, {"Mısır silajı", {"CA", "P"}}}, {}, true};
    EXPECT_EQ(o.copy.valuesMissing, expected);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(
        prompter.messages[0].text.substr(0, prompter.messages[0].text.find("\n\nBoş")),
        "Rasyondaki yem maddelerinde şu besin maddelerinin değeri yok: MG.\n\nŞu yem maddelerinde üst ya da "
        "sabit sınırı olan besin maddelerinin değeri yok: Arpa (P), Mısır silajı (CA, P).");
}

// A nameless nutrient row and a ratio naming a nutrient the ration lacks shift no other row; the upper
// copy of a two-sided limit brings its mark to the ration's row; without an optimum the cost comes from
// the prices and no entry price is given.
TEST(InraOptimiser, SkippedRowsAndUpperCopiesKeepToTheirOwnRows) {
    Ration r(NutrientSystem::Inra);
    r.feed("FA001", 0.20);
    r.feed("FA002", 0.30);
    r.feed("FA003", 0.25);
    r.nutrient("", {1, 1, 1}, {}, 5.0);
    r.nutrient("DM", {90, 90, 90});
    r.nutrient("KMT", {1, 1, 1}, 20.0);
    r.nutrient("UFL", {1.0, 2.0, 1.2}, {}, 10.0, 15.0);  // 20 kg DM give at least 20 UFL
    r.nutrient("PDI", {80, 120, 90}, {}, 1000.0);
    r.ratio("PDI", "LYS", 1.0);  // LYS is not in the ration
    r.ratio("PDI", "UFL", 50.0);
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveAndApply(r.p, prompter, progress);
    ASSERT_EQ(o.status, SolveStatus::NoFeasibleRation);
    const TextRows& n = r.p.nutrients();
    EXPECT_EQ(cell(n, 0, NutrientColumn::OptimalValue), kBlankCell);
    // The search ends on a mix that breaks the intake or the UFL limits: each row is marked exactly
    // when its own value breaks its own limit, the UFL row by its upper copy too.
    auto marked = [&](std::size_t row) {
        return cell(n, row, NutrientColumn::OptimalValue).find('*') != std::string::npos;
    };
    const double intake = o.totalDm;
    double ufl = 0.0;
    for (std::size_t j = 0; j < 3; ++j) ufl += std::vector{1.0, 2.0, 1.2}[j] * o.amounts[j];
    EXPECT_EQ(marked(2), MROUND(intake, 3) != 20.0) << intake;
    EXPECT_EQ(marked(3), MROUND(ufl, 3) > 15.0 || MROUND(ufl, 3) < 10.0) << ufl;
    EXPECT_TRUE(marked(2) || marked(3));
    EXPECT_EQ(cell(r.p.ratios(), 0, RatioColumn::OptimalValue), kBlankCell);
    EXPECT_FALSE(isBlank(cell(r.p.ratios(), 1, RatioColumn::OptimalValue)));
    double cost = 0.0;
    for (std::size_t j = 0; j < 3; ++j) {
        cost += o.copy.feedCosts[j] * o.amounts[j];
        EXPECT_TRUE(isBlank(cell(r.p.feeds(), j, FeedColumn::MaximumPrice)));
    }
    EXPECT_NEAR(o.cost, cost, 1e-12);
}

// A negative lower limit (a suckler cow's phosphorus balance) is a limit like any other.
TEST(InraOptimiser, NegativeLimitIsMet) {
    Ration r(NutrientSystem::Inra);
    inraThreeFeeds(r, 30.0);
    r.nutrient("PABS", {-1.0, -2.0, 0.5}, {}, -25.0);
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveAndApply(r.p, prompter, progress);
    ASSERT_TRUE(o.optimum());
    EXPECT_NEAR(o.cost, test::solveWithGlpk(o.programme.lp).cost, 1e-9);
    double pabs = 0.0;
    for (std::size_t j = 0; j < 3; ++j) pabs += r.p.matrixNumber(3, j).value_or(0.0) * o.amounts[j];
    EXPECT_GE(pabs, -25.0 - 1e-9);
}

// Four feeds in stock and one out of it, a two-sided NE_L and ratio, roughage and concentrate groups,
// a saved solution and a current ration: every column of the write-back is reached.
void fullRation(Ration& r) {
    r.feed("Arpa", 0.30);
    r.feed("Soya küspesi", 0.60);
    r.feed("Mısır silajı", 0.15);
    r.feed("Saman", 0.10, {}, {}, false);
    r.feed("Yonca", 0.40, 1.0, 6.0);
    r.nutrient("KM", {88, 89, 30, 90, 90});
    r.nutrient("KMT", {1, 1, 1, 1, 1}, 20.0);
    r.nutrient("NE_L", {2.0, 2.1, 1.2, 0.9, 1.3}, {}, 30.0, 34.0);
    r.nutrient("HP", {90, 490, 150, 40, 180}, {}, 3000.0);
    r.nutrient("CA", {0.5, 3.0, 2.5, 3.0, 14.0});
    r.ratio("HP", "NE_L", 90.0, 120.0);
    r.d.aGroupNames = {"Kaba Yem Akt.", "Kesif Yem Akt."};
    for (const auto& [name, lower, upper] :
         {std::tuple{"Kaba Yem Akt.", 8.0, 14.0}, std::tuple{"Kesif Yem Akt.", 2.0, 12.0}}) {
        TextRow row(kFullRowCells, kBlankCell);
        row[columnIndex(GroupColumn::Name)] = padRight(name, 30);
        row[columnIndex(GroupColumn::Lower)] = num(lower);
        row[columnIndex(GroupColumn::Upper)] = num(upper);
        row[columnIndex(GroupColumn::SavedAmount)] = num(9.0);
        r.d.aGroupRows.push_back(row);
    }
    r.d.aGroupMatrix = {{kBlankCell, kBlankCell, num(1), num(1), num(1)},
                        {num(1), num(1), kBlankCell, kBlankCell, kBlankCell}};
    r.d.results.lSavedSolutionFlags = {true, true, true, true};
    for (std::size_t i = 0; i < r.d.aFeedRows.size(); ++i) {
        r.d.aFeedRows[i][columnIndex(FeedColumn::SavedAmount)] = num(2.0 + static_cast<double>(i));
        if (i != 1)
            r.d.aFeedRows[i][columnIndex(FeedColumn::CurrentAmount)] = num(3.0 + static_cast<double>(i));
    }
    for (TextRow& row : r.d.aNutrientRows) row[columnIndex(NutrientColumn::SavedValue)] = num(25.0);
    r.d.aRatioRows[0][columnIndex(RatioColumn::SavedValue)] = num(100.0);
    r.p.replaceData(r.d);
}

// Everything a solve may write, as text: the rows, the result lists, the totals and flags.
std::string problemText(const RationProblem& p) {
    std::string s;
    auto rows = [&](const char* what, const TextRows& list) {
        for (const TextRow& row : list) {
            s += what;
            for (const std::string& cell : row) s += "|" + cell;
            s += "\n";
        }
    };
    rows("feed", p.feeds());
    rows("nutrient", p.nutrients());
    rows("ratio", p.ratios());
    rows("group", p.groups());
    rows("feedResult", p.results().aFeedResults);
    rows("nutrientResult", p.results().aNutrientResults);
    rows("ratioResult", p.results().aRatioResults);
    rows("groupResult", p.results().aGroupResults);
    const auto g = [](double v) { return formatGeneral(v, 12); };
    const auto& r = p.results();
    s += "cost " + g(r.nOptimalCost) + " prev " + g(r.nPrevCost) + " dm " + g(r.nTotalDM) + " prevDm " +
         g(r.nPrevTotalDM) + " asFed " + g(r.nTotalAsFed) + " percent " + g(r.nTotalPercent) + " current " +
         g(r.nCurrentRationTotal) + " currentDiff " + g(r.nCurrentRationDiffTotal) + " roughage " +
         g(r.nRoughagePercent) + " concentrate " + g(r.nConcentratePercent) + " solves " +
         std::to_string(r.nSolveCount) + " status '" + r.cSolveStatus + "'\n";
    char line[512];
    std::snprintf(line, sizeof line, "flags current %d feeds %d nutrients %d ratios %d groups %d params %d\n",
                  p.results().lCurrentRationExists, p.lFeedsChanged(), p.lNutrientsChanged(),
                  p.lRatiosChanged(), p.lGroupsChanged(), p.lParamsChanged());
    s += line;
    return s;
}

// What a solve found, as text: its result, optimum, amounts and the shadow price of every row.
std::string outcomeText(int result, bool optimum, const std::vector<double>& amounts, std::size_t rows,
                        const std::function<double(std::size_t)>& shadowPrice) {
    std::string s = "result " + std::to_string(result) + " optimum " + std::to_string(optimum) + "\namounts";
    for (double a : amounts) s += " " + formatGeneral(a, 12);
    s += "\nshadow";
    for (std::size_t i = 0; i < rows; ++i) s += " " + formatGeneral(shadowPrice(i), 12);
    return s + "\n";
}

// Solves and writes back, and tells what the solve found and what the problem holds afterwards.
std::string solvedText(RationProblem& p) {
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveRation(p, prompter, progress);
    applySolution(p, o);
    std::string s = outcomeText(o.delivered() ? 1 : 0, o.optimum(), o.amounts, o.programme.rows.size(),
                                [&](std::size_t i) { return o.shadowPrice(i); });
    for (const auto& m : prompter.messages) s += "message " + m.text + "\n";
    return s + problemText(p);
}

// The fixtures of the optimiser's tests, each solved once or twice; the text the one-object
// optimiser left is kept in the data folder.
std::string fixturesSolvedText() {
    struct Case {
        const char* name;
        void (*build)(Ration&);
        void (*between)(Ration&);  // a change before a second solve; none: one solve
    };
    const Case cases[] = {
        {"three feeds", threeFeeds,
         [](Ration& r) { r.p.setNutrientCell(2, NutrientColumn::Lower, num(33.0)); }},
        {"one feed in stock",
         [](Ration& r) { threeFeeds(r), r.p.setStockFlag(1, false), r.p.setStockFlag(2, false); }, nullptr},
        {"infeasible",
         [](Ration& r) { threeFeeds(r), r.p.setNutrientCell(3, NutrientColumn::Lower, num(12000.0)); },
         nullptr},
        {"without dry matter",
         [](Ration& r) {
             r.feed("Arpa", 0.30);
             r.feed("Soya küspesi", 0.60);
             r.nutrient("KMT", {1, 1}, 10.0);
             r.nutrient("SU", {10, 12});
         },
         nullptr},
        {"skipped rows",
         [](Ration& r) {
             threeFeeds(r);
             r.nutrient("", {1, 1, 1}, {}, 5.0);
             r.ratio("CA", "P", 1.5);
             r.ratio("HP", "NE_L", 10.0);
         },
         nullptr},
        {"full", fullRation, [](Ration& r) { r.p.setNutrientCell(3, NutrientColumn::Lower, num(3400.0)); }},
        {"full infeasible",
         [](Ration& r) { fullRation(r), r.p.setNutrientCell(1, NutrientColumn::Fixed, num(4.0)); },
         [](Ration& r) { r.p.setNutrientCell(1, NutrientColumn::Fixed, num(20.0)); }},
    };
    std::string s;
    for (const Case& c : cases) {
        Ration r;
        c.build(r);
        s += std::string("== ") + c.name + "\n" + solvedText(r.p);
        if (c.between) {
            c.between(r);
            s += "-- again\n" + solvedText(r.p);
        }
    }
    return s;
}

// The staged solve finds and writes exactly what the optimiser did when it was one object: the same
// amounts, shadow and entry prices, and the same cell texts, totals and flags after one or two solves.
TEST(StagedSolve, MatchesTheOneObjectOptimiserOnEveryFixture) {
    test::expectGolden(fixturesSolvedText(), "staged_solve.txt", "optimiser", test::LineEnd::Lf);
}

// Solving reads the problem only; the outcome carries the entry prices; writing it back tells the
// listeners once, when the result lists are already the new ones.
TEST(StagedSolve, SolvingChangesNothingUntilTheOutcomeIsApplied) {
    Ration r;
    fullRation(r);
    const std::string before = problemText(r.p);
    std::vector<std::size_t> resultsSeen;
    r.p.addListener([&](const ProblemChange& c) {
        if (c.part == ProblemPart::Results) resultsSeen.push_back(r.p.results().aFeedResults.size());
    });
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveRation(r.p, prompter, progress);
    ASSERT_EQ(o.status, SolveStatus::Optimum);
    EXPECT_EQ(problemText(r.p), before);
    EXPECT_TRUE(resultsSeen.empty());
    // Saman is out of stock, so the columns are Arpa, Soya, silage and Yonca; the text of an entry
    // price is the outcome's number.
    ASSERT_EQ(o.entryPrices.size(), 4u);
    for (std::size_t j = 0; j < 4; ++j) {
        EXPECT_EQ(o.entryPrices[j].has_value(), o.amounts[j] == 0.0) << j;
        if (o.entryPrices[j]) {
            EXPECT_EQ(o.feedOut[j][3], entryPriceText(*o.entryPrices[j]));
        }
    }
    applySolution(r.p, o);
    EXPECT_EQ(resultsSeen, std::vector<std::size_t>{4});
}

// An outcome without results (a refusal or a stop) only records that there is no solution.
// The write-back of a solve of 40 feeds reaches the views as one cell notice per part, no reset.
TEST(StagedSolve, TheWriteBackIsOneCellNoticePerPart) {
    Ration r;
    std::vector<double> dm, energy, intake;
    for (int i = 0; i < 40; ++i) {
        r.feed("Yem " + std::to_string(i), 0.10 + 0.01 * i);
        dm.push_back(85.0 + i % 5);
        energy.push_back(1.0 + 0.03 * i);
        intake.push_back(1.0);
    }
    r.nutrient("KM", dm);
    r.nutrient("KMT", intake, 20.0);
    r.nutrient("NE_L", energy, {}, 32.0);
    std::vector<ProblemChange> seen;
    r.p.addListener([&](const ProblemChange& c) { seen.push_back(c); });
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveRation(r.p, prompter, progress);
    EXPECT_TRUE(seen.empty()) << "the solve itself leaves the ration alone";
    ASSERT_TRUE(o.optimum());
    applySolution(r.p, o);
    std::map<ProblemPart, int> cellNotices;
    for (const auto& c : seen) {
        EXPECT_EQ(c.kind, ChangeKind::Cells);
        ++cellNotices[c.part];
    }
    EXPECT_EQ(cellNotices[ProblemPart::Feeds], 1);
    EXPECT_EQ(cellNotices[ProblemPart::Nutrients], 1);
    EXPECT_EQ(cellNotices[ProblemPart::Results], 1);
    EXPECT_EQ(r.p.results().cSolveStatus, "E");
}

TEST(StagedSolve, OutcomeWithoutResultsAppliesOnlyTheStatus) {
    for (unsigned long stopAfter : {0UL, ~0UL}) {
        Ration r;
        fullRation(r);
        if (stopAfter != 0)  // refused
            for (std::size_t i = 1; i < 5; ++i) r.p.setStockFlag(i, false);
        {
            SolveResults results = r.p.results();
            results.cSolveStatus = "E";
            r.p.setResults(results);
        }
        {
            SolveResults results = r.p.results();
            results.nSolveCount = 3;
            r.p.setResults(results);
        }
        std::string before = problemText(r.p);
        test::ScriptedPrompter prompter;
        test::ScriptedProgress progress(stopAfter);
        const SolveOutcome o = solveRation(r.p, prompter, progress);
        EXPECT_EQ(o.status, stopAfter == 0 ? SolveStatus::Stopped : SolveStatus::Refused) << stopAfter;
        EXPECT_FALSE(o.delivered()) << stopAfter;
        EXPECT_FALSE(o.optimum()) << stopAfter;
        applySolution(r.p, o);
        EXPECT_EQ(r.p.results().cSolveStatus, "H") << stopAfter;
        {
            SolveResults results = r.p.results();
            results.cSolveStatus = "E";
            r.p.setResults(results);
        }
        EXPECT_EQ(problemText(r.p), before) << stopAfter;
    }
}

}  // namespace
}  // namespace navo
