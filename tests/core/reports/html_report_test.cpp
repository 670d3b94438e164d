/*
 * Checks the HTML report from single strings up to files on disk. A summary prepared by SETOZET
 * and a page input go into buildReportPage, which returns the whole page as one string; the tests
 * search it for exact fragments, indentation and CRLF line ends included, so a change of layout
 * shows up here. The file tests first ask newReportPage for an unused path and then hand that path
 * to RAPORHTMLOLUSTUR, which writes the page. Times are passed in as fixed values, so the stamped
 * names can be compared literally.
 */
#include "core/reports/html_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/calendar_time.h"
#include "support/file_bytes.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace {

// The search resumes one character after each hit, so overlapping occurrences would count
// separately. Passing "<h6" without its closing bracket also counts headings that carry
// attributes.
size_t count(const std::string& s, std::string_view what) {
    size_t n = 0;
    for (size_t pos = s.find(what); pos != std::string::npos; pos = s.find(what, pos + 1)) ++n;
    return n;
}

// Fills sections 0 and 2 and leaves section 1 empty, so a page built from it must skip a section
// in the middle. The cells carry padding, markup characters and a lone dash to exercise trimming,
// escaping and alignment. The two feed counts matter for the notes at the page end: what counts is
// whether they are equal.
navo::ReportSummary detailedSummary(int chosen, int problem) {
    navo::ReportSummary s;
    navo::SETOZET(s, false);
    s.cReportCostLine = "Rasyon maliyeti: 5.687 TL";
    s.nReportChosenFeeds = chosen;
    s.nReportProblemFeeds = problem;
    s.aReportSummaryHeads[0] = {{"  Yem Maddesi  ", " Fiyat "}};
    s.aReportSummaryRows[0] = {{" Arpa & <Mısır> ", "   0.300 "}, {"Saman", "  -  "}};
    s.aReportSummaryHeads[2] = {{"Besin", "Birim", "Değer"}};
    s.aReportSummaryRows[2] = {{"KMT", "Kg/Gün", "  20.000"}};
    return s;
}

}  // namespace

TEST(HtmlReport, TextIsEscapedAndTurkishLettersBecomeReferences) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Letters outside ASCII become decimal character references, for example Ş is code point 350
    // and gives "&#350;", while § takes its named form. The ampersands of the references
    // themselves must not be escaped a second time.
    const Case cases[] = {
        {"Şeker & <Ürün>", "&#350;eker &amp; &lt;&#220;r&#252;n&gt;"},
        {"§ İĞÇÖ ığçö", "&sect; &#304;&#286;&#199;&#214; &#305;&#287;&#231;&#246;"},
        {"say \"x\"", "say &quot;x&quot;"},
        {"plain", "plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(navo::htmlText(c.in), c.out) << c.in;
    // The reference table alone leaves markup characters alone.
    EXPECT_EQ(navo::TURKCETOENTITY("a&ş"), "a&&#351;");
}

// The date is 7 March 2026 at 09:05, with single digits throughout, so missing zero padding or
// swapped day and month would show. The extension is given in upper case and comes out in lower
// case, and text that is no time yields 0.
TEST(HtmlReport, TimeStampsAndFileNames) {
    const auto t = navo::test::calendarTime(2026, 3, 7, 9, 5);
    EXPECT_EQ(navo::MAKETIMESTAMP(t), "20260307_0905");
    EXPECT_EQ(navo::MAKEREPORTFILENAME("Rapor", "HTML", t), "Rapor_20260307_0905.html");
    EXPECT_EQ(navo::reportDate(t), "07/03/2026");
    EXPECT_EQ(navo::HOUR("14:07:33"), 14);
    EXPECT_EQ(navo::MINUTE("14:07:33"), 7);
    EXPECT_EQ(navo::SECOND("14:07:33"), 33);
    EXPECT_EQ(navo::HOUR("x"), 0);
}

// Every row and cell lies inside a table, every element that opens is closed in order, and styles are
// declarations ("text-align: right"), never bare class names.
static void expectWellFormedTables(const std::string& page) {
    // Stack of the checked elements still open, innermost last; a closing tag must match the last
    // entry.
    std::vector<std::string> open;
    for (size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1)) {
        // The name ends at a space or at the closing bracket, so a tag with attributes is still
        // recognised by its bare name.
        const size_t end = page.find_first_of(" >", at);
        std::string tag = page.substr(at + 1, end - at - 1);
        if (tag.empty() || tag[0] == '!') continue;
        // Only table elements are followed. Void elements such as meta and img have no closing tag
        // and would stay on the stack for ever.
        static const std::vector<std::string> kChecked = {"table", "thead", "tbody", "tr", "td", "th"};
        const bool closing = tag[0] == '/';
        if (closing) tag.erase(0, 1);
        if (std::find(kChecked.begin(), kChecked.end(), tag) == kChecked.end()) continue;
        if (closing) {
            // Must stop here on an empty stack, since back() and pop_back() on an empty vector are
            // undefined. The assertion leaves only this helper; the calling test goes on.
            ASSERT_FALSE(open.empty()) << "</" << tag << "> at " << at;
            EXPECT_EQ(open.back(), tag) << "at " << at;
            open.pop_back();
            continue;
        }
        if (tag == "tr") {
            EXPECT_TRUE(!open.empty() && open.back() != "tr") << "row outside a table at " << at;
        }
        if (tag == "td" || tag == "th") {
            EXPECT_TRUE(!open.empty() && open.back() == "tr") << "cell outside a row at " << at;
        }
        open.push_back(tag);
    }
    // Anything left on the stack was opened and never closed.
    EXPECT_TRUE(open.empty());
    // The leading semicolon limits the search to names placed among style declarations;
    // class="text-right" remains allowed.
    EXPECT_EQ(page.find("; text-right"), std::string::npos);
    EXPECT_EQ(page.find("; text-center"), std::string::npos);
    EXPECT_EQ(page.find("; text-left"), std::string::npos);
}

TEST(HtmlReport, SummaryPageWithEmptySectionHasNoTable) {
    navo::ReportSummary s;
    navo::SETOZET(s, true);
    s.cReportCostLine = "Maliyet 12.5";
    navo::ReportPageInput in;
    in.animalDesc = {"Süt ineği, 600 kg", "Laktasyon"};
    in.rationFileBase = "DENEME";
    const std::string page = navo::buildReportPage(in, s, "12/12/2026", "/data/Logo_In/OLogox.png");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\r\n<html lang=\"tr\">\r\n", 0), 0u);
    EXPECT_NE(page.find("<meta charset=\"UTF-8\">"), std::string::npos);
    EXPECT_NE(page.find("  <p>Maliyet 12.5</p>\r\n"), std::string::npos);
    EXPECT_NE(page.find("  <p>DENEME.RVD</p>\r\n"), std::string::npos);
    expectWellFormedTables(page);
    // The section heading is still printed although the section has no rows; only its table is
    // left out.
    EXPECT_NE(page.find("&sect; MEVCUT &#199;&#214;Z&#220;M"), std::string::npos);
    EXPECT_EQ(page.find("<thead>"), std::string::npos);
    EXPECT_NE(page.find("OPT&#304;MAL &amp; MANUEL RASYON"), std::string::npos);  // general title, escaped
    EXPECT_NE(page.find("<img src=\"file:///data/Logo_In/OLogox.png\" alt=\"Logo\""), std::string::npos);
    // An empty logo path drops the image element altogether.
    EXPECT_EQ(navo::buildReportPage(in, s, "12/12/2026", {}).find("<img"), std::string::npos);
    EXPECT_EQ(count(page, "<h6"), 1u);
    EXPECT_TRUE(page.ends_with("G&#252;nde Verilen Miktar</h6>\r\n</body></html>"));
}

TEST(HtmlReport, DetailPageCellsAndNotes) {
    navo::ReportPageInput in;
    in.title = "K İŞLETME (Ali)";
    const std::string page = navo::buildReportPage(in, detailedSummary(2, 3), "01/01/2027", "/l.png");
    EXPECT_NE(page.find("        <th class=\"text-center\">Yem Maddesi</th>\r\n"), std::string::npos);
    // Cells are trimmed and escaped, and alignment follows the content: text goes left, numbers
    // right and a lone dash to the centre.
    EXPECT_NE(page.find("        <td class=\"text-left\">Arpa &amp; &lt;M&#305;s&#305;r&gt;</td>\r\n"),
              std::string::npos);
    expectWellFormedTables(page);
    EXPECT_NE(page.find("        <td class=\"text-right\">0.300</td>\r\n"), std::string::npos);
    EXPECT_NE(page.find("        <td class=\"text-center\">-</td>\r\n"), std::string::npos);
    EXPECT_NE(page.find("a) Se&#231;ilen Yem Maddeleri:"), std::string::npos);
    EXPECT_EQ(page.find("b) Se&#231;ilmeyen"),
              std::string::npos);  // empty section 2 and its heading left out
    EXPECT_NE(page.find("a) Besin Maddesi:"), std::string::npos);
    EXPECT_EQ(count(page, "<h6"), 4u);  // chosen differs from problem feeds: all four notes

    // With equal counts, 3 and 3, two of the four notes drop out; a manual report keeps a single
    // one even when the counts differ.
    EXPECT_EQ(count(navo::buildReportPage(in, detailedSummary(3, 3), "", "/l.png"), "<h6"), 2u);
    in.manualReport = true;
    EXPECT_EQ(count(navo::buildReportPage(in, detailedSummary(2, 3), "", "/l.png"), "<h6"), 1u);
}

TEST(HtmlReport, PageFileIsWrittenUnderHtmlOut) {
    navo::test::TempDir root;
    navo::test::ScriptedPrompter prompter;
    navo::ReportSummary s;
    navo::SETOZET(s, true);
    const auto now = navo::test::calendarTime(2026, 12, 12, 14, 30);
    const auto first = navo::newReportPage(root.path(), now);
    EXPECT_EQ(first, root / "Html_Out" / "Rapor_20261212_1430.html");
    auto page = navo::RAPORHTMLOLUSTUR(prompter, root.path(), first, {}, s, now);
    ASSERT_TRUE(page);
    EXPECT_EQ(*page, first);
    EXPECT_TRUE(navo::test::readFileBytes(*page).ends_with("</body></html>"));
    // Without the logo file the page has no image, so no page shows a broken picture.
    EXPECT_EQ(navo::test::readFileBytes(*page).find("<img"), std::string::npos);

    // A second page of the same minute is a new file beside the first, with the logo now there.
    std::filesystem::create_directories(root / "Logo_In");
    // The temporary stream closes at the end of this statement, so the file exists before the next
    // page is built. Its content is no real image: the page only refers to the path.
    std::ofstream(root / "Logo_In" / "OLogox.png") << "png";
    // The first page has to be on disk by now, because its presence is what moves this name on to
    // "_2".
    const auto second = navo::newReportPage(root.path(), now);
    EXPECT_EQ(second, root / "Html_Out" / "Rapor_20261212_1430_2.html");
    s.cReportCostLine = "ikinci";
    ASSERT_TRUE(navo::RAPORHTMLOLUSTUR(prompter, root.path(), second, {}, s, now));
    EXPECT_NE(navo::test::readFileBytes(second).find("<img src=\"file://" + (root / "Logo_In").string()),
              std::string::npos);
    EXPECT_NE(navo::test::readFileBytes(second).find("ikinci"), std::string::npos);
    EXPECT_EQ(navo::test::readFileBytes(first).find("ikinci"), std::string::npos);
    EXPECT_TRUE(prompter.messages.empty());

    // The root folder does not exist here, so writing fails: the result is empty and the user gets
    // exactly one message, whereas the successful calls above gave none.
    auto missing = navo::RAPORHTMLOLUSTUR(prompter, root / "no" / "such",
                                          navo::newReportPage(root / "no" / "such", now), {}, s, now);
    EXPECT_FALSE(missing);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().caption, "Mesaj...");
    EXPECT_EQ(prompter.last().text, "Rapor kaydedilemedi!");
}

// A name is free only where no file, link or folder of any of its places bears it; numbers start at 2.
TEST(HtmlReport, ANewReportNameIsFreeInEveryPlace) {
    navo::test::TempDir root;
    const auto html = root / "Html_Out";
    const auto pdf = root / "PDF_Out";
    std::filesystem::create_directories(html);
    std::filesystem::create_directories(pdf);
    const std::vector<navo::ReportPlace> both = {{html, ".html"}, {pdf, ".pdf"}};
    EXPECT_EQ(navo::freeReportName("Rapor_X", both), "Rapor_X");
    navo::test::writeFileBytes(html / "Rapor_X.html", "");
    EXPECT_EQ(navo::freeReportName("Rapor_X", both), "Rapor_X_2");
    // A page of a report whose print failed, a print whose page was removed, a dangling link, a folder.
    navo::test::writeFileBytes(pdf / "Rapor_X_2.pdf", "");
    // A dangling link needs its own case because std::filesystem::exists follows links and would
    // report the name as unused.
    std::filesystem::create_symlink(root / "nowhere", html / "Rapor_X_3.html");
    std::filesystem::create_directory(pdf / "Rapor_X_4.pdf");
    // Each candidate is blocked in just one place: the plain name and 3 in the HTML folder, 2 and
    // 4 in the PDF folder. The first number free in both is therefore 5.
    EXPECT_EQ(navo::freeReportName("Rapor_X", both), "Rapor_X_5");
    // Another extension in the same folder is no clash.
    EXPECT_EQ(navo::freeReportName("Rapor_X", {{html, ".xls"}}), "Rapor_X");
    const auto now = navo::test::calendarTime(2026, 12, 12, 14, 30);
    navo::test::writeFileBytes(pdf / "Rapor_20261212_1430.pdf", "");
    // Without extra places only the HTML folder is looked at, so the PDF of the same minute does
    // not matter. Naming the PDF folder as a further place makes it a clash and gives "_2".
    EXPECT_EQ(navo::newReportPage(root.path(), now), html / "Rapor_20261212_1430.html");
    EXPECT_EQ(navo::newReportPage(root.path(), now, {{pdf, ".pdf"}}), html / "Rapor_20261212_1430_2.html");
}
