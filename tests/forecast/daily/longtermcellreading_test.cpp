// A right-clicked cell of the long-term table read through the daily forecast's state: the
// kinds that write nothing, the chart's record read again, and the text of a transit cell.
#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "core/utf8text.h"
#include "forecast/daily/longtermcellreading.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vm {
namespace {

// The single record of the archive these tests read. South and west are negative, and the sign is
// carried by the minutes as well as the degrees: -33 and -52 are printed as 33°52'ю.
ChartData chartOfRecord() {
  ChartData c;
  c.name = Ru("Анна Соколова");
  c.moment.day = 3, c.moment.month = 2, c.moment.year = 1990, c.moment.hour = 5, c.moment.minute = 7, c.moment.second = 9;
  c.coordinates.latDeg = -33, c.coordinates.latMin = -52, c.coordinates.lonDeg = -70, c.coordinates.lonMin = -40;
  c.place = Ru("Сантьяго");
  c.archiveId = "0042";
  c.recordKind = RecordKind::Woman;  // Ж
  return c;
}

class LongTermCellReadingTest : public ::testing::Test {
 protected:
  // Reads one cell against an archive of one record. The daily state is a fresh default and the
  // text folder is empty, so the birth data in a reading can only come from that record, found by
  // the id. Passing another id gives the case of a missing chart.
  LongTermCellReading read(char kind, const std::string& line, const std::string& id = "0042") {
    LongTermForecastState lt;
    lt.chartId = id;
    lt.firstHouseSystem = HouseSystem::Placidus;
    lt.secondHouseSystem = HouseSystem::Regiomontanus;
    LongTermSheetCell cell;
    cell.kind = kind;
    cell.line = line;
    return ReadLongTermCell(cell, lt, DailyForecastState{}, {FormatArchiveLine(chartOfRecord())},
                            InterpretationTexts(dir_.path().toStdString()));
  }
  QTemporaryDir dir_;  // a program folder without texts
};

TEST_F(LongTermCellReadingTest, EmptySpaceAndMonthLinesWriteNothing) {
  const LongTermCellReading empty = read('0', "");
  EXPECT_TRUE(empty.lines.empty());
  EXPECT_FALSE(empty.monthForecast);
  const LongTermCellReading month = read('M', "03.2027");
  // A month line is told from empty space by this flag alone, as both come back without lines.
  EXPECT_TRUE(month.monthForecast);
  EXPECT_TRUE(month.lines.empty());
}

TEST_F(LongTermCellReadingTest, TitleReadsTheChartsRecordAgain) {
  const LongTermCellReading r = read('I', Ru("Анна Соколова"));
  ASSERT_EQ(r.problem, "");
  std::string text;
  // The bar closes each line, so an empty line shows as "||" and a lost or added one breaks the
  // comparison.
  for (const std::string& l : r.lines) text += Utf8FromCp1251(l).utf8() + "|";
  EXPECT_EQ(text,
            "Анна Соколова||Время рождения:  3.02.1990  5:07:09 GMT||"
            "Место рождения:  Сантьяго   33°52'ю - 070°40'з|");
}

TEST_F(LongTermCellReadingTest, AChartTheArchiveLacksIsNamed) {
  const LongTermCellReading r = read('D', "x", "0099");
  EXPECT_NE(Utf8FromCp1251(r.problem).utf8().find("0099"), std::string::npos);
  EXPECT_TRUE(r.lines.empty());
}

TEST(LongTermTransitText, SecondAndFourthCharactersThenSixToFourteen) {
  // Characters 2 and 4 give "bd" and characters 6 to 14 give "fghijklmn". Text too short for the
  // later positions yields what it has, so "abcd" stops at "bd".
  EXPECT_EQ(LongTermTransitText("abcdefghijklmnopq"), "bdfghijklmn");
  EXPECT_EQ(LongTermTransitText("abcd"), "bd");
  EXPECT_EQ(LongTermTransitText(""), "");
}

}  // namespace
}  // namespace vm
