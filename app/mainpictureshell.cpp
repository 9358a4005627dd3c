#include "app/mainpictureshell.h"

#include "app/appservices.h"
#include "app/chartviewswitches.h"
#include "app/helpcommands.h"
#include "app/mainwindow.h"
#include "app/modestate.h"
#include "app/startup.h"
#include "core/cp1251.h"

#include <QAction>
#include <QCheckBox>
#include <QMessageBox>
#include <QSpinBox>

namespace vm {

MainPictureShell::MainPictureShell(MainWindow& main) : main_(main), desk_(&main) {}

ChartFlagsForWheel MainPictureShell::wheelFlags() const {
  ChartFlagsForWheel flags;
  flags.sunShiftApplies = main_.chartEngine_ && main_.chartEngine_->sunShiftApplies();
  flags.aspectTableTicked = main_.action(MenuItemId::PictureAspectTable)->isChecked();
  flags.printAspectTable = main_.pageSetup_ && main_.pageSetup_->tableOption()->isChecked();
  const QSpinBox* derived = main_.derivedHouseSpin();
  flags.derivedHousesShown = derived && derived->isVisible();
  flags.derivedHousesValue = derived ? derived->value() : 1;
  if (SharedAppServices().windows->thematicChartVisible())
    flags.ascendantBodyText = SharedAppServices().windows->thematicObjectName();
  return flags;
}

// Nothing computed yet is no failure: the picture draws what the state holds.
bool MainPictureShell::chartReady() const { return !main_.chartEngine_ || main_.chartEngine_->chartComputed(); }

void MainPictureShell::wheelPlaced(const WheelPictureLayout& layout) {
  if (main_.switches_) main_.switches_->place(layout.returnSwitchLeft, layout.viewSwitchLeft);
}

PictureExportChoices MainPictureShell::exportChoices() const {
  PictureExportChoices c;
  c.blackAndWhite = main_.action(MenuItemId::BlackAndWhite)->isChecked();
  c.aspectTable = main_.action(MenuItemId::PictureAspectTable)->isChecked();
  c.caption = FromQString(main_.windowTitle());
  return c;
}

void MainPictureShell::toggleClockPause() { main_.dispatcher().togglePause(); }

void MainPictureShell::reportPrintFailure(const QString& russianText) {
  QMessageBox::warning(&main_, ApplicationTitle(), russianText);
}

bool MainPictureShell::timeDynamicsVisible() const { return SharedAppServices().windows->timeDynamicsVisible(); }

void MainPictureShell::setUpPrinter() { PrinterDialogSetup(main_.printer(), &main_).setUpPrinter(); }

void MainPictureShell::designApplied() { SharedModeState().requests.redrawRequest = RedrawRequest::Requested; }

void MainPictureShell::openHelp(const char* utf8Title) { OpenHelpTopic(utf8Title); }

void MainPictureShell::reportDesignFailure(const QString& russianText) {
  QMessageBox::warning(&main_, ApplicationTitle(), russianText);
}

}  // namespace vm
