#include "forecast/month/montharcs.h"

#include "core/series1900.h"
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
  const double target = Norm360(s.natal[1] + arc);
  double T = s.returnT + arc * kDay;
  double shift = Norm360(target - AnalyticSunLongitude(T));
  if (shift > 180) shift -= 360;
  return T + shift * kDay;
}

void WriteMonthArcEvents(MonthForecastState& s, const DailyForecastState& daily, MonthArcChart chart, int cusp,
                         int body, MonthArcDays& days) {
  const bool natal = chart == MonthArcChart::Natal;
  const MonthPoints& cusps = natal ? s.natalArcCusps : s.returnCusps;
  const double K = cusps[cusp == 0 ? 1 : cusp];
  const double B = body == 0 ? (natal ? s.elementsCusps[1] : s.returnCusps[1])
                             : (natal ? s.natal[body] : s.returnBodies[body]);
  const int returnDayIndex = s.returnMoment.day - 1;
  for (double arc : {Norm360(B - K), Norm360(K - B)}) {
    const double T = SunArcMoment(s, arc);
    if (T < s.firstDayT - 3 * kDay || T >= s.nextFirstDayT + 3 * kDay) continue;
    const int D = static_cast<int>(std::floor((T - s.firstDayT) / kDay));
    if (D < -3 || D > days.dayCount() + 2) continue;
    if (cusp == 0 && body == 0) {
      if (natal) {
        days.day(D).push_back(kReturnDayMarker);
      } else if (!s.returnMarkerWritten) {
        days.day(D).push_back(kReturnDayMarker);
        s.returnMarkerWritten = true;
      }
      continue;
    }
    if (cusp == 0 || body == 0) continue;
    if (!natal && s.secondReturnPending && D <= returnDayIndex) continue;
    std::string line = HouseArcCuspLabel(cusp) + " ";
    line += MonthArcSignificanceMark(s, daily, cusp, body, s.planetScores[body]);
    line += PlanetGlyph(BodyIndex(body));
    if ((body == 7 && NatalMarsAfflicted(s)) || (body == 11 && NatalNeptuneAfflicted(s)))
      line += '$';
    days.day(D).push_back(line);
  }
}

void WriteAllMonthArcEvents(MonthForecastState& s, const DailyForecastState& daily, MonthArcChart chart,
                            MonthArcDays& days) {
  for (int body = 0; body <= 12; ++body)
    for (int cusp = 0; cusp <= 12; ++cusp) WriteMonthArcEvents(s, daily, chart, cusp, body, days);
}

}  // namespace vm
