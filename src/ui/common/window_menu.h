// What an MDI child window offers the shell when it has a menu of its own: while such a window is the
// active child, the frame shows its main menu, toolbar and keys instead of the shell's; a command that
// the window did not register goes on to the shell (CommandRegistry::lookup).
#pragma once

#include <string_view>
#include <vector>

#include "ui/common/command_registry.h"

namespace navo {

class WindowMenu {
  public:
    virtual ~WindowMenu() = default;
    // The owner under which the window registered its commands (its class name).
    virtual std::string_view menuOwner() const = 0;
    // The main menu and the toolbar of the window.
    virtual const std::vector<MenuEntry>& menuLayout() const = 0;
    virtual const std::vector<ToolbarEntry>& toolbarLayout() const = 0;
    // The frame now shows the window's menu with these actions; the window sets their states. An empty
    // map: the menu was taken away again.
    virtual void menuInstalled(const CommandActions& actions) = 0;
    // The shell's commands whose keys still work while the window's menu is shown (the ration windows
    // keep the file keys, so that the ration is saved from where the user works).
    virtual std::vector<std::string_view> shellKeys() const { return {}; }
};

}  // namespace navo
