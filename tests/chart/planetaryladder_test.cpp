/*
 * Checks the seven planets' ladder as numbers and as an HTML page. The tests pass longitudes in a
 * fixed planet order, and the values come back sorted between 0 and 360, so neighbouring
 * differences are the zones. Page tests build their input through one helper and search the
 * resulting text for fragments, so a change of markup or spacing breaks them even when the numbers
 * hold.
 */
#include "chart/planetaryladder.h"

#include "core/cp1251.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// The name and place must not contain the words the tests search for, or the check that "гороскоп"
// is absent would fail.
LadderInput ladder(std::array<double, 7> planets, bool houses) {
  LadderInput in;
  in.chart.name = Ru("Лестница");
  in.chart.moment.day = 5, in.chart.moment.month = 7, in.chart.moment.year = 2001, in.chart.moment.hour = 8, in.chart.moment.minute = 3;
  in.chart.coordinates.latDeg = 55, in.chart.coordinates.latMin = 45, in.chart.coordinates.lonDeg = 37, in.chart.coordinates.lonMin = 37;
  in.chart.place = Ru("Москва");
  in.planets = planets;
  // Set even without houses; only hasHouses decides whether the second block appears.
  in.ascendant = 100;
  in.hasHouses = houses;
  return in;
}

// Resumes one character after each hit, so overlapping occurrences count too.
size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(PlanetaryLadder, ZonesBetweenThePlanetsInZodiacOrder) {
  const std::array<double, 7> planets{40, 10, 200, 20, 300, 80, 160};
  const std::array<double, 9> e = LadderValues(planets);
  // Sorted, the longitudes are 10, 20, 40, 80, 160, 200, 300; with 0 and 360 as ends the eight
  // zones add up to 360.
  const double zones[8] = {10, 10, 20, 40, 80, 40, 100, 60};
  for (int n = 1; n <= 8; ++n) EXPECT_DOUBLE_EQ(e[n] - e[n - 1], zones[n - 1]) << n;
  EXPECT_EQ(LadderImageName(planets, 10), "lun");
  EXPECT_EQ(LadderImageName(planets, 360), "00");
  const std::string page = PlanetaryLadderPage(ladder(planets, false));
  EXPECT_NE(page.find("&nbsp;60&deg;00'00\""), std::string::npos);  // zone 8 to 360
  EXPECT_NE(page.find("<tr bgcolor=#eeeeee><td align=center>8</td><td><img src=\"image/00.gif\">"),
            std::string::npos);
  EXPECT_EQ(page.find(Ru("гороскоп")), std::string::npos);  // no houses: one block
  EXPECT_NE(page.find(Ru("космограмма")), std::string::npos);
  EXPECT_NE(page.find(Ru("55°45'с - 37°37'в &nbsp;Москва")), std::string::npos);
  // The day stands unpadded, the month takes two digits and the hour is filled with a blank.
  EXPECT_NE(page.find("5.07.2001&nbsp; 8:03:00 GMT"), std::string::npos);
}

TEST(PlanetaryLadder, WithHousesASecondBlockCountsFromTheAscendant) {
  const std::string page = PlanetaryLadderPage(ladder({40, 10, 200, 20, 300, 80, 160}, true));
  EXPECT_NE(page.find(Ru("гороскоп")), std::string::npos);
  EXPECT_EQ(Count(page, "<table border=1"), 2u);
}

TEST(PlanetaryLadder, EqualLongitudesShowTheLaterPlanetAndAnEmptyZone) {
  const std::array<double, 7> planets{50, 50, 100, 150, 200, 250, 300};
  // The first two planets both stand at 50 and the second one's image wins, so the first one's
  // appears nowhere on the page.
  EXPECT_EQ(LadderImageName(planets, 50), "lun");
  EXPECT_EQ(LadderArcText(0), "&nbsp;&nbsp;0&deg;00'00\"");
  const std::string page = PlanetaryLadderPage(ladder(planets, false));
  EXPECT_EQ(Count(page, "image/sun.gif"), 0u);
}

// A name or place typed with markup characters is shown as typed, not read as markup.
TEST(PlanetaryLadder, NameAndPlaceAreShownNotObeyed) {
  LadderInput in = ladder({40, 10, 200, 20, 300, 80, 160}, false);
  in.chart.name = Ru("<b>Иванов & Ко</b>");
  in.chart.place = Ru("Москва \"<i>\"");
  const std::string page = PlanetaryLadderPage(in);
  EXPECT_NE(page.find(Ru("&lt;b&gt;Иванов &amp; Ко&lt;/b&gt;")), std::string::npos);
  EXPECT_NE(page.find(Ru("Москва &quot;&lt;i&gt;&quot;")), std::string::npos);
  // Searches the whole page, so the page's own markup must not use this tag either.
  EXPECT_EQ(page.find("<i>"), std::string::npos);
}

TEST(PlanetaryLadder, ArcTextFillsDegreesAndCapsSeconds) {
  EXPECT_EQ(LadderArcText(5 + 7 / 60.0 + 3 / 3600.0), "&nbsp;&nbsp;5&deg;07'03\"");
  EXPECT_EQ(LadderArcText(123.5), "123&deg;30'00\"");
  // Rounding 59.9996 seconds would give 60; the text must stay at 59 without carrying into 13
  // degrees.
  EXPECT_EQ(LadderArcText(12.9999999), "&nbsp;12&deg;59'59\"");
}

}  // namespace
}  // namespace vm
