#include "forecast/month/monthhighlight.h"

namespace vm {

LifeAreaContext MonthLifeAreaContext(const MonthForecastState& s, const Lines& elements, int area,
                                     long harmonious, long tense) {
  LifeAreaContext c;
  c.area = area;
  c.harmonious = harmonious;
  c.tense = tense;
  for (int k = 1; k <= 12 && k < static_cast<int>(elements.size()); ++k) c.elementLines[k] = elements[k];
  c.femaleChart = s.kindLetter == '\xC6' || s.kindLetter == 'F';
  return c;
}

long MonthLineColour(const LifeAreaContext& c, MonthLineKind kind, const std::string& line) {
  if (c.area < 1 || c.area > kLifeAreaCount) return kDailyBlack;
  switch (kind) {
    case MonthLineKind::SlowTransit: return LifeAreaLineColour(c, DailyLineKind::ExtraTransit, line);
    case MonthLineKind::DayArc: return LifeAreaLineColour(c, DailyLineKind::HouseArc, line);
    case MonthLineKind::DayTransit: return LifeAreaLineColour(c, DailyLineKind::Transit, line);
    case MonthLineKind::Retrograde: return LifeAreaLineColour(c, DailyLineKind::Retrograde, line);
    default: return kDailyGrey;
  }
}

}  // namespace vm
