#include "core/aspects.h"
#include "core/optionfiles.h"
#include "core/bodies.h"
#include "core/timebase.h"
#include "forecast/longterm/housesignificance.h"
#include "forecast/longterm/monthtechniques.h"
#include "longtermfixture.h"

#include <algorithm>
#include <set>
#include <gtest/gtest.h>
#include <swephexp.h>

#include "tests/support/moonevents.h"

namespace vm {
namespace {

class MonthTechniquesTest : public fixture::LongTermFolderTest {
 protected:
  void SetUp() override {
    LongTermFolderTest::SetUp();
    s = fixedState(NormalisedPeriod(1, 2023, 12, 2023));
  }
  static bool has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static int count(const Lines& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  LongTermForecastState s;
};

TEST_F(MonthTechniquesTest, SunSemiSquareToItselfBecomesExact) {
  const MonthBounds b = MonthBoundsOf(3, 2025);
  const double e = (b.start - s.birthT) / 365.25;
  const double now = EphemerisLongitude(body::Sun, s.birthT + e);
  const double later = EphemerisLongitude(body::Sun, s.birthT + (b.end - s.birthT) / 365.25);
  // Exact during the month: the line begins with "=".
  s.longitudes[body::Sun] = Norm360((now + later) / 2 - 45);
  EXPECT_TRUE(has(ProgressionLines(s, 3, 2025), "=[ \xD7 ["));
  // Within the orb of 38' but not reached this month: "P".
  s.longitudes[body::Sun] = Norm360(now - 45 + 0.3);
  const Lines within = ProgressionLines(s, 3, 2025);
  EXPECT_TRUE(has(within, "P[ \xD7 ["));
  for (const std::string& l : within) {
    EXPECT_LE(l.size(), 10u);
    EXPECT_NE(l.substr(l.size() - 2), " -") << l;
  }
  // Outside the orb: nothing.
  s.longitudes[body::Sun] = Norm360(now - 45 + 1.0);
  EXPECT_FALSE(has(ProgressionLines(s, 3, 2025), "P[ \xD7 ["));
}

// The progressed Sun, Moon, Mercury, Venus and Mars of every month of twenty years stand
// where the library puts them (a day a year after birth, from the first of the month, and
// from the first of the next month for "exact"): a month's lines are the aspects within the
// progression orbs of the natal points (the Ascendant and MC of cusp set B), each marked "="
// where it becomes exact during this calendar month; an aspect within a thousandth of a
// degree of its orb's edge is left out.
TEST_F(MonthTechniquesTest, ProgressedBodiesStandWhereTheLibraryPutsThem) {
  const double birthJd = testsupport::JulianDayUt(15, 6, 1980, 8.5);  // the fixed chart
  const int kBodies[] = {SE_SUN, SE_MOON, 0, 0, SE_MERCURY, SE_VENUS, SE_MARS};  // by point number
  auto library = [&](int planet, double jd) {
    double x[6] = {};
    char error[AS_MAXCH] = {};
    swe_calc_ut(jd, kBodies[planet - 1], SEFLG_SWIEPH, x, error);
    return x[0];
  };
  auto orbOf = [&](int planet, int natal, int angle) {
    const int row = natal == 13 ? 12 : natal == 14 ? 14 : planet == 1 ? 1 : planet == 2 ? 2 : 3;
    return std::abs(s.progressionOrbs.at(row, AspectSlotOfAngle(angle))) / 60.0;
  };
  auto label = [](int natal) { return natal == 13 ? std::string("A\xE5") : natal == 14 ? std::string("MC") : std::string(1, PlanetGlyph(BodyIndex(natal))); };
  s.options[LongTermOption::JupiterProgressions] = false;
  s.options[LongTermOption::SaturnProgressions] = false;
  s.options[LongTermOption::ConverseProgressions] = false;
  int hits = 0, exact = 0;
  for (int year = 2000; year < 2020; ++year)
    for (int month = 1; month <= 12; ++month) {
      const double start = testsupport::JulianDayUt(1, month, year);
      const double end = testsupport::JulianDayUt(1, month % 12 + 1, year + month / 12);
      const double progressed = birthJd + (start - birthJd) / 365.25, later = birthJd + (end - birthJd) / 365.25;
      std::multiset<std::string> want, unsure;
      auto consider = [&](int planet, int natal, int angle) {
        const double n = natal == 13 ? s.cuspsB[1] : natal == 14 ? s.cuspsB[10] : s.longitudes[BodyIndex(natal)];
        const double orb = orbOf(planet, natal, angle);
        for (int side : {1, -1}) {
          if (side < 0 && (angle == 0 || angle == 180)) break;
          const double now = Norm180(library(planet, progressed) - side * angle - n);
          const double then = Norm180(library(planet, later) - side * angle - n);
          const std::string tail = std::string(1, PlanetGlyph(BodyIndex(planet))) + " " + AspectGlyphOfAngle(angle) + " " + label(natal);
          if (std::fabs(std::fabs(now) - orb) < 0.001) {
            unsure.insert(tail);
          } else if (std::fabs(now) < orb) {
            want.insert((now * then < 0 ? "=" : "P") + tail);
          }
        }
      };
      for (int planet : {1, 5, 6, 7}) {
        for (int natal = 1; natal <= 14; ++natal) consider(planet, natal, 0);
        consider(planet, planet, 45);
        for (int natal : {1, 2, 5, 6, 7, 8, 9, 10, 11, 12})
          for (int angle : {60, 90, 120, 180}) consider(planet, natal, angle);
      }
      for (int natal = 1; natal <= 14; ++natal) consider(2, natal, 0);
      for (int angle : {60, 90, 120, 180}) consider(2, 2, angle);
      std::multiset<std::string> got;
      for (const std::string& line : ProgressionLines(s, month, year))
        if (!unsure.count(line.substr(1))) got.insert(line);
      EXPECT_EQ(got, want) << month << "." << year;
      hits += static_cast<int>(want.size());
      for (const std::string& w : want) exact += w[0] == '=';
    }
  EXPECT_GT(hits, 500);
  EXPECT_GT(exact, 10);
}

TEST_F(MonthTechniquesTest, ConverseProgressionsOnlyWhenTicked) {
  const MonthBounds b = MonthBoundsOf(3, 2025);
  const double e = (b.start - s.birthT) / 365.25;
  s.longitudes[body::Sun] = EphemerisLongitude(body::Sun, s.birthT - e) - 45 + 0.2;
  EXPECT_FALSE(has(ProgressionLines(s, 3, 2025), "P[ \xD7 [ -"));
  s.options[LongTermOption::ConverseProgressions] = true;
  EXPECT_TRUE(has(ProgressionLines(s, 3, 2025), "P[ \xD7 [ -"));
}

TEST_F(MonthTechniquesTest, ConjunctionDirectionWritesOneLine) {
  const MonthBounds b = MonthBoundsOf(6, 2024);
  const double arcMid = ((b.start + b.end) / 2 - s.birthT) * 100;
  s.longitudes[body::Pluto] = Norm360(s.longitudes[body::Jupiter] + arcMid);  // directed Jupiter meets natal Pluto
  EXPECT_EQ(count(DegreeDirectionLines(s, 6, 2024), "Gj \xCA w"), 1);
  EXPECT_EQ(count(DegreeDirectionLines(s, 7, 2024), "Gj \xCA w"), 0);
  // A square is crossed on one side only, and its line names the cusps by their labels.
  s.cuspsB[10] = Norm360(s.longitudes[body::Jupiter] + arcMid + 90);
  EXPECT_EQ(count(DegreeDirectionLines(s, 6, 2024), "Gj \xCD MC"), 1);
}

TEST_F(MonthTechniquesTest, SolarArcDirection) {
  const MonthBounds b = MonthBoundsOf(6, 2024);
  const double sun = s.longitudes[body::Sun];
  const double mid = (b.start + b.end) / 2;
  const double arc = Norm180(EphemerisLongitude(body::Sun, s.birthT + (mid - s.birthT) / 365.25) - sun);
  s.longitudes[body::Neptune] = Norm360(s.longitudes[body::Moon] + arc + 120);
  EXPECT_EQ(count(SolarArcDirectionLines(s, 6, 2024), "S_ \xCF r"), 1);
}

TEST_F(MonthTechniquesTest, ProfectionsOfALeapFebruary) {
  // Every planet in one place and the profection arc passing a whole circle in February
  // 2024: all 144 pairs meet on the same day; 49 first ones and the last are kept.
  const MonthBounds b = MonthBoundsOf(2, 2024);
  s.birthT = b.start - 359.0 / 3000;
  for (BodyIndex p : body::Planets()) s.longitudes[p] = 100;
  const Lines lines = ProfectionLines(s, 2, 2024);
  ASSERT_EQ(lines.size(), 50u);
  const double span = (b.end - b.start) * 3000;
  const int day = static_cast<int>(29 * 1.0 / (1.0 + (span - 1.0))) + 1;
  EXPECT_EQ(lines[0], "F[ \xCA [ =" + std::to_string(day));
  EXPECT_EQ(lines[1], "F[ \xCA _ =" + std::to_string(day));
  EXPECT_EQ(lines[48], "F` \xCA [ =" + std::to_string(day));  // the 49th: Mercury to the Sun
  EXPECT_EQ(lines[49], "Fw \xCA w =" + std::to_string(day));
}

TEST_F(MonthTechniquesTest, ProfectionsSortedByDayWithinTheMonth) {
  const MonthBounds b = MonthBoundsOf(2, 2024);
  s.birthT = b.start - 359.0 / 3000;
  // Two pairs meeting late and early in the month: written by day, not by planet.
  for (BodyIndex p : body::Planets()) s.longitudes[p] = 30.0 * p.value + 7;
  s.longitudes[body::Sun] = 200;
  s.longitudes[body::Moon] = 201.2;   // the Sun reaches the Moon late in the month
  s.longitudes[body::Pluto] = 199.1;  // and Pluto early
  const Lines lines = ProfectionLines(s, 2, 2024);
  std::vector<int> days;
  for (const std::string& l : lines) days.push_back(std::stoi(l.substr(l.find('=') + 1)));
  EXPECT_TRUE(std::is_sorted(days.begin(), days.end()));
  EXPECT_LE(days.back(), 29);
  const auto moon = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("F[ \xCA _", 0) == 0; });
  const auto pluto = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("F[ \xCA w", 0) == 0; });
  ASSERT_NE(moon, lines.end());
  ASSERT_NE(pluto, lines.end());
  EXPECT_LT(pluto - lines.begin(), moon - lines.begin());
}

TEST_F(MonthTechniquesTest, JupiterConjunctionOnTheSeventeenth) {
  s.longitudes[body::Sun] = EphemerisLongitude(body::Jupiter, JulianCenturiesET(17, 3, 2023, 12, 0, 0));
  EXPECT_TRUE(has(TransitLines(s, 3, 2023), "Tj \xCA [ =17"));
}

TEST_F(MonthTechniquesTest, SaturnWithinOrbAndExactOnly) {
  // Saturn moves forward through March 2023, away from a Sun 0.6 degrees behind it.
  s.longitudes[body::Sun] = EphemerisLongitude(body::Saturn, JulianCenturiesET(1, 3, 2023, 0, 0, 0)) - 0.6;
  s.longitudes[body::Moon] = EphemerisLongitude(body::Jupiter, JulianCenturiesET(17, 3, 2023, 12, 0, 0));
  const Lines lines = TransitLines(s, 3, 2023);
  EXPECT_TRUE(has(lines, "Tm \xCA [  1\xB0"));
  EXPECT_TRUE(has(lines, "Tj \xCA _ =17"));
  s.options[LongTermOption::ExactTransitsOnly] = true;
  const Lines exact = TransitLines(s, 3, 2023);
  EXPECT_FALSE(has(exact, "Tm \xCA [  1\xB0"));
  EXPECT_TRUE(has(exact, "Tj \xCA _ =17"));
  for (const std::string& l : exact)
    EXPECT_TRUE(l.find(" =") != std::string::npos || l.find("  0\xB0") != std::string::npos ||
                l.find('\xB0') == std::string::npos)
        << l;
}

TEST_F(MonthTechniquesTest, ThirdCategoryTransits) {
  const double saturn = EphemerisLongitude(body::Saturn, JulianCenturiesET(15, 3, 2023, 12, 0, 0));
  s.longitudes[body::Sun] = Norm360(saturn - 90);
  s.longitudes[body::Saturn] = Norm360(saturn + 90);
  Lines lines = TransitLines(s, 3, 2023);
  EXPECT_FALSE(has(lines, "Tm \xCD [ =15") || has(lines, "Tm \xCD [ =16"));
  EXPECT_TRUE(has(lines, "Tm \xCD m =15") || has(lines, "Tm \xCD m =16"));
  s.options[LongTermOption::ThirdCategoryTransits] = true;
  lines = TransitLines(s, 3, 2023);
  EXPECT_TRUE(has(lines, "Tm \xCD [ =15") || has(lines, "Tm \xCD [ =16"));
}

// The program folder as shipped (and one without CONT-L) shows the transits an astrologer
// looks for first, those of the third category: Saturn square the Sun, Jupiter square the
// Moon.
TEST_F(MonthTechniquesTest, ShippedOptionsShowJupiterAndSaturnToTheLights) {
  folder_.copyShipped({"CONT-L"});
  FolderOptionFiles folderOptions;
  s.options = ReadLongTermOptions(folderOptions);
  EXPECT_TRUE(s.options[LongTermOption::ThirdCategoryTransits]);
  const double saturn = EphemerisLongitude(body::Saturn, JulianCenturiesET(15, 3, 2023, 12, 0, 0));
  const double jupiter = EphemerisLongitude(body::Jupiter, JulianCenturiesET(17, 3, 2023, 12, 0, 0));
  s.longitudes[body::Sun] = Norm360(saturn - 90);
  s.longitudes[body::Moon] = Norm360(jupiter + 90);
  const Lines lines = TransitLines(s, 3, 2023);
  auto onDay = [&](const std::string& head, int from, int to) {
    for (int d = from; d <= to; ++d)
      if (has(lines, head + " =" + std::to_string(d))) return true;
    return false;
  };
  EXPECT_TRUE(onDay("Tm \xCD [", 15, 16));
  EXPECT_TRUE(onDay("Tj \xCD _", 16, 18));
  std::filesystem::remove(root_ / "CONT-L");
  EXPECT_EQ(ReadLongTermOptions(folderOptions), s.options);
}

// The labels of the natal points met by a conjunction of the transiting glyph.
std::set<std::string> conjunctionLabels(const Lines& lines, char transiting) {
  const std::string head = std::string("T") + transiting + " \xCA ";
  std::set<std::string> labels;
  for (const std::string& l : lines)
    if (l.rfind(head, 0) == 0) labels.insert(l.substr(head.size(), l.find(' ', head.size()) - head.size()));
  return labels;
}

OrbTable orbsOfRows(std::initializer_list<int> rows) {
  OrbTable t;
  for (int row : rows)
    for (int slot = 1; slot <= OrbTable::kSlots; ++slot) t.at(row, slot) = 120;
  return t;
}

// Every natal point (the planets, Chiron, cusps 1..12 of set C) half a degree behind a
// longitude.
void placeEveryNatalPoint(LongTermForecastState& s, double longitude) {
  s.longitudes.fill(Norm360(longitude - 0.5));
  s.longitudes[body::Chiron] = Norm360(longitude - 0.5);
  s.cuspsC.fill(Norm360(longitude - 0.5));
}

// A transit needs the orbs of both the transiting body's class and the natal point's: with
// Jupiter's row and one other row open, Jupiter meets its own place and the natal points of
// that other class only. The orb classes: 1 the Sun and the Moon, 2 Mercury .. Mars,
// 3 Jupiter, 4 Saturn, 5 Uranus .. Pluto, 6 Chiron, 9 the nodes, 12 Ascendant,
// 13 Descendant, 14 MC, 15 IC, 16 the other cusps.
TEST_F(MonthTechniquesTest, TransitsReadTheRowOfTheNatalPointsClass) {
  s.options = {};
  s.options[LongTermOption::TransitsOverCusps] = true;
  s.options[LongTermOption::TransitsOverChiron] = true;
  placeEveryNatalPoint(s, LibraryEphemeris().longitude(LibraryBody::Jupiter, MonthBoundsOf(3, 2023).start));
  const std::pair<int, std::set<std::string>> cases[] = {
      {1, {"[", "_"}},
      {2, {"`", "b", "f"}},
      {3, {}},
      {4, {"m"}},
      {5, {"o", "r", "w"}},
      {6, {"x"}},
      {7, {}},
      {9, {"\x94", "\x96"}},
      {12, {"A\xE5"}},
      {13, {"D\xE5"}},
      {14, {"MC"}},
      {15, {"IC"}},
      {16, {"II", "III", "V", "VI", "VIII", "IX", "XI", "XII"}},
  };
  for (const auto& [row, natal] : cases) {
    s.transitOrbs = orbsOfRows({3, row});
    std::set<std::string> expected = natal;
    expected.insert("j");
    EXPECT_EQ(conjunctionLabels(TransitLines(s, 3, 2023), 'j'), expected) << "row " << row;
  }
}

// The transiting body reads its own class: with its row and the lights' open it meets the
// natal Sun; with every row but its own open it shows nothing.
TEST_F(MonthTechniquesTest, TransitsReadTheRowOfTheTransitingBodysClass) {
  s.options = {};
  s.options[LongTermOption::ChironTransits] = true;
  struct Case {
    LibraryBody body;
    char glyph;
    int row;
  };
  const Case cases[] = {{LibraryBody::TrueNode, '\x94', 9}, {LibraryBody::SouthNode, '\x96', 9}, {LibraryBody::Jupiter, 'j', 3}, {LibraryBody::Saturn, 'm', 4}, {LibraryBody::Uranus, 'o', 5}, {LibraryBody::Neptune, 'r', 5}, {LibraryBody::Pluto, 'w', 5}, {LibraryBody::Chiron, 'x', 6}};
  for (const Case& k : cases) {
    placeEveryNatalPoint(s, LibraryEphemeris().longitude(k.body, MonthBoundsOf(3, 2023).start));
    s.transitOrbs = orbsOfRows({1, k.row});
    EXPECT_EQ(conjunctionLabels(TransitLines(s, 3, 2023), k.glyph).count("["), 1u) << k.glyph;
    for (int row = 1; row <= OrbTable::kClasses; ++row)
      for (int slot = 1; slot <= OrbTable::kSlots; ++slot) s.transitOrbs.at(row, slot) = row == k.row ? 0 : 120;
    for (const std::string& l : TransitLines(s, 3, 2023)) EXPECT_NE(l.rfind(std::string("T") + k.glyph + " ", 0), 0u) << l;
  }
}

TEST_F(MonthTechniquesTest, Stations) {
  // Mars turned direct on 12 January 2023 near 8 Gemini and stayed by it for weeks.
  s.longitudes[body::Sun] = EphemerisLongitude(body::Mars, JulianCenturiesET(12, 1, 2023, 0, 0, 0));
  EXPECT_TRUE(has(TransitLines(s, 1, 2023), "Tf \xCA ["));
  // In a month of fast direct motion there is no station.
  s.longitudes[body::Sun] = EphemerisLongitude(body::Mercury, JulianCenturiesET(15, 11, 2023, 0, 0, 0));
  for (const std::string& l : TransitLines(s, 11, 2023)) EXPECT_NE(l.rfind("T`", 0), 0u) << l;
}

}  // namespace
}  // namespace vm
