#pragma once
// What the forecast date dialog computes when a date is applied: the arc of the Sun since
// birth, the solar (or lunar) return before the chosen moment, and the files it keeps:
// HOUSES (four house systems), CONT-D (four transit options) and DNF (the places confirmed
// for the returns, one line per return year).
#include "core/textfile.h"
#include "forecast/daily/dailystate.h"
#include "forecast/daily/daytransits.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vm {

// Norm360(B(birth) - B(forecast)) of the Sun (or of the Moon, for the lunar return).
double DaySunArc(double birthT, double forecastT);
double DayMoonArc(double birthT, double forecastT);

// Carries and borrows seconds, minutes, hours and days into a valid civil moment.
DailyMoment NormalizeReturnMoment(DailyMoment m);

// The last moment at or before the forecast moment (taken to the minute) at which the Sun
// stands on its natal place plus sunShift degrees; universal time, whole seconds.
DailyMoment SolarReturnMoment(const DailyMoment& birth, double sunShift,
                              const DailyMoment& forecast);
// The same for the Moon on its natal place: the lunar return in force at the forecast moment.
DailyMoment LunarReturnMoment(const DailyMoment& birth, const DailyMoment& forecast);

// The period of the lunar return in force at a moment: from the return at or before it to
// the next return (about 27.3 days later).
struct LunarReturnPeriod {
  DailyMoment start, end;
};
LunarReturnPeriod LunarReturnPeriodAt(const DailyMoment& birth, const DailyMoment& moment);

// The source of the lunar-day place of one DNF line.
enum class LunarDaySource {
  ActualPlace,  // '0': the place of the Actual file
  ReturnPlace,  // '1': the place chosen for the return
  BirthPlace,   // '2': the birth place
  AskAgain,     // '3': asked separately
};

// One DNF line: 16 characters.
struct ReturnPlaceLine {
  int year = 0;
  EarthPlace place;
  LunarDaySource lunarDay = LunarDaySource::ReturnPlace;
};
std::optional<ReturnPlaceLine> ParseReturnPlaceLine(const std::string& line);
std::string FormatReturnPlaceLine(const ReturnPlaceLine& entry);

// What a matching DNF line decides for the run.
struct StoredReturnPlace {
  EarthPlace returnPlace;
  std::optional<EarthPlace> lunarDayPlace;  // nothing: ask the user
};
// The last DNF line of the return year, with the place of the lunar days resolved.
std::optional<StoredReturnPlace> FindStoredReturnPlace(const Lines& dnf, int returnYear,
                                                       const EarthPlace& actualPlace,
                                                       const EarthPlace& birthPlace);

// HOUSES: the names the lists offer (the systems from "Плацидус" on); a text that is none of them takes the default
// of its line ("Плацидус", "Кох", "Плацидус", "Плацидус").
const std::vector<std::string>& DailyHouseSystemNames();
Lines DailyHousesLines(const std::array<std::string, 4>& texts);
// CONT-D: four lines "1" or "0".
Lines TransitOptionLines(const DailyTransitOptions& options);
DailyTransitOptions ParseTransitOptionLines(const Lines& lines);

}  // namespace vm
