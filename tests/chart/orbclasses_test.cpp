// The orb-table row of every point of the aspect search and of the moving charts: rows 1..17
// of the settings files are the Sun and Moon, Mercury to Mars, Jupiter, Saturn, Uranus to
// Pluto, Chiron, the asteroids, Proserpina, the nodes, the Black Moon, Selena, the
// Ascendant, the Descendant, the MC, the IC, the other cusps and the Part of Fortune.
#include "chart/aspectslots.h"
#include "chart/orbclasses.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(OrbClasses, EveryPointOfTheAspectSearchTakesItsRow) {
  struct Case {
    int point, position, row;
  };
  const Case cases[] = {
      {1, 1, 1},
      {2, 2, 1},
      {3, 1, 9},
      {4, 2, 9},
      {5, 1, 2},
      {7, 1, 2},
      {8, 1, 3},
      {9, 1, 4},
      {10, 1, 5},
      {12, 2, 5},
      {0, 1, 6},
      {-1, 1, 7},
      {-4, 2, 7},
      {-7, 1, 8},
      {-6, 1, 10},
      {-5, 1, 11},
      {13, 1, 12},  // the Ascendant as first point
      {13, 2, 17},  // the Part of Fortune as second point
      {14, 1, 14},
      {15, 1, 13},
      {16, 2, 15},
      {17, 1, 16},
      {24, 1, 16},
      {25, 1, 17},  // the Part of Fortune as first point
      {26, 1, 0},
      {-8, 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(OrbClass(c.point, c.position), c.row) << c.point << "/" << c.position;
}

TEST(OrbClasses, TheMovingChartsClassTheirPlanetsInRowsOfTheirOwn) {
  struct Case {
    int point, row;
  };
  const Case cases[] = {
      {1, 1},
      {2, 2},
      {5, 3},
      {7, 3},
      {8, 4},
      {9, 4},
      {10, 5},
      {12, 5},
      {99, 5},  // the life point
      {3, 9},
      {4, 9},
      {0, 6},
      {-7, 8},  // the nodes, Chiron and Proserpina as in the radix
      {71, 12},
      {74, 15},
      {77, 13},
      {80, 14},
      {72, 16},
      {82, 16},  // the moving cusps
      {83, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MovingOrbClass(c.point, 1), c.row) << c.point;
}

}  // namespace
}  // namespace vm
