/*
 * Carries a rectification through its two event lists in small steps, keeping the growing result
 * text in run_ and writing it out whole. The constructor checks and trims the lists and prepares
 * the equatorial chart; start() has to follow, since it reports unusable lines and empties the run
 * file, and step() is then called until it returns false. Two cursors and two flags choose the
 * work of a step. A non-empty error_ is the failure state: the write helpers set it, and step()
 * turns it into the end of the run.
 */
#include "rectify/rectificationrun.h"

#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/words.h"
#include "rectify/arctables.h"
#include "rectify/eventlines.h"
#include "rectify/natalsolarstage.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace vm {

namespace {

// Lines that hold an event (blank lines of a hand-edited list are skipped), at most 30.
Lines boundedEvents(const Lines& lines, int& dropped) {
  // Only spaces count as blank, so an empty line is skipped and a line with a tab is kept. The
  // caller passes one counter for both lists, so dropped adds up: 32 events in one list and 31 in
  // the other give 3.
  Lines kept;
  for (const std::string& line : lines) {
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    if (static_cast<int>(kept.size()) >= kMaxRectificationEvents) {
      ++dropped;
      continue;
    }
    kept.push_back(line);
  }
  return kept;
}

}  // namespace

Utf8Text RectificationFileError(const std::string& systemPath) {
  return "Не удалось записать рабочий файл ректификации «" + Utf8FromCp1251(systemPath) +
         "». Ректификация остановлена.";
}

RectificationRun::RectificationRun(RectificationRunInput input) : input_(std::move(input)) {
  input_.uncertainty = std::clamp(input_.uncertainty, 0, 30);
  // The check has to see the lists as they were passed in. After boundedEvents blank lines are
  // gone, which shifts the positions of the others, and lines past the limit would escape the
  // check.
  problems_ = CheckRectificationEvents(input_.equatorialEvents, input_.natalSolarEvents,
                                       {input_.birth.moment, input_.today});
  input_.equatorialEvents = boundedEvents(input_.equatorialEvents, dropped_);
  input_.natalSolarEvents = boundedEvents(input_.natalSolarEvents, dropped_);
  const RectificationBirth& b = input_.birth;
  chart_ = MakeEquatorialStageChart(b.longitudes, b.latitudes, b.coordinates, b.T, b.armc,
                                    b.sex);
}

bool RectificationRun::start() {
  // Only the text is reset. The cursors and flags keep their values, so an object serves a single
  // run.
  run_.clear();
  if (!problems_.empty()) {
    error_ = EventProblemsMessage(problems_);
    finished_ = true;
    return false;
  }
  std::error_code ec;
  // The error_code overload keeps a failure from throwing. ec is not read, so the result of
  // start() depends on the run file alone.
  std::filesystem::create_directories(ProgramFolder::path("DOLUT"), ec);
  if (!flushRunFile()) {
    finished_ = true;
    return false;
  }
  return true;
}

int RectificationRun::progressPercent() const {
  // An empty list counts as one unit, which also keeps the divisor above zero. With no equatorial
  // events and 4 natal ones, the "$" step fills the first unit: 1 * 100 / 5 = 20. With 3 and none,
  // the value stays at 75 until the closing step. A failed run reports 100 too, because failure
  // sets finished_.
  const int E = std::max(equatorialCount(), 1), N = std::max(natalSolarCount(), 1);
  if (finished_) return 100;
  const int done = static_cast<int>(nextEquatorial_) + static_cast<int>(nextNatalSolar_) +
                   (equatorialClosed_ && equatorialCount() == 0 ? 1 : 0);
  return std::max(5, done * 100 / (E + N));
}

bool RectificationRun::flushRunFile() {
  if (WriteLines(input_.runFile, run_)) return true;
  error_ = RectificationFileError(Utf8ToCp1251(input_.runFile.filename().string()));
  return false;
}

bool RectificationRun::writeTable(int table, int event, const Lines& lines) {
  if (WriteLines(ArcTablePath(table, event), lines)) return true;
  error_ = RectificationFileError(ArcTableName(table, event));
  return false;
}

bool RectificationRun::writeBandTable(int table, int event, const Lines& lines) {
  if (WriteLines(BandArcTablePath(table, event), lines)) return true;
  error_ = RectificationFileError(BandArcTableName(table, event));
  return false;
}

bool RectificationRun::writeWorkFile(const char* name, const Lines& lines) {
  if (WriteLines(ProgramFolder::path(name), lines)) return true;
  error_ = RectificationFileError(name);
  return false;
}

void RectificationRun::equatorialStep() {
  // The table files are numbered from 1, so n is taken before the cursor moves. The cursor moves
  // before any work is done, so an event that fails is not tried again.
  const int n = static_cast<int>(nextEquatorial_) + 1;
  const std::string& line = input_.equatorialEvents[nextEquatorial_++];
  const auto event = ParseEquatorialEventLine(line);
  EquatorialEventOutput out, band;
  if (event) {
    out = ComputeEquatorialEvent(chart_, event->number, event->month, event->year,
                                 input_.uncertainty);
    // The same event over a range wider by kBandMinutes. Only its tables are used; the section for
    // the run file comes from the searched range.
    band = ComputeEquatorialEvent(chart_, event->number, event->month, event->year,
                                  input_.uncertainty + kBandMinutes);
  } else {
    // A line that does not parse still gets its tables and a "#" section, so that table numbers
    // and sections stay in step with the list.
    out.table1.push_back("0");
    out.section.push_back("#");
    band = out;
  }
  // Tables go out before the section is added, so run_ never describes an event whose tables
  // failed to be written.
  if (!writeTable(1, n, out.table1) || !writeTable(2, n, out.table2)) return;
  if (!writeBandTable(1, n, band.table1) || !writeBandTable(2, n, band.table2)) return;
  run_.insert(run_.end(), out.section.begin(), out.section.end());
  flushRunFile();
}

void RectificationRun::natalSolarStep() {
  const int n = static_cast<int>(nextNatalSolar_) + 1;
  const std::string& line = input_.natalSolarEvents[nextNatalSolar_++];
  const auto event = ParseRectificationEventLine(line);
  NatalSolarEventOutput out, band;
  if (event) {
    out = ComputeNatalSolarEvent(input_.birth, *event, input_.uncertainty,
                                 input_.natalSystemName, input_.solarSystemName, input_.polarSystem);
    band = ComputeNatalSolarEvent(input_.birth, *event, input_.uncertainty + kBandMinutes,
                                  input_.natalSystemName, input_.solarSystemName, input_.polarSystem);
  } else {
    // As in the equatorial step, a placeholder stands for an unparsed line: "0" in table 3, while
    // tables 4 to 7 and the work files get no lines.
    out.tables[3].push_back("0");
    out.section.push_back("#");
    band = out;
  }
  for (int k = 3; k <= 7; ++k)
    if (!writeTable(k, n, out.tables[k]) || !writeBandTable(k, n, band.tables[k])) return;
  // These five names carry no event number, so each event writes the same files, from the records
  // of the searched range and not of the band.
  const EventArcRecords& r = out.records;
  if (!writeWorkFile("NAT1", r.nat1) || !writeWorkFile("NAT2", r.nat2) ||
      !writeWorkFile("SOL1", r.sol1) || !writeWorkFile("SOL2", r.sol2) ||
      !writeWorkFile("SOL3", r.sol3))
    return;
  run_.insert(run_.end(), out.section.begin(), out.section.end());
  flushRunFile();
}

std::string RectificationRun::natalSystemUsed() const {
  const RectificationBirth& b = input_.birth;
  return HouseSystemText(RectificationSystemAtLatitude(
      RectificationHouseSystemOfName(input_.natalSystemName), b.coordinates, b.T, input_.polarSystem));
}

std::string RectificationRun::solarSystemsUsed() const {
  const HouseSystem chosen = RectificationHouseSystemOfName(input_.solarSystemName);
  // The set drops repeats and orders the systems by enum value, not by event. With no usable event
  // the chosen system is named as it is, without the latitude rule.
  std::set<HouseSystem> used;
  for (const std::string& line : input_.natalSolarEvents)
    if (const auto e = ParseRectificationEventLine(line))
      used.insert(RectificationSystemAtLatitude(chosen, e->solarReturnPlace, EventT(*e), input_.polarSystem));
  if (used.empty()) return HouseSystemText(chosen);
  std::string names;
  for (HouseSystem system : used) names += (names.empty() ? "" : ", ") + HouseSystemText(system);
  return names;
}

bool RectificationRun::step() {
  // The order of the branches is the order of the run file. Two equatorial events and one natal
  // event take five calls: two events, "$", one event, and the closing lines, where the result is
  // false.
  if (finished_ || failed()) return false;
  if (nextEquatorial_ < input_.equatorialEvents.size()) {
    equatorialStep();
  } else if (!equatorialClosed_) {
    equatorialClosed_ = true;
    run_.push_back("$");
    flushRunFile();
  } else if (nextNatalSolar_ < input_.natalSolarEvents.size()) {
    natalSolarStep();
  } else {
    run_.push_back("!");
    run_.push_back(natalSystemUsed());
    run_.push_back(solarSystemsUsed());
    flushRunFile();
    finished_ = true;
  }
  // The step helpers return nothing, so a failed write is noticed here through error_.
  if (failed()) finished_ = true;
  return !finished_;
}

}  // namespace vm
