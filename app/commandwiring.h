#pragma once
// Hooks the main window's menu items to the house-system, position, aspect-filter,
// chart-opening and window commands. Each command runs on the one mode state and the
// registered services; afterwards the menu shows the marks the state gives. A settings
// file that cannot be read or written goes to the application's error report.
#include "app/menuitems.h"

#include <functional>

namespace vm {

class MainWindow;

// Connects the menu items; gives the runner through which a window runs the command of a
// menu item as its click does, whether the item is enabled or not (the atlas window runs
// "Плацидус" and "Зариэль" for a chart without house systems).
std::function<void(MenuItemId)> connectChartCommands(MainWindow& window);

// Check items whose mark follows the mode state (set by their commands and every tick)
// rather than the click.
bool markFollowsState(MenuItemId id);

}  // namespace vm
