// The waits of the long commands as the user meets them. Each runs through the controller
// its window uses, timed from the command to the finished result with the event loop
// turning as it does on screen, beside the computation alone:
//   - the long-term forecast of five years (dialog "Применить" to the saved forecast),
//   - the month page (the run's start to the page drawn),
//   - the year calendar of aspects and ingresses ("Применить" to the written file),
//   - a redraw after a menu command (a house system of a natal chart: the click to the
//     chart drawn and the window idle),
//   - the archive selection "Солнце в Овне" over 9,999 charts (the button to the list).
// Name another data folder than the shipped one if need be:
//   bench_user_waits [data folder] [--cpu] [--short] [--only longterm|month|calendar|redraw|selection]
// With --cpu the times are the process's processor time instead of the wall clock; with
// --short each long wait (the forecasts and the calendar) is the best of one run after the
// warm-up, and the times are processor times, so that other work on the machine (CI's)
// does not tilt the ratios the budget check reads. The ratio of each wait to its
// computation is printed for the budget check ("figure <wait>_command_to_computation").
// A wait that brings no result (no chart drawn, no file written, nothing selected) names
// why and ends the program with status 1.
#include "chart/settingsvalues.h"
#include "app/appservices.h"
#include "app/chartdatawindowset.h"
#include "app/dispatcherkick.h"
#include "app/mainwindow.h"
#include "app/menuitems.h"
#include "app/modestate.h"
#include "app/programstate.h"
#include "app/redraw.h"
#include "chart/archiveselection.h"
#include "chart/ui/archiveselectionwindow.h"
#include "chartdata/archive.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/rtf.h"
#include "core/textfile.h"
#include "core/words.h"
#include "forecast/longterm/longtermfiles.h"
#include "forecast/longterm/longtermrun.h"
#include "forecast/longterm/ui/longtermcontroller.h"
#include "forecast/longterm/ui/longtermdialog.h"
#include "forecast/month/aspectcalendar.h"
#include "forecast/month/monthoptions.h"
#include "forecast/month/monthrun.h"
#include "forecast/month/ui/calendarpump.h"
#include "forecast/month/ui/monthforecastrunner.h"
#include "forecast/month/ui/monthforecastwindow.h"
#include "forecast/month/ui/monthoptionsdialog.h"
#include "benchchart.h"
#include "monthbenchfolder.h"
#include "benchrun.h"
#include "shippedfolder.h"
#include "workfolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <ctime>
#include <string>
#include <vector>

using namespace vm;
namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Milliseconds of the wall clock, or of the process's processor time when the machine is
// shared with other work (--cpu): the program runs on one thread, so its processor time is
// what the wait would be on a machine of its own.
bool cpuTime = false;
// Runs of a long wait after the warm-up: 3, or 1 in a short run.
bool shortRun = false;
int runsOf(int full) { return shortRun ? 1 : full; }

struct Stopwatch {
  SteadyClock::time_point wall = SteadyClock::now();
  std::clock_t cpu = std::clock();
};

double msSince(const Stopwatch& start) {
  if (cpuTime) return 1000.0 * static_cast<double>(std::clock() - start.cpu) / CLOCKS_PER_SEC;
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - start.wall).count();
}

// Turns the event loop until `done` holds, as the window's own loop would.
void turnUntil(const std::function<bool()>& done) {
  while (!done()) QApplication::processEvents(QEventLoop::AllEvents);
}

// The best of a few runs, after one that warms the ephemeris files.
double best(int runs, const std::function<double()>& once) {
  once();
  double b = 1e9;
  for (int i = 0; i < runs; ++i) b = std::min(b, once());
  return b;
}

void report(const char* what, const char* figure, double user, double work, double aimMs) {
  std::printf("%-40s %7.1f ms from the command, %7.1f ms of computation alone; aim %4.0f ms: %s\n", what, user,
              work, aimMs, user < aimMs ? "met" : "not met");
  bench::Require(user > 0 && work > 0, std::string(what) + ": nothing was timed");
  bench::PrintFigure((std::string(figure) + "_command_to_computation").c_str(), user / work);
}

// The program folder: the shipped data, an archive of the bench chart and 9,998 others, one
// for every other four-digit id.
bool prepareFolder(const fs::path& data, const fs::path& folder) {
  std::mt19937 rng(7);
  Lines archive{FormatArchiveLine(bench::NovosibirskBenchChart())};
  for (int i = 1; i <= 9999; ++i) {
    if (ZeroPadded(i, 4) == bench::NovosibirskBenchChart().archiveId) continue;
    ChartData c;
    c.name = "Chart" + std::to_string(i);
    c.moment = {static_cast<int>(1 + rng() % 28), static_cast<int>(1 + rng() % 12), static_cast<int>(1900 + rng() % 120),
                static_cast<int>(rng() % 24), static_cast<int>(rng() % 60), 0};
    c.coordinates.latDeg = static_cast<int>(rng() % 65), c.coordinates.latMin = static_cast<int>(rng() % 60);
    c.coordinates.lonDeg = static_cast<int>(rng() % 180), c.coordinates.lonMin = static_cast<int>(rng() % 60);
    c.place = "Place";
    c.archiveId = ZeroPadded(i, 4);
    c.recordKind = i % 2 ? RecordKind::Man : RecordKind::Woman;
    archive.push_back(FormatArchiveLine(c));
  }
  return bench::CopyShippedProgramFolder(data, folder, archive);
}

// The forecasts without a main window around them: the commands and windows of the shell do
// nothing, a place question is answered with the places as they stand.
struct BenchLongTermShell : LongTermForecastShell {
  void setRunCommandsEnabled(bool) override {}
  void openTransitOrbs() override {}
  void openProgressionOrbs() override {}
  void showTable(const QString&) override {}
  HouseSystem polarHouseSystem() const override { return HouseSystem::NoHouses; }
  const Lines& settingsLines(const std::string& name) const override { return ReadSettingsFileMended(name); }
  void forecastStarting() override {}
};

struct BenchMonthShells : MonthForecastShell, MonthRunShell, MonthOptionsShell {
  void openHelpTopic(const Utf8Text&) override {}
  void print(SheetPrintRequest) override {}
  void showReading(const QStringList&, const std::string&) override {}
  void openFile(const QString&) override {}
  void openSavedFile(const QString&) override {}
  void chooseMonth() override {}
  void chooseChart() override {}
  void openSavedMonths() override {}
  void showThemes() override {}
  void closed() override {}
  ChartSettings chartSettings() const override { return ChartSettings{}; }
  const DailyForecastState& dailyForecastState() const override { return SharedDailyForecastState(); }
  void setRunCommandsEnabled(bool) override {}
  HouseSystem polarHouseSystem() const override { return HouseSystem::Zariel; }
  const Lines& settingsLines(const std::string& name) const override { return ReadSettingsFileMended(name); }
  MonthRuleSources ruleSources() const override { return {SharedDailyForecastState(), SharedLongTermForecastState()}; }
  void askPlace(const MonthPlaceQuestion&) override {
    QTimer::singleShot(0, [this] {
      if (runner) runner->placeGiven();
    });
  }
  std::optional<EarthPlace> placeChosenFor(const std::string&) const override { return EarthPlace{}; }
  void showTimeRegions(const std::string&) override {}
  void openTransitOrbs() override {}
  void openProgressionOrbs() override {}
  void openElectRules() override {}
  void openArchive(MonthOptionsRole) override {}
  void startMonthForecast(int, int, bool, const std::string&) override {}
  void resetHighlighting() override {}
  void openDocument(const fs::path&) override { written = true; }
  MonthForecastRunner* runner = nullptr;
  bool written = false;
};

void longTerm(QWidget& parent) {
  const std::string line = ArchiveLineOfChart("0042");
  BenchLongTermShell shell;
  FolderOptionFiles folderOptions;
  LongTermForecastController controller(&parent, shell, SharedLongTermForecastState(), folderOptions);
  const double user = best(runsOf(3), [&] {
    controller.prepareDialog("0042", line);
    controller.dialog().setPeriod(1, 2026, 12, 2030);
    std::error_code ignored;
    fs::remove(ForecastResultPath(), ignored);
    const Stopwatch start;
    controller.apply();
    turnUntil([&] { return !controller.running(); });
    const double ms = msSince(start);
    bench::Require(fs::exists(ForecastResultPath()), "the long-term forecast wrote no result");
    return ms;
  });
  const double work = best(runsOf(3), [&] {
    LongTermForecastState& s = SharedLongTermForecastState();
    const Stopwatch start;
    LoadNatalState(s, ArchiveLineOfChart("0042"), s.firstHouseSystem, s.secondHouseSystem);
    s.period = NormalisedPeriod(1, 2026, 12, 2030);
    LongTermRunEngine engine(s);
    engine.start();
    while (engine.monthsLeft()) engine.nextMonth();
    engine.finish();
    return msSince(start);
  });
  report("long-term forecast, five years", "longterm", user, work, 300);
}

// May 2026 with the options of a fresh program folder (the lunar factors, the retrograde
// planets and the transits of the third category).
MonthForecastState monthState(OptionFiles& options) {
  MonthForecastState s = bench::MayMonthBenchState();
  s.options = ReadStoredMonthOptions(options);
  return s;
}

void monthPage() {
  BenchMonthShells shells;
  ChartSettingsValues settings;  // the option files held as the shell holds them
  MonthForecastWindow window(static_cast<MonthForecastShell&>(shells), SharedMonthForecastState(), settings);
  MonthForecastRunner runner(window, SharedMonthForecastState(), static_cast<MonthRunShell&>(shells), settings,
                             nullptr);
  shells.runner = &runner;
  const double user = best(runsOf(3), [&] {
    SharedMonthForecastState() = monthState(settings);
    const Stopwatch start;
    bench::Require(runner.start(), "the month forecast did not start");
    turnUntil([&] { return !runner.running(); });
    QApplication::processEvents();  // the page painted
    return msSince(start);
  });
  const double work = best(runsOf(3), [&] {
    MonthForecastState s = monthState(settings);
    const Stopwatch start;
    RunMonthForecast(s, {SharedDailyForecastState(), SharedLongTermForecastState()}, HouseSystem::Zariel, ReadSettingsFileMended,
                     settings);
    return msSince(start);
  });
  report("month page, May 2026", "month", user, work, 300);
}

void yearCalendar() {
  BenchMonthShells shells;
  bool& written = shells.written;
  ChartSettingsValues settings;
  MonthOptionsDialog dialog(static_cast<MonthOptionsShell&>(shells), settings);
  const double user = best(runsOf(3), [&] {
    dialog.prepareCalendar(CalendarKind::AspectsAndIngresses);
    dialog.monthBox()->setCurrentIndex(0);
    dialog.yearBox()->setEditText(QStringLiteral("2026"));
    dialog.wholeYearBox()->setChecked(true);
    dialog.gmtButton()->setChecked(true);
    written = false;
    const Stopwatch start;
    dialog.apply();
    turnUntil([&] { return written || !dialog.pump().running(); });
    const double ms = msSince(start);
    bench::Require(written, "the year calendar was not written");
    return ms;
  });
  const double work = best(runsOf(3), [&] {
    const Stopwatch start;
    AspectCalendarRun run(
        0, 2026, {}, {Ru("Новосибирск"), 55, 2, 82, 55}, [](int, int, int, int, int) { return 0; },
        "");
    while (run.step()) {
    }
    (void)WriteFileAtomic(ProgramFolder::path("calendar.rtf"), WriteRtf(run.document()));
    return msSince(start);
  });
  report("year calendar of aspects and ingresses", "calendar", user, work, 1000);
}

void redrawAfterCommand(MainWindow& window) {
  SharedAppServices().chart->openArchiveChart("0042");
  turnUntil([] { return !RequestsWaiting(SharedModeState().requests); });
  bench::Require(SharedCurrentChart().archiveId == "0042", "the chart 0042 of the archive did not open");
  int n = 0;
  const double user = best(5, [&] {
    const HouseSystem system = n++ % 2 ? HouseSystem::Koch : HouseSystem::Placidus;
    const Stopwatch start;
    window.runMenuCommand(HouseSystemItem(system));
    turnUntil([] { return !RequestsWaiting(SharedModeState().requests); });
    QApplication::processEvents();  // the picture painted
    const double ms = msSince(start);
    bench::Require(SharedChartStore().houseSystemInUse == system, "the chart was not drawn in the house system chosen");
    return ms;
  });
  const double work = best(5, [&] {
    const Stopwatch start;
    ComputeAndDraw(SharedModeState(), SharedAppServices());
    return msSince(start);
  });
  report("redraw after a house-system command", "redraw", user, work, 50);
}

void archiveSelection(MainWindow& window) {
  ArchiveSelectionWindow& selection = window.chartDataWindowSet().selection();
  for (QCheckBox* box : selection.findChildren<QCheckBox*>())
    if (box->text() == QStringLiteral("Объект в гороскопе")) box->setChecked(true);
  const SelectionCriteria criteria = selection.criteria();
  const double user = best(3, [&] {
    selection.returnToArchive();  // each run searches the whole archive, not the last selection
    const Stopwatch start;
    selection.search();
    QApplication::processEvents();
    return msSince(start);
  });
  const Lines lines = *ReadLines(ArchivePath());
  const SelectionSettings settings = ReadSelectionSettings(ReadSettingsFileMended, SharedAppServices().settings.houseSystems("Z"));
  std::size_t found = 0;
  const double work = best(3, [&] {
    const Stopwatch start;
    found = SelectArchiveLines(lines, criteria, settings).size();
    return msSince(start);
  });
  std::printf("(selection: %zu of %zu charts have the Sun in Aries)\n", found, lines.size());
  bench::Require(found > 0, "the selection found no chart");
  report("archive selection, 9,999 charts", "selection", user, work, 100);
}

}  // namespace

int main(int argc, char** argv) {
  shortRun = bench::TakeShortFlag(argc, argv);
  std::vector<std::string> args(argv + 1, argv + argc);
  cpuTime = std::erase(args, "--cpu") > 0 || shortRun;
  // --only longterm|month|calendar|redraw|selection: one of the waits.
  std::string only;
  if (auto at = std::find(args.begin(), args.end(), "--only"); at != args.end() && at + 1 != args.end()) {
    only = *(at + 1);
    args.erase(at, at + 2);
  }
  const std::vector<std::string> waits{"longterm", "month", "calendar", "redraw", "selection"};
  bench::Require(only.empty() || std::find(waits.begin(), waits.end(), only) != waits.end(), "no wait " + only);
  const fs::path data = fs::absolute(!args.empty() ? fs::path(args[0]) : bench::ShippedDataFolder());
  const bench::WorkFolder work("waits");
  const fs::path folder = work.path() / "Velmora";
  bench::Require(work.made() && prepareFolder(data, folder), "the program folder could not be prepared from " + data.string());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // No box waits for a click here.
  QuietMessages quiet;
  auto wanted = [&](const char* name) { return only.empty() || only == name; };
  QWidget parent;
  if (wanted("longterm")) longTerm(parent);
  if (wanted("month")) monthPage();
  if (wanted("calendar")) yearCalendar();
  if (wanted("redraw") || wanted("selection")) {
    MainWindow window;
    window.show();
    turnUntil([] { return SharedModeState().flags.startupOnce.firstTickDone; });
    if (wanted("redraw")) redrawAfterCommand(window);
    if (wanted("selection")) archiveSelection(window);
  }
  return 0;
}
