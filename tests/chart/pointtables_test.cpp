/*
 * Builds tables of midpoints and Arabic parts as lines of text, then reads the numbers back out of
 * those lines and searches them. The builders, the line readers and the searches must agree on
 * column positions, and precision ends at what is printed. The midpoint tests compute a whole
 * natal chart through the fixture. The Arabic part tests fill a store by hand with round
 * positions, so their results can be worked out on paper.
 */
#include "chart/pointtables.h"

#include "chart/chartaccessors.h"
#include "chart/tablesearch.h"
#include "computefixture.h"
#include "core/cp1251.h"
#include "core/timebase.h"
#include "core/words.h"
#include "chart/longitudetext.h"

#include <algorithm>

#include <cmath>

namespace vm {
namespace {

class PointTables : public fixture::ComputeFixture {
 protected:
  void SetUp() override {
    ComputeFixture::SetUp();
    ChartComputeInput in;
    in.mode.kind = ChartKind::Natal;
    in.callerMode = CallerMode::OpenChart;
    compute(in);
  }
};

TEST_F(PointTables, MidpointTableBuiltForAChartIsFoundAgainByItsColumns) {
  const TableLines table = MidpointsByLongitude(store());
  // Nineteen points give 19 * 18 / 2 = 171 pairs. The walk below indexes the table by pair, so a
  // wrong count has to stop the test here.
  ASSERT_EQ(table.size(), 171u);
  // Every line reads back as its pair's nearer midpoint, cut to whole minutes.
  int line = 0;
  // The running line number relies on the table's order: the first point outermost, the second
  // always the higher number. At i = 19 the inner loop makes no pass.
  for (int i = 1; i <= 19; ++i)
    for (int j = i + 1; j <= 19; ++j, ++line) {
      const double m = NearerMidpoint(MidpointPointLongitude(store(), i), MidpointPointLongitude(store(), j));
      const auto read = TableLineLongitude(PointTableKind::MidpointsByLongitude, table[line]);
      ASSERT_TRUE(read) << table[line];
      // Cutting to minutes loses less than 1/60 of a degree, and 1e-9 leaves room for rounding.
      EXPECT_LT(AngularDistance(*read - m), 1.0 / 60 + 1e-9) << table[line];
      EXPECT_EQ(table[line].substr(0, MidpointPointName(i).size()), MidpointPointName(i));
    }
  // Searching squares to the Sun with orb 2 finds exactly the lines within 2.5 degrees.
  const double sun = ChartBodyLongitude(store(), body::Sun);
  const TableLines found = SearchByLongitude(PointTableKind::MidpointsByLongitude, table, sun, 90, 2);
  // Counted from the printed longitudes rather than the exact midpoints: near the 2.5 degree limit
  // the cut minutes could put a line on the other side.
  size_t expected = 0;
  for (const std::string& l : table) {
    const double m = *TableLineLongitude(PointTableKind::MidpointsByLongitude, l);
    if (std::fabs(AngularDistance(m - sun) - 90) < 2.5) ++expected;
  }
  EXPECT_EQ(found.size(), expected);
  // Without at least one hit, a search that finds nothing would pass the comparison above.
  EXPECT_GT(expected, 0u);
}

TEST_F(PointTables, DeclinationMidpointsAreFoundInParallelAndContraparallel) {
  const TableLines table = MidpointsByDeclination(store());
  ASSERT_EQ(table.size(), 55u);
  // Declinations do not run round a circle, so their midpoint is the plain mean. The first table
  // line belongs to points 1 and 2.
  const double d = (MidpointPointDeclination(store(), 1) + MidpointPointDeclination(store(), 2)) / 2;
  const auto read = TableLineDeclination(table[0]);
  ASSERT_TRUE(read);
  EXPECT_NEAR(*read, d, 1.0 / 60 + 1e-9);
  const TableLines parallel = SearchByDeclination(table, d, true);
  EXPECT_NE(std::find(parallel.begin(), parallel.end(), table[0]), parallel.end());
  // The same line is sought from the opposite declination: the flag false asks for
  // contraparallels, so -d has to find a line standing at d.
  const TableLines contra = SearchByDeclination(table, -d, false);
  EXPECT_NE(std::find(contra.begin(), contra.end(), table[0]), contra.end());
}

// The plain mean of 350 and 10 is 180, the farther midpoint; the nearer one lies across 0. Both
// orders are tried because the difference changes sign.
TEST(Midpoints, TheNearerMidpointOfPointsAcrossAriesIsAries) {
  EXPECT_DOUBLE_EQ(NearerMidpoint(350, 10), 0);
  EXPECT_DOUBLE_EQ(NearerMidpoint(10, 350), 0);
  EXPECT_DOUBLE_EQ(NearerMidpoint(100, 140), 120);
}

// A line of the asteroid table with its longitude in the search columns.
std::string asteroidLine(double longitude) {
  // The text is padded to 24 characters, so the degrees start at index 24, where the search for
  // this kind of table expects them.
  std::string line = "Ceres             1   ";
  line.resize(24, ' ');
  std::string dms, sign;
  LongitudeInSignDmsText(dms, longitude);
  SignAbbrev(sign, longitude);
  // Takes the degrees at index 0 and the minutes at index 5 of the text; the seconds are dropped,
  // as in a table line.
  return line + dms.substr(0, 2) + " " + sign + " " + dms.substr(5, 2) + "   ";
}

// With Mars at 10 and a trine of 120, the lines stand 4.4 and 4.6 degrees off exactness. An orb of
// 4 reaches to 4.5, so only the first is found.
TEST(TableSearch, AnOrbCountsHalfADegreeMore) {
  const double mars = 10;
  const TableLines lines = {asteroidLine(mars + 124.4), asteroidLine(mars + 124.6)};
  const TableLines found =
      SearchByLongitude(PointTableKind::Asteroids, lines, mars, AspectOfText(Ru("трине")), 4);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], lines[0]);
}

TEST(TableSearch, TypedAspectsAndDegrees) {
  // An aspect beyond 180 is folded to the shorter arc, 360 - 240 = 120. Text that is no aspect
  // gives 0, the same value as a conjunction.
  EXPECT_DOUBLE_EQ(AspectOfText("240"), 120);
  EXPECT_DOUBLE_EQ(AspectOfText(Ru("квадрате")), 90);
  EXPECT_DOUBLE_EQ(AspectOfText("abc"), 0);
  EXPECT_DOUBLE_EQ(AspectOfText("1500"), 0);
  EXPECT_DOUBLE_EQ(TypedDegree("15,5"), 15.5);
  EXPECT_DOUBLE_EQ(TypedDegree("x15"), 0);
  EXPECT_EQ(ShownSearchResult({}).back(), Ru("                             - Н Е Т -"));
}

// The search is for 200 with orb 2. The part at 200 matches but is second under its heading, so
// "Heading one" is left out; the part at 201 comes directly after "Heading two" and brings it
// along.
TEST(TableSearch, APartsHeadingShowsOnlyBeforeItsFirstLineWhenThatMatches) {
  std::string part = "Part ........................ ";
  part.resize(29, ' ');
  auto partLine = [&](double longitude) {
    std::string dms, sign;
    LongitudeInSignDmsText(dms, longitude);
    SignAbbrev(sign, longitude);
    return part + dms.substr(0, 2) + " " + sign + " " + dms.substr(5, 6) + "   ";
  };
  const TableLines lines = {"Heading one", partLine(50), partLine(200), "Heading two", partLine(201)};
  const TableLines found = SearchByLongitude(PointTableKind::ArabicParts, lines, 200, 0, 2);
  EXPECT_EQ(found, (TableLines{lines[2], "Heading two", lines[4]}));
}

class ArabicPartFormulas : public fixture::ChartFolderFixture {
 protected:
  // Equal houses from 0° Aries; the Sun and the Moon where the case puts them.
  void place(double sun, double moon, int nightFormula) {
    ChartStore& s = store_;
    s.houseSystemInUse = HouseSystem::Placidus;
    for (int n = 1; n <= 12; ++n) s.positions.cusp[n] = 30.0 * (n - 1);
    s.positions.longitude[body::Sun] = sun;
    s.positions.longitude[body::Moon] = moon;
    s.positions.longitude[body::Saturn] = 275;
    s.settings.kind.partOfFortuneFormula = nightFormula;
  }
  const ChartStore& store() const { return store_; }

  ChartStore store_;
};

TEST_F(ArabicPartFormulas, DayAndNightSignsFollowTheSunsHouseAndTheOption) {
  struct Case {
    double sun, moon;
    int night;
    double expected;
    const char* shown;
  };
  // With cusp 1 at 0 the first case is 0 + 100 - 200 = -100, brought to 260; the second is 0 + 200
  // + 100 = 300; the third is 0 + 200 - 100 = 100.
  const Case cases[] = {
      {200, 100, 1, 260, "К01+ЛУН-СОЛ"},  // by day (house 7): Asc + Moon - Sun
      {100, 200, 1, 300, "К01+ЛУН+СОЛ"},  // by night (house 4): Asc + Moon + Sun
      {100, 200, 0, 100, "К01+ЛУН-СОЛ"},  // night formula off: always minus
  };
  for (const Case& c : cases) {
    place(c.sun, c.moon, c.night);
    // The ~ in a formula is the sign that day or night decides; the finished line shows the + or -
    // that was taken.
    const PartsTable t = ArabicParts(store(), {Ru("$Фортуна$К01+ЛУН~СОЛ")});
    ASSERT_EQ(t.lines.size(), 1u);
    ASSERT_TRUE(t.badLines.empty());
    EXPECT_DOUBLE_EQ(*TableLineLongitude(PointTableKind::ArabicParts, t.lines[0]), c.expected) << t.lines[0];
    EXPECT_NE(t.lines[0].find(Ru(c.shown)), std::string::npos) << ToQString(t.lines[0]).toStdString();
  }
}

// The line without a dollar sign is skipped, and ^ marks a heading. The constant gives 30 + 275 =
// 305; the ruler of cusp 4 is the Moon at 100, and 100 + 10 = 110. The bad line is reported as 5,
// its 1-based place in the input with the skipped line and the heading counted.
TEST_F(ArabicPartFormulas, ConstantsRulersHeadingsCommentsAndBadLines) {
  place(200, 100, 0);
  // Cusp 4 at 90° Cancer: ruled by the Moon; Saturn at 275.
  const PartsTable t = ArabicParts(store(), {Ru("Комментарий без доллара"), Ru("$Части жизни^"),
                                             Ru("$Постоянная$030+САТ"), Ru("$Управитель$У04+010"),
                                             Ru("$Испорченная$ХХХ+СОЛ")});
  ASSERT_EQ(t.lines.size(), 3u);
  EXPECT_EQ(t.lines[0], Ru("Части жизни"));
  EXPECT_DOUBLE_EQ(*TableLineLongitude(PointTableKind::ArabicParts, t.lines[1]), 305);
  EXPECT_DOUBLE_EQ(*TableLineLongitude(PointTableKind::ArabicParts, t.lines[2]), 110);
  EXPECT_EQ(t.badLines, std::vector<int>{5});
}

TEST_F(ArabicPartFormulas, EveryShippedFormulaIsRead) {
  place(200, 100, 1);
  const auto lines = ReadLines(shippedData() / "TEXTS" / "Parses.txt");
  ASSERT_TRUE(lines);
  const PartsTable t = ArabicParts(store(), *lines);
  EXPECT_TRUE(t.badLines.empty());
  size_t parts = 0;
  // Headings are told from parts by length alone, so this count holds only while a heading is at
  // most 25 characters long.
  for (const std::string& line : t.lines) parts += line.size() > 25 ? 1 : 0;
  EXPECT_GE(parts, 25u);
  EXPECT_EQ(t.lines.size() - parts, 5u);  // the headings
}

}  // namespace
}  // namespace vm
