#include "ui/windows/nutrient_side_commands.h"

#include "ui/app/command_registry.h"
#include "ui/app/shell_window.h"
#include "ui/windows/matrix_window.h"
#include "ui/windows/nutrient_window.h"
#include "ui/windows/ratio_window.h"

namespace navo {

namespace {

// Gives the shell's command `id` (registered with its caption, key and enabling) its action.
void runShellCommand(CommandRegistry& r, const char* id, void (*open)(SSHELLWINDOW&)) {
    const Command* registered = r.find(kShellOwner, id);
    if (!registered) return;
    Command c = *registered;
    c.run = [open](CommandContext& context) { open(context.shell); };
    r.add(kShellOwner, std::move(c));
}

template <typename Window>
void openWindow(SSHELLWINDOW& shell, const char* name) {
    // The decimals of typed values come from the ration's own library, read as the grid is built.
    shell.GETBMDESC();
    shell.openChildWindow(
        name, [&shell] { return new Window(shell.session(), shell.prompter()); },
        SSHELLWINDOW::ChildShow::Tiled);
}

}  // namespace

void openNutrientWindow(SSHELLWINDOW& shell) {
    openWindow<BBM_GIR_WIN>(shell, "BBM_GIR_WIN");
}

void openRatioWindow(SSHELLWINDOW& shell) {
    openWindow<BBMO_GIR_WIN>(shell, "BBMO_GIR_WIN");
}

void openMatrixWindow(SSHELLWINDOW& shell) {
    openWindow<BAMAT_GIR_WIN>(shell, "BAMAT_GIR_WIN");
}

void registerNutrientSideWindowCommands(CommandRegistry& r) {
    runShellCommand(r, "BM_GIRIS", openNutrientWindow);
    runShellCommand(r, "BMO_GIRIS", openRatioWindow);
    runShellCommand(r, "AMAT_GIRIS", openMatrixWindow);
}

}  // namespace navo
