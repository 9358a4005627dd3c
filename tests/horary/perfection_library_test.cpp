// The verdicts of the perfection searches checked against the ephemeris library itself: an
// hour-by-hour walk of the library's positions says whether the aspect perfects and when,
// or when the pair stops closing in; the program's text must say the same.
#include "horary/aspectwords.h"
#include "horary/perfection.h"
#include "tests/chart/libraryephemeris.h"
#include "tests/horary/horaryfixture.h"

#include <cmath>
#include <regex>

namespace vm::horary {
namespace {

using fixture::Utf8;

constexpr int Sun = 1, Moon = 2, Mercury = 5, Venus = 6, Mars = 7, Jupiter = 8, Saturn = 9,
              Uranus = 10, Neptune = 11;

// The library body of a row of the judgement (rows 1..12 without the nodes).
int libraryBody(int row) {
  switch (row) {
    case Sun: return SE_SUN;
    case Moon: return SE_MOON;
    default: return SE_MERCURY + (row - Mercury);
  }
}

double librarySpeed(double jdUt, int row) {
  double x[6] = {};
  char err[256] = {};
  EXPECT_GE(swe_calc_ut(jdUt, libraryBody(row), SEFLG_SPEED, x, err), 0) << err;
  return x[3];
}

double norm180(double x) {
  x = std::fmod(x, 360);
  if (x < -180) x += 360;
  if (x >= 180) x -= 360;
  return x;
}

// What the library says of an aspect searched from jd0 forward (dir +1) or back (-1):
// either it becomes exact after `hours`, or the relative motion of the pair reverses first.
struct LibraryVerdict {
  bool perfects = false;
  double hours = 0;
};

LibraryVerdict libraryPerfection(double jd0, int a, int b, int angle, int dir) {
  auto separation = [&](double jd) {
    return testsupport::LibraryLongitude(jd, libraryBody(a)) - testsupport::LibraryLongitude(jd, libraryBody(b));
  };
  double s = separation(jd0);
  const double motion = norm180(separation(jd0 + dir / 24.0) - s);  // the relative motion's side
  for (int k = 1; k < 24 * 800; ++k) {
    double jd = jd0 + dir * k / 24.0, sn = separation(jd);
    for (int side : {1, -1}) {
      double d = norm180(s - side * angle), dn = norm180(sn - side * angle);
      if (d * dn >= 0 || std::fabs(d) > 90) continue;
      double lo = jd - dir / 24.0, hi = jd;
      for (int i = 0; i < 40; ++i) {
        double mid = (lo + hi) / 2;
        (norm180(separation(mid) - side * angle) * d > 0 ? lo : hi) = mid;
      }
      return {true, std::fabs(lo - jd0) * 24};
    }
    if (norm180(sn - s) * motion < 0) return {false, k - 0.5};
    s = sn;
  }
  return {false, 0};
}

// Hours from jd0 (forward or back) to the library's first station of a row.
double libraryStationHours(double jd0, int row, int dir) {
  double v = librarySpeed(jd0, row);
  for (int k = 1; k < 24 * 800; ++k) {
    double jd = jd0 + dir * k / 24.0;
    if (librarySpeed(jd, row) * v < 0) {
      double lo = jd - dir / 24.0, hi = jd;
      for (int i = 0; i < 40; ++i) {
        double mid = (lo + hi) / 2;
        (librarySpeed(mid, row) * v > 0 ? lo : hi) = mid;
      }
      return std::fabs(lo - jd0) * 24;
    }
  }
  return -1;
}

// The span a text gives after `after` ("через " or "точным "), in hours; -1 without one.
double spanHours(const std::string& text, const std::string& after) {
  size_t at = text.find(after);
  if (at == std::string::npos) return -1;
  std::smatch m;
  std::string rest = text.substr(at + after.size());
  static const std::regex span(
      "^(?:(\\d+) (?:день|дня|дней) )?(?:(\\d+) (?:час|часа|часов) )?(\\d+) (?:минута|минуты|минут|минуту)");
  if (!std::regex_search(rest, m, span)) return -1;
  auto n = [&](int i) { return m[i].matched ? std::stod(m[i].str()) : 0.0; };
  return 24 * n(1) + n(2) + n(3) / 60.0;
}

struct PairCase {
  const char* what;
  int day, month, year, hour, minute;
  int a, b, angle, step;
};

// The fixture's chart (Moscow, 15 June 1990, 09:30) and the charts where a station stands
// between the chart and the exact aspect.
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
};

class PerfectionAgainstLibrary : public fixture::HoraryChartFixture {
 protected:
  // Sets the case's chart (Moscow) and walks the library from its moment, jd0_.
  LibraryVerdict openCase(const PairCase& c) {
    setChart(c.day, c.month, c.year, c.hour, c.minute, 0, {55, 45, 37, 37}, HouseSystem::Placidus);
    computeHorary();
    jd0_ = swe_julday(c.year, c.month, c.day, c.hour + c.minute / 60.0, SE_GREG_CAL);
    return libraryPerfection(jd0_, c.a, c.b, c.angle, c.step);
  }

  HoraryOptions options_;
  PerfectionOutcomes outcomes_;
  double jd0_ = 0;
};

TEST_F(PerfectionAgainstLibrary, EveryVerdictIsTheLibrarys) {
  for (const PairCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const LibraryVerdict truth = openCase(c);
    const double jd0 = jd0_;
    std::string t = Utf8(PerfectionText(context(), c.a, c.b, c.angle, c.step, 1, options_, outcomes_));
    // The one-day interpolation of the search: a few minutes for the Moon, one for the rest.
    const double tolerance = (c.a == Moon || c.b == Moon ? 12 : 3) / 60.0;
    if (truth.perfects) {
      EXPECT_FALSE(outcomes_.longitude) << t;
      EXPECT_EQ(t.find("Рефранация"), std::string::npos) << t;
      EXPECT_NEAR(spanHours(t, c.step > 0 ? "станет точным через " : "был точным "), truth.hours, tolerance)
          << t;
    } else {
      EXPECT_TRUE(outcomes_.longitude) << t;
      EXPECT_TRUE(t.starts_with("\r\nРефранация: \r\n")) << t;
      EXPECT_EQ(t.find("точным через"), std::string::npos) << t;
      EXPECT_EQ(t.find("был точным"), std::string::npos) << t;
      // The library's walk finds the reversal to the hour.
      double reversal = spanHours(t, c.step > 0 ? "расходящимся через " : "расходящимся ");
      if (reversal >= 0) {
        EXPECT_NEAR(reversal, truth.hours, 1.5) << t;
      }
      for (int row : {c.a, c.b}) {
        std::string name = Utf8(RowName(row));
        if (t.find(name + (c.step > 0 ? " изменит" : " изменил")) == std::string::npos) continue;
        double said = spanHours(t, c.step > 0 ? "движения через " : "движения ");
        EXPECT_NEAR(said, libraryStationHours(jd0, row, c.step), tolerance) << t;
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
    const LibraryVerdict truth = openCase(c);
    const double jd0 = jd0_;
    ASSERT_TRUE(truth.perfects);
    std::vector<std::string> leaving;
    for (int row : {c.a, c.b}) {
      auto sign = [&](double jd) { return static_cast<int>(testsupport::LibraryLongitude(jd, libraryBody(row)) / 30); };
      if (sign(jd0) != sign(jd0 + truth.hours / 24)) leaving.push_back(Utf8(RowName(row)));
    }
    std::string t = Utf8(PerfectionText(context(), c.a, c.b, c.angle, c.step, 1, options_, outcomes_));
    EXPECT_NEAR(spanHours(t, "станет точным через "), truth.hours, 12 / 60.0) << t;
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
// refranation when they stop closing in first (both bodies staying on their sides).
TEST_F(PerfectionAgainstLibrary, ParallelVerdictsAreTheLibrarys) {
  auto declination = [](double jd, int row) {
    double x[6] = {};
    char err[256] = {};
    EXPECT_GE(swe_calc_ut(jd, libraryBody(row), SEFLG_EQUATORIAL, x, err), 0) << err;
    return x[1];
  };
  int perfect = 0, refranations = 0;
  for (const char* when : {"1990", "2025"}) {
    const bool first = std::string(when) == "1990";
    if (!first) {
      setChart(10, 11, 2025, 21, 30, 0, {55, 45, 37, 37}, HouseSystem::Placidus);
      computeHorary();
    }
    const double jd0 = first ? swe_julday(1990, 6, 15, 9.5, SE_GREG_CAL) : swe_julday(2025, 11, 10, 21.5, SE_GREG_CAL);
    for (int a : {Sun, Moon, Mercury, Venus, Mars})
      for (int b : {Jupiter, Saturn, Neptune}) {
        SCOPED_TRACE(std::string(when) + " " + std::to_string(a) + "-" + std::to_string(b));
        auto f = [&](double jd) { return std::fabs(declination(jd, a)) - std::fabs(declination(jd, b)); };
        // The library's walk: 1 perfects, -1 stops closing in, 0 an equator crossing first.
        int verdict = 0;
        double hours = 0, fPrev = f(jd0);
        const double sideA = declination(jd0, a), sideB = declination(jd0, b);
        for (int k = 1; k < 24 * 800 && verdict == 0; ++k) {
          const double jd = jd0 + k / 24.0, fNow = f(jd);
          if (declination(jd, a) * sideA < 0 || declination(jd, b) * sideB < 0) break;
          if (fPrev * fNow < 0) {
            verdict = 1;
            hours = k - 1 + std::fabs(fPrev) / (std::fabs(fPrev) + std::fabs(fNow));
          } else if (std::fabs(fNow) > std::fabs(fPrev)) {
            verdict = k == 1 ? 2 : -1;  // 2: not closing in at the chart: not asked
          }
          fPrev = fNow;
        }
        if (verdict == 0 || verdict == 2) continue;
        const std::string t = Utf8(ParallelPerfectionText(context(), a, b, 1, outcomes_));
        if (verdict == 1) {
          ++perfect;
          EXPECT_FALSE(outcomes_.parallel) << t;
          // The search interpolates a day's step linearly: the Moon's curving declination
          // moves the moment by up to two hours, a slow pair's flat approach by minutes.
          EXPECT_NEAR(spanHours(t, "станет точным через "), hours, a == Moon ? 2.0 : 0.25) << t;
        } else {
          ++refranations;
          EXPECT_TRUE(outcomes_.parallel) << t;
          EXPECT_TRUE(t.starts_with("\r\nРефранация: \r\n")) << t;
        }
      }
  }
  EXPECT_GT(perfect, 3);
  EXPECT_GT(refranations, 0);
}

}  // namespace
}  // namespace vm::horary
