/*
 * Takes a chart from entered events to a corrected birth moment. The event dialogs hand finished
 * lines to the controller, which keeps them in two list files per chart; apply() turns those lists
 * into a run that a timer advances step by step, and finishRun() shows its result file in the
 * tables window. From there the user types offsets by hand or starts a search over the run's
 * tables, and both ways end in applyMoment(), which changes the shared chart data and has the
 * shell show or save it. startNew(), showEvents() and showTables() copy the chart into original_
 * beforehand, so that restoreChart() can undo an unsaved correction.
 */
#include "rectify/ui/rectificationcontroller.h"

#include "chartdata/atlas.h"
#include "chartdata/archive.h"
#include "chartdata/chartfiles.h"
#include "forecast/longterm/longtermfiles.h"
#include "ui/failureguard.h"
#include "ui/messages.h"
#include "core/fileops.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/houses.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/utf8text.h"
#include "core/words.h"
#include "core/timebase.h"
#include "forecast/daily/forecastdate.h"
#include "forecast/longterm/longtermrun.h"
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
    // The size test keeps the unsigned subtraction from wrapping; a line no longer than the cut
    // becomes empty and so counts as hidden.
    const std::string kept = l.size() > cut ? l.substr(0, l.size() - cut) : std::string();
    if (kept.find_first_not_of(' ') == std::string::npos) continue;
    if (++seen == shown) return static_cast<int>(i);
  }
  return -1;
}

// The characters a list cuts off the end of each line it shows.
size_t shownCut(bool equatorial) { return equatorial ? 2 : 13; }

// The shown index of a file line (the inverse of fileIndexOfShown).
int shownIndexOfFile(const Lines& lines, size_t cut, int file) {
  // The loop needs no bound of its own: past the last shown row fileIndexOfShown gives -1, which
  // ends it. A file line that the list hides is never met, so it gives -1 too.
  for (int shown = 0;; ++shown) {
    const int i = fileIndexOfShown(lines, cut, shown);
    if (i < 0 || i == file) return i < 0 ? -1 : shown;
  }
}

}  // namespace

// The windows' commands, each carried out by the controller.
struct RectificationController::Commands {
  // The indexes these commands carry are rows of the shown lists, not lines of the files; the
  // controller translates them through shownLine().
  class Lists : public RectificationCommands {
   public:
    explicit Lists(RectificationController& c) : c_(c) {}
    void addEquatorial() override { c_.openEquatorial(EventWizardMode::Add); }
    void addNatalSolar() override { c_.openNatalSolar(EventWizardMode::Add); }
    void editEquatorial(int index) override { c_.openEquatorial(EventWizardMode::Edit, index); }
    void editNatalSolar(int index) override { c_.openNatalSolar(EventWizardMode::Edit, index); }
    void deleteEquatorial(int index) override { c_.deleteEvent(true, index); }
    void deleteNatalSolar(int index) override { c_.deleteEvent(false, index); }
    void apply() override { c_.apply(); }
    void clearAll() override {
      c_.removeLists();
      c_.refreshLists();
    }
    void restart() override {
      c_.removeLists();
      c_.rectification_->accept();
      // Deferred, so that the shell restarts after this handler and the window's accept() have
      // returned, not from inside them. The lambda holds the controller itself, not this command
      // object.
      GuardedSingleShot(10, &c_, [c = &c_] { c->shell_.restart(); });
    }

   private:
    RectificationController& c_;
  };

  // An accepted event is added to its list, or replaces the line being edited.
  class Entry {
   public:
    // Shared by both event dialogs; the flag picks the list file, true for the equatorial events.
    // editing() has to be called before each opening of a dialog, because accept() does not reset
    // the edited line.
    Entry(RectificationController& c, bool equatorial) : c_(c), equatorial_(equatorial) {}
    // The line being edited, as it was read, or nothing to add a new one.
    void editing(std::optional<std::string> line) { edited_ = std::move(line); }
    // False means that nothing was written: the list could not be read or saved, or the edited
    // line is no longer in it.
    bool accept(const std::string& line) {
      return edited_ ? c_.replaceEvent(equatorial_, *edited_, line) : c_.addEvent(equatorial_, line);
    }

   protected:
    RectificationController& c_;

   private:
    bool equatorial_;
    std::optional<std::string> edited_;  // the whole line being edited; nothing adds
  };

  class EquatorialEntry : public EventEntryCommands, public Entry {
   public:
    explicit EquatorialEntry(RectificationController& c) : Entry(c, true) {}
    bool accepted(const std::string& line) override { return accept(line); }
    void next() override {
      // The places of the solar returns are asked starting from the birth place.
      const ChartData& d = c_.chart_.data;
      // The chooser is preset before the next dialog opens, so a place asked for from that dialog
      // already starts at the birth place.
      c_.presetPlaceChooser(d.coordinates, true);
      c_.openNatalSolar(EventWizardMode::Wizard);
    }
  };

  class NatalSolarEntry : public NatalSolarEntryCommands, public Entry {
   public:
    explicit NatalSolarEntry(RectificationController& c) : Entry(c, false) {}
    bool accepted(const std::string& line) override { return accept(line); }
    // Ends the wizard and goes on to the event window. An empty file is written only where none
    // stands, so a list that already has events keeps them.
    void next() override {
      // Both lists exist from here on, even when one stayed empty.
      for (bool eq : {true, false})
        if (NothingAt(c_.listPath(eq))) (void)WriteLines(c_.listPath(eq), {});
      c_.showEvents();
    }
    std::optional<SolarReturnPlace> askPlace(const std::string& caption, const std::string& prompt,
                                             int year) override {
      return c_.shell_.askPlace(caption, prompt, year);
    }
  };

  class Tables : public OffsetTablesCommands {
   public:
    explicit Tables(RectificationController& c) : c_(c) {}
    // Each opening starts again from zero offsets. The window state is reset because highlighting
    // and showing a corrected chart leave this window minimized, and the focus is set once the
    // window is shown.
    void manualRectification() override {
      ManualOffsetsWindow& m = c_.manualWindow();
      m.setOffsets(QStringLiteral("+0.0"), QStringLiteral("-0.0"));
      m.setWindowState(Qt::WindowNoState);
      m.show();
      m.natalEdit()->setFocus();
    }
    void automaticRectification() override { c_.startSearch(); }
    void openHelp(const Utf8Text& topic) override { c_.shell_.openHelp(topic); }
    void openSavedFile(const QString& path) override { c_.shell_.openSavedFile(path); }

   private:
    RectificationController& c_;
  };

  class Manual : public ManualOffsetsCommands {
   public:
    explicit Manual(RectificationController& c) : c_(c) {}
    // Offsets that the window cannot give as numbers stop the command with nothing changed.
    // manual_ is used directly, since these commands are handed only to that window and so it
    // already exists.
    void highlight() override {
      double n = 0, s = 0;
      if (!c_.manual_->offsets(n, s)) return;
      c_.highlight(n, s);
      c_.manual_->showMinimized();
    }
    void showCorrected() override { use(false); }
    void applyCorrected() override { use(true); }
    void closed() override { c_.restoreChart(); }

   private:
    // The correction starts from archivedMoment(), not from the moment now in the chart, so trying
    // +1 and then +2 gives +2 and not +3. When there is no corrected moment, the window is hidden
    // and the chart goes back to its own data before the message appears.
    void use(bool save) {
      ManualOffsetsWindow& m = *c_.manual_;
      double n = 0, s = 0;
      if (!m.offsets(n, s)) return;
      const auto moment = CorrectedBirthMoment(c_.archivedMoment(), n);
      if (!moment) {
        m.hide();
        c_.restoreChart();
        QApplication::beep();
        Messages().inform(c_.parent_, YearRangeMessage().toQString());
        return;
      }
      if (!c_.applyMoment(*moment, ManualSunShift(c_.chart_.store.currentChartT, n, s), save)) return;
      // A saved correction ends the work, so its windows are hidden; one that is only shown
      // minimizes them, so that the user can come back and try other offsets.
      if (save) {
        if (c_.results_) c_.results_->hide();
        c_.tablesWindow().hide();
        m.hide();
      } else {
        c_.tablesWindow().showMinimized();
        m.showMinimized();
      }
    }
    RectificationController& c_;
  };

  class Results : public SearchResultsCommands {
   public:
    explicit Results(RectificationController& c) : c_(c) {}
    // While the results are on screen the manual rectification waits.
    void ticked(bool visible) override {
      // Only windows that already exist are touched; going through manualWindow() or
      // tablesWindow() here would build them on a mere tick.
      if (c_.manual_)
        c_.manual_->showButton()->setToolTip(QStringLiteral(
            " Показать гороскоп c учетом данного смещения \n (без изменений в архиве). "));
      if (c_.tables_) c_.tables_->setManualEnabled(!visible);
    }
    void highlight() override {
      const auto& t = c_.results_->chosenTexts();
      // Drops the last six bytes of a result text, leaving the part the manual window takes as an
      // offset: a text of ten bytes keeps its first four.
      auto cut = [](const std::string& text) { return ToQString(text.substr(0, text.size() - 6)); };
      c_.manualWindow().setOffsets(cut(t.natalOffset), cut(t.solarOffset));
      c_.results_->showMinimized();
      c_.tablesWindow().show();
      // The offsets are read back from the manual window, so the highlight uses the same numbers
      // that window would use for its own commands.
      double n = 0, s = 0;
      if (c_.manualWindow().offsets(n, s)) c_.highlight(n, s);
    }
    void showCorrected() override { use(false); }
    void applyCorrected() override { use(true); }
    // Closing the results gives the manual rectification back and takes any correction that was
    // only shown out of the chart.
    void closed() override {
      c_.tablesWindow().setManualEnabled(true);
      c_.restoreChart();
    }

   private:
    // The corrected moment and the Sun's shift come ready with the chosen result, unlike the
    // manual way, which computes them from the typed offsets. A result without a moment lies
    // outside the range of years and changes nothing.
    void use(bool save) {
      SearchResultsWindow& r = *c_.results_;
      const auto& t = r.chosenTexts();
      r.showMinimized();
      if (!t.corrected) {
        Messages().inform(&r, YearRangeMessage().toQString());
        return;
      }
      // A correction the archive did not take leaves the windows open for another try.
      if (!c_.applyMoment(*t.corrected, t.sunShift, save)) return;
      if (save) {
        r.hide();
        c_.tablesWindow().setManualEnabled(true);
        c_.tablesWindow().hide();
        c_.manualWindow().hide();
      } else {
        c_.tablesWindow().showMinimized();
      }
    }
    RectificationController& c_;
  };

  // Every command object gets the same controller, so they all work on one set of windows, lists
  // and chart data.
  explicit Commands(RectificationController& c)
      : lists(c), equatorial(c), natalSolar(c), tables(c), manual(c), results(c) {}
  Lists lists;
  EquatorialEntry equatorial;
  NatalSolarEntry natalSolar;
  Tables tables;
  Manual manual;
  Results results;
};

// The command objects are built while the controller is still under construction. That works
// because their constructors only store the reference; none of them may call the controller there.
RectificationController::RectificationController(QWidget* parent, RectifiedChart chart,
                                                 RectificationShell& shell, const PageSetupService& pageSetup,
                                                 OptionFiles& options)
    : QObject(parent),
      parent_(parent),
      chart_(chart),
      shell_(shell),
      pageSetup_(pageSetup),
      options_(options),
      commands_(std::make_unique<Commands>(*this)) {
  // A zero interval fires whenever the event loop has nothing else waiting, so a run moves on in
  // small steps while the windows still redraw and answer.
  stepTimer_.setInterval(0);
  connect(&stepTimer_, &QTimer::timeout, this, [this] { RunGuardedTimer(&stepTimer_, parent_, [this] { step(); }); });
}

// Defined here and not in the header, because destroying commands_ needs the full definition of
// Commands, which only this file has.
RectificationController::~RectificationController() = default;

// Built on the first call and the same window after that, as with the four functions that follow.
// Code that must not create a window tests the pointer instead of calling these.
RectificationWindow& RectificationController::rectificationWindow() {
  if (!rectification_) rectification_ = std::make_unique<RectificationWindow>(commands_->lists, parent_);
  return *rectification_;
}

EquatorialEventDialog& RectificationController::equatorialDialog() {
  if (!equatorial_) equatorial_ = std::make_unique<EquatorialEventDialog>(commands_->equatorial, parent_);
  return *equatorial_;
}

NatalSolarEventDialog& RectificationController::natalSolarDialog() {
  if (!natalSolar_) natalSolar_ = std::make_unique<NatalSolarEventDialog>(commands_->natalSolar, parent_);
  return *natalSolar_;
}

OffsetTablesWindow& RectificationController::tablesWindow() {
  if (!tables_) tables_ = std::make_unique<OffsetTablesWindow>(commands_->tables, pageSetup_, parent_);
  return *tables_;
}

SearchResultsWindow& RectificationController::resultsWindow() {
  if (!results_) {
    results_ = std::make_unique<SearchResultsWindow>(commands_->results, parent_);
    // Set once, before the window is first shown: changing a flag of a visible Qt window hides it.
    results_->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  }
  return *results_;
}

ManualOffsetsWindow& RectificationController::manualWindow() {
  if (!manual_) {
    manual_ = std::make_unique<ManualOffsetsWindow>(commands_->manual, parent_);
    manual_->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  }
  return *manual_;
}

// Both event lists of the chart deleted.
void RectificationController::removeLists() {
  // With an error code passed, remove() throws nothing, so a list that does not exist is simply
  // skipped.
  std::error_code ec;
  std::filesystem::remove(listPath(true), ec);
  std::filesystem::remove(listPath(false), ec);
}

// Worked out anew at each call from the chart's present name and archive id, so a change of either
// points to other files.
std::filesystem::path RectificationController::listPath(bool equatorial) const {
  const ChartData& c = chart_.data;
  return RectificationListPath(c.name, c.archiveId,
                               equatorial ? RectificationList::EquatorialArcs
                                          : RectificationList::SecondaryArcs);
}

// The result file of a run: apply() has it written, while finishRun(), showTables() and
// highlight() read it back.
std::filesystem::path RectificationController::runPath() const {
  const ChartData& c = chart_.data;
  return RectificationListPath(c.name, c.archiveId, RectificationList::Events);
}

// For showing and for running only. It does not tell a failed read from a short list, so a list
// about to be rewritten goes through readListToChange().
Lines RectificationController::readList(bool equatorial) const {
  return ReadLinesOrDefaults(listPath(equatorial));
}

// Nothing returned means the file could not be read and the user has been told; the caller must
// stop without writing, or the events in the file would be replaced by an incomplete list.
std::optional<Lines> RectificationController::readListToChange(bool equatorial) const {
  if (std::optional<Lines> lines = ReadLinesForRewrite(listPath(equatorial))) return lines;
  Messages().inform(parent_, QStringLiteral("Список событий «%1» в папке Rectif не удается прочитать; он не изменён, "
                                            "чтобы записанные в нём события не пропали.")
                                 .arg(QString::fromStdString(listPath(equatorial).filename().string())));
  return std::nullopt;
}

// The lines are kept in shownLists_ as well as shown. shownLine() looks rows up in this copy, so
// it must change together with what the window displays.
void RectificationController::refreshLists() {
  shownLists_[0] = readList(true);
  shownLists_[1] = readList(false);
  rectificationWindow().setLists(shownLists_[0], shownLists_[1]);
}

// Touches only the windows that already exist, and leaves the list files and the chart alone.
void RectificationController::reset() {
  if (equatorial_) equatorial_->setNextEnabled(true);
  if (natalSolar_) natalSolar_->setNextEnabled(true);
  if (tables_) tables_->clearHighlight();
}

// Joins the entered data (moment, coordinates, names) with the values computed for the chart now
// shown (time, ARMC, positions). The two halves must belong to the same chart, so the store has to
// be up to date when this is called.
RectificationBirth RectificationController::birthOfChart() const {
  const ChartData& c = chart_.data;
  const ChartStore& s = chart_.store;
  RectificationBirth b;
  b.moment = c.moment;
  b.T = s.currentChartT;
  b.armc = s.chartArmc;
  b.coordinates = c.coordinates;
  b.sex = SexOf(c.recordKind);
  b.name = c.name;
  b.archiveId = c.archiveId;
  b.placeName = c.place;
  for (BodyIndex p : body::Planets()) {
    b.longitudes[p] = s.positions.longitude[p];
    b.latitudes[p] = s.positions.latitude[p];
  }
  // Read from the longitudes just copied, so it has to follow the loop.
  b.chartSun = b.longitudes[body::Sun];
  return b;
}

void RectificationController::startNew() {
  // Kept before anything can correct the chart; restoreChart() returns to this copy when the
  // archive has no record of it.
  original_ = chart_.data;
  auto& d = equatorialDialog();
  d.prepare(EventWizardMode::Wizard, {chart_.data.moment, shell_.presentDay()}, SexOf(chart_.data.recordKind));
  // Forgets a line left from an earlier edit; otherwise accepting a new event would replace that
  // line instead of adding one.
  commands_->equatorial.editing(std::nullopt);
  d.open();
}

void RectificationController::showEvents() {
  original_ = chart_.data;
  auto& w = rectificationWindow();
  w.setWindowTitle(ToQString(chart_.data.name));
  refreshLists();
  // Entries 2 and 3, counted from 0, are the natal and the solar house systems, in the order in
  // which apply() writes them.
  const Lines houses = ReadHousesFile(options_).lines;
  w.setHouseSystems(houses[2], houses[3]);
  w.setProgress(0);
  w.open();
}

// The row matters only in Edit mode. A row that matches no shown line leaves the dialog closed,
// and the line is loaded only after prepare(), which sets the dialog up for the mode.
void RectificationController::openEquatorial(EventWizardMode mode, int shownIndex) {
  auto& d = equatorialDialog();
  d.prepare(mode, {chart_.data.moment, shell_.presentDay()}, SexOf(chart_.data.recordKind));
  if (mode == EventWizardMode::Edit) {
    const std::optional<std::string> line = shownLine(true, shownIndex);
    if (!line) return;
    d.loadLine(*line);
    commands_->equatorial.editing(*line);
  } else {
    commands_->equatorial.editing(std::nullopt);
  }
  d.open();
}

void RectificationController::openNatalSolar(EventWizardMode mode, int shownIndex) {
  auto& d = natalSolarDialog();
  const ChartData& c = chart_.data;
  // The birth place is passed as the place of the solar return, so it is there before an edited
  // line brings its own.
  d.prepare(mode, birthOfChart(), SolarReturnPlace{c.coordinates, c.place}, shell_.presentDay());
  if (mode == EventWizardMode::Edit) {
    const std::optional<std::string> line = shownLine(false, shownIndex);
    if (!line) return;
    d.loadLine(*line);
    // A new place for this event is chosen starting from the stored one.
    if (const auto e = ParseRectificationEventLine(*line))
      presetPlaceChooser(e->solarReturnPlace, false);
    // The whole stored line is remembered, not its row, so the replacement can still find the
    // event if the file changes while the dialog is open.
    commands_->natalSolar.editing(*line);
  } else {
    commands_->natalSolar.editing(std::nullopt);
  }
  d.open();
}

// When the atlas has no line at this place, the chooser is left as it was.
void RectificationController::presetPlaceChooser(const EarthPlace& place, bool intoSearchField) {
  const Lines atlas = ReadLinesOrDefaults(AtlasPath());
  if (const auto line = AtlasLineAtPlace(atlas, place))
    shell_.presetPlace(*line, intoSearchField);
}

// The file is read again before the line is appended, so events written since the list was last
// shown are kept.
bool RectificationController::addEvent(bool equatorial, const std::string& line) {
  std::optional<Lines> read = readListToChange(equatorial);
  if (!read) return false;
  Lines& lines = *read;
  lines.push_back(line);
  if (!WriteLines(listPath(equatorial), lines)) {
    Messages().inform(parent_, QStringLiteral("Не удалось записать список событий в папку Rectif."));
    return false;
  }
  // During the wizard the event window is usually not open, and refreshLists() would create it;
  // showEvents() fills the lists later anyway.
  if (rectification_ && rectification_->isVisible()) {
    refreshLists();
    auto* list = equatorial ? rectification_->equatorialList() : rectification_->natalSolarList();
    list->setCurrentRow(list->count() - 1);
  }
  return true;
}

// Answers from the lines as last shown, not from the file, so the result is the event the user was
// looking at.
std::optional<std::string> RectificationController::shownLine(bool equatorial, int shownIndex) const {
  const Lines& shown = shownLists_[equatorial ? 0 : 1];
  const int i = fileIndexOfShown(shown, shownCut(equatorial), shownIndex);
  return i < 0 ? std::nullopt : std::optional<std::string>(shown[i]);
}

// Compares whole lines, the characters the list cuts off included. Of several identical lines the
// first is taken. When none matches, the user is told, the lists are read again and -1 tells the
// caller to write nothing.
int RectificationController::fileIndexOfEvent(bool equatorial, const Lines& lines, const std::string& event,
                                              const QString& outcome) {
  const auto found = std::find(lines.begin(), lines.end(), event);
  if (found != lines.end()) return static_cast<int>(found - lines.begin());
  // Both texts go in with one arg() call, so a percent sign with a digit in the file name is not
  // taken for the second place.
  Messages().inform(parent_, QStringLiteral("Этого события уже нет в списке «%1» в том виде, в каком оно было показано: "
                                            "его удалили или изменили в другом окне или другой копией программы. %2 "
                                            "Список показан заново.")
                                 .arg(QString::fromStdString(listPath(equatorial).filename().string()), outcome));
  refreshLists();
  return -1;
}

bool RectificationController::replaceEvent(bool equatorial, const std::string& edited, const std::string& line) {
  std::optional<Lines> read = readListToChange(equatorial);
  if (!read) return false;
  Lines& lines = *read;
  // The event is found by the whole line that was edited, wherever it stands now.
  const int i = fileIndexOfEvent(equatorial, lines, edited, QStringLiteral("Изменение не записано."));
  if (i < 0) return false;
  lines[i] = line;
  if (!WriteLines(listPath(equatorial), lines)) {
    Messages().inform(parent_, QStringLiteral("Не удалось записать список событий в папку Rectif."));
    return false;
  }
  refreshLists();
  auto* list = equatorial ? rectificationWindow().equatorialList() : rectificationWindow().natalSolarList();
  list->setCurrentRow(shownIndexOfFile(lines, shownCut(equatorial), i));
  return true;
}

void RectificationController::deleteEvent(bool equatorial, int shownIndex) {
  const std::optional<std::string> shown = shownLine(equatorial, shownIndex);
  if (!shown) return;
  std::optional<Lines> read = readListToChange(equatorial);
  if (!read) return;
  Lines& lines = *read;
  // The line the user sees goes, not whatever stands at its place in the file now.
  const int i = fileIndexOfEvent(equatorial, lines, *shown, QStringLiteral("Ничего не удалено."));
  if (i < 0) return;
  lines.erase(lines.begin() + i);
  // The only line gone leaves an empty list file, not a missing one.
  if (!WriteLines(listPath(equatorial), lines)) {
    Messages().inform(parent_, QStringLiteral("Не удалось записать список событий в папку Rectif."));
    return;
  }
  QApplication::beep();
  refreshLists();
}

void RectificationController::apply() {
  if (runActive()) return;
  auto& w = rectificationWindow();
  // Held in a member and not locally, because the run goes on from the timer after this method
  // returns; finishRun() lets it go.
  lease_ = std::make_unique<WorkFolderLease>();
  if (!lease_->take("Ректификация")) {
    lease_.reset();
    Messages().inform(&w, WorkFolderLease::busyMessage().toQString());
    return;
  }
  // Both values outlive the window: the search and the highlight use them after the events window
  // has closed.
  uncertainty_ = w.uncertainty();
  natalSystemName_ = w.natalHouseSystem();
  const std::string solar = w.solarHouseSystem();
  const Lines houses = ReadHousesFile(options_).lines;
  // Only the natal and solar entries change; the first two are written back as read. A failed
  // write is reported but does not stop the run, which takes its systems from the window.
  if (!options_.changeOptionLines("HOUSES", DailyHousesLines({houses[0], houses[1], natalSystemName_, solar})))
    Messages().inform(&w, QStringLiteral("Не удалось записать файл HOUSES."));

  RectificationRunInput in;
  in.birth = birthOfChart();
  in.today = shell_.presentDay();
  in.uncertainty = uncertainty_;
  in.natalSystemName = natalSystemName_;
  in.solarSystemName = solar;
  in.polarSystem = shell_.polarHouseSystem();
  // The lists come from the files, which hold every accepted change, and not from the shown copy.
  in.equatorialEvents = readList(true);
  in.natalSolarEvents = readList(false);
  in.runFile = runPath();
  run_ = std::make_unique<RectificationRun>(std::move(in));
  w.setProgress(5);
  // Stays disabled until finishRun(), so the button cannot ask for a second run during this one.
  w.applyButton()->setEnabled(false);
  // A run that does not start also ends through finishRun(), so the lease and the button are
  // released in one place.
  if (!run_->start()) {
    finishRun();
    return;
  }
  stepTimer_.start();
}

// One tick of the timer. finishRun() stops the timer itself, so a finished run gets no further
// step.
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
  // The timer, the lease and the button are dealt with before the outcome is looked at, so a
  // failed run leaves the folder free and the window ready for another try.
  stepTimer_.stop();
  lease_.reset();
  auto& w = rectificationWindow();
  w.applyButton()->setEnabled(true);
  if (run_->failed()) {
    Messages().inform(&w, run_->error().toQString());
    w.setProgress(0);
    return;
  }
  // Kept for startSearch(), which must load tables for as many events as the run took.
  equatorialCount_ = run_->equatorialCount();
  natalSolarCount_ = run_->natalSolarCount();
  if (run_->polarLatitudeReplaced())
    Messages().inform(&w, QStringLiteral("Место рождения лежит за полярным кругом: экваториальные "
                                         "дуги рассчитаны для широты 0°."));
  if (run_->droppedEvents() > 0)
    Messages().inform(&w, QStringLiteral("В каждом списке учитываются только первые 30 событий; "
                                         "не учтено: %1.")
                              .arg(QString::fromStdString(CountedNoun(run_->droppedEvents(), "событие",
                                                                      "события", "событий"))));
  w.setProgress(0);
  w.accept();
  auto& t = tablesWindow();
  t.setAutomaticEnabled(true);
  // Marks and offsets of an earlier run go before the new page is set, and the window is fitted
  // only after that, since its size depends on the page.
  t.clearHighlight();
  t.setPage(chart_.data.name, ReadLinesOrDefaults(runPath()), kNoManualOffset,
            kNoManualOffset);
  t.setWindowState(Qt::WindowNoState);
  t.fitToPage();
  t.show();
  t.activateWindow();
}

// False means there is no readable result file for this chart, and then no window is created or
// changed.
bool RectificationController::showTables() {
  const auto file = ReadLines(runPath());
  if (!file) return false;
  Lines lines = *file;
  // Completes the page in memory only; the file stays as it is. A file ending in "a", "b" is shown
  // with "$" and "!" added, one that already has "$" gets only "!". The empty test comes first
  // because back() needs a line.
  if (lines.empty() || lines.back().empty() || lines.back()[0] != '!') {
    if (std::find(lines.begin(), lines.end(), "$") == lines.end()) lines.push_back("$");
    if (std::find(lines.begin(), lines.end(), "!") == lines.end()) lines.push_back("!");
  }
  original_ = chart_.data;
  auto& t = tablesWindow();
  // Passes the window's own offsets back, so showing the tables again keeps them, whereas
  // finishRun() starts with none.
  t.setPage(chart_.data.name, lines, t.natalOffset(), t.solarOffset());
  t.setWindowState(Qt::WindowNoState);
  t.fitToPage();
  t.show();
  return true;
}

void RectificationController::closeTables() {
  if (tables_) tables_->hide();
}

// Tests the pointers first, so that asking does not create a window.
bool RectificationController::companionVisible() const {
  return (tables_ && tables_->isVisible()) || (results_ && results_->isVisible()) ||
         (manual_ && manual_->isVisible());
}

// Loads the tables of the last run into memory and hands them to the search window. The lease is
// local: it covers the loading and ends with this call, while the search goes on with the loaded
// copy.
void RectificationController::startSearch() {
  std::string missing;
  // The tables are read while no other run writes the folder.
  WorkFolderLease lease;
  if (runActive() || !lease.take("Ректификация")) {
    Messages().inform(tables_.get(), WorkFolderLease::busyMessage().toQString());
    return;
  }
  // With no count from a run, the lines of the list file are counted, with the run's limit of 30:
  // 45 lines count as 30, 12 as 12.
  const int E = equatorialCount_ ? equatorialCount_ : static_cast<int>(std::min<size_t>(readList(true).size(), 30));
  const int M = natalSolarCount_ ? natalSolarCount_ : static_cast<int>(std::min<size_t>(readList(false).size(), 30));
  auto tables = LoadArcTables(E, M, missing);
  if (!tables) {
    const Utf8Text text = "Не найден рабочий файл ректификации «" + Utf8FromCp1251(missing) +
                          "». Выполните ректификацию заново (кнопка «Применить» в окне событий).";
    Messages().inform(tables_.get(), text.toQString());
    return;
  }
  // Members, not locals, so the tables given to the search are still there after this call
  // returns.
  searchTables_ = std::make_unique<ArcTableSet>(*tables);
  // Cleared first, so that when no band tables can be loaded the search gets a null pointer and
  // not those of an earlier search.
  bandTables_.reset();
  if (auto band = LoadBandArcTables(E, M)) bandTables_ = std::make_unique<ArcTableSet>(*band);
  // Without a run since the controller was made, the uncertainty is the one set in the events
  // window.
  if (!run_) uncertainty_ = rectificationWindow().uncertainty();
  const RectificationBirth b = birthOfChart();
  SearchChart chart;
  chart.T = b.T;
  chart.armc = b.armc;
  chart.birthPlace = EarthPlace{b.coordinates.latDeg, b.coordinates.latMin};
  chart.sex = b.sex;
  chart.system = RectificationHouseSystemOfName(natalSystemName_.empty() ? ReadHousesFile(options_).lines[2]
                                                                         : natalSystemName_);
  // The polar system as the main window's charts take it, the cosmogram (0) included.
  chart.polarSystem = shell_.polarHouseSystem();
  for (BodyIndex p : body::Planets()) chart.bodies[p] = b.longitudes[p];
  if (!progress_) progress_ = std::make_unique<SearchProgressWindow>(parent_);
  // The search is handed over together with the callback, through which it comes back to
  // showResults().
  progress_->run(chart_.data.name,
                 std::make_unique<OffsetSearch>(*searchTables_, E, M, chart, uncertainty_, bandTables_.get()),
                 [this](const OffsetSearch& search) { showResults(search); });
  progress_->open();
}

void RectificationController::showResults(const OffsetSearch& search) {
  const ChartData& c = chart_.data;
  CivilMoment chart = c.moment;
  // The name loses its trailing spaces before it is shown, so "AB  " becomes "AB"; one made only
  // of spaces becomes empty.
  SearchPlace place{c.coordinates, c.place};
  while (!place.name.empty() && place.name.back() == ' ') place.name.pop_back();
  tablesWindow().setManualEnabled(false);
  resultsWindow().show(search.ratings(), search.betterOutside(), uncertainty_, chart, place);
}

// Marks a copy of the run file for the ARMC moved by the natal offset. The run file itself is not
// changed, so each highlight starts from unmarked lines. The page is drawn from the copy in
// memory, which is why a failed write of the file does not matter here.
void RectificationController::highlight(double natal, double solar) {
  const Lines run = ReadLinesOrDefaults(runPath());
  const RectificationBirth b = birthOfChart();
  RectificationNatalState state;
  state.T = b.T;
  state.birthPlace = EarthPlace{b.coordinates.latDeg, b.coordinates.latMin};
  // The house system is settled for the birth latitude first, as the named one may give way to the
  // shell's polar system there.
  state.natalSystem =
      RectificationSystemAtLatitude(RectificationHouseSystemOfName(natalSystemName_), b.coordinates, b.T,
                                    shell_.polarHouseSystem());
  state.bodies = b.longitudes;
  const Lines copy = HighlightedRunFile(run, state, b.armc + natal);
  (void)WriteLines(ProgramFolder::path("DOLUT\\000"), copy);
  auto& t = tablesWindow();
  t.setPage(chart_.data.name, copy, natal, solar);
  t.setWindowState(Qt::WindowNoState);
  t.show();
}

// The moment that corrections are counted from. The archive record comes first, then the copy in
// original_, and the chart as it stands only when no copy was taken, which an empty name shows. An
// unreadable archive or an id not found in it falls back the same way.
CivilMoment RectificationController::archivedMoment() const {
  const ChartData& c = chart_.data;
  ChartData source = original_.name.empty() ? c : original_;
  // Only a saved chart is looked up; an unsaved one or a missing id keeps its own data.
  if (c.archiveId != kScratchArchiveId) {
    if (const auto archive = ReadArchive())
      if (const auto i = FindArchiveLine(*archive, c.archiveId)) source = ParseArchiveLine((*archive)[*i]);
  }
  return source.moment;
}

// Changes the chart data before the shell is asked, so after a false result the new moment is
// still in the chart until restoreChart() or another correction replaces it.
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

// Undoes a correction that was only shown. The moment is chosen as in archivedMoment(), so after a
// saved correction the archive's new moment stays and not the older one in original_.
void RectificationController::restoreChart() {
  ChartData& c = chart_.data;
  ChartData source = original_.name.empty() ? c : original_;
  if (c.archiveId != kScratchArchiveId) {
    if (const auto archive = ReadArchive())
      if (const auto i = FindArchiveLine(*archive, c.archiveId)) {
        const ChartData a = ParseArchiveLine((*archive)[*i]);
        source.name = a.name;
        source.recordKind = a.recordKind;
        source.moment = a.moment;
      }
  }
  c.moment = source.moment;
  // The shift belongs to the correction, so it goes together with the corrected moment; the chart
  // is then shown again without saving.
  c.sunShift = 0;
  (void)shell_.showCorrectedChart(false);
}

}  // namespace vm
