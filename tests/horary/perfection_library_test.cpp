// The verdicts of the perfection searches checked against the ephemeris library itself: a
// walk of the library's places and speeds (libraryapproach.h) says whether the aspect
// perfects and when, or when the pair stops closing in; the program's text must say the
// same, each moment within a minute.
#include "horary/aspectwords.h"
#include "horary/perfection.h"
#include "tests/chart/libraryephemeris.h"
#include "tests/horary/libraryapproach.h"
#include "tests/horary/horaryfixture.h"

#include <cmath>

namespace vm::horary {
namespace {

using fixture::Utf8;

constexpr int Sun = 1, Moon = 2, Mercury = 5, Venus = 6, Mars = 7, Jupiter = 8, Saturn = 9,
              Uranus = 10, Neptune = 11;

// The library's verdict on a pair searched from jd0 forward (dir +1) or back (-1), by its
// measure, at either place at the angle.
library::Verdict libraryPerfection(double jd0, int a, int b, int angle, int dir, library::Measure measure) {
  const library::Pair plus(a, b, angle, measure, 1), minus(a, b, angle, measure, -1);
  const bool moon = a == Moon || b == Moon;
  const bool twoPlaces = measure != library::Measure::Declination && angle != 0 && angle != 180;
  return library::Walk(plus, twoPlaces ? &minus : nullptr, jd0, dir, moon ? 1 : 4, kMaxSearchDays);
}

using library::kMinute;
using library::SpanHours;

struct PairCase {
  const char* what;
  int day, month, year, hour, minute;
  int a, b, angle, step;
  library::Measure measure = library::Measure::Longitude;
};

// The fixture's chart (Moscow, 15 June 1990, 09:30), the charts where a station stands
// between the chart and the exact aspect, and an antiscion and a parallel.
const PairCase kCases[] = {
    {"Moon trine Jupiter ahead", 15, 6, 1990, 9, 30, Moon, Jupiter, 120, 1},
    {"Moon trine Jupiter behind", 15, 6, 1990, 9, 30, Moon, Jupiter, 120, -1},
    {"Mars square Uranus ahead", 15, 6, 1990, 9, 30, Mars, Uranus, 90, 1},
    {"Venus trine Saturn behind", 15, 6, 1990, 9, 30, Venus, Saturn, 120, -1},
    {"Uranus conjunct Neptune ahead", 15, 6, 1990, 9, 30, Uranus, Neptune, 0, 1},
    {"Moon sextile Uranus ahead", 15, 6, 1990, 9, 30, Moon, Uranus, 60, 1},
    {"Mercury sextile Mars ahead", 15, 6, 1990, 9, 30, Mercury, Mars, 60, 1},
    {"Jupiter opposite Neptune ahead", 15, 6, 1990, 9, 30, Jupiter, Neptune, 180, 1},
    // Jupiter turns retrograde 19 hours after the chart and moves toward the Sun's trine.
    {"Sun trine Jupiter over Jupiter's station", 10, 11, 2025, 21, 30, Sun, Jupiter, 120, 1},
    // Saturn turned retrograde hours before the chart; the trine was exact days before that.
    {"Sun trine Saturn behind Saturn's station", 13, 7, 2025, 15, 20, Sun, Saturn, 120, -1},
    {"Venus trine Saturn behind Saturn's station", 13, 7, 2025, 15, 20, Venus, Saturn, 120, -1},
    // Mercury's station before the trine: a day's straight line put it 10.5 hours late.
    {"Mercury trine Saturn over Mercury's station", 25, 9, 1994, 21, 35, Mercury, Saturn, 120, 1},
    // Mars and Uranus both retrograde, Mars the faster: the antiscion of Mars closes in on
    // Uranus at the sum of their speeds until the conjunction, though their speeds become
    // equal within the hour.
    {"Mars's antiscion conjunct Uranus ahead", 9, 12, 2024, 16, 47, Mars, Uranus, 0, 1, library::Measure::Antiscia},
    {"Moon parallel Neptune ahead", 5, 3, 1994, 6, 42, Moon, Neptune, 0, 1, library::Measure::Declination},
};

class PerfectionAgainstLibrary : public fixture::HoraryChartFixture {
 protected:
  // Sets the case's chart (Moscow) and walks the library from its moment, jd0_.
  library::Verdict openCase(const PairCase& c) {
    setChart(c.day, c.month, c.year, c.hour, c.minute, 0, {55, 45, 37, 37}, HouseSystem::Placidus);
    computeHorary();
    jd0_ = swe_julday(c.year, c.month, c.day, c.hour + c.minute / 60.0, SE_GREG_CAL);
    return libraryPerfection(jd0_, c.a, c.b, c.angle, c.step, c.measure);
  }

  HoraryOptions options_;
  PerfectionOutcomes outcomes_;
  double jd0_ = 0;
};

TEST_F(PerfectionAgainstLibrary, EveryVerdictIsTheLibrarys) {
  for (const PairCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const library::Verdict truth = openCase(c);
    const double jd0 = jd0_;
    const bool declination = c.measure == library::Measure::Declination;
    const std::string t =
        Utf8(declination ? ParallelPerfectionText(context(), c.a, c.b, c.step, outcomes_)
                         : PerfectionText(context(), c.a, c.b, c.angle, c.step,
                                          c.measure == library::Measure::Longitude ? 1 : -1, options_, outcomes_));
    const bool refranation = declination ? outcomes_.parallel : outcomes_.longitude;
    const double tolerance = kMinute;
    ASSERT_NE(truth.kind, library::Verdict::Kind::Nothing);
    if (truth.kind == library::Verdict::Kind::Perfects) {
      EXPECT_FALSE(refranation) << t;
      EXPECT_EQ(t.find("Рефранация"), std::string::npos) << t;
      EXPECT_NEAR(SpanHours(t, c.step > 0 ? "станет точным через " : "был точным "), truth.hours, tolerance)
          << t;
    } else {
      EXPECT_TRUE(refranation) << t;
      EXPECT_TRUE(t.starts_with("\r\nРефранация: \r\n")) << t;
      EXPECT_EQ(t.find("точным через"), std::string::npos) << t;
      EXPECT_EQ(t.find("был точным"), std::string::npos) << t;
      double reversal = SpanHours(t, c.step > 0 ? "расходящимся через " : "расходящимся ");
      if (reversal >= 0) {
        EXPECT_NEAR(reversal, truth.hours, tolerance) << t;
      }
      for (int row : {c.a, c.b}) {
        std::string name = Utf8(RowName(row));
        if (t.find(name + (c.step > 0 ? " изменит" : " изменил")) == std::string::npos) continue;
        double said = SpanHours(t, c.step > 0 ? "движения через " : "движения ");
        EXPECT_NEAR(said, library::StationHours(jd0, row, c.step, kMaxSearchDays), tolerance) << t;
      }
    }
  }
}

// With "one of the planets leaves its sign before the aspect is done" ticked, the bodies
// named are those the library shows in another sign at the exact moment than at the chart:
// the Moon alone, or both bodies when both move on.
TEST_F(PerfectionAgainstLibrary, SignLeftBeforeTheExactMomentNamesEveryBodyThatLeaves) {
  const PairCase cases[] = {
      {"Moon opposite Pluto, the Moon leaving Aries", 4, 1, 2026, 0, 0, Moon, 12, 180, 1},
      {"Moon opposite Mercury, both leaving", 1, 1, 2026, 18, 0, Moon, Mercury, 180, 1},
      {"Moon trine Jupiter, neither leaving", 15, 6, 1990, 9, 30, Moon, Jupiter, 120, 1},
  };
  options_.set(7, true);
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.what);
    const library::Verdict truth = openCase(c);
    const double jd0 = jd0_;
    ASSERT_EQ(truth.kind, library::Verdict::Kind::Perfects);
    std::vector<std::string> leaving;
    for (int row : {c.a, c.b}) {
      auto sign = [&](double jd) { return static_cast<int>(testsupport::LibraryLongitude(jd, library::BodyOfRow(row)) / 30); };
      if (sign(jd0) != sign(jd0 + truth.hours / 24)) leaving.push_back(Utf8(RowName(row)));
    }
    std::string t = Utf8(PerfectionText(context(), c.a, c.b, c.angle, c.step, 1, options_, outcomes_));
    EXPECT_NEAR(SpanHours(t, "станет точным через "), truth.hours, kMinute) << t;
    EXPECT_FALSE(outcomes_.longitude);
    std::string clause = leaving.empty() ? ""
                         : leaving.size() == 1
                             ? ", однако " + leaving[0] + " к этому времени покинет знак."
                             : ", однако " + leaving[0] + " и " + leaving[1] + " к этому времени покинут свои знаки.";
    EXPECT_EQ(t.starts_with("\r\nРефранация: \r\n"), !leaving.empty()) << t;
    if (clause.empty()) {
      EXPECT_EQ(t.find("однако"), std::string::npos) << t;
    } else {
      EXPECT_TRUE(t.ends_with(clause)) << t;
    }
  }
}

// The parallel search against the library's declinations: the text perfects when the
// library's distances from the equator meet before they stop closing in, and is a
// refranation when they stop closing in first; a body crossing the equator turns its
// distance there, so the walk goes on through the crossing (perfection_random_test holds
// the parallels decided after the second body crossed the equator).
TEST_F(PerfectionAgainstLibrary, ParallelVerdictsAreTheLibrarys) {
  int perfect = 0, refranations = 0;
  for (const char* when : {"1990", "2025", "2019"}) {
    const std::string year = when;
    if (year == "2025") setChart(10, 11, 2025, 21, 30, 0, {55, 45, 37, 37}, HouseSystem::Placidus);
    // The Moon crossing the equator twice near Jupiter's small declination.
    if (year == "2019") setChart(20, 10, 2019, 2, 11, 0, {55, 45, 37, 37}, HouseSystem::Placidus);
    computeHorary();
    const double jd0 = year == "1990"   ? swe_julday(1990, 6, 15, 9.5, SE_GREG_CAL)
                       : year == "2025" ? swe_julday(2025, 11, 10, 21.5, SE_GREG_CAL)
                                        : swe_julday(2019, 10, 20, 2 + 11 / 60.0, SE_GREG_CAL);
    for (int a : {Sun, Moon, Mercury, Venus, Mars})
      for (int b : {Jupiter, Saturn, Neptune}) {
        SCOPED_TRACE(year + " " + std::to_string(a) + "-" + std::to_string(b));
        const library::Pair pair(a, b, 0, library::Measure::Declination, 1);
        const double sa = pair.declination(jd0, a) < 0 ? -1 : 1, sb = pair.declination(jd0, b) < 0 ? -1 : 1;
        const auto now = pair.at(jd0, sa, sb);
        if (!(now.deviation * now.rate < 0)) continue;  // not closing in at the chart: not asked
        const library::Verdict truth = library::Walk(pair, nullptr, jd0, 1, a == Moon ? 1 : 4, kMaxSearchDays);
        if (truth.kind == library::Verdict::Kind::Nothing) continue;
        const std::string t = Utf8(ParallelPerfectionText(context(), a, b, 1, outcomes_));
        if (truth.kind == library::Verdict::Kind::Perfects) {
          ++perfect;
          EXPECT_FALSE(outcomes_.parallel) << t;
          EXPECT_NEAR(SpanHours(t, "станет точным через "), truth.hours, kMinute) << t;
        } else {
          ++refranations;
          EXPECT_TRUE(outcomes_.parallel) << t;
          EXPECT_TRUE(t.starts_with("\r\nРефранация: \r\n")) << t;
          EXPECT_NEAR(SpanHours(t, "расходящимся через "), truth.hours, kMinute) << t;
        }
      }
  }
  EXPECT_GT(perfect, 3);
  EXPECT_GT(refranations, 0);
}

}  // namespace
}  // namespace vm::horary
