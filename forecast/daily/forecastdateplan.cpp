/*
 * Works out what applying a date leads to. The chosen moment, cut to the minute, gives the day's
 * arc and the return in force; for a solar return the DNF lines are then searched for its place. A
 * line that settles both places lets the forecast start at once; otherwise the texts for the place
 * chooser are filled in.
 */
#include "forecast/daily/forecastdateplan.h"
#include "chartdata/placechoice.h"

#include "core/cp1251.h"
#include "core/placetext.h"
#include "core/timebase.h"
#include "core/words.h"
#include "forecast/daily/forecastdate.h"

#include <cmath>
#include <cstdio>

namespace vm {
namespace {

double centuries(const DailyMoment& m) {
  return JulianCenturiesET(m.day, m.month, m.year, m.hour, m.minute, m.second);
}

}  // namespace

bool ForecastYearAccepted(int year) { return year >= 1 && year <= 3000; }

std::string PlaceChooserCoordinatesLine(const EarthPlace& p) {
  return std::string(43, ' ') + PlaceText(p, "   ");
}

std::string PrenatalReturnPlaceLine() {
  return Ru("Гиза                      EG-Egypt         30°00'с   031°07'в");
}

// The margin is in Julian centuries: 0.000009 x 36525 days is 0.329 day. A forecast 5 hours before
// birth is therefore still not treated as lying before it.
bool ForecastBeforeBirth(const DailyMoment& birth, const DailyMoment& forecast) {
  return centuries(forecast) < centuries(birth) - 0.000009;
}

ForecastDatePlan PlanForecastDate(ForecastDateMode mode, const DailyForecastState& s, const DailyMoment& chosen,
                                  const Lines& dnf, const EarthPlace& actual,
                                  const std::optional<EarthPlace>& placeChosenBefore) {
  ForecastDatePlan plan;
  DailyMoment forecast = chosen;
  forecast.second = 0;
  const double Tb = centuries(s.birthMoment), Td = centuries(forecast);
  const bool lunar = mode == ForecastDateMode::LunarReturn;
  plan.dayArc = lunar ? DayMoonArc(Tb, Td) : DaySunArc(Tb, Td);
  plan.returnMoment = lunar ? LunarReturnMoment(s.birthMoment, forecast) : SolarReturnMoment(s.birthMoment, s.sunShift, forecast);
  if (!lunar) {
    // The search goes by the year of the return, not of the forecast: with a June birthday and no
    // sun shift, a forecast for February 2024 looks for the 2023 line.
    if (auto stored = FindStoredReturnPlace(dnf, plan.returnMoment.year, actual, s.birthPlace)) {
      plan.storedReturnPlace = stored->returnPlace;
      plan.storedLunarDayPlace = stored->lunarDayPlace;
      // A line that asks the lunar-day place again goes through the chooser once more.
      plan.startNow = stored->lunarDayPlace.has_value();
    }
  }
  if (plan.startNow) return plan;
  plan.chooserCaption = s.chartName + Ru(lunar ? " - Лунар" : " - Прогноз на день");
  plan.chooserQuestion = OwnerPlaceQuestion(s.chartName, plan.returnMoment,
                                           lunar ? PlaceMoment::DailyForecastLunar : PlaceMoment::DailyForecastSolar);
  if (ForecastBeforeBirth(s.birthMoment, forecast)) plan.chooserLine = PrenatalReturnPlaceLine();
  else plan.chooserLine = PlaceChooserCoordinatesLine(s.chosenByName || !placeChosenBefore ? s.birthPlace : *placeChosenBefore);
  return plan;
}

}  // namespace vm
