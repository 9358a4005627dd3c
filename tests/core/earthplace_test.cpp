#include "core/earthplace.h"
#include "core/cp1251.h"
#include "core/placetext.h"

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

// Each row: a place and its text with padded degrees and with plain ones, written out by
// hand.
TEST(EarthPlace, CoordinateTextPadsTheDegreesOrNotAndTakesTheHemisphereLetters) {
  struct Case {
    EarthPlace place;
    const char* padded;
    const char* plain;
  };
  const Case cases[] = {
      {{55, 45, 37, 37}, "55°45'с - 037°37'в", "55°45'с - 37°37'в"},
      {{-33, -52, 151, 12}, "33°52'ю - 151°12'в", "33°52'ю - 151°12'в"},
      {{5, 3, -4, -7}, "05°03'с - 004°07'з", "5°03'с - 4°07'з"},
      {{0, -30, 0, -15}, "00°30'ю - 000°15'з", "0°30'ю - 0°15'з"},
      {{0, 0, 0, 0}, "00°00'с - 000°00'в", "0°00'с - 0°00'в"},
      {{90, 0, -180, 0}, "90°00'с - 180°00'з", "90°00'с - 180°00'з"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaceText(c.place, " - "), Ru(c.padded)) << c.padded;
    EXPECT_EQ(PlaceText(c.place, " - ", DegreeWidth::Plain), Ru(c.plain)) << c.plain;
  }
  EXPECT_EQ(LatitudeText({-5, -3, 0, 0}), Ru("05°03'ю"));
  EXPECT_EQ(LongitudeText({0, 0, 37, 7}), Ru("037°07'в"));
}

}  // namespace
}  // namespace vm
