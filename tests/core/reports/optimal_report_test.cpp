#include "core/reports/optimal_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numeric>
#include <sstream>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/farms/farm_state.h"
#include "core/farms/ration_register.h"
#include "core/platform/folders.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_problem.h"
#include "core/ration/unit_conversion.h"
#include "core/reports/html_report.h"
#include "core/reports/report_page_output.h"
#include "core/settings/settings.h"
#include "support/calendar_time.h"
#include "support/file_bytes.h"
#include "support/ration_files.h"
#include "support/report_context_fixture.h"
#include "support/report_lines.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

using test::expectGolden;
using test::findLine;
using test::linesOf;

std::string cell(std::optional<double> v) {
    return v ? numberText(*v, 11, 4) : kBlankCell;
}

// A ration built straight into the problem's lists, amounts on a dry-matter basis.
struct Ration {
    RationData d;
    RationProblem p;
    Ration() {
        d.nFeedEntryMode = 2;
        sync();
    }
    // Hands the lists built so far to the problem.
    void sync() { p.replaceData(d); }
    void feed(const std::string& name, double price, std::optional<double> lower = {},
              std::optional<double> upper = {}) {
        TextRow row(kFeedColumns, kBlankCell);
        row[columnIndex(FeedColumn::Name)] = padRight(name, 30);
        row[columnIndex(FeedColumn::Price)] = cell(price);
        row[columnIndex(FeedColumn::Lower)] = cell(lower);
        row[columnIndex(FeedColumn::Upper)] = cell(upper);
        d.aFeedRows.push_back(row);
        d.aFeedNames.push_back(name);
        d.aStockFlags.push_back(true);
        for (TextRow& m : d.aActiveMatrix) m.push_back(kBlankCell);
        sync();
    }
    void nutrient(const std::string& name, const std::string& unit, std::vector<double> cells,
                  std::optional<double> fixed = {}, std::optional<double> lower = {},
                  std::optional<double> upper = {}) {
        TextRow row(kFullRowCells, kBlankCell);
        row[columnIndex(NutrientColumn::Name)] = padRight(name, 15);
        row[columnIndex(NutrientColumn::Fixed)] = cell(fixed);
        row[columnIndex(NutrientColumn::Lower)] = cell(lower);
        row[columnIndex(NutrientColumn::Upper)] = cell(upper);
        d.aNutrientRows.push_back(row);
        d.aNutrientNames.push_back(name);
        d.aNutrientUnits.push_back(unit);
        TextRow m;
        for (double c : cells) m.push_back(cell(c));
        d.aActiveMatrix.push_back(m);
        sync();
    }
};

// Feeds at 0.30, 0.60 and 0.15 per kg as fed, 88, 89 and 90 % DM, 2.0, 2.1 and 1.2 NE_L, 90, 490 and
// 150 g HP per kg DM; intake fixed at 20 kg DM, NE_L at least 32, HP at least 3200 g. The optimum is
// 7.791 / 1.963 / 10.245 kg DM at 5.687 a day. `extra` adds a dear hay that stays out, with a name
// that needs escaping in HTML, and an upper limit on barley that does not bind.
void threeFeeds(Ration& r, bool extra) {
    r.feed("Arpa", 0.30, {}, extra ? std::optional<double>(12.0) : std::nullopt);
    r.feed("Soya küspesi", 0.60);
    r.feed("Mısır silajı", 0.15);
    if (extra) r.feed("Yonca & <kuru>", 0.80);
    auto cells = [&](std::vector<double> c, double hay) {
        if (extra) c.push_back(hay);
        return c;
    };
    r.nutrient("KM", "%", cells({88, 89, 90}, 90));
    r.nutrient("KMT", "Kg", cells({1, 1, 1}, 1), 20.0);
    r.nutrient("NE_L", "Mcal/Kg", cells({2.0, 2.1, 1.2}, 1.3), {}, 32.0);
    r.nutrient("HP", "g/Kg", cells({90, 490, 150}, 180), {}, 3200.0);
}

struct Solved {
    Ration r;
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    SolveOutcome o;
    explicit Solved(bool extra) {
        threeFeeds(r, extra);
        o = solveRation(r.p, prompter, progress);
        applySolution(r.p, o);
    }
};

OptimalReportInput inputFor(const RationProblem& p) {
    OptimalReportInput in;
    in.animalDesc = {"Süt ineği, 600 kg canlı ağırlık", "Günlük süt: 30 kg"};
    in.nutrientNames = p.nutrientNames();
    in.nutrientUnits = p.nutrientUnits();
    in.nutrientLimits = rationNutrientLimits(p);
    in.rationFile = "/veri/Rasyonlar/SUT INEGI.RVD";
    in.date = "12/12/2026";
    in.time = "04:05:06";
    return in;
}

std::string padCentreForTest(const std::string& s, std::size_t width) {
    const std::size_t n = utf8CharCount(s), left = (width - n) / 2;
    return std::string(left, ' ') + s + std::string(width - n - left, ' ');
}

TEST(OptimalReport, DetailedGoldenWithFeedLeftOut) {
    Solved s(true);
    ASSERT_TRUE(s.o.optimum());
    ASSERT_EQ(s.o.amounts[3], 0.0);
    OptimalReportInput in = inputFor(s.r.p);
    in.parameters.CHAYSAX = "10.000";
    ReportSummary summary;
    const std::string text = detailedReportText(s.o, in, summary);
    expectGolden(text, "detailed_three_feeds.txt");

    // Every line is 100 characters except the few the layout lets run to 107 or leaves unpadded.
    for (const std::string& l : linesOf(text)) {
        const std::size_t n = utf8CharCount(l);
        EXPECT_TRUE(n == 100 || n == 107 || l.empty() || l == "       Besin Maddesi Oranı:") << l;
    }
    // The tables behind the HTML page.
    EXPECT_EQ(summary.nReportSummaryMode, 0);
    EXPECT_EQ(summary.cReportCostLine, "Günlük Maliyet = 5.687 HB Krş/Gün");
    EXPECT_EQ(summary.nReportChosenFeeds, 3);
    EXPECT_EQ(summary.nReportProblemFeeds, 4);
    ASSERT_EQ(summary.aReportSummaryHeads[0].size(), 3u);
    ASSERT_EQ(summary.aReportSummaryRows[0].size(), 4u);  // three feeds and the total
    EXPECT_EQ(summary.aReportSummaryRows[0][0][0], padRight("Mısır silajı", 30));
    EXPECT_EQ(summary.aReportSummaryRows[0][3][0], padRight("TOPLAM (Kg)", 30));
    ASSERT_EQ(summary.aReportSummaryRows[1].size(), 1u);
    EXPECT_EQ(summary.aReportSummaryRows[1][0].size(), 4u);
    EXPECT_EQ(summary.aReportSummaryHeads[2].size(), 2u);
    EXPECT_EQ(summary.aReportSummaryRows[2].size(), 4u);  // KM, KMT, NE_L, HP
    // Every feed has its lower limit 0 in the programme, and barley its upper limit.
    EXPECT_EQ(summary.aReportSummaryRows[4].size(), 5u);
    EXPECT_TRUE(summary.aReportSummaryRows[3].empty() && summary.aReportSummaryHeads[3].empty());
}

// A limit of a nutrient the programme holds scaled (HP in hundreds of grams, to four decimals) prints as
// the ration holds it, with the decimals the manual window shows: 3241.244, not 3241.240 scaled back.
TEST(OptimalReport, ARequiredValuePrintsAsTheRationHoldsIt) {
    Ration r;
    threeFeeds(r, false);
    r.p.setNutrientCell(3, NutrientColumn::Lower, cell(3241.244));
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveRation(r.p, prompter, progress);
    ASSERT_TRUE(o.optimum());
    OptimalReportInput in = inputFor(r.p);
    ReportSummary summary;
    const std::vector<std::string> lines = linesOf(detailedReportText(o, in, summary));
    ASSERT_EQ(summary.aReportSummaryRows[2].size(), 4u);
    EXPECT_EQ(summary.aReportSummaryRows[2][3][2], "   3241.244");
    EXPECT_EQ(summary.aReportSummaryRows[2][1][2], "     20.000");  // the intake's fixed value
    EXPECT_NE(findLine(lines, "   3241.244"), nullptr);
    // Without the ration's own limits, the programme's scaled value is all there is.
    in.nutrientLimits.clear();
    detailedReportText(o, in, summary);
    EXPECT_EQ(summary.aReportSummaryRows[2][3][2], "   3241.240");
}

TEST(OptimalReport, DetailedNumbersAgreeWithTheSolve) {
    Solved s(true);
    OptimalReportInput in = inputFor(s.r.p);
    in.parameters.CHAYSAX = "10.000";
    ReportSummary summary;
    const std::vector<std::string> lines = linesOf(detailedReportText(s.o, in, summary));
    // Ten animals: 10 × 7.7914 / 0.88 kg of barley as fed.
    const std::string* barley = findLine(lines, "Arpa                           ");
    ASSERT_NE(barley, nullptr);
    EXPECT_NE(barley->find(numberText(MROUND(7.7914 * 1000 / 88, 3), 11, 3)), std::string::npos) << *barley;
    // Column 5 in percent: the as-fed shares add up to 100.
    double share = 0;
    for (std::size_t i = 0; i < 3; ++i) share += numberTextValue(summary.aReportSummaryRows[0][i][4]);
    EXPECT_NEAR(share, 100.0, 0.02);

    // The hay left out: its entry price as the ration window shows it, and the price change that
    // makes it enter (price minus entry price), both per kg as fed.
    const std::string entry = s.r.p.feeds()[3][columnIndex(FeedColumn::MaximumPrice)];
    const double change = 0.80 - numberTextValue(entry);
    const auto& left = summary.aReportSummaryRows[1][0];
    EXPECT_EQ(left[3], entry);
    EXPECT_NEAR(numberTextValue(left[2]), change, 0.0011);
    EXPECT_GT(change, 0.0);

    // Shadow prices are the optimiser's, in the user's unit: a binding minimum is positive.
    EXPECT_EQ(summary.aReportSummaryRows[2][2][4],
              s.r.p.nutrients()[2][columnIndex(NutrientColumn::ShadowPrice)]);  // NE_L
    EXPECT_EQ(summary.aReportSummaryRows[2][3][4],
              s.r.p.nutrients()[3][columnIndex(NutrientColumn::ShadowPrice)]);  // HP
    EXPECT_GT(numberTextValue(summary.aReportSummaryRows[2][2][4]), 0.0);
    // HP in grams, not in the programme's hundreds.
    EXPECT_EQ(summary.aReportSummaryRows[2][3][2], "   3200.000");
    EXPECT_EQ(summary.aReportSummaryRows[2][3][3], "   3200.000");
    // The row without a limit: kind "Yok", a dash in the required and shadow cells.
    EXPECT_EQ(summary.aReportSummaryRows[2][0][1], "  Yok   ");
    EXPECT_EQ(summary.aReportSummaryRows[2][0][2], "       -   ");
    // KM shows the ration's dry-matter percent whatever the number of animals.
    const double asFed = 7.7914 / 0.88 + 1.9632 / 0.89 + 10.2454 / 0.90;
    EXPECT_NEAR(numberTextValue(summary.aReportSummaryRows[2][0][3]), 20.0 / asFed * 100, 0.002);
}

TEST(OptimalReport, EveryFeedInTheSolutionHasNoSectionB) {
    Solved s(false);
    OptimalReportInput in = inputFor(s.r.p);
    ReportSummary summary;
    const std::string text = detailedReportText(s.o, in, summary);
    EXPECT_EQ(text.find("b) Seçilmeyen"), std::string::npos);
    EXPECT_EQ(text.find("*Giriş İçin"), std::string::npos);
    EXPECT_NE(text.find("***Sınırlık değerinde"), std::string::npos);
    EXPECT_EQ(summary.nReportChosenFeeds, summary.nReportProblemFeeds);
    EXPECT_TRUE(summary.aReportSummaryRows[1].empty());
}

TEST(OptimalReport, SectionFlagsAndMissingHeader) {
    Solved s(true);
    OptimalReportInput in = inputFor(s.r.p);
    in.sectionFlags = {false, false, false, false, false, true};  // no group rows: nothing at all
    ReportSummary summary;
    const std::vector<std::string> lines = linesOf(detailedReportText(s.o, in, summary));
    const auto at = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("§ MEVCUT ÇÖZÜM:") != std::string::npos;
    });
    ASSERT_NE(at, lines.end());
    EXPECT_TRUE(isBlank(*(at + 1)));
    EXPECT_NE((at + 2)->find("§ SINIRLIKLAR:"), std::string::npos);
    // Without farm and ration lines the report names its files.
    EXPECT_NE(findLine(lines, "§ DOSYA: Veri Dosyasi..: SUT INEGI.RVD"), nullptr);
    EXPECT_NE(findLine(lines, "Rapor Dosyası.: SUT INEGI.TXT"), nullptr);
    EXPECT_NE(findLine(lines, "Veri/Rapor Dosyası Dizini: /veri/Rasyonlar"), nullptr);
}

TEST(OptimalReport, LongUnitsAreCutInTheTablesOnly) {
    Solved s(true);
    OptimalReportInput in = inputFor(s.r.p);
    in.parameters.CPBIRIX = "Kuruş";
    in.parameters.CABIRIX = "Kilogram";
    ReportSummary summary;
    const std::vector<std::string> lines = linesOf(detailedReportText(s.o, in, summary));
    EXPECT_NE(findLine(lines, "Günlük Maliyet = 5.687 HB Kuruş/Gün"), nullptr);
    EXPECT_EQ(summary.cReportCostLine, "Günlük Maliyet = 5.687 HB Kuruş/Gün");
    EXPECT_NE(findLine(lines, " Kuru/Kilo- "), nullptr);
    EXPECT_EQ(summary.aReportSummaryHeads[0][2][1], "Kuru/Kilo ");
    EXPECT_NE(findLine(lines, "TOPLAM (Kilo)"), nullptr);
}

TEST(OptimalReport, SummaryGoldenRegisteredWithMixer) {
    Solved s(true);
    OptimalReportInput in = inputFor(s.r.p);
    in.parameters.NKKAPAX = 2000;
    in.parameters.CHAYSAX = "10.000";
    in.parameters.NRTIPI = 1;
    in.registered = true;
    // The silage is listed by its reference key (as INRA codes are), the hay by its name.
    in.roughageList = {"FM001", "Yonca & <kuru>"};
    in.feedKeys = {"CA01", "CS02", "FM001", "FV09"};
    in.header = {padRight("İşletme Kodu: Temel", 35) + " " + padRight("Rasyon Kodu: SUT-01", 45),
                 padRight("Üretici: Ali Veli", 35) + " " + padRight("Rasyon Adı: Süt ineği", 45)};
    ReportSummary summary;
    const std::string text = summaryReportText(s.o, in, summary);
    expectGolden(text, "summary_three_feeds_mixer.txt");

    EXPECT_EQ(summary.nReportSummaryMode, 1);
    EXPECT_EQ(summary.cReportCostLine, "Günlük Maliyet = 5.687 HB Krş/Gün");
    // KABA heading, silage, subtotal, KESİF heading, two concentrates, subtotal, total.
    const auto& rows = summary.aReportSummaryRows[0];
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0][0], padRight("KABA YEMLER:", 30));
    EXPECT_EQ(rows[2][0], padRight("Alt Toplam:", 30));
    EXPECT_EQ(rows[3][0], padRight("KESIF YEMLER:", 30));
    // A mixer of 2000 kg: the loads of the feeds add up to about 2000 kg; each group's shares to 100 %.
    const double load =
        numberTextValue(rows[1][3]) + numberTextValue(rows[4][3]) + numberTextValue(rows[5][3]);
    EXPECT_NEAR(load, 2000.0, 1.5);
    EXPECT_NEAR(numberTextValue(rows[6][5]), 100.0, 1e-9);
    EXPECT_NEAR(numberTextValue(rows[2][5]), 100.0, 1e-9);
    EXPECT_EQ(rows[7][5], "        -  ");
    for (const auto& r : rows) EXPECT_EQ(r.size(), 6u);
}

TEST(OptimalReport, SummaryWithoutRegisterRecordHasNoSplit) {
    Solved s(true);
    OptimalReportInput in = inputFor(s.r.p);
    in.roughageList = {"Mısır silajı"};  // ignored without a register record
    ReportSummary summary;
    const std::string text = summaryReportText(s.o, in, summary);
    const std::vector<std::string> lines = linesOf(text);
    EXPECT_NE(findLine(lines, "(Veri Kaynağı->Dosya çözümü)"), nullptr);
    EXPECT_NE(findLine(lines, "Rasyon Kodu: Bu rasyonun kaydı yok..."), nullptr);
    EXPECT_EQ(text.find("KABA YEMLER:"), std::string::npos);
    EXPECT_EQ(text.find("Alt Toplam:"), std::string::npos);
    const auto& rows = summary.aReportSummaryRows[0];
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][0], padRight("Mısır silajı", 30));  // largest as-fed amount first
    EXPECT_EQ(rows[0][5], std::string(11, ' '));          // percent mode: no sixth column
    EXPECT_EQ(rows[3][5], "");
    // One animal in percent: the as-fed shares add up to 100.
    EXPECT_NEAR(numberTextValue(rows[3][3]), 100.0, 0.02);
    // The line of a feed ends after the fifth column.
    const std::string* silage = findLine(lines, "Mısır silajı");
    ASSERT_NE(silage, nullptr);
    EXPECT_TRUE(isBlank(utf8Mid(*silage, 7 + 30 + 4 * 12)));
}

// The solve of `r` given feeds held by their limits at `amounts` kg DM, priced 0.20, 0.30 ..., with their
// dry-matter percents, and an intake of at least 1 kg as the one nutrient limit.
SolveOutcome solveHeldFeeds(Ration& r, const std::vector<std::string>& names,
                            const std::vector<double>& amounts, const std::vector<double>& dryMatter) {
    for (std::size_t j = 0; j < names.size(); ++j)
        r.feed(names[j], 0.2 + 0.1 * static_cast<double>(j), amounts[j], amounts[j]);
    r.nutrient("KM", "%", dryMatter);
    r.nutrient("KMT", "Kg", std::vector<double>(names.size(), 1.0), {}, 1.0);
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    return solveRation(r.p, prompter, progress);
}

// A feed row of the summary and its total are printed from the same rounding: the rows add up to the
// total under them and the shares to 100.00. A solution of one feed, 5.681 kg DM of barley at 88 %, is
// 6.456 kg as fed (6.46 when rounded to two decimals), and the three-feed ration's dry-matter shares
// round one by one to 38.96, 9.82 and 51.23.
TEST(OptimalReport, SummaryRowsAddUpToTheirTotals) {
    Ration oneFeed;
    oneFeed.feed("Arpa", 0.30);
    oneFeed.feed("Saman", 0.90);  // dearer: stays out
    oneFeed.nutrient("KM", "%", {88, 88});
    oneFeed.nutrient("KMT", "Kg", {1, 1}, 5.681);
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome one = solveRation(oneFeed.p, prompter, progress);
    ASSERT_TRUE(one.optimum());
    Solved three(true);
    struct Case {
        const char* name;
        const SolveOutcome& solve;
        const RationProblem& problem;
        double mixer;
        bool registered;
    };
    const Case cases[] = {
        {"one feed", one, oneFeed.p, 100, false},
        {"three feeds", three.o, three.r.p, 100, false},
        {"three feeds in a mixer, split", three.o, three.r.p, 2000, true},
    };
    for (const Case& c : cases) {
        OptimalReportInput in = inputFor(c.problem);
        in.parameters.NKKAPAX = c.mixer;
        in.parameters.CHAYSAX = "1";
        in.registered = c.registered;
        in.roughageList = {"Mısır silajı"};
        ReportSummary summary;
        summaryReportText(c.solve, in, summary);
        const auto& rows = summary.aReportSummaryRows[0];
        ASSERT_FALSE(rows.empty()) << c.name;
        const auto& total = rows.back();
        ASSERT_EQ(trimText(total[0]), "TOPLAM (Kg)") << c.name;
        // The sums of the feed rows, each column with its own decimals, and of each block's shares.
        const unsigned decimals[] = {3, 2, 2, 3};
        double sums[4] = {0, 0, 0, 0}, blockShare = 0;
        for (const auto& row : rows) {
            const std::string label = trimText(row[0]);
            if (label == "KABA YEMLER:" || label == "KESIF YEMLER:" || label == "TOPLAM (Kg)") continue;
            if (label == "Alt Toplam:") {
                EXPECT_EQ(row[5], reportNumber(blockShare, 11, 2)) << c.name;
                EXPECT_EQ(trimText(row[5]), "100.00") << c.name;
                blockShare = 0;
                continue;
            }
            for (std::size_t k = 0; k < 4; ++k) sums[k] += numberTextValue(row[k + 1]);
            if (c.registered || c.mixer != 100) blockShare += numberTextValue(row[5]);
        }
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_EQ(trimText(total[k + 1]), trimText(reportNumber(sums[k], 11, decimals[k])))
                << c.name << ", column " << k + 2;
        EXPECT_EQ(trimText(total[2]), "100.00") << c.name;
        EXPECT_EQ(trimText(total[3]), c.mixer == 100 ? "100.00" : "2000.00") << c.name;
    }
}

// The table rows of an HTML page, each as the trimmed texts of its cells.
std::vector<std::vector<std::string>> htmlRows(const std::string& page) {
    std::vector<std::vector<std::string>> rows;
    for (std::size_t tr = page.find("<tr>"); tr != std::string::npos; tr = page.find("<tr>", tr + 1)) {
        const std::size_t end = page.find("</tr>", tr);
        std::vector<std::string> cells;
        for (std::size_t td = page.find("<td", tr); td < end; td = page.find("<td", td + 1)) {
            const std::size_t from = page.find('>', td) + 1;
            cells.push_back(page.substr(from, page.find("</td>", from) - from));
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

// The row of the HTML page whose first cell is `name`; empty when there is none.
std::vector<std::string> htmlRow(const std::string& page, const std::string& name) {
    for (auto& row : htmlRows(page))
        if (!row.empty() && row[0] == htmlText(name)) return row;
    return {};
}

// The number of hundredths (or units of `decimals`) in a printed cell.
long long unitsOf(const std::string& cell, unsigned decimals) {
    return std::llround(numberTextValue(trimText(cell)) * std::pow(10.0, decimals));
}

// The summary and the detailed report of one solve, with their HTML pages, print every feed alike: its
// amounts each rounded on their own (a feed of 100 % dry matter for one animal as much as fed as dry
// matter), its shares rounded so that they add up to 100.00 (or the mixer's load), and amount totals
// that are the sums of the printed rows. The amounts are held by their limits: 10.0008 kg of barley,
// 3.0019 kg of hay and a little limestone, where rounding the rows to their totals would move single
// rows and rounding the shares one by one would make them add up to 99.99 or 100.01.
TEST(OptimalReport, SummaryAndDetailPrintEveryFeedAlike) {
    struct Case {
        const char* name;
        double limestone;
        double mixer;
        const char* animals;
        bool registered;
    };
    const Case cases[] = {
        {"percent, one animal", 0.2137, 100, "1", false},
        {"percent, one animal, other limestone", 0.1136, 100, "1", false},
        {"mixer, ten animals, split", 0.2137, 2000, "10", true},
        {"percent, three animals, split", 0.1136, 100, "3", true},
    };
    const std::vector<std::string> names = {"Arpa", "Yonca", "Kireç Taşı"};
    const std::vector<double> dryMatter = {88, 90, 100};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ration r;
        const SolveOutcome o = solveHeldFeeds(r, names, {10.0008, 3.0019, c.limestone}, dryMatter);
        ASSERT_TRUE(o.optimum());
        OptimalReportInput in = inputFor(r.p);
        in.parameters.NKKAPAX = c.mixer;
        in.parameters.CHAYSAX = c.animals;
        in.registered = c.registered;
        in.roughageList = {"Yonca"};
        ReportSummary summary, detail;
        summaryReportText(o, in, summary);
        detailedReportText(o, in, detail);
        ReportPageInput page;
        page.rationFileBase = "SUT INEGI";
        const std::string summaryPage = buildReportPage(page, summary, in.date, "");
        const std::string detailPage = buildReportPage(page, detail, in.date, "");
        const double animals = numberTextValue(c.animals);

        // Summary cells: name, DM, share, mix, as fed; detail cells: name, price, DM, share, mix, as fed.
        long long dmUnits = 0, asFedUnits = 0, shareUnits = 0, mixUnits = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            SCOPED_TRACE(names[j]);
            const auto inSummary =
                std::find_if(summary.aReportSummaryRows[0].begin(), summary.aReportSummaryRows[0].end(),
                             [&](const ReportSummary::Row& row) { return trimText(row[0]) == names[j]; });
            const auto inDetail =
                std::find_if(detail.aReportSummaryRows[0].begin(), detail.aReportSummaryRows[0].end(),
                             [&](const ReportSummary::Row& row) { return trimText(row[0]) == names[j]; });
            ASSERT_NE(inSummary, summary.aReportSummaryRows[0].end());
            ASSERT_NE(inDetail, detail.aReportSummaryRows[0].end());
            const ReportSummary::Row& sr = *inSummary;
            const ReportSummary::Row& dr = *inDetail;
            const std::string dm = reportNumber(MROUND(o.amounts[j], 3), 11, 3);
            const std::string asFed =
                reportNumber(MROUND(o.amounts[j] / dryMatter[j] * 100 * animals, 3), 11, 3);
            EXPECT_EQ(sr[1], dm);
            EXPECT_EQ(dr[2], dm);
            EXPECT_EQ(trimText(sr[4]), trimText(asFed));
            EXPECT_EQ(trimText(dr[5]), trimText(asFed));
            EXPECT_EQ(trimText(sr[2]), trimText(dr[3]));  // the share of the dry matter
            EXPECT_EQ(trimText(sr[3]), trimText(dr[4]));  // the mixing share
            // The HTML (and so the PDF and the spreadsheet) rows are the text rows.
            const std::vector<std::string> summaryHtml = htmlRow(summaryPage, names[j]);
            const std::vector<std::string> detailHtml = htmlRow(detailPage, names[j]);
            ASSERT_GE(summaryHtml.size(), 5u);
            ASSERT_EQ(detailHtml.size(), 6u);
            for (std::size_t k = 1; k < 5; ++k) EXPECT_EQ(summaryHtml[k], detailHtml[k + 1]) << k;
            dmUnits += unitsOf(sr[1], 3);
            shareUnits += unitsOf(sr[2], 2);
            mixUnits += unitsOf(sr[3], 2);
            asFedUnits += unitsOf(sr[4], 3);
        }
        if (animals == 1) {  // the limestone's as fed is its dry matter
            for (const auto& row : summary.aReportSummaryRows[0]) {
                if (trimText(row[0]) != "Kireç Taşı") continue;
                EXPECT_EQ(trimText(row[1]), trimText(row[4]));
            }
        }
        EXPECT_EQ(shareUnits, 10000);
        EXPECT_EQ(mixUnits, c.mixer == 100 ? 10000 : 200000);
        const ReportSummary::Row& summaryTotal = summary.aReportSummaryRows[0].back();
        const ReportSummary::Row& detailTotal = detail.aReportSummaryRows[0].back();
        EXPECT_EQ(unitsOf(summaryTotal[1], 3), dmUnits);
        EXPECT_EQ(unitsOf(detailTotal[2], 3), dmUnits);
        EXPECT_EQ(trimText(summaryTotal[2]), "100.00");
        EXPECT_EQ(trimText(detailTotal[3]), "100.00");
        EXPECT_EQ(trimText(summaryTotal[3]), trimText(detailTotal[4]));
        EXPECT_EQ(unitsOf(summaryTotal[4], 3), asFedUnits);
        EXPECT_EQ(unitsOf(detailTotal[5], 3), asFedUnits);
    }
}

TEST(OptimalReport, HtmlPageOfTheDetailedReport) {
    Solved s(true);
    OptimalReportInput in = inputFor(s.r.p);
    ReportSummary summary;
    detailedReportText(s.o, in, summary);
    ReportPageInput page;
    page.animalDesc = in.animalDesc;
    page.rationFileBase = "SUT INEGI";
    const std::string html = buildReportPage(page, summary, in.date, "");
    std::size_t tables = 0;
    for (std::size_t at = 0; (at = html.find("<table", at)) != std::string::npos; ++at) ++tables;
    EXPECT_GE(tables, 4u);  // chosen feeds, feeds left out, nutrients, feeds
    EXPECT_NE(html.find(htmlText("Yonca & <kuru>")), std::string::npos);
    EXPECT_EQ(html.find("Yonca & <kuru>"), std::string::npos);
    EXPECT_NE(html.find(htmlText("Günlük Maliyet = 5.687 HB Krş/Gün")), std::string::npos);
    for (const auto* text : {"Mısır silajı", "Soya küspesi", "NE_L,Mcal/Kg", "Gölge***"})
        EXPECT_NE(html.find(htmlText(text)), std::string::npos) << text;
    // Feeds left out: the page shows the notes on entry prices.
    EXPECT_NE(html.find(htmlText("*Giriş İçin Marjinal Fiyat Değişikliği.")), std::string::npos);
}

TEST(OptimalReport, LimitSectionsOfRatiosAndGroups) {
    Ration r;
    threeFeeds(r, true);
    r.nutrient("NE_T", "Mcal", {2.0, 2.1, 1.2, 1.3});  // shown nowhere
    TextRow ratio(kFullRowCells, kBlankCell);
    ratio[columnIndex(RatioColumn::Numerator)] = padRight("HP", 15);
    ratio[columnIndex(RatioColumn::Denominator)] = padRight("NE_L", 15);
    ratio[columnIndex(RatioColumn::Lower)] = cell(90.0);
    r.d.aRatioRows.push_back(ratio);
    TextRow group(kFullRowCells, kBlankCell);
    group[columnIndex(GroupColumn::Name)] = padRight("Kaba Yem Akt.", 30);
    group[columnIndex(GroupColumn::Lower)] = cell(11.0);  // kg DM of silage and hay: binds
    r.d.aGroupRows.push_back(group);
    r.d.aGroupNames.push_back("Kaba Yem Akt.");
    r.d.aGroupMatrix.push_back({cell(0), cell(0), cell(1), cell(1)});
    r.sync();
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveRation(r.p, prompter, progress);
    applySolution(r.p, o);
    ASSERT_TRUE(o.optimum());

    OptimalReportInput in = inputFor(r.p);
    ReportSummary summary;
    const std::string text = detailedReportText(o, in, summary);
    EXPECT_EQ(text.find("NE_T"), std::string::npos);
    EXPECT_NE(text.find("\r\n       Besin Maddesi Oranı:\r\n"), std::string::npos);
    ASSERT_EQ(summary.aReportSummaryRows[3].size(), 1u);
    const auto& ratioRow = summary.aReportSummaryRows[3][0];
    EXPECT_EQ(ratioRow[0], "       " + padRight("HP/NE_L", 30));
    EXPECT_EQ(ratioRow[2], "     90.000");
    EXPECT_EQ(ratioRow[3], r.p.ratios()[0][columnIndex(RatioColumn::OptimalValue)]);
    EXPECT_EQ(ratioRow[4], "      0.000");  // not binding
    ASSERT_EQ(summary.aReportSummaryRows[5].size(), 1u);
    const auto& groupRow = summary.aReportSummaryRows[5][0];
    EXPECT_EQ(groupRow[3], "     11.000");
    // The group's shadow price is the optimiser's: forcing more roughage costs more.
    EXPECT_EQ(groupRow[4], r.p.groups()[0][columnIndex(GroupColumn::ShadowPrice)]);
    EXPECT_GT(numberTextValue(groupRow[4]), 0.0);
    EXPECT_EQ(summary.aReportSummaryHeads[5].size(), 2u);
}

TEST(OptimalReport, NoOptimumIsReportedWithMarks) {
    Ration r;
    threeFeeds(r, true);
    r.p.setNutrientCell(2, NutrientColumn::Lower, cell(45.0));  // more NE_L than 20 kg DM can carry
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveRation(r.p, prompter, progress);
    applySolution(r.p, o);
    ASSERT_FALSE(o.optimum());
    OptimalReportInput in = inputFor(r.p);
    ReportSummary summary;
    const std::vector<std::string> lines = linesOf(detailedReportText(o, in, summary));
    EXPECT_NE(findLine(lines, "§ ÇÖZÜM DURUMU: Optimum Çözüm Bulunamadı."), nullptr);
    EXPECT_NE(findLine(lines, "       Sınırlık ve verileri kontrol ediniz..."), nullptr);
    const std::string* neL = findLine(lines, "NE_L,Mcal/Kg");
    ASSERT_NE(neL, nullptr);
    EXPECT_EQ(neL->substr(0, 7), "      *");
    // Without an optimum there are no prices: no shadow price, no entry price for a feed left out.
    EXPECT_EQ(summary.aReportSummaryRows[2][2][4], "      0.000");
    for (const auto& row : summary.aReportSummaryRows[1]) EXPECT_EQ(row[3], "       -   ");
    EXPECT_EQ(findLine(lines, "Yem maddelerinde değeri olmayan"), nullptr);

    // A limit on a nutrient no feed has a value of: the report names it, as the notice before the solve did.
    Ration blankEndf;
    threeFeeds(blankEndf, false);
    blankEndf.nutrient("E_NDF", "Kg", {0, 0, 0}, {}, 2.5);
    for (std::size_t j = 0; j < 3; ++j) blankEndf.p.setMatrixCell(4, j, kBlankCell);
    const SolveOutcome missing = solveRation(blankEndf.p, prompter, progress);
    ASSERT_FALSE(missing.optimum());
    const auto named = linesOf(detailedReportText(missing, inputFor(blankEndf.p), summary));
    EXPECT_NE(findLine(named, "       Yem maddelerinde değeri olmayan besin maddeleri: E_NDF."), nullptr);
}

// The mixer column in hundredths of a kilogram at every capacity: 0.07 kg DM of a premix (95 % DM) beside
// 10.0008 kg of barley and 3.0019 kg of hay is 0.0737 of 14.7737 kg as fed, 0.25 kg of a 50 kg load,
// 2.49 of 500 and 24.94 of 5000. Every feed prints within 0.01 kg of its share and the rows add up to the
// capacity, in the summary and the detail, their text lines, their HTML pages (from which the PDF is
// printed) and their spreadsheets alike; a mixer of 100 kg reads as the percent form.
TEST(OptimalReport, TheMixerColumnPrintsHundredthsThatAddUpToTheLoad) {
    Ration r;
    const std::vector<std::string> names = {"Arpa", "Yonca", "Vitamin-Mineral Premiksi"};
    const std::vector<double> dryMatter = {88, 90, 95};
    const SolveOutcome o = solveHeldFeeds(r, names, {10.0008, 3.0019, 0.07}, dryMatter);
    ASSERT_TRUE(o.optimum());
    test::ScriptedPrompter prompter;
    double asFed[3], load = 0;
    for (std::size_t j = 0; j < 3; ++j) load += asFed[j] = o.amounts[j] / dryMatter[j] * 100;
    test::TempDir dir;
    struct Case {
        double capacity;
        const char* premix;  // the premix's cell, by hand
    };
    for (const Case& c : {Case{50, "0.25"}, Case{500, "2.49"}, Case{5000, "24.94"}, Case{100, "0.50"}}) {
        for (const bool summaryForm : {true, false}) {
            SCOPED_TRACE(std::to_string(c.capacity) + (summaryForm ? " summary" : " detail"));
            OptimalReportInput in = inputFor(r.p);
            in.parameters.NKKAPAX = c.capacity;
            in.parameters.CHAYSAX = "1";
            in.parameters.NRTIPI = summaryForm ? 1 : 2;
            ReportSummary summary;
            const std::vector<std::string> lines =
                linesOf(summaryForm ? summaryReportText(o, in, summary) : detailedReportText(o, in, summary));
            const std::size_t mix = summaryForm ? 3 : 4;  // the detail has a price column first
            EXPECT_EQ(summary.aReportSummaryHeads[0][0][mix],
                      padCentreForTest(c.capacity == 100 ? "Havada" : "Karıştı-", 11));
            ReportPageInput pageInput;
            pageInput.rationFileBase = "SUT INEGI";
            const std::string page = buildReportPage(pageInput, summary, in.date, "");
            const std::filesystem::path html = dir / "rapor.html", xls = dir / "rapor.xls";
            std::ofstream(html, std::ios::binary) << page;
            ASSERT_TRUE(HTMLTOEXCELWITHLOGOOPTIMIZED(prompter, html, xls));
            std::ifstream xlsIn(xls, std::ios::binary);
            const std::string sheet{std::istreambuf_iterator<char>(xlsIn), {}};

            long long hundredths = 0;
            std::string premix;
            for (std::size_t j = 0; j < 3; ++j) {
                SCOPED_TRACE(names[j]);
                const auto& rows = summary.aReportSummaryRows[0];
                const auto found = std::find_if(rows.begin(), rows.end(), [&](const ReportSummary::Row& row) {
                    return trimText(row[0]) == names[j];
                });
                ASSERT_NE(found, rows.end());
                const std::string cell = (*found)[mix];
                const std::string figure = trimText(cell);
                ASSERT_GE(figure.size(), 4u);
                EXPECT_EQ(figure[figure.size() - 3], '.') << figure;
                EXPECT_NEAR(numberTextValue(figure), asFed[j] / load * c.capacity, 0.01 + 1e-9);
                EXPECT_GT(numberTextValue(figure), 0.0);
                hundredths += unitsOf(cell, 2);
                const std::string* line = findLine(lines, names[j]);
                ASSERT_NE(line, nullptr);
                EXPECT_NE(line->find(" " + cell + " "), std::string::npos) << *line;
                const std::vector<std::string> htmlCells = htmlRow(page, names[j]);
                ASSERT_GT(htmlCells.size(), mix);
                EXPECT_EQ(htmlCells[mix], figure);
                EXPECT_NE(sheet.find(">" + figure + "<"), std::string::npos);
                if (j == 2) premix = figure;
            }
            EXPECT_EQ(premix, c.premix);
            EXPECT_EQ(hundredths, std::llround(c.capacity * 100));
            EXPECT_EQ(summary.aReportSummaryRows[0].back()[mix], reportNumber(c.capacity, 11, 2));
        }
    }
}

// A capacity too large for two decimals in the column's 11 characters keeps as many as fit rather than
// printing asterisks.
TEST(OptimalReport, AMixerTooLargeForHundredthsKeepsTheDecimalsThatFit) {
    EXPECT_EQ(mixingDecimals(100), 2u);
    EXPECT_EQ(mixingDecimals(99999999.5), 2u);
    EXPECT_EQ(mixingDecimals(999999999), 1u);
    EXPECT_EQ(mixingDecimals(99999999999), 0u);
    Solved s(false);
    OptimalReportInput in = inputFor(s.r.p);
    in.parameters.NKKAPAX = 99999999999;
    ReportSummary summary;
    detailedReportText(s.o, in, summary);
    EXPECT_EQ(summary.aReportSummaryRows[0].back()[4], "99999999999");
}

// The herd column's heading gives the count the figures are for as they use it, with up to three
// decimals, in both forms of the report: never shortened to fit its column ("1234.57 Hay." for 1234.567).
TEST(OptimalReport, TheHerdHeadingPrintsTheCountWithItsDecimals) {
    struct Case {
        double animals;
        const char* caption;
    };
    const Case cases[] = {{12.5, "12.5 Hay."},
                          {1, "1 Hay."},
                          {10, "10 Hay."},
                          {0.125, "0.125 Hay."},
                          {1234.567, "1234.567 Hay."},
                          {99999.999, "99999.999 Hay."}};
    for (const Case& c : cases) EXPECT_EQ(herdCaption(c.animals), c.caption) << c.animals;
    EXPECT_EQ(herdHeading(12.5, 11), padCentreForTest("12.5 Hay.", 11));
    EXPECT_EQ(herdHeading(1234.567, 11), "1234.567 Hay.");  // wider than the summaries' heading: whole

    Solved s(false);
    OptimalReportInput in = inputFor(s.r.p);
    in.parameters.CHAYSAX = "12.500";
    for (const std::uint16_t type : {1, 2}) {
        in.parameters.NRTIPI = type;
        ReportSummary summary;
        const std::string text =
            type == 1 ? summaryReportText(s.o, in, summary) : detailedReportText(s.o, in, summary);
        const std::string heading = padCentreForTest("12.5 Hay.", type == 1 ? 11 : 12);
        EXPECT_NE(std::find(summary.aReportSummaryHeads[0][0].begin(),
                            summary.aReportSummaryHeads[0][0].end(), heading),
                  summary.aReportSummaryHeads[0][0].end())
            << type;
        EXPECT_NE(text.find(heading), std::string::npos) << type;
        EXPECT_EQ(text.find("13 Hay."), std::string::npos) << type;
    }
}

// The largest count the report data take, 99999.999 animals, is printed whole in the herd heading of
// both forms, and every GVM cell holds the herd's amount at that count, never asterisks: the amount of
// 1000 animals times 99.999999 (within that amount's rounding, 0.0005 kg, so magnified).
TEST(OptimalReport, TheLargestCountIsPrintedWholeInTheHeadingAndTheHerdColumn) {
    Solved s(false);
    OptimalReportInput in = inputFor(s.r.p);
    for (const std::uint16_t type : {1, 2}) {
        SCOPED_TRACE(type == 1 ? "summary" : "detail");
        in.parameters.NRTIPI = type;
        // The herd column: the last cell of a detailed row, the fifth of a summary row.
        const std::size_t herd = type == 1 ? 4 : 5;
        std::vector<double> thousand;
        {
            in.parameters.CHAYSAX = "1000.000";
            ReportSummary summary;
            type == 1 ? summaryReportText(s.o, in, summary) : detailedReportText(s.o, in, summary);
            for (const auto& row : summary.aReportSummaryRows[0])
                if (row.size() > herd) thousand.push_back(numberTextValue(trimBlanks(row[herd])));
        }
        in.parameters.CHAYSAX = "99999.999";
        ReportSummary summary;
        const std::string text =
            type == 1 ? summaryReportText(s.o, in, summary) : detailedReportText(s.o, in, summary);
        EXPECT_NE(text.find("99999.999 Hay."), std::string::npos);
        const auto& heads = summary.aReportSummaryHeads[0][0];
        EXPECT_NE(std::find(heads.begin(), heads.end(), "99999.999 Hay."), heads.end());
        std::size_t k = 0;
        for (const auto& row : summary.aReportSummaryRows[0]) {
            if (row.size() <= herd) continue;
            ASSERT_LT(k, thousand.size());
            EXPECT_EQ(row[herd].find('*'), std::string::npos) << row[herd];
            EXPECT_NEAR(numberTextValue(trimBlanks(row[herd])), thousand[k] * 99.999999, 0.051) << row[herd];
            ++k;
        }
        EXPECT_GT(k, 0u);
    }
}

// The shipped bull sample, solved: the share of the dry matter that the feed window shows for each feed
// is the one every report prints (rounded together, largest remainder): the sunflower meal's 0.0052 %
// reads 0.00 and the premix's 0.5555 % 0.56 in both (each rounded on its own, the column would add up to
// 100.01), and the column adds up to 100.00.
TEST(OptimalReport, TheFeedRowsShareColumnIsTheReportsOnTheBullSample) {
    test::TempDir dir;
    RationProblem p;
    test::ScriptedPrompter prompter;
    const SolveOutcome o = test::solveRationCopy(
        std::filesystem::path(NAVO_SHIPPED_DATA_DIR) / "Data" / "ÖRNEK BOĞA RASYONU.RVD", dir.path(), p,
        prompter);
    ASSERT_TRUE(o.optimum());

    OptimalReportInput in = inputFor(p);
    for (const std::uint16_t type : {1, 2}) {
        SCOPED_TRACE(type == 1 ? "summary" : "detail");
        in.parameters.NRTIPI = type;
        ReportSummary summary;
        if (type == 1)
            summaryReportText(o, in, summary);
        else
            detailedReportText(o, in, summary);
        const std::size_t shareCell = type == 1 ? 2 : 3;
        long long hundredths = 0;
        std::size_t chosen = 0;
        bool premix = false;
        for (std::size_t i = 0; i < p.feedCount(); ++i) {
            const std::string shown = trimText(p.feedCell(i, FeedColumn::DryMatterShare));
            if (shown.empty()) continue;
            ++chosen;
            const std::string name = trimText(p.feedCell(i, FeedColumn::Name));
            SCOPED_TRACE(name);
            const auto& rows = summary.aReportSummaryRows[0];
            const auto row = std::find_if(rows.begin(), rows.end(), [&](const ReportSummary::Row& r) {
                return trimText(r[0]) == name;
            });
            ASSERT_NE(row, rows.end());
            EXPECT_EQ(shown, trimText((*row)[shareCell]));
            hundredths += unitsOf(p.feedCell(i, FeedColumn::DryMatterShare), 2);
            if (name == "Vitamin-Mineral Premiksi") {
                premix = true;
                EXPECT_EQ(shown, "0.56");
            }
            if (name == "Ayçiçeği Küspesi") {
                EXPECT_EQ(shown, "0.00");
            }
        }
        EXPECT_TRUE(premix);
        EXPECT_GT(chosen, 2u);
        EXPECT_EQ(hundredths, 10000);
    }
    EXPECT_DOUBLE_EQ(p.results().nTotalPercent, 100.0);
}

// ---- The writer inside the optimiser's report mode ---------------------------------------------

// ---- Rations in the INRA nutrient system ---------------------------------------------------------

// The INRA three-feed ration: FA001 (0.20, 1.0 UFL), FA002 (0.30, 2.0 UFL) and FA003 (0.25, 1.2 UFL),
// 90 % DM each, labelled "code-name" in their feed rows; intake fixed at 20 kg DM, UFL at least 30.
// The optimum is 10 kg DM each of FA001 and FA002 at 5.556 a day; FA003 would enter at 0.220.
struct InraSolved {
    Ration r;
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    SolveOutcome o;
    // `ufl`: the UFL lower limit; above 40 no mix of 20 kg DM meets it.
    explicit InraSolved(double ufl = 30.0) {
        r.d.nNutrientSystem = NutrientSystem::Inra;
        const std::pair<const char*, const char*> feeds[] = {
            {"FA001", "Arpa"}, {"FA002", "Bakla"}, {"FA003", "Kuru ot"}};
        for (const auto& [code, name] : feeds) {
            r.feed(code, 0.0);
            r.d.aFeedRows.back()[columnIndex(FeedColumn::Name)] =
                padRight(std::string(code) + "-" + name, 30);
        }
        for (std::size_t j = 0; j < 3; ++j)
            r.d.aFeedRows[j][columnIndex(FeedColumn::Price)] = cell(std::vector{0.20, 0.30, 0.25}[j]);
        r.sync();
        r.nutrient("DM", "%", {90, 90, 90});
        // The units a ration made from the INRA nutrient list carries: daily amounts.
        r.nutrient("KMT", "Kg/Gün", {1, 1, 1}, 20.0);
        r.nutrient("UFL", "UFL/Gün", {1.0, 2.0, 1.2}, {}, ufl);
        o = solveRation(r.p, prompter, progress);
        applySolution(r.p, o);
    }
    OptimalReportInput input() const {
        OptimalReportInput in = inputFor(r.p);
        in.feedKeys = {"FA001", "FA002", "FA003"};
        in.feedLabels = {"FA001-Arpa", "FA002-Bakla", "FA003-Kuru ot"};
        in.readyMatrixSource = true;
        return in;
    }
};

// Text lines and table rows name the feeds by their labels; "DM" is the ration's dry matter per animal,
// whatever the number of animals.
TEST(OptimalReport, InraDetailedGoldenForThreeAnimals) {
    InraSolved s;
    ASSERT_TRUE(s.o.optimum());
    OptimalReportInput in = s.input();
    in.parameters.CHAYSAX = "3.000";
    ReportSummary summary;
    const std::string text = detailedReportText(s.o, in, summary);
    expectGolden(text, "inra_detailed_three_feeds.txt");
    const std::vector<std::string> lines = linesOf(text);
    const std::string* dm = findLine(lines, "DM,%");
    ASSERT_NE(dm, nullptr);
    EXPECT_NE(dm->find("90.000"), std::string::npos) << *dm;
    EXPECT_NE(findLine(lines, "FA003-Kuru ot"), nullptr);
    EXPECT_EQ(summary.cReportCostLine, "Günlük Maliyet = 5.556 HB Krş/Gün");
    ASSERT_EQ(summary.aReportSummaryRows[1].size(), 1u);
    EXPECT_EQ(summary.aReportSummaryRows[1][0][0], padRight("FA003-Kuru ot", 30));
    EXPECT_EQ(trimText(summary.aReportSummaryRows[1][0][3]), "0.220");
    for (const auto& row : summary.aReportSummaryRows[4]) {
        const std::string name(trimText(row[0]));
        EXPECT_TRUE(name.ends_with("FA001-Arpa") || name.ends_with("FA002-Bakla") ||
                    name.ends_with("FA003-Kuru ot"))
            << row[0];
    }
    // Shadow prices of the intake and the UFL rows.
    ASSERT_GE(summary.aReportSummaryRows[2].size(), 3u);
    EXPECT_EQ(trimText(summary.aReportSummaryRows[2][1][4]), "0.111");
    EXPECT_EQ(trimText(summary.aReportSummaryRows[2][2][4]), "0.111");
}

TEST(OptimalReport, InraSummaryGoldenRegisteredWithMixer) {
    InraSolved s;
    OptimalReportInput in = s.input();
    in.parameters.NKKAPAX = 1000;
    in.parameters.NRTIPI = 1;
    in.registered = true;
    in.roughageList = {"FA002"};  // INRA codes
    ReportSummary summary;
    const std::string text = summaryReportText(s.o, in, summary);
    expectGolden(text, "inra_summary_three_feeds_mixer.txt");
    const auto& rows = summary.aReportSummaryRows[0];
    ASSERT_EQ(rows.size(), 7u);  // KABA heading, FA002, subtotal, KESİF heading, FA001, subtotal, total
    EXPECT_EQ(rows[1][0], padRight("FA002-Bakla", 30));
    EXPECT_EQ(rows[4][0], padRight("FA001-Arpa", 30));
    EXPECT_NE(findLine(linesOf(text), "FA002-Bakla"), nullptr);
}

// An INRA ration's DCAD row, stored with the library's "mEq/kg", holds the daily sum of the feeds' mEq
// (20 kg DM of a feed of 200 mEq/kg: 4000): it opens as "mEq/Gün", and the detailed report names it so.
TEST(OptimalReport, InraDcadRowIsNamedAsTheDailySumItHolds) {
    Ration r;
    r.d.nNutrientSystem = NutrientSystem::Inra;
    r.feed("FA001", 0.20);
    r.feed("FA002", 0.30);
    r.nutrient("KMT", "Kg/Gün", {1, 1}, 20.0);
    r.nutrient("DCAD", loadedNutrientUnit("DCAD", "mEq/kg", true), {200, 300});
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveRation(r.p, prompter, progress);
    applySolution(r.p, o);
    ASSERT_TRUE(o.optimum());
    OptimalReportInput in = inputFor(r.p);
    ReportSummary summary;
    const std::vector<std::string> detail = linesOf(detailedReportText(o, in, summary));
    const std::string* dcad = findLine(detail, "DCAD,mEq/Gün");
    ASSERT_NE(dcad, nullptr);
    EXPECT_NE(dcad->find("4000.000"), std::string::npos) << *dcad;
}

// The HTML (and so the PDF) forms of an INRA ration's reports name each feed as the text lines do, by
// its code and its name: the summary's feeds, the detail's chosen feeds and those left out.
TEST(OptimalReport, InraHtmlPagesNameTheFeeds) {
    InraSolved s;
    const OptimalReportInput in = s.input();
    ReportPageInput page;
    page.animalDesc = in.animalDesc;
    page.rationFileBase = "SUT INEGI";
    ReportSummary summary, detail;
    summaryReportText(s.o, in, summary);
    detailedReportText(s.o, in, detail);
    const std::string summaryHtml = buildReportPage(page, summary, in.date, "");
    const std::string detailHtml = buildReportPage(page, detail, in.date, "");
    for (const char* feed : {"FA001-Arpa", "FA002-Bakla"}) {
        EXPECT_NE(summaryHtml.find(htmlText(feed)), std::string::npos) << feed;
        EXPECT_NE(detailHtml.find(htmlText(feed)), std::string::npos) << feed;
    }
    EXPECT_NE(detailHtml.find(htmlText("FA003-Kuru ot")), std::string::npos);
}

// The summary's data-source line: a base ration shows it when unregistered, an INRA ration when the
// ration file's own values were solved.
TEST(OptimalReport, SummaryDataSourceLineOfEachNutrientSystem) {
    struct Case {
        bool inra, registered, readyMatrix, shown;
    };
    const Case cases[] = {
        {false, false, true, true}, {false, true, false, false}, {true, true, false, true},
        {true, false, true, false}, {true, true, true, false},
    };
    InraSolved inra;
    Solved base(false);
    for (const Case& c : cases) {
        OptimalReportInput in = c.inra ? inra.input() : inputFor(base.r.p);
        in.registered = c.registered;
        in.readyMatrixSource = c.readyMatrix;
        ReportSummary summary;
        const std::string text = summaryReportText(c.inra ? inra.o : base.o, in, summary);
        EXPECT_EQ(text.find("(Veri Kaynağı->Dosya çözümü)") != std::string::npos, c.shown)
            << c.inra << c.registered << c.readyMatrix;
    }
}

// The PDF printer of these tests: keeps the page it was given.
struct PageKeepingConverter : PdfConverter {
    bool available() const override { return true; }
    bool convert(const std::filesystem::path& html, const std::filesystem::path& pdf) override {
        std::ifstream in(html, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        page = ss.str();
        std::ofstream(pdf, std::ios::binary) << "%PDF-1.4";
        return true;
    }
    std::string page;
};

struct NoViewer : DesktopOpener {
    bool open(const std::filesystem::path&) override { return true; }
};

// A solve without an optimum leaves a mix that meets no limit set: every report of it, text and page,
// says so after the animal and before the cost, and heads the mix as no solution. An optimum's reports
// say neither.
TEST(OptimalReport, ASolveWithoutAnOptimumSaysSoBeforeItsCost) {
    Ration base;
    threeFeeds(base, true);
    base.p.setNutrientCell(2, NutrientColumn::Lower, cell(45.0));  // more NE_L than 20 kg DM can carry
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome baseOutcome = solveRation(base.p, prompter, progress);
    applySolution(base.p, baseOutcome);
    ASSERT_FALSE(baseOutcome.optimum());
    InraSolved inra(45.0);
    ASSERT_FALSE(inra.o.optimum());
    Solved optimal(true);

    struct Case {
        const char* name;
        const SolveOutcome& outcome;
        OptimalReportInput in;
        bool summaryForm;
        const char* golden;  // none for the optimum, whose goldens are above
    };
    const Case cases[] = {
        {"base summary", baseOutcome, inputFor(base.p), true, "summary_no_optimum.txt"},
        {"base detail", baseOutcome, inputFor(base.p), false, "detailed_no_optimum.txt"},
        {"INRA summary", inra.o, inra.input(), true, "inra_summary_no_optimum.txt"},
        {"optimal summary", optimal.o, inputFor(optimal.r.p), true, nullptr},
        {"optimal detail", optimal.o, inputFor(optimal.r.p), false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportSummary summary;
        const std::string text = c.summaryForm ? summaryReportText(c.outcome, c.in, summary)
                                               : detailedReportText(c.outcome, c.in, summary);
        ReportPageInput pageIn;
        pageIn.animalDesc = c.in.animalDesc;
        pageIn.rationFileBase = "SUT INEGI";
        const std::string html = buildReportPage(pageIn, summary, c.in.date, "");
        const std::size_t cost = html.find(htmlText("§ MALİYET DURUMU:"));
        const std::size_t animal = html.find(htmlText(c.in.animalDesc.back()));
        const std::size_t status = html.find(htmlText("§ ÇÖZÜM DURUMU: Optimum Çözüm Bulunamadı."));
        const std::size_t notASolution = html.find(htmlText("§ MEVCUT ÇÖZÜM: (geçerli çözüm değildir)"));
        if (!c.golden) {
            EXPECT_EQ(text.find("Bulunamadı"), std::string::npos);
            EXPECT_EQ(text.find("geçerli çözüm değildir"), std::string::npos);
            EXPECT_EQ(status, std::string::npos);
            EXPECT_EQ(notASolution, std::string::npos);
            EXPECT_NE(html.find(htmlText("§ MEVCUT ÇÖZÜM")), std::string::npos);
            continue;
        }
        expectGolden(text, c.golden);
        const std::size_t textStatus = text.find("§ ÇÖZÜM DURUMU: Optimum Çözüm Bulunamadı.");
        EXPECT_LT(text.find(c.in.animalDesc.back()), textStatus);
        EXPECT_LT(textStatus, text.find("Sınırlık ve verileri kontrol ediniz..."));
        EXPECT_LT(text.find("Sınırlık ve verileri kontrol ediniz..."), text.find("§ MALİYET DURUMU:"));
        EXPECT_NE(text.find("§ MEVCUT ÇÖZÜM: (geçerli çözüm değildir)"), std::string::npos);

        ASSERT_NE(status, std::string::npos);
        EXPECT_LT(animal, status);
        EXPECT_LT(status, html.find(htmlText("Sınırlık ve verileri kontrol ediniz...")));
        EXPECT_LT(html.find(htmlText("Sınırlık ve verileri kontrol ediniz...")), cost);
        EXPECT_LT(cost, notASolution);
    }

    // The PDF is printed from the same page, and the missing-values line comes along.
    Ration blankEndf;
    threeFeeds(blankEndf, false);
    blankEndf.nutrient("E_NDF", "Kg", {0, 0, 0}, {}, 2.5);
    for (std::size_t j = 0; j < 3; ++j) blankEndf.p.setMatrixCell(4, j, kBlankCell);
    const SolveOutcome missing = solveRation(blankEndf.p, prompter, progress);
    ASSERT_FALSE(missing.optimum());
    ReportSummary summary;
    summaryReportText(missing, inputFor(blankEndf.p), summary);
    test::TempDir root;
    PageKeepingConverter printer;
    NoViewer viewer;
    ReportOutput out{prompter, progress, viewer, root.path(), {&printer}};
    PDF_REPORT(out, {}, summary, test::calendarTime(2026, 12, 12, 12));
    const std::size_t status = printer.page.find(htmlText("§ ÇÖZÜM DURUMU: Optimum Çözüm Bulunamadı."));
    const std::size_t named =
        printer.page.find(htmlText("Yem maddelerinde değeri olmayan besin maddeleri: E_NDF."));
    ASSERT_NE(status, std::string::npos);
    EXPECT_LT(status, named);
    EXPECT_LT(named, printer.page.find(htmlText("§ MALİYET DURUMU:")));

    // A manual report that follows on the same tables shows no status of the solve before it.
    SETOZET(summary, true);
    EXPECT_TRUE(summary.aSolveStatusLines.empty());
}

// Feeds without a value of a nutrient with an upper limit escape it: the report names them under its
// status, after an optimum too, in the detail and the summary, their text and their page, and so their
// PDF and their spreadsheet; a long list stays inside the text's 100 columns. The mix of an optimum is
// still the solution.
TEST(OptimalReport, FeedsLackingAValueUnderAnUpperLimitAreNamedUnderTheStatus) {
    Ration r;
    threeFeeds(r, true);
    r.nutrient("CA", "g/Kg", {8, 3, 3, 12}, {}, {}, 400.0);
    for (std::size_t j = 1; j < 4; ++j) r.p.setMatrixCell(4, j, kBlankCell);
    test::ScriptedPrompter prompter;
    test::ScriptedProgress progress;
    const SolveOutcome o = solveRation(r.p, prompter, progress);
    ASSERT_TRUE(o.optimum());
    const std::string named =
        "Şu yem maddelerinde üst ya da sabit sınırı olan besin maddelerinin değeri yok: Soya küspesi (CA), "
        "Mısır silajı "
        "(CA), Yonca & <kuru> (CA).";
    const std::string zero =
        "Boş değer 0 sayılır: karşılanmış görünen bir sınır aşılmış ya da karşılanmamış olabilir.";
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages[0].text.find(named), 0u);

    for (const bool summaryForm : {false, true}) {
        SCOPED_TRACE(summaryForm ? "summary" : "detail");
        ReportSummary summary;
        const OptimalReportInput in = inputFor(r.p);
        const std::string text =
            summaryForm ? summaryReportText(o, in, summary) : detailedReportText(o, in, summary);
        const std::vector<std::string> lines = linesOf(text);
        const std::string* status = findLine(lines, "     § ÇÖZÜM DURUMU: Optimum Çözüm Bulundu.");
        ASSERT_NE(status, nullptr);
        const std::size_t at = static_cast<std::size_t>(status - lines.data());
        ASSERT_LT(at + 4, lines.size());
        // The sentence wrapped at a blank into lines of the report's width, then what a blank does.
        EXPECT_EQ(trimText(lines[at + 1]) + " " + trimText(lines[at + 2]), named);
        EXPECT_EQ(trimText(lines[at + 3]), zero);
        for (std::size_t k = at + 1; k <= at + 3; ++k) {
            EXPECT_EQ(lines[k].substr(0, 7), "       ");
            EXPECT_LE(utf8CharCount(lines[k]), 100u) << lines[k];
        }
        EXPECT_LT(text.find("Bulundu."), text.find("§ MALİYET DURUMU:"));
        EXPECT_EQ(text.find("geçerli çözüm değildir"), std::string::npos);
        EXPECT_EQ(summary.aSolveStatusLines,
                  (std::vector<std::string>{"ÇÖZÜM DURUMU: Optimum Çözüm Bulundu.", named, zero}));
        EXPECT_EQ(summary.reportMix, ReportMix::Solution);

        // The page, and the PDF printed from it and the spreadsheet made of it.
        test::TempDir root;
        PageKeepingConverter printer;
        NoViewer viewer;
        ReportOutput out{prompter, progress, viewer, root.path(), {&printer}};
        PDF_REPORT(out, {}, summary, test::calendarTime(2026, 12, 12, 12));
        EXCEL_REPORT(out, {}, summary, test::calendarTime(2026, 12, 12, 12));
        const std::string sheet =
            test::readFileBytes(root.path() / "Excel_Out" / "Rapor_20261212_1200_2.xls");
        for (const std::string* page : std::vector<const std::string*>{&printer.page, &sheet}) {
            const std::size_t heading = page->find(htmlText("§ ÇÖZÜM DURUMU: Optimum Çözüm Bulundu."));
            ASSERT_NE(heading, std::string::npos);
            EXPECT_LT(heading, page->find(htmlText(named)));
            EXPECT_LT(page->find(htmlText(named)), page->find(htmlText(zero)));
            EXPECT_LT(page->find(htmlText(zero)), page->find(htmlText("§ MALİYET DURUMU:")));
            EXPECT_EQ(page->find(htmlText("geçerli çözüm değildir")), std::string::npos);
        }
    }

    // Without an optimum the same lines follow the advice.
    r.p.setNutrientCell(2, NutrientColumn::Lower, cell(45.0));
    const SolveOutcome failed = solveRation(r.p, prompter, progress);
    ASSERT_FALSE(failed.optimum());
    ReportSummary summary;
    detailedReportText(failed, inputFor(r.p), summary);
    EXPECT_EQ(summary.aSolveStatusLines,
              (std::vector<std::string>{"ÇÖZÜM DURUMU: Optimum Çözüm Bulunamadı.",
                                        "Sınırlık ve verileri kontrol ediniz...", named, zero}));
    EXPECT_EQ(summary.reportMix, ReportMix::NotASolution);
}

struct WriterFixture : test::ReportContextFixture {
    test::ScriptedProgress progress;
    Ration r;

    WriterFixture() {
        settings.aReportSectionFlags.fill(true);
        threeFeeds(r, true);
    }
    OptimalReportWriter writer(const std::filesystem::path& rationFile, RoughageSource* roughage = nullptr) {
        return OptimalReportWriter(context(r.p, rationFile, roughage, 4));
    }
    // Solves the ration and, as the report command does, asks the writer's parameters, writes the
    // outcome into the ration and has the report written; true when it was.
    bool solveAndReport(OptimalReportWriter& w) {
        const SolveOutcome o = solveRation(r.p, prompter, progress);
        if (!o.delivered() || !w.askParameters()) return false;
        applySolution(r.p, o, ResultLists::Keep);
        return w.write(o);
    }
};

TEST(OptimalReportWriter, WritesBesideTheRationFile) {
    WriterFixture f;
    const auto ration = f.folders.cFarmDataFolder / "SUT INEGI.RVD";
    OptimalReportWriter w = f.writer(ration);
    EXPECT_TRUE(f.solveAndReport(w));
    const auto file = f.folders.cFarmDataFolder / "SUT INEGI.TXT";
    EXPECT_EQ(w.reportFile(), file);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(f.last.cLastReportFile, file.string());
    EXPECT_NE(f.last.cLastReportText.find("OPTİMAL ÇÖZÜM RAPORU-DETAY"), std::string::npos);
    EXPECT_NE(f.last.cLastReportText.find("Tarih: 12/12/2026  Saat: 04:00:00"), std::string::npos);
    EXPECT_FALSE(f.split);  // no register record
    EXPECT_FALSE(f.summary.aReportSummaryRows[0].empty());
}

TEST(OptimalReportWriter, WordPadReportGoesToTheReportFolder) {
    WriterFixture f;
    f.settings.aReportViewerFlags = {false, false, true, false, false, false};
    f.question.answer->NRTIPI = 1;
    OptimalReportWriter w = f.writer(f.folders.cFarmDataFolder / "SUT INEGI.RVD");
    EXPECT_TRUE(f.solveAndReport(w));
    const auto file = f.folders.cDataRoot / "NAVO_TData" / "SUT_INEGI.TXT";
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(f.last.cLastReportFile, file.string());
    EXPECT_NE(f.last.cLastReportText.find("OPTIMAL ÇÖZÜM RAPORU-ÖZET"), std::string::npos);
}

// Puts "SUT INEGI.RVD" into the base farm's ration register.
void registerSutInegi(WriterFixture& f) {
    f.farm.cFarmCode = "Temel";
    ASSERT_TRUE(CREATEISLRKDBF(baseRegisterPath(f.folders), f.prompter));
    RegisterRecord record;
    record.RASCODE = "SUT-01";
    record.RASNAME = "Süt ineği";
    record.RASVTYPE = "NRC";
    record.FILENAME = "SUT INEGI.RVD";
    ASSERT_EQ(ADDFEEDKOD(f.folders, f.farm, f.prompter, record), AddRationStatus::Added);
}

TEST(OptimalReportWriter, RegisteredRationSplitsRoughages) {
    WriterFixture f;
    registerSutInegi(f);
    f.r.d.aRoughageList = {"Mısır silajı"};
    f.r.sync();
    f.question.answer->NRTIPI = 1;
    OptimalReportWriter w = f.writer(f.folders.cFarmDataFolder / "SUT INEGI.RVD");
    EXPECT_TRUE(f.solveAndReport(w));
    EXPECT_TRUE(f.split);
    const std::string& text = f.last.cLastReportText;
    EXPECT_NE(text.find("KABA YEMLER:"), std::string::npos);
    EXPECT_LT(text.find("Mısır silajı"), text.find("KESİF YEMLER:"));
    EXPECT_EQ(text.find("(Veri Kaynağı->Dosya çözümü)"), std::string::npos);
}

// A registered ration whose roughage list cannot be had (no library, or one that cannot be opened) is
// reported without the split, never with every feed under "KESİF YEMLER:".
TEST(OptimalReportWriter, RegisteredRationWithoutALibraryIsNotSplit) {
    struct NoLibrary final : RoughageSource {
        int asked = 0;
        std::optional<std::vector<std::string>> roughageKeys(navo::NutrientSystem) override {
            ++asked;
            return std::nullopt;
        }
    };
    WriterFixture f;
    registerSutInegi(f);
    for (bool withSource : {false, true}) {
        NoLibrary library;
        OptimalReportWriter w =
            f.writer(f.folders.cFarmDataFolder / "SUT INEGI.RVD", withSource ? &library : nullptr);
        EXPECT_TRUE(f.solveAndReport(w));
        EXPECT_EQ(library.asked, withSource ? 1 : 0);
        EXPECT_FALSE(f.split) << withSource;
        EXPECT_EQ(f.last.cLastReportText.find("KESİF YEMLER:"), std::string::npos) << withSource;
        EXPECT_NE(f.last.cLastReportText.find("Mısır silajı"), std::string::npos);
    }
}

TEST(OptimalReportWriter, FailedWriteSaysSoAndKeepsTheLastReport) {
    WriterFixture f;
    f.last.cLastReportFile = "/earlier/report.TXT";
    f.last.cLastReportText = "earlier";
    OptimalReportWriter w = f.writer(f.dir.path() / "missing folder" / "X.RVD");
    EXPECT_FALSE(f.solveAndReport(w));
    EXPECT_EQ(f.last.cLastReportFile, "/earlier/report.TXT");
    EXPECT_EQ(f.last.cLastReportText, "earlier");
    ASSERT_FALSE(f.prompter.messages.empty());
    EXPECT_NE(f.prompter.last().text.find("Rapor dosyası oluşturmada hata!"), std::string::npos);
}

TEST(OptimalReportWriter, CancelledParametersWriteNothing) {
    WriterFixture f;
    f.question.answer.reset();
    OptimalReportWriter w = f.writer(f.folders.cFarmDataFolder / "SUT INEGI.RVD");
    EXPECT_FALSE(f.solveAndReport(w));
    EXPECT_TRUE(f.last.cLastReportFile.empty());
    EXPECT_FALSE(std::filesystem::exists(f.folders.cFarmDataFolder / "SUT INEGI.TXT"));
}

}  // namespace
}  // namespace navo
