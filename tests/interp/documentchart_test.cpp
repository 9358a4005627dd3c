// The chart a document is composed from is taken from the context it is given; for a
// return the natal chart is read behind it and the context's radix part is left as found.
#include "interp/documentchart.h"

#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "core/points.h"
#include "core/programfolder.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace vm {
namespace {

// Each test gets a temporary program folder whose archive holds one natal record, and a context
// whose own chart is a return of the same person. An expected value can then be traced to one of
// these two sources.
class DocumentChartOfAContext : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The root is shared by the whole process and must be set before WriteArchive, which is given
    // no folder. TearDown puts it back, so that a later test does not look into a deleted
    // directory.
    savedRoot = ProgramFolder::root();
    ProgramFolder::setRoot(dir.path().toStdString());
    ChartData natal;
    natal.name = Ru("Проба");
    natal.moment = CivilDateTime{3, 4, 1975, 12, 0, 0};
    natal.coordinates.latDeg = 55, natal.coordinates.latMin = 45, natal.coordinates.lonDeg = 37, natal.coordinates.lonMin = 37;
    natal.place = Ru("Москва");
    natal.archiveId = "0007";
    natal.recordKind = RecordKind::Woman;
    ASSERT_TRUE(WriteArchive({FormatArchiveLine(natal)}));
    // The return keeps the natal name, place and archive id "0007"; the moment alone tells the two
    // charts apart.
    chart = natal;
    chart.moment = CivilDateTime{2, 4, 2026, 18, 30, 0};  // the return
    // Twelve distinct longitudes, from 29.5 to 354, so that a value copied to the wrong body
    // shows.
    for (int b = 1; b <= 12; ++b) store.positions.longitude[BodyIndex(b)] = 29.5 * b;
    results.lunarDayText = Ru("5-й лунный день");
  }
  void TearDown() override { ProgramFolder::setRoot(savedRoot); }
  ChartContext context() { return {store, results, chart}; }

  QTemporaryDir dir;
  std::filesystem::path savedRoot;
  ChartStore store;
  ChartResults results;
  ChartData chart;
};

TEST_F(DocumentChartOfAContext, ANatalChartIsCopiedFromTheContext) {
  const DocumentChart d = DocumentChartOf(context(), {ChartKind::Natal, ""});
  EXPECT_EQ(d.chart.name, chart.name);
  EXPECT_EQ(d.chart.moment, chart.moment);
  EXPECT_EQ(d.chart.place, chart.place);
  EXPECT_EQ(d.sex, ChartSex::Female);
  EXPECT_TRUE(d.isFemale());
  for (int b = 1; b <= 12; ++b) EXPECT_EQ(d.longitude[BodyIndex(b)], 29.5 * b) << b;
  EXPECT_EQ(d.lunarDayText, results.lunarDayText);
  EXPECT_EQ(d.radix.name, "");  // no natal chart behind a natal chart
}

TEST_F(DocumentChartOfAContext, AReturnReadsTheNatalChartAndLeavesTheRadixPartAsFound) {
  // Marker values set before the call; the last five checks fail if composing overwrites one of
  // them.
  store.radix.place = "kept";
  store.positions.radixCusp[1] = 77;
  store.positions.radixLongitude[body::Sun] = 88;
  store.positions.radixVertex = 99;
  results.radixPlanetRowTexts[1] = "kept row";

  const DocumentChart d = DocumentChartOf(context(), {ChartKind::SolarReturn, ""});
  EXPECT_EQ(d.chart.moment, chart.moment);
  EXPECT_EQ(d.radix.name, chart.name);
  // The context's chart carries 2026, so 1975 has to come from the archive record.
  EXPECT_EQ(d.radix.moment, (CivilDateTime{3, 4, 1975, 12, 0, 0}));
  EXPECT_EQ(d.radix.place, Ru("Москва"));
  EXPECT_EQ(d.radix.latLetter, '\xF1');  // 'с'

  EXPECT_EQ(store.radix.place, "kept");
  EXPECT_EQ(store.positions.radixCusp[1], 77);
  EXPECT_EQ(store.positions.radixLongitude[body::Sun], 88);
  EXPECT_EQ(store.positions.radixVertex, 99);
  EXPECT_EQ(results.radixPlanetRowTexts[1], "kept row");
}

}  // namespace
}  // namespace vm
