#pragma once
// The rectification of the current chart as the user works it: the event entry (a wizard
// for a new rectification, or one event at a time), the rectification window and its run,
// the offset tables, the automatic search with its results and the manual offsets, and the
// corrected birth time applied to the chart. The shell is reached through RectificationShell.
#include "chart/chartstore.h"
#include "chartdata/currentchart.h"
#include "core/optionfiles.h"
#include "core/textfile.h"
#include "rectify/arcwriters.h"
#include "rectify/correctedtime.h"
#include "rectify/eventlines.h"
#include "rectify/ui/evententrymode.h"
#include "rectify/ui/rectificationshell.h"

#include <QObject>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>

class QWidget;

namespace vm {

class EquatorialEventDialog;
class ManualOffsetsWindow;
class NatalSolarEventDialog;
class OffsetTablesWindow;
struct PageSetupService;
class RectificationRun;
class RectificationWindow;
class SearchProgressWindow;
class SearchResultsWindow;
class WorkFolderLease;
struct ArcTableSet;

// The chart the rectification works on, given by the shell: its data, whose birth moment
// and Sun shift the corrected time changes, and the store it is computed into (its T, ARMC
// and bodies, as the shell's showChart leaves them).
struct RectifiedChart {
  ChartData& data;
  const ChartStore& store;
};

class RectificationController : public QObject {
  Q_OBJECT
 public:
  // pageSetup: the program's page setup, which the offset tables print through. options: the
  // shell's option files, whose HOUSES holds the natal and the solar house system of the
  // rectification on its lines 3 and 4 (lines 1 and 2 are the forecasts').
  RectificationController(QWidget* parent, RectifiedChart chart, RectificationShell& shell,
                          const PageSetupService& pageSetup, OptionFiles& options);
  ~RectificationController() override;

  // "Далее" of both entry windows enabled again and the manual offsets cleared.
  void reset();
  // A new rectification: the entry of events known to the month, then of those known to
  // the day, then the rectification window.
  void startNew();
  // "События...": the rectification window on the chart's lists.
  void showEvents();
  // "Таблицы": the offset tables of the chart's last run; false without a run file.
  bool showTables();
  void closeTables();
  // The offset tables, the results or the manual window is shown.
  bool companionVisible() const;

  // The parts a test drives.
  RectificationWindow& rectificationWindow();
  OffsetTablesWindow& tablesWindow();
  SearchResultsWindow& resultsWindow();
  ManualOffsetsWindow& manualWindow();
  EquatorialEventDialog& equatorialDialog();
  NatalSolarEventDialog& natalSolarDialog();
  bool runActive() const { return stepTimer_.isActive(); }
  // Starts the run as "Применить" does (the window's fields as they stand).
  void apply();
  void startSearch();

 private:
  struct Commands;
  std::filesystem::path listPath(bool equatorial) const;
  void removeLists();
  std::filesystem::path runPath() const;
  Lines readList(bool equatorial) const;
  // The list as it stands before a change: missing, empty; nothing, and a message, when it
  // stands there but cannot be read, so that the change is not written over its events.
  std::optional<Lines> readListToChange(bool equatorial) const;
  void refreshLists();
  // False when the list was not written (the user has been told why).
  bool addEvent(bool equatorial, const std::string& line);
  // The edited event, found by its whole line as it was read, replaced by the new line; when
  // it is no longer in the list the user is told and nothing is written.
  bool replaceEvent(bool equatorial, const std::string& edited, const std::string& line);
  // The event shown at the row deleted, found by its whole line; as replaceEvent when it is gone.
  void deleteEvent(bool equatorial, int shownIndex);
  // The line shown at a row of a list, as the list was last filled.
  std::optional<std::string> shownLine(bool equatorial, int shownIndex) const;
  // Where an event stands in the list read, or -1 after telling the user it is gone (the
  // outcome names what was not done) and showing the list again.
  int fileIndexOfEvent(bool equatorial, const Lines& lines, const std::string& event, const QString& outcome);
  void openEquatorial(EventWizardMode mode, int shownIndex = -1);
  void openNatalSolar(EventWizardMode mode, int shownIndex = -1);
  void step();
  void finishRun();
  void showResults(const class OffsetSearch& search);
  void highlight(double natal, double solar);
  // The corrected moment put into the chart and shown (and saved); false when the archive
  // did not take it.
  bool applyMoment(const CivilMoment& moment, double sunShift, bool save);
  void restoreChart();
  CivilMoment archivedMoment() const;
  RectificationBirth birthOfChart() const;
  void presetPlaceChooser(const EarthPlace& place, bool intoSearchField);

  QWidget* parent_;
  RectifiedChart chart_;
  RectificationShell& shell_;
  const PageSetupService& pageSetup_;
  OptionFiles& options_;
  std::unique_ptr<Commands> commands_;
  std::unique_ptr<RectificationWindow> rectification_;
  std::unique_ptr<EquatorialEventDialog> equatorial_;
  std::unique_ptr<NatalSolarEventDialog> natalSolar_;
  std::unique_ptr<OffsetTablesWindow> tables_;
  std::unique_ptr<SearchProgressWindow> progress_;
  std::unique_ptr<SearchResultsWindow> results_;
  std::unique_ptr<ManualOffsetsWindow> manual_;
  std::unique_ptr<RectificationRun> run_;
  std::unique_ptr<WorkFolderLease> lease_;
  std::unique_ptr<ArcTableSet> searchTables_;  // what the running search reads
  std::unique_ptr<ArcTableSet> bandTables_;    // the band beyond the range, when the run wrote it
  QTimer stepTimer_;
  // The chart as it stood when the rectification took it: what "Закрыть" restores when the
  // archive holds no line of its id.
  ChartData original_;
  int uncertainty_ = 0;
  int equatorialCount_ = 0, natalSolarCount_ = 0;
  Lines shownLists_[2];  // the lines of the two lists as last shown: equatorial, natal-solar
  std::string natalSystemName_;
};

}  // namespace vm
