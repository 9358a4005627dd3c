#include "core/timebase.h"
#include "forecast/longterm/equatorialarcs.h"
#include "longtermfixture.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// The month and year are the calendar's (universal time), not twelfths of a 365.25-day year
// counted from 1900: 31.01.2026 is January, 1.02.2026 February, at either end of a month and
// of a year, before 1900 and far from it.
TEST(ArcDateLineTest, CalendarMonthAndYearOfTheMoment) {
  struct Case {
    int day, month, year, hour, minute;
    const char* line;
  } const cases[] = {
      {31, 1, 2026, 12, 0, "(01.2026)"},  {1, 2, 2026, 0, 1, "(02.2026)"},  {28, 2, 2026, 23, 59, "(02.2026)"},
      {1, 3, 2026, 0, 1, "(03.2026)"},    {31, 12, 1975, 23, 0, "(12.1975)"}, {1, 1, 1975, 1, 0, "(01.1975)"},
      {30, 6, 2020, 23, 59, "(06.2020)"}, {15, 10, 1894, 0, 0, "(10.1894)"}, {31, 10, 1300, 22, 0, "(10.1300)"},
      {1, 4, 2800, 0, 30, "(04.2800)"},
  };
  for (const Case& c : cases) {
    const double C = JulianCenturiesET(c.day, c.month, c.year, c.hour, c.minute, 0);
    EXPECT_EQ(ArcDateLine(C), c.line) << c.day << "." << c.month << "." << c.year;
  }
}

// Every day of 2026-2030 at noon goes to the file of its calendar month, counted from the
// period's first month.
TEST(ArcRoutingCalendar, EveryDayGoesToItsCalendarMonth) {
  const double tFrom = JulianCenturiesET(1, 1, 2026, 0, 0, 0);
  const double tTo = JulianCenturiesET(31, 12, 2030, 23, 59, 0);
  int wrong = 0;
  for (int year = 2026; year <= 2030; ++year)
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= DaysInMonth(month, year); ++day) {
        EquatorialArcEvents e;
        RouteArcEvent(e, "x", JulianCenturiesET(day, month, year, 12, 0, 0), 60, tFrom, tTo);
        const int k = (year - 2026) * 12 + month;
        if (e.months[k].size() != 1u) ++wrong;
      }
  EXPECT_EQ(wrong, 0);
}

// Where an event of moment C goes, for a period of two years from tFrom.
class ArcRoutingTest : public ::testing::Test {
 protected:
  const double tFrom = JulianCenturiesET(1, 1, 2013, 0, 0, 0);
  const double tTo = JulianCenturiesET(28, 12, 2014, 0, 0, 0);
  const double month = 1.0 / 1200;

  EquatorialArcEvents route(double C, int angle) {
    EquatorialArcEvents e;
    RouteArcEvent(e, "* X \xCA [", C, angle, tFrom, tTo);
    return e;
  }
};

TEST_F(ArcRoutingTest, WindowsAroundThePeriod) {
  // Three months before: both an aspect and a conjunction go to PRED with their date.
  EquatorialArcEvents e = route(tFrom - 3 * month, 90);
  ASSERT_EQ(e.before.size(), 2u);
  EXPECT_EQ(e.before[1], ArcDateLine(tFrom - 3 * month));
  EXPECT_EQ(route(tFrom - 3 * month, 0).before.size(), 2u);
  // Seven months before: the aspect goes nowhere, the conjunction still to PRED.
  e = route(tFrom - 7 * month, 90);
  EXPECT_TRUE(e.before.empty() && e.after.empty());
  for (const Lines& m : e.months) EXPECT_TRUE(m.empty());
  EXPECT_EQ(route(tFrom - 7 * month, 0).before.size(), 2u);
  // After the period: the same windows into POSLE.
  EXPECT_EQ(route(tTo + 3 * month, -120).after.size(), 2u);
  EXPECT_TRUE(route(tTo + 7 * month, -120).after.empty());
  EXPECT_EQ(route(tTo + 7 * month, 0).after.size(), 2u);
}

TEST_F(ArcRoutingTest, EventAtThePeriodStartGoesToTheFirstMonth) {
  EquatorialArcEvents e = route(tFrom, 60);
  EXPECT_TRUE(e.before.empty());
  ASSERT_EQ(e.months[1].size(), 1u);
  EXPECT_EQ(e.months[1][0], "* X \xCA [");
  EXPECT_EQ(route(JulianCenturiesET(15, 2, 2014, 0, 0, 0), 0).months[14].size(), 1u);
  EXPECT_EQ(route(tTo, 0).months[24].size(), 1u);
}

class EquatorialArcsTest : public fixture::LongTermFolderTest {
 protected:
  EquatorialArcChart chartOf(const LongTermForecastState& s) {
    EquatorialArcChart c;
    c.birthT = s.birthT;
    c.birthArmc = s.birthArmc;
    c.birthPlace = EarthPlace{s.coordinates.latDeg, s.coordinates.latMin};
    c.longitudes = s.longitudes;
    c.latitudes = s.latitudes;
    c.marks = SignificanceChart{s.longitudes, s.cuspsB, s.sex};
    return c;
  }
};

TEST_F(EquatorialArcsTest, ArcOfAPointOnTheCuspIsNearZero) {
  LongTermForecastState s = fixedState(NormalisedPeriod(1, 2013, 12, 2014));
  EquatorialArcChart c = chartOf(s);
  // A slow planet moved onto the Midheaven: its direct arc to cusp 10 is almost nothing.
  c.longitudes[body::Uranus] = s.cuspsB[10];
  c.latitudes[body::Uranus] = 0;
  const ArcPair arcs = EquatorialArc(c, 10, 0, body::Uranus);
  EXPECT_LT(std::min(arcs.direct, 360 - arcs.direct), 0.1);
  // Twenty degrees of right ascension past the Midheaven it needs about 20 degrees
  // directly; twenty degrees before it, 20 conversely.
  const double eps = TrueObliquityOfDate(c.birthT);
  double ra = EclipticToRightAscension(c.longitudes[body::Uranus], eps) + 20;
  c.longitudes[body::Uranus] = RightAscensionToEcliptic(ra, eps);
  EXPECT_NEAR(EquatorialArc(c, 10, 0, body::Uranus).direct, 20, 0.1);
  ra = EclipticToRightAscension(c.longitudes[body::Uranus], eps) - 40;
  c.longitudes[body::Uranus] = RightAscensionToEcliptic(ra, eps);
  EXPECT_NEAR(EquatorialArc(c, 10, 0, body::Uranus).converse, 20, 0.1);
}

TEST_F(EquatorialArcsTest, CircumpolarPointHasNoArc) {
  LongTermForecastState s = fixedState(NormalisedPeriod(1, 2013, 12, 2014));
  EquatorialArcChart c = chartOf(s);
  // At 55°45' north a point of latitude +60 at the summer solstice never sets.
  c.longitudes[body::Uranus] = 90;
  c.latitudes[body::Uranus] = 60;
  const ArcPair arcs = EquatorialArc(c, 1, 0, body::Uranus);
  EXPECT_EQ(arcs.direct, kNoArc);
  EXPECT_EQ(arcs.converse, kNoArc);
}

TEST_F(EquatorialArcsTest, NoEventsBeyondTheArcLimit) {
  LongTermForecastState s = fixedState(NormalisedPeriod(1, 2013, 12, 2014));
  // 150 years after birth every arc would exceed 130 degrees.
  const LongTermPeriod late = NormalisedPeriod(1, 2130, 12, 2131);
  const EquatorialArcEvents e = ComputeEquatorialArcs(chartOf(s), late.tFrom, late.tTo);
  EXPECT_TRUE(e.before.empty());
  EXPECT_TRUE(e.after.empty());
  for (const Lines& m : e.months) EXPECT_TRUE(m.empty());
}

TEST_F(EquatorialArcsTest, LinesAndProgress) {
  LongTermForecastState s = fixedState(NormalisedPeriod(1, 2013, 12, 2017));
  std::vector<BodyIndex> planets;
  const EquatorialArcEvents e = ComputeEquatorialArcs(chartOf(s), s.period.tFrom, s.period.tTo,
                                                      [&](BodyIndex p) { planets.push_back(p); });
  EXPECT_EQ(planets, (std::vector<BodyIndex>{body::Sun, body::Moon, body::NorthNode, body::SouthNode, body::Mercury,
                                             body::Venus, body::Mars, body::Jupiter, body::Saturn, body::Uranus,
                                             body::Neptune, body::Pluto}));
  int lines = 0;
  for (const Lines& m : e.months)
    for (const std::string& l : m) {
      ++lines;
      EXPECT_LE(l.size(), 12u);
      EXPECT_TRUE(l[0] == '*' || l[0] == '-') << l;
      EXPECT_EQ(l[1], ' ');
    }
  EXPECT_GT(lines, 10);  // five years of a chart have many arcs
  ASSERT_EQ(e.before.size() % 2, 0u);
  for (size_t i = 1; i < e.before.size(); i += 2) EXPECT_EQ(e.before[i].front(), '(');
}

}  // namespace
}  // namespace vm
