#include "forecast/month/montharcs.h"

#include "core/sunreturn.h"
#include "core/timebase.h"
#include "forecast/daily/housearcs.h"
#include "forecast/longterm/housesignificance.h"
#include "forecast/month/monthchart.h"

#include <cmath>

namespace vm {
namespace {

constexpr double kDay = 1.0 / 36525.0;

}  // namespace

void MonthArcDays::clearFrom(int index) {
  for (int d = std::max(index, -3); d <= dayCount_ + 2; ++d) day(d).clear();
}

double SunArcMoment(const MonthForecastState& s, double arc) {
  return SunReturnNear(s.natal[body::Sun] + arc, s.returnT + arc * kDay);
}

namespace {

constexpr double kMeanSunDegreesPerDay = 360.0 / 365.2422;

// The day index -3 .. N + 2 on which the Sun's arc from B to K, or from K to B, falls; the
// callback takes each.
template <typename F>
void forArcDays(const MonthForecastState& s, const MonthArcDays& days, double B, double K, F&& onDay) {
  for (double arc : {Norm360(B - K), Norm360(K - B)}) {
    // The Sun keeps within two degrees of its mean place, so an arc whose moment by the mean
    // motion lies more than a week beyond the days asked about is not searched for.
    const double mean = s.returnT + arc / kMeanSunDegreesPerDay * kDay;
    if (mean < s.firstDayT - 10 * kDay || mean >= s.nextFirstDayT + 10 * kDay) continue;
    const double T = SunArcMoment(s, arc);
    if (T < s.firstDayT - 3 * kDay || T >= s.nextFirstDayT + 3 * kDay) continue;
    const int D = static_cast<int>(std::floor((T - s.firstDayT) / kDay));
    if (D < -3 || D > days.dayCount() + 2) continue;
    onDay(D);
  }
}

}  // namespace

void WriteMonthArcMarker(MonthForecastState& s, MonthArcChart chart, MonthArcDays& days) {
  const bool natal = chart == MonthArcChart::Natal;
  const double K = natal ? s.natalArcCusps[1] : s.returnCusps[1];
  const double B = natal ? s.elementsCusps[1] : s.returnCusps[1];
  forArcDays(s, days, B, K, [&](int D) {
    if (natal) {
      days.day(D).push_back(kReturnDayMarker);
    } else if (!s.returnMarkerWritten) {
      days.day(D).push_back(kReturnDayMarker);
      s.returnMarkerWritten = true;
    }
  });
}

void WriteMonthArcEvents(MonthForecastState& s, const DailyForecastState& daily, MonthArcChart chart, int cusp,
                         BodyIndex planet, MonthArcDays& days) {
  const bool natal = chart == MonthArcChart::Natal;
  const double K = natal ? s.natalArcCusps[cusp] : s.returnCusps[cusp];
  const double B = natal ? s.natal[planet] : s.returnBodies[planet];
  const int returnDayIndex = s.returnMoment.day - 1;
  forArcDays(s, days, B, K, [&](int D) {
    if (!natal && s.secondReturnPending && D <= returnDayIndex) return;
    std::string line = HouseArcCuspLabel(cusp) + " ";
    line += MonthArcSignificanceMark(s, daily, cusp, planet, s.planetScores[planet]);
    line += PlanetGlyph(planet);
    if ((planet == body::Mars && NatalMarsAfflicted(s)) || (planet == body::Neptune && NatalNeptuneAfflicted(s)))
      line += '$';
    days.day(D).push_back(line);
  });
}

void WriteAllMonthArcEvents(MonthForecastState& s, const DailyForecastState& daily, MonthArcChart chart,
                            MonthArcDays& days) {
  WriteMonthArcMarker(s, chart, days);
  for (BodyIndex planet : body::Planets())
    for (int cusp = 1; cusp <= 12; ++cusp) WriteMonthArcEvents(s, daily, chart, cusp, planet, days);
}

}  // namespace vm
