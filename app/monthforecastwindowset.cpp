#include "app/monthforecastwindowset.h"

#include "app/helpcommands.h"
#include "app/mainwindow.h"
#include "app/menuitems.h"
#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "chartdata/ui/messages.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "forecast/daily/dailystate.h"
#include "forecast/longterm/longtermstate.h"
#include "forecast/month/monthchart.h"
#include "forecast/month/monthrun.h"
#include "forecast/month/savedmonth.h"
#include "forecast/month/ui/monthforecastrunner.h"
#include "forecast/month/ui/monthforecastwindow.h"
#include "forecast/month/ui/monthoptionsdialog.h"
#include "app/appservices.h"
#include "app/chartdatawindowset.h"
#include "app/documentwindowset.h"
#include "app/windowopenings.h"
#include "chartdata/ui/chartdatalinks.h"
#include "interp/documentoutputwindow.h"
#include "interp/documentstate.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include "wheel/sheetprinting.h"

#include <filesystem>

namespace vm {
namespace {

int polarHouseSystemOfZ() {
  const Lines z = readLines(ProgramFolder::path("Z")).value_or(Lines{});
  return z.size() > 1 ? static_cast<int>(toLong(z[1], 0)) : 0;
}

// The options of the last month run (CONT-M); the lunar factors and the retrograde planets
// when the file is missing.
MonthOptions storedMonthOptions() {
  if (const auto lines = readLines(ProgramFolder::path("CONT-M"))) return ReadMonthOptions(*lines);
  return MonthOptions{};
}

// The time region of the user's own place (Actual): the month's clock times are counted in
// it; without one the table is in universal time.
void takeActualRegion(MonthForecastState& s) {
  const auto actual = readActual();
  s.region = actual ? trim(actual->region) : std::string();
  s.timeBase = s.region.empty() ? MonthTimeBase::Greenwich : MonthTimeBase::Local;
}

}  // namespace

MonthForecastWindowSet::MonthForecastWindowSet(MainWindow& main) : QObject(&main), main_(main) {
  setObjectName(QStringLiteral("monthForecastWindowSet"));
}

MonthForecastWindowSet& MonthForecastWindowSet::of(MainWindow& main) {
  if (auto* set = main.findChild<MonthForecastWindowSet*>(QStringLiteral("monthForecastWindowSet"),
                                                          Qt::FindDirectChildrenOnly))
    return *set;
  return *new MonthForecastWindowSet(main);
}

MonthForecastWindow& MonthForecastWindowSet::window() {
  if (window_) return *window_;
  MonthForecastLinks links;
  links.openHelpTopic = [](const std::string& title) { OpenHelpTopic(title); };
  links.print = [](SheetPrintRequest request) { ShowPageSetupAndPrint(std::move(request)); };
  window_ = new MonthForecastWindow(std::move(links), &main_);
  window_->setWindowFlag(Qt::Window);
  return *window_;
}

MonthForecastRunner& MonthForecastWindowSet::runner() {
  if (runner_) return *runner_;
  MonthRunLinks links;
  links.setRunCommandsEnabled = [this](bool enabled) {
    if (QAction* a = main_.action(MenuItemId::MonthForecast)) a->setEnabled(enabled);
  };
  links.polarHouseSystem = polarHouseSystemOfZ;
  runner_ = new MonthForecastRunner(window(), std::move(links), &main_);
  runner_->setParent(this);
  return *runner_;
}

bool MonthForecastWindowSet::openSavedOrRun(bool placesGiven, bool preferSaved, const std::string* region) {
  MonthForecastState& s = monthForecastState();
  const std::filesystem::path saved = ProgramFolder::path(SavedMonthFolder(s.chartName, s.chartId) + "\\" +
                                                          SavedMonthFileName(s.month, s.year));
  std::error_code ec;
  if (preferSaved && std::filesystem::exists(saved, ec)) return window().openSavedMonth(saved, s.chartName);
  if (!placesGiven) {
    // The birth place for both places of the month.
    const auto archive = readLines(ProgramFolder::path("DataBase.dat"));
    MonthForecastState record = s;
    const std::string problem = archive ? LoadMonthChartRecord(record, *archive)
                                        : ru("Не удалось прочитать архив карт DataBase.dat.");
    if (!problem.empty()) {
      messages().inform(&main_, toQString(problem));
      return true;
    }
    s.monthPlace = {record.birthPlace, "", trim(record.birthPlaceName)};
    s.lunarDayPlace = s.monthPlace;
  }
  takeActualRegion(s);
  if (region) {
    s.region = *region;
    s.timeBase = region->empty() ? MonthTimeBase::Greenwich : MonthTimeBase::Local;
  }
  s.options = storedMonthOptions();
  runner().start();
  return true;
}

bool MonthForecastWindowSet::openFromDaily() {
  const DailyForecastState& d = dailyForecastState();
  MonthForecastState& s = monthForecastState();
  if (d.chartId != s.chartId) window().forgetRecentMonths();
  s.chartId = d.chartId;
  s.chartName = trim(d.chartName);
  s.month = d.forecastMoment.month;
  s.year = d.forecastMoment.year;
  s.monthPlace = {d.returnPlace, "", trim(d.returnPlaceName)};
  s.lunarDayPlace = {d.lunarDayPlace, "", trim(d.lunarDayPlaceName)};
  return openSavedOrRun(true);
}

bool MonthForecastWindowSet::openFromLongTerm(int month, int year) {
  const LongTermForecastState& l = longTermForecastState();
  MonthForecastState& s = monthForecastState();
  if (l.chartId != s.chartId) window().forgetRecentMonths();
  s.chartId = l.chartId;
  s.chartName = trim(l.chartName);
  s.month = month;
  s.year = year;
  return openSavedOrRun(false);
}

MonthOptionsDialog& MonthForecastWindowSet::options() {
  if (options_) return *options_;
  MonthOptionsLinks links;
  links.showTimeRegions = [this](const std::string& line) { main_.chartDataWindowSet().showTimeRegionsFor(line); };
  auto orbs = [](const char* setName, const char* caption) {
    return [setName, caption] {
      OrbWindowOpening o;
      o.setName = setName;
      o.caption = caption;
      appServices().commandWindows->showOrbs(o);
    };
  };
  links.openTransitOrbs = orbs("Z", "Орбисы транзитов");
  links.openProgressionOrbs = orbs("G", "Орбисы прогрессивных аспектов");
  links.openElectRules = [this] {
    documentState().pendingDocumentPath = "TEXTS\\Elect.txt";
    main_.documentWindowSet().output().requestOpen();
  };
  links.openArchive = [this](MonthOptionsRole role) {
    switch (role) {
      case MonthOptionsRole::AspectCalendar: main_.runMenuCommand(MenuItemId::LiveArchiveFiles); break;
      case MonthOptionsRole::ElectionMarriage: main_.runMenuCommand(MenuItemId::ElectionArchiveMarriage); break;
      case MonthOptionsRole::ElectionBusiness: main_.runMenuCommand(MenuItemId::ElectionArchiveBusiness); break;
      case MonthOptionsRole::ElectionRealEstate:
        main_.runMenuCommand(MenuItemId::ElectionArchiveRealEstate);
        break;
      case MonthOptionsRole::Conception: main_.runMenuCommand(MenuItemId::ElectionArchiveConception); break;
      case MonthOptionsRole::MonthForecast:
        // The saved months open after the dialog has closed.
        QTimer::singleShot(10, this, [this] { openSavedMonths(); });
        break;
    }
  };
  links.startMonthForecast = [this](int month, int year, bool localTime, const std::string& region) {
    MonthForecastState& s = monthForecastState();
    s.month = month;
    s.year = year;
    const std::string clock = localTime ? region : std::string();
    openSavedOrRun(false, false, &clock);
  };
  links.resetHighlighting = [this] {
    if (window_) window_->setLifeArea(0);
  };
  links.openDocument = [](const std::filesystem::path& file) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
  };
  links.openHelpTopic = [](const std::string& title) { OpenHelpTopic(title); };
  options_ = new MonthOptionsDialog(std::move(links), &main_);
  appServices().shutdownWriters.push_back([dialog = QPointer<MonthOptionsDialog>(options_)] {
    if (dialog) (void)dialog->writeElectionOptions();
  });
  return *options_;
}

void MonthForecastWindowSet::showCalendarOptions(int theme) {
  const CalendarKind kinds[] = {CalendarKind::AspectsAndIngresses, CalendarKind::Marriage, CalendarKind::Business,
                                CalendarKind::RealEstate};
  if (theme < 0 || theme > 3) return;
  options().prepareCalendar(kinds[theme]);
  options().exec();
}

void MonthForecastWindowSet::openOptionsForPick(const ArchivePick& pick) {
  MonthOptionsDialog& dialog = options();
  if (pick.callerMode == CallerMode::MonthForecast) {
    MonthForecastState& s = monthForecastState();
    if (pick.archiveId != s.chartId) window().forgetRecentMonths();
    s.chartId = pick.archiveId;
    s.chartName = trim(pick.name);
    dialog.prepareMonthForecast(s.chartName);
  } else {
    ConceptionChart chart;
    chart.name = pick.line.size() >= 24 ? pick.line.substr(0, 24) : pick.name;
    chart.archiveId = pick.archiveId;
    chart.line = pick.line;
    dialog.prepareConception(chart);
  }
  dialog.exec();
}

void MonthForecastWindowSet::openSavedMonths() {
  const MonthForecastState& s = monthForecastState();
  const std::filesystem::path folder = ProgramFolder::path(SavedMonthFolder(s.chartName, s.chartId));
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const QString chosen = QFileDialog::getOpenFileName(&main_, toQString(s.chartName),
                                                      QString::fromStdString(folder.string()),
                                                      QStringLiteral("Прогнозы на месяц (*.M *.m)"));
  if (chosen.isEmpty()) return;
  window().openSavedMonth(std::filesystem::path(chosen.toStdString()), s.chartName);
}

}  // namespace vm
