/*
 * Ties the NASEM 2021 commands to the shared registry: the animal dialog is opened from here as a
 * modal stack object, and the evaluation window registers its own commands through
 * registerNasemWindowCommands().
 */
#include "ui/nutrition/nasem/nasem_commands.h"

#include "core/app/session.h"
#include "ui/common/command_registry.h"
#include "ui/common/window_host.h"
#include "ui/nutrition/nasem/nasem_animal_dialog.h"
#include "ui/nutrition/nasem/nasem_window.h"

namespace navo {

void showNasemAnimalDialog(WindowHost& host) {
    // The dialog gets the session's own problem, not a copy; null tells it that no ration is open.
    RationProblem* problem = host.rationOpen() ? &host.session().problem : nullptr;
    NasemAnimalDialog dialog(host.dialogParent(), host.prompter(), problem);
    dialog.exec();
}

void registerNasemCommands(CommandRegistry& r) {
    // No menu item or button sends it.
    r.add(kShellOwner, {.id = "NASEMSIMULAT",
                        .caption = "NASEM 2021 Hayvan Tanımı",
                        .enabled = [](const CommandState&) -> std::optional<bool> { return true; },
                        .run = [](CommandContext& c) { showNasemAnimalDialog(c.host); }});
    registerNasemWindowCommands(r);
}

}  // namespace navo
