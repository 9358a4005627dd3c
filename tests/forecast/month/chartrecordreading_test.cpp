// The forecasts' windows read the chart's record through the archive's reader: a missing or
// unreadable DataBase.dat is said as such, an id no line carries is named, and the chart the
// window held is kept whenever a message is given.
#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "forecast/daily/dailyrun.h"
#include "forecast/month/monthchart.h"
#include "tests/support/programfolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace vm {
namespace {

namespace fs = std::filesystem;

TEST(ChartRecordReading, TheArchiveReadersMessageOrTheRecord) {
  enum class Archive { Good, Missing, Unreadable, WithoutTheId };
  struct Case {
    const char* name;
    Archive archive;
    const char* message;  // UTF-8; "" when the record is read
  };
  const Case cases[] = {
      {"good", Archive::Good, ""},
      {"missing", Archive::Missing, "Файл архива карт DataBase.dat не найден."},
      {"unreadable", Archive::Unreadable, "Файл архива карт DataBase.dat не удается прочитать."},
      {"without the id", Archive::WithoutTheId, "В архиве нет карты с номером 0042."},
  };
  const ChartData chart = testsupport::BirthRecord("Иван Петров", {10, 5, 1985, 3, 20, 0}, {55, 2, 82, 56},
                                                   "Новосибирск", "0042", RecordKind::Woman);
  ChartData other = chart;
  other.archiveId = "0043";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TemporaryProgramFolder folder;
    ASSERT_TRUE(folder.valid());
    const fs::path archive = ArchivePath(folder.root());
    switch (c.archive) {
      case Archive::Good: ASSERT_TRUE(WriteLines(archive, {FormatArchiveLine(other), FormatArchiveLine(chart)})); break;
      case Archive::Missing: break;
      case Archive::Unreadable: fs::create_directory(archive); break;
      case Archive::WithoutTheId: ASSERT_TRUE(WriteLines(archive, {FormatArchiveLine(other)})); break;
    }
    DailyForecastState daily;
    daily.chartId = "0042";
    daily.chartName = Ru("Прежний");  // the chart the window held before
    MonthForecastState month;
    month.chartId = "0042";
    month.chartName = Ru("Прежний");
    const std::string dailyMessage = Utf8FromCp1251(LoadDailyChartRecord(daily)).utf8();
    const std::string monthMessage = Utf8FromCp1251(LoadMonthChartRecord(month)).utf8();
    EXPECT_EQ(dailyMessage.substr(0, std::string(c.message).size()), c.message);
    EXPECT_EQ(monthMessage.substr(0, std::string(c.message).size()), c.message);
    EXPECT_EQ(dailyMessage.empty(), std::string(c.message).empty());
    const std::string name = std::string(c.message).empty() ? "Иван Петров" : "Прежний";
    EXPECT_EQ(Utf8FromCp1251(daily.chartName).utf8(), name);
    EXPECT_EQ(Utf8FromCp1251(month.chartName).utf8(), name);
    if (std::string(c.message).empty()) {
      EXPECT_EQ(daily.recordKind, RecordKind::Woman);
      EXPECT_EQ(month.chartSex, ChartSex::Female);
      EXPECT_EQ(month.birthPlace.lonDeg, 82);
    }
  }
}

}  // namespace
}  // namespace vm
