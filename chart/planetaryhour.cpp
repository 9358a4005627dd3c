#include "chart/planetaryhour.h"

#include "chart/chartresults.h"
#include "chart/dignities.h"
#include "chartdata/currentchart.h"
#include "core/bodies.h"
#include "core/calendar.h"
#include "core/cp1251.h"
#include "core/houses.h"
#include "core/lunar.h"
#include "core/rounding.h"
#include "core/timebase.h"

namespace vm {
namespace {

constexpr double kDegreesPerCentury = 360.0 * 36525.0;  // of ARMC, about

// Day and night by the Ascendant of the chart's moment and place, whatever the house
// system: a cosmogram has no first cusp, and some systems' first cusp is not the Ascendant.
bool sunAboveHorizon(const ChartContext& ctx) {
  const ChartStore& s = ctx.store;
  const ChartData& c = ctx.chart;
  const double ascendant = AscendantOfArmc(ChartObliquity(s.currentChartT), c.coordinates, s.chartArmc);
  return Norm360(s.positions.longitude[body::Sun] - ascendant) >= 180;
}

// Oblique ascension (cusp 1) or descension (cusp 7) of an ecliptic longitude.
double obliqueAscension(const ChartContext& ctx, int cusp, double longitude) {
  const ChartStore& s = ctx.store;
  const ChartData& c = ctx.chart;
  return PlacidusCuspAscension(ChartObliquity(s.currentChartT), cusp, c.coordinates,
                               longitude, 0);
}
double OA(const ChartContext& ctx, double x) { return obliqueAscension(ctx, 1, x); }
double OD(const ChartContext& ctx, double x) { return obliqueAscension(ctx, 7, x); }

double sunAt(const ChartContext& ctx, double degreesOfArmc) {
  return EphemerisLongitude(body::Sun, ctx.store.currentChartT + degreesOfArmc / kDegreesPerCentury);
}

}  // namespace

double MinutesFromSunrise(const ChartContext& ctx) {
  const ChartStore& s = ctx.store;
  const double A = s.chartArmc, sun = s.positions.longitude[body::Sun];
  if (sunAboveHorizon(ctx)) {
    double f = Norm360(A + 90 - OA(ctx, sun));
    return 4 * Norm360(A + 90 - OA(ctx, sunAt(ctx, -f)));
  }
  double f = Norm360(OA(ctx, sun) - A - 90);
  return 4 * Norm360(OA(ctx, sunAt(ctx, f)) - A - 90);
}

double MinutesFromSunset(const ChartContext& ctx) {
  const ChartStore& s = ctx.store;
  const double A = s.chartArmc, sun = s.positions.longitude[body::Sun];
  if (sunAboveHorizon(ctx)) {
    double f = Norm360(OD(ctx, sun) - A + 90);
    return 4 * Norm360(OD(ctx, sunAt(ctx, f)) - A + 90);
  }
  double f = Norm360(A - 90 - OD(ctx, sun));
  return 4 * Norm360(A - 90 - OD(ctx, sunAt(ctx, -f)));
}

namespace {

// The chart's moment between sunrise and sunset, worked out once for the hour and the day.
struct SunSpan {
  double fromSunrise, fromSunset;  // as MinutesFromSunrise and MinutesFromSunset
  bool day;                        // the Sun above the horizon
};

SunSpan sunSpan(const ChartContext& ctx) {
  return {MinutesFromSunrise(ctx), MinutesFromSunset(ctx), sunAboveHorizon(ctx)};
}

int hourOf(const SunSpan& span) {
  const double a = span.fromSunrise, b = span.fromSunset;
  // Sunrise and sunset at one moment leave no span to divide: the first hour then.
  if (!(a + b > 0)) return span.day ? 1 : 13;
  return span.day ? TruncToInt(12 * a / (a + b)) + 1 : TruncToInt(12 * b / (a + b)) + 13;
}

}  // namespace

int PlanetaryHour(const ChartContext& ctx) { return hourOf(sunSpan(ctx)); }

int WeekdayRulerStep(int weekday) {
  static constexpr int kStep[] = {4, 7, 3, 6, 2, 5, 1, 4};
  return weekday >= 0 && weekday <= 7 ? kStep[weekday] : 0;
}

std::string PadOneCharText(const std::string& text) {
  return text.size() == 1 ? " " + text : text;
}

void FillDayAndHourRulers(const ChartContext& ctx) {
  ChartResults& r = ctx.results;
  const ChartData& c = ctx.chart;
  const ChartStore& s = ctx.store;

  // Only documents and judgements read the lunar day, and its moonrises and new moon cost
  // more than the rest of the chart's texts: it is worked out when read.
  r.lunarDayText = DeferredText::later([moment = c.moment, place = c.coordinates] {
    const int n = LunarDayNumber(moment.day, moment.month, moment.year, moment.hour, moment.minute, place);
    return n >= 1 ? std::to_string(n) + Ru("-й лунный день") : std::string();
  });

  const SunSpan span = sunSpan(ctx);
  r.planetaryHourNumber = hourOf(span);
  double m = span.day ? span.fromSunrise : span.fromSunset;
  long long dayNumber = RoundHalfEven(s.currentChartT * 36525 - m / 1440 + 4.0 * c.coordinates.lonDeg / 1440);
  int weekday = WeekdayOfDayNumber(dayNumber);
  int step = WeekdayRulerStep(weekday);
  r.dayRulerGlyph = static_cast<unsigned char>(FaceRulerGlyph(step));
  int h = step + r.planetaryHourNumber - 1;
  while (h >= 8) h -= 7;
  r.hourRulerGlyph = static_cast<unsigned char>(FaceRulerGlyph(h));
}

}  // namespace vm
