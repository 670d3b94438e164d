/*
 * Runs nasemReportText on known reports and checks the lines it writes. Most cases take a report
 * built once from a full model run on one of four animals, while one fills a table by hand to
 * reach odd rows. The text is split into lines, which are then checked for count, width in
 * characters, headings and rules. A fixed clock keeps the date line constant, which the closing
 * comparison with a recorded text also needs.
 */
#include "core/nutrition/nasem/nasem_report_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/common/utf8_text.h"
#include "nasem_four_animals.h"
#include "support/calendar_time.h"
#include "support/report_lines.h"

namespace navo {
namespace {

using Id = NasemTableId;

// Hour, minute and second have one digit so that zero padding shows: 9, 5, 7 must print as
// 09:05:07.
std::tm fixedTime() {
    return test::calendarTime(2026, 12, 12, 9, 5, 7);
}

// The model runs for all four animals on the first call and the results are kept in a static. The
// report is returned by value, so a test can change its copy without affecting others. std::get
// throws if a run yields anything but a NasemResult.
NasemReport reportOf(std::size_t animal) {
    static const std::vector<NasemReport> reports = [] {
        std::vector<NasemReport> r;
        for (const test::Animal& a : test::fourAnimals())
            r.push_back(buildNasemReport(std::get<NasemResult>(runNasem(test::inputOf(a)))));
        return r;
    }();
    return reports[animal];
}

const std::vector<int> kAllSections = {1, 2, 3, 4, 5, 6, 7, 8, 9};

TEST(NasemReportText, OneSectionUnderTheTitles) {
    const NasemReport report = reportOf(0);
    const std::string text = nasemReportText(report, {3}, "Süt Veren İnek", fixedTime());
    ASSERT_TRUE(text.ends_with("\r\n"));
    const auto lines = test::linesOf(text);
    const std::size_t rows = report.table(Id::AING_MAC_NUT_CONTRUB).rows.size();
    // Three titles, two blank lines and the section heading make 6 lines, then one line per table
    // row.
    ASSERT_EQ(lines.size(), 3 + 1 + 1 + 1 + rows);
    EXPECT_EQ(trimBlanks(lines[0]), "NAVO_Qvz S 2.7");
    EXPECT_EQ(trimBlanks(lines[1]), "NASEM-2021 MODÜLÜ, RASYON DEĞERLENDİRME RAPORLARI");
    EXPECT_EQ(trimBlanks(lines[2]), "Tarih: 12/12/2026  Saat: 09:05:07");
    for (std::size_t i = 0; i < 3; ++i) {
        // Widths are counted in characters, not bytes, because letters such as Ü and İ take two
        // bytes in UTF-8.
        EXPECT_EQ(utf8CharCount(lines[i]), 100u);
        const std::size_t before = lines[i].find_first_not_of(' ');
        const std::size_t after = utf8CharCount(lines[i]) - utf8CharCount(trimRightBlanks(lines[i]));
        // Centring may be off by one when the padding is odd: the 33-character date line leaves 67
        // blanks, split 33 and 34. The larger count comes first in the subtraction because
        // unsigned values would wrap below zero.
        EXPECT_LE(before > after ? before - after : after - before, 1u) << lines[i];
    }
    EXPECT_EQ(lines[3], std::string(100, ' '));
    EXPECT_EQ(lines[4], std::string(80, ' '));
    EXPECT_EQ(lines[5], "   3.- Yem Madd. Makro Besin Mad. Katkısı (KM Bazlı)");
    for (std::size_t i = 6; i < lines.size(); ++i) {
        EXPECT_EQ(utf8CharCount(lines[i]), 123u) << lines[i];
        EXPECT_TRUE(lines[i].starts_with("   ")) << lines[i];
    }
    EXPECT_EQ(lines[6], "   " + std::string(120, '_'));
}

TEST(NasemReportText, AnimalTypeDecidesTheLactationParts) {
    struct Case {
        std::size_t animal;
        const char* type;
        bool lactating;
    };
    // The first type has blanks around it on purpose: it must still be taken as lactating.
    const Case cases[] = {{0, "  Süt Veren İnek ", true},
                          {1, "Kurudaki İnek", false},
                          {2, "Düve", false},
                          {3, "Buzağı", false}};
    for (const Case& c : cases) {
        const auto lines =
            test::linesOf(nasemReportText(reportOf(c.animal), kAllSections, c.type, fixedTime()));
        // Comparing presence with the flag tests both directions: the part must appear for the
        // lactating cow and be absent for the other three.
        EXPECT_EQ(test::findLine(lines, "1.3.- Tahmin Edilen") != nullptr, c.lactating) << c.type;
        EXPECT_EQ(test::findLine(lines, "(b) Besin açısından") != nullptr, c.lactating) << c.type;
        EXPECT_EQ(test::findLine(lines, "kullanılarak hesaplanır.") != nullptr, c.lactating) << c.type;
        // The milk-protein terms are never written; 6.2 is followed by 6.4.
        EXPECT_EQ(test::findLine(lines, "Intercept"), nullptr) << c.type;
        EXPECT_EQ(test::findLine(lines, "6.3.-"), nullptr) << c.type;
        for (const char* heading :
             {"   1.1.- Fizyolojik Durum/Yönetim", "   6.4.- Duodenal AA Akışları, g/d (a)",
              "   Report 8.- Çevresel Etki", "   9.2- Yem Maddeleri Mikro Mineral Katkısı",
              "    Yarı esensiyellik nedeniyle, Arg için beklenen etkinlik tahmin edilmedi."})
            EXPECT_NE(test::findLine(lines, heading), nullptr) << c.type << " " << heading;
    }
}

TEST(NasemReportText, TableLinesTakeTheirTablesWidth) {
    // Each table's lines are 3 + W characters; a rule line of 6.2 is all underscores whatever the animal.
    for (std::size_t a = 0; a < 4; ++a) {
        const auto lines = test::linesOf(nasemReportText(reportOf(a), {6}, "", fixedTime()));
        std::size_t width = 0;
        for (const std::string& line : lines) {
            // Overwritten at each rule line, so after the loop it holds the width of the last one.
            if (line.starts_with("   ____")) width = utf8CharCount(line);
            if (line.starts_with("   Frame Growth") || line.starts_with("   Toplam İhtiyaç-Kul")) {
                EXPECT_EQ(utf8CharCount(line), 93u) << line;
            }
        }
        EXPECT_EQ(width, 138u);  // the last table, 6.5, is 135 wide
        const std::string* rule = test::findLine(lines, "   _______________________________________________");
        ASSERT_NE(rule, nullptr);
        const std::string* total = test::findLine(lines, "Toplam İhtiyaç-Kul. Girişi");
        ASSERT_NE(total, nullptr);
        // The line before the total is the rule that closes the uses.
        const auto at = std::find(lines.begin(), lines.end(), *total);
        // Stepping back one line is valid because the title lines come before the total.
        EXPECT_EQ(trimBlanks(*(at - 1)).find_first_not_of('_'), std::string::npos) << *(at - 1);
    }
}

TEST(NasemReportText, RowsAreCutOrSkipped) {
    NasemReport report;
    NasemTable& t = report.table(Id::AFASCITES_SUPPLY);
    // Four rows, three lines: the empty row writes nothing. The first holds 50 + 60 underscores
    // and must come out as 90 unbroken ones, with no blank between the cells; the 95 x's are also
    // cut to 90. The short row becomes "a b", 3 characters, padded with 87 blanks.
    t.rows = {{std::string(50, '_'), std::string(60, '_')}, {}, {std::string(95, 'x')}, {"a", "b"}};
    t.ruleRows = {1};
    const auto lines = test::linesOf(nasemReportText(report, {5}, "", fixedTime()));
    ASSERT_EQ(lines.size(), 3 + 1 + 1 + 1 + 3u);
    EXPECT_EQ(lines[6], "   " + std::string(90, '_'));
    EXPECT_EQ(lines[7], "   " + std::string(90, 'x'));
    EXPECT_EQ(lines[8], "   a b" + std::string(87, ' '));
}

TEST(NasemReportText, UnderlinesOfTheFlowGroupsAreJoined) {
    const auto lines = test::linesOf(nasemReportText(reportOf(0), {6}, "", fixedTime()));
    // Five flow columns and the digested column's blank, then the absorbed columns, joined by "_".
    const std::string* row =
        test::findLine(lines, std::string(60, '_') + " " + std::string(34, '_') + std::string(11, ' '));
    ASSERT_NE(row, nullptr);
    // The underlines start after at least 24 blanks: the margin of 3, then widths of 8 and 11,
    // each followed by one separating blank.
    EXPECT_TRUE(row->starts_with(std::string(3 + 8 + 1 + 11 + 1, ' ')));
}

TEST(NasemReportText, LactatingCowStaysAsRecorded) {
    // Covers the whole text of all nine sections, so an intended change in wording or spacing also
    // needs the recorded file updated.
    test::expectGolden(nasemReportText(reportOf(0), kAllSections, "Süt Veren İnek", fixedTime()),
                       "nasem_report_text_lactating_cow.txt", "nutrition");
}

}  // namespace
}  // namespace navo
