#include "app/monthforecastwindowset.h"

#include "app/helpcommands.h"
#include "app/mainwindow.h"
#include "app/menuitems.h"
#include "app/speechwindowset.h"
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
#include "interp/speechreaderwindow.h"
#include "wheel/sheetprinting.h"

#include <QDesktopServices>
#include <QUrl>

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
  links.showReading = [this](const QStringList& lines, const std::string& file) {
    SpeechReaderWindow& reader = main_.speech().reader();
    reader.setWindowState(reader.windowState() & ~Qt::WindowMinimized);
    reader.showText(lines.join(QLatin1Char('\n')), file);
  };
  links.closeReader = [this] { main_.speech().reader().close(); };
  links.openFile = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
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

bool MonthForecastWindowSet::openSavedOrRun(bool placesGiven) {
  MonthForecastState& s = monthForecastState();
  const std::filesystem::path saved = ProgramFolder::path(SavedMonthFolder(s.chartName, s.chartId) + "\\" +
                                                          SavedMonthFileName(s.month, s.year));
  std::error_code ec;
  if (std::filesystem::exists(saved, ec)) return window().openSavedMonth(saved, s.chartName);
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

}  // namespace vm
