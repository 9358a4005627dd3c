#pragma once
// Hooks the main window's menu items to the house-system, position, aspect-filter,
// chart-opening and window commands. Each command runs on the one mode state and the
// registered services; afterwards the menu shows the marks the state gives. A settings
// file that cannot be read or written goes to the application's error report.
#include "app/menuitems.h"

namespace vm {

class MainShell;

// Runs the command of a menu item as its click does, whether the item is enabled or not
// (the atlas window runs "Плацидус" and "Зариэль" for a chart without house systems).
class MenuCommandRunner {
 public:
  virtual ~MenuCommandRunner() = default;
  virtual void runMenuCommand(MenuItemId id) = 0;
};

// Connects the menu items; gives their runner, which lives with the window.
MenuCommandRunner& ConnectChartCommands(MainShell& window);

// Check items whose mark follows the mode state (set by their commands and every tick)
// rather than the click.
bool MarkFollowsState(MenuItemId id);

}  // namespace vm
