#pragma once
// The 100 ms dispatcher of the main window: every tick brings the menus in line with the
// chart shown and serves the requests that windows left in the mode state (point tables,
// documents, redraws), keeps the live clock running and the page windows out of the way.
// It holds no widgets: what it does to the main window goes through DispatcherHost.
#include <string>

#include "app/appservices.h"
#include "app/menurules.h"
#include "app/modestate.h"
#include "core/utf8text.h"

namespace vm {

// Check marks the rules read from the menus and the main window.
struct MenuTicks {
  bool horaryDerivedHouses = false;
  bool searchDerivedHouses = false;
  bool combinationSwitchShown = false;
};

class DispatcherHost {
 public:
  virtual ~DispatcherHost() = default;
  virtual void makeProgramFolderCurrent() = 0;
  virtual void applySavedWindowState() = 0;
  virtual MenuTicks menuTicks() const = 0;
  virtual void applyMenuRules(const MenuRuleOutput& rules) = 0;
  virtual void scrollToTop() = 0;
  virtual void showAspectFilterLabel(const Utf8Text& label) = 0;
  virtual void hideReturnSwitch() = 0;
  // The return switch's selection follows the chart shown; usable only while the main
  // window is active.
  virtual void mirrorViewSwitches() = 0;
  virtual void keepPageWindowsOutOfTheWay() = 0;
  virtual int logicalDpiX() const = 0;
  virtual void showResolutionWarning(const Utf8Text& text) = 0;
  // The drawing target is the screen and no print preview is open.
  virtual bool drawingOnScreen() const = 0;
};

// The information box text shown once when the screen is not at 96 dots per inch.
Utf8Text ResolutionWarningText(int legacyWindowsFlag);

class Dispatcher {
 public:
  Dispatcher(DispatcherHost& host, AppServices& services, ModeState& state);

  // One tick, all steps in their order. Failures pass to the caller.
  void tick();

  // "Гороскоп": the live chart of the present moment.
  void openLiveChart();
  // "Пауза": stops or restarts the live clock.
  void togglePause();
  // The redraw a time-dynamics step asked for, served at once (the animation does not
  // wait for the next tick): the chart computed and drawn, the picture taken.
  void serveTimeStep();

 private:
  MenuRuleInput ruleInput(const MenuTicks& ticks) const;
  void serveTables();
  void serveDocuments();
  void serveRedraw();
  void refreshLiveClock();

  DispatcherHost& host_;
  AppServices& services_;
  ModeState& state_;
};

}  // namespace vm
