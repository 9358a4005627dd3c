/*
 * Ties the long-term forecast's controller and table to the main window. Both are made on first
 * use and call back into this object through its private shell bases, so it must outlive their use
 * of it. Choosing a chart is a round trip: the table asks, the archive opens under this forecast's
 * caller mode, and the pick comes back through the subscription to open the run's dialog.
 */
#include "app/longtermwindowset.h"

#include "app/appservices.h"
#include "app/helpcommands.h"
#include "app/longtermcellreader.h"
#include "app/mainshell.h"
#include "app/menuitems.h"
#include "app/modestate.h"
#include "app/monthforecastwindowset.h"
#include "app/programstate.h"
#include "chart/sheetsettings.h"
#include "interp/ui/speechreaderwindow.h"
#include "app/windowopenings.h"
#include "interp/ui/desktopopener.h"

#include <QAction>

namespace vm {
namespace {

// The orb window on a forecast orb set.
void openForecastOrbs(const char* setName, const Utf8Text& caption) {
  OrbWindowOpening o;
  o.setName = setName;
  o.caption = caption;
  SharedAppServices().commandWindows->showOrbs(o);
}

}  // namespace

LongTermWindowSet::LongTermWindowSet(MainShell& main, ChartDataWindows& chartData)
    : main_(main), chartData_(chartData) {
  // Without this subscription a chart picked in the archive would not reach takePickedChart.
  main.chartPicks().subscribe(*this);
}

bool LongTermWindowSet::takePickedChart(const ArchivePick& pick) {
  // False leaves a pick made for another caller unclaimed.
  if (pick.callerMode != CallerMode::LongTermForecast) return false;
  controller().openForChart(pick.archiveId, pick.line);
  return true;
}

LongTermForecastController& LongTermWindowSet::controller() {
  // The main window is the parent and deletes the controller, so it must not be deleted here.
  if (!controller_)
    controller_ = new LongTermForecastController(&main_.topWindow(), static_cast<LongTermForecastShell&>(*this),
                                                 SharedLongTermForecastState(), SharedAppServices().settings);
  return *controller_;
}

LongTermTableWindow& LongTermWindowSet::table() {
  if (!table_) {
    table_ = new LongTermTableWindow(static_cast<LongTermTableShell&>(*this), SharedAppServices().settings,
                                     &main_.topWindow());
    // A Qt widget with a parent is otherwise placed inside it; the flag makes the table a window
    // of its own while the parent still owns it.
    table_->setWindowFlag(Qt::Window);
  }
  return *table_;
}

void LongTermWindowSet::setRunCommandsEnabled(bool enabled) {
  main_.action(MenuItemId::LongTermForecast)->setEnabled(enabled);
}

void LongTermWindowSet::openTransitOrbs() { openForecastOrbs("Z", "Орбисы транзитов"); }

void LongTermWindowSet::openProgressionOrbs() { openForecastOrbs("G", "Орбисы прогрессивных аспектов"); }

void LongTermWindowSet::showTable(const QString&) { table().showForecast(); }

const Lines& LongTermWindowSet::settingsLines(const std::string& name) const {
  return SharedAppServices().settings.settingsLines(name);
}

HouseSystem LongTermWindowSet::polarHouseSystem() const {
  return SharedAppServices().settings.polarHouseSystem();
}

void LongTermWindowSet::forecastStarting() {
  // Tests the pointer instead of calling table(), so that starting a run does not create a window
  // merely to clear it.
  if (table_) table_->clearForecast();
}

void LongTermWindowSet::choosePeriod() { controller().showDialogAgain(); }

void LongTermWindowSet::chooseChart() {
  // Set before the archive opens, since takePickedChart accepts only picks that carry this mode.
  SharedModeState().requests.callerMode = CallerMode::LongTermForecast;
  chartData_.showArchive('P');
}

void LongTermWindowSet::openSaved() { controller().showSavedForecasts(); }

void LongTermWindowSet::openHelpTopic(const Utf8Text& title) { OpenHelpTopic(title); }

void LongTermWindowSet::openSavedFile(const QString& path) { OpenSavedFileOnDesktop(SharedDesktopOpener(), path); }

void LongTermWindowSet::openArchivedFiles(PictureFormat format) {
  main_.runMenuCommand(PictureArchiveItem(format));
}

void LongTermWindowSet::readCell(const LongTermSheetCell& cell) {
  // The callback runs, if at all, before ShowLongTermCellReading returns, so capturing this does
  // not outlast the call.
  ShowLongTermCellReading(table_, main_.reader(), cell, [this](int month, int year) {
    MonthForecastWindowSet::of(main_).openFromLongTerm(month, year);
  });
}

ChartSettings LongTermWindowSet::chartSettings() const { return SheetChartSettings(SharedChartStore(), SharedAppServices().settings); }

const LongTermForecastState& LongTermWindowSet::forecastState() const { return SharedLongTermForecastState(); }

}  // namespace vm
