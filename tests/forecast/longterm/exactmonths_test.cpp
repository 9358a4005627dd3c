// The months in which the long-term table marks a contact exact, checked against the
// ephemeris library: every crossing of a slow transit inside the month, also the two passes
// around a station, and a progression marked "=" only in the calendar month it perfects.
#include "core/aspects.h"
#include "core/bodies.h"
#include "core/timebase.h"
#include "forecast/longterm/housesignificance.h"
#include "forecast/longterm/monthtechniques.h"
#include "longtermfixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <swephexp.h>

#include "tests/support/moonevents.h"

namespace vm {
namespace {

double libraryLongitude(double jdUt, int body) {
  double x[6] = {};
  char error[AS_MAXCH] = {};
  EXPECT_GE(swe_calc_ut(jdUt, body, SEFLG_SWIEPH, x, error), 0) << error;
  return x[0];
}

class ExactMonths : public fixture::LongTermFolderTest {
 protected:
  // The state of a chart of Irkutsk (52°17' N, 104°18' E) born at the universal time given.
  LongTermForecastState irkutsk(const CivilDateTime& birth) {
    LongTermForecastState s = fixedState(NormalisedPeriod(1, 2026, 12, 2027));
    const ChartData c = testsupport::BirthRecord("Тест", birth, {52, 17, 104, 18}, "Иркутск", "0013", RecordKind::Woman);
    LoadNatalState(s, FormatArchiveLine(c), HouseSystem::Placidus, HouseSystem::Koch);
    return s;
  }
};

// Chart 16.11.1989 05:06 UT: Jupiter turns retrograde in December 2026 and squares natal
// Mercury (236.98°) twice within the month. Each library crossing has its own "=" line, with
// or without "only exact transits".
TEST_F(ExactMonths, ATransitExactTwiceAroundAStationHasBothDays) {
  LongTermForecastState s = irkutsk({16, 11, 1989, 5, 6, 0});
  const double birthJd = testsupport::JulianDayUt(16, 11, 1989, 5 + 6 / 60.0);
  const double mercury = libraryLongitude(birthJd, SE_MERCURY);
  ASSERT_NEAR(mercury, 236.98, 0.01);
  ASSERT_NEAR(Norm180(s.longitudes[body::Mercury] - mercury), 0, 0.001);
  // The library's UT days on which Jupiter - Mercury passes -90° or +90°.
  std::vector<int> days;
  const double first = testsupport::JulianDayUt(1, 12, 2026);
  for (int d = 1; d <= 31; ++d)
    for (int side : {90, -90}) {
      const double a = Norm180(libraryLongitude(first + d - 1, SE_JUPITER) - mercury - side);
      const double b = Norm180(libraryLongitude(first + d, SE_JUPITER) - mercury - side);
      if (a * b < 0 && std::fabs(a) < 10) days.push_back(d);
    }
  ASSERT_EQ(days, (std::vector<int>{7, 18}));
  const std::string head = std::string("T") + PlanetGlyph(body::Jupiter) + " " + AspectGlyphOfAngle(90) + " " +
                           PlanetGlyph(body::Mercury);
  s.options[LongTermOption::ThirdCategoryTransits] = true;  // a square to another natal point
  for (bool exactOnly : {false, true}) {
    s.options[LongTermOption::ExactTransitsOnly] = exactOnly;
    const Lines lines = TransitLines(s, 12, 2026);
    std::string all;
    for (const std::string& l : lines) all += l + " | ";
    std::vector<int> shown;
    for (const std::string& l : lines)
      if (l.starts_with(head + " =")) shown.push_back(std::stoi(l.substr(head.size() + 2)));
    EXPECT_EQ(shown, days) << "exact only " << exactOnly << ": " << all;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(head + "  "); }),
              0);
  }
}

// Every turn of Jupiter .. Pluto in 2026: a natal point put where the body stands a while
// before the turn (well within the turn's day) is met twice within that day and never at a
// midnight. The day of both library moments is the one "=" line, and the scan counts the
// contact exact.
TEST_F(ExactMonths, TwoPassesWithinOneDayHaveTheirDay) {
  const struct {
    BodyIndex body;
    int swe;
  } movers[] = {{body::Jupiter, SE_JUPITER}, {body::Saturn, SE_SATURN}, {body::Uranus, SE_URANUS},
                {body::Neptune, SE_NEPTUNE}, {body::Pluto, SE_PLUTO}};
  int turns = 0;
  for (const auto& mover : movers)
    for (int month = 1; month <= 12; ++month) {
      const auto speed = [&](double jd) {
        double x[6] = {};
        char error[AS_MAXCH] = {};
        swe_calc_ut(jd, mover.swe, SEFLG_SWIEPH | SEFLG_SPEED, x, error);
        return x[3];
      };
      const double first = testsupport::JulianDayUt(1, month, 2026);
      const int length = DaysInMonth(month, 2026);
      double lo = first, hi = first + length;
      if (!(speed(lo) * speed(hi) < 0)) continue;
      SCOPED_TRACE(testing::Message() << "body " << mover.body.value << ", month " << month);
      ++turns;
      const bool forward = speed(lo) > 0;
      for (int i = 0; i < 60; ++i) ((speed((lo + hi) / 2) > 0) == forward ? lo : hi) = (lo + hi) / 2;
      const double sinceMidnight = (lo - first) - std::floor(lo - first);
      const double before = 0.4 * std::min(sinceMidnight, 1 - sinceMidnight);  // days
      const double natal = Norm360(libraryLongitude(lo - before, mover.swe) - 90);
      LongTermForecastState s = irkutsk({16, 11, 1989, 5, 6, 0});
      s.longitudes[body::Mercury] = natal;
      std::vector<int> days;
      for (int d = 1; d <= length; ++d) {
        int moments = 0;
        const double step = before / 7.3;  // no step lands on the first moment itself
        for (double t = first + d - 1; t < first + d - 1e-9; t += step) {
          const double a = Norm180(libraryLongitude(t, mover.swe) - natal - 90);
          const double b = Norm180(libraryLongitude(std::min(t + step, first + d), mover.swe) - natal - 90);
          moments += a * b < 0;
        }
        if (moments > 0) {
          days.push_back(d);
          EXPECT_EQ(moments, 2) << d;
        }
      }
      ASSERT_EQ(days.size(), 1u);
      const std::string head = std::string("T") + PlanetGlyph(mover.body) + " " + AspectGlyphOfAngle(90) + " " +
                               PlanetGlyph(body::Mercury);
      s.options[LongTermOption::ThirdCategoryTransits] = true;
      s.options[LongTermOption::ExactTransitsOnly] = true;
      std::vector<int> shown;
      for (const std::string& l : TransitLines(s, month, 2026))
        if (l.starts_with(head + " =")) shown.push_back(std::stoi(l.substr(head.size() + 2)));
      EXPECT_EQ(shown, days);
    }
  EXPECT_GE(turns, 8);  // each of the five turns once or twice a year
}

double libraryDeclination(double jdUt, int body) {
  double x[6] = {};
  char error[AS_MAXCH] = {};
  EXPECT_GE(swe_calc_ut(jdUt, body, SEFLG_SWIEPH | SEFLG_EQUATORIAL, x, error), 0) << error;
  return x[1];
}

// Six births (universal time) the library checks of the slow contacts run over.
const CivilDateTime kBirths[] = {{28, 9, 1999, 14, 28, 0}, {16, 11, 1989, 5, 6, 0}, {3, 1, 1952, 6, 56, 0},
                                 {12, 5, 1975, 22, 10, 0}, {7, 8, 1963, 3, 30, 0},  {21, 2, 2004, 11, 45, 0}};
double birthJulianDay(const CivilDateTime& b) {
  return testsupport::JulianDayUt(b.day, b.month, b.year, b.hour + b.minute / 60.0);
}
// A slow body by the program's index and the library's number.
struct LibraryMover {
  BodyIndex body;
  int swe;
};

// The parallels and contraparallels of Jupiter, Saturn and Chiron to the natal Sun .. Pluto on
// the long-term page, against the library's declinations every six hours, over five years of
// six charts: each month in which |δ| of the slow body passes the natal |δ| has its line
// "0°", of the kind the side of the equator there tells, whether or not an end of the month
// lies within the orb; and no such line stands in a month without a pass. A pass and its
// return within a day and a half (a graze, which the page's midnights cannot see) is left out.
// 28.09.1999 14:28 UT: Jupiter contraparallel natal Venus about 13.09.2029 had no line.
TEST_F(ExactMonths, EveryParallelOfTheMonthHasItsLine) {
  const LibraryMover movers[] = {{body::Jupiter, SE_JUPITER}, {body::Saturn, SE_SATURN}, {body::Chiron, SE_CHIRON}};
  constexpr int kFirstYear = 2026, kYears = 5;
  int passes = 0, listed = 0, grazes = 0, months = 0;
  bool exampleListed = false;
  for (const CivilDateTime& birth : kBirths) {
    LongTermForecastState s = irkutsk(birth);
    s.options[LongTermOption::DeclinationTransits] = true;
    s.options[LongTermOption::ChironTransits] = true;
    for (int row = 1; row <= OrbTable::kClasses; ++row) {
      s.transitOrbs.at(row, SlotOf(Aspect::Parallel)) = 60;
      s.transitOrbs.at(row, SlotOf(Aspect::Contraparallel)) = 60;
    }
    const double birthJd = birthJulianDay(birth);
    BodyValues<double> natal;
    for (BodyIndex b : Range(body::Sun, body::Pluto))
      if (!body::IsNode(b)) natal[b] = libraryDeclination(birthJd, EphemerisIdOfBody(b));
    for (int year = kFirstYear; year < kFirstYear + kYears; ++year)
      for (int month = 1; month <= 12; ++month) {
        ++months;
        const Lines lines = TransitLines(s, month, year);
        const double first = testsupport::JulianDayUt(1, month, year);
        const int samples = 4 * DaysInMonth(month, year);
        for (const auto& mover : movers) {
          std::vector<double> d(samples + 1);
          for (int k = 0; k <= samples; ++k) d[k] = libraryDeclination(first + k / 4.0, mover.swe);
          for (BodyIndex b : Range(body::Sun, body::Pluto)) {
            if (body::IsNode(b)) continue;
            SCOPED_TRACE(testing::Message() << birth.day << "." << birth.month << "." << birth.year << ", " << month
                                            << "." << year << ", body " << mover.body.value << " to " << b.value);
            const double n = std::fabs(natal[b]);
            std::vector<int> at;  // the samples after each pass
            for (int k = 1; k <= samples; ++k)
              if ((std::fabs(d[k - 1]) - n) * (std::fabs(d[k]) - n) < 0) at.push_back(k);
            bool graze = false;
            for (std::size_t i = 1; i < at.size(); ++i) graze = graze || at[i] - at[i - 1] < 6;
            const std::string head = std::string("T") + SlowPointGlyph(mover.body) + " ";
            const std::string tail = std::string(" ") + SlowPointGlyph(b) + "  0\xB0";
            const bool parallelLine = std::find(lines.begin(), lines.end(), head + "\xE6" + tail) != lines.end();
            const bool contraLine = std::find(lines.begin(), lines.end(), head + "\xE7" + tail) != lines.end();
            if (graze) {
              ++grazes;
              continue;
            }
            if (at.empty()) {
              EXPECT_FALSE(parallelLine || contraLine);
              continue;
            }
            ++passes;
            const bool contra = d[at.front()] * natal[b] < 0;
            EXPECT_TRUE(contra ? contraLine : parallelLine) << "pass after sample " << at.front();
            EXPECT_FALSE(contra ? parallelLine : contraLine);
            listed += contra ? contraLine : parallelLine;
            if (birth.year == 1999 && year == 2029 && month == 9 && mover.body == body::Jupiter && b == body::Venus)
              exampleListed = contra && contraLine;
          }
        }
      }
  }
  std::printf("%d of %d library passes listed in %d months (%d grazes left out)\n", listed, passes, months, grazes);
  EXPECT_TRUE(exampleListed);
  EXPECT_GT(passes, 250);
}

// Every contact of the slow bodies is listed once on the long-term page: over two years of
// six charts with every option on, no line stands twice, and each month the library puts a
// slow planet in exact opposition to a natal body has that opposition's "=" line once.
TEST_F(ExactMonths, EachSlowContactIsListedOnce) {
  const LibraryMover movers[] = {{body::Jupiter, SE_JUPITER}, {body::Saturn, SE_SATURN}, {body::Uranus, SE_URANUS},
                                 {body::Neptune, SE_NEPTUNE}, {body::Pluto, SE_PLUTO}};
  int oppositions = 0;
  for (const CivilDateTime& birth : kBirths) {
    LongTermForecastState s = irkutsk(birth);
    for (LongTermOption o : {LongTermOption::ChironTransits, LongTermOption::TransitsOverChiron,
                             LongTermOption::TransitsOverCusps, LongTermOption::ThirdCategoryTransits,
                             LongTermOption::DeclinationTransits})
      s.options[o] = true;
    for (int row = 1; row <= OrbTable::kClasses; ++row) s.transitOrbs.at(row, SlotOf(Aspect::Opposition)) = 300;
    const double birthJd = birthJulianDay(birth);
    for (int year : {2026, 2027})
      for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(testing::Message() << birth.year << ", " << month << "." << year);
        Lines lines = TransitLines(s, month, year);
        std::sort(lines.begin(), lines.end());
        EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end())
            << *std::adjacent_find(lines.begin(), lines.end());
        // The library's oppositions of the month to the natal Sun .. Pluto.
        const double first = testsupport::JulianDayUt(1, month, year);
        for (const auto& mover : movers)
          for (BodyIndex b : Range(body::Sun, body::Pluto)) {
            if (body::IsNode(b)) continue;
            const double natal = libraryLongitude(birthJd, EphemerisIdOfBody(b));
            std::vector<int> days;
            for (int d = 1; d <= DaysInMonth(month, year); ++d) {
              const double x0 = Norm180(libraryLongitude(first + d - 1, mover.swe) - natal - 180);
              const double x1 = Norm180(libraryLongitude(first + d, mover.swe) - natal - 180);
              if (x0 * x1 < 0 && std::fabs(x0) < 10) days.push_back(d);
            }
            if (days.empty()) continue;
            ++oppositions;
            const std::string head = std::string("T") + PlanetGlyph(mover.body) + " " + AspectGlyphOfAngle(180) + " " +
                                     PlanetGlyph(b) + " =";
            std::vector<int> shown;
            for (const std::string& l : lines)
              if (l.starts_with(head)) shown.push_back(std::stoi(l.substr(head.size())));
            std::sort(shown.begin(), shown.end());
            EXPECT_EQ(shown, days) << "body " << mover.body.value << " opposite " << b.value;
          }
      }
  }
  EXPECT_GE(oppositions, 5);
}

// Chart 03.01.1952 06:56 UT: by the library the progressed Moon (a day a year) meets natal
// Mercury between the progressed moments of 1 March and 1 April 2027, so "=" stands in March
// only.
TEST_F(ExactMonths, AProgressionIsMarkedExactInItsCalendarMonthOnly) {
  LongTermForecastState s = irkutsk({3, 1, 1952, 6, 56, 0});
  const double birthJd = testsupport::JulianDayUt(3, 1, 1952, 6 + 56 / 60.0);
  const double mercury = libraryLongitude(birthJd, SE_MERCURY);
  auto moonAt = [&](int month, int year) {
    const double jd = testsupport::JulianDayUt(1, month, year);
    return Norm180(libraryLongitude(birthJd + (jd - birthJd) / 365.25, SE_MOON) - mercury);
  };
  ASSERT_GT(moonAt(2, 2027) * moonAt(3, 2027), 0);  // not in February
  ASSERT_LT(moonAt(3, 2027) * moonAt(4, 2027), 0);  // in March
  const std::string tail = std::string(1, PlanetGlyph(body::Moon)) + " " + AspectGlyphOfAngle(0) + " " +
                           PlanetGlyph(body::Mercury);
  struct Case {
    int month;
    bool exact;
  } const cases[] = {{1, false}, {2, false}, {3, true}, {4, false}};
  for (const Case& c : cases) {
    const Lines lines = ProgressionLines(s, c.month, 2027);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "=" + tail), c.exact ? 1 : 0) << c.month;
  }
}

}  // namespace
}  // namespace vm
