// The shell's commands, registered by area into the command registry. The program's composition root
// (src/app/program_commands.cpp) gathers every area's registration.
#pragma once

#include "ui/common/command_registry.h"

namespace navo {

class SSHELLWINDOW;

// The shell a command of the shell's own runs on.
SSHELLWINDOW& shellOf(CommandContext& context);
const SSHELLWINDOW& shellOf(const WindowHost& host);

// The ration files, farms, users, settings, help, the reference matrices and the MDI arrangement.
void registerShellCommands(CommandRegistry& registry);
// The entry windows of the open ration (their windows give them their actions).
void registerEntryWindowCommands(CommandRegistry& registry);
// The solution, the sample-ration windows, the list and requirement reports and the report viewer.
void registerReportCommands(CommandRegistry& registry);

}  // namespace navo
