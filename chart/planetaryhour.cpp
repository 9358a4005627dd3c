#include "chart/planetaryhour.h"

#include "chart/chartresults.h"
#include "chart/dignities.h"
#include "chartdata/currentchart.h"
#include "core/bodies.h"
#include "core/calendar.h"
#include "core/cp1251.h"
#include "core/lunar.h"
#include "core/sunrise.h"
#include "core/rounding.h"
#include "core/timebase.h"

namespace vm {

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

  // The planetary day begins at sunrise: by night it is the day of the sunset before. In a
  // polar day or night there is no hour and the day is the local date's.
  const SunSpan span = SunSpanAround(c.coordinates, s.currentChartT);
  r.sunPath = span.path;
  r.planetaryHourNumber = PlanetaryHourIn(span, s.currentChartT);
  const bool hours = r.planetaryHourNumber > 0;
  const double dayStart = hours ? span.from : s.currentChartT;
  long long dayNumber = RoundHalfEven(dayStart * 36525 + 4.0 * c.coordinates.lonDeg / 1440);
  int weekday = WeekdayOfDayNumber(dayNumber);
  int step = WeekdayRulerStep(weekday);
  r.dayRulerGlyph = static_cast<unsigned char>(FaceRulerGlyph(step));
  int h = step + r.planetaryHourNumber - 1;
  while (h >= 8) h -= 7;
  r.hourRulerGlyph = hours ? static_cast<unsigned char>(FaceRulerGlyph(h)) : ' ';
}

}  // namespace vm
