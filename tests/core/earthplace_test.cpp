#include "core/earthplace.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// Each row: the file's unsigned parts with their letters, the signed place they stand for,
// its decimal degrees worked out by hand, and the letters written back.
TEST(EarthPlace, ConvertsBetweenHemisphereLettersAndSignedParts) {
  struct Case {
    int latD, latM;
    char latL;
    int lonD, lonM;
    char lonL;
    EarthPlace place;
    double lat, lon;
  };
  const Case cases[] = {
      {55, 45, kNorth, 37, 37, kEast, {55, 45, 37, 37}, 55.75, 37.0 + 37.0 / 60},  // Moscow
      {33, 52, kSouth, 151, 12, kEast, {-33, -52, 151, 12}, -(33.0 + 52.0 / 60), 151.2},
      {22, 54, kSouth, 43, 12, kWest, {-22, -54, -43, -12}, -22.9, -43.2},
      {40, 43, kNorth, 74, 0, kWest, {40, 43, -74, 0}, 40.0 + 43.0 / 60, -74.0},
      {0, 30, kSouth, 0, 15, kWest, {0, -30, 0, -15}, -0.5, -0.25},  // minutes only
      {0, 0, kSouth, 0, 0, kWest, {0, 0, 0, 0}, 0.0, 0.0},           // the zero place
      {90, 0, kNorth, 180, 0, kWest, {90, 0, -180, 0}, 90.0, -180.0},
  };
  for (const Case& c : cases) {
    const EarthPlace p = EarthPlace::fromHemispheres(c.latD, c.latM, c.latL, c.lonD, c.lonM, c.lonL);
    EXPECT_EQ(p, c.place) << c.latD << " " << c.lonD;
    EXPECT_DOUBLE_EQ(p.latitude(), c.lat) << c.latD;
    EXPECT_DOUBLE_EQ(p.longitude(), c.lon) << c.lonD;
    const bool zeroLat = c.latD == 0 && c.latM == 0, zeroLon = c.lonD == 0 && c.lonM == 0;
    EXPECT_EQ(p.latitudeLetter(), zeroLat ? kNorth : c.latL) << c.latD;  // zero reads north
    EXPECT_EQ(p.longitudeLetter(), zeroLon ? kEast : c.lonL) << c.lonD;
  }
}

TEST(EarthPlace, LettersOtherThanSouthAndWestReadAsNorthAndEast) {
  EXPECT_EQ(EarthPlace::fromHemispheres(10, 5, 'N', 20, 6, ' '), (EarthPlace{10, 5, 20, 6}));
}

}  // namespace
}  // namespace vm
