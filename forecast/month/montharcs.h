#pragma once
// Natal and solar house arcs of the month, day by day: the day a cusp is carried onto a
// body (or a body onto a cusp) by the Sun's motion since the birthday, with the
// significance mark of the event, and the "d" of the birthday itself.
#include "core/points.h"
#include "core/textfile.h"
#include "forecast/month/monthstate.h"

#include <vector>

namespace vm {

// Which arc files a pass fills.
enum class MonthArcChart {
  Natal,  // natal-arc cusps against the natal bodies (files 98 ..)
  Solar,  // return cusps against the return bodies (files 198 ..)
};

// The day lines of one arc column: days -3 .. N + 2 (day 0 is the 1st of the month), the
// three days on either side belonging to the neighbouring months.
class MonthArcDays {
 public:
  explicit MonthArcDays(int dayCount = 0) : dayCount_(dayCount), days_(dayCount + 6) {}
  int dayCount() const { return dayCount_; }
  // Day index -3 .. N + 2.
  Lines& day(int index) { return days_.at(index + 3); }
  const Lines& day(int index) const { return days_.at(index + 3); }
  // Empties the days from index on.
  void clearFrom(int index);

 private:
  int dayCount_ = 0;
  std::vector<Lines> days_;
};

// The return-day marker line.
inline constexpr const char* kReturnDayMarker = "d";

// The moment the Sun, from the return, has moved by the arc: the library's moment the Sun
// reaches the natal Sun + arc, nearest T of the return + arc days.
double SunArcMoment(const MonthForecastState& s, double arc);

// Appends the return-day marker on the day the Sun's arc carries the first cusp of the arc
// cusps onto the Ascendant (of the element cusps, or of the return); for the solar chart once
// (s.returnMarkerWritten).
void WriteMonthArcMarker(MonthForecastState& s, MonthArcChart chart, MonthArcDays& days);
// Appends the events of one cusp 1..12 and body Sun .. Pluto of the chart; with
// s.secondReturnPending only the days after the return day take events of the solar chart.
// The significance marks follow the daily forecast's rules (`daily`, only read).
void WriteMonthArcEvents(MonthForecastState& s, const DailyForecastState& daily, MonthArcChart chart, int cusp,
                         BodyIndex planet, MonthArcDays& days);
// The marker, then every body (outer) and cusp (inner).
void WriteAllMonthArcEvents(MonthForecastState& s, const DailyForecastState& daily, MonthArcChart chart,
                            MonthArcDays& days);

}  // namespace vm
