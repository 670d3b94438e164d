// The commands of the nutrient, nutrient-ratio and matrix windows: the shell's commands that open them
// (`BM_GIRIS`, `BMO_GIRIS` and `AMAT_GIRIS`, by the child-window pattern, with the decimals of the
// ration's own library read first), and each window's own commands for its menus, toolbar and keys.
#pragma once

namespace navo {

class CommandRegistry;

void registerNutrientSideWindowCommands(CommandRegistry& registry);

}  // namespace navo
