// The commands of the nutrient, nutrient-ratio and matrix windows: the shell's commands that open them,
// and each window's own commands for its menus, toolbar and keys.
#pragma once

namespace navo {

class CommandRegistry;
class WindowHost;

void registerNutrientSideWindowCommands(CommandRegistry& registry);

// The shell's commands `BM_GIRIS`, `BMO_GIRIS` and `AMAT_GIRIS`: open the window by the child-window
// pattern, with the decimals of the ration's own library read first.
void openNutrientWindow(WindowHost& host);
void openRatioWindow(WindowHost& host);
void openMatrixWindow(WindowHost& host);

}  // namespace navo
