// Where the shell's commands are shown: the layout of `EMPTYSHELLMENU` (submenus, separators and the
// item number and command of each item), its toolbar and the groups of the navigation bar. What an item
// says, its key, its state and what it runs come from the command registry.
#pragma once

#include <string_view>
#include <vector>

#include "ui/common/command_registry.h"

namespace navo {

// Every submenu, separator and item of `EMPTYSHELLMENU`, in template order.
const std::vector<MenuEntry>& emptyShellMenuLayout();
// The buttons of the shell's toolbar, left to right.
const std::vector<ToolbarEntry>& emptyShellToolbar();

// One item of the navigation bar: the command it runs, its caption and its picture's number.
struct NavBarItem {
    std::string_view command;
    std::string_view caption;
    int image = 0;
};
// One group of the navigation bar, with its items from top to bottom.
struct NavBarGroup {
    std::string_view name;
    std::string_view caption;
    std::vector<NavBarItem> items;
};
// The navigation bar's groups, from top to bottom.
const std::vector<NavBarGroup>& shellNavigationBar();

}  // namespace navo
