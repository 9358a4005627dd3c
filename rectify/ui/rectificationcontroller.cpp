#include "rectify/ui/rectificationcontroller.h"

#include "chartdata/archive.h"
#include "chartdata/chartfiles.h"
#include "chartdata/ui/failureguard.h"
#include "chartdata/ui/messages.h"
#include "core/cp1251.h"
#include "core/houses.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/timebase.h"
#include "forecast/daily/forecastdate.h"
#include "forecast/longterm/workfolderlease.h"
#include "rectify/offsetcolours.h"
#include "rectify/manualmarks.h"
#include "rectify/offsetsearch.h"
#include "rectify/rectificationrun.h"
#include "rectify/searchvariant.h"
#include "rectify/significators.h"
#include "rectify/solarreturnplace.h"
#include "rectify/ui/equatorialeventdialog.h"
#include "rectify/ui/manualoffsetswindow.h"
#include "rectify/ui/natalsolareventdialog.h"
#include "rectify/ui/offsettableswindow.h"
#include "rectify/ui/rectificationwindow.h"
#include "rectify/ui/searchwindows.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace vm {

namespace {


// The file line behind a shown line (the lists leave out lines that are empty once cut).
int fileIndexOfShown(const Lines& lines, size_t cut, int shown) {
  int seen = -1;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    const std::string kept = l.size() > cut ? l.substr(0, l.size() - cut) : std::string();
    if (kept.find_first_not_of(' ') == std::string::npos) continue;
    if (++seen == shown) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

RectificationController::RectificationController(QWidget* parent, RectifiedChart chart,
                                                 RectificationShell& shell)
    : QObject(parent), parent_(parent), chart_(chart), shell_(shell) {
  stepTimer_.setInterval(0);
  connect(&stepTimer_, &QTimer::timeout, this, [this] { runGuardedTimer(&stepTimer_, parent_, [this] { step(); }); });
}

RectificationController::~RectificationController() = default;

RectificationWindow& RectificationController::rectificationWindow() {
  if (!rectification_) {
    rectification_ = std::make_unique<RectificationWindow>(parent_);
    auto& w = *rectification_;
    w.onAddEquatorial = [this] { openEquatorial(EventWizardMode::Add); };
    w.onAddNatalSolar = [this] { openNatalSolar(EventWizardMode::Add); };
    w.onEditEquatorial = [this](int i) { openEquatorial(EventWizardMode::Edit, i); };
    w.onEditNatalSolar = [this](int i) { openNatalSolar(EventWizardMode::Edit, i); };
    w.onDeleteEquatorial = [this](int i) { deleteEvent(true, i); };
    w.onDeleteNatalSolar = [this](int i) { deleteEvent(false, i); };
    w.onApply = [this] { apply(); };
    w.onClearAll = [this] {
      std::error_code ec;
      std::filesystem::remove(listPath(true), ec);
      std::filesystem::remove(listPath(false), ec);
      refreshLists();
    };
    w.onRestart = [this] {
      std::error_code ec;
      std::filesystem::remove(listPath(true), ec);
      std::filesystem::remove(listPath(false), ec);
      rectification_->accept();
      guardedSingleShot(10, this, [this] { shell_.restart(); });
    };
  }
  return *rectification_;
}

EquatorialEventDialog& RectificationController::equatorialDialog() {
  if (!equatorial_) {
    equatorial_ = std::make_unique<EquatorialEventDialog>(parent_);
    equatorial_->onNext = [this] {
      // The places of the solar returns are asked starting from the birth place.
      const ChartData& c = chart_.data;
      presetPlaceChooser(c.latDeg, c.latMin, c.lonDeg, c.lonMin, true);
      openNatalSolar(EventWizardMode::Wizard);
    };
  }
  return *equatorial_;
}

NatalSolarEventDialog& RectificationController::natalSolarDialog() {
  if (!natalSolar_) {
    natalSolar_ = std::make_unique<NatalSolarEventDialog>(parent_);
    natalSolar_->askPlace = [this](const std::string& caption, const std::string& prompt, int year) {
      return shell_.askPlace(caption, prompt, year);
    };
    natalSolar_->onNext = [this] {
      // Both lists exist from here on, even when one stayed empty.
      for (bool eq : {true, false})
        if (!std::filesystem::exists(listPath(eq))) (void)writeLines(listPath(eq), {});
      showEvents();
    };
  }
  return *natalSolar_;
}

OffsetTablesWindow& RectificationController::tablesWindow() {
  if (!tables_) {
    tables_ = std::make_unique<OffsetTablesWindow>(parent_);
    tables_->onHelp = [this](const char* topic) { shell_.openHelp(topic); };
    tables_->onAutomatic = [this] { startSearch(); };
    tables_->onManual = [this] {
      manualWindow().setOffsets(QStringLiteral("+0.0"), QStringLiteral("-0.0"));
      manualWindow().setWindowState(Qt::WindowNoState);
      manualWindow().show();
      manualWindow().natalEdit()->setFocus();
    };
  }
  return *tables_;
}

SearchResultsWindow& RectificationController::resultsWindow() {
  if (!results_) {
    results_ = std::make_unique<SearchResultsWindow>(parent_);
    results_->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // While the results are on screen the manual rectification waits.
    results_->onTick = [this](bool visible) {
      if (manual_)
        manual_->showButton()->setToolTip(QStringLiteral(
            " Показать гороскоп c учетом данного смещения \n (без изменений в архиве). "));
      if (tables_) tables_->setManualEnabled(!visible);
    };
    results_->onHighlight = [this] {
      const auto& t = results_->chosenTexts();
      auto cut = [](const std::string& text) { return toQString(text.substr(0, text.size() - 6)); };
      manualWindow().setOffsets(cut(t.natalOffset), cut(t.solarOffset));
      results_->showMinimized();
      tablesWindow().show();
      double n = 0, s = 0;
      if (manualWindow().offsets(n, s)) highlight(n, s);
    };
    auto useVariant = [this](bool save) {
      const auto& t = results_->chosenTexts();
      results_->showMinimized();
      if (!t.corrected) {
        messages().inform(results_.get(), boxText(YearRangeMessageUtf8()));
        return;
      }
      // A correction the archive did not take leaves the windows open for another try.
      if (!applyMoment(*t.corrected, t.sunShift, save)) return;
      if (save) {
        results_->hide();
        tablesWindow().setManualEnabled(true);
        tablesWindow().hide();
        manualWindow().hide();
      } else {
        tablesWindow().showMinimized();
      }
    };
    results_->onShow = [useVariant] { useVariant(false); };
    results_->onApply = [useVariant] { useVariant(true); };
    results_->onClose = [this] {
      tablesWindow().setManualEnabled(true);
      restoreChart();
    };
  }
  return *results_;
}

ManualOffsetsWindow& RectificationController::manualWindow() {
  if (!manual_) {
    manual_ = std::make_unique<ManualOffsetsWindow>(parent_);
    manual_->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    manual_->onHighlight = [this] {
      double n = 0, s = 0;
      if (!manual_->offsets(n, s)) return;
      highlight(n, s);
      manual_->showMinimized();
    };
    auto useOffsets = [this](bool save) {
      double n = 0, s = 0;
      if (!manual_->offsets(n, s)) return;
      const auto moment = CorrectedBirthMoment(archivedMoment(), n);
      if (!moment) {
        manual_->hide();
        restoreChart();
        QApplication::beep();
        messages().inform(parent_, boxText(YearRangeMessageUtf8()));
        return;
      }
      if (!applyMoment(*moment, ManualSunShift(chart_.store.currentChartT, n, s), save)) return;
      if (save) {
        if (results_) results_->hide();
        tablesWindow().hide();
        manual_->hide();
      } else {
        tablesWindow().showMinimized();
        manual_->showMinimized();
      }
    };
    manual_->onShow = [useOffsets] { useOffsets(false); };
    manual_->onApply = [useOffsets] { useOffsets(true); };
    manual_->onClose = [this] { restoreChart(); };
  }
  return *manual_;
}

std::filesystem::path RectificationController::listPath(bool equatorial) const {
  const ChartData& c = chart_.data;
  return rectificationListPath(c.name, c.archiveId,
                               equatorial ? RectificationList::EquatorialArcs
                                          : RectificationList::SecondaryArcs);
}

std::filesystem::path RectificationController::runPath() const {
  const ChartData& c = chart_.data;
  return rectificationListPath(c.name, c.archiveId, RectificationList::Events);
}

Lines RectificationController::readList(bool equatorial) const {
  return readLinesOrDefaults(listPath(equatorial));
}

void RectificationController::refreshLists() {
  rectificationWindow().setLists(readList(true), readList(false));
}

void RectificationController::reset() {
  if (equatorial_) equatorial_->setNextEnabled(true);
  if (natalSolar_) natalSolar_->setNextEnabled(true);
  if (tables_) tables_->clearHighlight();
}

RectificationBirth RectificationController::birthOfChart() const {
  const ChartData& c = chart_.data;
  const ChartStore& s = chart_.store;
  RectificationBirth b;
  b.moment = c.moment;
  b.T = s.currentChartT;
  b.armc = s.chartArmc;
  b.latDeg = c.latDeg;
  b.latMin = c.latMin;
  b.lonDeg = c.lonDeg;
  b.lonMin = c.lonMin;
  b.kindLetter = c.kindLetter;
  b.name = c.name;
  b.archiveId = c.archiveId;
  b.placeName = c.place;
  for (int i = 1; i <= 12; ++i) {
    b.longitudes[i] = s.positions.longitude[BodyIndex(i)];
    b.latitudes[i] = s.positions.latitude[BodyIndex(i)];
  }
  b.chartSun = b.longitudes[1];
  return b;
}

void RectificationController::startNew() {
  original_ = chart_.data;
  const int now = shell_.currentYear();
  auto& d = equatorialDialog();
  d.prepare(EventWizardMode::Wizard, chart_.data.moment, now, chart_.data.kindLetter);
  d.onAccepted = [this](const std::string& line) { addEvent(true, line); };
  d.open();
}

void RectificationController::showEvents() {
  original_ = chart_.data;
  auto& w = rectificationWindow();
  w.setWindowTitle(toQString(chart_.data.name));
  refreshLists();
  const Lines houses = readLinesOrDefaults(ProgramFolder::path("HOUSES"));
  w.setHouseSystems(houses.size() > 2 ? houses[2] : std::string(),
                    houses.size() > 3 ? houses[3] : std::string());
  w.setProgress(0);
  w.open();
}

void RectificationController::openEquatorial(EventWizardMode mode, int shownIndex) {
  auto& d = equatorialDialog();
  const int now = shell_.currentYear();
  d.prepare(mode, chart_.data.moment, now, chart_.data.kindLetter);
  if (mode == EventWizardMode::Edit) {
    const Lines lines = readList(true);
    const int i = fileIndexOfShown(lines, 2, shownIndex);
    if (i < 0) return;
    d.loadLine(lines[i]);
    d.onAccepted = [this, shownIndex](const std::string& line) { replaceEvent(true, shownIndex, line); };
  } else {
    d.onAccepted = [this](const std::string& line) { addEvent(true, line); };
  }
  d.open();
}

void RectificationController::openNatalSolar(EventWizardMode mode, int shownIndex) {
  auto& d = natalSolarDialog();
  const ChartData& c = chart_.data;
  const int now = shell_.currentYear();
  d.prepare(mode, birthOfChart(), SolarReturnPlace{c.latDeg, c.latMin, c.lonDeg, c.lonMin, c.place}, now);
  if (mode == EventWizardMode::Edit) {
    const Lines lines = readList(false);
    const int i = fileIndexOfShown(lines, 13, shownIndex);
    if (i < 0) return;
    d.loadLine(lines[i]);
    // A new place for this event is chosen starting from the stored one.
    if (const auto e = ParseRectificationEventLine(lines[i]))
      presetPlaceChooser(e->srLatDeg, e->srLatMin, e->srLonDeg, e->srLonMin, false);
    d.onAccepted = [this, shownIndex](const std::string& line) { replaceEvent(false, shownIndex, line); };
  } else {
    d.onAccepted = [this](const std::string& line) { addEvent(false, line); };
  }
  d.open();
}

void RectificationController::presetPlaceChooser(int latDeg, int latMin, int lonDeg, int lonMin,
                                                 bool intoSearchField) {
  const Lines atlas = readLinesOrDefaults(ProgramFolder::path("cities.dat"));
  if (const auto line = AtlasLineAtPlace(atlas, latDeg, latMin, lonDeg, lonMin))
    shell_.presetPlace(*line, intoSearchField);
}

void RectificationController::addEvent(bool equatorial, const std::string& line) {
  Lines lines = readList(equatorial);
  lines.push_back(line);
  if (!writeLines(listPath(equatorial), lines)) {
    messages().inform(parent_, QStringLiteral("Не удалось записать список событий в папку Rectif."));
    return;
  }
  if (rectification_ && rectification_->isVisible()) {
    refreshLists();
    auto* list = equatorial ? rectification_->equatorialList() : rectification_->natalSolarList();
    list->setCurrentRow(list->count() - 1);
  }
}

void RectificationController::replaceEvent(bool equatorial, int shownIndex, const std::string& line) {
  Lines lines = readList(equatorial);
  const int i = fileIndexOfShown(lines, equatorial ? 2 : 13, shownIndex);
  if (i < 0) return;
  lines[i] = line;
  if (!writeLines(listPath(equatorial), lines)) {
    messages().inform(parent_, QStringLiteral("Не удалось записать список событий в папку Rectif."));
    return;
  }
  refreshLists();
  auto* list = equatorial ? rectificationWindow().equatorialList() : rectificationWindow().natalSolarList();
  list->setCurrentRow(shownIndex);
}

void RectificationController::deleteEvent(bool equatorial, int shownIndex) {
  Lines lines = readList(equatorial);
  const int i = fileIndexOfShown(lines, equatorial ? 2 : 13, shownIndex);
  if (i < 0) return;
  lines.erase(lines.begin() + i);
  // The only line gone leaves an empty list file, not a missing one.
  if (!writeLines(listPath(equatorial), lines)) {
    messages().inform(parent_, QStringLiteral("Не удалось записать список событий в папку Rectif."));
    return;
  }
  QApplication::beep();
  refreshLists();
}

void RectificationController::apply() {
  if (runActive()) return;
  auto& w = rectificationWindow();
  lease_ = std::make_unique<WorkFolderLease>();
  if (!lease_->take("Ректификация")) {
    lease_.reset();
    messages().inform(&w, QString::fromStdString(WorkFolderLease::busyMessage()));
    return;
  }
  uncertainty_ = w.uncertainty();
  natalSystemName_ = w.natalHouseSystem();
  const std::string solar = w.solarHouseSystem();
  Lines houses = readLinesOrDefaults(ProgramFolder::path("HOUSES"));
  houses.resize(std::max<size_t>(houses.size(), 2));
  if (!writeLines(ProgramFolder::path("HOUSES"),
                  DailyHousesLines({houses[0], houses[1], natalSystemName_, solar})))
    messages().inform(&w, QStringLiteral("Не удалось записать файл HOUSES."));

  RectificationRunInput in;
  in.birth = birthOfChart();
  in.uncertainty = uncertainty_;
  in.natalSystemName = natalSystemName_;
  in.solarSystemName = solar;
  in.equatorialEvents = readList(true);
  in.natalSolarEvents = readList(false);
  in.runFile = runPath();
  run_ = std::make_unique<RectificationRun>(std::move(in));
  w.setProgress(5);
  w.applyButton()->setEnabled(false);
  if (!run_->start()) {
    finishRun();
    return;
  }
  stepTimer_.start();
}

void RectificationController::step() {
  if (!run_) {
    stepTimer_.stop();
    return;
  }
  run_->step();
  rectificationWindow().setProgress(run_->progressPercent());
  if (run_->finished()) finishRun();
}

void RectificationController::finishRun() {
  stepTimer_.stop();
  lease_.reset();
  auto& w = rectificationWindow();
  w.applyButton()->setEnabled(true);
  if (run_->failed()) {
    messages().inform(&w, QString::fromStdString(run_->error()));
    w.setProgress(0);
    return;
  }
  equatorialCount_ = run_->equatorialCount();
  natalSolarCount_ = run_->natalSolarCount();
  if (run_->polarLatitudeReplaced())
    messages().inform(&w, QStringLiteral("Место рождения лежит за полярным кругом: экваториальные "
                                         "дуги рассчитаны для широты 0°."));
  if (run_->droppedEvents() > 0)
    messages().inform(&w, QStringLiteral("В каждом списке учитываются только первые 30 событий; "
                                         "лишних событий: %1.").arg(run_->droppedEvents()));
  w.setProgress(0);
  w.accept();
  auto& t = tablesWindow();
  t.setAutomaticEnabled(true);
  t.clearHighlight();
  t.setPage(chart_.data.name, readLinesOrDefaults(runPath()), kNoManualOffset,
            kNoManualOffset);
  t.setWindowState(Qt::WindowNoState);
  t.fitToPage();
  t.show();
  t.activateWindow();
}

bool RectificationController::showTables() {
  const auto file = readLines(runPath());
  if (!file) return false;
  Lines lines = *file;
  if (lines.empty() || lines.back().empty() || lines.back()[0] != '!') {
    if (std::find(lines.begin(), lines.end(), "$") == lines.end()) lines.push_back("$");
    if (std::find(lines.begin(), lines.end(), "!") == lines.end()) lines.push_back("!");
  }
  original_ = chart_.data;
  auto& t = tablesWindow();
  t.setPage(chart_.data.name, lines, t.natalOffset(), t.solarOffset());
  t.setWindowState(Qt::WindowNoState);
  t.fitToPage();
  t.show();
  return true;
}

void RectificationController::closeTables() {
  if (tables_) tables_->hide();
}

bool RectificationController::companionVisible() const {
  return (tables_ && tables_->isVisible()) || (results_ && results_->isVisible()) ||
         (manual_ && manual_->isVisible());
}

void RectificationController::startSearch() {
  std::string missing;
  // The tables are read while no other run writes the folder.
  WorkFolderLease lease;
  if (runActive() || !lease.take("Ректификация")) {
    messages().inform(tables_.get(), QString::fromStdString(WorkFolderLease::busyMessage()));
    return;
  }
  const int E = equatorialCount_ ? equatorialCount_ : static_cast<int>(std::min<size_t>(readList(true).size(), 30));
  const int M = natalSolarCount_ ? natalSolarCount_ : static_cast<int>(std::min<size_t>(readList(false).size(), 30));
  auto tables = LoadArcTables(E, M, missing);
  if (!tables) {
    messages().inform(tables_.get(), QString::fromStdString(
        "Не найден рабочий файл ректификации «" + cp1251ToUtf8(missing) +
        "». Выполните ректификацию заново (кнопка «Применить» в окне событий)."));
    return;
  }
  searchTables_ = std::make_unique<ArcTableSet>(*tables);
  if (!run_) uncertainty_ = rectificationWindow().uncertainty();
  const RectificationBirth b = birthOfChart();
  SearchChart chart;
  chart.T = b.T;
  chart.armc = b.armc;
  chart.latDeg = b.latDeg;
  chart.latMin = b.latMin;
  chart.kindLetter = b.kindLetter;
  chart.system = RectificationHouseSystemOfName(
      natalSystemName_.empty() ? readLines(ProgramFolder::path("HOUSES")).value_or(Lines{"", "", ""}).at(2)
                               : natalSystemName_);
  const Lines z = readLinesOrDefaults(ProgramFolder::path("Z"));
  if (z.size() > 1) chart.polarSystem = std::clamp(std::atoi(z[1].c_str()), 7, 9);
  for (int i = 1; i <= 12; ++i) chart.bodies[i] = b.longitudes[i];
  if (!progress_) {
    progress_ = std::make_unique<SearchProgressWindow>(parent_);
    progress_->onFinished = [this](const OffsetSearch& search) { showResults(search); };
  }
  progress_->run(chart_.data.name,
                 std::make_unique<OffsetSearch>(*searchTables_, E, M, chart, uncertainty_));
  progress_->open();
}

void RectificationController::runSearchToEnd() {
  startSearch();
  if (!progress_ || !progress_->running()) return;
  while (progress_->running()) QApplication::processEvents(QEventLoop::AllEvents, 50);
}

void RectificationController::showResults(const OffsetSearch& search) {
  const ChartData& c = chart_.data;
  CivilMoment chart = c.moment;
  SearchPlace place{c.latDeg, c.latMin, c.lonDeg, c.lonMin, c.place};
  while (!place.name.empty() && place.name.back() == ' ') place.name.pop_back();
  tablesWindow().setManualEnabled(false);
  resultsWindow().show(search.ratings(), uncertainty_, chart, place);
}

void RectificationController::highlight(double natal, double solar) {
  const Lines run = readLinesOrDefaults(runPath());
  const RectificationBirth b = birthOfChart();
  RectificationNatalState state;
  state.T = b.T;
  state.latDeg = b.latDeg;
  state.latMin = b.latMin;
  state.natalSystem = RectificationSystemAtLatitude(RectificationHouseSystemOfName(natalSystemName_),
                                                    b.latDeg, b.latMin);
  state.bodies = b.longitudes;
  const Lines copy = HighlightedRunFile(run, state, b.armc + natal);
  (void)writeLines(ProgramFolder::path("DOLUT\\000"), copy);
  auto& t = tablesWindow();
  t.setPage(chart_.data.name, copy, natal, solar);
  t.setWindowState(Qt::WindowNoState);
  t.show();
}

CivilMoment RectificationController::archivedMoment() const {
  const ChartData& c = chart_.data;
  ChartData source = original_.name.empty() ? c : original_;
  // Only a saved chart is looked up; an unsaved one or a missing id keeps its own data.
  if (c.archiveId != kScratchArchiveId) {
    if (const auto archive = readArchive())
      if (const auto i = findArchiveLine(*archive, c.archiveId)) source = parseArchiveLine((*archive)[*i]);
  }
  return source.moment;
}

bool RectificationController::applyMoment(const CivilMoment& m, double sunShift, bool save) {
  ChartData& c = chart_.data;
  c.moment.day = m.day;
  c.moment.month = m.month;
  c.moment.year = m.year;
  c.moment.hour = m.hour;
  c.moment.minute = m.minute;
  c.moment.second = m.second;
  c.sunShift = sunShift;
  return shell_.showCorrectedChart(save);
}

void RectificationController::restoreChart() {
  ChartData& c = chart_.data;
  ChartData source = original_.name.empty() ? c : original_;
  if (c.archiveId != kScratchArchiveId) {
    if (const auto archive = readArchive())
      if (const auto i = findArchiveLine(*archive, c.archiveId)) {
        const ChartData a = parseArchiveLine((*archive)[*i]);
        source.name = a.name;
        source.kindLetter = a.kindLetter;
        source.moment = a.moment;
      }
  }
  c.moment = source.moment;
  c.sunShift = 0;
  (void)shell_.showCorrectedChart(false);
}

}  // namespace vm
