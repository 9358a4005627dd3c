#include "chart/catalogtables.h"

#include "chart/chartaccessors.h"
#include "chart/tablesearch.h"
#include "computefixture.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/textfile.h"
#include "core/angletext.h"
#include "core/timebase.h"
#include "core/utf8text.h"
#include "core/words.h"

#include <swephexp.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

namespace vm {
namespace {

class CatalogueTables : public fixture::ComputeFixture {
 protected:
  std::vector<std::string> shipped(const char* name) {
    return *ReadLines(shippedData() / name);
  }
  // The chart of the asteroid list's epoch, 17 October 2024, at noon.
  void atEpoch() {
    setChart(17, 10, 2024, 12, 0, 0, {55, 45, 37, 37}, HouseSystem::Placidus);
    ChartComputeInput in;
    in.mode.kind = ChartKind::Natal;
    in.callerMode = CallerMode::OpenChart;
    compute(in);
  }
};

// The position text of a longitude as the tables write it: degrees in the sign, the sign,
// minutes cut and seconds rounded (a half to the even second).
std::string positionText(double longitude) {
  const double within = std::fmod(longitude, 30.0);
  const int degrees = static_cast<int>(within);
  const double minutesExact = (within - degrees) * 60;
  const int minutes = static_cast<int>(minutesExact);
  int seconds = static_cast<int>(std::nearbyint((minutesExact - minutes) * 60));
  if (seconds == 60) seconds = 59;
  std::string sign;
  SignAbbrev(sign, longitude);
  char text[32];
  std::snprintf(text, sizeof text, "%02d %s %02d'%02d\"", degrees, sign.c_str(), minutes, seconds);
  return text;
}

// Таблицы › Астероиды for 15.12.2026 22:32 GMT: each body the ephemeris library has stands
// where the library puts it, to the second, and where the chart puts it; the library's
// answers are taken here straight from it.
TEST_F(CatalogueTables, AsteroidsTheLibraryHasStandWhereItAndTheChartPutThem) {
  setChart(15, 12, 2026, 22, 32, 0, {55, 45, 37, 37}, HouseSystem::Placidus);
  ChartComputeInput in;
  in.mode.kind = ChartKind::Natal;
  in.callerMode = CallerMode::OpenChart;
  compute(in);
  const CatalogueTable t = AsteroidTable(store(), shipped("ASTEROID.INI"));
  ASSERT_TRUE(t.badLines.empty());
  ASSERT_GE(t.shown.size(), 6u);
  EXPECT_EQ(t.shown.size(), 6u);  // no note: every shipped body is the library's
  EXPECT_EQ(t.searchForm, t.shown);

  const double jdUt = swe_julday(2026, 12, 15, 22 + 32 / 60.0, SE_GREG_CAL);
  const double jdEt = jdUt + swe_deltat(jdUt);
  const struct {
    const char* name;
    int library;
    std::optional<BodyIndex> chartBody;  // nothing for a body the chart does not show
  } cases[] = {{"Церера", SE_CERES, body::Ceres}, {"Паллада", SE_PALLAS, body::Pallas}, {"Юнона", SE_JUNO, body::Juno}, {"Веста", SE_VESTA, body::Vesta}, {"Хирон", SE_CHIRON, body::Chiron}, {"Фол", SE_PHOLUS, std::nullopt}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    double xx[6];
    char error[AS_MAXCH];
    ASSERT_GE(swe_calc(jdEt, cases[i].library, 0, xx, error), 0) << error;
    const std::string& row = t.shown[i];
    EXPECT_EQ(row.rfind(Ru(cases[i].name), 0), 0u) << Utf8FromCp1251(row).utf8();
    EXPECT_EQ(row.substr(21, 3), "   ");  // no mark: the library's position
    EXPECT_EQ(Utf8FromCp1251(row.substr(24, 13)).utf8(), Utf8FromCp1251(positionText(xx[0])).utf8());
    EXPECT_EQ(Utf8FromCp1251(row.substr(40, AngleTextDegMinNS(xx[1]).size())).utf8(), Utf8FromCp1251(AngleTextDegMinNS(xx[1])).utf8());
    if (cases[i].chartBody) {
      const double chart = ChartBodyLongitude(store(), *cases[i].chartBody);
      EXPECT_LT(AngularDistance(chart - xx[0]) * 3600, 0.5);
      EXPECT_EQ(positionText(chart), positionText(xx[0]));
    }
  }
  // Ceres as the issue's ephemeris gives it: 21°59'53" Cancer.
  EXPECT_EQ(Utf8FromCp1251(t.shown[0].substr(24, 13)).utf8(), "21 Рак 59'53\"");
  // The search reads the degrees, the sign and the minutes where they stood.
  const auto read = TableLineLongitude(PointTableKind::Asteroids, t.shown[0]);
  ASSERT_TRUE(read);
  EXPECT_NEAR(*read, 90 + 21 + 59 / 60.0, 1e-9);
}

// A body the library has no file for is placed by its orbital elements (here Ceres's own,
// under a number no file carries, near the elements' epoch: within 0.3° of the library's
// Ceres), marked after its number; the lines below the table say what the mark means.
TEST_F(CatalogueTables, ABodyTheLibraryLacksIsPlacedByItsElementsAndMarked) {
  atEpoch();
  const std::vector<std::string> ini = {
      "header", Ru("Церера 1,0,0,145.84924,73.28567,80.60042,10.58791,0.0791838,2.7666200,60600"),
      Ru("Проба 99999,0,0,145.84924,73.28567,80.60042,10.58791,0.0791838,2.7666200,60600")};
  const CatalogueTable t = AsteroidTable(store(), ini);
  ASSERT_TRUE(t.badLines.empty());
  ASSERT_EQ(t.shown.size(), 5u);
  EXPECT_EQ(t.shown[0].substr(16, 8), "    1   ");
  EXPECT_EQ(t.shown[1].substr(16, 8), "99999*  ");
  const auto library = TableLineLongitude(PointTableKind::Asteroids, t.shown[0]);
  const auto elements = TableLineLongitude(PointTableKind::Asteroids, t.shown[1]);
  ASSERT_TRUE(library && elements);
  EXPECT_LT(AngularDistance(*elements - *library), 0.3);
  EXPECT_NE(t.shown[1].substr(24, 13), t.shown[0].substr(24, 13)) << "worked out apart";
  EXPECT_EQ(t.shown[2], "");
  EXPECT_EQ(Utf8FromCp1251(t.shown[3]).utf8(), "* положение по элементам орбиты из ASTEROID.INI: в эфемеридах этого тела нет;");
  EXPECT_EQ(Utf8FromCp1251(t.shown[4]).utf8(), "  остальные положения взяты из эфемерид, как на карте.");
  // The note is no table line for the search.
  EXPECT_FALSE(TableLineLongitude(PointTableKind::Asteroids, t.shown[3]));
  EXPECT_EQ(AsteroidLibraryBody(5145), SE_PHOLUS);
  EXPECT_EQ(AsteroidLibraryBody(433), SE_AST_OFFSET + 433);
}

// A body placed by its elements is seen from the Earth at the library's distance of the Sun
// (asked of the library here), on twelve charts over the years 1..3000: a closed formula of the
// distance, 1e-5 AU off in places, moves some rows by a second.
TEST_F(CatalogueTables, ElementsAreSeenAtTheLibrarysDistanceOfTheSun) {
  const std::vector<std::string> ini = {
      "header", Ru("Проба 99999,0,0,145.84924,73.28567,80.60042,10.58791,0.0791838,2.7666200,60600")};
  int rows = 0;
  for (int year : {1, 300, 700, 1000, 1300, 1500, 1800, 2024, 2200, 2500, 2800, 3000})
    for (int month : {2, 9}) {
      SCOPED_TRACE(std::to_string(month) + "." + std::to_string(year));
      setChart(17, month, year, 12, 0, 0, {55, 45, 37, 37}, HouseSystem::Placidus);
      ChartComputeInput in;
      in.mode.kind = ChartKind::Natal;
      in.callerMode = CallerMode::OpenChart;
      compute(in);
      const CatalogueTable t = AsteroidTable(store(), ini);
      ASSERT_GE(t.shown.size(), 1u);
      const double jdUt = swe_julday(year, month, 17, 12, SE_GREG_CAL);
      double sun[6];
      char error[AS_MAXCH];
      ASSERT_GE(swe_calc(jdUt + swe_deltat(jdUt), SE_SUN, 0, sun, error), 0) << error;
      const double sinceEpoch = store().currentChartT - (2460600.5 - 2415020) / 36525;
      const double M = Norm360(sinceEpoch * 36000 / std::pow(2.76662, 1.5) + 145.84924);
      const OrbitPlace orbit = PlaceOnOrbit({0.0791838, 2.76662, 73.28567, 80.60042, 10.58791}, sinceEpoch, M,
                                            ChartBodyLongitude(store(), body::Sun), sun[2]);
      EXPECT_EQ(Utf8FromCp1251(t.shown[0].substr(24, 13)).utf8(), Utf8FromCp1251(positionText(orbit.longitude)).utf8());
      ++rows;
    }
  EXPECT_EQ(rows, 24);
}

TEST_F(CatalogueTables, UnreadableAsteroidLinesAreCountedNotGuessed) {
  atEpoch();
  const CatalogueTable t = AsteroidTable(store(), {"header", "CERES 1,0,0,145.8,73.3,80.3,10.6,0.079,2.77,60600",
                                                   "BROKEN 7,0,0,abc,1,1,1,0.1,2,60600", "NOCOMMAS",
                                                   "HYPER 9,0,0,1,1,1,1,1.5,2,60600"});
  EXPECT_EQ(t.shown.size(), 1u);
  EXPECT_EQ(t.badLines, (std::vector<int>{3, 4, 5}));
}

TEST_F(CatalogueTables, ConjunctionsCountBelowNineAndAHalfDegrees) {
  store().houseSystemInUse = HouseSystem::NoHouses;
  ChartPositions& p = store().positions;
  for (BodyIndex b = body::First; b <= body::Last; ++b) p.longitude[b] = 200;
  p.longitude[body::Sun] = 10;
  EXPECT_EQ(ConjunctionList(store(), 19.5), "");
  EXPECT_EQ(ConjunctionList(store(), 19.4), Ru("Сц(9) "));
  EXPECT_EQ(ConjunctionList(store(), 10.5), Ru("Сц(0) "));  // a half rounds to the even number
}

TEST_F(CatalogueTables, FixedStarsArePrecessedToTheChartsDate) {
  const double T = JulianCenturiesET(1, 1, 2000, 12, 0, 0);
  const CatalogueTable t = FixedStarTable(shipped("FIXSTARS.INI"), T, TrueObliquityOfDate(T));
  ASSERT_TRUE(t.badLines.empty());
  ASSERT_GT(t.shown.size(), 50u);
  struct Case {
    const char* name;
    double longitude;  // ecliptic longitude of 2000
  };
  const Case cases[] = {{"Альдебаран", 69.79}, {"Регул", 149.83}, {"Спика", 203.84}, {"Антарес", 249.76}};
  for (const Case& c : cases) {
    const std::string name = Ru(c.name);
    bool found = false;
    for (const std::string& line : t.searchForm)
      if (line.rfind(name, 0) == 0) {
        found = true;
        const auto l = TableLineLongitude(PointTableKind::FixedStars, line);
        ASSERT_TRUE(l) << c.name;
        EXPECT_LT(AngularDistance(*l - c.longitude), 0.05) << c.name;
      }
    EXPECT_TRUE(found) << c.name;
  }
}

TEST_F(CatalogueTables, AStarWithoutANameIsListedByItsDesignation) {
  const double T = 1.0;
  const CatalogueTable t = FixedStarTable(
      {"# comment", "", ",alTau,2000,04,35,55.239,+16,30,33.49,0.4,-18.9,0, 0.86", "Bad,line"}, T, 23.44);
  ASSERT_EQ(t.shown.size(), 1u);
  EXPECT_EQ(t.shown[0].substr(0, 14), "  al Tau      ");
  EXPECT_EQ(t.badLines, std::vector<int>{4});
  // The search form keeps the designation; its degrees stand in columns 33 and 34.
  EXPECT_TRUE(TableLineLongitude(PointTableKind::FixedStars, t.searchForm[0]));
}

TEST_F(CatalogueTables, AStarSearchResultIsShownAsTheTableShowsIt) {
  const double T = 1.0;
  const CatalogueTable t =
      FixedStarTable({Ru("Альдебаран,alTau,2000,04,35,55.239,+16,30,33.49,0.4,-18.9,0, 0.86")}, T, 23.44);
  ASSERT_EQ(t.shown.size(), 1u);
  EXPECT_EQ(FixedStarResultLine(t.searchForm[0]), t.shown[0]);
}

TEST(PadFivePlaces, RightAlignsShortNumbers) {
  EXPECT_EQ(PadFivePlaces("1"), "    1");
  EXPECT_EQ(PadFivePlaces("12345"), "12345");
  EXPECT_EQ(PadFivePlaces("123456"), "123456");
}

}  // namespace
}  // namespace vm
