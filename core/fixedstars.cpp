#include "core/fixedstars.h"

#include "core/cp1251.h"
#include "core/ephemeris.h"
#include "core/fixedstars_catalogue.h"
#include "core/houses.h"
#include "core/timebase.h"
#include "core/trig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace vm {
namespace {

using stars::kMajorCount;
using stars::kMajorStars;
using stars::kMinorCount;
using stars::kMinorStars;

constexpr double kPrecessionPerCentury = 1.3956;
constexpr int kMarkOrbMinutes = 15;

// The labels in the system's bytes, converted once.
const std::array<std::string, kMajorCount>& majorLabels() {
  static const auto labels = [] {
    std::array<std::string, kMajorCount> out;
    for (int i = 0; i < kMajorCount; ++i) out[i] = Ru(kMajorStars[i].label);
    return out;
  }();
  return labels;
}

const std::array<std::string, kMinorCount>& minorLabels() {
  static const auto labels = [] {
    std::array<std::string, kMinorCount> out;
    for (int i = 0; i < kMinorCount; ++i) out[i] = Ru(kMinorStars[i].label);
    return out;
  }();
  return labels;
}

// The catalogue's own place of a star at T, for a star the library lacks or when its star file
// is missing: the longitude of 1900 moved on by the mean precession; not brought into 0..360.
double catalogueLongitude(double l0, double T) { return l0 - 0.3 + kPrecessionPerCentury * T; }

// Strictly inside (low, high) of a window on the circle: the window is also tried a turn
// higher and lower, so a star near 0 Aries is found on both sides of the seam.
bool insideWindow(double longitude, double low, double high) {
  for (double shift : {0.0, -360.0, 360.0})
    if (low + shift < longitude && longitude < high + shift) return true;
  return false;
}

// A chart's point is near few of the stars. The arc from a star's longitude to the point,
// within half a turn, passes over the others before the window's own test, which decides:
// the margin lies far beyond the rounding of the window's edges, so no star the window
// holds is passed over.
constexpr double kWindowMargin = 1e-6;
double arcFromStar(double longitude, double lambda) {
  const double d = longitude - lambda;
  return d - 360.0 * std::nearbyint(d / 360.0);
}
bool farOutside(double longitude, double lambda, double before, double after) {
  const double d = arcFromStar(longitude, lambda);
  return d < -before - kWindowMargin || d > after + kWindowMargin;
}

// Where a star stands at T, near enough to pass over it without asking the library: a place
// and the margins within which the library's keeps to it.
struct StarGuess {
  double longitude = 0, latitude = 0;
  double longitudeMargin = 0, latitudeMargin = 0;
  bool bounded = false;  // the margins were measured for these years
};

// The line through the library's mean places of a star in 1900 and 2100 (without the nutation
// and the aberration), asked once: in 1800..2200 the mean place keeps within a few arc seconds
// of it (the precession's slow bend and the proper motion's). The apparent place of a date is
// that line moved by the nutation in longitude and the annual aberration of the date.
struct LibraryLine {
  double longitude1900 = 0, longitudePerCentury = 0, latitude1900 = 0, latitudePerCentury = 0;
  // The most the annual aberration moves the star's longitude in 1800..2200 (its latitude is
  // the line's there), in degrees.
  double aberrationReach = 0;
  bool known = false;
};
constexpr double kLibraryLineLongitudeMargin = 0.003, kLibraryLineLatitudeMargin = 0.001;

// The annual aberration in longitude is at most the constant times (1 + e) over the cosine of
// the latitude (see annualAberration); the bound takes the line's farthest latitude in
// 1800..2200 (T from -1 to 3), the eccentricity's largest value there and a part in a hundred
// to spare. Near a pole of the ecliptic it bounds nothing.
constexpr double kAberrationConstant = 20.49552 / 3600.0;
double aberrationReachOf(const LibraryLine& line) {
  const double farthest = std::max(std::fabs(line.latitude1900 - line.latitudePerCentury),
                                   std::fabs(line.latitude1900 + 3 * line.latitudePerCentury));
  if (!(farthest < 89)) return 360;
  return 1.01 * kAberrationConstant * (1 + 0.0168) / CosDeg(farthest);
}

LibraryLine libraryLine(const char* libraryName) {
  if (!libraryName) return {};
  const auto from = eph::LibraryMeanStar(libraryName, JulianDayET(0.0));
  const auto to = eph::LibraryMeanStar(libraryName, JulianDayET(2.0));
  if (!from || !to) return {};
  LibraryLine line{from->longitude, Norm180(to->longitude - from->longitude) / 2, from->latitude,
                   (to->latitude - from->latitude) / 2, 0, true};
  line.aberrationReach = aberrationReachOf(line);
  return line;
}

template <class Star, std::size_t N>
std::array<LibraryLine, N> libraryLines(const Star (&catalogue)[N]) {
  std::array<LibraryLine, N> lines;
  for (std::size_t i = 0; i < N; ++i) lines[i] = libraryLine(catalogue[i].libraryName);
  return lines;
}

// What carries a star's mean place of a date to its apparent one: the nutation in longitude (the
// library's, which the chart asks for with the obliquity) and the Earth's orbit for the annual
// aberration (the Sun's geometric longitude by its equation of the centre, within a hundredth of
// a degree, which moves the aberration by less than a thousandth of an arc second).
struct ApparentShift {
  double nutation = 0;       // degrees
  double sunLongitude = 0;   // degrees
  double perihelion = 0;     // the longitude of the Earth orbit's perihelion, degrees
  double eccentricity = 0;   // of the Earth's orbit
};

ApparentShift apparentShiftAt(double T) {
  const double t = T - 1.0;  // centuries from 2000
  const double meanAnomaly = 357.52911 + 35999.05029 * t - 0.0001537 * t * t;
  const double centre = (1.914602 - 0.004817 * t) * SinDeg(meanAnomaly) + 0.019993 * SinDeg(2 * meanAnomaly) +
                        0.000289 * SinDeg(3 * meanAnomaly);
  return {eph::NutationInLongitude(JulianDayET(T)), 280.46646 + 36000.76983 * t + 0.0003032 * t * t + centre,
          102.93735 + 1.71946 * t, 0.016708634 - 0.000042037 * t};
}

// The annual aberration of a place on the ecliptic, added to its longitude and latitude.
std::pair<double, double> annualAberration(double longitude, double latitude, const ApparentShift& shift) {
  const double toSun = shift.sunLongitude - longitude, toPerihelion = shift.perihelion - longitude;
  const double e = shift.eccentricity;
  const double dLongitude =
      kAberrationConstant * (-CosDeg(toSun) + e * CosDeg(toPerihelion)) / CosDeg(latitude);
  const double dLatitude = -kAberrationConstant * SinDeg(latitude) * (SinDeg(toSun) - e * SinDeg(toPerihelion));
  return {dLongitude, dLatitude};
}

// Else the catalogue's line of mean precession and its latitude: in 1800..2200 within 0.35
// degrees of the library's place (0.2 in latitude), in the years 1..3000 within 2.8 (1.3).
StarGuess guessOf(const LibraryLine& line, double l0, double latitude, double T, const ApparentShift& shift) {
  if (line.known && std::fabs(T - 1) <= 2) {
    const double meanLongitude = line.longitude1900 + line.longitudePerCentury * T;
    const double meanLatitude = line.latitude1900 + line.latitudePerCentury * T;
    const auto [dLongitude, dLatitude] = annualAberration(meanLongitude, meanLatitude, shift);
    return {meanLongitude + shift.nutation + dLongitude, meanLatitude + dLatitude, kLibraryLineLongitudeMargin,
            kLibraryLineLatitudeMargin, true};
  }
  const bool near = std::fabs(T - 1) <= 2;
  return {catalogueLongitude(l0, T), latitude, near ? 0.5 : 5.0, near ? 0.5 : 2.0, T >= -19.0 && T <= 11.0};
}

// Where a search table orders a star before its guess is made: the guess's longitude without
// the aberration, the most the aberration moves it and the guess's longitude margin. Worked
// out without a sine, for every star of every chart.
struct GuessKey {
  double longitude = 0, aberrationReach = 0, longitudeMargin = 0;
};

GuessKey keyOf(const LibraryLine& line, double l0, double T, const ApparentShift& shift) {
  const bool near = std::fabs(T - 1) <= 2;
  if (line.known && near)
    return {line.longitude1900 + line.longitudePerCentury * T + shift.nutation, line.aberrationReach,
            kLibraryLineLongitudeMargin};
  return {catalogueLongitude(l0, T), 0, near ? 0.5 : 5.0};
}

// Where a star's guess stands, worked out without the annual aberration (no sine): the guess
// lies within the spreads of this place, and takes these margins.
struct GuessBounds {
  double longitude = 0, latitude = 0;
  double longitudeSpread = 0, latitudeSpread = 0;  // degrees
  double longitudeMargin = 0, latitudeMargin = 0;  // the guess's own
  bool bounded = false;                            // the guess's own
};

// The most the annual aberration moves a latitude: the constant times (1 + e) (see
// annualAberration), with a part in a hundred to spare.
constexpr double kAberrationLatitudeReach = 1.01 * kAberrationConstant * (1 + 0.0168);

GuessBounds boundsOf(const LibraryLine& line, double l0, double latitude, double T, const ApparentShift& shift) {
  const bool near = std::fabs(T - 1) <= 2;
  if (line.known && near)
    return {line.longitude1900 + line.longitudePerCentury * T + shift.nutation,
            line.latitude1900 + line.latitudePerCentury * T,
            line.aberrationReach,
            kAberrationLatitudeReach,
            kLibraryLineLongitudeMargin,
            kLibraryLineLatitudeMargin,
            true};
  return {catalogueLongitude(l0, T), latitude, 0, 0, near ? 0.5 : 5.0, near ? 0.5 : 2.0, T >= -19.0 && T <= 11.0};
}

const std::array<LibraryLine, kMajorCount>& majorLines() {
  static const auto lines = libraryLines(kMajorStars);
  return lines;
}

const std::array<LibraryLine, kMinorCount>& minorLines() {
  static const auto lines = libraryLines(kMinorStars);
  return lines;
}

StarGuess majorGuess(int i, double T, const ApparentShift& shift) {
  return guessOf(majorLines()[i], kMajorStars[i].l0, kMajorStars[i].latitude, T, shift);
}

StarGuess minorGuess(int i, double T, const ApparentShift& shift) {
  return guessOf(minorLines()[i], kMinorStars[i].l0, 0, T, shift);
}

// The direction of a place on the ecliptic's sphere: the cosine of its latitude times the
// cosine and the sine of its longitude, and the sine of its latitude.
struct EclipticDirection {
  double x = 0, y = 0, z = 0;
  double slack = 0;  // how far, in radians, it may stand from the place asked for
};

// A sine and a cosine turned on by a small arc in degrees: within a twentieth of a radian by
// the first terms of their series, whose remainders stay below 3e-11; beyond by the library.
constexpr double kSmallTurn = 0.05, kSmallTurnSlack = 1e-10;
inline void turnOn(double& sine, double& cosine, double arc) {
  const double d = arc / kDegPerRad;
  double sd, cd;
  if (std::fabs(d) < kSmallTurn) {
    const double d2 = d * d;
    sd = d * (1 - d2 / 6 * (1 - d2 / 20));
    cd = 1 - d2 / 2 * (1 - d2 / 12);
  } else {
    sd = std::sin(d);
    cd = std::cos(d);
  }
  const double s = sine * cd + cosine * sd;
  cosine = cosine * cd - sine * sd;
  sine = s;
}

// The places boundsOf gives a major star, worked out at T = 1 once: the line's (its longitude
// moving by the mean precession of the catalogue and the part of its own rate beyond it) and
// the catalogue's. A chart turns them all by the mean precession since then (and the line's by
// the nutation) with one sine and cosine, and each by its own small rest.
struct ReferencePlace {
  double sinLambda = 0, cosLambda = 0, sinBeta = 0, cosBeta = 0;
  double longitudeRest = 0, latitudeRate = 0;  // degrees a century
};
struct ReferencePlaces {
  std::array<ReferencePlace, kMajorCount> line, catalogue;
};
const ReferencePlaces& majorReferencePlaces() {
  static const ReferencePlaces places = [] {
    ReferencePlaces p;
    auto at = [](double lambda, double beta, double longitudeRest, double latitudeRate) {
      return ReferencePlace{SinDeg(lambda), CosDeg(lambda), SinDeg(beta), CosDeg(beta), longitudeRest, latitudeRate};
    };
    for (int i = 0; i < kMajorCount; ++i) {
      const LibraryLine& line = majorLines()[i];
      const stars::MajorStar& star = kMajorStars[i];
      if (line.known)
        p.line[i] = at(line.longitude1900 + line.longitudePerCentury, line.latitude1900 + line.latitudePerCentury,
                       line.longitudePerCentury - kPrecessionPerCentury, line.latitudePerCentury);
      if (star.latitude != stars::kNoLatitude) p.catalogue[i] = at(catalogueLongitude(star.l0, 1.0), star.latitude, 0, 0);
    }
    return p;
  }();
  return places;
}

// The turn of one chart: the mean precession since T = 1, with the nutation for the lines.
struct ReferenceTurn {
  double T = 0;
  double sinLine = 0, cosLine = 1, sinCatalogue = 0, cosCatalogue = 1;
};
ReferenceTurn referenceTurnAt(double T, const ApparentShift& shift) {
  const double precession = kPrecessionPerCentury * (T - 1);
  return {T, SinDeg(precession + shift.nutation), CosDeg(precession + shift.nutation), SinDeg(precession),
          CosDeg(precession)};
}

// The direction of the place boundsOf gives a major star, from the star's reference place: the same
// branch of boundsOf, the rounding of the sums and the series' remainders in its slack.
EclipticDirection majorBoundsDirection(int i, const LibraryLine& libraryLine, const ReferenceTurn& turn,
                                       const ReferencePlaces& places) {
  const bool near = std::fabs(turn.T - 1) <= 2;
  const bool line = libraryLine.known && near;
  const ReferencePlace& r = line ? places.line[i] : places.catalogue[i];
  const double sinTurn = line ? turn.sinLine : turn.sinCatalogue, cosTurn = line ? turn.cosLine : turn.cosCatalogue;
  double sinLambda = r.sinLambda * cosTurn + r.cosLambda * sinTurn;
  double cosLambda = r.cosLambda * cosTurn - r.sinLambda * sinTurn;
  double sinBeta = r.sinBeta, cosBeta = r.cosBeta;
  if (line) {
    turnOn(sinLambda, cosLambda, r.longitudeRest * (turn.T - 1));
    turnOn(sinBeta, cosBeta, r.latitudeRate * (turn.T - 1));
  }
  return {cosBeta * cosLambda, cosBeta * sinLambda, sinBeta, 2 * kSmallTurnSlack + 1e-12};
}

// A star whose guessed place is farther than its margin beyond a window cannot be inside it,
// and the library is not asked for it.
bool guessFarOutside(double longitude, const StarGuess& guess, double before, double after) {
  const double margin = guess.longitudeMargin;
  return before + margin < 90 && after + margin < 90 &&
         farOutside(longitude, guess.longitude, before + margin, after + margin);
}

// The stars of a catalogue by their guessed places at one T, in the order of the guessed
// longitudes, so that a search takes the few stars near a point by a binary search.
template <int N>
std::array<int, N> catalogueOrder() {
  std::array<int, N> stars;
  for (int i = 0; i < N; ++i) stars[i] = i;
  return stars;
}

template <int N>
struct GuessTable {
  // The guessed place of a star, made when a search first takes the star: most charts test a
  // few stars near their points.
  const StarGuess& guess(int i) const {
    if (!made[i]) {
      guesses[i] = guessAt(i, T, shift);
      made[i] = true;
    }
    return guesses[i];
  }

  StarGuess (*guessAt)(int, double, const ApparentShift&) = nullptr;
  double T = 0;
  ApparentShift shift;
  mutable std::array<StarGuess, N> guesses;
  mutable std::array<bool, N> made{};
  std::array<double, N> sortedLongitude;                     // the keys' longitudes in 0..360, ascending
  std::array<int, N> byLongitude = catalogueOrder<N>();  // the star of each sorted longitude
  double widestMargin = 0;                                   // the largest longitude margin of the guesses
  double widestAberration = 0;  // the most a guess's longitude stands from its key's
};

// The stars keep their order along the ecliptic from one chart to the next but where one
// passes another or 0 Aries: the order of the last T is sorted again by insertion.
template <int N, class Star>
void fillGuessTable(GuessTable<N>& table, StarGuess (*guessAt)(int, double, const ApparentShift&),
                    const std::array<LibraryLine, static_cast<std::size_t>(N)>& lines, const Star (&catalogue)[N], double T,
                    const ApparentShift& shift) {
  std::array<double, N> longitude;
  table.guessAt = guessAt;
  table.T = T;
  table.shift = shift;
  table.made.fill(false);
  table.widestMargin = 0;
  table.widestAberration = 0;
  for (int i = 0; i < N; ++i) {
    const GuessKey key = keyOf(lines[i], catalogue[i].l0, T, shift);
    table.widestMargin = std::max(table.widestMargin, key.longitudeMargin);
    table.widestAberration = std::max(table.widestAberration, key.aberrationReach);
    longitude[i] = Norm360(key.longitude);
  }
  std::array<int, N>& order = table.byLongitude;
  for (int k = 1; k < N; ++k) {
    const int star = order[k];
    int j = k;
    for (; j > 0 && longitude[order[j - 1]] > longitude[star]; --j) order[j] = order[j - 1];
    order[j] = star;
  }
  for (int k = 0; k < N; ++k) table.sortedLongitude[k] = longitude[order[k]];
}

// The places of the stars at one T, each asked of the library when first needed, and their
// guessed places, made when a search first needs them: a chart tests every star against each
// of its points.
struct StarPlace {
  double longitude = 0, latitude = 0;
  bool known = false;
};
struct KeptStarPlaces {
  double T = std::nan("");
  std::array<StarPlace, kMajorCount> major;
  std::array<StarPlace, kMinorCount> minor;
  bool guessed = false;  // the guess tables hold this T
  GuessTable<kMajorCount> majorGuesses;
  GuessTable<kMinorCount> minorGuesses;
};

KeptStarPlaces& keptAt(double T) {
  thread_local KeptStarPlaces kept;
  if (!(kept.T == T)) {
    kept.major.fill({});
    kept.minor.fill({});
    kept.guessed = false;
    kept.T = T;
  }
  return kept;
}

const KeptStarPlaces& guessedAt(double T) {
  KeptStarPlaces& kept = keptAt(T);
  if (!kept.guessed) {
    // Outside the years of the library's lines the guesses take no shift: the nutation is not asked.
    const ApparentShift shift = std::fabs(T - 1) <= 2 ? apparentShiftAt(T) : ApparentShift{};
    fillGuessTable(kept.majorGuesses, majorGuess, majorLines(), kMajorStars, T, shift);
    fillGuessTable(kept.minorGuesses, minorGuess, minorLines(), kMinorStars, T, shift);
    kept.guessed = true;
  }
  return kept;
}

StarPlace placeOf(const char* libraryName, double l0, double latitude, double T) {
  if (libraryName)
    if (const auto p = eph::LibraryStar(libraryName, JulianDayET(T))) return {p->longitude, p->latitude, true};
  return {catalogueLongitude(l0, T), latitude, true};
}

const StarPlace& majorPlace(int i, double T) {
  StarPlace& p = keptAt(T).major[i];
  if (!p.known) p = placeOf(kMajorStars[i].libraryName, kMajorStars[i].l0, kMajorStars[i].latitude, T);
  return p;
}

double minorLongitude(int i, double T) {
  StarPlace& p = keptAt(T).minor[i];
  if (!p.known) p = placeOf(kMinorStars[i].libraryName, kMinorStars[i].l0, 0, T);
  return p.longitude;
}

// A star a search may find at a point: its guessed place is not far outside the window.
struct Candidate {
  int star;
  int rank;  // its place in the search's order of testing
  // The least and the greatest arc from the star's place to the point that the guess allows.
  double nearest, farthest;
  bool surelyInside;  // every place the guess allows lies strictly within the orb
};

// The candidates of one search, at most one a star, kept without taking memory from the heap:
// a chart makes dozens of searches.
class Candidates {
 public:
  static_assert(kMinorCount >= kMajorCount);
  void add(const Candidate& c) { items_[count_++] = c; }
  Candidate* begin() { return items_.data(); }
  Candidate* end() { return items_.data() + count_; }
  const Candidate* begin() const { return items_.data(); }
  const Candidate* end() const { return items_.data() + count_; }
  int size() const { return count_; }
  const Candidate& front() const { return items_[0]; }
  template <class Drop>
  void dropIf(Drop drop) {
    count_ = static_cast<int>(std::remove_if(begin(), end(), drop) - begin());
  }

 private:
  std::array<Candidate, kMinorCount> items_;  // the first count_ are filled
  int count_ = 0;
};

// How far within the window's edges a guess must leave the star to be taken as inside
// without asking the library: far beyond the rounding of the edges.
constexpr double kSureInside = 1e-6;
// Added to the reach of the binary search, so that it returns every star the test of each
// star's own margin keeps.
constexpr double kReachSlack = 1e-3;

// The stars of the table whose guessed places are not far outside the window of `orb` either
// side of the longitude, each with its rank in the search's order (a rank below 0 leaves the
// star out), in that order.
template <int N, class Rank>
Candidates candidatesNear(const GuessTable<N>& table, double longitude, double orb, Rank rankOf) {
  Candidates out;
  if (!(orb > 0)) return out;  // an empty window holds no star
  auto consider = [&](int i) {
    // A star the search leaves out needs no guess.
    const int rank = rankOf(i);
    if (rank < 0) return;
    const StarGuess& g = table.guess(i);
    if (guessFarOutside(longitude, g, orb, orb)) return;
    Candidate c{i, rank, 0, 0, false};
    const double arc = std::fabs(arcFromStar(longitude, g.longitude));
    if (g.bounded && orb + g.longitudeMargin < 90) {
      c.nearest = arc - g.longitudeMargin;
      c.farthest = arc + g.longitudeMargin;
      c.surelyInside = c.farthest < orb - kSureInside;
    } else {
      // Margins not measured for these years: nothing is taken from the guess.
      c.nearest = -std::numeric_limits<double>::infinity();
      c.farthest = std::numeric_limits<double>::infinity();
    }
    out.add(c);
  };
  const double reach = orb + table.widestMargin + table.widestAberration + kReachSlack;
  if (reach < 90) {
    const double from = Norm360(longitude - reach);
    int k = static_cast<int>(std::lower_bound(table.sortedLongitude.begin(), table.sortedLongitude.end(), from) -
                             table.sortedLongitude.begin());
    for (int n = 0; n < N; ++n, ++k) {
      if (k == N) k = 0;
      if (Norm360(table.sortedLongitude[k] - from) > 2 * reach) break;
      consider(table.byLongitude[k]);
    }
  } else {
    for (int i = 0; i < N; ++i) consider(i);
  }
  if (out.size() > 1)
    std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
  return out;
}

// The candidates that may still be the nearest star: a candidate whose least arc is beyond
// the greatest arc of one surely inside is farther than that one wherever the library puts
// both, and the nearest-star rule passes over it.
void keepThoseThatMayBeNearest(Candidates& candidates) {
  double bound = std::numeric_limits<double>::infinity();
  for (const Candidate& c : candidates)
    if (c.surelyInside) bound = std::min(bound, c.farthest);
  candidates.dropIf([&](const Candidate& c) { return c.nearest > bound + kSureInside; });
}

// A star stands on the Midheaven or the Ascendant only when a point of its window, an arc of
// its ecliptic parallel no longer than the orb either side, lies on the meridian or on the
// horizon. The guessed place stands within its margins of the library's, so a star whose
// guessed place is farther from both circles than the orb and the margins is passed over
// without asking the library. Near the circle of stars that never set, where the ascension
// turns sharply across a window, the library is always asked. A star on the lower meridian's
// side, every point of its window more than a quarter turn of right ascension from the
// Midheaven, is not on the Midheaven: the short way round between the ends of its window
// stays on that side.
class AngleCircles {
 public:
  // The frame's latitude is the one the ascensions take (the equator's beyond the polar circle).
  AngleCircles(const AscensionFrame& frame, double armc, double orb)
      : frame_(frame), sinRamc_(SinDeg(armc)), cosRamc_(CosDeg(armc)),
        neverSetting_(90 - std::fabs(AsinDeg(frame.sinPhi))), orb_(orb) {}

  // Which searches may find the star: the Midheaven's and the Ascendant's.
  struct Searches {
    bool midheaven = true, ascendant = true;
    bool exactOnly = true;  // near the circle of stars that never set: the guess decides nothing
  };
  Searches mayFind(const StarGuess& star) const {
    const double reach = orb_ + star.longitudeMargin + star.latitudeMargin;
    if (!star.bounded || reach >= 30) return {};
    const double cb = CosDeg(star.latitude), sb = SinDeg(star.latitude);
    const double x = cb * CosDeg(star.longitude), yEcl = cb * SinDeg(star.longitude);
    const double y = yEcl * frame_.cosEps - sb * frame_.sinEps, z = yEcl * frame_.sinEps + sb * frame_.cosEps;
    const double sinReach = SinDeg(reach);
    // The distance to the meridian's great circle and to the horizon, by their sines.
    const double toMeridian = std::fabs(y * cosRamc_ - x * sinRamc_);
    const double toHorizon = std::fabs(frame_.cosPhi * (x * cosRamc_ + y * sinRamc_) + frame_.sinPhi * z);
    const double declination = AsinDeg(std::clamp(z, -1.0, 1.0));
    const bool nearNeverSetting = std::fabs(std::fabs(declination) - neverSetting_) <= reach;
    // The cosine of the hour angle times that of the declination: a point of the window lies
    // within the reach's chord of the guessed place.
    const bool midheavenSide = x * cosRamc_ + y * sinRamc_ + reach / kDegPerRad > 0;
    return {(toMeridian <= sinReach || nearNeverSetting) && midheavenSide, toHorizon <= sinReach || nearNeverSetting,
            nearNeverSetting};
  }

  // Whether mayFind of the star's guess finds neither search, told before the guess is made:
  // the same tests at the place the guess is bounded around, each widened by the arc the
  // guess may stand from it (at most the longitude's spread and the latitude's added) and a
  // slack far beyond the rounding of either side's sums.
  // The place's direction is given apart, within its slack.
  bool findsNeither(const GuessBounds& star, const EclipticDirection& place) const {
    const double reach = orb_ + star.longitudeMargin + star.latitudeMargin;
    if (!star.bounded || reach >= 30 || !(star.longitudeSpread + star.latitudeSpread < 1)) return false;
    constexpr double kSlack = 1e-9;
    const double moved = (star.longitudeSpread + star.latitudeSpread) / kDegPerRad + kSlack + place.slack;
    const double x = place.x, yEcl = place.y, sb = place.z;
    const double y = yEcl * frame_.cosEps - sb * frame_.sinEps, z = yEcl * frame_.sinEps + sb * frame_.cosEps;
    const Band& band = bandOf(reach);
    // The declination surely away from the circle of stars that never set, by its sine.
    const bool awayFromNeverSetting = std::fabs(z) + moved < band.belowNeverSetting ||
                                      std::fabs(z) - moved > band.beyondNeverSetting;
    if (!awayFromNeverSetting) return false;
    const double toMeridian = std::fabs(y * cosRamc_ - x * sinRamc_);
    const double toHorizon = std::fabs(frame_.cosPhi * (x * cosRamc_ + y * sinRamc_) + frame_.sinPhi * z);
    const bool offMidheavenSide = x * cosRamc_ + y * sinRamc_ + reach / kDegPerRad + moved < 0;
    return (toMeridian - moved > band.sinReach || offMidheavenSide) && toHorizon - moved > band.sinReach;
  }

 private:
  // The sines of one reach and of the declinations that far either side of the circle of
  // stars that never set (0 and 2: none there), each moved outwards by a slack: the stars of
  // a chart take two or three reaches.
  struct Band {
    double reach = std::nan("");
    double sinReach = 0, belowNeverSetting = 0, beyondNeverSetting = 2;
  };
  const Band& bandOf(double reach) const {
    for (Band& b : bands_)
      if (b.reach == reach) return b;
    constexpr double kSlack = 1e-9;
    Band& b = bands_[nextBand_++ % bands_.size()];
    b.reach = reach;
    b.sinReach = SinDeg(reach) + kSlack;
    b.belowNeverSetting = neverSetting_ - reach > 0 ? SinDeg(neverSetting_ - reach) - kSlack : 0;
    b.beyondNeverSetting = neverSetting_ + reach < 90 ? SinDeg(neverSetting_ + reach) + kSlack : 2;
    return b;
  }
  mutable std::array<Band, 4> bands_{};
  mutable std::size_t nextBand_ = 0;

  const AscensionFrame& frame_;
  double sinRamc_, cosRamc_;
  double neverSetting_;  // the declination beyond which stars never set (or never rise)
  double orb_;
};

// Strictly inside the window of `orb` either side of the star's place.
bool withinOrb(double lambda, double orb, double longitude) {
  if (orb < 90 && farOutside(longitude, lambda, orb, orb)) return false;
  return insideWindow(longitude, lambda - orb, lambda + orb);
}

// The nearest-star rule: a candidate within the orb replaces the best one only when it
// is strictly nearer.
struct Nearest {
  double best = 179.0;
  const std::string* label = nullptr;

  void test(double lambda, double orb, double longitude, const std::string& starLabel) {
    if (!withinOrb(lambda, orb, longitude)) return;
    double d = std::fabs(Norm180(longitude - lambda));
    if (d < best) {
      best = d;
      label = &starLabel;
    }
  }
  std::string result() const { return label ? *label : std::string(); }
};

// The label of the nearest candidate within the orb (in the order of their ranks), or "".
// The library is asked only where the guesses leave the answer open: a lone candidate surely
// inside is the answer wherever the library puts it.
template <std::size_t N, class ExactLongitude>
std::string nearestOf(Candidates&& candidates, double longitude, double orb,
                      const std::array<std::string, N>& labels, ExactLongitude exactLongitude) {
  keepThoseThatMayBeNearest(candidates);
  if (candidates.size() == 1 && candidates.front().surelyInside) return labels[candidates.front().star];
  Nearest nearest;
  for (const Candidate& c : candidates) nearest.test(exactLongitude(c.star), orb, longitude, labels[c.star]);
  return nearest.result();
}

// Whether any candidate stands within the orb: one surely inside answers without the library.
template <class ExactLongitude>
bool anyWithinOrb(const Candidates& candidates, double longitude, double orb,
                  ExactLongitude exactLongitude) {
  for (const Candidate& c : candidates)
    if (c.surelyInside) return true;
  for (const Candidate& c : candidates)
    if (withinOrb(exactLongitude(c.star), orb, longitude)) return true;
  return false;
}

// Nature groups of the minor search, in test order, with their body indexes.
constexpr std::pair<BodyIndex, unsigned> kMinorGroups[] = {
    {body::Moon, stars::kMoon},
    {body::Mercury, stars::kMercury},
    {body::Venus, stars::kVenus},
    {body::Mars, stars::kMars},
    {body::Jupiter, stars::kJupiter},
    {body::Saturn, stars::kSaturn},
};

constexpr int kMinorGroupCount = static_cast<int>(std::size(kMinorGroups));

// The minor stars in the order a search tests them: group by group through the groups
// searched (a bit per group of kMinorGroups), in catalogue order within a group. A star of
// several natures met again in a later group cannot be strictly nearer than itself: it is
// tested in the first group only.
std::vector<int> minorTestOrder(unsigned groups) {
  std::vector<int> order;
  unsigned tested = 0;
  for (int g = 0; g < kMinorGroupCount; ++g) {
    if (!(groups & (1u << g))) continue;
    const unsigned nature = kMinorGroups[g].second;
    for (int i = 0; i < kMinorCount; ++i)
      if ((kMinorStars[i].natures & nature) && !(kMinorStars[i].natures & tested)) order.push_back(i);
    tested |= nature;
  }
  return order;
}

// The groups a search takes: all of them for every nature or a body outside the groups,
// else the body's own group (none for the Sun).
unsigned minorGroupsSearched(BodyIndex bodyIndex, bool allNatures) {
  const unsigned all = (1u << kMinorGroupCount) - 1;
  if (allNatures || bodyIndex < body::Sun || bodyIndex > body::Saturn) return all;
  for (int g = 0; g < kMinorGroupCount; ++g)
    if (kMinorGroups[g].first == bodyIndex) return 1u << g;
  return 0;
}

// The minor stars near the longitude that the search of these groups tests, in its order.
Candidates minorCandidates(unsigned groups, double longitude, double T, double orb) {
  // Each star's place in the order of each set of groups; -1 for a star the set leaves out.
  static const auto ranks = [] {
    std::array<std::array<int, kMinorCount>, 1u << kMinorGroupCount> all;
    for (unsigned g = 0; g < all.size(); ++g) {
      all[g].fill(-1);
      const std::vector<int> order = minorTestOrder(g);
      for (std::size_t k = 0; k < order.size(); ++k) all[g][order[k]] = static_cast<int>(k);
    }
    return all;
  }();
  const auto& rank = ranks[groups];
  return candidatesNear(guessedAt(T).minorGuesses, longitude, orb, [&](int i) { return rank[i]; });
}

Candidates majorCandidates(unsigned natures, double longitude, double T, double orb) {
  return candidatesNear(guessedAt(T).majorGuesses, longitude, orb,
                        [&](int i) { return kMajorStars[i].natures & natures ? i : -1; });
}

// Where a star's window of ascension stands to an angle wherever within its margins the
// library puts the star: the window is worked out at the four corners of the guess's margins,
// and how far its ends move between them is taken again as the slack of the test.
enum class GuessedWindow {
  Out,     // the window holds the angle nowhere (or its star never rises): not asked
  Inside,  // the window holds the angle everywhere, its centre rising or culminating
  Open,    // the guess does not decide: the library is asked
};

GuessedWindow guessedWindow(const AscensionFrame& frame, const StarGuess& g, double orb, double angle, int circle) {
  if (!g.bounded) return GuessedWindow::Open;
  int out = 0, inside = 0, neverRising = 0;
  double lowFirst = 0, highFirst = 0, lowSpread = 0, highSpread = 0;
  struct Corner {
    double into, width;
    bool rises;
    double lambda;  // the corner's longitude and latitude (its row of sines)
    int row;
  };
  // Two latitudes, each taken by two corners.
  std::array<double, 2> sinBeta{}, cosBeta{};
  for (int row = 0; row < 2; ++row) {
    const double beta = g.latitude + (row ? g.latitudeMargin : -g.latitudeMargin);
    sinBeta[row] = SinDeg(beta);
    cosBeta[row] = CosDeg(beta);
  }
  std::array<Corner, 4> corners{};
  for (int c = 0; c < 4; ++c) {
    const double lambda = g.longitude + (c & 1 ? g.longitudeMargin : -g.longitudeMargin);
    const int row = c & 2 ? 1 : 0;
    const double sb = sinBeta[row], cb = cosBeta[row];
    const double low = PlacidusCuspAscension(PlacidusAscensionParts(frame, lambda - orb, sb, cb), circle);
    const double high = PlacidusCuspAscension(PlacidusAscensionParts(frame, lambda + orb, sb, cb), circle);
    if (c == 0) lowFirst = low, highFirst = high;
    lowSpread = std::max(lowSpread, std::fabs(Norm180(low - lowFirst)));
    highSpread = std::max(highSpread, std::fabs(Norm180(high - highFirst)));
    const double span = Norm180(high - low);
    corners[c] = {Norm360(angle - (span >= 0 ? low : high)), std::fabs(span), low >= 0 && high >= 0, lambda, row};
  }
  // The centre's ascension decides only for a corner whose window holds the angle.
  auto centreRises = [&](const Corner& c) {
    return PlacidusCuspAscension(PlacidusAscensionParts(frame, c.lambda, sinBeta[c.row], cosBeta[c.row]), circle) >= 0;
  };
  const double slack = 2 * (lowSpread + highSpread) + 1e-6;
  for (const Corner& c : corners) {
    if (!c.rises) {
      ++neverRising;
      continue;
    }
    if (c.into > c.width + slack && c.into < 360 - slack) ++out;
    if (c.into > slack && c.into < c.width - slack && centreRises(c)) ++inside;
  }
  if (neverRising == 4) return GuessedWindow::Out;
  if (neverRising == 0 && out == 4) return GuessedWindow::Out;
  if (inside == 4) return GuessedWindow::Inside;
  return GuessedWindow::Open;
}

constexpr unsigned kEveryNature = ~0u;

}  // namespace

std::string FixedStarNear(const StarOrbs& orbs, BodyIndex /*bodyIndex*/, double longitude, double T) {
  const double orb = orbs.majorMinutes / 60.0;
  return nearestOf(majorCandidates(kEveryNature, longitude, T, orb), longitude, orb, majorLabels(),
                   [T](int i) { return majorPlace(i, T).longitude; });
}

std::string MinorFixedStarNear(const StarOrbs& orbs, BodyIndex bodyIndex, double longitude, double T) {
  const double orb = orbs.minorMinutes / 60.0;
  return nearestOf(minorCandidates(minorGroupsSearched(bodyIndex, true), longitude, T, orb), longitude, orb,
                   minorLabels(), [T](int i) { return minorLongitude(i, T); });
}

char PlanetStarMark(BodyIndex bodyIndex, double longitude, double T) {
  // Minor stars of the body's own nature within a quarter degree, whatever the user's orb.
  // A body of no group (the Sun, the nodes) searches no minor star.
  const double markOrb = kMarkOrbMinutes / 60.0;
  const unsigned groups = bodyIndex < body::Uranus ? minorGroupsSearched(bodyIndex, false) : 0;
  if (groups != 0 && anyWithinOrb(minorCandidates(groups, longitude, T, markOrb), longitude, markOrb,
                                  [T](int i) { return minorLongitude(i, T); }))
    return '*';
  // Major stars of the body's nature, within half a degree.
  const bool planet = bodyIndex == body::Sun || bodyIndex == body::Moon || (bodyIndex >= body::Mercury && bodyIndex <= body::Saturn);
  if (planet && anyWithinOrb(majorCandidates(1u << bodyIndex.value, longitude, T, 0.5), longitude, 0.5,
                             [T](int i) { return majorPlace(i, T).longitude; }))
    return '*';
  return ' ';
}

std::array<std::string, 2> StarsOnTheAngles(const StarOrbs& orbs, const EarthPlace& place, double T, double armc) {
  // Test order: ascending catalogue longitude, stars without a latitude left out.
  static const auto order = [] {
    std::array<int, kMajorCount> rows{};
    for (int i = 0; i < kMajorCount; ++i) rows[i] = i;
    std::stable_sort(rows.begin(), rows.end(),
                     [](int a, int b) { return kMajorStars[a].l0 < kMajorStars[b].l0; });
    return rows;
  }();
  const ChartObliquity obliquity(T);
  const AscensionFrame frame(obliquity, place);
  const double orb = orbs.majorMinutes / 60.0;
  const AngleCircles circles(frame, armc, orb);
  const GuessTable<kMajorCount>& guesses = guessedAt(T).majorGuesses;
  const ReferenceTurn turn = referenceTurnAt(T, guesses.shift);
  const std::array<LibraryLine, kMajorCount>& lines = majorLines();
  const ReferencePlaces& references = majorReferencePlaces();
  // Mode 0 the Midheaven on the circle of right ascension, mode 1 the Ascendant on the
  // circle of oblique ascension: both take the same parts of a star's window.
  struct Search {
    double angle;
    int circle;
    double best = 179.0;
    int found = -1;
    bool exact = false;  // the guesses leave the answer open: the library's places decide
  };
  std::array<Search, 2> searches{};
  for (int mode = 0; mode < 2; ++mode) {
    searches[mode].angle = Norm360(armc + 90.0 * mode);
    searches[mode].circle = 10 - 9 * mode;
  }
  std::array<AngleCircles::Searches, kMajorCount> mayFind{};
  std::array<std::array<GuessedWindow, kMajorCount>, 2> guessed{};
  for (int i = 0; i < kMajorCount; ++i) {
    if (kMajorStars[i].latitude == stars::kNoLatitude) {
      mayFind[i] = {false, false, false};
      continue;
    }
    const GuessBounds bounds = boundsOf(lines[i], kMajorStars[i].l0, kMajorStars[i].latitude, T, guesses.shift);
    if (circles.findsNeither(bounds, majorBoundsDirection(i, lines[i], turn, references))) {
      mayFind[i] = {false, false, false};
      continue;
    }
    mayFind[i] = circles.mayFind(guesses.guess(i));
    for (int mode = 0; mode < 2; ++mode) {
      GuessedWindow& w = guessed[mode][i];
      if (!(mode == 0 ? mayFind[i].midheaven : mayFind[i].ascendant)) continue;
      w = mayFind[i].exactOnly ? GuessedWindow::Open
                               : guessedWindow(frame, guesses.guess(i), orb, searches[mode].angle, searches[mode].circle);
    }
  }
  // A search is decided by the guesses when none leaves its star open and at most one holds
  // the angle surely: the nearest-star rule has nothing to choose. Else every star that the
  // guesses do not leave out is asked of the library.
  std::array<bool, kMajorCount> asked{};
  std::array<std::pair<double, double>, kMajorCount> latitudes{};  // the sine and cosine of each asked
  for (int mode = 0; mode < 2; ++mode) {
    Search& search = searches[mode];
    int inside = 0, open = 0;
    for (int i = 0; i < kMajorCount; ++i) {
      if (guessed[mode][i] == GuessedWindow::Inside) ++inside, search.found = i;
      if (guessed[mode][i] == GuessedWindow::Open) ++open;
    }
    if (open == 0 && inside <= 1) continue;
    search.exact = true;
    search.found = -1;
    for (int i = 0; i < kMajorCount; ++i) {
      if (guessed[mode][i] == GuessedWindow::Out || asked[i]) continue;
      const double b = majorPlace(i, T).latitude;
      latitudes[i] = {SinDeg(b), CosDeg(b)};
      asked[i] = true;
    }
  }
  auto parts = [&](double lon, int row) {
    return PlacidusAscensionParts(frame, lon, latitudes[row].first, latitudes[row].second);
  };

  for (int row : order) {
    if (!asked[row]) continue;
    const double lambda = majorPlace(row, T).longitude;
    const AscensionParts lowParts = parts(lambda - orb, row), highParts = parts(lambda + orb, row);
    std::optional<AscensionParts> centreParts;
    for (Search& search : searches) {
      if (!search.exact || !(&search == &searches[0] ? mayFind[row].midheaven : mayFind[row].ascendant)) continue;
      double low = PlacidusCuspAscension(lowParts, search.circle);
      double high = PlacidusCuspAscension(highParts, search.circle);
      // A star that does not rise or set over its window is never on the angle.
      if (low < 0 || high < 0) continue;
      // The window runs from the smaller ascension to the larger one along the short way
      // round: a star whose ascension decreases across its window (south of the equator on
      // the rising circle) has its window from `high` to `low`, and only a window that holds
      // 0 degrees of ascension wraps.
      const double span = Norm180(high - low);
      const double from = span >= 0 ? low : high;
      const double width = std::fabs(span);
      const double into = Norm360(search.angle - from);
      if (!(0 < into && into < width)) continue;
      // The centre is worked out only for a window that holds the angle.
      if (!centreParts) centreParts = parts(lambda, row);
      double centre = PlacidusCuspAscension(*centreParts, search.circle);
      if (centre < 0) continue;
      double d = std::fabs(Norm180(search.angle - centre));
      if (d < search.best) {
        search.best = d;
        search.found = row;
      }
    }
  }
  std::array<std::string, 2> texts;
  for (int mode = 0; mode < 2; ++mode) {
    if (searches[mode].found < 0) continue;
    std::string label = majorLabels()[searches[mode].found];
    label.erase(label.find_last_not_of(' ') + 1);
    texts[mode] = (Ru(mode == 0 ? "Кульминирует: " : "Восходит: ") + label).substr(0, 70);
  }
  return texts;
}

double MajorStarLongitude(std::string_view name, double T) {
  for (int i = 0; i < kMajorCount; ++i) {
    const std::string_view label = kMajorStars[i].label;
    if (label.size() > name.size() && label.compare(0, name.size(), name) == 0 && label[name.size()] == ' ')
      return Norm360(majorPlace(i, T).longitude);
  }
  return std::nan("");
}

double StarLongitudeOf2000Place(double longitude2000, double T) {
  constexpr double kJ2000 = 2451545.0, kMatch = 2.0 / 60;
  // The library's places of the catalogue stars in 2000, NaN for a star it lacks.
  struct Places2000 {
    std::array<double, kMajorCount> major;
    std::array<double, kMinorCount> minor;
  };
  static const Places2000 places = [] {
    Places2000 p;
    auto at2000 = [](const char* name) {
      const auto star = name ? eph::LibraryStar(name, kJ2000) : std::nullopt;
      return star ? star->longitude : std::nan("");
    };
    for (int i = 0; i < kMajorCount; ++i) p.major[i] = at2000(kMajorStars[i].libraryName);
    for (int i = 0; i < kMinorCount; ++i) p.minor[i] = at2000(kMinorStars[i].libraryName);
    return p;
  }();
  double best = kMatch;
  std::optional<double> place;
  auto test = [&](double at2000, auto placeAtT) {
    if (std::isnan(at2000)) return;
    const double d = std::fabs(Norm180(at2000 - longitude2000));
    if (d < best) {
      best = d;
      place = placeAtT();
    }
  };
  for (int i = 0; i < kMajorCount; ++i)
    test(places.major[i], [&] { return majorPlace(i, T).longitude; });
  for (int i = 0; i < kMinorCount; ++i)
    test(places.minor[i], [&] { return minorLongitude(i, T); });
  if (place) return Norm360(*place);
  return Norm360(longitude2000 + eph::PrecessionSince2000(JulianDayET(T)));
}

std::string RisingCulminatingStars(const StarOrbs& orbs, int mode, const EarthPlace& place,
                                   double T, double armc) {
  return StarsOnTheAngles(orbs, place, T, armc)[mode == 0 ? 0 : 1];
}

}  // namespace vm
