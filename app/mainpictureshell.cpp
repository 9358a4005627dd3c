/*
 * Adapts the main window to what the chart picture, its export, printing, page setup and design
 * windows need. State is read from the menu ticks and window parts at the moment of each call, not
 * cached. Parts made later than the picture may still be null, so each query on them has a
 * fallback; actions go on to the dispatcher, the dialogs or the shared redraw request.
 */
#include "app/mainpictureshell.h"

#include "ui/messages.h"
#include "app/appservices.h"
#include "app/chartviewswitches.h"
#include "app/helpcommands.h"
#include "app/chartengineadapter.h"
#include "app/dispatcher.h"
#include "app/mainshell.h"
#include "app/modestate.h"
#include "app/startup.h"
#include "core/cp1251.h"

#include <QAction>
#include <QCheckBox>
#include <QMainWindow>
#include <QMessageBox>
#include <QSpinBox>

namespace vm {

MainPictureShell::MainPictureShell(MainShell& main, MainPictureParts& parts)
    : main_(main), parts_(parts), desk_(&main.topWindow()) {}

ChartFlagsForWheel MainPictureShell::wheelFlags() const {
  ChartFlagsForWheel flags;
  const ChartEngineAdapter* engine = parts_.chartEngineMade();
  // Before the chart engine exists the shift counts as not applying.
  flags.sunShiftApplies = engine && engine->sunShiftApplies();
  flags.aspectTableTicked = main_.action(MenuItemId::PictureAspectTable)->isChecked();
  const PageSetupWindow* pageSetup = parts_.pageSetupMade();
  // The print option has its own tick in the page setup, apart from the menu's tick above; until
  // that window is made it counts as off.
  flags.printAspectTable = pageSetup && pageSetup->tableOption()->isChecked();
  const QSpinBox* derived = parts_.derivedHouseSpin();
  // Shown and value are separate: a hidden spin box standing at 4 gives false and 4, a missing one
  // false and 1. Qt also reports the box as not visible while a parent of it is hidden.
  flags.derivedHousesShown = derived && derived->isVisible();
  flags.derivedHousesValue = derived ? derived->value() : 1;
  // The body's name is filled in only for a visible thematic chart; otherwise the field keeps its
  // default.
  if (SharedAppServices().windows->thematicChartVisible())
    flags.ascendantBodyText = SharedAppServices().windows->thematicObjectName();
  return flags;
}

// Nothing computed yet is no failure: the picture draws what the state holds.
bool MainPictureShell::chartReady() const {
  const ChartEngineAdapter* engine = parts_.chartEngineMade();
  return !engine || engine->chartComputed();
}

void MainPictureShell::wheelPlaced(const WheelPictureLayout& layout) {
  // The picture can be laid out before the switches are made; those positions are then dropped,
  // not stored for later.
  if (ChartViewSwitches* switches = parts_.viewSwitchesMade()) switches->place(layout.returnSwitchLeft, layout.viewSwitchLeft);
}

PictureExportChoices MainPictureShell::exportChoices() const {
  PictureExportChoices c;
  c.blackAndWhite = main_.action(MenuItemId::BlackAndWhite)->isChecked();
  c.aspectTable = main_.action(MenuItemId::PictureAspectTable)->isChecked();
  // The caption is the window title as it stands at the time of the export.
  c.caption = FromQString(main_.topWindow().windowTitle());
  return c;
}

void MainPictureShell::toggleClockPause() { main_.dispatcher().togglePause(); }

void MainPictureShell::reportPrintFailure(const QString& russianText) {
  ShowMessageBox(&main_.topWindow(), QMessageBox::Warning, ApplicationTitle(), russianText);
}

bool MainPictureShell::timeDynamicsVisible() const { return SharedAppServices().windows->timeDynamicsVisible(); }

void MainPictureShell::setUpPrinter() { PrinterDialogSetup(parts_.printer(), &main_.topWindow()).setUpPrinter(); }

// Asks for a redraw through the shared state and returns without drawing.
void MainPictureShell::designApplied() { SharedModeState().requests.redrawRequest = RedrawRequest::Requested; }

void MainPictureShell::openHelp(const Utf8Text& title) { OpenHelpTopic(title); }

void MainPictureShell::reportDesignFailure(const QString& russianText) {
  ShowMessageBox(&main_.topWindow(), QMessageBox::Warning, ApplicationTitle(), russianText);
}

}  // namespace vm
