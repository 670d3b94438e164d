// The shell's commands, registered by area into the command registry, and the enabling rules they share.
// programCommands() (program_commands.cpp) gathers every area's registration.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "core/app/session.h"
#include "core/common/prompter.h"
#include "core/optimiser/optimiser.h"
#include "core/reports/report_parameters.h"
#include "ui/app/command_registry.h"

namespace navo {

// On while a ration file is open.
std::optional<bool> whenRationOpen(const CommandState& state);
// On while the open ration has at least two feeds and two nutrients.
std::optional<bool> whenFeedsAndNutrients(const CommandState& state);
// On while the open ration's matrix can be solved.
std::optional<bool> whenSolvable(const CommandState& state);

// The folder of the farm's tables; the data root before a farm is chosen.
std::filesystem::path farmTablesFolder(const Session& session);

// The ration files, farms, users, settings, help, the reference matrices and the MDI arrangement.
void registerShellCommands(CommandRegistry& registry);
// The entry windows of the open ration (their windows give them their actions).
void registerEntryWindowCommands(CommandRegistry& registry);
// The solution, the sample-ration windows, the list and requirement reports and the report viewer.
void registerReportCommands(CommandRegistry& registry);

// The report parameters asked through the shell's dialog.
class ShellReportQuestion final : public ReportParameterQuestion {
  public:
    explicit ShellReportQuestion(SSHELLWINDOW& shell) : shell_(shell) {}
    std::optional<ReportParameters> ask() override;

  private:
    SSHELLWINDOW& shell_;
};

// The optimal-solution report of the shell: the parameters from the shell's dialog, the report written
// beside the open ration file.
std::unique_ptr<OptimiserReport> makeShellOptimalReport(SSHELLWINDOW& shell, Prompter& prompter);

}  // namespace navo
