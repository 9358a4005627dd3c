// The planetary hour of a chart (the sunrise and sunset around its moment, then the hour
// between them) at 2,000 moments and places, beside one bare library position call of the
// Sun at the same moments; prints the time of both and their ratio, which the budget check
// reads ("figure planetary_hour_to_position_call"). A chart has asked the library for the
// Sun's place and speed and for the obliquity at its moment before it works out the hour, and
// the library has read the stretch of its file for that date: the hour is timed after those
// calls, moment by moment, and its time is the hour's own. The hour of a moment nothing was
// asked for before, the first call of the date reading the file, is printed beside it.
// Best of three rounds; with --short, 200 moments and best of two (the first reads the
// ephemeris files).
//   bench_sunrise [--short]
#include "benchrun.h"
#include "core/earthplace.h"
#include "core/ephemeris.h"
#include "core/sunrise.h"
#include "core/timebase.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

using namespace vm;

namespace {

struct Moment {
  double T = 0;
  EarthPlace place;
};

// Moments of 1900-2030 at the latitudes of most charts (55 south to 65 north).
std::vector<Moment> moments(int count) {
  std::mt19937 random(17);
  std::uniform_int_distribution<int> year(1900, 2030), month(1, 12), day(1, 28), hour(0, 23), minute(0, 59),
      lat(-55, 65), lon(-170, 170);
  std::vector<Moment> out;
  for (int i = 0; i < count; ++i) {
    Moment m;
    m.T = JulianCenturiesET(day(random), month(random), year(random), hour(random), minute(random), 0);
    m.place = {lat(random), 30, lon(random), 15};
    if (m.place.latDeg < 0) m.place.latMin = -m.place.latMin;
    if (m.place.lonDeg < 0) m.place.lonMin = -m.place.lonMin;
    out.push_back(m);
  }
  return out;
}

[[gnu::noinline]] double planetaryHour(const Moment& m) {
  const SunSpan span = SunSpanAround(m.place, m.T);
  return PlanetaryHourIn(span, m.T) + (span.up ? 0.5 : 0);
}

// Calls of the Sun around a moment, two hours apart over a day, as a search of its rise
// makes them (the ephemeris file's stretch of that day read once, by the first).
constexpr int kCallsAround = 12;

[[gnu::noinline]] double positionCalls(const Moment& m) {
  double sum = 0;
  for (int k = 0; k < kCallsAround; ++k)
    sum += eph::CalcUnremembered(JulianDayET(m.T) + (k - kCallsAround / 2) / 12.0, eph::Sun).longitude;
  return sum;
}

// What a chart asks of the library at its moment before its planetary hour: the Sun's
// place and speed, and the obliquity of the date.
double askedByTheChart(const Moment& m) {
  const double jd = JulianDayET(m.T);
  return eph::LibraryMotion(jd, eph::Sun).value_or(eph::Motion{}).longitude + eph::Calc(jd, eph::Sun).longitude +
         TrueObliquityOfDate(m.T);
}

// The planetary hour of each moment after the chart's own calls, timed alone.
double microsecondsInChart(const std::vector<Moment>& all, double& checksum) {
  double total = 0;
  for (const Moment& m : all) {
    checksum += askedByTheChart(m);
    const auto start = std::chrono::steady_clock::now();
    checksum += planetaryHour(m);
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  }
  return total / static_cast<double>(all.size());
}

template <class F>
double microsecondsEach(const std::vector<Moment>& all, F f, double& checksum) {
  const auto start = std::chrono::steady_clock::now();
  for (const Moment& m : all) checksum += f(m);
  const double total = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  return total / static_cast<double>(all.size());
}

}  // namespace

int main(int argc, char** argv) {
  const bool shortRun = bench::TakeShortFlag(argc, argv);
  const std::vector<Moment> all = moments(bench::CountFor(shortRun, 2000, 200));
  const int rounds = bench::CountFor(shortRun, 3, 2);
  double checksum = 0, hour = 1e9, cold = 1e9, call = 1e9;
  int hours = 0;
  for (const Moment& m : all) hours += PlanetaryHourIn(SunSpanAround(m.place, m.T), m.T) > 0;
  for (int round = 0; round < rounds; ++round) {
    call = std::min(call, microsecondsEach(all, positionCalls, checksum) / kCallsAround);
    hour = std::min(hour, microsecondsInChart(all, checksum));
    cold = std::min(cold, microsecondsEach(all, planetaryHour, checksum));
  }
  std::printf("moments: %zu (best of %d rounds), %d with a planetary hour\n", all.size(), rounds, hours);
  std::printf("planetary hour of a chart (sunrise and sunset around its moment): %.2f us\n", hour);
  std::printf("the same with nothing asked before at the moment:                %.2f us (%.1f calls)\n", cold,
              cold / call);
  std::printf("one library position call of the Sun:                            %.2f us\n", call);
  std::printf("ratio: %.1f (checksum %.6g)\n", hour / call, checksum);
  // Away from the polar circles every moment lies between a sunrise and a sunset.
  bench::Require(hours == static_cast<int>(all.size()), "a moment without its planetary hour");
  bench::Require(call > 0 && std::isfinite(checksum), "nothing was computed");
  bench::PrintFigure("planetary_hour_to_position_call", hour / call);
  return 0;
}
