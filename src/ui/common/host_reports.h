// The optimal-solution report as the program's windows write it: the parameters asked through the
// host's dialog, the report written beside the open ration file.
#pragma once

#include <memory>
#include <optional>

#include "core/optimiser/optimiser.h"
#include "core/reports/report_parameters.h"

namespace navo {

class Prompter;
class WindowHost;

// The report parameters asked through the host's dialog.
class ShellReportQuestion final : public ReportParameterQuestion {
  public:
    explicit ShellReportQuestion(WindowHost& host) : host_(host) {}
    std::optional<ReportParameters> ask() override;

  private:
    WindowHost& host_;
};

// The optimal-solution report of the host: the parameters from its dialog, the report written beside
// the open ration file.
std::unique_ptr<OptimiserReport> makeShellOptimalReport(WindowHost& host, Prompter& prompter);

}  // namespace navo
