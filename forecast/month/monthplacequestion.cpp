/*
 * Decides from the month of the daily forecast's return whether its places carry over, and builds
 * the chooser's texts and starting line from the month state, which it leaves unchanged.
 */
#include "forecast/month/monthplacequestion.h"
#include "chartdata/placechoice.h"

#include "core/cp1251.h"
#include "core/timebase.h"
#include "forecast/daily/forecastdateplan.h"

namespace vm {

bool MonthTakesDailyPlaces(const DailyForecastState& daily, int month, int year) {
  const DailyMoment& r = daily.returnMoment;
  return !(r.month == month && r.year == year);
}

MonthPlaceQuestion PlanMonthPlaceQuestion(const MonthForecastState& s, const std::optional<EarthPlace>& placeChosenBefore) {
  MonthPlaceQuestion q;
  q.ask = s.placeQueryWanted;
  if (!q.ask) return q;
  q.caption = s.chartName + Ru(" - Прогноз на месяц");
  q.question = OwnerPlaceQuestion(s.chartName, s.returnMoment, PlaceMoment::MonthForecastSolar);
  const double firstDay = JulianCenturiesET(1, s.month, s.year, 0, 0, 0);
  // Only the month's first day is compared: for a birth on 10 May, May of that year still counts
  // as before the birth.
  if (firstDay < s.birthT) q.chooserLine = PrenatalReturnPlaceLine();
  else q.chooserLine = PlaceChooserCoordinatesLine(s.chartChosenAnew || !placeChosenBefore ? s.birthPlace : *placeChosenBefore);
  return q;
}

}  // namespace vm
