// The month page marks an exact transit "[0]" on the day of the page's clock that holds the
// library's exact moment: on the days the clock changes (23 and 25 hours long, the change at
// 0:00 in 1981-84 as well), and where a body turns and meets a point twice in one day.
#include "chartdata/timeregionoffset.h"
#include "core/aspects.h"
#include "core/utf8text.h"
#include "forecast/longterm/slowtransitscan.h"
#include "forecast/month/monthchart.h"
#include "forecast/month/monthday.h"
#include "forecast/month/monthlongrange.h"
#include "forecast/month/monthrun.h"
#include "monthfixture.h"

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

namespace vm {
namespace {

int libraryBody(BodyIndex b) {
  if (b == body::NorthNode) return SE_TRUE_NODE;
  if (b == body::Sun) return SE_SUN;
  return SE_MERCURY + (b.value - body::Mercury.value);  // Mercury .. Pluto
}

struct LibraryPlace {
  double longitude = 0, speed = 0;
};
LibraryPlace libraryAt(BodyIndex b, double jd) {
  double x[6] = {};
  char error[AS_MAXCH] = {};
  swe_calc_ut(jd, libraryBody(b), SEFLG_SWIEPH | SEFLG_SPEED, x, error);
  return {x[0], x[3]};
}

// The moment nearest jd at which a body stands still: the library's speed stepped a quarter
// day at a time, then bisected.
double turnNear(BodyIndex b, double jd) {
  for (double away = 0; away < 60; away += 0.25)
    for (double from : {jd + away, jd - away - 0.25}) {
      double lo = from, hi = from + 0.25;
      const bool forward = libraryAt(b, lo).speed > 0;
      if (forward == (libraryAt(b, hi).speed > 0)) continue;
      for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        ((libraryAt(b, mid).speed > 0) == forward ? lo : hi) = mid;
      }
      return lo;
    }
  ADD_FAILURE() << "no turn within 60 days";
  return jd;
}

// The separation of a body from the point where its aspect to L is exact: 0 at every moment
// the aspect is exact.
double aspectOff(BodyIndex b, double L, int angle, double jd) {
  const double d = std::remainder(libraryAt(b, jd).longitude - L, 360.0);
  return angle == 0 ? d : std::fabs(d) - angle;
}

// The library's exact moments in [from, to]: hourly steps and 50 bisections.
std::vector<double> exactMoments(BodyIndex b, double L, int angle, double from, double to) {
  std::vector<double> out;
  const double step = 1.0 / 24;
  for (double t = from; t < to; t += step) {
    double lo = t, hi = t + step;
    const double f0 = aspectOff(b, L, angle, lo), f1 = aspectOff(b, L, angle, hi);
    if (!(f0 * f1 < 0) || std::fabs(f0) > 90) continue;
    for (int i = 0; i < 50; ++i) {
      const double mid = (lo + hi) / 2;
      (aspectOff(b, L, angle, mid) * f0 > 0 ? lo : hi) = mid;
    }
    out.push_back(lo);
  }
  return out;
}

long long dateKey(int day, int month, int year) { return year * 10000LL + month * 100 + day; }

// The date on the Moscow clock at a universal-time moment, by the region's table.
long long moscowDate(const TimeRegionTable& table, double jd) {
  int y, m, d;
  double h;
  swe_revjul(jd, SE_GREG_CAL, &y, &m, &d, &h);
  const int second = static_cast<int>(h * 3600);
  const int offset = table.atUniversal(d, m, y, second / 3600, second / 60 % 60, second % 60).total();
  swe_revjul(jd + offset / 86400.0, SE_GREG_CAL, &y, &m, &d, &h);
  return dateKey(d, m, y);
}

class MonthExactDaysTest : public fixture::MonthFolderTest {
 protected:
  void SetUp() override {
    fixture::MonthFolderTest::SetUp();
    folder_.copyShipped({"TR/RU-Moscow.tr"});
  }
  // The fixed chart computed for a month, shown on the Moscow clock.
  MonthForecastState moscowMonth(int month, int year) {
    MonthForecastState s = computedState(month, year);
    s.region = "RU-Moscow";
    s.timeBase = MonthTimeBase::Local;
    s.options.exactTransitsOnly = true;
    s.options.thirdCategoryTransits = true;
    return s;
  }
};

// Each row puts a natal point where the library says the body meets it (at a moment near a
// change of clock, or beside a turn so that it is met twice a few hours apart); the marks
// must stand on the clock days of the library's exact moments among the days around it, and
// on no other.
TEST_F(MonthExactDaysTest, MarksStandOnTheClockDaysOfTheLibrarysExactMoments) {
  enum class Place {
    AtMoment,    // the point is the body's place (at the aspect) at the moment
    BesideTurn,  // the body turns near the moment; the point is its place `hours` before the turn
  };
  const struct {
    const char* what;
    BodyIndex moving, natal;
    int angle;
    Place place;
    int day, month, year;
    double hour;  // universal time
    double hours = 0;
  } rows[] = {
      {"spring change at 2:00, 31.03.1996: 1.04 00:30 MSD", body::Venus, body::Saturn, 0, Place::AtMoment, 31, 3, 1996, 20.5},
      {"autumn change at 3:00, 26.10.1997: 23:21 MSK", body::Venus, body::Saturn, 0, Place::AtMoment, 26, 10, 1997, 20 + 21 / 60.0},
      {"autumn change at 3:00, 27.10.1996: 23:30 MSK", body::Venus, body::Pluto, 0, Place::AtMoment, 27, 10, 1996, 20.5},
      {"change at 0:00, 1.04.1982: 31.03 23:30 MSK", body::Mars, body::Saturn, 90, Place::AtMoment, 31, 3, 1982, 20.5},
      {"change at 0:00, 1.04.1983: 1.04 01:10 MSD", body::Mercury, body::Jupiter, 0, Place::AtMoment, 31, 3, 1983, 21 + 10 / 60.0},
      {"change at 0:00, 1.04.1984: 31.03 23:40 MSK", body::Jupiter, body::Jupiter, 90, Place::AtMoment, 31, 3, 1984, 20 + 40 / 60.0},
      {"change back at 0:00, 1.10.1983: 30.09 23:30 MSK", body::Saturn, body::Sun, 0, Place::AtMoment, 30, 9, 1983, 20.5},
      {"change back at 0:00, 1.10.1981: 30.09 23:45 MSK", body::Venus, body::Venus, 120, Place::AtMoment, 30, 9, 1981, 20.75},
      {"Mercury's station, 11.02.1994", body::Mercury, body::Mercury, 90, Place::BesideTurn, 11, 2, 1994, 8, 10},
      {"Venus's station, 25.02.2041", body::Venus, body::Sun, 0, Place::BesideTurn, 25, 2, 2041, 9, 6},
      {"Jupiter's station, 4.05.1996", body::Jupiter, body::Jupiter, 90, Place::BesideTurn, 4, 5, 1996, 12, 3},
      {"Saturn's station, 1.08.1997", body::Saturn, body::Moon, 0, Place::BesideTurn, 1, 8, 1997, 12, 2},
      {"the true node's turn, 24.11.1963", body::NorthNode, body::Sun, 0, Place::BesideTurn, 24, 11, 1963, 12, 4},
  };
  const std::optional<TimeRegionTable> table = TimeRegionTable::load("RU-Moscow");
  ASSERT_TRUE(table.has_value());
  std::map<long long, MonthForecastState> months;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    double moment = swe_julday(r.year, r.month, r.day, r.hour, SE_GREG_CAL);
    if (r.place == Place::BesideTurn) moment = turnNear(r.moving, moment) - r.hours / 24;
    // The natal point at the aspect's angle behind the body's place.
    const double L = std::remainder(libraryAt(r.moving, moment).longitude - r.angle, 360.0);
    // The days around the moment's date.
    const double noon = std::floor(moment - 0.5) + 1.0;
    std::set<long long> exactDays;
    for (double jd : exactMoments(r.moving, L, r.angle, noon - 3, noon + 3)) exactDays.insert(moscowDate(*table, jd));
    ASSERT_FALSE(exactDays.empty());
    if (r.place == Place::BesideTurn) {
      ASSERT_EQ(exactMoments(r.moving, L, r.angle, noon - 3, noon + 3).size(), 2u);
      ASSERT_EQ(exactDays.size(), 1u) << "both moments on one clock day";
    }
    const std::string mark = std::string(1, SlowPointGlyph(r.moving)) + AspectGlyphOfAngle(r.angle) +
                             SlowPointGlyph(r.natal) + "[0]";
    for (int k = -1; k <= 1; ++k) {
      int y, m, d;
      double h;
      swe_revjul(noon + k, SE_GREG_CAL, &y, &m, &d, &h);
      auto at = months.find(y * 100LL + m);
      if (at == months.end()) at = months.emplace(y * 100LL + m, moscowMonth(m, y)).first;
      MonthForecastState s = at->second;
      s.natal[r.natal] = L < 0 ? L + 360 : L;
      const MonthRegionClock clock(s.timeBase, s.region);
      MonthDay page(s, clock, d);
      const Lines lines = page.lines();
      const bool marked =
          std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(mark, 0) == 0; });
      EXPECT_EQ(marked, exactDays.count(dateKey(d, m, y)) == 1)
          << d << "." << m << "." << y << "\n"
          << Utf8FromCp1251(JoinLines(lines)).utf8();
    }
  }
}

// The marks "[1]" and "[2]" of a slow body's contact stand on the days one and two days of the
// clock from the day holding the library's exact moment, after it as well as before: the
// aspects of the slow planets and their conjunctions with the natal points. Three days away
// the contact has no mark.
TEST_F(MonthExactDaysTest, MarksOfOneAndTwoDaysLookBothWays) {
  const struct {
    const char* what;
    BodyIndex moving, natal;
    int angle;
    int day, month, year;
    double hour;  // universal time of the exact moment
  } rows[] = {
      {"Jupiter square natal Jupiter, 15.06.2010", body::Jupiter, body::Jupiter, 90, 15, 6, 2010, 9.5},
      {"Saturn trine natal Saturn, 10.12.2015", body::Saturn, body::Saturn, 120, 10, 12, 2015, 14},
      {"Saturn conjunct natal Sun, 12.11.2015", body::Saturn, body::Sun, 0, 12, 11, 2015, 6},
      {"Uranus conjunct natal Moon, 20.02.2020", body::Uranus, body::Moon, 0, 20, 2, 2020, 12},
  };
  const std::optional<TimeRegionTable> table = TimeRegionTable::load("RU-Moscow");
  ASSERT_TRUE(table.has_value());
  std::map<long long, MonthForecastState> months;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const double moment = swe_julday(r.year, r.month, r.day, r.hour, SE_GREG_CAL);
    const double L = std::remainder(libraryAt(r.moving, moment).longitude - r.angle, 360.0);
    ASSERT_EQ(exactMoments(r.moving, L, r.angle, moment - 6, moment + 6).size(), 1u);
    const long long exactDay = moscowDate(*table, moment);
    const std::string head = std::string(1, SlowPointGlyph(r.moving)) + AspectGlyphOfAngle(r.angle) + SlowPointGlyph(r.natal);
    for (int k = -3; k <= 3; ++k) {
      int y, m, d;
      double h;
      swe_revjul(std::floor(moment - 0.5) + 1.0 + k, SE_GREG_CAL, &y, &m, &d, &h);
      const int away = std::abs(k);
      ASSERT_EQ(dateKey(d, m, y) == exactDay, k == 0) << "the exact moment on the Moscow date of its noon";
      auto at = months.find(y * 100LL + m);
      if (at == months.end()) at = months.emplace(y * 100LL + m, moscowMonth(m, y)).first;
      MonthForecastState s = at->second;
      s.options.exactTransitsOnly = false;
      s.natal[r.natal] = L < 0 ? L + 360 : L;
      const MonthRegionClock clock(s.timeBase, s.region);
      const Lines lines = MonthDay(s, clock, d).lines();
      std::string marks;
      for (const std::string& l : lines)
        for (std::size_t p = l.find(head + "["); p != std::string::npos; p = l.find(head + "[", p + 1))
          marks += l.substr(p + head.size(), 3);
      EXPECT_EQ(marks, away <= 2 ? "[" + std::to_string(away) + "]" : std::string())
          << d << "." << m << "." << y << "\n"
          << Utf8FromCp1251(JoinLines(lines)).utf8();
    }
  }
}

// The month page lists each slow contact of the month once: over two years, every option on,
// no line of its slow transits stands twice, and the oppositions are among them.
TEST_F(MonthExactDaysTest, EachSlowContactOfTheMonthIsListedOnce) {
  int oppositions = 0;
  for (int year : {2026, 2027})
    for (int month = 1; month <= 12; ++month) {
      SCOPED_TRACE(testing::Message() << month << "." << year);
      MonthForecastState s = computedState(month, year);
      s.options.chironTransits = s.options.transitsOverChiron = s.options.transitsOverCusps = true;
      s.options.thirdCategoryTransits = s.options.declinationTransits = true;
      s.options.exactTransitsOnly = false;
      for (int row = 1; row <= OrbTable::kClasses; ++row) s.transitOrbs.at(row, SlotOf(Aspect::Opposition)) = 300;
      Lines lines = MonthSlowTransitLines(s);
      for (const std::string& l : lines) oppositions += l.size() > 1 && l[1] == AspectGlyphOfAngle(180);
      std::sort(lines.begin(), lines.end());
      EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end())
          << Utf8FromCp1251(*std::adjacent_find(lines.begin(), lines.end())).utf8();
    }
  EXPECT_GE(oppositions, 10);
}

}  // namespace
}  // namespace vm
