// The menu layouts of the nutrient, nutrient-ratio and feed x nutrient matrix windows (`BM_GIRMENU`,
// `BMO_GIRMENU`, `AMAT_GIRMENU`) with their toolbars and the context menus of their grids, for the
// windows to return from their WindowMenu methods. The feed and feed-group windows keep theirs beside
// them. Keys come from the commands each window registers (CUT Ctrl+X, ... as registerEntryCommands
// gives them; the matrix window registers CUT, COPY and PASTE without keys and GOTOP and GOBOTTOM with
// Ctrl+Home and Ctrl+End); items that start disabled are the commands registered so.
#pragma once

#include <vector>

#include "ui/app/command_registry.h"

namespace navo {

// `BM_GIRMENU` and its toolbar; `BM_CON_MENU`.
const std::vector<MenuEntry>& nutrientWindowMenu();
const std::vector<ToolbarEntry>& nutrientWindowToolbar();
const std::vector<MenuEntry>& nutrientContextMenu();

// `BMO_GIRMENU` and its toolbar; `BMO_CONT_MENU`.
const std::vector<MenuEntry>& ratioWindowMenu();
const std::vector<ToolbarEntry>& ratioWindowToolbar();
const std::vector<MenuEntry>& ratioContextMenu();

// `AMAT_GIRMENU` and its toolbar; `AM_CONT_MENU`.
const std::vector<MenuEntry>& matrixWindowMenu();
const std::vector<ToolbarEntry>& matrixWindowToolbar();
const std::vector<MenuEntry>& matrixContextMenu();

}  // namespace navo
