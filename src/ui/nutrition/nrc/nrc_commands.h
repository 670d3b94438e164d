// The shell's NRC requirement-report commands: `NRCSIMULAT` (menu Rapor), `NRC_NUT_REQ_REP` (the
// navigation bar, which closes the child windows first), `NRESTOFDC` and `NRESTOFDC01` (the NRC 1989 and
// 2001 dairy reports) and `NRESTOFBC` (the NRC 2000 beef report); and the NRC models run with their Qt
// dialogs for the nutrient windows.
#pragma once

#include <optional>

#include "core/nutrition/model_run.h"

class QWidget;

namespace navo {

class CommandRegistry;
class WindowHost;

// Gives the four commands their actions in the shell's registry, and plugs the NRC choice and the NRC
// 1989 and 2001 dairy models into the nutrient windows' requirement commands.
void registerNrcCommands(CommandRegistry& registry);

// Shows "Tahmin Modeli Seçimi" over the shell and runs the chosen model's report.
void runNrcReportChoice(WindowHost& host, bool closeChildrenFirst);
// `NRESTOFDC`: closes the child windows and runs the NRC 1989 dairy model in report mode.
void runNrc89Report(WindowHost& host);

// `NRESTOFBC`: closes the child windows and runs the NRC 2000 beef model in report mode.
void runBeefReport(WindowHost& host);
// The NRC 2000 beef model run with its dialogs over `owner`.
std::optional<RequirementSet> runBeefWithDialogs(QWidget* owner, Prompter& prompter,
                                                 ModelRunContext& context);
// `NRESTOFDC01`: closes the child windows and runs the NRC 2001 dairy model in report mode.
void runNrc2001Report(WindowHost& host);
// The NRC 2001 dairy model run with its dialog over `owner` (mode 1: the set to hand to
// transferRequirements, or nothing when cancelled).
std::optional<RequirementSet> runNrc2001WithDialog(QWidget* owner, Prompter& prompter,
                                                   ModelRunContext& context);

// The NRC 1989 dairy model run with its dialogs over `owner` (mode 1 for a nutrient window: the set to
// hand to transferRequirements, or nothing when cancelled).
std::optional<RequirementSet> runNrc89WithDialogs(QWidget* owner, Prompter& prompter,
                                                  ModelRunContext& context);

}  // namespace navo
