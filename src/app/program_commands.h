// The program's composition root: the one place that knows every window. It gathers the commands of the
// shell and of every window class into one registry.
#pragma once

#include "ui/common/command_registry.h"

namespace navo {

// Every area's commands: the shell's own and each window class's. A new window adds its registration
// function to this list.
const CommandRegistry& programCommands();

}  // namespace navo
