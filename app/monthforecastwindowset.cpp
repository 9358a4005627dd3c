/*
 * Ties the month forecast's windows to the main window and to each other: the month page, theme
 * table, options dialog, saved months and runner are created on first use and kept. The adapters
 * in Shells carry the windows' wishes to the set, the main window or the shared services. Entry
 * points fill SharedMonthForecastState with the chart and month first, then open a saved month or
 * start a run. Before the archive or the place chooser is asked, callerMode is set, and the
 * answers come back through the pick and place methods.
 */
#include "app/monthforecastwindowset.h"

#include "app/helpcommands.h"
#include "app/mainshell.h"
#include "app/menuitems.h"
#include "app/modestate.h"
#include "app/programstate.h"
#include "chartdata/ownerplaceopening.h"
#include "chart/sheetsettings.h"
#include "app/speechwindowset.h"
#include "interp/ui/speechreaderwindow.h"
#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "chartdata/ui/chartdatalinks.h"
#include "ui/failureguard.h"
#include "ui/messages.h"
#include "chartdata/ui/placechooserwindow.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"
#include "core/timebase.h"
#include "core/words.h"
#include "forecast/daily/dailystate.h"
#include "forecast/longterm/longtermstate.h"
#include "forecast/month/monthchart.h"
#include "forecast/month/monthoptions.h"
#include "forecast/month/monthplacequestion.h"
#include "forecast/month/monthrun.h"
#include "forecast/month/savedmonth.h"
#include "forecast/month/ui/monthforecastrunner.h"
#include "forecast/month/ui/monthforecastwindow.h"
#include "forecast/month/ui/monthoptionsdialog.h"
#include "forecast/month/ui/savedmonthswindow.h"
#include "forecast/month/ui/themetablewindow.h"
#include "app/appservices.h"
#include "app/documentwindowset.h"
#include "app/windowopenings.h"
#include "interp/ui/desktopopener.h"
#include "interp/ui/documentoutputwindow.h"
#include "interp/documentstate.h"
#include "drawing/ui/sheetprinting.h"

#include <QDate>
#include <QPointer>
#include <QTimer>

#include <filesystem>

namespace vm {
namespace {

// The time region of the user's own place (Actual): the month's clock times are counted in
// it; without one the table is in universal time.
void takeActualRegion(MonthForecastState& s) {
  const auto actual = SharedAppServices().settings.actualPlace();
  s.region = actual ? Trim(actual->region) : std::string();
  s.timeBase = s.region.empty() ? MonthTimeBase::Greenwich : MonthTimeBase::Local;
}

}  // namespace

// Each adapter implements the interface through which a forecast window or the runner calls out,
// so those classes need not know the set or the main window. The adapters keep nothing but a
// reference to the set, which owns them.
struct MonthForecastWindowSet::Shells {
  // Help, printing, readings and files, shared by the month page and the theme table.
  template <class Shell>
  class Common : public Shell {
   public:
    // Shells is built in the set's member initializer list, while the set is still under
    // construction, so the constructors here store the reference and call nothing through it.
    explicit Common(MonthForecastWindowSet& set) : set_(set) {}
    void openHelpTopic(const Utf8Text& title) override { OpenHelpTopic(title); }
    void print(SheetPrintRequest request) override { ShowPageSetupAndPrint(SharedPageSetupService(), std::move(request)); }
    void showReading(const QStringList& lines, const std::string& file) override {
      ShowInReader(set_.main_.reader(), lines.join(QLatin1Char('\n')), file);
    }
    void openFile(const QString& path) override { OpenFileOnDesktop(SharedDesktopOpener(), path); }
    void openSavedFile(const QString& path) override { OpenSavedFileOnDesktop(SharedDesktopOpener(), path); }

   protected:
    MonthForecastWindowSet& set_;
  };

  class Page : public Common<MonthForecastShell> {
   public:
    using Common::Common;
    void chooseMonth() override { set_.chooseMonth(); }
    void chooseChart() override { set_.chooseChart(); }
    void openSavedMonths() override { set_.showSavedMonths(); }
    void showThemes() override { set_.openThemeTable(); }
    // The reading of a page line closes with the page.
    void closed() override { set_.main_.reader().close(); }
    ChartSettings chartSettings() const override { return SheetChartSettings(SharedChartStore(), SharedAppServices().settings); }
    const DailyForecastState& dailyForecastState() const override { return SharedDailyForecastState(); }
  };

  class Themes : public Common<ThemeTableShell> {
   public:
    using Common::Common;
    void closeReader() override { set_.main_.reader().close(); }
    void setRunCommandsEnabled(bool enabled) override { set_.setRunCommandsEnabled(enabled); }
    // Asks runner_ directly; runner() would build the runner, and the month window with it, just
    // to answer no.
    bool monthRunActive() const override { return set_.runner_ && set_.runner_->running(); }
    void chooseMonth() override { set_.chooseMonth(); }
    void chooseName() override { set_.chooseChart(); }
    void fromArchive() override { set_.showSavedMonths(); }
    QStringList recentMonths() const override { return set_.window().recentCaptions(); }
    void openRecentMonth(int index) override { set_.window().openRecentMonth(index); }
    // The folder of the daily documents, read aloud when the table's "Озвучивать тексты" is ticked.
    void openDayArchive(bool readAloud) override {
      set_.main_.documentWindowSet().openArchiveFolder("Прогноз на день", readAloud);
    }
    ChartSettings chartSettings() const override { return CurrentChartSettings(SharedChartStore()); }
  };

  class Run : public MonthRunShell {
   public:
    explicit Run(MonthForecastWindowSet& set) : set_(set) {}
    void setRunCommandsEnabled(bool enabled) override { set_.setRunCommandsEnabled(enabled); }
    HouseSystem polarHouseSystem() const override { return SharedAppServices().settings.polarHouseSystem(); }
    const Lines& settingsLines(const std::string& name) const override {
      return SharedAppServices().settings.settingsLines(name);
    }
    MonthRuleSources ruleSources() const override {
      return {SharedDailyForecastState(), SharedLongTermForecastState()};
    }
    void askPlace(const MonthPlaceQuestion& q) override { set_.askPlace(q); }
    // Answers from the places that setMonthPlace keeps under the chart's id, so a place picked
    // earlier for this chart can serve again. An empty result means that none has been picked
    // since the set was created.
    std::optional<EarthPlace> placeChosenFor(const std::string& chartId) const override {
      const auto i = set_.placesChosen_.find(chartId);
      if (i == set_.placesChosen_.end()) return std::nullopt;
      return i->second;
    }

   private:
    MonthForecastWindowSet& set_;
  };

  class Options : public MonthOptionsShell {
   public:
    explicit Options(MonthForecastWindowSet& set) : set_(set) {}
    void showTimeRegions(const std::string& line) override {
      set_.main_.chartDataWindows().showTimeRegionsFor(line);
    }
    void openTransitOrbs() override { openOrbs("Z", "Орбисы транзитов"); }
    void openProgressionOrbs() override { openOrbs("G", "Орбисы прогрессивных аспектов"); }
    void openElectRules() override {
      // requestOpen takes no argument, so the path travels through the shared document state and
      // has to be there first.
      SharedDocumentState().pendingDocumentPath = "TEXTS\\Elect.txt";
      set_.main_.documentWindowSet().output().requestOpen();
    }
    void openArchive(MonthOptionsRole role) override {
      MainShell& main = set_.main_;
      switch (role) {
        case MonthOptionsRole::AspectCalendar: main.runMenuCommand(MenuItemId::LiveArchiveFiles); break;
        case MonthOptionsRole::ElectionMarriage: main.runMenuCommand(MenuItemId::ElectionArchiveMarriage); break;
        case MonthOptionsRole::ElectionBusiness: main.runMenuCommand(MenuItemId::ElectionArchiveBusiness); break;
        case MonthOptionsRole::ElectionRealEstate:
          main.runMenuCommand(MenuItemId::ElectionArchiveRealEstate);
          break;
        case MonthOptionsRole::Conception: main.runMenuCommand(MenuItemId::ElectionArchiveConception); break;
        // showSavedMonths runs a modal loop of its own, and a direct call would nest it inside the
        // options dialog.
        case MonthOptionsRole::MonthForecast:
          // The saved months show after the dialog has closed.
          GuardedSingleShot(10, &set_, [set = &set_] { set->showSavedMonths(); });
          break;
      }
    }
    // The month, year and time choice go into the shared month state before the runner starts,
    // since start takes no arguments. The options are read back from the stored settings rather
    // than passed by the dialog.
    void startMonthForecast(int month, int year, bool localTime, const std::string& region) override {
      MonthForecastState& s = SharedMonthForecastState();
      SharedModeState().requests.callerMode = CallerMode::MonthForecast;
      s.month = month;
      s.year = year;
      s.placeQueryWanted = true;
      s.region = localTime ? region : std::string();
      // The region decides, not localTime: local time asked for with an empty region ends in
      // Greenwich.
      s.timeBase = s.region.empty() ? MonthTimeBase::Greenwich : MonthTimeBase::Local;
      s.options = ReadStoredMonthOptions(SharedAppServices().settings);
      set_.runner().start();
    }
    void resetHighlighting() override {
      if (set_.window_) set_.window_->setLifeArea(0);
    }
    // A calendar just written.
    void openDocument(const std::filesystem::path& file) override { SharedDesktopOpener().open(file, DesktopFile::Saved); }
    void openHelpTopic(const Utf8Text& title) override { OpenHelpTopic(title); }

   private:
    static void openOrbs(const char* setName, const Utf8Text& caption) {
      OrbWindowOpening o;
      o.setName = setName;
      o.caption = caption;
      SharedAppServices().commandWindows->showOrbs(o);
    }
    MonthForecastWindowSet& set_;
  };

  class Saved : public SavedMonthOpening {
   public:
    explicit Saved(MonthForecastWindowSet& set) : set_(set) {}
    void savedMonthOpened(const SavedMonth& month, const std::filesystem::path&) override {
      // The month state follows the month shown, as after a run.
      MonthForecastState& s = SharedMonthForecastState();
      s.month = month.month;
      s.year = month.year;
      // Derived again so that it cannot disagree with the month just set: month 2 of 2024 gives
      // 29.
      s.dayCount = DaysInMonth(month.month, month.year);
      MonthName(month.month, s.monthName);
      set_.window().showMonth(month, s.chartName);
    }

   private:
    MonthForecastWindowSet& set_;
  };

  explicit Shells(MonthForecastWindowSet& set) : page(set), themes(set), run(set), options(set), saved(set) {}
  Page page;
  Themes themes;
  Run run;
  Options options;
  Saved saved;
};

MonthForecastWindowSet::MonthForecastWindowSet(MainShell& main)
    : QObject(&main.topWindow()), main_(main), shells_(std::make_unique<Shells>(*this)) {
  // of() looks the set up by this name. A different string here would make each call build and
  // subscribe another set.
  setObjectName(QStringLiteral("monthForecastWindowSet"));
  main.chartPicks().subscribe(*this);
}

// Returns true to claim the pick and false to leave it to another receiver. The caller mode stored
// in the pick decides, so a later change of the shared mode does not redirect it.
bool MonthForecastWindowSet::takePickedChart(const ArchivePick& pick) {
  if (pick.callerMode == CallerMode::MonthForecast) takeArchivePick(pick);
  else if (pick.callerMode == CallerMode::ConceptionOrRectification) openOptionsForPick(pick);
  else return false;
  return true;
}

bool MonthForecastWindowSet::takeChosenPlace(PlaceFor receiver, const ChosenPlace& place) {
  if (receiver == PlaceFor::MonthForecast) setMonthPlace(place);
  else if (receiver == PlaceFor::MonthForecastLunar) setLunarDayPlace(place);
  else return false;
  return true;
}

// Storing a place and resuming the run are separate steps: takeChosenPlace fills the month place
// or the lunar-day place, and the run goes on when the delivery is reported here.
void MonthForecastWindowSet::placesDelivered(CallerMode asker) {
  if (asker == CallerMode::MonthForecast) placeDelivered();
}

void MonthForecastWindowSet::tellFacts(PickAskerFacts& facts) const {
  facts.monthBirthPlace = birthPlace();
  facts.monthOfRun = monthOfRun();
}

// Defaulted here because deleting the owned Shells needs its complete type, which is defined
// above.
MonthForecastWindowSet::~MonthForecastWindowSet() = default;

// The start commands of a month run: the main menu's and the month window's.
void MonthForecastWindowSet::setRunCommandsEnabled(bool enabled) {
  // A missing menu action is skipped, while window() builds the month window if need be, so the
  // state also reaches a window not shown yet.
  if (QAction* a = main_.action(MenuItemId::MonthForecast)) a->setEnabled(enabled);
  window().setForecastMenuEnabled(enabled);
}

// Keeps one set for each main window: the first call creates it, later ones find it among the top
// window's direct children. The constructor makes the top window its parent, which therefore
// deletes it.
MonthForecastWindowSet& MonthForecastWindowSet::of(MainShell& main) {
  if (auto* set = main.topWindow().findChild<MonthForecastWindowSet*>(QStringLiteral("monthForecastWindowSet"),
                                                                      Qt::FindDirectChildrenOnly))
    return *set;
  return *new MonthForecastWindowSet(main);
}

MonthForecastWindow& MonthForecastWindowSet::window() {
  if (window_) return *window_;
  window_ = new MonthForecastWindow(shells_->page, SharedMonthForecastState(), SharedAppServices().settings,
                                    &main_.topWindow());
  // A child widget would otherwise be embedded in the top window; the flag keeps it a window of
  // its own while the parent still deletes it.
  window_->setWindowFlag(Qt::Window);
  // themeTable_ is tested when the signal arrives, so a table built after this connection is
  // followed too, and a change of month does not build one.
  connect(window_, &MonthForecastWindow::monthShown, this, [this](int month, int year) {
    if (themeTable_) themeTable_->followMonthWindow(window_->shownChartName(), month, year);
  });
  return *window_;
}

ThemeTableWindow& MonthForecastWindowSet::themeTable() {
  if (themeTable_) return *themeTable_;
  themeTable_ = new ThemeTableWindow(shells_->themes, &main_.topWindow());
  themeTable_->setWindowFlag(Qt::Window);
  return *themeTable_;
}

bool MonthForecastWindowSet::openThemeTable() {
  const auto& month = window().shownMonth();
  if (!month) return false;
  const MonthForecastState& s = SharedMonthForecastState();
  ThemeTableMonth m;
  m.month = *month;
  m.chartName = window().shownChartName();
  m.chartId = s.chartId;
  m.chartSex = s.chartSex;
  return themeTable().openMonth(m);
}

MonthForecastRunner& MonthForecastWindowSet::runner() {
  if (runner_) return *runner_;
  runner_ = new MonthForecastRunner(window(), SharedMonthForecastState(), shells_->run, SharedAppServices().settings,
                                    &main_.topWindow());
  // Ownership moves from the top window to the set, so the runner is deleted together with the set
  // it calls back.
  runner_->setParent(this);
  // A chooser closed without a place (also in its second question) stops the run.
  PlaceChooserWindow& chooser = main_.placeChooser();
  // Connected once, as the early return above skips this on later calls. The finished signal comes
  // however the dialog closes, accepted or not, so the runner's waiting state decides whether the
  // closing counts as a refusal.
  connect(&chooser, &QDialog::finished, this, [this, &chooser] {
    if (chooser.inSecondPick() || !runner_->waitingForPlace()) return;
    runner_->placeRefused();
  });
  return *runner_;
}

void MonthForecastWindowSet::askPlace(const MonthPlaceQuestion& q) {
  // Has to be set before the chooser opens, because placesDelivered resumes the run just for the
  // asker MonthForecast.
  SharedModeState().requests.callerMode = CallerMode::MonthForecast;
  main_.chartDataWindows().showPlaceChooser(OwnerPlaceOpening(q.caption, q.question, q.chooserLine));
}

void MonthForecastWindowSet::setMonthPlace(const ChosenPlace& p) {
  MonthForecastState& s = SharedMonthForecastState();
  s.monthPlace = {p.coordinates, "", p.name};
  // The place is also remembered for the chart, a later pick replacing it; the lunar-day place
  // below is not kept this way.
  placesChosen_[s.chartId] = p.coordinates;
}

void MonthForecastWindowSet::setLunarDayPlace(const ChosenPlace& p) {
  SharedMonthForecastState().lunarDayPlace = {
      p.coordinates, "", p.name};
}

std::optional<ChosenPlace> MonthForecastWindowSet::birthPlace() const {
  const MonthForecastState& s = SharedMonthForecastState();
  ChosenPlace p;
  p.name = Trim(s.birthPlaceName);
  p.coordinates = s.birthPlace;
  p.latLetter = s.birthPlace.latitudeLetter();
  p.lonLetter = s.birthPlace.longitudeLetter();
  return p;
}

void MonthForecastWindowSet::placeDelivered() {
  if (runner_) runner_->placeGiven();
}

std::array<int, 2> MonthForecastWindowSet::monthOfRun() const {
  const MonthForecastState& s = SharedMonthForecastState();
  return {s.month, s.year};
}

// Expects the chart's id and name, the month and the year in the shared state, since the path of
// the saved file is built from them. True also covers the case where only the message was shown;
// false can come only from openSavedMonth.
bool MonthForecastWindowSet::openSavedOrRun() {
  if (themeTable_ && themeTable_->running()) {
    Messages().inform(&main_.topWindow(), QStringLiteral("Идет составление таблицы влияний месяца. Прогноз на месяц можно "
                                                         "открыть после его окончания."));
    return true;
  }
  MonthForecastState& s = SharedMonthForecastState();
  const std::filesystem::path saved = ProgramFolder::path(SavedMonthFolder(s.chartName, s.chartId) + "\\" +
                                                          SavedMonthFileName(s.month, s.year));
  // With the error_code form a path that cannot be examined counts as missing instead of throwing,
  // and a run is started.
  std::error_code ec;
  if (std::filesystem::exists(saved, ec)) return window().openSavedMonth(saved, s.chartName);
  takeActualRegion(s);
  s.options = ReadStoredMonthOptions(SharedAppServices().settings);
  runner().start();
  return true;
}

void MonthForecastWindowSet::takeArchivePick(const ArchivePick& pick) {
  MonthForecastState& s = SharedMonthForecastState();
  // Compared before the id is overwritten; afterwards the two would match and the recent months of
  // the former chart would stay.
  if (pick.archiveId != s.chartId) window().forgetRecentMonths();
  s.chartId = pick.archiveId;
  s.chartName = Trim(pick.name);
  // A chart picked in the archive is a chart chosen anew: the chooser starts at its birth place.
  s.chartChosenAnew = true;
  const QDate today = QDate::currentDate();
  showMonthOptions(today.month(), today.year());
}

void MonthForecastWindowSet::chooseMonth() {
  MonthForecastState& s = SharedMonthForecastState();
  // The name as the archive holds it now; without the chart's record no month is asked for.
  MonthForecastState record = s;
  // The record is loaded into a copy, so a failed load leaves the shared state as it was, and
  // after a good one just the name is taken over. An empty string from the loader means success.
  if (const std::string problem = LoadMonthChartRecord(record); !problem.empty()) {
    Messages().inform(&main_.topWindow(), ToQString(problem));
    return;
  }
  s.chartName = Trim(record.chartName);
  s.chartChosenAnew = false;
  const QDate today = QDate::currentDate();
  showMonthOptions(today.month(), today.year());
}

void MonthForecastWindowSet::chooseChart() {
  SharedMonthForecastState().chartChosenAnew = true;
  // Set before the archive opens, as takePickedChart recognises the month forecast's picks by this
  // mode.
  SharedModeState().requests.callerMode = CallerMode::MonthForecast;
  main_.chartDataWindows().showArchive('0');
}

// Returns when the modal dialog closes. A run is started from inside it through
// Options::startMonthForecast, so nothing is left to do after exec.
void MonthForecastWindowSet::showMonthOptions(int month, int year) {
  MonthForecastState& s = SharedMonthForecastState();
  SharedModeState().requests.callerMode = CallerMode::MonthForecast;
  MonthOptionsDialog& dialog = options();
  dialog.prepareMonthForecast(s.chartName);
  dialog.setMonth(month, year);
  dialog.exec();
}

MonthOptionsDialog& MonthForecastWindowSet::options() {
  if (options_) return *options_;
  options_ = new MonthOptionsDialog(shells_->options, SharedAppServices().settings, &main_.topWindow());
  // Registered once, when the dialog is built. The QPointer turns null when the top window deletes
  // the dialog, so a writer called after that does nothing instead of using a dead object.
  SharedAppServices().shutdownWriters.push_back([dialog = QPointer<MonthOptionsDialog>(options_)] {
    if (dialog) (void)dialog->writeElectionOptions();
  });
  return *options_;
}

void MonthForecastWindowSet::showCalendarOptions(int theme) {
  const CalendarKind kinds[] = {CalendarKind::AspectsAndIngresses, CalendarKind::Marriage, CalendarKind::Business,
                                CalendarKind::RealEstate};
  // Guards the index into kinds: theme 2 prepares the Business calendar, while -1 or 4 opens
  // nothing. A new kind needs a new upper bound.
  if (theme < 0 || theme > 3) return;
  options().prepareCalendar(kinds[theme]);
  options().exec();
}

void MonthForecastWindowSet::openOptionsForPick(const ArchivePick& pick) {
  ConceptionChart chart;
  // A line of 24 bytes or more yields its first 24, untrimmed, as the name; a shorter one, say of
  // 10 bytes, falls back to pick.name.
  chart.name = pick.line.size() >= 24 ? pick.line.substr(0, 24) : pick.name;
  chart.archiveId = pick.archiveId;
  chart.line = pick.line;
  options().prepareConception(chart);
  options().exec();
}

SavedMonthsWindow& MonthForecastWindowSet::savedMonths() {
  if (savedMonths_) return *savedMonths_;
  savedMonths_ = new SavedMonthsWindow(shells_->saved, &main_.topWindow());
  // Offers the month held in the shared state, unlike chooseMonth and takeArchivePick, which offer
  // the current one.
  savedMonths_->onCreate = [this] {
    const MonthForecastState& s = SharedMonthForecastState();
    showMonthOptions(s.month, s.year);
  };
  return *savedMonths_;
}

void MonthForecastWindowSet::showSavedMonths() {
  const MonthForecastState& s = SharedMonthForecastState();
  savedMonths().showFolder(ToQString(s.chartName), ProgramFolder::path(SavedMonthFolder(s.chartName, s.chartId)));
  savedMonths().exec();
}

bool MonthForecastWindowSet::openFromDaily() {
  const DailyForecastState& d = SharedDailyForecastState();
  MonthForecastState& s = SharedMonthForecastState();
  if (d.chartId != s.chartId) window().forgetRecentMonths();
  s.chartId = d.chartId;
  s.chartName = Trim(d.chartName);
  s.month = d.forecastMoment.month;
  s.year = d.forecastMoment.year;
  s.chartChosenAnew = false;
  // Needs the month and year set just above. When the daily forecast's places serve, both are
  // copied and no query is wanted; the copy bypasses setMonthPlace, so it is not remembered for
  // the chart.
  s.placeQueryWanted = !MonthTakesDailyPlaces(d, s.month, s.year);
  if (!s.placeQueryWanted) {
    s.monthPlace = {d.returnPlace, "", Trim(d.returnPlaceName)};
    s.lunarDayPlace = {d.lunarDayPlace, "", Trim(d.lunarDayPlaceName)};
  }
  return openSavedOrRun();
}

bool MonthForecastWindowSet::openFromLongTerm(int month, int year) {
  const LongTermForecastState& l = SharedLongTermForecastState();
  MonthForecastState& s = SharedMonthForecastState();
  if (l.chartId != s.chartId) window().forgetRecentMonths();
  s.chartId = l.chartId;
  s.chartName = Trim(l.chartName);
  s.month = month;
  s.year = year;
  // A chart chosen anew: the chooser starts at the birth place.
  s.chartChosenAnew = true;
  // Set without a test, as no places are taken from the long-term state, whereas openFromDaily may
  // reuse the daily ones.
  s.placeQueryWanted = true;
  return openSavedOrRun();
}

}  // namespace vm
