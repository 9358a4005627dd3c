// Every reader that calls a body retrograde at a moment reads the ephemeris library's speed
// there: the month forecast's and the daily forecast's lines of retrograde planets and the
// archive selection's motion test, checked at noon (universal time) of the days when a planet stands still between five
// and forty-five minutes after noon. A motion worked out from the body's place an hour later
// would see the body already turned.
#include "chart/archiveselection.h"
#include "chartdata/currentchart.h"
#include "chartdata/recordkind.h"
#include "forecast/daily/dailyrun.h"
#include "forecast/daily/daytransits.h"
#include "core/points.h"
#include "forecast/longterm/housesignificance.h"
#include "forecast/month/monthchart.h"
#include "forecast/month/monthday.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <vector>

namespace vm {
namespace {

const EarthPlace kMoscow{55, 45, 37, 37};

double librarySpeed(int id, double jdUt) {
  double xx[6] = {};
  char err[AS_MAXCH];
  swe_calc(jdUt + swe_deltat(jdUt), id, SEFLG_SPEED, xx, err);
  return xx[3];
}

struct Station {
  BodyIndex planet;
  int id;
  int day, month, year;  // the day at whose noon the planet stands still 5..45 minutes later
};

// The library's stations of Mercury .. Pluto in 2000-2029 that fall 5 to 45 minutes after noon,
// universal time: a day's speed signs, then halving to a second.
std::vector<Station> stationsAfterNoon() {
  const struct {
    BodyIndex planet;
    int id;
  } planets[] = {{body::Mercury, SE_MERCURY}, {body::Venus, SE_VENUS},     {body::Mars, SE_MARS},
                 {body::Jupiter, SE_JUPITER}, {body::Saturn, SE_SATURN},   {body::Uranus, SE_URANUS},
                 {body::Neptune, SE_NEPTUNE}, {body::Pluto, SE_PLUTO}};
  const double first = swe_julday(2000, 1, 1, 12, SE_GREG_CAL), last = swe_julday(2030, 1, 1, 12, SE_GREG_CAL);
  std::vector<Station> out;
  for (const auto& p : planets) {
    double before = librarySpeed(p.id, first);
    for (double jd = first + 1; jd <= last; ++jd) {
      const double now = librarySpeed(p.id, jd);
      if ((now < 0) != (before < 0)) {
        double a = jd - 1, b = jd;
        while (b - a > 1.0 / 86400) {
          const double m = (a + b) / 2;
          ((librarySpeed(p.id, m) < 0) == (before < 0) ? a : b) = m;
        }
        const double noon = std::floor(a);  // Julian days begin at noon
        const double after = (a - noon) * 1440;
        if (after > 5 && after < 45) {
          int y = 0, m = 0, d = 0;
          double hour = 0;
          swe_revjul(noon, SE_GREG_CAL, &y, &m, &d, &hour);
          out.push_back({p.planet, p.id, d, m, y});
        }
      }
      before = now;
    }
  }
  return out;
}

TEST(MotionSigns, RetrogradeIsTheLibrarysSpeedAtTheMoment) {
  const std::vector<Station> stations = stationsAfterNoon();
  ASSERT_GE(stations.size(), 8u);
  int retrograde = 0;
  for (const Station& st : stations) {
    SCOPED_TRACE(std::to_string(st.planet.value) + " " + std::to_string(st.day) + "." + std::to_string(st.month) +
                 "." + std::to_string(st.year));
    const bool backwards = librarySpeed(st.id, swe_julday(st.year, st.month, st.day, 12, SE_GREG_CAL)) < 0;
    retrograde += backwards;

    MonthForecastState s;
    s.birth = {1, 7, 1970, 12, 0, 0};
    s.birthPlace = kMoscow;
    s.systemA = s.systemB = s.systemC = s.systemD = HouseSystem::Placidus;
    ComputeMonthNatal(s);
    s.month = st.month;
    s.year = st.year;
    s.timeBase = MonthTimeBase::Greenwich;
    const MonthRegionClock clock(s.timeBase, "");
    const MonthDay day(s, clock, st.day);
    EXPECT_EQ(day.retrogradeLine().find(PlanetGlyph(st.planet)) != std::string::npos, backwards) << day.retrogradeLine();

    DailyForecastState daily;
    daily.birthMoment = {1, 7, 1970, 12, 0, 0};
    daily.forecastMoment = daily.returnMoment = {st.day, st.month, st.year, 12, 0, 0};
    daily.birthPlace = daily.returnPlace = daily.lunarDayPlace = kMoscow;
    daily.elementsHouseSystem = daily.transitHouseSystem = daily.natalArcHouseSystem = daily.solarArcHouseSystem =
        HouseSystem::Placidus;
    ComputeDailyNatal(daily);
    DayTransitPositions(daily, HouseSystem::Placidus);
    std::string dailyLine;
    for (const std::string& line : DayTransitLines(daily, DailyTransitOptions{}))
      if (!line.empty() && line[0] == 'R') dailyLine = line;
    EXPECT_EQ(dailyLine.find(PlanetGlyph(st.planet)) != std::string::npos, backwards) << dailyLine;

    ChartData chart;
    chart.moment = {st.day, st.month, st.year, 12, 0, 0};
    chart.coordinates = kMoscow;
    chart.recordKind = RecordKind::Man;
    SelectionSettings settings;
    settings.houseSystem = settings.polarHouseSystem = HouseSystem::Placidus;
    for (const auto& [motion, passes] : {std::pair{SelectionMotion::Retrograde, backwards},
                                        std::pair{SelectionMotion::Direct, !backwards}}) {
      SelectionCriteria k;
      k.motion = SelectionMotionTest{motion, TableRowOfBody(st.planet).value};
      EXPECT_EQ(ChartPassesSelection(chart, k, settings), passes) << static_cast<int>(motion);
    }
  }
  // Stations both ways are among them.
  EXPECT_GT(retrograde, 0);
  EXPECT_LT(retrograde, static_cast<int>(stations.size()));
}

}  // namespace
}  // namespace vm
