// The optimal-solution reports of a finished solve: the detailed report (chosen feeds, feeds left out
// with their entry prices, the limits with their shadow prices) and the summary report (the feeds of
// the solution, split into roughages and concentrates for a registered ration). Each is a UTF-8 text
// of fixed-width lines (CR LF, 100 characters, widths counted in characters) and fills the
// report-summary tables from which the HTML, PDF and spreadsheet forms are built.
#pragma once

#include <array>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/optimiser/optimiser.h"
#include "core/reports/ration_report_text.h"
#include "core/reports/report_parameters.h"
#include "core/reports/report_summary.h"
#include "core/reports/text_report.h"

namespace navo {

struct Folders;
struct FarmState;
struct Settings;
class RationProblem;
class RoughageSource;

// Everything a report takes besides the solve itself.
struct OptimalReportInput {
    ReportParameters parameters;
    std::vector<std::string> header;  // farm and ration lines of the register; empty when unknown
    bool registered = false;          // the ration file has a register record: roughages split out
    std::vector<std::string> roughageList;
    // Per feed column, the key the roughage list holds (the INRA code in that nutrient system); empty:
    // the feed names are compared.
    std::vector<std::string> feedKeys;
    // Per feed column, the label of its feed row, trimmed (in INRA rations the code and the name): the
    // text lines and the table rows of an INRA ration name the feeds by it.
    std::vector<std::string> feedLabels;
    // The settings' choice of the reference matrix as the data source (else the ration file's own
    // values); an INRA summary says when the file's values were solved.
    bool readyMatrixSource = false;
    std::vector<std::string> animalDesc;
    std::vector<std::string> nutrientNames, nutrientUnits;  // the ration's, parallel
    // The limits of the ration's nutrient rows as it holds them, unscaled (rationNutrientLimits): the
    // limit part prints a nutrient's required value from them; empty: from the programme's scaled copy.
    std::vector<Limits> nutrientLimits;
    std::filesystem::path rationFile;  // the open ration file
    std::array<bool, 6> sectionFlags{true, true, true, true, true, true};
    std::string date;  // "dd/mm/yyyy"
    std::string time;  // "hh:mm:ss"
};

// The fixed value, lower and upper limit of each nutrient row of the ration, as numbers.
std::vector<Limits> rationNutrientLimits(const RationProblem& problem);

// The report's text; fills `summary` (detail form: sections 1 to 6, the cost line and the feed
// counts).
std::string detailedReportText(const SolveOutcome& solve, const OptimalReportInput& in,
                               ReportSummary& summary);
// The summary report's text; fills `summary` (summary form: section 1 and the cost line).
std::string summaryReportText(const SolveOutcome& solve, const OptimalReportInput& in,
                              ReportSummary& summary);

// The report step of the optimiser's report mode: asks the parameters, takes the farm and ration
// header and the register record of the open ration, writes the detailed or summary report beside the
// ration file and remembers it as the last report. A write that fails says so and returns false,
// leaving the last report as it was.
class OptimalReportWriter final : public OptimiserReport {
  public:
    // Without a roughage source, or when it cannot give the list, the chosen feeds are not split.
    using Context = RationReportContext;

    explicit OptimalReportWriter(Context context) : c_(std::move(context)) {}

    // Asks the report parameters; false when the user cancelled.
    bool askParameters() override;
    // Writes the report of the solve beside the ration file; false when it could not be written.
    bool write(const SolveOutcome& solve) override;

    const std::optional<ReportParameters>& parameters() const { return parameters_; }
    // The file the last write went to (whether or not it succeeded).
    const std::filesystem::path& reportFile() const { return file_; }

  private:
    Context c_;
    std::optional<ReportParameters> parameters_;
    std::filesystem::path file_;
};

}  // namespace navo
