// The HTML page of a ration report, built from the report-summary tables, and the time-stamped
// names of report files.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/prompter.h"
#include "core/reports/report_summary.h"

namespace navo {

// The Turkish letters and "§" written as HTML character references.
std::string TURKCETOENTITY(std::string_view text);
// Text made safe for HTML: "&", "<", ">" and '"' escaped, then the Turkish letters as references.
std::string htmlText(std::string_view text);

// "yyyymmdd_hhmm" of one reading of the clock.
std::string MAKETIMESTAMP(const std::tm& now);
// base + "_" + stamp + "." + ext, the extension in lower case.
std::string MAKEREPORTFILENAME(std::string_view base, std::string_view ext, const std::tm& now);

// The largest report page read back to make a PDF or a spreadsheet of it; the program's pages are far
// smaller.
inline constexpr std::uint64_t kMostReportPageBytes = 64ull << 20;

// A folder a report is written into and the extension its file takes there (".html").
struct ReportPlace {
    std::filesystem::path folder;
    std::string ext;
};
// The first of `name`, `name`_2, `name`_3, ... that no file (a link or a folder included) of any of
// `places` bears with that place's extension: a new report never replaces an earlier one.
std::string freeReportName(std::string_view name, const std::vector<ReportPlace>& places);
// The page of a new report: "Rapor_<stamp>.html" in <dataRoot>/Html_Out, or "Rapor_<stamp>_2.html", ...
// when that name is taken there or, with their extensions, in `alsoIn` (the folders of the files made
// from the page), so that the page and every file made from it are new and share one name.
std::filesystem::path newReportPage(const std::filesystem::path& dataRoot, const std::tm& now,
                                    const std::vector<ReportPlace>& alsoIn = {});
// The numbers of characters 1-2, 4-5 and 7-8 of a time text "hh:mm:ss"; 0 when they are not digits.
int HOUR(std::string_view time);
int MINUTE(std::string_view time);
int SECOND(std::string_view time);

// Everything a report page shows besides the summary tables.
struct ReportPageInput {
    std::string program = "NAVO_Qvz S 2.7";
    std::string title;                    // the farm title; a general title when empty
    std::vector<std::string> animalDesc;  // animal-description lines
    std::string rationFileBase;           // the open ration file's name without folder and extension
    bool manualReport = false;            // a manual-ration report (no optimiser notes)
};

// The general title shown when the farm has none.
inline constexpr std::string_view kGeneralReportTitle = "OPTİMAL & MANUEL RASYON HAZIRLAMA PROGRAMI";

// The whole page text (CR LF line ends). `date` is "dd/mm/yyyy"; `logo` the logo image's path, or
// empty for a page without a logo.
std::string buildReportPage(const ReportPageInput& in, const ReportSummary& summary, std::string_view date,
                            const std::filesystem::path& logo);

// Builds the page and writes it at `page` (`newReportPage`; its folder created when missing), with the
// logo <dataRoot>/Logo_In/OLogox.png when that file exists.
// Returns the page's path, or nothing after the message "Rapor kaydedilemedi!".
std::optional<std::filesystem::path> RAPORHTMLOLUSTUR(Prompter& prompter,
                                                      const std::filesystem::path& dataRoot,
                                                      const std::filesystem::path& page,
                                                      const ReportPageInput& in, const ReportSummary& summary,
                                                      const std::tm& now);

// "dd/mm/yyyy".
std::string reportDate(const std::tm& now);

}  // namespace navo
