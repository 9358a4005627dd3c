/*
 * Computes a solar or lunar return with the natal chart beside it and checks the natal side:
 * positions, cusps, row texts and row counts. The fixture writes one natal record to the archive
 * and makes the return the current chart; both carry the same archive id, by which the radix is
 * looked up. Most tests go through compute, the last one calls LoadNatalChart directly. The two
 * ways differ in one point: only the direct call replaces the radix place.
 */
#include "chart/radixchart.h"

#include "chart/longitudetext.h"
#include "chart/settingsloaders.h"
#include "chart/settingsvalues.h"
#include "chartdata/archive.h"
#include "computefixture.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/houses.h"

namespace vm {
namespace {

class RadixBesideReturn : public fixture::ComputeFixture {
 protected:
  // The archive must be written before a test computes, because the natal moment comes from there
  // and not from the fixture's chart.
  void SetUp() override {
    ComputeFixture::SetUp();
    ChartData natal;
    natal.name = "Natal";
    natal.moment.day = 3, natal.moment.month = 2, natal.moment.year = 1975, natal.moment.hour = 6, natal.moment.minute = 15;
    natal.coordinates.latDeg = 59, natal.coordinates.latMin = 57, natal.coordinates.lonDeg = 30, natal.coordinates.lonMin = 19;
    natal.place = "Petersburg";
    natal.archiveId = "0005";
    ASSERT_TRUE(WriteArchive({FormatArchiveLine(natal)}));
    chart().archiveId = "0005";
    // The solar return of 1990 at the return's place.
    setChart(3, 2, 1990, 11, 40, 0, {55, 45, 37, 37}, HouseSystem::Placidus);
    store().radix.houseSystem = HouseSystem::Placidus;
    // A marker that is not the record's place, so a test can tell whether the radix place was
    // overwritten.
    store().radix.place = "kept";
  }
  // Return mode 2 asks for the return together with its radix. The argument sets
  // steConjunctionFlag; with 1 the returning Sun keeps a longitude of its own.
  ChartComputeInput solarReturn(int ste = 0) {
    ChartComputeInput in;
    in.mode = ModeOfKind(ChartKind::SolarReturn, SecondChartKind::None, 2);
    in.mode.returnKindLabel = Ru("соляр");
    in.mode.steConjunctionFlag = ste;
    in.callerMode = CallerMode::OpenChart;
    return in;
  }
};

TEST_F(RadixBesideReturn, ReturningSunStandsExactlyOnTheNatalSun) {
  const double returnT = store().currentChartT;
  compute(solarReturn());
  const RadixChart& radix = store().radix;
  EXPECT_EQ(radix.T, JulianCenturiesET(3, 2, 1975, 6, 15, 0));
  // Exact equality of doubles is meant. The return's moment is given only to the minute, so a Sun
  // computed for it would miss the natal longitude by a little; the next check shows that the
  // natal value is the ephemeris one.
  EXPECT_EQ(pos().longitude[body::Sun], pos().radixLongitude[body::Sun]);
  EXPECT_EQ(pos().radixLongitude[body::Sun], EphemerisLongitude(body::Sun, radix.T));
  // Computing the natal chart must leave the return's own time in the store.
  EXPECT_EQ(store().currentChartT, returnT);
  EXPECT_EQ(radix.place, "kept");  // the radix step takes no place

  compute(solarReturn(1));
  EXPECT_NE(pos().longitude[body::Sun], pos().radixLongitude[body::Sun]);
}

TEST_F(RadixBesideReturn, RadixTextsAndMotionLetters) {
  compute(solarReturn());
  const RadixChart& radix = store().radix;
  const ChartResults& r = results();
  EXPECT_EQ(r.radixBodyMotionLetters[body::NorthNode], r.radixBodyMotionLetters[body::SouthNode]);
  EXPECT_EQ(r.radixBodyMotionLetters[body::Sun], ' ');
  EXPECT_EQ(r.radixHouseSystemCaption, results().houseSystemCaption);
  const double asc = HouseCusp(ChartObliquity(radix.T), EarthPlace{59, 57, 30, 19}, 1, radix.armc, HouseSystem::Placidus);
  std::string text;
  LongitudeInSignDmsText(text, asc);
  EXPECT_EQ(r.radixCuspRowTexts[1], text);
  // The seventh cusp is the Ascendant plus 180, brought back below 360.
  LongitudeInSignDmsText(text, Norm360(asc + 180));
  EXPECT_EQ(r.radixCuspRowTexts[7], text);
  EXPECT_EQ(r.radixBodyRowTexts[body::Mars].size(), 13u);
  EXPECT_EQ(radix.tableRowCount, 33);
}

TEST_F(RadixBesideReturn, TheDoubleWheelFindsItsOwnAspectsAndGetsRadixRows) {
  // The single chart is computed first to fill the aspect drawing; otherwise the count of 0 after
  // the return would not show that it was emptied.
  compute("XR");
  ASSERT_GT(results().aspectDrawing.count(), 0);
  compute(solarReturn());
  EXPECT_EQ(results().aspectDrawing.count(), 0);  // emptied, and no search for the double wheel
  int filled = 0;
  for (int row = 1; row <= kPlanetTableRows; ++row) {
    const std::string& text = results().radixPlanetRowTexts[row];
    // Rows past the radix row count must be empty; rows within it may be, when the body has no
    // aspect to show.
    if (row > store().radix.tableRowCount) { EXPECT_TRUE(text.empty()) << row; }
    if (text.empty()) continue;
    ++filled;
    EXPECT_EQ(text.back(), ',') << row;
  }
  EXPECT_GT(filled, 5);
  // The returning Sun on the natal Sun: its radix row holds the conjunction, orb 0.
  EXPECT_NE(results().radixPlanetRowTexts[1].find("\xCA[  (0.0"), std::string::npos);
}

// The two charts count their rows apart: without natal houses the radix falls to 20 rows while the
// return keeps 33.
TEST_F(RadixBesideReturn, NatalChartWithoutHousesHasTwentyRows) {
  store().radix.houseSystem = HouseSystem::NoHouses;
  compute(solarReturn());
  EXPECT_EQ(store().radix.tableRowCount, 20);
  EXPECT_EQ(results().planetRowCount, 33);
}

TEST_F(RadixBesideReturn, LunarReturnPutsTheMoonOnTheNatalMoon) {
  ChartComputeInput in = solarReturn();
  // Only the kind and the label change; the return mode set by solarReturn stays in force.
  in.mode.kind = ChartKind::LunarReturn;
  in.mode.returnKindLabel = Ru("лунар");
  compute(in);
  EXPECT_EQ(pos().longitude[body::Moon], pos().radixLongitude[body::Moon]);
}

TEST_F(RadixBesideReturn, LoadNatalChartReadsTheRecordAndItsBodies) {
  // No compute runs here, so the mode and the settings of its kind have to be put in the store
  // before the natal chart is loaded.
  store().mode = ModeOfKind(ChartKind::SolarReturn, SecondChartKind::None, 1);
  ChartSettingsValues{}.readKindSettings(store().mode, store().settings);
  LoadNatalChart(context());
  const RadixChart& radix = store().radix;
  EXPECT_EQ(radix.place, "Petersburg");
  EXPECT_EQ(pos().radixLongitude[body::Moon], EphemerisLongitude(body::Moon, radix.T));
  EXPECT_NEAR(pos().radixCusp[1], HouseCusp(ChartObliquity(radix.T), EarthPlace{59, 57, 30, 19}, 1, radix.armc, HouseSystem::Placidus), 1e-9);
  EXPECT_EQ(radix.tableRowCount, 33);

  // Without an archive the load must throw rather than keep the radix of the call before.
  std::filesystem::remove(ArchivePath());
  EXPECT_THROW(LoadNatalChart(context()), SettingsFileError);
}

}  // namespace
}  // namespace vm
