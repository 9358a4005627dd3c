// Cost of the positions of a chart: every body and every cusp of 10,000 charts at different
// moments and places, through the core's routines, against the bare library calls that give
// the same bodies (one position call per body, one house call, delta T and sidereal time).
// Best of three rounds; with --short 1,000 charts, best of two (the first reads the
// ephemeris files). The ratio is printed for the budget check ("figure positions_to_library").
#include "benchrun.h"
#include "core/bodies.h"
#include "core/earthplace.h"
#include "core/ephemeris.h"
#include "core/houses.h"
#include "core/timebase.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using namespace vm;

struct Moment {
  int day, month, year, hour, minute, second;
  EarthPlace place;
};

std::vector<Moment> spreadMoments(int count) {
  std::mt19937 rng(20240611);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::vector<Moment> out;
  for (int i = 0; i < count; ++i) {
    int lat = pick(-6590, 6590), lon = pick(-17999, 17999);  // hundredths of a degree
    out.push_back({pick(1, 28), pick(1, 12), pick(1800, 2200), pick(0, 23), pick(0, 59), pick(0, 59), {lat / 100, (lat % 100) * 60 / 100, lon / 100, (lon % 100) * 60 / 100}});
  }
  return out;
}

double ChartPositions(const Moment& m) {
  double T = JulianCenturiesET(m.day, m.month, m.year, m.hour, m.minute, m.second);
  double armc = ArmcOfCenturies(m.place, T);
  double sum = 0;
  for (BodyIndex b = body::First; b < body::PartOfFortune; ++b)
    sum += EphemerisLongitude(b, T) + EphemerisLatitude(b, T);
  sum += TopocentricSunLongitude(m.place, T, armc);
  sum += TopocentricMoonLongitude(m.place, T, armc);
  sum += TopocentricMoonLatitude(m.place, T, armc);
  ChartObliquity ob(T);
  for (int n = 1; n <= 12; ++n) sum += HouseCusp(ob, m.place, n, armc, HouseSystem::Placidus);
  sum += VertexOfArmc(ob, m.place, armc);
  return sum;
}

double libraryPositions(const Moment& m) {
  static constexpr eph::Body kBodies[] = {
      eph::Sun, eph::Moon, eph::Mercury, eph::Venus, eph::Mars, eph::Jupiter,
      eph::Saturn, eph::Uranus, eph::Neptune, eph::Pluto, eph::TrueNode, eph::Chiron,
      eph::Ceres, eph::Pallas, eph::Juno, eph::Vesta};
  double days = DaysSince1900(m.day, m.month, m.year, m.hour, m.minute, m.second);
  double jdUt = days + kJdEpoch;
  double jdEt = jdUt + eph::DeltaTAt(jdUt);
  double armc = Norm360(15 * eph::SiderealTimeUnremembered(jdUt) + m.place.longitude());
  double sum = 0;
  for (eph::Body b : kBodies) {
    eph::Position p = eph::CalcUnremembered(jdEt, b);
    sum += p.longitude + p.latitude + p.distance;
  }
  double cusps[13], angles[10];
  eph::HousesArmc(armc, m.place.latitude(), MeanObliquity((jdEt - kJdEpoch) / 36525),
                  'P', cusps, angles);
  for (int n = 1; n <= 12; ++n) sum += cusps[n];
  return sum + angles[3];
}

template <class F>
double seconds(const std::vector<Moment>& moments, F f, double& checksum) {
  auto start = std::chrono::steady_clock::now();
  for (const Moment& m : moments) checksum += f(m);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const bool shortRun = vm::bench::TakeShortFlag(argc, argv);
  const std::vector<Moment> moments = spreadMoments(vm::bench::CountFor(shortRun, 10000, 1000));
  double checksum = 0;
  double chart = 1e9, library = 1e9;
  const int rounds = vm::bench::CountFor(shortRun, 3, 2);
  for (int round = 0; round < rounds; ++round) {
    library = std::min(library, seconds(moments, libraryPositions, checksum));
    chart = std::min(chart, seconds(moments, ChartPositions, checksum));
  }
  std::printf("charts: %zu (best of %d rounds)\n", moments.size(), rounds);
  std::printf("chart positions (core routines): %.3f s, %.1f us per chart\n", chart,
              chart / moments.size() * 1e6);
  std::printf("bare library calls:              %.3f s, %.1f us per chart\n", library,
              library / moments.size() * 1e6);
  std::printf("ratio: %.2f (checksum %.6g)\n", chart / library, checksum);
  vm::bench::Require(library > 0 && std::isfinite(checksum), "nothing was computed");
  vm::bench::PrintFigure("positions_to_library", chart / library);
  return 0;
}
