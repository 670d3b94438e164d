// The page-like report viewers: the HTML page opened in the desktop's browser, its PDF print and its
// spreadsheet copy, each written under the data root with the report's time stamp.
#pragma once

#include <ctime>
#include <filesystem>
#include <vector>

#include "core/common/progress.h"
#include "core/common/prompter.h"
#include "core/reports/html_report.h"
#include "core/reports/report_summary.h"

namespace navo {

// Opens a file with the program the desktop associates with its type.
class DesktopOpener {
  public:
    virtual ~DesktopOpener() = default;
    // False when no program could be started for the file.
    virtual bool open(const std::filesystem::path& file) = 0;
};

// Opens a report file; when no viewer could be started, says so in a message that names the file.
bool openReportFile(Prompter& prompter, DesktopOpener& opener, const std::filesystem::path& file);
// The message shown when no viewer could be started for the file.
std::string viewerNotStartedText(const std::filesystem::path& file);

// Turns an HTML page into a PDF file.
class PdfConverter {
  public:
    virtual ~PdfConverter() = default;
    virtual bool available() const = 0;
    // True when a non-empty PDF was written at `pdf`.
    virtual bool convert(const std::filesystem::path& html, const std::filesystem::path& pdf) = 0;
};

struct ReportOutput {
    Prompter& prompter;
    Progress& notice;  // the notice box shown while the PDF is made
    DesktopOpener& opener;
    std::filesystem::path dataRoot;
    std::vector<PdfConverter*> pdfConverters;  // tried in order until one succeeds
};

// Tries the converters in order; "HATA: PDF oluşturulamadı" when none made the file.
bool CONVERTWITHANYBROWSER(ReportOutput& out, const std::filesystem::path& html,
                           const std::filesystem::path& pdf);

// Writes the page as a spreadsheet file: one HTML document with the spreadsheet's head (its character
// set and cell borders, then the page's own styles) and the page's body, its pictures sized for a cell;
// false when the page cannot be read or the file cannot be written.
bool HTMLTOEXCELWITHLOGOOPTIMIZED(Prompter& prompter, const std::filesystem::path& html,
                                  const std::filesystem::path& xls);

// The shell's page viewers for a ration report that was just written.
void HTML_REPORT(ReportOutput& out, const ReportPageInput& in, const ReportSummary& summary,
                 const std::tm& now);
void PDF_REPORT(ReportOutput& out, const ReportPageInput& in, const ReportSummary& summary,
                const std::tm& now);
void EXCEL_REPORT(ReportOutput& out, const ReportPageInput& in, const ReportSummary& summary,
                  const std::tm& now);

}  // namespace navo
