// The saved month: its file round trip (sections and day groups beyond the old fixed
// capacities, neighbour days tagged with their dates), its folder and file names.
#include "tests/support/pasthousecode.h"
#include "core/cp1251.h"
#include "core/timebase.h"
#include "forecast/month/savedmonth.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace vm {
namespace {

SavedMonth bigMonth() {
  SavedMonth m;
  m.month = 3;
  m.year = 2026;
  m.chartName = Ru("Петров Сергей");
  for (int i = 0; i < 7; ++i)
    for (int k = 0; k < (i == 1 ? 60 : 3); ++k) m.sections[i].push_back("s" + std::to_string(i) + "-" + std::to_string(k));
  for (int b = 0; b < 3; ++b)
    for (int d = 0; d < 31; ++d) {
      Lines group;
      for (int k = 0; k < (d == 4 ? 40 : d % 3); ++k) group.push_back("b" + std::to_string(b) + "d" + std::to_string(d) + "-" + std::to_string(k));
      m.blocks[b].push_back(group);
    }
  m.lunarCoordinates = Ru("Координаты для расчета лунных дней: 55°02'с - 82°55'в  Новосибирск");
  m.solarCoordinates = Ru("Координаты для расчета солярных дуг: 55°02'с - 82°55'в  RU  Новосибирск");
  m.timeBase = Ru("(время по Гринвичу");
  m.systems = {HouseSystem::Placidus, HouseSystem::Koch, HouseSystem::Placidus, HouseSystem::Zariel};
  m.region = "RU-Novosibirsk";
  return m;
}

TEST(SavedMonthFile, RoundTripKeepsEveryLineBeyondTheFixedCapacities) {
  const SavedMonth m = bigMonth();
  const Lines lines = SavedMonthFileLines(m);
  // The file stores the systems by their codes, then the region.
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(Lines(lines.end() - 5, lines.end()), (Lines{"1", "2", "1", "9", "RU-Novosibirsk"}));
  const auto back = ParseSavedMonth(lines);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->sections[1].size(), 60u);   // more than 50
  EXPECT_EQ(back->blocks[2][4].size(), 40u);  // more than 30
  EXPECT_EQ(back->sections, m.sections);
  EXPECT_EQ(back->blocks, m.blocks);
  EXPECT_EQ(back->lunarCoordinates, m.lunarCoordinates);
  EXPECT_EQ(back->solarCoordinates, m.solarCoordinates);
  EXPECT_EQ(back->timeBase, m.timeBase);
  EXPECT_EQ(back->systems, m.systems);
  EXPECT_EQ(back->region, m.region);
  EXPECT_EQ(back->chartName, m.chartName);
}

TEST(SavedMonthFile, LinesAreCutToTheirWidths) {
  SavedMonth m = bigMonth();
  m.sections[0][0] = std::string(120, 'x');
  m.blocks[0][0] = {std::string(120, 'y')};
  const auto back = ParseSavedMonth(SavedMonthFileLines(m));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->sections[0][0].size(), 90u);
  EXPECT_EQ(back->blocks[0][0][0].size(), 99u);
  EXPECT_FALSE(ParseSavedMonth({"3", "2026"}));
}

// A month or year out of range, or with junk after it, is a damaged file, not a month.
TEST(SavedMonthFile, MonthAndYearOutOfRangeAreRefused) {
  for (const auto& [month, year] : std::initializer_list<std::pair<const char*, const char*>>{
           {"3", "-2147483648"}, {"3", "2147483648"}, {"3", "0"}, {"3", "3001"}, {"13", "2026"}, {"0", "2026"}, {"3", "2026x"}, {"3x", "2026"}}) {
    SavedMonth m = bigMonth();
    Lines lines = SavedMonthFileLines(m);
    lines[0] = month;
    lines[1] = year;
    EXPECT_FALSE(ParseSavedMonth(lines)) << month << " " << year;
  }
  // A house system code out of range reads as the cosmogram.
  for (const auto& [code, system] : std::initializer_list<std::pair<const char*, HouseSystem>>{
           {"2147483648", HouseSystem::NoHouses}, {kPastTheCatalogue, HouseSystem::NoHouses}, {"-1", HouseSystem::NoHouses}, {"9", HouseSystem::Zariel}, {"8", HouseSystem::Morinus}}) {
    SavedMonth m = bigMonth();
    Lines lines = SavedMonthFileLines(m);
    lines[lines.size() - 2] = code;
    const auto back = ParseSavedMonth(lines);
    ASSERT_TRUE(back) << code;
    EXPECT_EQ(back->systems[3], system) << code;
  }
}

TEST(SavedMonthFile, NeighbourDaysAreTaggedWithTheirDates) {
  struct Case {
    int month, year;
    const char* before;  // tag of the first day before the month
    const char* after;   // tag of the third day after it
  };
  const Case cases[] = {{3, 2026, "  (26.02", "  (03.04"},
                        {3, 2024, "  (27.02", "  (03.04"},
                        {1, 2026, "  (29.12", "  (03.02"},
                        {12, 2026, "  (28.11", "  (03.01"}};
  for (const Case& c : cases) {
    MonthArcDays days(DaysInMonth(c.month, c.year));
    days.day(-3).push_back("X *f");
    days.day(days.dayCount() + 2).push_back("d");
    days.day(0).push_back("II .b");
    const auto groups = ArcDayGroups(days, c.month, c.year);
    ASSERT_EQ(static_cast<int>(groups.size()), days.dayCount());
    EXPECT_EQ(groups[0], (Lines{std::string("X *f") + c.before, "II .b"})) << c.month;
    EXPECT_EQ(groups.back(), (Lines{std::string("d") + c.after})) << c.month;
  }
}

TEST(SavedMonthNames, FolderAndFileNames) {
  EXPECT_EQ(SavedMonthFolder(Ru("Петров Сергей"), "0123"), Ru("DAILY\\Петров Сергей.123"));
  // A name from outside never leaves its folder.
  const std::string unsafe = SavedMonthFolder("../x/y", "0001");
  EXPECT_EQ(unsafe.find('/'), std::string::npos);
  EXPECT_EQ(unsafe.find("\\", 6), std::string::npos);
  EXPECT_EQ(unsafe.find("../"), std::string::npos);
  EXPECT_EQ(SavedMonthFileName(3, 2026), Ru("202603   март      2026") + std::string(19, ' ') + ".M");
  EXPECT_EQ(SavedMonthFileName(11, 999), Ru("099911   ноябрь    999") + std::string(19, ' ') + ".M");
  EXPECT_EQ(MonthScoreCacheName(3, 2026), "202603.I");
  EXPECT_EQ(RecentMonthText(11, 999), Ru("ноябрь 0999"));
}

}  // namespace
}  // namespace vm
