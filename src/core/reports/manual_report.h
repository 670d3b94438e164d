// The reports of a hand-composed (manual) ration: the detailed report (producer or file block, cost,
// the feeds split into roughages and concentrates with their share of the dry matter, mixing result
// and herd amount, and the nutrient table of computed, required and difference) and the summary report
// (the feed table without prices, named by the ration's register code). Each is a UTF-8 text of
// 100-column lines with CR LF and fills the report-summary tables of the HTML, PDF and spreadsheet forms.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/ration/nutrient_system.h"
#include "core/reports/manual_ration.h"
#include "core/reports/ration_report_text.h"
#include "core/reports/report_parameters.h"
#include "core/reports/report_summary.h"
#include "core/reports/text_report.h"

namespace navo {

// Everything a manual ration report reads: the window's rows after a computation and the report data.
struct ManualReportInput {
    ReportParameters parameters;
    std::vector<std::string> header;        // the producer lines of the register; empty when unknown
    std::vector<std::string> roughageList;  // trimmed names (nutrient system 1) or INRA codes of roughages
    std::vector<std::string> animalDesc;
    NutrientSystem nutrientSystem = NutrientSystem::Base;
    std::filesystem::path rationFile;  // the open ration file
    ReportStamp stamp;
    std::vector<ManualColumn> columns;
    std::vector<ManualFeed> feeds;
    ManualRow requirement;
    ManualRow upper;              // the upper limits (manualUpperLimitRow)
    ManualRationResult result;    // a computation of these feeds
    ValuesMissing valuesMissing;  // what the feeds lack of the values the limits count on
};

// The detailed report's text; fills `summary` (detail form: sections 1 and 3, the cost line, the lines
// that name the values missing and the lines under the nutrients that name the totals above their upper
// limits and the ratios, feeds and groups outside their limits).
std::string manualDetailedReportText(const ManualReportInput& in, ReportSummary& summary);
// The summary report's text; fills `summary` (summary form: section 1, the cost line, the lines that name
// the values missing).
std::string manualSummaryReportText(const ManualReportInput& in, ReportSummary& summary);

// What the report command works with. Without a roughage source (or a library to give the list) every
// feed is a concentrate.
using ManualReportContext = RationReportContext;

struct ManualReportRun {
    // The computation the report was made from (its refusal when it was refused).
    ManualRationResult result;
    bool written = false;  // the report file was written
};

// The report command: computes the ration from the problem (`earlierDryMatter` keeps the dry matter of
// out-of-stock feeds), takes the producer lines, asks the parameters and writes the detailed or summary
// report beside the ration file (or into the report folder for WordPad). A refused computation is told
// and a cancelled question ends the command; neither writes anything. Values the limits count on that
// the feeds lack are named before the question, and in the report.
ManualReportRun MAN_RAPORAL(ManualReportContext& context, const std::vector<std::string>& earlierDryMatter);

}  // namespace navo
