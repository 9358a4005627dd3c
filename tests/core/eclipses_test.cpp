#include "core/eclipses.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <vector>

#include "tests/support/moonevents.h"

namespace vm {
namespace {

double centuriesOfUt(double jdUt) { return (jdUt + swe_deltat(jdUt) - 2415020.0) / 36525.0; }

// The Moon's elongation from the Sun minus `phase`, in (-180, 180].
double fromPhase(double jdUt, double phase) { return std::remainder(testsupport::MoonElongation(jdUt) - phase, 360.0); }

struct Lunation {
  double jdUt;
  bool full;
};

// Every new and full moon between two moments, from the library's Sun and Moon.
std::vector<Lunation> lunations(double fromJd, double toJd) {
  std::vector<Lunation> out;
  const double step = 0.5;  // the elongation grows by some 6 degrees in it
  double before = testsupport::MoonElongation(fromJd);
  for (double t = fromJd; t < toJd; t += step) {
    const double after = testsupport::MoonElongation(t + step);
    for (const double phase : {0.0, 180.0}) {
      if (!(std::remainder(before - phase, 360.0) < 0 && std::remainder(after - phase, 360.0) >= 0)) continue;
      double lo = t, hi = t + step;
      for (int i = 0; i < 30; ++i) {
        const double mid = (lo + hi) / 2;
        (fromPhase(mid, phase) < 0 ? lo : hi) = mid;
      }
      out.push_back({hi, phase == 180.0});
    }
    before = after;
  }
  return out;
}

// The library's eclipses of one kind between two moments, one search after another.
std::vector<double> libraryEclipses(double fromJd, double toJd, bool lunar) {
  std::vector<double> out;
  for (double jd = fromJd;;) {
    double tret[10] = {};
    char err[AS_MAXCH] = {};
    const int rc = lunar ? swe_lun_eclipse_when(jd, SEFLG_SWIEPH, 0, tret, 0, err)
                         : swe_sol_eclipse_when_glob(jd, SEFLG_SWIEPH, 0, tret, 0, err);
    if (rc < 0 || tret[0] >= toJd) return out;
    out.push_back(tret[0]);
    jd = tret[0] + 1;
  }
}

// Every lunation of a span of years is marked with the eclipse the library finds at it, and
// every eclipse of the library marks one lunation: in and beyond the twentieth and
// twenty-first centuries.
TEST(EclipseNear, EveryLunationAgreesWithTheLibrarysEclipses) {
  const struct {
    int fromYear, toYear;
  } spans[] = {{1801, 1830}, {1997, 2003}, {2095, 2105}, {10, 14}, {2995, 2999}};
  for (const auto& span : spans) {
    const double from = testsupport::JulianDayUt(1, 1, span.fromYear), to = testsupport::JulianDayUt(1, 1, span.toYear + 1);
    const std::vector<double> solar = libraryEclipses(from, to, false), lunar = libraryEclipses(from, to, true);
    int marked = 0, wrong = 0;
    for (const Lunation& l : lunations(from, to)) {
      bool expected = false;
      for (double e : l.full ? lunar : solar) expected = expected || std::fabs(e - l.jdUt) < 1;
      const EclipseKind want = expected ? (l.full ? LunarEclipse : SolarEclipse) : NoEclipse;
      const EclipseKind got = EclipseNear(centuriesOfUt(l.jdUt));
      if (got != want) {
        ++wrong;
        int y, m, d;
        double h;
        swe_revjul(l.jdUt, SE_GREG_CAL, &y, &m, &d, &h);
        ADD_FAILURE() << d << "." << m << "." << y << " " << h << " h UT: " << got << " against " << want;
      }
      marked += expected;
    }
    EXPECT_EQ(wrong, 0) << span.fromYear;
    // No eclipse of the library is left without its lunation.
    EXPECT_EQ(marked, static_cast<int>(solar.size() + lunar.size())) << span.fromYear;
  }
}

// The cases of a lunation late on one universal date and an eclipse early on the next, and a
// new moon of 1802 with no eclipse at all.
TEST(EclipseNear, LunationsAtTheTurnOfADate) {
  const struct {
    int day, month, year;
    double hour;
    EclipseKind kind;
  } cases[] = {
      {1, 9, 1997, 23 + 52 / 60.0, SolarEclipse},  // the solar eclipse of 2.09.1997 00:03 UT
      {26, 9, 1802, 23 + 48 / 60.0, NoEclipse},
  };
  for (const auto& c : cases) {
    const double jd = testsupport::JulianDayUt(c.day, c.month, c.year, c.hour);
    EXPECT_EQ(EclipseNear(centuriesOfUt(jd)), c.kind) << c.day << "." << c.month << "." << c.year;
  }
  // 2.09.1997 00:03 UT is the greatest eclipse: the day before is not its date, yet the new
  // moon of 23:52 on it is marked.
  int y, m, d;
  double h;
  double tret[10] = {};
  char err[AS_MAXCH] = {};
  swe_sol_eclipse_when_glob(testsupport::JulianDayUt(1, 8, 1997), SEFLG_SWIEPH, 0, tret, 0, err);
  swe_revjul(tret[0], SE_GREG_CAL, &y, &m, &d, &h);
  EXPECT_EQ(d * 10000 + m * 100 + static_cast<int>(h * 60), 2 * 10000 + 9 * 100 + 3);
}

}  // namespace
}  // namespace vm
