// The shell's NRC requirement-report commands: `NRCSIMULAT` (menu Rapor), `NRC_NUT_REQ_REP` (the
// navigation bar, which closes the child windows first), `NRESTOFDC` and `NRESTOFDC01` (the NRC 1989 and
// 2001 dairy reports) and `NRESTOFBC` (the NRC 2000 beef report); and the NRC models run with their Qt
// dialogs for the nutrient windows.
#pragma once

namespace navo {

class CommandRegistry;
class WindowHost;

// Gives the five commands their actions in the shell's registry, and plugs the NRC choice and the NRC
// 1989 and 2001 dairy and NRC 2000 beef models into the registry's requirement models.
void registerNrcCommands(CommandRegistry& registry);

// Shows "Tahmin Modeli Seçimi" over the shell and runs the chosen model's report.
void runNrcReportChoice(WindowHost& host, bool closeChildrenFirst);

}  // namespace navo
