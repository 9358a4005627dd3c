// The chart's calls to the ephemeris library grouped by moment. The library keeps the nutation of
// one moment (and, once a body's speed is asked there, of the moment just before it, for the
// speeds); a call at another moment makes it work the nutation out afresh. A chart asks at two
// moments, its own and a moment later, so that whatever its settings the library works out the
// nutation of the chart's moment with its speed once (two workings), of the later moment once,
// and, with the true node or the osculating Black Moon (or both), once more for the Moon's
// osculating orbit; and the places are the ones the library gives for each body asked alone at
// that moment.
#include "chart/chartstore.h"
#include "core/ephemeris.h"
#include "core/timebase.h"
#include "tests/chart/computefixture.h"
#include "tests/chart/libraryephemeris.h"

#include <dlfcn.h>
#include <swephexp.h>

#include <gtest/gtest.h>

namespace {
// The library's own workings of the nutation, counted where it calls them: this program takes
// its swi_nutation in the library's stead and hands each call on.
long gNutationWorkings = 0;
}  // namespace

extern "C" int32 swi_nutation(double tjd, int32 iflag, double* nutlo) {
  using Library = int32 (*)(double, int32, double*);
  static const Library library = reinterpret_cast<Library>(dlsym(RTLD_NEXT, "swi_nutation"));
  ++gNutationWorkings;
  return library(tjd, iflag, nutlo);
}

namespace vm {
namespace {

class LibraryMoments : public fixture::ComputeFixture {};

// The library's place of one body at an ephemeris-time Julian day, asked with nothing kept from
// before; seen from the place when `from` is given.
std::array<double, 4> libraryAlone(double jdEt, int body, const EarthPlace* from = nullptr) {
  swe_close();
  int flags = SEFLG_SPEED;
  if (from) {
    swe_set_topo(from->longitude(), from->latitude(), 0);
    flags |= SEFLG_TOPOCTR;
  }
  double x[6] = {};
  char err[256] = {};
  EXPECT_GE(swe_calc(jdEt, body, flags, x, err), 0) << err;
  return {x[0], x[1], x[3], x[4]};
}

TEST_F(LibraryMoments, OneNutationWorkingAMomentAndThePlacesAreTheLibrarys) {
  // The counting is wired: a position at a new moment is one working.
  swe_close();
  const long before = gNutationWorkings;
  double x[6];
  char err[256];
  swe_calc(2451545.0, SE_SUN, 0, x, err);
  ASSERT_EQ(gNutationWorkings - before, 1) << "swi_nutation of the library is not counted";

  struct Row {
    int d, mo, y, h, mi;
    EarthPlace place;
    int parallax, nodeKind, blackMoonKind, selenaKind;
    long workings;  // 2 for the chart's moment with its speed, 1 for the later one, 1 for the Moon's orbit
  };
  const Row rows[] = {
      {15, 6, 1990, 9, 30, {55, 45, 37, 37}, 0, 0, 0, 0, 3},
      {15, 6, 1990, 9, 30, {55, 45, 37, 37}, 0, 1, 1, 1, 4},
      {15, 6, 1990, 9, 30, {55, 45, 37, 37}, 0, 1, 0, 0, 4},
      {3, 1, 1921, 23, 5, {59, 57, 30, 19}, 1, 0, 0, 0, 3},
      {3, 1, 1921, 23, 5, {59, 57, 30, 19}, 1, 1, 1, 1, 4},
      {29, 2, 2024, 0, 0, {-33, -52, 151, 12}, 1, 1, 0, 1, 4},
      {7, 11, 2047, 14, 44, {64, 8, -21, -56}, 0, 0, 1, 0, 4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.d << "." << r.mo << "." << r.y << " parallax " << r.parallax << " node "
                                    << r.nodeKind << " Black Moon " << r.blackMoonKind);
    changeKindSettings("XR", [&](KindSettings& k) {
      k.horizontalParallax = r.parallax;
      k.nodeKind = r.nodeKind;
      k.blackMoonKind = r.blackMoonKind;
      k.selenaKind = r.selenaKind;
    });
    // Nothing kept from the row before: the chart opener's ARMC and cusps, then the chart.
    eph::CloseEphemeris();
    setChart(r.d, r.mo, r.y, r.h, r.mi, 0, r.place, HouseSystem::Placidus);
    const long opened = gNutationWorkings;
    compute("XR");
    EXPECT_EQ(gNutationWorkings - opened, r.workings);

    const double T = store().currentChartT, jdEt = JulianDayET(T);
    const double jdUt = swe_julday(r.y, r.mo, r.d, r.h + r.mi / 60.0, SE_GREG_CAL);
    swe_close();
    EXPECT_NEAR(store().chartArmc, swe_degnorm(15 * swe_sidtime(jdUt) + r.place.longitude()), 1e-9);
    const ChartPositions& p = pos();
    for (const auto& [b, id] : testsupport::LibraryBodies(r.nodeKind, r.blackMoonKind)) {
      SCOPED_TRACE(testing::Message() << "body " << b.value);
      const bool seenFromPlace = r.parallax == 1 && (b == body::Sun || b == body::Moon);
      const auto place = libraryAlone(jdEt, id, seenFromPlace ? &r.place : nullptr);
      const auto geocentric = libraryAlone(jdEt, id);
      EXPECT_NEAR(p.longitude[b], place[0], 1e-9);
      if (b != body::Sun && b != body::NorthNode) {
        EXPECT_NEAR(p.latitude[b], place[1], 1e-9);
      }
      EXPECT_NEAR(p.speed[b], geocentric[2], 1e-9);
    }
  }
}

}  // namespace
}  // namespace vm
