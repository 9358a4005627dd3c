/*
 * Builds the charts behind a month forecast and lends them to the daily and long-term rules. The
 * order matters: the record gives the birth data, the house systems are then read for that birth,
 * and the natal chart uses both. The return moment must likewise be set before its chart is cast.
 * Computation runs in scratch daily states whose results are copied back into the month state,
 * while the significance functions put month data into a copy of the daily state.
 */
#include "forecast/month/monthchart.h"

#include "chartdata/archive.h"
#include "chartdata/archiveread.h"
#include "core/chartsex.h"
#include "core/cp1251.h"
#include "core/timebase.h"
#include "core/words.h"
#include "forecast/daily/daysignificance.h"
#include "forecast/daily/dailyrun.h"
#include "forecast/daily/forecastdate.h"
#include "forecast/longterm/housesignificance.h"

#include <cmath>

namespace vm {

// The lookup comes before any assignment, so an unknown id leaves the previous chart in the state
// whole.
std::string LoadMonthChartRecord(MonthForecastState& s, const Lines& archive) {
  const std::optional<ChartData> c = FindArchiveChart(archive, s.chartId);
  if (!c)
    return Ru("В архиве нет карты с номером ") + s.chartId + Ru(". Выберите карту для прогноза на месяц заново.");
  s.chartName = c->name, s.chartSex = SexOf(c->recordKind), s.birth = c->moment;
  s.birthPlace = c->coordinates, s.birthPlaceName = c->place, s.sunShift = c->sunShift;
  return {};
}

std::string LoadMonthChartRecord(MonthForecastState& s) {
  const LinesRead archive = ReadArchiveTellingWhy();
  if (!archive) return ArchiveReadFailureText(archive.failure);
  return LoadMonthChartRecord(s, archive.lines);
}

// Needs the record loaded first, because the birth place and moment are passed on with the polar
// system. The four fields are handed over by address and filled in the order A, B, C, D.
std::string ReadMonthHouseSystems(MonthForecastState& s, const Lines& houses,
                                  HouseSystem polarHouseSystem) {
  return ReadHousesFileSystems(houses, s.birthPlace, JulianCenturiesET(s.birth), polarHouseSystem,
                               {&s.systemA, &s.systemB, &s.systemC, &s.systemD});
}

void ComputeMonthNatal(MonthForecastState& s) {
  // The daily forecast computes a natal chart the same way; a scratch state of its kind
  // does the work, so the two forecasts agree on every position.
  DailyForecastState d;
  d.birthMoment = s.birth;
  // Only the birth chart is wanted here, so the forecast and return moments and the return place
  // are given the birth values too.
  d.forecastMoment = s.birth;
  d.returnMoment = s.birth;
  d.birthPlace = s.birthPlace;
  d.returnPlace = s.birthPlace;
  d.elementsHouseSystem = s.systemA;
  d.transitHouseSystem = s.systemB;
  d.natalArcHouseSystem = s.systemC;
  ComputeDailyNatal(d);
  s.birthT = d.birthT;
  s.birthArmc = d.natalArmc;
  s.natal = d.natalPlanets;
  s.natalChironMissing = d.natalChironMissing;
  s.natalSunCopy = s.natal[body::Sun];
  s.natalLatitudes = d.natalLatitudes;
  s.elementsCusps = d.natalCusps;
  // The same system A cusps are kept a second time, for the long-term contact rule in
  // MonthCuspContactMark.
  s.longTermCopyCusps = d.natalCusps;
  s.natalArcCusps = d.natalArcCusps;
  s.transitCusps = d.transitCusps;
  s.planetScores = d.planetScores;

  // The month runs from 0:00 on its 1st up to 0:00 on the next 1st, without a zone correction.
  // December has to take January of the following year: 12/2024 ends at 1/1/2025.
  s.firstDayT = JulianCenturiesET(1, s.month, s.year, 0, 0, 0);
  s.nextFirstDayT = s.month == 12 ? JulianCenturiesET(1, 1, s.year + 1, 0, 0, 0)
                                  : JulianCenturiesET(1, s.month + 1, s.year, 0, 0, 0);
  s.dayCount = DaysInMonth(s.month, s.year);
  MonthName(s.month, s.monthName);
}

// Needs the natal chart, its cusps and the planet scores, so ComputeMonthNatal has to run first.
Lines MonthElementLines(const MonthForecastState& s, const DailyForecastState& daily) {
  Lines lines{Ru("Планеты как элементы домов (") + HouseSystemText(s.systemA) + ")"};
  for (BodyIndex p : body::Planets()) lines.push_back(MonthHouseElementLine(s, daily, p));
  return lines;
}

void SolarReturnMoment(MonthForecastState& s, int month, int year) {
  // Midnight opening the 2nd is the limit of the search, which lets a return at any hour of the
  // 1st count for this month.
  const DailyMoment firstDayEnd{2, month, year, 0, 0, 0};
  s.returnMoment = vm::SolarReturnMoment(s.birth, s.sunShift, firstDayEnd);
  const DailyMoment& r = s.returnMoment;
  s.returnT = JulianCenturiesET(r.day, r.month, r.year, r.hour, r.minute, r.second);
}

void ChartOfMoment(MonthForecastState& s, HouseSystem polarHouseSystem) {
  const DailyMoment& r = s.returnMoment;
  // The seconds are dropped here, replacing the T that SolarReturnMoment set with them. A return
  // at 14:25:40 is charted for 14:25:00, and the ARMC, bodies and cusps all rest on that same T.
  s.returnT = JulianCenturiesET(r.day, r.month, r.year, r.hour, r.minute, 0);
  DailyForecastState d;
  d.returnT = s.returnT;
  // The day's moment is set to the return as well, so the daily routine works with a single
  // moment.
  d.dayT = s.returnT;
  d.returnPlace = s.monthPlace.coordinates;
  d.returnArmc = ArmcOfCenturies(d.returnPlace, s.returnT);
  d.solarArcHouseSystem = s.systemD;
  DayTransitPositions(d, polarHouseSystem);
  s.returnBodies = d.returnBodies;
  s.returnArmc = d.returnArmc;
  s.returnCusps = d.returnCusps;
  // Read back after the call, so the state records the system the routine left in place rather
  // than simply repeating system D.
  s.solarArcSystemUsed = d.solarArcHouseSystem;
}

namespace {

// Tests a longitude against the natal South Node within 5 degrees, and against Saturn at 90
// degrees within 3, at 180 within 4 and at 45 and 135 within 1. With Saturn at 10 and x at 102 the
// square is 2 degrees off, which counts. The limits themselves are outside.
bool afflicted(const MonthForecastState& s, double x) {
  // Differences arrive normalised to a full circle, so one just short of exact appears near 360:
  // 358 is within 5 degrees of 0.
  auto near = [](double d, double width) { return d > 360 - width || d < width; };
  const double saturn = s.natal[body::Saturn];
  if (near(Norm360(x - s.natal[body::SouthNode]), 5)) return true;
  if (near(Norm360(x - saturn - 90), 3) || near(Norm360(x - saturn - 270), 3)) return true;
  if (near(Norm360(x - saturn - 180), 4)) return true;
  for (double a : {45.0, 315.0, 135.0, 225.0})
    if (near(Norm360(x - saturn - a), 1)) return true;
  return false;
}

// The daily state the daily rules read for the month's chart: a copy of the daily forecast's
// own state with the month's natal points and the given cusps put in. The daily forecast's
// state itself is only read, so a month run never changes what the daily forecast shows.
DailyForecastState dailyView(const MonthForecastState& s, const DailyForecastState& daily, const MonthPoints& cusps) {
  DailyForecastState d = daily;
  d.natalPlanets = s.natal;
  d.natalChironMissing = s.natalChironMissing;
  d.natalCusps = cusps;
  return d;
}

}  // namespace

bool NatalMarsAfflicted(const MonthForecastState& s) { return afflicted(s, s.natal[body::Mars]); }
bool NatalNeptuneAfflicted(const MonthForecastState& s) { return afflicted(s, s.natal[body::Neptune]); }

std::string MonthHouseElementLine(const MonthForecastState& s, const DailyForecastState& daily, BodyIndex planet) {
  DailyForecastState d = dailyView(s, daily, s.elementsCusps);
  // The scores are replaced too, since the view copies only points and cusps and would otherwise
  // keep those of the daily forecast's chart.
  d.planetScores = s.planetScores;
  return PlanetHouseElementLine(d, planet);
}

std::string MonthHousesRuledText(const MonthForecastState& s, const DailyForecastState& daily, BodyIndex planet) {
  return HousesRuledText(dailyView(s, daily, s.elementsCusps), planet);
}

// Differs from MonthHousesRuledText only in the cusps: those of system B instead of system A.
std::string MonthHousesRuledTextAlt(const MonthForecastState& s, const DailyForecastState& daily, BodyIndex planet) {
  return HousesRuledText(dailyView(s, daily, s.transitCusps), planet);
}

bool MonthSignifiesHouse(const MonthForecastState& s, const DailyForecastState& daily, int house, BodyIndex planet) {
  return DailyPlanetSignifiesHouse(dailyView(s, daily, s.elementsCusps), house, planet);
}

char MonthArcSignificanceMark(const MonthForecastState& s, const DailyForecastState& daily, int cusp, BodyIndex planet,
                              double score) {
  // The rules also read the element cusps, so a mark never depends on what ran before.
  DailyForecastState d = dailyView(s, daily, s.elementsCusps);
  // The view has already set the element cusps; the arc cusps must be added, or those of the daily
  // forecast's chart would remain.
  d.natalArcCusps = s.natalArcCusps;
  return ArcSignificanceMark(d, cusp, planet, score);
}

// Works on a chart assembled here from the month's natal longitudes and the copied system A cusps,
// so no long-term state is read or changed. Cusps are numbered from 1 to 12.
char MonthCuspContactMark(const MonthForecastState& s, ChartSex longTermSex, int cusp, int angle,
                          BodyIndex planet) {
  // The long-term rule over the month's chart: of the long-term forecast only the client's sex.
  SignificanceChart chart;
  chart.sex = longTermSex;
  for (BodyIndex p : body::Planets()) chart.longitudes[p] = s.natal[p];
  for (int n = 1; n <= 12; ++n) chart.cusps[n] = s.longTermCopyCusps[n];
  return CuspContactMark(chart, cusp, angle, planet);
}

}  // namespace vm
