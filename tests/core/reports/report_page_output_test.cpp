/*
 * Checks how a report becomes a page, a PDF or a spreadsheet file, and what the user is told when
 * that fails. The fixture joins a temporary folder to a scripted prompter, a scripted progress
 * notice and a fake opener, so a test makes its calls and then looks at the files on disk, the
 * files opened and the messages shown. PDF tests put fake converters into the output before the
 * call. The last test prints through a real browser where one is installed.
 */
#include "core/reports/report_page_output.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "core/reports/browser_pdf.h"
#include "core/reports/html_report.h"
#include "support/calendar_time.h"
#include "support/file_bytes.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace {

// Records each file it is asked to open, even when `starts` makes it answer that no program could
// be started.
struct FakeOpener : navo::DesktopOpener {
    bool open(const std::filesystem::path& file) override {
        opened.push_back(file);
        return starts;
    }
    std::vector<std::filesystem::path> opened;
    bool starts = true;  // false: no program takes the file
};

// Counts its calls and writes a few bytes in place of a real print. The flags are independent, so
// a converter can be absent, fail without a trace, or fail after writing part of a file.
struct FakeConverter : navo::PdfConverter {
    FakeConverter(bool avail, bool works, bool leavesPart = false)
        : avail_(avail), works_(works), leavesPart_(leavesPart) {}
    bool available() const override { return avail_; }
    bool convert(const std::filesystem::path&, const std::filesystem::path& pdf) override {
        ++calls;
        if (works_) navo::test::writeFileBytes(pdf, "%PDF-1.4 fake");
        if (leavesPart_) navo::test::writeFileBytes(pdf, "%PDF-1.4 half");
        return works_;
    }
    int calls = 0;

  private:
    bool avail_, works_, leavesPart_;
};

// A fixed time makes the names predictable: 12 December 2026 at 12:00 gives the stamp
// 20261212_1200.
std::tm noon() {
    return navo::test::calendarTime(2026, 12, 12, 12);
}

// `out` is built from the members above it, and members are initialised in declaration order, so
// it has to stay below them. Its converter list starts empty; a test that needs a PDF fills it
// with pointers to its own local converters.
struct PageOutputTest : ::testing::Test {
    navo::test::TempDir root;
    navo::test::ScriptedPrompter prompter;
    navo::test::ScriptedProgress notice;
    FakeOpener opener;
    navo::ReportSummary summary;
    navo::ReportOutput out{prompter, notice, opener, root.path(), {}};
};

}  // namespace

TEST_F(PageOutputTest, ConvertersAreTriedInOrderUntilOneWorks) {
    // `missing` would succeed if it were called, so its count of 0 shows that availability is
    // asked first. `broken` is called and fails, which passes the job on to `working`.
    FakeConverter missing(false, true), broken(true, false), working(true, true);
    out.pdfConverters = {&missing, &broken, &working};
    const auto html = root / "p.html";
    navo::test::writeFileBytes(html, "<html></html>");
    EXPECT_TRUE(navo::CONVERTWITHANYBROWSER(out, html, root / "p.pdf"));
    EXPECT_EQ(missing.calls, 0);
    EXPECT_EQ(broken.calls, 1);
    EXPECT_EQ(working.calls, 1);
    EXPECT_EQ(notice.text, "PDF raporu hazırlanıyor! Lütfen bekleyiniz...");
    EXPECT_FALSE(notice.stoppable);
    EXPECT_TRUE(notice.closed);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(PageOutputTest, AnOlderPdfOfTheSameNameNeverPassesForTheNewOne) {
    FakeConverter broken(true, false);
    out.pdfConverters = {&broken};
    // The fake converter writes nothing here, so the old file can only vanish if the conversion
    // itself removes it. Were it left, a check for an existing PDF would take the old report for
    // the new one. The page is not written either, since the fake ignores its path.
    navo::test::writeFileBytes(root / "p.pdf", "%PDF old report");
    EXPECT_FALSE(navo::CONVERTWITHANYBROWSER(out, root / "p.html", root / "p.pdf"));
    EXPECT_FALSE(std::filesystem::exists(root / "p.pdf"));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text, "HATA: PDF oluşturulamadı");
}

TEST_F(PageOutputTest, AFailedConversionLeavesNoPartOfAPrintBehind) {
    // Writes "%PDF-1.4 half" to the target and then reports failure, so the caller has to delete
    // what was written.
    FakeConverter stopped(true, false, true);
    out.pdfConverters = {&stopped};
    EXPECT_FALSE(navo::CONVERTWITHANYBROWSER(out, root / "p.html", root / "p.pdf"));
    EXPECT_FALSE(std::filesystem::exists(root / "p.pdf"));
    EXPECT_EQ(prompter.last().text, "HATA: PDF oluşturulamadı");
}

TEST_F(PageOutputTest, PdfReportOpensThePrintWithThePageStamp) {
    FakeConverter working(true, true);
    out.pdfConverters = {&working};
    navo::PDF_REPORT(out, {}, summary, noon());
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], root / "PDF_Out" / "Rapor_20261212_1200.pdf");
    EXPECT_TRUE(std::filesystem::exists(root / "Html_Out" / "Rapor_20261212_1200.html"));
}

// Reports of one minute are all kept: each later one takes the next free number, the same for its page
// and the file made from it, and is the one opened.
TEST_F(PageOutputTest, ReportsOfOneMinuteAreAllKept) {
    FakeConverter working(true, true);
    out.pdfConverters = {&working};
    // The five calls share one run of numbers across the folders. The first PDF is _3 although
    // PDF_Out is still empty, because the two pages before it took the plain name and _2 in
    // Html_Out.
    navo::HTML_REPORT(out, {}, summary, noon());
    navo::HTML_REPORT(out, {}, summary, noon());
    navo::PDF_REPORT(out, {}, summary, noon());
    navo::EXCEL_REPORT(out, {}, summary, noon());
    navo::PDF_REPORT(out, {}, summary, noon());
    const std::vector<std::filesystem::path> expected = {
        root / "Html_Out" / "Rapor_20261212_1200.html", root / "Html_Out" / "Rapor_20261212_1200_2.html",
        root / "PDF_Out" / "Rapor_20261212_1200_3.pdf", root / "Excel_Out" / "Rapor_20261212_1200_4.xls",
        root / "PDF_Out" / "Rapor_20261212_1200_5.pdf"};
    EXPECT_EQ(opener.opened, expected);
    for (const auto& file : expected) EXPECT_TRUE(std::filesystem::exists(file)) << file;
    for (const char* page :
         {"Rapor_20261212_1200_3.html", "Rapor_20261212_1200_4.html", "Rapor_20261212_1200_5.html"})
        EXPECT_TRUE(std::filesystem::exists(root / "Html_Out" / page)) << page;
}

// The message of a failed report names the file that was to be made, with its number.
TEST_F(PageOutputTest, AFailedReportNamesItsNumberedFile) {
    // A plain file under the folder's name keeps the folder from being created, so writing the
    // page fails on any platform.
    navo::test::writeFileBytes(root / "Html_Out", "a file where the folder belongs");
    navo::HTML_REPORT(out, {}, summary, noon());
    EXPECT_EQ(prompter.last().text,
              "Rapor oluşturulamadı: \r\n" + (root / "Html_Out" / "Rapor_20261212_1200.html").string());
    // Frees the name again, so that the PDF report below can write its page and fail at the
    // conversion instead.
    std::filesystem::remove(root / "Html_Out");

    FakeConverter broken(true, false);
    out.pdfConverters = {&broken};
    std::filesystem::create_directory(root / "PDF_Out");
    // Only the PDF folder holds the plain name, yet the new report must move on to _2: a number
    // used for the output file counts as taken even when no page has it. The earlier PDF must keep
    // its bytes through the failed run.
    navo::test::writeFileBytes(root / "PDF_Out" / "Rapor_20261212_1200.pdf", "%PDF earlier");
    navo::PDF_REPORT(out, {}, summary, noon());
    EXPECT_EQ(prompter.last().text,
              "Rapor oluşturulamadı: " + (root / "PDF_Out" / "Rapor_20261212_1200_2.pdf").string());
    EXPECT_EQ(navo::test::readFileBytes(root / "PDF_Out" / "Rapor_20261212_1200.pdf"), "%PDF earlier");
}

TEST_F(PageOutputTest, PdfReportWithoutConverterWarnsWithThePdfPath) {
    navo::PDF_REPORT(out, {}, summary, noon());
    EXPECT_TRUE(opener.opened.empty());
    // The report's own warning, with the path, comes second, after another message.
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[1].caption, "Uyarı...");
    EXPECT_EQ(prompter.messages[1].text,
              "Rapor oluşturulamadı: " + (root / "PDF_Out" / "Rapor_20261212_1200.pdf").string());
}

TEST_F(PageOutputTest, HtmlReportOpensThePage) {
    navo::HTML_REPORT(out, {}, summary, noon());
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], root / "Html_Out" / "Rapor_20261212_1200.html");
}

TEST_F(PageOutputTest, AViewerThatCannotStartIsToldWithTheFileName) {
    // The page is still made; only its viewer fails to start, so the message gives the path for
    // the user to open by hand.
    opener.starts = false;
    navo::HTML_REPORT(out, {}, summary, noon());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().caption, "Uyarı...");
    EXPECT_EQ(prompter.last().text, (root / "Html_Out" / "Rapor_20261212_1200.html").string() +
                                        "\n\nBu dosyayı gösterecek program başlatılamadı!");
}

TEST_F(PageOutputTest, SpreadsheetFileWrapsThePage) {
    const auto html = root / "p.html";
    // The page's own opening <html> and closing tags give way to those of the wrapper, and each
    // <img gains a fixed width and height. The ş shows that UTF-8 text passes through unchanged.
    navo::test::writeFileBytes(html, "<html>\r\n<img src=a><img src=b>\r\nş\r\n</body></html>");
    ASSERT_TRUE(navo::HTMLTOEXCELWITHLOGOOPTIMIZED(prompter, html, root / "p.xls"));
    EXPECT_EQ(navo::test::readFileBytes(root / "p.xls"),
              "<html><head><meta http-equiv='Content-Type' content='text/html; charset=utf-8'>\r\n"
              "<style>th{font-weight:bold;border:1px solid black;padding:2px;}td{border:1px solid black;"
              "padding:2px;}</style>\r\n"
              "</head><body>\r\n"
              "<img width='60' height='40' src=a><img width='60' height='40' src=b>\r\n"
              "ş\r\n"
              "</body></html>\r\n");
    EXPECT_EQ(prompter.last().text, "Excel'i açarken 'Evet' deyin, uyumsuzluk sorun olmayacak");
    // A source page that cannot be read must fail before an empty spreadsheet file is left behind.
    EXPECT_FALSE(navo::HTMLTOEXCELWITHLOGOOPTIMIZED(prompter, root / "none.html", root / "q.xls"));
    EXPECT_FALSE(std::filesystem::exists(root / "q.xls"));
}

// Every element the spreadsheet file opens, in order, with its closing tag: html, head, body and the
// tables; false at the first that is closed out of turn or left open.
bool elementsNest(const std::string& document, std::size_t* htmlCount) {
    // Names of the elements still open, innermost last. A closing tag has to match the last one.
    std::vector<std::string> open;
    *htmlCount = 0;
    for (std::size_t at = document.find('<'); at != std::string::npos; at = document.find('<', at + 1)) {
        const bool closing = document.compare(at + 1, 1, "/") == 0;
        // The name starts after "<" or "</". For "</table>" at 0 it runs from 2 up to 7, giving
        // "table".
        const std::size_t nameAt = at + (closing ? 2 : 1);
        std::size_t nameEnd = nameAt;
        // The cast is needed because isalpha is undefined for negative values, which the bytes of
        // Turkish letters can be where char is signed.
        while (nameEnd < document.size() && std::isalpha(static_cast<unsigned char>(document[nameEnd])))
            ++nameEnd;
        const std::string name = document.substr(nameAt, nameEnd - nameAt);
        // Tags such as img and meta have no closing tag and would stay on the stack for good.
        // "<!DOCTYPE" yields an empty name and is passed over here too.
        if (name != "html" && name != "head" && name != "body" && name != "table") continue;
        if (!closing) {
            *htmlCount += name == "html";
            open.push_back(name);
        } else if (open.empty() || open.back() != name) {
            // On this early return the count covers only the html tags met so far.
            return false;
        } else {
            open.pop_back();
        }
    }
    return open.empty();
}

TEST_F(PageOutputTest, TheSpreadsheetFileOfAReportPageIsOneDocument) {
    navo::ReportPageInput in;
    in.rationFileBase = "SUT INEGI";
    const std::string page = navo::buildReportPage(in, {}, "12/12/2026", "");
    const auto html = root / "rapor.html";
    navo::test::writeFileBytes(html, page);
    ASSERT_TRUE(navo::HTMLTOEXCELWITHLOGOOPTIMIZED(prompter, html, root / "rapor.xls"));
    const std::string sheet = navo::test::readFileBytes(root / "rapor.xls");
    std::size_t htmlCount = 0;
    EXPECT_TRUE(elementsNest(sheet, &htmlCount)) << sheet;
    EXPECT_EQ(htmlCount, 1u) << sheet;
    EXPECT_EQ(sheet.find("<!DOCTYPE"), std::string::npos);
    // The page's own styles are in the one head, and its body is all there.
    const std::size_t headEnd = sheet.find("</head>");
    // A style that is missing gives npos, the largest value, so the comparison fails for it as
    // well.
    EXPECT_LT(sheet.find("table.section"), headEnd);
    // 6 is the length of "<body>", so the slice starts just behind the tag.
    const std::size_t bodyAt = page.find("<body>") + 6;
    std::string body = page.substr(bodyAt, page.find("</body>") - bodyAt);
    // Line breaks at the start of the body are left out of the comparison, so they need not match
    // those the wrapper puts after its own <body>.
    body.erase(0, body.find_first_not_of("\r\n"));
    EXPECT_NE(sheet.find(body.substr(0, 200)), std::string::npos);
}

TEST_F(PageOutputTest, ExcelReportOpensTheSpreadsheetFile) {
    navo::EXCEL_REPORT(out, {}, summary, noon());
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], root / "Excel_Out" / "Rapor_20261212_1200.xls");
}

TEST_F(PageOutputTest, ExcelReportThatCannotBeWrittenWarnsWithTheFileOnItsOwnLine) {
    navo::test::writeFileBytes(root / "Excel_Out", "a file where the folder belongs");
    navo::EXCEL_REPORT(out, {}, summary, noon());
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(prompter.last().text,
              "Rapor oluşturulamadı: \r\n" + (root / "Excel_Out" / "Rapor_20261212_1200.xls").string());
}

TEST(BrowserPdf, InstalledBrowserPrintsThePage) {
    const auto browsers = navo::BrowserPdfConverter::installedBrowsers();
    // Skips rather than fails, as a build machine need not have a browser.
    if (browsers.empty()) GTEST_SKIP() << "no Chromium-family browser installed";
    navo::test::TempDir dir;
    navo::test::writeFileBytes(dir / "p.html", "<html><body><h4>RAPOR</h4></body></html>");
    navo::BrowserPdfConverter converter(browsers.front());
    ASSERT_TRUE(converter.convert(dir / "p.html", dir / "p.pdf"));
    // With a start position of 0, rfind can match only at the very beginning, so this tests the
    // prefix without searching the whole file.
    EXPECT_EQ(navo::test::readFileBytes(dir / "p.pdf").rfind("%PDF", 0), 0u);
}
