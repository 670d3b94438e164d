// The NASEM 2021 model's commands in the shell's registry: `NASEMSIMULAT` shows the animal-description
// dialog over the main window and reads nothing back; `NASEMSAMFEED` opens the evaluation window, whose
// own commands are registered with it.
#pragma once

namespace navo {

class CommandRegistry;
class WindowHost;

// Gives the NASEM commands their actions in the registry.
void registerNasemCommands(CommandRegistry& registry);

// `NASEMSIMULAT`: the animal-description dialog, shown modally over the host's main window.
void showNasemAnimalDialog(WindowHost& host);

}  // namespace navo
