// The report-summary tables: a ration report's content as small tables of text cells, filled beside
// the fixed-width text so that the HTML, PDF and spreadsheet forms can be built from them.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace navo {

// Whether a report's mix of feeds is a ration the limits were met by.
enum class ReportMix {
    Solution,     // an optimum, or a manual ration
    NotASolution  // the mix of a solve that found no optimum
};

struct ReportSummary {
    using Row = std::vector<std::string>;
    using Rows = std::vector<Row>;
    static constexpr int kSections = 6;

    // Section k (0-based here): 0 feeds of the solution, 1 feeds left out, 2 nutrient limits,
    // 3 ratio limits, 4 feed limits in percent, 5 feed-group limits in percent.
    std::array<Rows, kSections> aReportSummaryHeads;
    std::array<Rows, kSections> aReportSummaryRows;
    int nReportSummaryMode = 0;  // 1 summary form, 0 detail form
    std::string cReportCostLine;
    int nReportChosenFeeds = 0;   // feeds that entered the solution
    int nReportProblemFeeds = 0;  // feeds of the solved problem
    // The status lines of the report, as the text report words them (the status first, then its
    // notes): a solve without an optimum, or one whose feeds lack values its limits count on, and a
    // manual ration whose feeds lack them; empty when there is nothing to say.
    std::vector<std::string> aSolveStatusLines;
    // The lines under the nutrient table (section 2): a manual ration's totals above their upper limits
    // and its ratios, feeds and groups outside their limits.
    std::vector<std::string> aNutrientNotes;
    // Whether the report's mix is a ration: a solve without an optimum heads its mix as none.
    ReportMix reportMix = ReportMix::Solution;
};

// The heading of the solution's table when the solve found no optimum.
inline constexpr const char* kNotASolutionHeading = "MEVCUT ÇÖZÜM: (geçerli çözüm değildir)";

// Starts a new report's tables: `summary` selects the summary form; clears the status lines and the
// nutrient notes and takes the mix for a solution. Leaves the cost line and counts.
void SETOZET(ReportSummary& s, bool summary);

}  // namespace navo
