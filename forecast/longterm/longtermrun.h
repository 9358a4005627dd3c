#pragma once
// A long-term forecast run without windows: the checks and the natal state of
// "Применить", the period, and the engine whose steps the dialog's timer chain calls one
// at a time (the arcs and the head, then one month per step, then the saving).
#include "core/civildatetime.h"
#include "core/earthplace.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "forecast/longterm/ephemerissource.h"
#include "forecast/longterm/longtermstate.h"

#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vm {

// A failure that stops a run; its message is shown to the user.
class LongTermRunError : public std::runtime_error {
 public:
  explicit LongTermRunError(const Utf8Text& message) : std::runtime_error(message.utf8()), message_(message) {}
  const Utf8Text& message() const { return message_; }

 private:
  Utf8Text message_;
};

inline constexpr int kLongTermLastYear = 3000;
// " Программа выполняет расчёты только ... на период с 1 по 3000 гг. нашей эры. ": what every
// date entry of the forecasts and the rectification says of a year outside 1..3000.
Utf8Text YearRangeMessage();

// The two year texts as whole numbers 1..3000, or nothing.
std::optional<std::pair<int, int>> CheckedYears(std::string_view yearFrom, std::string_view yearTo);

// The period of the dialog's months and years: swapped when it runs backwards, cut to five
// years when longer.
LongTermPeriod NormalisedPeriod(int monthFrom, int yearFrom, int monthTo, int yearTo);
// The message that refuses a period starting before the birth month, or nothing:
// progressions and transits of months before the birth describe no life.
std::optional<Utf8Text> PeriodBeforeBirthProblem(const LongTermPeriod& period, const CivilDateTime& birth);
// Month k = 1.. of the period as {month, year}.
std::pair<int, int> MonthOfPeriod(const LongTermPeriod& period, int k);
// "MM.YYYY" of a month.
std::string MonthHeadLine(int month, int year);

// The system with houses whose Windows-1251 name is the text; the cosmogram when none.
HouseSystem HouseSystemOfName(const std::string& cp1251Name);
// The system after the polar rule (CuspSystemAtLatitude), unless the polar choice is the
// cosmogram.
HouseSystem PolarAdjustedSystem(HouseSystem system, const EarthPlace& place, double chartT, HouseSystem polarSystem);

// Fills the natal part of the state from an archive line: name, kind, moment, place, T,
// ARMC, positions and the three cusp sets in the two house systems.
void LoadNatalState(LongTermForecastState& s, std::string_view archiveLine, HouseSystem firstSystem,
                    HouseSystem secondSystem, const EphemerisSource& eph = LibraryEphemeris());
// The archive line of an id; a LongTermRunError when the archive cannot be read or holds no
// chart with that id.
std::string ArchiveLineOfChart(const std::string& archiveId);

// The head of DOLP: the house-system line and the twelve element lines.
Lines ForecastHeadLines(const LongTermForecastState& s);
// Every line of one month: its head, the techniques in order and the arc lines given.
Lines MonthLines(const LongTermForecastState& s, int month, int year, const Lines& arcLines,
                 const EphemerisSource& eph = LibraryEphemeris());

// The run's steps over the state and the work files. Each step throws LongTermRunError
// when a file cannot be written; the saved forecasts under LONG change only in finish().
class LongTermRunEngine {
 public:
  explicit LongTermRunEngine(LongTermForecastState& state,
                             const EphemerisSource& eph = LibraryEphemeris());
  // Empties PRED, POSLE and the month files of DOLUT, computes the arcs of the period
  // (progress 4 .. 16), opens DOLP and writes its head. A period that starts before the
  // birth month is refused (LongTermRunError) before any file is touched.
  void start(const std::function<void(int percent)>& progress = {});
  bool monthsLeft() const;
  // Writes the next month; returns the progress in percent.
  int nextMonth();
  // Closes DOLP and saves the forecast in the chart's folder under LONG.
  void finish();
  // Closes DOLP with the months written so far; nothing is saved.
  void cancel();

 private:
  void writeResultLines(const Lines& lines);

  LongTermForecastState& s_;
  const EphemerisSource& eph_;
  std::ofstream result_;
};

}  // namespace vm
