#include "ui/common/host_reports.h"

#include "core/app/session.h"
#include "core/ration/library_reads.h"
#include "core/reports/optimal_report.h"
#include "ui/common/window_host.h"

namespace navo {

namespace {

class ShellOptimalReport final : public OptimiserReport {
  public:
    ShellOptimalReport(WindowHost& host, Prompter& prompter)
        : question_(host),
          roughage_(host.libraryServers()),
          writer_(OptimalReportWriter::Context{prompter,
                                               question_,
                                               host.session().problem,
                                               &roughage_,
                                               host.session().folders,
                                               host.session().farm,
                                               host.session().settings,
                                               host.rationFile(),
                                               host.session().lastReport,
                                               host.session().reportSummary,
                                               host.session().cReportFarmTitle,
                                               host.session().lRoughageSplit,
                                               {}}) {}
    bool askParameters() override { return writer_.askParameters(); }
    bool write(const SolveOutcome& outcome) override { return writer_.write(outcome); }

  private:
    ShellReportQuestion question_;
    // The roughage list of a registered ration comes from the farm's library.
    LibraryRoughageSource roughage_;
    OptimalReportWriter writer_;
};

}  // namespace

std::optional<ReportParameters> ShellReportQuestion::ask() {
    return host_.askReportParameters();
}

std::unique_ptr<OptimiserReport> makeShellOptimalReport(WindowHost& host, Prompter& prompter) {
    return std::make_unique<ShellOptimalReport>(host, prompter);
}

}  // namespace navo
