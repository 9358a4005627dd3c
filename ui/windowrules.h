#pragma once
// What every window of the program keeps whenever it is shown, whichever part of the program
// made it: it fits the screen it opens on, its title bar and frame included, and the entries
// of its own menu bar have their Alt letters (ui/menukeys.h).
class QApplication;
class QWidget;

namespace vm {

// Installs the rules on the application: from now on every window shown keeps them.
void KeepWindowRules(QApplication& application);

// Fits a window into the free area of the screen it opens on: smaller where it is larger than
// that area (never below the size its contents need), moved in where it reaches beyond it.
void FitOnScreen(QWidget& window);

}  // namespace vm
