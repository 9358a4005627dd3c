/*
 * Tests the combination of two charts. run() reads the settings files for the pair and then
 * computes: the first chart becomes the current one, the second goes into the radix part of the
 * same store, and texts and captions land in the shared results. A change to the files therefore
 * has to come before run(), and the store and results are read after it.
 */
#include "chart/combinedchart.h"

#include "chart/chartaccessors.h"
#include "chart/chartcomputefiles.h"
#include "chart/settingsloaders.h"
#include "computefixture.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/houses.h"

namespace vm {
namespace {

class CombinedChart : public fixture::ComputeFixture {
 protected:
  CombinationPair pair() {
    CombinationPair p;
    // Order of the values: day, month, year, hour, minute, second, then degrees and minutes of
    // latitude and of longitude.
    p.first = {15, 6, 1990, 9, 30, 0, 55, 45, 37, 37, Ru("Первая"), RecordKind::Man, "0001"};
    p.second = {3, 2, 1975, 6, 15, 0, 59, 57, 30, 19, Ru("Вторая"), RecordKind::Woman, "0002"};
    p.chosen = true;
    return p;
  }
  CombinedChartOutcome run(const CombinationPair& p) {
    CombinedChartInput in;
    in.chartPosition = 1;
    return ComputeCombinedChart(context(), p, in, ReadCombinedChartFiles(store(), p, values_));
  }
  // The file's two codes as it stores them.
  void writeZ(const Lines& codes) { ASSERT_TRUE(WriteLines(ProgramFolder::path("Z"), codes)); }
};

TEST_F(CombinedChart, FirstChartIsCurrentAndSecondTheRadix) {
  writeZ({"1", "8"});  // Placidus, Morinus
  const CombinedChartOutcome out = run(pair());
  EXPECT_EQ(out.mode.kind, ChartKind::CombinedPersons);
  EXPECT_EQ(out.caption, Ru("Первая - Вторая"));
  EXPECT_EQ(chart().moment.day, 15);
  EXPECT_EQ(store().radix.moment.year, 1975);
  const ChartPositions& p = store().positions;
  EXPECT_DOUBLE_EQ(p.longitude[body::Mars], EphemerisLongitude(body::Mars, JulianCenturiesET(15, 6, 1990, 9, 30, 0)));
  EXPECT_DOUBLE_EQ(p.radixLongitude[body::Mars], EphemerisLongitude(body::Mars, JulianCenturiesET(3, 2, 1975, 6, 15, 0)));
  EXPECT_EQ(results().aspectDrawing.count(), 0);
  // Body texts: degrees, minutes, the motion letter at 12 and the sign glyph at 13.
  const std::string& sun = results().radixBodyRowTexts[body::Sun];
  // The positions above count from 1, so 12 and 13 are indexes 11 and 12. The assertion stops the
  // test before sun[12] could be read past the end.
  ASSERT_GE(sun.size(), 13u);
  EXPECT_EQ(sun[11], ' ');
  // char may be signed; without the cast a glyph code above 127 would compare as a negative
  // number.
  EXPECT_EQ(static_cast<unsigned char>(sun[12]), SignGlyph(p.radixLongitude[body::Sun]));
  EXPECT_EQ(results().radixBodyMotionLetters[body::SouthNode],
            results().radixBodyMotionLetters[body::NorthNode]);
}

TEST_F(CombinedChart, AnEventInThePairMakesItACombinationOfKindC) {
  CombinationPair p = pair();
  p.second.recordKind = RecordKind::Event;
  EXPECT_EQ(run(p).mode.kind, ChartKind::CombinedWithEvent);
  EXPECT_EQ(CombinationKind(RecordKind::Woman, RecordKind::Horary), ChartKind::CombinedWithEvent);
  EXPECT_EQ(CombinationKind(RecordKind::Man, RecordKind::Woman), ChartKind::CombinedPersons);
}

// 70° lies beyond the polar circle, about 66.56°, and 50°57' does not, so one run has to use both
// codes of Z.
TEST_F(CombinedChart, EachChartTakesThePolarSystemByItsOwnLatitude) {
  writeZ({"1", "8"});  // Placidus, Morinus
  CombinationPair p = pair();
  p.first.coordinates.latDeg = 70;
  p.first.coordinates.latMin = 0;
  p.second.coordinates.latDeg = 50;
  const CombinedChartOutcome out = run(p);
  EXPECT_EQ(store().houseSystemInUse, HouseSystem::Morinus);
  EXPECT_EQ(out.radixHouseSystem, HouseSystem::Placidus);
  EXPECT_EQ(results().houseSystemCaption, HouseSystemCaption(HouseSystem::Morinus));
  EXPECT_EQ(results().radixHouseSystemCaption, HouseSystemCaption(HouseSystem::Placidus));
}

TEST_F(CombinedChart, ASecondChartOnTheEquatorTakesTheSouthernVertex) {
  writeZ({"1", "8"});  // Placidus, Morinus
  CombinationPair p = pair();
  p.second.coordinates.latDeg = 0;
  p.second.coordinates.latMin = 0;
  run(p);
  const RadixChart& r = store().radix;
  const ChartObliquity ob(r.T);
  // The Vertex is the Ascendant taken for the opposite ARMC and the co-latitude. On the equator
  // that is 90° north or south; -89 degrees and -60 minutes make -90, the southern one.
  EXPECT_DOUBLE_EQ(store().positions.radixVertex,
                   AscendantOfArmc(ob, EarthPlace{-89, -60}, Norm360(r.armc - 180)));
}

// A missing Design reads as zeros; a missing Z without its reserve copy gives the standard
// house system (Placidus) with a notice, as for every chart, never the cosmogram.
TEST_F(CombinedChart, MissingDesignReadsAsZerosAndAMissingZAsTheStandardSystem) {
  std::filesystem::remove(ProgramFolder::path("Design"));
  std::filesystem::remove(ProgramFolder::path("Z"));
  (void)TakeSettingsNotices();
  const CombinedChartOutcome out = run(pair());
  EXPECT_EQ(store().houseSystemInUse, HouseSystem::Placidus);
  EXPECT_EQ(out.radixHouseSystem, HouseSystem::Placidus);
  EXPECT_FALSE(TakeSettingsNotices().empty());
  EXPECT_EQ(store().settings.design.planetRows, 0);  // the zero design
}

TEST_F(CombinedChart, ADamagedDesignWithoutItsReserveCopyIsAnErrorNotTheZeroDesign) {
  std::filesystem::remove(ProgramFolder::path("RESERVE\\Design"));
  // The file is there, but its second line is no number. That must not pass for a missing file,
  // which reads as zeros.
  ASSERT_TRUE(WriteLines(ProgramFolder::path("Design"), {"16777215", "не число"}));
  EXPECT_THROW(run(pair()), SettingsFileError);
}

}  // namespace
}  // namespace vm
