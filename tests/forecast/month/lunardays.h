#pragma once
// What the lunar-day line of a day must say, worked out from the ephemeris library's
// moonrises and new moons (tests/support/moonevents.h), and the line of the month page or
// of the aspect calendar read back into the same numbers and times.
#include "core/cp1251.h"
#include "core/earthplace.h"
#include "core/utf8text.h"
#include "tests/support/moonevents.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>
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
  const std::string line = Utf8FromCp1251(cp1251Line).utf8();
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
    EXPECT_FALSE(shown) << Utf8FromCp1251(*shown).utf8();
    return;
  }
  ASSERT_TRUE(shown) << "no lunar-day line";
  const std::string& cp1251Line = *shown;
  const std::optional<LunarDayLine> got = ReadLunarDayLine(cp1251Line);
  ASSERT_TRUE(got) << Utf8FromCp1251(cp1251Line).utf8();
  EXPECT_EQ(got->first, want.first) << Utf8FromCp1251(cp1251Line).utf8();
  EXPECT_EQ(got->middle, want.middle) << Utf8FromCp1251(cp1251Line).utf8();
  EXPECT_EQ(got->last, want.last) << Utf8FromCp1251(cp1251Line).utf8();
  if (want.last != 0) {
    ASSERT_TRUE(got->rise && want.rise) << Utf8FromCp1251(cp1251Line).utf8();
    EXPECT_NEAR(*got->rise, *want.rise, 3) << Utf8FromCp1251(cp1251Line).utf8();
  }
  if (want.middle != 0) {
    ASSERT_TRUE(got->newMoon && want.newMoon) << Utf8FromCp1251(cp1251Line).utf8();
    EXPECT_NEAR(*got->newMoon, *want.newMoon, 2) << Utf8FromCp1251(cp1251Line).utf8();
  }
}

// Beyond the polar circles the Moon may rise twice in a day or not for days, and a day's
// line names every lunar day it holds: the one at midnight and the one each moonrise and the
// new moon begin, with their times in order.
struct PolarLunarDays {
  std::vector<int> days;
  std::vector<double> minutes;  // of the shown clock after midnight, one for each change
};

// The moonrises of a stretch beyond the polar circles, the Moon's altitude sampled every two
// minutes (it may graze the horizon there).
struct PolarMoonrises {
  double fromJd = 0, toJd = 0;
  std::vector<double> rises;
};
inline PolarMoonrises PolarMoonrisesBetween(double fromJd, double toJd, const LunarPlace& p) {
  return {fromJd, toJd, Moonrises(fromJd, toJd, p.latitude, p.longitude, 2)};
}

// What a day's line must say, from the library's moonrises (found once for the stretch of
// the days asked, from the new moon before the first of them) and new moons alone.
inline PolarLunarDays ExpectedPolarLunarDays(int day, int month, int year, const LunarPlace& p,
                                             const PolarMoonrises& found) {
  const double start = JulianDayUt(day, month, year) - p.offsetMinutes / 1440.0, end = start + 1;
  const double newMoon = PreviousNewMoonJd(start);
  EXPECT_TRUE(found.fromJd <= newMoon && found.toJd >= end) << "the moonrises were not searched so far";
  PolarLunarDays out;
  out.days.push_back(1);
  std::vector<std::pair<double, bool>> changes;  // moment, new moon
  for (double r : found.rises) {
    if (r > newMoon && r < start) ++out.days[0];
    if (r >= start && r < end) changes.push_back({r, false});
  }
  if (const std::optional<double> next = NewMoonBetween(start, end)) changes.push_back({*next, true});
  std::sort(changes.begin(), changes.end());
  for (const auto& [t, isNewMoon] : changes) {
    out.days.push_back(isNewMoon ? 1 : out.days.back() + 1);
    out.minutes.push_back((t - start) * 1440);
  }
  return out;
}

// Reads a polar lunar-day line of the month page ("G16/17/1 л.д. (1:05,23:01)") or of a
// calendar ("16-17-1 лунные дни (1:05, 23:01)"); nothing when it has neither form.
inline std::optional<PolarLunarDays> ReadPolarLunarDayLine(const std::string& cp1251Line) {
  const std::string line = Utf8FromCp1251(cp1251Line).utf8();
  static const std::regex one("G?(\\d+)-й лунный день");
  static const std::regex many("G?(\\d+(?:[/-]\\d+)+) (?:лунные дни|л\\.д\\.) \\(([0-9:, ]+)\\)");
  static const std::regex number("\\d+"), clock("(\\d+):(\\d\\d)");
  std::smatch m;
  PolarLunarDays out;
  if (std::regex_match(line, m, one)) {
    out.days.push_back(std::stoi(m[1]));
    return out;
  }
  if (!std::regex_match(line, m, many)) return std::nullopt;
  const std::string days = m[1], times = m[2];
  for (auto it = std::sregex_iterator(days.begin(), days.end(), number); it != std::sregex_iterator(); ++it)
    out.days.push_back(std::stoi(it->str()));
  for (auto it = std::sregex_iterator(times.begin(), times.end(), clock); it != std::sregex_iterator(); ++it)
    out.minutes.push_back(std::stoi((*it)[1]) * 60 + std::stoi((*it)[2]));
  return out;
}

// The shown line against the expected days: the lunar days exactly, each time the minute
// in which the library's moment falls (the line drops the seconds); where that moment lies
// within a second of a whole minute, either of the two minutes.
inline void ExpectPolarLunarDayLine(const std::optional<std::string>& shown, const PolarLunarDays& want) {
  ASSERT_TRUE(shown) << "no lunar-day line";
  const std::optional<PolarLunarDays> got = ReadPolarLunarDayLine(*shown);
  ASSERT_TRUE(got) << Utf8FromCp1251(*shown).utf8();
  EXPECT_EQ(got->days, want.days) << Utf8FromCp1251(*shown).utf8();
  ASSERT_EQ(got->minutes.size(), want.minutes.size()) << Utf8FromCp1251(*shown).utf8();
  constexpr double kSecond = 1.0 / 60;
  for (std::size_t i = 0; i < want.minutes.size(); ++i) {
    const double w = want.minutes[i];
    const bool nearWholeMinute = w - std::floor(w) < kSecond || std::ceil(w) - w < kSecond;
    if (nearWholeMinute)
      EXPECT_NEAR(got->minutes[i], std::round(w) - 0.5, 0.5) << Utf8FromCp1251(*shown).utf8();
    else
      EXPECT_EQ(got->minutes[i], std::floor(w)) << Utf8FromCp1251(*shown).utf8();
  }
}

// The polar days both the month page and the calendar are checked on, in the time of a
// region with a fixed offset. Murmansk in Moscow time: 16 May 2026 holds the moonrise at
// 1:05 and the new moon at 23:01, and lunar day 1 lasts until the Moon rises again on the
// 22nd; on 11 June 2026 the Moon rises twice (0:31 and 23:52); on 7 March 2026 it rises
// 18 seconds after midnight, which begins that day's second lunar day and none of the 6th.
// Norilsk in Krasnoyarsk time through December 2026; below the polar circle Arkhangelsk,
// Salekhard, Yakutsk and Moscow, each in its own time.
struct PolarLunarDayCase {
  const char* region;  // the time region of the page; the calendar takes offsetMinutes
  const char* placeName;
  EarthPlace coordinates;
  LunarPlace place;
  int month, year;
  std::vector<int> days;
};

inline const std::vector<PolarLunarDayCase>& PolarLunarDayCases() {
  static const std::vector<PolarLunarDayCase> cases = {
      {"RU-Moscow", "Мурманск", {68, 58, 33, 5}, {68 + 58 / 60.0, 33 + 5 / 60.0, 180}, 3, 2026, {6, 7, 8}},
      {"RU-Moscow", "Мурманск", {68, 58, 33, 5}, {68 + 58 / 60.0, 33 + 5 / 60.0, 180}, 5, 2026, {15, 16, 17, 19, 21, 22}},
      {"RU-Moscow", "Мурманск", {68, 58, 33, 5}, {68 + 58 / 60.0, 33 + 5 / 60.0, 180}, 6, 2026, {3, 5, 11, 14, 18, 24}},
      {"RU-Krasnoyarsk", "Норильск", {69, 20, 88, 13}, {69 + 20 / 60.0, 88 + 13 / 60.0, 420}, 12, 2026, {1, 4, 8, 13, 20, 23, 28}},
      // Between 60 degrees and the polar circle the Moon stays up or down for a day or more
      // around its standstills: the same count of moonrises.
      {"RU-Moscow", "Архангельск", {64, 32, 40, 32}, {64 + 32 / 60.0, 40 + 32 / 60.0, 180}, 1, 2026, {3, 4, 5, 9, 12, 18, 22, 27}},
      {"RU-Yekaterinbu", "Салехард", {66, 32, 66, 36}, {66 + 32 / 60.0, 66 + 36 / 60.0, 300}, 1, 2026, {2, 4, 6, 13, 17, 19, 26, 30}},
      {"RU-Yakutsk", "Якутск", {62, 2, 129, 44}, {62 + 2 / 60.0, 129 + 44 / 60.0, 540}, 7, 2026, {1, 5, 9, 14, 20, 25, 31}},
      {"RU-Moscow", "Москва", {55, 45, 37, 37}, {55.75, 37 + 37 / 60.0, 180}, 1, 2027, {3, 7, 8, 15, 22}},
  };
  return cases;
}

// The moonrises a case's days need: from the new moon before its first day to the end of its
// last.
inline PolarMoonrises PolarCaseMoonrises(const PolarLunarDayCase& c) {
  const double first = JulianDayUt(c.days.front(), c.month, c.year) - c.place.offsetMinutes / 1440.0;
  const double last = JulianDayUt(c.days.back(), c.month, c.year) - c.place.offsetMinutes / 1440.0 + 1;
  return PolarMoonrisesBetween(PreviousNewMoonJd(first) - 0.1, last + 0.1, c.place);
}

// The three days named above hold what is said of them (the library's own moments).
inline void ExpectTheNamedPolarDays(const PolarLunarDayCase& c, int day, const PolarLunarDays& want) {
  auto changes = [&](std::vector<int> days) { EXPECT_EQ(want.days, days) << day << "." << c.month; };
  if (c.month == 5 && day == 16) changes({16, 17, 1});
  if (c.month == 6 && day == 11) {
    EXPECT_EQ(want.minutes.size(), 2u);
  }
  if (c.month == 3 && day == 7) {
    ASSERT_EQ(want.minutes.size(), 1u);
    EXPECT_LT(want.minutes[0], 1.0);
  }
}

}  // namespace vm::testsupport
