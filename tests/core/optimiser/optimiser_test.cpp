#include "core/optimiser/optimiser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <tuple>

#include "core/optimiser/result_text.h"
#include "core/optimiser/solve.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_file_commands.h"
#include "core/ration/ration_problem.h"
#include "core/ration/ration_saver.h"
#include "glpk_oracle.h"
#include "support/ration_files.h"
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
    RationProblem p;
    Ration() { p.nFeedEntryMode = 2; }
    void feed(const std::string& name, std::optional<double> price, std::optional<double> lower = {},
              std::optional<double> upper = {}, bool stock = true) {
        TextRow row(feedcol::count, kBlankCell);
        row[feedcol::YMNAME] = padRight(name, 30);
        row[feedcol::YMPRICE] = opt(price);
        row[feedcol::YMLLIMIT] = opt(lower);
        row[feedcol::YMULIMIT] = opt(upper);
        p.aFeedRows.push_back(row);
        p.aFeedNames.push_back(name);
        p.aStockFlags.push_back(stock);
        for (TextRow& m : p.aActiveMatrix) m.push_back(kBlankCell);
    }
    // Composition cells are given in feed order.
    void nutrient(const std::string& name, std::vector<double> cells, std::optional<double> fixed = {},
                  std::optional<double> lower = {}, std::optional<double> upper = {}) {
        TextRow row(nutcol::count, kBlankCell);
        row[nutcol::BMNAME] = padRight(name, 15);
        row[nutcol::BMFIX] = opt(fixed);
        row[nutcol::BMLLIMIT] = opt(lower);
        row[nutcol::BMULIMIT] = opt(upper);
        p.aNutrientRows.push_back(row);
        p.aNutrientNames.push_back(name);
        TextRow m;
        for (double c : cells) m.push_back(num(c));
        p.aActiveMatrix.push_back(m);
    }
    void ratio(const std::string& a, const std::string& b, std::optional<double> lower,
               std::optional<double> upper = {}) {
        TextRow row(ratiocol::count, kBlankCell);
        row[ratiocol::BMONAME1] = padRight(a, 15);
        row[ratiocol::BMONAME2] = padRight(b, 15);
        row[ratiocol::BMOLLIMIT] = opt(lower);
        row[ratiocol::BMOULIMIT] = opt(upper);
        p.aRatioRows.push_back(row);
    }
};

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
    NQVZ_OPTIMIZER o(r.p, prompter, progress, true);
    ASSERT_EQ(o.RESULT(), 1);
    ASSERT_TRUE(o.LOPTI());
    EXPECT_TRUE(prompter.messages.empty());
    // By hand: 0.8 x1 + 0.9 x2 = 8 and -60 x1 + 340 x2 = 200 with x3 = 20 - x1 - x2.
    EXPECT_NEAR(o.amounts()[0], 7.7914, 1e-4);
    EXPECT_NEAR(o.amounts()[1], 1.9632, 1e-4);
    EXPECT_NEAR(o.amounts()[2], 10.2454, 1e-4);
    EXPECT_DOUBLE_EQ(r.p.nOptimalCost, 5.687);
    EXPECT_EQ(r.p.aFeedRows[0][feedcol::YMACOZUM], "      7.791");
    EXPECT_EQ(r.p.aFeedRows[1][feedcol::YMGVERMIK], "      2.206");  // 1.9632 kg DM at 89 %
    EXPECT_EQ(r.p.aNutrientRows[3][nutcol::BMACOZUM], "   3200.000");
    EXPECT_DOUBLE_EQ(r.p.nTotalDM, 20.0);
    EXPECT_EQ(r.p.nSolveCount, 1);
    EXPECT_TRUE(r.p.lFeedsChanged && r.p.lNutrientsChanged);
    EXPECT_EQ(r.p.aFeedResults.size(), 3u);
    EXPECT_EQ(progress.counts, o.solution().iterations / 2);

    // Shadow prices: the cost change per unit of the limit as the user typed it. By hand NE_L costs
    // 0.2751 per Mcal, HP 0.000764 per g, and a higher intake makes the mix cheaper by 0.2781 per kg.
    EXPECT_NEAR(o.shadowPrice(2), 0.27512, 1e-4);
    EXPECT_NEAR(o.shadowPrice(3), 0.00076434, 1e-7);
    EXPECT_EQ(r.p.aNutrientRows[2][nutcol::BMSPRICE], "      0.275");
    EXPECT_EQ(r.p.aNutrientRows[1][nutcol::BMSPRICE], "     -0.278");
    EXPECT_EQ(r.p.aNutrientRows[3][nutcol::BMSPRICE], "      0.001");
    EXPECT_EQ(r.p.aNutrientRows[0][nutcol::BMSPRICE], kBlankCell);  // no limit
    // Against GLPK on the same programme: the HP row is held in hundreds of grams.
    const test::GlpkSolution g = test::solveWithGlpk(o.programme().lp);
    EXPECT_NEAR(o.shadowPrice(3), g.multipliers[o.programme().rows[3].lpRow] / 100.0, 1e-10);
    EXPECT_NEAR(o.shadowPrice(1), g.multipliers[o.programme().rows[1].lpRow], 1e-9);

    // A second solve keeps the first solution as the previous one.
    r.p.aNutrientRows[2][nutcol::BMLLIMIT] = num(33.0);
    NQVZ_OPTIMIZER again(r.p, prompter, progress, true);
    EXPECT_EQ(r.p.aFeedRows[0][feedcol::YMOCOZUM], "      7.791");
    EXPECT_DOUBLE_EQ(r.p.nPrevCost, 5.687);
    EXPECT_EQ(r.p.nSolveCount, 2);
    EXPECT_FALSE(isBlank(r.p.aFeedRows[0][feedcol::YMCFARKI]));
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
    NQVZ_OPTIMIZER o(r.p, prompter, progress, true);
    EXPECT_EQ(o.RESULT(), 1);
    EXPECT_TRUE(o.LOPTI());
    EXPECT_DOUBLE_EQ(r.p.nOptimalCost, 10.0);
    // The feed left out would enter at 0.90 per kg as fed: its reduced cost is 2.0 per kg DM.
    EXPECT_EQ(r.p.aFeedRows[1][feedcol::YMAZFIAT], "      0.900");
}

// Without any nutrient limit the ration is solved over its feed limits alone.
TEST(Optimiser, RationWithoutNutrientLimitsIsSolvedOverItsFeedRows) {
    Ration r;
    r.feed("Arpa", 0.30, 2.0, 5.0);
    r.feed("Saman", 0.10);
    r.nutrient("KM", {88, 90});
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    NQVZ_OPTIMIZER o(r.p, prompter, progress, true);
    ASSERT_EQ(o.RESULT(), 1);
    EXPECT_TRUE(o.LOPTI());
    EXPECT_EQ(r.p.aFeedRows[0][feedcol::YMACOZUM], "      2.000");
    EXPECT_EQ(r.p.aFeedRows[1][feedcol::YMACOZUM], kBlankCell);
    EXPECT_EQ(r.p.aFeedRows[1][feedcol::YMAZFIAT], "      0.000");  // nothing asks for it: only free
    EXPECT_DOUBLE_EQ(r.p.nTotalPercent, 100.0);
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
    NQVZ_OPTIMIZER o(r.p, prompter, progress, true);
    ASSERT_EQ(o.RESULT(), 1);
    EXPECT_TRUE(o.LOPTI());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(
        prompter.messages[0].text.rfind("Besin Maddeleri listesinde Kuru Madde Oranı (KM, %) yok...", 0), 0u);
    EXPECT_DOUBLE_EQ(r.p.nOptimalCost, 3.0);
    EXPECT_EQ(r.p.aFeedRows[0][feedcol::YMGVERMIK], "      0.000");
    EXPECT_DOUBLE_EQ(r.p.nTotalAsFed, 0.0);
    EXPECT_EQ(r.p.aNutrientRows[1][nutcol::BMACOZUM], "      0.000");
    EXPECT_EQ(r.p.aFeedRows[1][feedcol::YMAZFIAT], "      0.300");  // 0.60 less its reduced cost 0.30
}

TEST(Optimiser, StopRequestLeavesTheProblemUnchanged) {
    Ration r;
    threeFeeds(r);
    const TextRows feeds = r.p.aFeedRows, nutrients = r.p.aNutrientRows;
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress(0);  // the stop button was pressed at once
    NQVZ_OPTIMIZER o(r.p, prompter, progress, true);
    EXPECT_EQ(o.RESULT(), 0);
    EXPECT_FALSE(o.LOPTI());
    EXPECT_EQ(r.p.cSolveStatus, "H");
    EXPECT_TRUE(progress.opened && progress.closed);
    EXPECT_EQ(r.p.aFeedRows, feeds);
    EXPECT_EQ(r.p.aNutrientRows, nutrients);
    EXPECT_EQ(r.p.nSolveCount, 0);
    EXPECT_FALSE(r.p.lFeedsChanged);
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
             r.p.aStockFlags = {true, false, false};
         },
         "Çözüm için en az iki yem maddesi stokda olmalı!"},
        {"one priced feed",
         [](Ration& r) {
             r.p.aFeedRows[1][feedcol::YMPRICE] = r.p.aFeedRows[2][feedcol::YMPRICE] = kBlankCell;
         },
         "Yem maddelerine fiyat verilmedi..."},
        {"a feed without dry matter", [](Ration& r) { r.p.aActiveMatrix[0][1] = kBlankCell; },
         "Soya küspesi yem maddesinin"},
    };
    for (const Case& c : cases) {
        Ration r;
        threeFeeds(r);
        c.change(r);
        test::ScriptedPrompter prompter;
        test::ScriptedProgress progress;
        NQVZ_OPTIMIZER o(r.p, prompter, progress, true);
        EXPECT_EQ(o.RESULT(), 0) << c.what;
        EXPECT_EQ(r.p.cSolveStatus, "H") << c.what;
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
    r.p.aNutrientRows[3][nutcol::BMLLIMIT] = num(12000.0);
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    NQVZ_OPTIMIZER o(r.p, prompter, progress, true);
    EXPECT_EQ(o.RESULT(), 1);
    EXPECT_FALSE(o.LOPTI());
    EXPECT_EQ(r.p.cSolveStatus, "H");
    EXPECT_NE(r.p.aNutrientRows[3][nutcol::BMACOZUM].find('*'), std::string::npos);
    EXPECT_EQ(r.p.aNutrientRows[3][nutcol::BMACOZUM].size(), 11u);
    // No optimum, no cost change to speak of: shadow prices read 0 and no entry price is given.
    EXPECT_EQ(r.p.aNutrientRows[2][nutcol::BMSPRICE], "      0.000");
    for (const TextRow& f : r.p.aFeedRows) EXPECT_TRUE(isBlank(f[feedcol::YMAZFIAT]));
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
    NQVZ_OPTIMIZER o(r.p, prompter, progress, true);
    ASSERT_TRUE(o.LOPTI());
    EXPECT_EQ(r.p.aNutrientRows[0][nutcol::BMACOZUM], kBlankCell);
    EXPECT_EQ(r.p.aNutrientRows[3][nutcol::BMACOZUM], "     32.000");
    EXPECT_EQ(r.p.aNutrientRows[4][nutcol::BMACOZUM], "   3200.000");
    EXPECT_EQ(r.p.aRatioRows[0][ratiocol::BMOACOZUM], kBlankCell);
    EXPECT_EQ(r.p.aRatioRows[1][ratiocol::BMOACOZUM], "    100.000");
    // Per unit of the ratio the shadow price is the row's multiplier times the NE_L supplied.
    const test::GlpkSolution g = test::solveWithGlpk(o.programme().lp);
    std::size_t ratioRow = 0;
    while (o.programme().rows[ratioRow].section != Section::Ratio) ++ratioRow;
    EXPECT_NEAR(o.shadowPrice(ratioRow), g.multipliers[o.programme().rows[ratioRow].lpRow] * 32.0, 1e-9);
}

class FakeReport : public OptimiserReport {
  public:
    bool confirm = true, writes = true;
    int written = 0;
    bool askParameters() override { return confirm; }
    bool write(const SolveOutcome&) override {
        ++written;
        return writes;
    }
};

TEST(Optimiser, ReportMode) {
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    {  // cancelled parameters: nothing reaches the ration
        Ration r;
        threeFeeds(r);
        const TextRows feeds = r.p.aFeedRows;
        FakeReport report;
        report.confirm = false;
        NQVZ_OPTIMIZER o(r.p, prompter, progress, false, &report);
        EXPECT_EQ(o.RESULT(), 0);
        EXPECT_EQ(r.p.aFeedRows, feeds);
        EXPECT_EQ(report.written, 0);
    }
    {  // a report that could not be written: the rows were written, and so is the status
        Ration r;
        threeFeeds(r);
        FakeReport report;
        report.writes = false;
        NQVZ_OPTIMIZER o(r.p, prompter, progress, false, &report);
        EXPECT_EQ(o.RESULT(), 0);
        EXPECT_EQ(r.p.cSolveStatus, "E");
        EXPECT_EQ(r.p.aFeedRows[0][feedcol::YMACOZUM], "      7.791");
    }
    {  // written: RESULT 1, the window's result lists stay as they were
        Ration r;
        threeFeeds(r);
        FakeReport report;
        NQVZ_OPTIMIZER o(r.p, prompter, progress, false, &report);
        EXPECT_EQ(o.RESULT(), 1);
        EXPECT_EQ(report.written, 1);
        EXPECT_TRUE(r.p.aFeedResults.empty());
    }
}

// A ration saved to a ration file and opened again (matrix rebuild off) solves to the same mix.
TEST(Optimiser, SolvesARationOpenedFromItsFile) {
    test::TempDir dir;
    const auto file = dir / "UC_YEM.RVD";
    test::ScriptedPrompter prompter;
    {
        Ration r;
        threeFeeds(r);
        r.p.nNutrientSystem = 1;
        r.p.aRationParams = {"G", "1", "TL", "Kg", kBlankCell, kBlankCell};
        r.p.markAllChanged();
        ASSERT_TRUE(test::saveRationAs(file, r.p, prompter));
    }
    RationProblem loaded;
    loaded.nNutrientSystem = 1;
    RationFileViews views;
    RationFileCommands files(loaded, prompter, views);
    ASSERT_TRUE(files.DOOPENFILE(file));
    test::ScriptedProgress progress;
    NQVZ_OPTIMIZER o(loaded, prompter, progress, true);
    ASSERT_EQ(o.RESULT(), 1);
    EXPECT_TRUE(o.LOPTI());
    EXPECT_DOUBLE_EQ(loaded.nOptimalCost, 5.687);
    EXPECT_EQ(loaded.aFeedRows[2][feedcol::YMACOZUM], "     10.245");
}

TEST(ResultText, ShadowAndEntryPrices) {
    EXPECT_EQ(shadowPriceText(0.0), "      0.000");
    EXPECT_EQ(shadowPriceText(0.27512), "      0.275");
    EXPECT_EQ(shadowPriceText(-1.5), "     -1.500");
    EXPECT_EQ(shadowPriceText(-0.0001), "    < 0.000");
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
    r.p.aGroupNames = {"Kaba Yem Akt.", "Kesif Yem Akt."};
    for (const auto& [name, lower, upper] :
         {std::tuple{"Kaba Yem Akt.", 8.0, 14.0}, std::tuple{"Kesif Yem Akt.", 2.0, 12.0}}) {
        TextRow row(groupcol::count, kBlankCell);
        row[groupcol::YMGNAME] = padRight(name, 30);
        row[groupcol::YMGLLIMIT] = num(lower);
        row[groupcol::YMGULIMIT] = num(upper);
        row[groupcol::YMGKCOZUM] = num(9.0);
        r.p.aGroupRows.push_back(row);
    }
    r.p.aGroupMatrix = {{kBlankCell, kBlankCell, num(1), num(1), num(1)},
                        {num(1), num(1), kBlankCell, kBlankCell, kBlankCell}};
    r.p.lSavedSolutionFlags = {true, true, true, true};
    for (std::size_t i = 0; i < r.p.aFeedRows.size(); ++i) {
        r.p.aFeedRows[i][feedcol::YMKCOZUM] = num(2.0 + static_cast<double>(i));
        if (i != 1) r.p.aFeedRows[i][feedcol::YMMCOZUM] = num(3.0 + static_cast<double>(i));
    }
    for (TextRow& row : r.p.aNutrientRows) row[nutcol::BMKCOZUM] = num(25.0);
    r.p.aRatioRows[0][ratiocol::BMOKCOZUM] = num(100.0);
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
    rows("feed", p.aFeedRows);
    rows("nutrient", p.aNutrientRows);
    rows("ratio", p.aRatioRows);
    rows("group", p.aGroupRows);
    rows("feedResult", p.aFeedResults);
    rows("nutrientResult", p.aNutrientResults);
    rows("ratioResult", p.aRatioResults);
    rows("groupResult", p.aGroupResults);
    char line[512];
    std::snprintf(line, sizeof line,
                  "cost %.12g prev %.12g dm %.12g prevDm %.12g asFed %.12g percent %.12g current %.12g "
                  "currentDiff %.12g roughage %.12g concentrate %.12g solves %d status '%s'\n",
                  p.nOptimalCost, p.nPrevCost, p.nTotalDM, p.nPrevTotalDM, p.nTotalAsFed, p.nTotalPercent,
                  p.nCurrentRationTotal, p.nCurrentRationDiffTotal, p.nRoughagePercent, p.nConcentratePercent,
                  p.nSolveCount, p.cSolveStatus.c_str());
    s += line;
    std::snprintf(line, sizeof line, "flags current %d feeds %d nutrients %d ratios %d groups %d params %d\n",
                  p.lCurrentRationExists, p.lFeedsChanged, p.lNutrientsChanged, p.lRatiosChanged,
                  p.lGroupsChanged, p.lParamsChanged);
    s += line;
    return s;
}

// What a solve found, as text: its result, optimum, amounts and the shadow price of every row.
std::string outcomeText(int result, bool optimum, const std::vector<double>& amounts, std::size_t rows,
                        const std::function<double(std::size_t)>& shadowPrice) {
    std::string s = "result " + std::to_string(result) + " optimum " + std::to_string(optimum) + "\namounts";
    char cell[64];
    for (double a : amounts) {
        std::snprintf(cell, sizeof cell, " %.12g", a);
        s += cell;
    }
    s += "\nshadow";
    for (std::size_t i = 0; i < rows; ++i) {
        std::snprintf(cell, sizeof cell, " %.12g", shadowPrice(i));
        s += cell;
    }
    return s + "\n";
}

// Solves and writes back, and tells what the solve found and what the problem holds afterwards.
std::string solvedText(RationProblem& p) {
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveRation(p, prompter, progress);
    applySolution(p, o);
    std::string s = outcomeText(o.result, o.optimum, o.amounts, o.programme.rows.size(),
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
        {"three feeds", threeFeeds, [](Ration& r) { r.p.aNutrientRows[2][nutcol::BMLLIMIT] = num(33.0); }},
        {"one feed in stock",
         [](Ration& r) {
             threeFeeds(r), r.p.aStockFlags = {true, false, false};
         },
         nullptr},
        {"infeasible",
         [](Ration& r) { threeFeeds(r), r.p.aNutrientRows[3][nutcol::BMLLIMIT] = num(12000.0); }, nullptr},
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
        {"full", fullRation, [](Ration& r) { r.p.aNutrientRows[3][nutcol::BMLLIMIT] = num(3400.0); }},
        {"full infeasible", [](Ration& r) { fullRation(r), r.p.aNutrientRows[1][nutcol::BMFIX] = num(4.0); },
         [](Ration& r) { r.p.aNutrientRows[1][nutcol::BMFIX] = num(20.0); }},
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

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The staged solve finds and writes exactly what the optimiser did when it was one object: the same
// amounts, shadow and entry prices, and the same cell texts, totals and flags after one or two solves.
TEST(StagedSolve, MatchesTheOneObjectOptimiserOnEveryFixture) {
    const std::string expected =
        fileText(std::filesystem::path(NAVO_TEST_DATA_DIR) / "optimiser" / "staged_solve.txt");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(fixturesSolvedText(), expected);
}

// Solving reads the problem only; the outcome carries the entry prices; writing it back tells the
// listeners once, when the result lists are already the new ones.
TEST(StagedSolve, SolvingChangesNothingUntilTheOutcomeIsApplied) {
    Ration r;
    fullRation(r);
    const std::string before = problemText(r.p);
    std::vector<std::size_t> resultsSeen;
    r.p.addListener([&](const ProblemChange& c) {
        if (c.part == ProblemPart::Results) resultsSeen.push_back(r.p.aFeedResults.size());
    });
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveRation(r.p, prompter, progress);
    ASSERT_EQ(o.result, 1);
    ASSERT_TRUE(o.optimum);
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
TEST(StagedSolve, OutcomeWithoutResultsAppliesOnlyTheStatus) {
    for (unsigned long stopAfter : {0UL, ~0UL}) {
        Ration r;
        fullRation(r);
        if (stopAfter != 0) r.p.aStockFlags = {true, false, false, false, false};  // refused
        r.p.cSolveStatus = "E";
        r.p.nSolveCount = 3;
        std::string before = problemText(r.p);
        test::ScriptedPrompter prompter;
        test::ScriptedProgress progress(stopAfter);
        const SolveOutcome o = solveRation(r.p, prompter, progress);
        EXPECT_EQ(o.result, 0) << stopAfter;
        EXPECT_FALSE(o.optimum) << stopAfter;
        applySolution(r.p, o);
        EXPECT_EQ(r.p.cSolveStatus, "H") << stopAfter;
        r.p.cSolveStatus = "E";
        EXPECT_EQ(problemText(r.p), before) << stopAfter;
    }
}

}  // namespace
}  // namespace navo
