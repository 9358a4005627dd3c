#pragma once
// What "Применить" of the forecast date dialog decides, apart from its controls: the
// check of the year, the return before the chosen moment, a place kept in DNF for that
// return, and the question the place chooser asks when no place is kept.
#include "core/textfile.h"
#include "forecast/daily/dailystate.h"

#include <optional>
#include <string>

namespace vm {

// Who opened the dialog.
enum class ForecastDateMode : int {
  DailyForecast = 3,  // the daily forecast of an archive chart
  LunarReturn = 22,   // the lunar return of the main window
  MovingMoment = 41,  // the moment of the main window's moving chart
};

bool ForecastYearAccepted(int year);

// The line the place chooser starts at: 43 blanks and the coordinates of a place, as the
// atlas writes them ("55°02'с   082°55'в").
std::string PlaceChooserCoordinatesLine(const EarthPlace& place);
// The line of the place the chooser proposes for a return before birth.
std::string PrenatalReturnPlaceLine();

// The forecast moment lies more than about 7.9 hours before birth.
bool ForecastBeforeBirth(const DailyMoment& birth, const DailyMoment& forecast);

// What "Применить" does for a daily forecast or a lunar return, once the chart record is
// read into the state.
struct ForecastDatePlan {
  DailyMoment returnMoment = kUnsetDailyMoment;  // the solar return, or the lunar return
  double dayArc = 0;                             // of the Sun, or of the Moon for a lunar return
  bool startNow = false;                         // a DNF line gave the place: the forecast starts
  std::optional<EarthPlace> storedReturnPlace;
  std::optional<EarthPlace> storedLunarDayPlace;
  // Otherwise the place chooser asks (texts Windows-1251).
  std::string chooserCaption;
  std::string chooserQuestion;
  std::optional<std::string> chooserLine;  // the line the chooser starts at
};

// The plan for the state's chart and the chosen moment. dnf: the lines of DNF; actual:
// the place of Actual; placeChosenBefore: the place the chooser last gave this same chart, where
// the chooser starts unless the chart was picked anew (never another client's place).
ForecastDatePlan PlanForecastDate(ForecastDateMode mode, const DailyForecastState& s, const DailyMoment& chosen,
                                  const Lines& dnf, const EarthPlace& actual,
                                  const std::optional<EarthPlace>& placeChosenBefore);

}  // namespace vm
