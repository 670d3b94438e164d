// The program's composition root: the one place that knows every window. It gathers the commands of the
// shell and of every window class into one registry, with the requirement models that the model areas
// plug in beside their commands.
#pragma once

#include "ui/common/command_registry.h"

namespace navo {

// Every area's commands: the shell's own and each window class's, and the requirement models. A new
// window adds its registration function to this list.
const CommandRegistry& programCommands();

}  // namespace navo
