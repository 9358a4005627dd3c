#pragma once
// The chart of a month forecast: the archive record, the house systems, the natal chart
// and DOLPP, the solar return that governs the month and its chart at the place of the
// month, and the bridges into the daily and long-term forecasts' states, whose
// significance rules the month reuses.
#include "core/points.h"
#include "core/textfile.h"
#include "forecast/month/monthstate.h"

#include <optional>
#include <string>

namespace vm {

// Fills name, kind, birth data and SunShift from the archive line of s.chartId. Returns
// the message for the user when no line carries that id ("" on success).
std::string LoadMonthChartRecord(MonthForecastState& s, const Lines& archive);
// The same from DataBase.dat of the program folder; the archive's own message when it is
// missing or cannot be read. The state keeps its chart part whenever a message is given.
std::string LoadMonthChartRecord(MonthForecastState& s);
// The four systems of HOUSES; the polar rule of the birth place on lines 1..3. A line that
// names no system keeps its field; the message names it ("" when all four are read).
std::string ReadMonthHouseSystems(MonthForecastState& s, const Lines& houses,
                                  HouseSystem polarHouseSystem);
// T and ARMC of birth, natal bodies, latitudes, the cusp sets A, B, C, planet scores, the
// time base of the month (first days, day count, month name).
void ComputeMonthNatal(MonthForecastState& s);
// DOLPP: "Планеты как элементы домов (<system A>)" and the twelve element lines, by the
// daily forecast's rules (`daily`, only read).
Lines MonthElementLines(const MonthForecastState& s, const DailyForecastState& daily);

// The return that governs the month: the last one at or before the end of its first day (the
// 2nd, 0:00 UT), so that a return on the 1st governs its own month; a return from the 2nd on
// governs the days after it (the following month's return found inside the month).
void SolarReturnMoment(MonthForecastState& s, int month, int year);
// T of the return, its bodies, ARMC and cusps in system D at the place of the month.
void ChartOfMoment(MonthForecastState& s, HouseSystem polarHouseSystem);

bool NatalMarsAfflicted(const MonthForecastState& s);
bool NatalNeptuneAfflicted(const MonthForecastState& s);

// The daily rules over the month's chart. They read the daily forecast's state (`daily`)
// with the month's natal chart put into a copy of it; that state itself is never written.
std::string MonthHouseElementLine(const MonthForecastState& s, const DailyForecastState& daily, BodyIndex planet);
std::string MonthHousesRuledText(const MonthForecastState& s, const DailyForecastState& daily, BodyIndex planet);
std::string MonthHousesRuledTextAlt(const MonthForecastState& s, const DailyForecastState& daily, BodyIndex planet);
bool MonthSignifiesHouse(const MonthForecastState& s, const DailyForecastState& daily, int house, BodyIndex planet);
char MonthArcSignificanceMark(const MonthForecastState& s, const DailyForecastState& daily, int cusp, BodyIndex planet,
                              double score);
// The long-term forecast's mark of a cusp contact over the month's chart ('*' or '-'), with
// the client's sex of the long-term forecast's chart.
char MonthCuspContactMark(const MonthForecastState& s, ChartSex longTermSex, int cusp, int angle,
                          BodyIndex planet);

}  // namespace vm
