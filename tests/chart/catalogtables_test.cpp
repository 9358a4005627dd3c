#include "chart/catalogtables.h"

#include "chart/chartaccessors.h"
#include "chart/tablesearch.h"
#include "computefixture.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/textfile.h"
#include "core/timebase.h"
#include "core/words.h"

#include <cstring>

namespace vm {
namespace {

class CatalogueTables : public fixture::ComputeFixture {
 protected:
  std::vector<std::string> shipped(const char* name) {
    return *readLines(shippedData() / name);
  }
  // The chart of the asteroid list's epoch, 17 October 2024, at noon.
  void atEpoch() {
    setChart(17, 10, 2024, 12, 0, 0, {55, 45, 37, 37}, 1);
    ChartComputeInput in;
    in.mode.chartModeString = "XR";
    in.callerMode = CallerMode::OpenChart;
    compute(in);
  }
};

TEST_F(CatalogueTables, AsteroidsFromTheirElementsStandWhereTheEphemerisPutsThem) {
  atEpoch();
  const CatalogueTable t = AsteroidTable(store(), shipped("ASTEROID.INI"));
  ASSERT_TRUE(t.badLines.empty());
  ASSERT_EQ(t.shown.size(), 6u);
  const std::string& ceres = t.shown[0];
  // Named in Russian as the program names these bodies everywhere else (Pholus, which the
  // chart does not show, by its Russian name).
  const std::pair<BodyIndex, const char*> named[] = {{body::Ceres, "1"}, {body::Pallas, "2"}, {body::Juno, "3"}, {body::Vesta, "4"}, {body::Chiron, "2060"}};
  for (size_t i = 0; i < std::size(named); ++i) {
    std::string name;
    BodyName(named[i].first.value, name);
    ASSERT_FALSE(name.empty());
    std::string expected = name + std::string(16 - name.size(), ' ');
    expected += std::string(5 - std::strlen(named[i].second), ' ') + named[i].second;
    EXPECT_EQ(t.shown[i].substr(0, 21), expected) << cp1251ToUtf8(t.shown[i]);
  }
  EXPECT_EQ(t.shown[5].substr(0, 21), ru("Фол              5145"));
  const double T = store().currentChartT;
  const auto read = TableLineLongitude(PointTableKind::Asteroids, ceres);
  ASSERT_TRUE(read);
  EXPECT_LT(AngularDistance(*read - EphemerisLongitude(body::Ceres, T)), 0.3) << ceres;
  const auto vesta = TableLineLongitude(PointTableKind::Asteroids, t.shown[3]);
  EXPECT_LT(AngularDistance(*vesta - EphemerisLongitude(body::Vesta, T)), 0.3) << t.shown[3];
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
  store().houseSystemInUse = 0;
  ChartPositions& p = store().positions;
  for (BodyIndex b = body::First; b <= body::Last; ++b) p.longitude[b] = 200;
  p.longitude[body::Sun] = 10;
  EXPECT_EQ(ConjunctionList(store(), 19.5), "");
  EXPECT_EQ(ConjunctionList(store(), 19.4), ru("Сц(9) "));
  EXPECT_EQ(ConjunctionList(store(), 10.5), ru("Сц(0) "));  // a half rounds to the even number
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
    const std::string name = ru(c.name);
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
      FixedStarTable({ru("Альдебаран,alTau,2000,04,35,55.239,+16,30,33.49,0.4,-18.9,0, 0.86")}, T, 23.44);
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
