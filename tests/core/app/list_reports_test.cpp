/*
 * Checks the text of three feed reports (price list, active matrix, full matrix) line by line, and
 * the file paths of the first two. A report comes as one string: lines() splits it and trimEnd()
 * drops the padding, so expected lines can be written as they look. Many checks go by fixed
 * position, such as l[8], so a line added to a report's heading moves the ones after it.
 */
#include "core/app/list_reports.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/common/utf8_text.h"

namespace navo {
namespace {

// The report's lines without their CR LF; a form feed stays at the start of the line it precedes,
// or is a line of its own at the end.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // Going on from i + 2 skips both CR and LF. Two breaks in a row give an empty string, so the
    // report's blank lines keep their place in the count.
    for (std::size_t i; (i = text.find("\r\n", start)) != std::string::npos; start = i + 2)
        out.push_back(text.substr(start, i - start));
    if (start < text.size()) out.push_back(text.substr(start));
    return out;
}

std::string trimEnd(const std::string& s) {
    return std::string(trimRightBlanks(s));
}

TEST(ListReports, PriceListGolden) {
    const std::string text = priceListText({{"Arpa", "0.30"}, {" Soya küspesi ", "  0.60"}});
    const auto l = lines(text);
    const std::vector<std::string> golden = {
        "          NAVO_Qvz 2.7 YEM MADDESİ FİYATLARI",
        "",
        "      NO         YEM MADDESİ ADI              FİYATI",
        "     -----------------------------------------------",
        "        1 Arpa                                  0.30",
        "        2 Soya küspesi                          0.60",
        "     -----------------------------------------------",
        "                           <>",
    };
    ASSERT_EQ(l.size(), golden.size());
    for (std::size_t i = 0; i < l.size(); ++i) {
        // Counted in characters, since the Turkish letters take two bytes in UTF-8: the line with
        // "küspesi" is 100 characters but 101 bytes.
        EXPECT_EQ(utf8CharCount(l[i]), 100u) << i;
        EXPECT_EQ(trimEnd(l[i]), golden[i]) << i;
    }
}

// A cell spells its own row and column, so a misplaced one shows: nutrient 2, feed 1 gives
// "2.1000" after five blanks. Rows are nutrients, columns are feeds.
RationData matrixOf(std::size_t feeds, std::size_t nutrients) {
    RationData p;
    for (std::size_t f = 0; f < feeds; ++f) p.aFeedNames.push_back("Yem" + std::to_string(f + 1));
    for (std::size_t n = 0; n < nutrients; ++n) {
        p.aNutrientNames.push_back("BM" + std::to_string(n + 1));
        TextRow row;
        for (std::size_t f = 0; f < feeds; ++f)
            row.push_back("     " + std::to_string(n + 1) + "." + std::to_string(f + 1) + "000");
        p.aActiveMatrix.push_back(row);
    }
    return p;
}

TEST(ListReports, ActiveMatrixGoldenForTwoFeeds) {
    const auto l = lines(activeMatrixText(RationProblem(matrixOf(2, 2)), "UC YEM"));
    const std::vector<std::string> golden = {
        "",
        "                                 NAVO_Qvz S 2.7 AKTİF MATRİS RAPORU",
        "",
        "  UC YEM.RVD MATRİSİ                                                       Sayfa  1.1",
        "",
        "  Besin Maddesi          Yem1        Yem2",
        "  BM1                  1.1000      1.2000",
        "  BM2                  2.1000      2.2000",
        "\f",
    };
    ASSERT_EQ(l.size(), golden.size());
    for (std::size_t i = 0; i < l.size(); ++i) EXPECT_EQ(trimEnd(l[i]), golden[i]) << i;
}

TEST(ListReports, ActiveMatrixBlocksAndPages) {
    // Seven feeds: a second block whose first slot is feed 7 and whose other six are blank.
    auto l = lines(activeMatrixText(RationProblem(matrixOf(7, 2)), "R"));
    // Block 1 takes 8 lines, block 2 takes 6 as it repeats neither the title nor the ration's
    // name, and the closing form feed is the last: 15.
    ASSERT_EQ(l.size(), 15u);
    EXPECT_EQ(l[8], "\f" + std::string(100, ' '));
    EXPECT_EQ(trimEnd(l[9]), std::string(75, ' ') + "Sayfa  2.1");
    EXPECT_EQ(trimEnd(l[11]), "          Yem7");
    // Block 2 prints no nutrient name, so the 11-character cell follows 3 blanks, and 86 more fill
    // the line to 100.
    EXPECT_EQ(l[12], "   " + std::string("     1.7000") + std::string(86, ' '));

    // 54 nutrients: two pages in the block; the second starts with a form feed, carries 1.2 and no
    // column heads.
    l = lines(activeMatrixText(RationProblem(matrixOf(2, 54)), "R"));
    const auto second = std::find_if(
        l.begin(), l.end(), [](const std::string& s) { return s.find("Sayfa  1.2") != std::string::npos; });
    ASSERT_NE(second, l.end());
    EXPECT_EQ(*(second - 1), "\f" + std::string(100, ' '));
    EXPECT_EQ(trimEnd(*(second + 1)), "");
    EXPECT_EQ(trimEnd(*(second + 2)), "");
    EXPECT_EQ(trimEnd(*(second + 3)), "  BM54                54.1000     54.2000");
    // 53 rows on the first page.
    const auto firstRow =
        std::find_if(l.begin(), l.end(), [](const std::string& s) { return s.rfind("  BM1 ", 0) == 0; });
    EXPECT_EQ(trimEnd(*(firstRow + 52)).substr(0, 6), "  BM53");
}

TEST(ListReports, FullMatrixNumbersRecordsAndStopsAtAnEmptyName) {
    MatrixTable m;
    m.fields = {"KOD", "YM_ADI", "FIATI", "GRUBU", "KM", "HP", "NEL", "ADF"};
    // With a named record after the blank one, merely skipping the blank would put Sonra on l[9];
    // ending the block there leaves it out.
    m.records = {{"101", "Arpa", "0.30", "Kesif", "88", "11.5", "1.86", "6"},
                 {"102", "Yonca", "0.20", "Kaba", "90", "17", "1.3", "30"},
                 {"", "", "", "", "", "", "", ""},
                 {"103", "Sonra", "1", "", "", "", "", ""}};
    const auto l = lines(fullMatrixText(m));
    EXPECT_EQ(trimEnd(l[2]), "                              NAVO_Qvz S 2.7 KURU MADDE TEMEL MATRİS'i");
    EXPECT_EQ(trimEnd(l[4]), std::string(75, ' ') + "Sayfa  1.1");
    EXPECT_EQ(
        trimEnd(l[6]),
        "  KOD YM_ADI                               FIATI       GRUBU          KM          HP         NEL");
    // The KOD column shows a running number, 1 and 2, not the records' own 101 and 102.
    EXPECT_EQ(
        trimEnd(l[7]),
        "    1 Arpa                                  0.30       Kesif          88        11.5        1.86");
    EXPECT_EQ(
        trimEnd(l[8]),
        "    2 Yonca                                 0.20        Kaba          90          17         1.3");
    // The empty name ends the block without a form feed; block 2 begins at once.
    EXPECT_EQ(trimEnd(l[9]), "");
    EXPECT_EQ(trimEnd(l[11]), std::string(75, ' ') + "Sayfa  2.1");
    // The first block holds KOD, YM_ADI and five more fields, so the eighth, ADF, falls to block
    // 2, where number and name are not repeated.
    EXPECT_EQ(trimEnd(l[13]), "          ADF");
    EXPECT_EQ(trimEnd(l[14]), "            6");
}

TEST(ListReports, FilesAndWordPad) {
    Folders f;
    f.cDataRoot = "/kök";
    // The viewer decides both the folder and the spelling of the name: blanks for Pad, underscores
    // for WordPad.
    EXPECT_EQ(priceListFile(f, ReportViewer::Pad),
              std::filesystem::path("/kök/Temp_Data/Yem Maddesi Fiyat Listesi.TXT"));
    EXPECT_EQ(priceListFile(f, ReportViewer::WordPad),
              std::filesystem::path("/kök/NAVO_TData/Yem_Maddesi_Fiyat_Listesi.TXT"));
    // This path comes from the ration's own, not from cDataRoot: .RVD gives way to -AM.TXT.
    EXPECT_EQ(activeMatrixFile("/v/UC YEM.RVD", f, ReportViewer::Html),
              std::filesystem::path("/v/UC YEM-AM.TXT"));  // apart from the optimal report's UC YEM.TXT
}

}  // namespace
}  // namespace navo
