#include "ui/reports/qt_pdf_converter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/reports/html_report.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace {
std::string commandOutput(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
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
    std::tm now{};
    now.tm_year = 126;
    now.tm_mday = 1;
    auto page = navo::RAPORHTMLOLUSTUR(prompter, root.path(), in, summary, now);
    ASSERT_TRUE(page);

    navo::QtPdfConverter converter;
    const auto pdf = root / "r.pdf";
    ASSERT_TRUE(converter.convert(*page, pdf));
    std::ifstream file(pdf, std::ios::binary);
    std::string head(4, '\0');
    file.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");

    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext not installed";
    const std::string text = commandOutput("pdftotext -enc UTF-8 '" + pdf.string() + "' -");
    EXPECT_NE(text.find("HAYVAN TANIMI"), std::string::npos) << text;
    EXPECT_NE(text.find("Süt ineği"), std::string::npos) << text;
    EXPECT_NE(text.find("Rasyon maliyeti 5.687"), std::string::npos) << text;
}

TEST(QtPdfConverter, MissingPageFails) {
    navo::test::TempDir root;
    navo::QtPdfConverter converter;
    EXPECT_FALSE(converter.convert(root / "none.html", root / "r.pdf"));
    EXPECT_FALSE(std::filesystem::exists(root / "r.pdf"));
}
