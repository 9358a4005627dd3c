// The work files of one whole run for the fixed chart, March 2026 in Novosibirsk (the
// birthday on the 12th brings a second return into the month), against golden copies
// checked by hand (tests/forecast/month/golden; the lunar days of the 5th against the
// library's moonrises). VELMORA_WRITE_GOLDEN=1 writes them anew.
#include "forecast/month/monthrun.h"
#include "monthfixture.h"

#include <cstdlib>

namespace vm {
namespace {

namespace fs = std::filesystem;

class MonthGoldenTest : public fixture::MonthFolderTest {};

TEST_F(MonthGoldenTest, WorkFilesOfTheFixedMonth) {
  MonthForecastState s = fixedState(3, 2026);
  const SavedMonth saved = RunMonthForecast(s, {DailyForecastState{}, LongTermForecastState{}}, HouseSystem::Zariel, ReadSettingsFileMended,
                                             folderOptions_);
  EXPECT_EQ(s.dayCount, 31);
  EXPECT_EQ(saved.block(MonthBlock::Transits).size(), 31u);

  const fs::path golden = fs::path(VELMORA_SOURCE_DIR) / "tests/forecast/month/golden";
  const bool write = std::getenv("VELMORA_WRITE_GOLDEN") != nullptr;
  const std::pair<const char*, const char*> files[] = {
      {"DOLPP", "DOLPP"}, {"DOLUT\\1000", "1000"}, {"PROG", "PROG"}, {"DIRG", "DIRG"}, {"DIRS", "DIRS"}, {"PREF", "PREF"}, {"TRAD", "TRAD"}, {"DOLUT\\125", "125"}, {"DOLUT\\216", "216"}, {"DOLUT\\305", "305"}};
  for (const auto& [work, name] : files) {
    const auto made = ReadFileBytes(ProgramFolder::path(work));
    ASSERT_TRUE(made) << work;
    if (write) {
      fs::create_directories(golden);
      ASSERT_TRUE(WriteFileAtomic(golden / name, *made));
      continue;
    }
    const auto expected = ReadFileBytes(golden / name);
    ASSERT_TRUE(expected) << name;
    EXPECT_EQ(*made, *expected) << work;
  }
}

TEST_F(MonthGoldenTest, SavedMonthIsWrittenInTheChartsFolderAndReadsBack) {
  MonthForecastState s = fixedState(3, 2026);
  const SavedMonth saved = RunMonthForecast(s, {DailyForecastState{}, LongTermForecastState{}}, HouseSystem::Zariel, ReadSettingsFileMended,
                                             folderOptions_);
  const std::string path = SavedMonthFolder(s.chartName, s.chartId) + "\\" + SavedMonthFileName(3, 2026);
  const Lines file = read(path);
  ASSERT_FALSE(file.empty());
  const auto loaded = ParseSavedMonth(file);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->month, 3);
  EXPECT_EQ(loaded->year, 2026);
  EXPECT_EQ(loaded->sections, saved.sections);
  EXPECT_EQ(loaded->blocks, saved.blocks);
  EXPECT_EQ(loaded->solarCoordinates, Ru("Координаты для расчета солярных дуг: 55°02'с - 82°55'в  RU  Новосибирск"));
  EXPECT_EQ(loaded->timeBase, Ru("(время местное"));
  EXPECT_EQ(loaded->region, "RU-Novosibirsk");
}

}  // namespace
}  // namespace vm
