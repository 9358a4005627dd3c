// A birth time entered 32 minutes late (06:12 for a true 05:40 UT), beyond the range the
// search walks: the search scores the band beyond the range as well and names the better
// pair it finds there, with the birth time it gives. The arc tables are designed as the
// stages write them: every event holds its arcs of the true time, 8.0° of RAMC before the
// entered one, and a few arcs of its own elsewhere; the range's tables keep only the arcs
// within their windows, the band's tables those of an uncertainty 20 minutes wider.
#include "rectify/arctables.h"
#include "rectify/arcwriters.h"
#include "rectify/correctedtime.h"
#include "rectify/offsetsearch.h"
#include "rectify/searchvariant.h"

#include "core/timebase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vm {
namespace {

const CivilMoment kEntered{10, 3, 1962, 6, 12, 0};
constexpr double kTrue = -8.04;  // an arc that cuts to -8.0°: 32 minutes of birth time

// One event as the stages leave it: its kind and its arcs (directions by aspect, which the
// stages write without the neighbours of a conjunction).
struct DesignedEvent {
  int kind;
  std::vector<double> arcs;
};

// Equatorial events: a marriage, studies and an illness. The first and the last also have a
// direction of their own at -4.3° (06:12 less 17 min 12 s is 05:54:48), which falls inside
// the range.
const std::vector<DesignedEvent> kEquatorial = {{1, {kTrue, -4.34}}, {4, {kTrue, 2.61}}, {6, {kTrue, -4.34}}};
// Natal-solar events known to the hour: the mother's birth and a wedding.
const std::vector<DesignedEvent> kNatalSolar = {{1, {kTrue}}, {34, {kTrue, 3.3}}};

// The rows of a table set for an uncertainty: the arcs inside the stages' windows.
ArcTableSet tablesFor(int uncertainty) {
  ArcTableSet t;
  const double equatorialWindow = uncertainty / 4.0 + 6, natalWindow = NatalArcWindow(uncertainty);
  auto row = [](int kind, const std::vector<double>& arcs, double window) {
    std::vector<std::string> lines{std::to_string(kind)};
    for (double a : arcs)
      if (std::fabs(a) < window) lines.push_back(ArcTableReal(a));
    return ArcTableRowOfLines(lines);
  };
  for (size_t i = 0; i < kEquatorial.size(); ++i)
    t.tables[1][i] = row(kEquatorial[i].kind, kEquatorial[i].arcs, equatorialWindow);
  for (size_t i = 0; i < kNatalSolar.size(); ++i)
    t.tables[3][i] = row(kNatalSolar[i].kind, kNatalSolar[i].arcs, natalWindow);
  return t;
}

SearchChart designedChart() {
  SearchChart c;
  c.T = JulianCenturiesET(kEntered.day, kEntered.month, kEntered.year, kEntered.hour, kEntered.minute, 0);
  c.armc = 298.4;
  c.birthPlace = EarthPlace{55, 45};
  for (BodyIndex b : body::Planets()) c.bodies[b] = 29.0 * b.value;
  return c;
}

std::string timeOf(const RatedOffsets& r) {
  const auto m = SearchCorrectedMoment(kEntered, static_cast<int>(std::nearbyint(r.natal * 10)));
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", m->hour, m->minute, m->second);
  return text;
}

TEST(SearchBand, ATrueTimeBeyondTheRangeIsFoundInTheBandAndNamed) {
  const int E = static_cast<int>(kEquatorial.size()), M = static_cast<int>(kNatalSolar.size());
  const struct {
    int uncertainty;
    const char* inRange;  // the best time within the range
  } cases[] = {{0, "05:54:48"}, {10, "05:42:00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uncertainty);
    const ArcTableSet range = tablesFor(c.uncertainty), band = tablesFor(c.uncertainty + kBandMinutes);
    // Without the band the range's best is all there is: within ±20 minutes it lies off the
    // edge and nothing would be said; within ±30 minutes it is the edge.
    OffsetSearch alone(range, E, M, designedChart(), c.uncertainty);
    while (alone.step()) {
    }
    EXPECT_EQ(timeOf(alone.ratings()[0]), c.inRange);
    EXPECT_EQ(SearchEdgeWarning(alone.ratings()[0], c.uncertainty).empty(), c.uncertainty == 0);
    EXPECT_FALSE(alone.betterOutside());

    OffsetSearch search(range, E, M, designedChart(), c.uncertainty, &band);
    int steps = 1;
    while (search.step()) ++steps;
    const int L = OffsetSearchLimit(c.uncertainty);
    EXPECT_EQ(steps, (2 * L + 1) + (2 * (L + kBandTenths) + 1));
    EXPECT_EQ(search.progressPercent(), 100);
    EXPECT_EQ(search.ratings(), alone.ratings());  // the variants stay those of the range
    const auto outside = search.betterOutside();
    ASSERT_TRUE(outside);
    EXPECT_NEAR(outside->natal, -8.0, 1e-9);
    EXPECT_EQ(timeOf(*outside), "05:40:00");
    const std::string text = SearchOutsideWarning(*outside, c.uncertainty, kEntered).utf8();
    EXPECT_NE(text.find("смещение -8,0° RAMC, время рождения 05:40:00 GMT 10.03.1962"), std::string::npos) << text;
  }
}

// The true time within the range: the band finds nothing better, and nothing is said.
TEST(SearchBand, ATrueTimeWithinTheRangeLeavesTheBandSilent) {
  const ArcTableSet range = tablesFor(30), band = tablesFor(30 + kBandMinutes);
  OffsetSearch search(range, 3, 2, designedChart(), 30, &band);  // 06:12 ± 50 minutes
  while (search.step()) {
  }
  EXPECT_EQ(timeOf(search.ratings()[0]), "05:40:00");
  EXPECT_FALSE(search.betterOutside());
}

}  // namespace
}  // namespace vm
