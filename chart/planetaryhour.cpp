#include "chart/planetaryhour.h"

#include "chart/chartresults.h"
#include "chart/dignities.h"
#include "chartdata/currentchart.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/houses.h"
#include "core/lunar.h"
#include "core/rounding.h"
#include "core/timebase.h"

namespace vm {
namespace {

constexpr double kDegreesPerCentury = 360.0 * 36525.0;  // of ARMC, about

bool sunAboveHorizon() {
  const ChartPositions& p = chartStore().positions;
  return Norm360(p.longitude[body::Sun] - p.cusp[1]) >= 180;
}

// Oblique ascension (cusp 1) or descension (cusp 7) of an ecliptic longitude.
double obliqueAscension(int cusp, double longitude) {
  const ChartStore& s = chartStore();
  const ChartData& c = currentChart();
  return PlacidusCuspAscension(ChartObliquity(s.currentChartT), cusp, c.latDeg, c.latMin,
                               longitude, 0);
}
double OA(double x) { return obliqueAscension(1, x); }
double OD(double x) { return obliqueAscension(7, x); }

double sunAt(double degreesOfArmc) {
  return EphemerisLongitude(body::Sun, chartStore().currentChartT + degreesOfArmc / kDegreesPerCentury);
}

}  // namespace

double MinutesFromSunrise() {
  const ChartStore& s = chartStore();
  const double A = s.chartArmc, sun = s.positions.longitude[body::Sun];
  if (sunAboveHorizon()) {
    double f = Norm360(A + 90 - OA(sun));
    return 4 * Norm360(A + 90 - OA(sunAt(-f)));
  }
  double f = Norm360(OA(sun) - A - 90);
  return 4 * Norm360(OA(sunAt(f)) - A - 90);
}

double MinutesFromSunset() {
  const ChartStore& s = chartStore();
  const double A = s.chartArmc, sun = s.positions.longitude[body::Sun];
  if (sunAboveHorizon()) {
    double f = Norm360(OD(sun) - A + 90);
    return 4 * Norm360(OD(sunAt(f)) - A + 90);
  }
  double f = Norm360(A - 90 - OD(sun));
  return 4 * Norm360(A - 90 - OD(sunAt(-f)));
}

int PlanetaryHour() {
  double a = MinutesFromSunrise(), b = MinutesFromSunset();
  bool day = sunAboveHorizon();
  // Sunrise and sunset at one moment leave no span to divide: the first hour then.
  if (!(a + b > 0)) return day ? 1 : 13;
  return day ? TruncToInt(12 * a / (a + b)) + 1 : TruncToInt(12 * b / (a + b)) + 13;
}

int WeekdayRulerStep(int weekday) {
  static constexpr int kStep[] = {4, 7, 3, 6, 2, 5, 1, 4};
  return weekday >= 0 && weekday <= 7 ? kStep[weekday] : 0;
}

std::string PadOneCharText(const std::string& text) {
  return text.size() == 1 ? " " + text : text;
}

void FillDayAndHourRulers() {
  ChartResults& r = chartResults();
  const ChartData& c = currentChart();
  const ChartStore& s = chartStore();

  int n = LunarDayNumber(c.moment.day, c.moment.month, c.moment.year, c.moment.hour, c.moment.minute, c.latDeg, c.latMin, c.lonDeg,
                         c.lonMin);
  r.lunarDayText = n >= 1 ? std::to_string(n) + ru("-й лунный день") : std::string();

  r.planetaryHourNumber = PlanetaryHour();
  double m = sunAboveHorizon() ? MinutesFromSunrise() : MinutesFromSunset();
  long long dayNumber = RoundHalfEven(s.currentChartT * 36525 - m / 1440 + 4.0 * c.lonDeg / 1440);
  int weekday = static_cast<int>(((dayNumber + 777777) % 7 + 7) % 7);
  int step = WeekdayRulerStep(weekday);
  r.dayRulerGlyph = static_cast<unsigned char>(FaceRulerGlyph(step));
  int h = step + r.planetaryHourNumber - 1;
  while (h >= 8) h -= 7;
  r.hourRulerGlyph = static_cast<unsigned char>(FaceRulerGlyph(h));
}

}  // namespace vm
