#pragma once
// What the lunar-day line of a day must say, worked out from the ephemeris library's
// moonrises and new moons (tests/support/moonevents.h), and the line of the month page or
// of the aspect calendar read back into the same numbers and times.
#include "core/cp1251.h"
#include "tests/support/moonevents.h"

#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <string>

namespace vm::testsupport {

// The lunar days a day spans and its moonrise and new moon, minutes of the shown clock.
struct LunarDayLine {
  bool shown = true;  // false where the Moon does not rise within 25 hours of the day's start
  int first = 0;      // the lunar day at the start of the day
  int middle = 0;     // a lunar day begun and ended within the day, 0 none
  int last = 0;       // the lunar day at the end of the day; 0 when the line names one day
  std::optional<int> rise, newMoon;
};

// A place and a clock: local time is universal time + offsetMinutes.
struct LunarPlace {
  double latitude = 0, longitude = 0;
  int offsetMinutes = 0;
};

// The line a day must show, from the library alone. Fails the test when a moonrise or a
// new moon lies within a few minutes of midnight, where a minute's difference decides.
inline LunarDayLine ExpectedLunarDayLine(int day, int month, int year, const LunarPlace& p) {
  const double minute = 1.0 / 1440;
  const double start = JulianDayUt(day, month, year) - p.offsetMinutes * minute, end = start + 1;
  LunarDayLine out;
  out.first = LunarDayAt(start + minute, p.latitude, p.longitude);
  const std::vector<double> rises = Moonrises(start - 10 * minute, end + 10 * minute, p.latitude, p.longitude);
  for (double r : rises)
    EXPECT_TRUE(std::fabs(r - start) > 6 * minute && std::fabs(r - end) > 6 * minute)
        << "a moonrise at midnight of " << day << "." << month << "." << year;
  std::optional<double> rise;
  int risesInDay = 0;
  for (double r : rises)
    if (r >= start && r < end) {
      if (!rise) rise = r;
      ++risesInDay;
    }
  EXPECT_LE(risesInDay, 1) << "a day on which the Moon grazes the horizon";
  if (!rise && Moonrises(start, start + 1500 * minute, p.latitude, p.longitude).empty()) {
    out.shown = false;
    return out;
  }
  const std::optional<double> newMoon = NewMoonBetween(start, end);
  if (newMoon) out.newMoon = static_cast<int>(std::floor((*newMoon - start) / minute));
  if (!rise) return out;
  out.rise = static_cast<int>(std::floor((*rise - start) / minute));
  const int last = LunarDayAt(end - 4 * minute, p.latitude, p.longitude);
  if (last == out.first) return out;
  if (newMoon && out.first > 22) {
    if (*rise < *newMoon) {
      out.middle = out.first + 1;
      out.last = 1;
    } else {
      out.middle = 1;
      out.last = 2;
    }
    return out;
  }
  out.last = last;
  return out;
}

// Reads a lunar-day line of the month page ("G16/17 лунные дни (21:48)") or of the aspect
// calendar ("16-17 лунные дни (21:48)"); nothing when it has neither form.
inline std::optional<LunarDayLine> ReadLunarDayLine(const std::string& cp1251Line) {
  const std::string line = cp1251ToUtf8(cp1251Line);
  auto clock = [](const std::string& h, const std::string& m) { return std::stoi(h) * 60 + std::stoi(m); };
  std::smatch m;
  LunarDayLine out;
  static const std::regex one("G?(\\d+)-й лунный день");
  static const std::regex two("G?(\\d+)[/-](\\d+) лунные дни \\((\\d+):(\\d\\d)\\)");
  static const std::regex three("G?(\\d+)[/-](\\d+)[/-](\\d+) (?:л\\.д\\.|лунные дни) \\((\\d+):(\\d\\d), ?(\\d+):(\\d\\d)\\)");
  if (std::regex_match(line, m, one)) {
    out.first = std::stoi(m[1]);
  } else if (std::regex_match(line, m, two)) {
    out.first = std::stoi(m[1]);
    out.last = std::stoi(m[2]);
    out.rise = clock(m[3], m[4]);
  } else if (std::regex_match(line, m, three)) {
    out.first = std::stoi(m[1]);
    out.middle = std::stoi(m[2]);
    out.last = std::stoi(m[3]);
    const int a = clock(m[4], m[5]), b = clock(m[6], m[7]);
    // "1/2" after the new moon: the new moon is named first, else the moonrise.
    out.newMoon = out.middle == 1 ? a : b;
    out.rise = out.middle == 1 ? b : a;
  } else {
    return std::nullopt;
  }
  return out;
}

// The shown line (none: the day shows no lunar-day line) against the expected one: the
// lunar days exactly, the times within a few minutes (the program takes positions a minute
// apart and drops the seconds).
inline void ExpectLunarDayLine(const std::optional<std::string>& shown, const LunarDayLine& want) {
  if (!want.shown) {
    EXPECT_FALSE(shown) << cp1251ToUtf8(*shown);
    return;
  }
  ASSERT_TRUE(shown) << "no lunar-day line";
  const std::string& cp1251Line = *shown;
  const std::optional<LunarDayLine> got = ReadLunarDayLine(cp1251Line);
  ASSERT_TRUE(got) << cp1251ToUtf8(cp1251Line);
  EXPECT_EQ(got->first, want.first) << cp1251ToUtf8(cp1251Line);
  EXPECT_EQ(got->middle, want.middle) << cp1251ToUtf8(cp1251Line);
  EXPECT_EQ(got->last, want.last) << cp1251ToUtf8(cp1251Line);
  if (want.last != 0) {
    ASSERT_TRUE(got->rise && want.rise) << cp1251ToUtf8(cp1251Line);
    EXPECT_NEAR(*got->rise, *want.rise, 3) << cp1251ToUtf8(cp1251Line);
  }
  if (want.middle != 0) {
    ASSERT_TRUE(got->newMoon && want.newMoon) << cp1251ToUtf8(cp1251Line);
    EXPECT_NEAR(*got->newMoon, *want.newMoon, 2) << cp1251ToUtf8(cp1251Line);
  }
}

}  // namespace vm::testsupport
