#include "core/fixedstars.h"

#include "core/cp1251.h"
#include "core/fixedstars_catalogue.h"
#include "core/houses.h"
#include "core/timebase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>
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

// Ecliptic longitude of a star at T; not brought into 0..360.
double starLongitude(double l0, double T) { return l0 - 0.3 + kPrecessionPerCentury * T; }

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

// The nearest-star rule: a candidate within the orb replaces the best one only when it
// is strictly nearer.
struct Nearest {
  double best = 179.0;
  const std::string* label = nullptr;

  void test(double lambda, double orb, double longitude, const std::string& starLabel) {
    if (orb < 90 && farOutside(longitude, lambda, orb, orb)) return;
    if (!insideWindow(longitude, lambda - orb, lambda + orb)) return;
    double d = std::fabs(Norm180(longitude - lambda));
    if (d < best) {
      best = d;
      label = &starLabel;
    }
  }
  std::string result() const { return label ? *label : std::string(); }
};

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

std::string minorSearch(BodyIndex bodyIndex, double longitude, double T, int orbMinutes,
                        bool allNatures) {
  static const auto orders = [] {
    std::array<std::vector<int>, 1u << kMinorGroupCount> all;
    for (unsigned groups = 0; groups < all.size(); ++groups) all[groups] = minorTestOrder(groups);
    return all;
  }();
  Nearest nearest;
  const double orb = orbMinutes / 60.0;
  for (int i : orders[minorGroupsSearched(bodyIndex, allNatures)])
    nearest.test(starLongitude(kMinorStars[i].l0, T), orb, longitude, minorLabels()[i]);
  return nearest.result();
}

}  // namespace

std::string FixedStarNear(const StarOrbs& orbs, BodyIndex /*bodyIndex*/, double longitude, double T) {
  Nearest nearest;
  const double orb = orbs.majorMinutes / 60.0;
  for (int i = 0; i < kMajorCount; ++i)
    nearest.test(starLongitude(kMajorStars[i].l0, T), orb, longitude, majorLabels()[i]);
  return nearest.result();
}

std::string MinorFixedStarNear(const StarOrbs& orbs, BodyIndex bodyIndex, double longitude, double T) {
  return minorSearch(bodyIndex, longitude, T, orbs.minorMinutes, true);
}

char PlanetStarMark(BodyIndex bodyIndex, double longitude, double T) {
  char mark = ' ';
  // Minor stars of the body's own nature within a quarter degree, whatever the user's orb.
  if (bodyIndex < body::Uranus && !minorSearch(bodyIndex, longitude, T, kMarkOrbMinutes, false).empty())
    mark = '*';
  // Major stars of the body's nature, within half a degree of the star's longitude
  // less half a degree.
  const bool planet = bodyIndex == body::Sun || bodyIndex == body::Moon || (bodyIndex >= body::Mercury && bodyIndex <= body::Saturn);
  if (planet) {
    const unsigned nature = 1u << bodyIndex.value;
    for (const auto& star : kMajorStars) {
      double lambda = star.l0 + kPrecessionPerCentury * T;
      if ((star.natures & nature) && !farOutside(longitude, lambda, 0.8, 0.2) &&
          insideWindow(longitude, lambda - 0.8, lambda + 0.2))
        mark = '*';
    }
  }
  return mark;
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
  // The sine and cosine of each star's latitude.
  static const auto latitudes = [] {
    std::array<std::pair<double, double>, kMajorCount> out{};
    for (int i = 0; i < kMajorCount; ++i)
      out[i] = {SinDeg(kMajorStars[i].latitude), CosDeg(kMajorStars[i].latitude)};
    return out;
  }();
  const AscensionFrame frame(ChartObliquity(T), place);
  const double orb = orbs.majorMinutes / 60.0;
  auto parts = [&](double lon, int row) {
    return PlacidusAscensionParts(frame, lon, latitudes[row].first, latitudes[row].second);
  };
  // Mode 0 the Midheaven on the circle of right ascension, mode 1 the Ascendant on the
  // circle of oblique ascension: both take the same parts of a star's window.
  struct Search {
    double angle;
    int circle;
    double best = 179.0;
    int found = -1;
  };
  std::array<Search, 2> searches{};
  for (int mode = 0; mode < 2; ++mode) {
    searches[mode].angle = Norm360(armc + 90.0 * mode);
    searches[mode].circle = 10 - 9 * mode;
  }

  for (int row : order) {
    const stars::MajorStar& star = kMajorStars[row];
    if (star.latitude == stars::kNoLatitude) continue;
    double lambda = starLongitude(star.l0, T);
    const AscensionParts lowParts = parts(lambda - orb, row), highParts = parts(lambda + orb, row);
    std::optional<AscensionParts> centreParts;
    for (Search& search : searches) {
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

std::string RisingCulminatingStars(const StarOrbs& orbs, int mode, const EarthPlace& place,
                                   double T, double armc) {
  return StarsOnTheAngles(orbs, place, T, armc)[mode == 0 ? 0 : 1];
}

}  // namespace vm
