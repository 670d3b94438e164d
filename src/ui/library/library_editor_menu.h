// The menu layouts of the feed-library editor: the menu bar `STANDARDSHELLMENU` with its toolbar, and
// the context menu `DW_CONT_MENU`. The items name commands of the registry.
#pragma once

#include <vector>

#include "ui/common/command_registry.h"

namespace navo {

const std::vector<MenuEntry>& STANDARDSHELLMENU();
const std::vector<ToolbarEntry>& STANDARDSHELLMENU_TOOLBAR();
const std::vector<MenuEntry>& DW_CONT_MENU();

}  // namespace navo
