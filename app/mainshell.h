#pragma once
// What the window sets of the shell ask of the main window: the window their own windows
// and messages stand over, its menu items and their commands, the dispatcher, the switches
// over the chart picture, and the windows of the other window sets they reach. The main
// window implements it and builds the window sets; they know it only through this.
#include "app/menuitems.h"

#include <QWidget>

class QAction;

namespace vm {

class ChartDataWindows;
class ChartPicks;
class ChartViewSwitches;
class DailyForecastWindowSet;
class Dispatcher;
class DocumentWindowSet;
class HelpViewerWindow;
class PictureExportCommands;
class PlaceChooserWindow;
class RectificationWindowSet;
class SettingsWindowSet;
class SpeechReaderWindow;
class ToolWindowSet;
struct MenuRuleOutput;

class MainShell {
 public:
  // The main window: the parent of the window sets' windows and message boxes.
  virtual QWidget& topWindow() = 0;
  virtual QAction* action(MenuItemId id) const = 0;
  // Runs the command of a menu item as its click does.
  virtual void runMenuCommand(MenuItemId id) = 0;
  // Brings the menu items in line with rules outside the tick (after a command).
  virtual void applyMenuState(const MenuRuleOutput& rules) = 0;
  virtual Dispatcher& dispatcher() = 0;
  // The return and combination switches over the chart picture.
  virtual ChartViewSwitches& viewSwitches() = 0;
  virtual PictureExportCommands& pictureExport() = 0;
  // The help viewer, which gives way to the main window only while it is inactive
  // (nullptr when it is gone).
  virtual void setHelpViewer(QWidget* window) = 0;

  // The list through which the window sets that asked for a chart or a place of the
  // chart-data windows receive it.
  virtual ChartPicks& chartPicks() = 0;

  // The windows of the other window sets.
  virtual ChartDataWindows& chartDataWindows() = 0;
  // The place chooser itself (the month forecast watches it close without a place).
  virtual PlaceChooserWindow& placeChooser() = 0;
  virtual DocumentWindowSet& documentWindowSet() = 0;
  virtual SpeechReaderWindow& reader() = 0;
  virtual HelpViewerWindow& helpViewer() = 0;
  virtual SettingsWindowSet& settingsWindows() = 0;
  virtual ToolWindowSet& tools() = 0;
  virtual DailyForecastWindowSet& daily() = 0;
  virtual RectificationWindowSet& rectification() = 0;

 protected:
  ~MainShell() = default;
};

}  // namespace vm
