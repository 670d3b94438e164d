#include "core/reports/manual_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/common/utf8_text.h"
#include "core/farms/farm_state.h"
#include "core/platform/folders.h"
#include "core/ration/ration_problem.h"
#include "core/reports/html_report.h"
#include "core/settings/settings.h"
#include "support/manual_ration_fixture.h"
#include "support/report_context_fixture.h"
#include "support/report_lines.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

using test::expectGolden;
using test::findLine;
using test::linesOf;

const std::vector<std::string> kHeader = {
    padRight("İşletme Kodu: Temel", 35) + " " + padRight("Rasyon Kodu: SUT-01", 45),
    padRight("Üretici: Ali Veli", 35) + " " + padRight("Rasyon Adı: Süt ineği", 45)};

// The report input of the two-feed ration after its computation: four animals, percent form.
ManualReportInput twoFeedInput(RationData d = test::manualTwoFeedRation()) {
    const RationProblem p(std::move(d));
    ManualReportInput in;
    in.parameters.CHAYSAX = "4.000";
    in.roughageList = {"Yonca kuru otu"};
    in.animalDesc = {"Süt ineği, 600 kg", "Günlük süt: 25 kg"};
    in.rationFile = "/veri/Rasyonlar/SUT 1.RVD";
    in.stamp = {"12/12/2026", "09:30:00"};
    in.columns = manualColumns(p);
    in.feeds = manualFeeds(p, in.columns);
    in.requirement = manualRequirementRow(p, in.columns);
    in.upper = manualUpperLimitRow(p, in.columns);
    in.result = computeManualRation({in.feeds, in.requirement, in.upper, true, manualLimits(p, in.columns)});
    return in;
}

TEST(ManualReport, DetailedGolden) {
    const ManualReportInput in = twoFeedInput();
    ReportSummary s;
    const std::string text = manualDetailedReportText(in, s);
    expectGolden(text, "manual_detailed_two_feeds.txt");

    const auto lines = linesOf(text);
    // Without producer lines the file block names the ration's files and folder.
    EXPECT_NE(findLine(lines, "§ DOSYA: Veri Dosyasi..: SUT 1.RVD"), nullptr);
    EXPECT_NE(findLine(lines, "Rapor Dosyası.: SUT 1.TXT"), nullptr);
    EXPECT_EQ(findLine(lines, "ÜRETİCİ DETAYI"), nullptr);
    // The cost reads as the optimal report's.
    EXPECT_NE(findLine(lines, "     § MALİYET DURUMU: Günlük Maliyet = 40.000 HB Krş/Gün"), nullptr);
    for (const std::string& l : lines) EXPECT_TRUE(utf8CharCount(l) == 100 || utf8CharCount(l) == 107) << l;

    EXPECT_EQ(s.nReportSummaryMode, 0);
    EXPECT_EQ(s.cReportCostLine, "Günlük Maliyet = 40.000 HB Krş/Gün");
    // KABA heading, the hay, KESİF heading, the barley, the total.
    const auto& rows = s.aReportSummaryRows[0];
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (ReportSummary::Row{padRight("KABA YEMLER:", 30), kBlankCell, kBlankCell, kBlankCell,
                                           kBlankCell, kBlankCell}));
    EXPECT_EQ(rows[1], (ReportSummary::Row{padRight("Yonca kuru otu", 30), "     2.000", "      8.800",
                                           "      66.67", "      66.67", "     40.000"}));
    EXPECT_EQ(rows[2][0], padRight("KESİF YEMLER:", 30));
    EXPECT_EQ(rows[3], (ReportSummary::Row{padRight("Arpa", 30), "     4.000", "      4.400", "      33.33",
                                           "      33.33", "     20.000"}));
    EXPECT_EQ(rows[4], (ReportSummary::Row{padRight("TOPLAM (Kg)", 30), "    -     ", "     13.200",
                                           "     100.00", "     100.00", "     60.000"}));
    ASSERT_EQ(s.aReportSummaryHeads[0].size(), 3u);
    EXPECT_EQ(s.aReportSummaryHeads[0][0][5], padCentre("4 Hay.", 12));
    EXPECT_EQ(s.aReportSummaryHeads[0][2][1], "  Krş/Kg  ");
    // The nutrient table: the intake first, named as the window's column is (a daily amount), then every
    // nutrient column; no difference for HP, its upper limit in the last column, a fixed value in both.
    const auto& nutrients = s.aReportSummaryRows[2];
    ASSERT_EQ(nutrients.size(), 4u);
    EXPECT_EQ(nutrients[0], (ReportSummary::Row{padRight("KMT,Kg/Gün", 25), "     13.200", "     14.000",
                                                "     -0.800", "     14.000"}));
    EXPECT_EQ(nutrients[1], (ReportSummary::Row{padRight("NEL,Mcal", 25), "     22.000", "     20.000",
                                                "      2.000", kBlankCell}));
    EXPECT_EQ(nutrients[2], (ReportSummary::Row{padRight("HP,g", 25), "   1760.000", kBlankCell, kBlankCell,
                                                "   3000.000"}));
    ASSERT_EQ(s.aReportSummaryHeads[2].size(), 2u);
    EXPECT_EQ(s.aReportSummaryHeads[2][1].back(), padCentre("Sınır", 11));
    // Nothing above its upper limit: no line under the table.
    EXPECT_EQ(findLine(lines, "Üst sınırı aşan"), nullptr);
    EXPECT_TRUE(s.aNutrientNotes.empty());
    for (int k : {1, 3, 4, 5}) EXPECT_TRUE(s.aReportSummaryRows[k].empty());
}

// The ewe's ration over her fill capacity: the report shows UEM's upper limit in its own column and names
// the excess under the nutrient table, in the text and on the page; the summary has no nutrient table.
TEST(ManualReport, ATotalAboveItsUpperLimitIsNamedUnderTheNutrientTable) {
    ManualReportInput in = twoFeedInput(test::manualEweRation());
    ReportSummary s;
    const std::string text = manualDetailedReportText(in, s);
    const auto lines = linesOf(text);
    const std::string excess = "Üst sınırı aşan besin maddeleri: UEM 5.778 > 2.167";
    const std::string* uem = findLine(lines, "       UEM      ");
    ASSERT_NE(uem, nullptr);
    const std::string none(11, ' ');
    EXPECT_EQ(*uem, padRight("       " + padRight("UEM", 25) + " " + padLeft("5.778", 11) + " " + none + " " +
                                 none + " " + padLeft("2.167", 11),
                             100));
    const auto rule = std::find(lines.begin(), lines.end(), padRight("       " + std::string(73, '-'), 100));
    ASSERT_NE(rule, lines.end());
    ASSERT_NE(rule + 1, lines.end());
    EXPECT_EQ(rule[1], padRight("       " + excess, 100));
    EXPECT_EQ(s.aNutrientNotes, std::vector<std::string>{excess});
    ReportPageInput pageIn;
    pageIn.manualReport = true;
    const std::string page = buildReportPage(pageIn, s, "12/12/2026", "");
    ASSERT_NE(page.find(htmlText(excess)), std::string::npos);
    EXPECT_LT(page.find(htmlText("UEM")), page.find(htmlText(excess)));
    EXPECT_LT(page.find(htmlText(excess)), page.find(htmlText("GVM: Günde Verilen Miktar")));

    // Many excesses wrap inside the report's 100 columns between their items, each whole on its line.
    for (int k = 0; k < 9; ++k) in.result.excesses.push_back({0, "12345.678", "1234.567"});
    const auto wrapped = linesOf(manualDetailedReportText(in, s));
    const auto first = std::find_if(wrapped.begin(), wrapped.end(), [](const std::string& l) {
        return l.find("Üst sınırı aşan") != std::string::npos;
    });
    ASSERT_GE(std::distance(first, wrapped.end()), 4);
    const std::string ufl = "UFL 12345.678 > 1234.567";
    EXPECT_EQ(first[0],
              padRight("       Üst sınırı aşan besin maddeleri: UEM 5.778 > 2.167, " + ufl + ",", 100));
    EXPECT_EQ(first[1], padRight("       " + ufl + ", " + ufl + ", " + ufl + ",", 100));
    EXPECT_EQ(first[2], first[1]);
    EXPECT_EQ(first[3], padRight("       " + ufl + ", " + ufl, 100));

    in.parameters.NRTIPI = 1;
    const std::string summary = manualSummaryReportText(in, s);
    EXPECT_EQ(summary.find("Üst sınırı aşan"), std::string::npos);
    EXPECT_TRUE(s.aNutrientNotes.empty());
}

// The barley-only ration: its Ca/P ratio, the barley's own limit and its group's are named under the
// nutrient table each on a line of its own, after a nutrient's excess, in the text and on the page.
TEST(ManualReport, RatiosFeedsAndGroupsOutsideTheirLimitsAreNamedUnderTheNutrientTable) {
    RationData d = test::manualBarleyRation();
    test::addManualNutrient(d, "NEL", "Mcal", {1.8}, {}, {}, 7.0);  // 7.920 above 7
    const ManualReportInput in = twoFeedInput(d);
    ReportSummary s;
    const auto lines = linesOf(manualDetailedReportText(in, s));
    const std::vector<std::string> notes = {"Üst sınırı aşan besin maddeleri: NEL 7.920 > 7.000",
                                            "Sınırı aşan oranlar: KALSIYUM/FOSFOR 0.300 < 1.200",
                                            "Sınırı dışındaki yemler: Arpa 5.000 > 3.000",
                                            "Sınırı dışındaki yem grupları: KESİF 4.400 > 4.000"};
    const auto rule = std::find(lines.begin(), lines.end(), padRight("       " + std::string(73, '-'), 100));
    ASSERT_GE(std::distance(rule, lines.end()), 5);
    for (std::size_t k = 0; k < notes.size(); ++k)
        EXPECT_EQ(rule[static_cast<std::ptrdiff_t>(k) + 1], padRight("       " + notes[k], 100));
    EXPECT_EQ(s.aNutrientNotes, notes);
    ReportPageInput pageIn;
    pageIn.manualReport = true;
    const std::string page = buildReportPage(pageIn, s, "12/12/2026", "");
    for (const std::string& note : notes) EXPECT_NE(page.find(htmlText(note)), std::string::npos) << note;

    // Within every limit: no line.
    d = test::manualBarleyRation();
    d.aRatioRows.clear();
    d.aManualAmounts[0] = test::manualCell(3.0);
    const auto within = linesOf(manualDetailedReportText(twoFeedInput(d), s));
    EXPECT_EQ(findLine(within, "Sınırı"), nullptr);
    EXPECT_TRUE(s.aNutrientNotes.empty());
}

TEST(ManualReport, SummaryGoldenWithMixerAndRegisterCode) {
    ManualReportInput in = twoFeedInput();
    in.parameters.NKKAPAX = 3000;
    in.parameters.NRTIPI = 1;
    in.header = kHeader;
    ReportSummary s;
    const std::string text = manualSummaryReportText(in, s);
    expectGolden(text, "manual_summary_two_feeds_mixer.txt");

    const auto lines = linesOf(text);
    EXPECT_NE(findLine(lines, "       Rasyon Kodu: SUT-01"), nullptr);
    EXPECT_NE(findLine(lines, "Karıştı-"), nullptr);
    EXPECT_NE(findLine(lines, "rıcıda,"), nullptr);
    EXPECT_NE(findLine(lines, "---Kg/Kg--- ---Kg/Kg----"), nullptr);
    EXPECT_EQ(findLine(lines, "MALİYET"), nullptr);
    EXPECT_EQ(findLine(lines, "BESİN MADDELERİ"), nullptr);

    EXPECT_EQ(s.nReportSummaryMode, 1);
    EXPECT_EQ(s.cReportCostLine, "Günlük Maliyet = 40.000 HB Krş/Gün");
    const auto& rows = s.aReportSummaryRows[0];
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1], (ReportSummary::Row{padRight("Yonca kuru otu", 30), "      8.800", "      66.67",
                                           "    2000.00", "     40.000"}));
    EXPECT_EQ(rows[2], (ReportSummary::Row{padRight("KESIF YEMLER:", 30), kBlankCell, kBlankCell, kBlankCell,
                                           kBlankCell}));
    EXPECT_EQ(rows[3][3], "    1000.00");
    EXPECT_EQ(rows[4], (ReportSummary::Row{padRight("TOPLAM (Kg)", 30), "     13.200", "     100.00",
                                           "    3000.00", "     60.000"}));
    EXPECT_EQ(s.aReportSummaryHeads[0][2][3], padCentre("Kg/Kg", 11));
    for (int k = 1; k < ReportSummary::kSections; ++k) EXPECT_TRUE(s.aReportSummaryRows[k].empty());
}

// Three feeds of 1.001 kg as fed and 100 % dry matter for 2.5 animals: every share is a third, and
// each herd amount of 2.5025 kg prints as 2.503. The shares are rounded so that they add up to 100.00
// (or the mixer's load), and the herd total is the sum of the printed rows, in both reports alike.
TEST(ManualReport, SharesAddUpAndTotalsAreTheSumsOfTheRows) {
    RationData d;
    d.nNutrientSystem = NutrientSystem::Base;
    d.aRationParams = {"G", "      1.000", "Krş", "Kg", kBlankCell, kBlankCell};
    for (const char* name : {"Kireç taşı", "Mermer tozu", "Dikalsiyum fosfat"})
        test::addManualFeed(d, name, 1.0, 1.001);
    test::addManualNutrient(d, "KM", "%", {100.0, 100.0, 100.0});
    test::addManualNutrient(d, "KMT", "Kg", {0.0, 0.0, 0.0}, 3.0);
    struct Case {
        double mixer;
        bool summary;
        const char* mixTotal;
    };
    const Case cases[] = {
        {100, false, "100.00"}, {100, true, "100.00"}, {1000, false, "1000.00"}, {1000, true, "1000.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mixer) + (c.summary ? " summary" : " detail"));
        ManualReportInput in = twoFeedInput(d);
        in.parameters.CHAYSAX = "2.5";
        in.parameters.NKKAPAX = c.mixer;
        ReportSummary s;
        c.summary ? manualSummaryReportText(in, s) : manualDetailedReportText(in, s);
        // The detail has a price column before the dry matter.
        const std::size_t first = c.summary ? 1 : 2;
        const auto& rows = s.aReportSummaryRows[0];
        double dm = 0, percent = 0, mix = 0, herd = 0;
        int feeds = 0;
        for (const auto& row : rows) {
            if (trimText(row[first]).empty() || trimText(row[0]).starts_with("TOPLAM")) continue;
            ++feeds;
            EXPECT_EQ(trimText(row[first]), "1.001");
            EXPECT_EQ(trimText(row[first + 3]), "2.503");
            dm += numberTextValue(row[first]);
            percent += numberTextValue(row[first + 1]);
            mix += numberTextValue(row[first + 2]);
            herd += numberTextValue(row[first + 3]);
        }
        EXPECT_EQ(feeds, 3);
        const auto& total = rows.back();
        EXPECT_EQ(trimText(total[first]), trimText(reportNumber(dm, 11, 3)));
        EXPECT_EQ(trimText(reportNumber(percent, 11, 2)), "100.00");
        EXPECT_EQ(trimText(total[first + 1]), "100.00");
        EXPECT_EQ(trimText(reportNumber(mix, 11, 2)), c.mixTotal);
        EXPECT_EQ(trimText(total[first + 2]), c.mixTotal);
        EXPECT_EQ(trimText(total[first + 3]), "7.509");  // 3 x 2.503, not 3.003 x 2.5
        EXPECT_EQ(trimText(reportNumber(herd, 11, 3)), "7.509");
    }
}

// The mixer column in hundredths of a kilogram: 10 kg of hay, 5 kg of barley and 0.06 kg of a premix
// (15.06 kg as fed) make 33.20, 16.60 and 0.20 kg of a 50 kg load; of 500 kg 332.0053, 166.0027 and
// 1.9920, where the last hundredth goes to the hay (332.01, 166.00, 1.99); of 5000 kg 3320.05, 1660.03
// and 19.92. The rows add up to the capacity in the summary and the detail alike, and their HTML pages
// show the same figures.
TEST(ManualReport, TheMixerColumnPrintsHundredthsThatAddUpToTheLoad) {
    RationData d = test::manualTwoFeedRation();
    test::addManualFeed(d, "Vitamin-Mineral Premiksi", 10.0, 0.06);
    for (TextRow& m : d.aActiveMatrix) m.push_back(test::manualCell(0.0));
    d.aActiveMatrix[0].back() = test::manualCell(95.0);  // KM
    struct Case {
        double capacity;
        std::vector<std::string> figures;  // hay, barley, premix
    };
    const Case cases[] = {{50, {"33.20", "16.60", "0.20"}},
                          {500, {"332.01", "166.00", "1.99"}},
                          {5000, {"3320.05", "1660.03", "19.92"}}};
    const std::vector<std::string> names = {"Yonca kuru otu", "Arpa", "Vitamin-Mineral Premiksi"};
    for (const Case& c : cases) {
        for (const bool summaryForm : {true, false}) {
            SCOPED_TRACE(std::to_string(c.capacity) + (summaryForm ? " summary" : " detail"));
            ManualReportInput in = twoFeedInput(d);
            in.parameters.CHAYSAX = "1";
            in.parameters.NKKAPAX = c.capacity;
            ReportSummary s;
            const auto lines =
                linesOf(summaryForm ? manualSummaryReportText(in, s) : manualDetailedReportText(in, s));
            const std::size_t mix = summaryForm ? 3 : 4;  // the detail has a price column first
            const std::string page = buildReportPage(ReportPageInput{}, s, in.stamp.date, "");
            long long hundredths = 0;
            for (std::size_t j = 0; j < names.size(); ++j) {
                const auto& rows = s.aReportSummaryRows[0];
                const auto row = std::find_if(rows.begin(), rows.end(), [&](const ReportSummary::Row& r) {
                    return trimText(r[0]) == names[j];
                });
                ASSERT_NE(row, rows.end()) << names[j];
                const std::string cell = (*row)[mix];
                EXPECT_EQ(trimText(cell), c.figures[j]) << names[j];
                hundredths += std::llround(numberTextValue(cell) * 100);
                const std::string* line = findLine(lines, names[j]);
                ASSERT_NE(line, nullptr);
                EXPECT_NE(line->find(" " + cell + " "), std::string::npos) << *line;
                EXPECT_NE(page.find(">" + c.figures[j] + "<"), std::string::npos) << names[j];
            }
            EXPECT_EQ(hundredths, std::llround(c.capacity * 100));
            EXPECT_EQ(s.aReportSummaryRows[0].back()[mix], reportNumber(c.capacity, 11, 2));
        }
    }
}

TEST(ManualReport, ProducerLinesAndMissingRegisterRecord) {
    ManualReportInput in = twoFeedInput();
    in.header = kHeader;
    ReportSummary s;
    const auto detailed = linesOf(manualDetailedReportText(in, s));
    EXPECT_NE(findLine(detailed, "§ ÜRETİCİ DETAYI (İşletme-Rasyon):"), nullptr);
    EXPECT_NE(findLine(detailed, "Rasyon Adı: Süt ineği"), nullptr);
    EXPECT_EQ(findLine(detailed, "§ DOSYA:"), nullptr);

    // A producer block whose ration part says there is no record has one ":" too many or too few.
    for (const auto& header :
         {std::vector<std::string>{}, std::vector<std::string>{padRight("İşletme Kodu: Temel", 35) +
                                                               " Rasyon kodu: Bu rasyonun kaydı yok..."}}) {
        in.header = header;
        const auto summary = linesOf(manualSummaryReportText(in, s));
        EXPECT_NE(findLine(summary, "       Rasyon Kodu: Bu rasyonun kaydı yok..."), nullptr);
    }
}

TEST(ManualReport, SkippedFeedsEmptyGroupAndCountOfAnimals) {
    RationData d = test::manualTwoFeedRation();
    test::addManualFeed(d, "Mısır silajı", 1.0, 0.0);
    d.aManualAmounts[2] = kBlankCell;  // no amount: left out
    for (TextRow& m : d.aActiveMatrix) m.push_back(test::manualCell(30.0));
    d.aStockFlags[1] = false;  // the barley is out of stock: left out, and its amount counts for nothing
    ManualReportInput in = twoFeedInput(d);
    in.roughageList.clear();         // no roughages: the hay is a concentrate
    in.parameters.CHAYSAX = "dört";  // not a number: no animals
    ReportSummary s;
    const auto lines = linesOf(manualDetailedReportText(in, s));
    EXPECT_EQ(findLine(lines, "Arpa"), nullptr);
    EXPECT_EQ(findLine(lines, "Mısır silajı"), nullptr);
    const auto kaba = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("KABA YEMLER:") != std::string::npos;
    });
    ASSERT_NE(kaba, lines.end());
    EXPECT_TRUE(isBlank(*(kaba + 1)));  // the empty roughage group: its heading, then the blank line
    EXPECT_NE(findLine(lines, "0 Hay."), nullptr);
    const auto& rows = s.aReportSummaryRows[0];
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2][0], padRight("Yonca kuru otu", 30));
    EXPECT_EQ(rows[2][3], "     100.00");  // all of the dry matter
    EXPECT_EQ(rows[2][5], "      0.000");
    EXPECT_EQ(rows[3][5], "      0.000");
}

TEST(ManualReport, InraFeedsAreKeyedByTheirCode) {
    RationData d = test::manualTwoFeedRation();
    d.nNutrientSystem = NutrientSystem::Inra;
    d.aFeedRows[0][columnIndex(FeedColumn::Name)] = padRight("FV123-Yonca kuru otu", 38);
    d.aFeedRows[1][columnIndex(FeedColumn::Name)] = padRight("CA001-Arpa", 38);
    ManualReportInput in = twoFeedInput(d);
    in.nutrientSystem = NutrientSystem::Inra;
    in.roughageList = {"FV123"};
    ReportSummary s;
    manualDetailedReportText(in, s);
    EXPECT_EQ(s.aReportSummaryRows[0][1][0], padRight("FV123-Yonca kuru otu", 30));
    EXPECT_EQ(s.aReportSummaryRows[0][3][0], padRight("CA001-Arpa", 30));
}

struct WriterFixture : test::ReportContextFixture {
    RationProblem problem{test::manualTwoFeedRation()};
    ManualReportContext context(const std::filesystem::path& rationFile) {
        return ReportContextFixture::context(problem, rationFile, nullptr, 9);
    }
};

TEST(ManualReportCommand, WritesBesideTheRationFile) {
    WriterFixture f;
    const auto ration = f.folders.cFarmDataFolder / "SUT 1.RVD";
    ManualReportContext c = f.context(ration);
    const ManualReportRun run = MAN_RAPORAL(c, {});
    EXPECT_TRUE(run.written);
    EXPECT_EQ(run.result.computed.asFed, "     15.000");
    const auto file = f.folders.cFarmDataFolder / "SUT 1.TXT";
    EXPECT_EQ(f.last.cLastReportFile, file.string());
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_NE(f.last.cLastReportText.find("MANUEL ÇÖZÜM RAPORU-DETAY"), std::string::npos);
    EXPECT_NE(f.last.cLastReportText.find("Tarih: 12/12/2026  Saat: 09:00:00"), std::string::npos);
    EXPECT_EQ(f.summary.cReportCostLine, "Günlük Maliyet = 40.000 HB Krş/Gün");
}

TEST(ManualReportCommand, WordPadWritesIntoTheReportFolder) {
    WriterFixture f;
    f.settings.aReportViewerFlags = {false, false, true, false, false, false};
    f.question.answer->NRTIPI = 1;
    ManualReportContext c = f.context(f.dir.path() / "any" / "Süt 1.RVD");
    EXPECT_TRUE(MAN_RAPORAL(c, {}).written);
    const auto file = f.folders.reportFolder() / "Süt_1.TXT";
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(f.last.cLastReportFile, file.string());
    EXPECT_NE(f.last.cLastReportText.find("MANUEL ÇÖZÜM RAPORU-ÖZET"), std::string::npos);
}

TEST(ManualReportCommand, RefusedOrCancelledWritesNothing) {
    WriterFixture f;
    const auto ration = f.folders.cFarmDataFolder / "SUT 1.RVD";
    f.question.answer.reset();
    ManualReportContext c = f.context(ration);
    ManualReportRun run = MAN_RAPORAL(c, {});
    EXPECT_FALSE(run.written);
    EXPECT_EQ(run.result.refusal, ManualRefusal::None);  // computed before the question
    EXPECT_EQ(f.question.asked, 1);

    f.question.answer = ReportParameters{};
    f.problem.setManualAmount(0, kBlankCell);
    f.problem.setManualAmount(1, kBlankCell);
    run = MAN_RAPORAL(c, {});
    EXPECT_FALSE(run.written);
    EXPECT_EQ(run.result.refusal, ManualRefusal::NoAmounts);
    EXPECT_EQ(f.question.asked, 1);  // never asked
    EXPECT_EQ(f.prompter.last().text, "Yem maddesi miktarları girilmedi...");
    EXPECT_FALSE(std::filesystem::exists(f.folders.cFarmDataFolder / "SUT 1.TXT"));
    EXPECT_TRUE(f.last.cLastReportFile.empty());
}

// The manual ration sums a blank value as 0 as the solve does: the report command names the feeds
// without a value of a nutrient with an upper (HP) or fixed (CA) limit before its question, and the
// report under its own heading before the cost, in its text and its page; a blank under a lower limit
// alone (NEL) is not named, and feeds that lack nothing give neither.
TEST(ManualReportCommand, FeedsWithoutAValueUnderAnUpperLimitAreNamed) {
    const std::string named =
        "Şu yem maddelerinde üst ya da sabit sınırı olan besin maddelerinin değeri yok: Yonca kuru otu (CA), "
        "Arpa (HP).";
    for (const int form : {2, 1}) {
        SCOPED_TRACE(form == 2 ? "detail" : "summary");
        WriterFixture f;
        f.question.answer->NRTIPI = form;
        f.problem.setMatrixCell(4, 0, kBlankCell);  // CA of the alfalfa
        f.problem.setMatrixCell(3, 1, kBlankCell);  // HP of the barley
        f.problem.setMatrixCell(2, 1, kBlankCell);  // NEL of the barley: a lower limit alone
        ManualReportContext c = f.context(f.folders.cFarmDataFolder / "SUT 1.RVD");
        ASSERT_TRUE(MAN_RAPORAL(c, {}).written);
        const auto notice =
            std::find_if(f.prompter.messages.begin(), f.prompter.messages.end(),
                         [](const auto& m) { return m.text.find("değeri yok") != std::string::npos; });
        ASSERT_NE(notice, f.prompter.messages.end());
        EXPECT_EQ(notice->text.find(named), 0u);
        EXPECT_EQ(notice->text.find("NEL"), std::string::npos);

        const std::vector<std::string> lines = linesOf(f.last.cLastReportText);
        const std::string* heading = findLine(lines, "     § EKSİK DEĞERLER:");
        ASSERT_NE(heading, nullptr);
        EXPECT_NE(
            findLine(lines,
                     "       Şu yem maddelerinde üst ya da sabit sınırı olan besin maddelerinin değeri yok: "
                     "Yonca kuru"),
            nullptr);
        EXPECT_LT(f.last.cLastReportText.find("§ EKSİK DEĞERLER:"),
                  f.last.cLastReportText.find(form == 2 ? "§ MALİYET DURUMU:" : "§ YEM MADDELERİ"));
        ASSERT_GE(f.summary.aSolveStatusLines.size(), 2u);
        EXPECT_EQ(f.summary.aSolveStatusLines[0], "EKSİK DEĞERLER:");
        EXPECT_EQ(f.summary.aSolveStatusLines[1], named);
        ReportPageInput pageIn;
        pageIn.manualReport = true;
        const std::string page = buildReportPage(pageIn, f.summary, "12/12/2026", "");
        EXPECT_LT(page.find(htmlText("§ EKSİK DEĞERLER:")), page.find(htmlText(named)));
        EXPECT_EQ(page.find(htmlText("geçerli çözüm değildir")), std::string::npos);
    }

    WriterFixture whole;
    ManualReportContext c = whole.context(whole.folders.cFarmDataFolder / "SUT 1.RVD");
    ASSERT_TRUE(MAN_RAPORAL(c, {}).written);
    for (const auto& m : whole.prompter.messages) EXPECT_EQ(m.text.find("değeri yok"), std::string::npos);
    EXPECT_EQ(whole.last.cLastReportText.find("EKSİK DEĞERLER"), std::string::npos);
    EXPECT_TRUE(whole.summary.aSolveStatusLines.empty());
}

}  // namespace
}  // namespace navo
