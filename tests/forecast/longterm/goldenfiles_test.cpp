// The work files of one fixed chart over a short period, compared with files whose lines
// were checked by hand (tests/forecast/longterm/golden). VELMORA_WRITE_GOLDEN=1 writes
// them anew from the program instead of comparing.
#include "core/textfile.h"
#include "core/readordefaults.h"
#include "forecast/longterm/longtermrun.h"
#include "longtermfixture.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace vm {
namespace {

namespace fs = std::filesystem;

using GoldenWorkFilesTest = fixture::LongTermFolderTest;

TEST_F(GoldenWorkFilesTest, FixedChartFromNovemberToJanuary) {
  LongTermForecastState& s = *longTermState_;
  s = fixedState(NormalisedPeriod(11, 2012, 1, 2013));
  s.options[LongTermOption::TransitsOverCusps] = true;
  s.options[LongTermOption::DeclinationTransits] = true;
  LongTermRunEngine engine(s);
  engine.start();
  while (engine.monthsLeft()) engine.nextMonth();
  engine.finish();

  const fs::path golden = fs::path(VELMORA_SOURCE_DIR) / "tests/forecast/longterm/golden";
  const std::pair<const char*, const char*> files[] = {
      {"DOLP", "DOLP"}, {"DOLUT\\PRED", "PRED"}, {"DOLUT\\POSLE", "POSLE"}, {"DOLUT\\3", "3"}};
  const bool write = std::getenv("VELMORA_WRITE_GOLDEN") != nullptr;
  for (auto [work, name] : files) {
    const auto made = ReadFileBytes(ProgramFolder::path(work));
    ASSERT_TRUE(made) << work;
    if (write) {
      fs::create_directories(golden);
      ASSERT_TRUE(WriteFileAtomic(golden / name, *made));
      continue;
    }
    const auto expected = ReadFileBytes(golden / name);
    ASSERT_TRUE(expected) << name;
    EXPECT_EQ(SplitLines(*made), SplitLines(*expected)) << name;
  }

  // Lines checked by hand against the chart's positions (Sun 84.38, Moon 115.74, Mars
  // 166.69, Jupiter 153.76, Saturn 170.68; Placidus cusps 165.96, 186.80, 214.54, 250.50,
  // 289.45, 321.29 and opposite; Koch Midheaven 70.50):
  const Lines dolp = ReadLinesOrDefaults(ProgramFolder::path("DOLP"));
  auto block = [&](const std::string& head) {
    auto from = std::find(dolp.begin(), dolp.end(), head);
    auto to = std::find_if(from + 1, dolp.end(), [](const std::string& l) { return l.size() > 2 && l[2] == '.'; });
    return Lines(from, to);
  };
  auto has = [](const Lines& lines, const std::string& l) {
    return std::find(lines.begin(), lines.end(), l) != lines.end();
  };
  // The Sun in house 10 with Leo on cusp 12; Mars in house 1 ruling Scorpio on cusp 3 and
  // Aries on cusp 8.
  EXPECT_EQ(dolp[1], "[ - 10,12");
  EXPECT_EQ(dolp[7], "f - 1,3,8");
  // Jupiter, retrograde at 70.63 on 8 December 0:00 and 70.49 on the 9th, crosses the
  // Koch Midheaven on the 8th.
  EXPECT_TRUE(has(block("12.2012"), "Tj \xCA MC =8"));
  // The profection arc of January 2013 is 976.40 + 2.55: Jupiter's trine to Saturn runs
  // from -0.52 to +2.03, crossed a fifth of the way into the month, on the 7th.
  EXPECT_TRUE(has(block("01.2013"), "Fj \xCF m =7"));
  // The progressed Sun of age 32 stands on the natal Moon.
  EXPECT_TRUE(has(block("11.2012"), "P[ \xCA _"));
}

}  // namespace
}  // namespace vm
