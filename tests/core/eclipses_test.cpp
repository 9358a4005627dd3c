#include "core/eclipses.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace vm {
namespace {

TEST(EclipseList, CountsByKindAndCentury) {
  int solar[2] = {0, 0}, lunar[2] = {0, 0};
  std::string previous;
  for (const char* entry : kEclipseList) {
    ASSERT_EQ(std::strlen(entry), 9u) << entry;
    ASSERT_TRUE(std::all_of(entry, entry + 9, [](char c) { return c >= '0' && c <= '9'; }));
    EXPECT_LT(previous, entry) << "dates in ascending order";
    previous = entry;
    int century = std::string(entry, 4) <= "2000" ? 0 : 1;
    ASSERT_TRUE(entry[8] == '0' || entry[8] == '1') << entry;
    ++(entry[8] == '0' ? solar : lunar)[century];
  }
  EXPECT_EQ(solar[0], 228);
  EXPECT_EQ(lunar[0], 230);
  EXPECT_EQ(solar[1], 224);
  EXPECT_EQ(lunar[1], 230);
}

TEST(EclipseList, TellingRows) {
  EXPECT_STREQ(kEclipseList[0], "190105031");
  EXPECT_STREQ(kEclipseList[1], "190105180");
  EXPECT_STREQ(kEclipseList[2], "190110271");
  EXPECT_STREQ(kEclipseList[3], "190111110");
  EXPECT_STREQ(kEclipseList[kEclipseCount - 2], "210008191");
  EXPECT_STREQ(kEclipseList[kEclipseCount - 1], "210009040");
  for (const char* row : {"199908110", "200001211", "201708210", "201807271", "202404080"})
    EXPECT_TRUE(std::any_of(kEclipseList.begin(), kEclipseList.end(),
                            [row](const char* e) { return std::strcmp(e, row) == 0; }))
        << row;
}

TEST(EclipseOnDate, Answers) {
  struct Case {
    int day, month, year, kind;
    const char* why;
  };
  const Case cases[] = {
      {11, 8, 1999, 0, "day of a solar eclipse"},
      {27, 7, 2018, 1, "day of a lunar eclipse"},
      {28, 7, 2018, 1, "one day after"},
      {29, 7, 2018, 1, "two days after"},
      {30, 7, 2018, 9, "three days after, delta T growing"},
      {31, 7, 2018, 9, "four days after"},
      {26, 7, 2018, 9, "the day before"},
      {10, 8, 1999, 9, "the day before"},
      {15, 1, 1901, 9, "before the first listed eclipse"},
      {3, 5, 1901, 1, "the first listed eclipse"},
      {5, 9, 2100, 0, "a day after the last listed eclipse"},
      {6, 9, 2100, 0, "two days after the last listed eclipse"},
      {8, 9, 2100, 9, "more than two days after the last"},
      {31, 12, 2100, 9, "last day of the listed years"},
      // Outside the list: judged from the Sun and Moon at noon, without a window.
      {28, 5, 1900, 0, "solar eclipse of 1900-05-28"},
      {29, 5, 1900, 9, "no window outside the list"},
      {31, 12, 1900, 9, "quarter moon"},
      {14, 2, 2101, 1, "lunar eclipse of 2101-02-14"},
      {15, 2, 2101, 9, "no window outside the list"},
      {1, 1, 2101, 9, "crescent"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EclipseOnDate(c.day, c.month, c.year), c.kind)
        << c.year << "-" << c.month << "-" << c.day << ": " << c.why;
}

}  // namespace
}  // namespace vm
