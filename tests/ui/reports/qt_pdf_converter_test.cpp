/*
 * Builds report pages from made-up summaries and from a small solved ration, converts them to PDF,
 * and reads the PDF back as text to compare it with the figures that went in. The path is the same
 * in the tests that print: fill a ReportSummary, let RAPORHTMLOLUSTUR write the HTML page into a
 * temporary folder, convert it, then search what pdftotext extracts. Each test has its own
 * TempDir, prompter and converter, so no state passes between tests and their order does not
 * matter. Checks on the extracted text are skipped on a machine without pdftotext.
 */
#include "ui/reports/qt_pdf_converter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/optimiser/solve.h"
#include "core/reports/html_report.h"
#include "core/reports/optimal_report.h"
#include "support/calendar_time.h"
#include "support/manual_ration_fixture.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace {
// Returns what the command writes to its standard output. The exit status is not looked at: a pipe
// that does not open and a command that prints nothing both give an empty text, which then fails
// the caller's search.
std::string commandOutput(const std::string& command) {
    std::string out;
    // With pclose as the deleter, the stream is closed and the command waited for on each way out
    // of the function. A null pipe is not passed to it, since unique_ptr skips its deleter then.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    // Blocks are appended by the count fread returns, so a part-filled block needs no terminator;
    // a count of 0, at the end or on an error, ends the loop.
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe.get())) out.append(buf.data(), n);
    return out;
}
}  // namespace

TEST(QtPdfConverter, PrintsTheReportPage) {
    navo::test::TempDir root;
    navo::test::ScriptedPrompter prompter;
    navo::ReportSummary summary;
    navo::SETOZET(summary, true);
    summary.cReportCostLine = "Rasyon maliyeti 5.687";
    navo::ReportPageInput in;
    in.animalDesc = {"Süt ineği"};
    // A fixed time, handed to both the page's name and its content, keeps the result independent
    // of the day the test runs.
    const std::tm now = navo::test::calendarTime(2026, 1, 1);
    auto page = navo::RAPORHTMLOLUSTUR(prompter, root.path(), navo::newReportPage(root.path(), now), in,
                                       summary, now);
    ASSERT_TRUE(page);

    navo::QtPdfConverter converter;
    const auto pdf = root / "r.pdf";
    ASSERT_TRUE(converter.convert(*page, pdf));
    // The signature is read before the skip below, so that a machine without pdftotext still
    // checks that a PDF was written. A file shorter than four bytes leaves zero bytes in head and
    // fails the comparison.
    std::ifstream file(pdf, std::ios::binary);
    std::string head(4, '\0');
    file.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");

    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext not installed";
    // The quotes keep a path with spaces as one shell word, and the lone dash sends the text to
    // standard output. UTF-8 is asked for because the expected texts are UTF-8 literals with
    // Turkish letters.
    const std::string text = commandOutput("pdftotext -enc UTF-8 '" + pdf.string() + "' -");
    EXPECT_NE(text.find("HAYVAN TANIMI"), std::string::npos) << text;
    EXPECT_NE(text.find("Süt ineği"), std::string::npos) << text;
    EXPECT_NE(text.find("Rasyon maliyeti 5.687"), std::string::npos) << text;
}

// A detailed report of a 12-feed ration, with its sections as the optimiser fills them.
static navo::ReportSummary twelveFeedReport() {
    navo::ReportSummary s;
    navo::SETOZET(s, false);
    s.cReportCostLine = "Rasyon maliyeti (TL/Gün): 187.432";
    // The counts agree with the tables below: 12 chosen feeds in table 0 and 4 others in table 1
    // make 16.
    s.nReportChosenFeeds = 12;
    s.nReportProblemFeeds = 16;
    // Each inner list is one heading line, and a column's heading is read downwards: the third is
    // "Aktüel", "KM Girişi,", "Kg/Kg". All three lines have six cells, as the rows below do.
    s.aReportSummaryHeads[0] = {{"Yem Maddesi", "", "Aktüel", "Toplam", "Karışım", "Sürü"},
                                {"Adı", "Fiyat,", "KM Girişi,", "KM'de,", "İçinde,", "GVM,"},
                                {"", "TL/Kg", "Kg/Kg", "%", "Kg", "Kg/Kg"}};
    for (int i = 1; i <= 12; ++i) {
        char name[40];
        // Two digits give the twelve names one length, 29 characters, which fits the buffer with
        // its terminator.
        std::snprintf(name, sizeof name, "Yem maddesi numara %02d uzun ad", i);
        // Feed 1 gets 1.750, 0.510, 8.33, 107 and 0.630; feed 12 gets 4.500, 1.720, 8.33, 184 and
        // 2.060. Apart from the share, the figures change from row to row, so a cell that slips
        // onto a neighbour's line is noticed.
        s.aReportSummaryRows[0].push_back({name, navo::formatFixed(1.5 + i * 0.25, 3),
                                           navo::formatFixed(0.4 + i * 0.11, 3), navo::formatFixed(8.33, 2),
                                           navo::formatFixed(100.0 + i * 7, 0),
                                           navo::formatFixed(0.5 + i * 0.13, 3)});
    }
    // The total is an ordinary row of table 0, so the one-line check of the readability test
    // covers it too.
    s.aReportSummaryRows[0].push_back({"TOPLAM (Kg)", "-", "22.110", "100.00", "1546", "25.140"});
    s.aReportSummaryHeads[1] = {{"Yem Maddesi", "Fiyat,", "", "Azami**"},
                                {"Adı", "TL/Kg", "GİMFD*", "Fiyat"}};
    for (int i = 1; i <= 4; ++i)
        s.aReportSummaryRows[1].push_back({"Seçilmeyen yem " + std::to_string(i), "3.100", "0.412", "2.688"});
    s.aReportSummaryHeads[2] = {{"Sınırlık", "Sınırlık", "İstenen", "Hesaplanan", "Gölge***"},
                                {"Adı", "Tipi", "Değer", "Değer", "Fiyat"}};
    // Rows 3, 6 and so on up to 24 carry the price 0.0123, the others a dash.
    for (int i = 1; i <= 24; ++i)
        s.aReportSummaryRows[2].push_back({"Besin maddesi " + std::to_string(i) + " (g/Gün)", "Alt",
                                           "1234.500", "1301.250", i % 3 ? "-" : "0.0123"});
    return s;
}

TEST(QtPdfConverter, ATwelveFeedReportIsReadable) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext not installed";
    navo::test::TempDir root;
    navo::test::ScriptedPrompter prompter;
    navo::ReportPageInput in;
    in.animalDesc = {"Süt ineği, 650 kg canlı ağırlık", "Günlük süt verimi 32 kg, %3.8 yağ"};
    in.rationFileBase = "ÖRNEK SÜT RASYONU";
    const std::tm now = navo::test::calendarTime(2026, 1, 1);
    const navo::ReportSummary summary = twelveFeedReport();
    auto page = navo::RAPORHTMLOLUSTUR(prompter, root.path(), navo::newReportPage(root.path(), now), in,
                                       summary, now);
    ASSERT_TRUE(page);
    navo::QtPdfConverter converter;
    const auto pdf = root / "r.pdf";
    ASSERT_TRUE(converter.convert(*page, pdf));

    // With -layout, cells printed side by side stay on one text line; the per-line search below
    // depends on that.
    const std::string text = commandOutput("pdftotext -layout -enc UTF-8 '" + pdf.string() + "' -");
    // Each chosen feed is one line that holds all its amounts.
    for (const auto& row : summary.aReportSummaryRows[0]) {
        const auto at = text.find(row[0]);
        ASSERT_NE(at, std::string::npos) << row[0] << "\n" << text;
        // Cuts from the name to the end of its line. On a last line without a line feed the length
        // is too large and substr stops at the end of the text.
        const std::string line = text.substr(at, text.find('\n', at) - at);
        for (std::size_t c = 1; c < row.size(); ++c)
            EXPECT_NE(line.find(row[c]), std::string::npos) << row[c] << " not on: " << line;
    }
    // About as many pages as a browser prints (four for this ration), not one column a page.
    const std::string info = commandOutput("pdfinfo '" + pdf.string() + "'");
    // If pdfinfo cannot run, its output is empty and the assertion on "Pages:" fails.
    const auto pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    // "Pages:" is six characters long, and atoi skips the blanks after it. Text that is no number
    // gives 0, which the lower bound rejects.
    const int pageCount = std::atoi(info.c_str() + pages + 6);
    EXPECT_GE(pageCount, 1);
    EXPECT_LE(pageCount, 4) << info;
}

// The PDF of a solve's summary and of its detailed report print every feed as the text report does:
// the same dry matter, shares, mixing and as-fed figures on the feed's line in both, a limestone of
// 100 % dry matter fed as much as its dry matter, and the rows adding up to the totals under them.
TEST(QtPdfConverter, SummaryAndDetailPrintEveryFeedAlike) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext not installed";
    navo::RationData d;
    d.nFeedEntryMode = 2;  // limits in kg of dry matter
    // The amounts are picked so that rounding shows: 10.0008, 3.0019 and 0.2137 add up to 13.2164,
    // but printed with three decimals they are 10.001, 3.002 and 0.214, which add up to 13.217.
    const std::vector<std::pair<std::string, double>> feeds = {
        {"Arpa", 10.0008}, {"Yonca", 3.0019}, {"Kireç Taşı", 0.2137}};
    for (const auto& [name, amount] : feeds) {
        navo::test::addManualFeed(d, name, 0.3, 0.0);
        // Equal lower and upper limits leave the solver no choice, so the optimum holds exactly
        // these amounts. back() is the row addManualFeed has just added.
        d.aFeedRows.back()[navo::columnIndex(navo::FeedColumn::Lower)] = navo::test::manualCell(amount);
        d.aFeedRows.back()[navo::columnIndex(navo::FeedColumn::Upper)] = navo::test::manualCell(amount);
    }
    // One value for each feed in the order they were added, so the feeds have to be in place
    // first; the 100 belongs to "Kireç Taşı".
    navo::test::addManualNutrient(d, "KM", "%", {88, 90, 100});
    navo::test::addManualNutrient(d, "KMT", "Kg", {1, 1, 1}, {}, 1.0);
    const navo::RationProblem problem(std::move(d));
    navo::test::ScriptedPrompter prompter;
    navo::test::ScriptedProgress progress;
    const navo::SolveOutcome solve = navo::solveRation(problem, prompter, progress);
    ASSERT_TRUE(solve.optimum());
    navo::OptimalReportInput input;
    input.parameters.CHAYSAX = "1";
    input.date = "01/01/2026";
    input.time = "10:00:00";

    navo::test::TempDir root;
    navo::QtPdfConverter converter;
    navo::ReportPageInput page;
    page.rationFileBase = "ÖRNEK";
    // Prints one summary under its own name and returns the PDF's text. Failures use EXPECT
    // because an ASSERT cannot return from a lambda that yields a value; the test on html keeps an
    // absent page from being dereferenced.
    const auto pdfText = [&](const navo::ReportSummary& summary, const std::string& name) {
        const auto now = navo::test::calendarTime(2026, 1, 1);
        const auto html = navo::RAPORHTMLOLUSTUR(prompter, root / name, navo::newReportPage(root / name, now),
                                                 page, summary, now);
        EXPECT_TRUE(html);
        const auto pdf = root / (name + ".pdf");
        EXPECT_TRUE(html && converter.convert(*html, pdf));
        return commandOutput("pdftotext -layout -enc UTF-8 '" + pdf.string() + "' -");
    };
    // Both pages are built for the same time, so each gets a folder of its own.
    std::filesystem::create_directories(root / "summary");
    std::filesystem::create_directories(root / "detail");
    navo::ReportSummary summary, detail;
    // Both texts come from one solve and one input, so a difference between the PDFs cannot come
    // from the optimiser.
    navo::summaryReportText(solve, input, summary);
    navo::detailedReportText(solve, input, detail);
    const std::string summaryPdf = pdfText(summary, "summary");
    const std::string detailPdf = pdfText(detail, "detail");
    const auto lineOf = [](const std::string& text, const std::string& name) {
        const auto at = text.find(name);
        return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
    };
    // Summary cells: name, DM, share, mix, as fed; the lines of both PDFs hold them in that order.
    for (const auto& row : summary.aReportSummaryRows[0]) {
        const std::string name = navo::trimText(row[0]);
        std::string expected = name;
        for (std::size_t c = 1; c < 5; ++c) expected += " " + navo::trimText(row[c]);
        // The layout mode pads columns with a varying number of blanks; joining the words with
        // single ones turns "Arpa      10.001" into "Arpa 10.001", which can be compared.
        const auto words = [](const std::string& line) {
            std::istringstream in(line);
            std::string word, all;
            while (in >> word) all += (all.empty() ? "" : " ") + word;
            return all;
        };
        std::string inSummary = words(lineOf(summaryPdf, name));
        EXPECT_EQ(inSummary.substr(0, expected.size()), expected) << summaryPdf;
        // The detail's line has the price after the name.
        std::string inDetail = words(lineOf(detailPdf, name));
        const std::string price = name.starts_with("TOPLAM") ? "-" : "0.300";
        // The extra 1 is the blank before the price. For "Arpa" the expected text is the name, "
        // 0.300", then the summary's cells from the blank after the name on.
        EXPECT_EQ(inDetail.substr(0, expected.size() + price.size() + 1),
                  name + " " + price + expected.substr(name.size()))
            << detailPdf;
    }
    const std::string limestone = lineOf(summaryPdf, "Kireç Taşı");
    // 0.2137 is rounded to 0.214, not cut to 0.213. At 100 % dry matter the as-fed figure is the
    // same, so 0.213 may not appear anywhere on the line.
    EXPECT_NE(limestone.find("0.214"), std::string::npos) << limestone;
    EXPECT_EQ(limestone.find("0.213"), std::string::npos) << limestone;
    // 13.217 is the sum of the printed rows; rounding the exact sum, 13.2164, would give 13.216.
    EXPECT_NE(lineOf(summaryPdf, "TOPLAM").find("13.217"), std::string::npos) << summaryPdf;
    EXPECT_NE(lineOf(summaryPdf, "TOPLAM").find("100.00"), std::string::npos) << summaryPdf;
}

// A page that does not exist makes convert return false, and no output file may be left that could
// pass for a print.
TEST(QtPdfConverter, MissingPageFails) {
    navo::test::TempDir root;
    navo::QtPdfConverter converter;
    EXPECT_FALSE(converter.convert(root / "none.html", root / "r.pdf"));
    EXPECT_FALSE(std::filesystem::exists(root / "r.pdf"));
}
