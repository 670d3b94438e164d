// The shell's command surface as tables: the submenus and items of `EMPTYSHELLMENU` (item number,
// command, text, hint, key, state at start), its toolbar and its keys. `buildShellMenu` turns them into
// Qt menus, actions and a toolbar; every action carries its command name as its object name.
#pragma once

#include <QList>
#include <QString>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QMainWindow;
class QMenuBar;
class QToolBar;

namespace navo {

struct ShellMenuItem {
    int number = 0;            // 0: a separator
    std::string_view command;  // empty: a submenu heading (level change below)
    std::string_view text;
    std::string_view hint;
    std::string_view key;  // Qt key text ("Ctrl+Y"), empty for none
    bool disabledAtStart = false;
    int level = 1;  // 0: a top-level submenu, 1: an item of it, 2: an item of a nested submenu
    bool submenu = false;
};

// Every submenu and item of `EMPTYSHELLMENU`, in template order.
const std::vector<ShellMenuItem>& emptyShellMenuItems();

struct ShellToolButton {
    std::string_view command;  // empty: a separator
    std::string_view icon;     // theme icon name
    std::string_view tip;
};
const std::vector<ShellToolButton>& emptyShellToolbar();

// The actions of a built menu, by command name.
using ShellActions = std::map<std::string, QAction*, std::less<>>;

// Builds the menus into `window`'s menu bar and the toolbar; returns the actions by command. Keys are
// bound to the actions; where two items share a key the first keeps it.
ShellActions buildShellMenu(QMainWindow* window, QToolBar* toolbar);

}  // namespace navo
