/*
 * Connects the menu commands for the point tables and the planetary ladder with the one table
 * window. A table command hands the window the chart's facts and a snapshot, then raises a request
 * flag; the table itself is built later by the build method of its kind. Each build method ends in
 * show, which writes the work files, fills the window and takes back the wait cursor. The ladder
 * goes another way: it is written at once as a page and opened on the desktop.
 */
#include "app/pointtablewindowset.h"

#include "app/programstate.h"
#include "ui/messages.h"
#include "app/helpcommands.h"
#include "app/mainshell.h"
#include "app/modestate.h"
#include "app/documentwindowset.h"
#include "chart/catalogtables.h"
#include "chart/chartstore.h"
#include "chart/planetaryladder.h"
#include "chart/pointtables.h"
#include "chart/ui/pointtablewindow.h"
#include "chartdata/currentchart.h"
#include "ui/failureguard.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/timebase.h"
#include "interp/ui/desktopopener.h"
#include "interp/ui/documentoutputwindow.h"
#include "interp/documentstate.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>

namespace vm {
namespace {

// Gathers the chart facts the window needs, partly from the mode state and partly from the
// program's chart context. The night formula counts as on only when the part of fortune setting is
// 1.
TableChartContext chartContext() {
  TableChartContext c;
  const ModeState& state = SharedModeState();
  const ChartContext chart = ProgramChartContext();
  c.displayedKind = state.chart.displayedChartKind();
  c.chart = chart.chart;
  c.steConjunction = state.chart.steConjunctionFlag;
  c.nightFormulaOn = chart.store.settings.kind.partOfFortuneFormula == 1;
  c.byDay = ChartIsByDay(chart.store);
  c.relocationPlace = chart.chart.place;
  return c;
}

// Every builder starts with an empty search result and writes its table to ASTEROID (the
// search form); false when the work files cannot be written.
bool writeTable(const TableLines& searchForm) {
  // The result is kept in a variable and tested last, so ASTEROID is written even when DNF could
  // not be emptied. Either failure makes the whole call false.
  const bool emptied = WriteLines(ProgramFolder::path("DNF"), {});
  return WriteLines(ProgramFolder::path("ASTEROID"), searchForm) && emptied;
}

// The dispatcher's next tick builds the table of this kind.
void askTableOf(PointTableKind kind) {
  // Only the flag of this kind is raised; requests already waiting for other kinds stay.
  TableRequestFlags& t = SharedModeState().requests.tableRequests;
  switch (kind) {
    case PointTableKind::Asteroids: t.asteroids = 1; break;
    case PointTableKind::FixedStars: t.fixedStars = 1; break;
    case PointTableKind::ArabicParts: t.arabicParts = 1; break;
    case PointTableKind::MidpointsByLongitude: t.midpointsByLongitude = 1; break;
    case PointTableKind::MidpointsByDeclination: t.midpointsByDeclination = 1; break;
  }
}

}  // namespace

void PointTableWindowSet::openHelp(const Utf8Text& title) { OpenHelpTopic(title); }

// The path must be stored before the output window is asked to open, as the request itself carries
// no path.
void PointTableWindowSet::openDocument(const std::string& relativePath) {
  SharedDocumentState().pendingDocumentPath = relativePath;
  documents_.output().requestOpen();
}

void PointTableWindowSet::editFormulas() { OpenSourceText(documents_.output(), "TEXTS\\Parses.txt"); }

// The table window is made once, as a child of the main window, and calls back into this set. It
// is also the context object of the connections, so they end when it is destroyed.
PointTableWindowSet::PointTableWindowSet(MainShell& main, DocumentWindowSet& documents)
    : main_(main), documents_(documents) {
  window_ = new PointTableWindow(*this, &main.topWindow());
  const std::pair<MenuItemId, PointTableKind> commands[] = {
      {MenuItemId::ArabicParts, PointTableKind::ArabicParts},
      {MenuItemId::Asteroids, PointTableKind::Asteroids},
      {MenuItemId::FixedStars, PointTableKind::FixedStars},
      {MenuItemId::MidpointsByLongitude, PointTableKind::MidpointsByLongitude},
      {MenuItemId::MidpointsByDeclination, PointTableKind::MidpointsByDeclination}};
  // A menu item without an action is skipped. The kind is copied into each handler, so it does not
  // depend on the loop's variables, which are gone when the command fires.
  for (const auto& [item, kind] : commands)
    if (QAction* a = main.action(item))
      QObject::connect(a, &QAction::triggered, window_, GuardedCommand(window_, [this, kind = kind] { command(kind); }));
  if (QAction* a = main.action(MenuItemId::PlanetaryLadder))
    QObject::connect(a, &QAction::triggered, window_, GuardedCommand(window_, [this] { planetaryLadder(); }));
}

void PointTableWindowSet::planetaryLadder() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The page is written within this call, so the wait cursor is taken back right here, before a
  // message box can appear.
  const bool written = WritePlanetaryLadder(LadderInputOfChart(ProgramChartContext()));
  QApplication::restoreOverrideCursor();
  if (!written) {
    ShowMessageBox(&main_.topWindow(), QMessageBox::Warning, main_.topWindow().windowTitle(),
                   QStringLiteral("Не удалось записать страницу planets.htm в папку программы."));
    return;
  }
  SharedDesktopOpener().open(ProgramFolder::path("planets.htm"), DesktopFile::Saved);
}

// The window is prepared before the flag is raised, so it already knows the kind and the chart
// when the table arrives. The wait cursor set here outlives this method: show takes it back, which
// is why each build method must end there, also on failure.
void PointTableWindowSet::command(PointTableKind kind) {
  if (kind == PointTableKind::Asteroids) SharedAppServices().windows->hideHoraryJudgementWindows();
  window_->prepare(kind, chartContext(), TakeTableSnapshot(ProgramChartContext().store));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  askTableOf(kind);
}

// A hidden window asks for nothing. A visible one gets the new chart's facts and has its present
// kind of table built again.
void PointTableWindowSet::followChart() {
  if (!window_->isVisible()) return;
  window_->followChart(chartContext(), TakeTableSnapshot(ProgramChartContext().store));
  askTableOf(window_->kind());
}

// For tables whose displayed lines also serve as the search form.
void PointTableWindowSet::show(const TableLines& lines, const std::string& problem) {
  show(lines, lines, problem);
}

// The table is shown even when the work files could not be written. That failure is added after
// the builder's own problem, separated by a space, so neither message hides the other.
void PointTableWindowSet::show(const TableLines& shown, const TableLines& searchForm,
                               const std::string& problem) {
  std::string message = problem;
  if (!writeTable(searchForm)) {
    if (!message.empty()) message += " ";
    message += Ru("Не удалось записать рабочие файлы ASTEROID и DNF в папку программы.");
  }
  window_->showTable(shown, searchForm, message);
  QApplication::restoreOverrideCursor();
}

void PointTableWindowSet::buildMidpointsByLongitude() {
  show(MidpointsByLongitude(ProgramChartContext().store));
}

void PointTableWindowSet::buildMidpointsByDeclination() {
  show(MidpointsByDeclination(ProgramChartContext().store));
}

// Without the formula file an empty table still goes through show: the work files are emptied, the
// window says why and the cursor comes back. Formulas that could not be parsed only drop their own
// parts; the rest of the table is shown.
void PointTableWindowSet::buildArabicParts() {
  const LinesRead formulas = ReadLinesTellingWhy(ProgramFolder::path("TEXTS\\Parses.txt"));
  if (!formulas) {
    show({}, Ru("Файл формул TEXTS\\Parses.txt ") + ToCp1251(ReadFailureWords(formulas.failure)) +
                 Ru(". Таблица парсов не построена."));
    return;
  }
  const PartsTable parts = ArabicParts(ProgramChartContext().store, formulas.lines);
  std::string problem;
  if (!parts.badLines.empty()) {
    problem = Ru("В файле TEXTS\\Parses.txt не разобраны формулы в строках:");
    for (size_t i = 0; i < parts.badLines.size(); ++i)
      problem += (i ? ", " : " ") + std::to_string(parts.badLines[i]);
    problem += Ru(". Эти парсы в таблицу не вошли.");
  }
  show(parts.lines, problem);
}

namespace {

// The message of a catalogue that could not be read whole (Windows-1251); empty when all
// was read.
std::string catalogueProblem(const char* file, const std::vector<int>& badLines) {
  // At most 20 line numbers are listed. With 25 bad lines the first 20 appear, followed by ",
  // ..."; with exactly 20 there are no dots.
  if (badLines.empty()) return {};
  std::string text = Ru("В файле ") + file + Ru(" не прочитаны строки:");
  for (size_t i = 0; i < badLines.size() && i < 20; ++i)
    text += (i ? ", " : " ") + std::to_string(badLines[i]);
  if (badLines.size() > 20) text += ", ...";
  return text + Ru(". Эти строки в таблицу не вошли.");
}

// The reason for the failed read is converted to Windows-1251 before joining, since the whole
// message is in that encoding.
std::string missingCatalogue(const char* file, ReadFailure failure) {
  return Ru("Файл ") + file + Ru(" в папке программы ") + ToCp1251(ReadFailureWords(failure)) +
         Ru(". Таблица не построена.");
}

}  // namespace

// The catalogue is read anew for each table, so an edited ASTEROID.INI takes effect with the next
// one. The window gets the displayed lines and the search form separately, as the two may differ.
void PointTableWindowSet::buildAsteroids() {
  const LinesRead read = ReadLinesTellingWhy(ProgramFolder::path("ASTEROID.INI"));
  if (!read) {
    show({}, missingCatalogue("ASTEROID.INI", read.failure));
    return;
  }
  const CatalogueTable t = AsteroidTable(ProgramChartContext().store, read.lines);
  show(t.shown, t.searchForm, catalogueProblem("ASTEROID.INI", t.badLines));
}

void PointTableWindowSet::buildFixedStars() {
  const LinesRead read = ReadLinesTellingWhy(ProgramFolder::path("FIXSTARS.INI"));
  if (!read) {
    show({}, missingCatalogue("FIXSTARS.INI", read.failure));
    return;
  }
  const Lines* lines = &read.lines;
  // The star table depends on the chart only through this time value; the rest comes from the
  // catalogue lines.
  const double T = ProgramChartContext().store.currentChartT;
  const CatalogueTable t = FixedStarTable(*lines, T);
  // The displayed form goes to FIXSTARS, while show writes the search form to ASTEROID. If
  // FIXSTARS cannot be written the table is still shown, with this message in place of the list of
  // unread lines.
  if (!WriteLines(ProgramFolder::path("FIXSTARS"), t.shown)) {
    show(t.shown, t.searchForm, Ru("Не удалось записать рабочий файл FIXSTARS в папку программы."));
    return;
  }
  show(t.shown, t.searchForm, catalogueProblem("FIXSTARS.INI", t.badLines));
}

}  // namespace vm
