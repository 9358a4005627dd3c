#pragma once
// One rectification run over the chart's two event lists, one event per step so that the
// window stays responsive: the equatorial events (tables 1 and 2), the line "$", the natal
// and solar events (tables 3..7 and the work files NAT1 .. SOL3), then "!" and the two
// house-system names. Every event also gets the tables of the band beyond the searched
// range (arctables.h). Every step rewrites the run file, so what was done stays on disk.
// Lists with a line that cannot be used (see eventcheck.h) are refused as a whole.
#include "core/housesystems.h"
#include "core/textfile.h"
#include "rectify/arcwriters.h"
#include "rectify/equatorialstage.h"
#include "rectify/eventcheck.h"

#include <filesystem>
#include <optional>
#include <string>

namespace vm {

struct RectificationRunInput {
  RectificationBirth birth;
  CivilDateTime today;  // the present day: events after it are refused
  int uncertainty = 0;  // minutes, 0..30
  std::string natalSystemName, solarSystemName;
  HouseSystem polarSystem = HouseSystem::Zariel;  // the polar line of Z
  Lines equatorialEvents;  // lines of the "- eqd" list
  Lines natalSolarEvents;  // lines of the "- nsd" list
  std::filesystem::path runFile;
};

class RectificationRun {
 public:
  explicit RectificationRun(RectificationRunInput input);

  // Empties the run file; false (with error()) when a list holds a line that cannot be used
  // or the run file cannot be written.
  bool start();
  // One event, or the closing lines; false once the run has ended or failed.
  bool step();
  bool finished() const { return finished_; }
  bool failed() const { return !error_.empty(); }
  // The Russian message of a failure (names the file or the event lines), empty otherwise.
  const Utf8Text& error() const { return error_; }
  // The lines of the lists that cannot be used.
  const std::vector<EventLineProblem>& eventProblems() const { return problems_; }
  int progressPercent() const;

  // Event counts of this run (lines beyond 30 are left out, see droppedEvents).
  int equatorialCount() const { return static_cast<int>(input_.equatorialEvents.size()); }
  int natalSolarCount() const { return static_cast<int>(input_.natalSolarEvents.size()); }
  int droppedEvents() const { return dropped_; }
  // The names of the house systems the arcs were computed in, as the run file ends with them:
  // the natal one at the birth latitude, the solar ones at the places of the solar returns
  // (Zariel beyond the polar circle; "Плацидус, Зариэль" when both were used).
  std::string natalSystemUsed() const;
  std::string solarSystemsUsed() const;
  // The equatorial arcs were computed at latitude 0 (a birth beyond the polar circle).
  bool polarLatitudeReplaced() const { return chart_.polarLatitudeReplaced; }

 private:
  [[nodiscard]] bool writeTable(int table, int event, const Lines& lines);
  [[nodiscard]] bool writeBandTable(int table, int event, const Lines& lines);
  [[nodiscard]] bool writeWorkFile(const char* name, const Lines& lines);
  bool flushRunFile();
  void equatorialStep();
  void natalSolarStep();

  RectificationRunInput input_;
  EquatorialStageChart chart_;
  Lines run_;
  size_t nextEquatorial_ = 0, nextNatalSolar_ = 0;
  bool equatorialClosed_ = false;
  bool finished_ = false;
  int dropped_ = 0;
  std::vector<EventLineProblem> problems_;
  Utf8Text error_;
};

// The message of a file the run could not write or read.
// systemPath is the file's name as the program writes it (Windows-1251).
Utf8Text RectificationFileError(const std::string& systemPath);

}  // namespace vm
