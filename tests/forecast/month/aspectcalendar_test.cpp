#include "forecast/month/aspectcalendar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "core/cp1251.h"
#include "core/timebase.h"
#include "core/utf8text.h"
#include "forecast/month/calendardocument.h"
#include "lunardays.h"

namespace vm {
namespace {

const RegionCorrection kGmt = [](int, int, int, int, int) { return 0; };
const RegionCorrection kMoscow = [](int, int, int, int, int) { return -180; };

CalendarPlace moscow() { return {Ru("Москва  "), 55, 45, 37, 37}; }

std::string plainText(const RtfDocument& doc) {
  std::string out;
  for (const RtfParagraph& p : doc.paragraphs) out += Utf8FromCp1251(p.text()).utf8() + "\n";
  return out;
}

// 29 March 2025: a partial solar eclipse; the new moon is exact at 10:58 universal time.
TEST(CalendarDays, AMonthOrTheWholeYearIsWalkedDayByDay) {
  struct Case {
    int month, year, days;  // month 0: the whole year
  };
  for (const Case& c : {Case{2, 2024, 29}, Case{2, 2025, 28}, Case{12, 2025, 31}, Case{0, 2024, 366},
                        Case{0, 2025, 365}}) {
    SCOPED_TRACE(testing::Message() << c.month << "." << c.year);
    EXPECT_EQ(CalendarDayCount(c.month, c.year), c.days);
    int day = 0, scanMonth = CalendarFirstMonth(c.month), walked = 0;
    bool over = false;
    while (!over && walked < 400) {
      ++day;
      ++walked;
      over = CalendarDaysOver(day, scanMonth, c.month, c.year);
    }
    EXPECT_EQ(walked, c.days);
    EXPECT_EQ(scanMonth, c.month == 0 ? 12 : c.month);
  }
}

TEST(AspectCalendar, NewMoonOnASolarEclipseDay) {
  const AspectCalendarDay day = ComputeAspectCalendarDay(29, 3, 2025, {}, moscow(), kGmt);
  bool found = false;
  for (const CalendarEvent& e : day.events) {
    const std::string text = Utf8FromCp1251(e.text).utf8();
    if (text.rfind("_  0°  [  –  ", 0) == 0) {
      found = true;
      EXPECT_NE(text.find(" - с.затм."), std::string::npos) << text;
      EXPECT_NEAR(e.minute, 10 * 60 + 58, 2) << text;
    }
  }
  EXPECT_TRUE(found);
  for (std::size_t i = 1; i < day.events.size(); ++i)
    EXPECT_LE(day.events[i - 1].minute, day.events[i].minute);
}

// A lunation carries the eclipse of its moment whatever date the clock gives it: the new moon
// of 1.09.1997 23:52 UT and the solar eclipse of 2.09 00:03 UT on the Greenwich clock, five
// hours west and in Moscow; the new moon of 26.09.1802 23:48 UT without one; the lunar
// eclipse of 8.11.2022 10:59 UT at a full moon five hours west.
TEST(AspectCalendar, LunationsCarryTheEclipseOfTheirMoment) {
  const RegionCorrection fiveHoursWest = [](int, int, int, int, int) { return 300; };
  const struct {
    int day, month, year;
    const RegionCorrection* clock;
    const char* label;
  } cases[] = {
      {1, 9, 1997, &kGmt, " - с.затм."},     {1, 9, 1997, &fiveHoursWest, " - с.затм."},
      {2, 9, 1997, &kMoscow, " - с.затм."},  {26, 9, 1802, &kGmt, " - новолуние"},
      {8, 11, 2022, &fiveHoursWest, " - л.затм."},
  };
  for (const auto& c : cases) {
    const AspectCalendarDay day = ComputeAspectCalendarDay(c.day, c.month, c.year, {}, moscow(), *c.clock);
    int lunations = 0;
    for (const CalendarEvent& e : day.events) {
      const std::string text = Utf8FromCp1251(e.text).utf8();
      if (text.find(" - с.затм.") == std::string::npos && text.find(" - л.затм.") == std::string::npos &&
          text.find(" - новолуние") == std::string::npos && text.find(" - полнолуние") == std::string::npos)
        continue;
      ++lunations;
      EXPECT_NE(text.find(c.label), std::string::npos) << c.day << "." << c.month << "." << c.year << ": " << text;
    }
    EXPECT_EQ(lunations, 1) << c.day << "." << c.month << "." << c.year;
  }
}

TEST(AspectCalendar, FullMoonOnAnOrdinaryDay) {
  // 13 April 2025: full moon at 00:22 universal time, no eclipse.
  const AspectCalendarDay day = ComputeAspectCalendarDay(13, 4, 2025, {}, moscow(), kGmt);
  bool found = false;
  for (const CalendarEvent& e : day.events)
    if (Utf8FromCp1251(e.text).utf8().find(" - полнолуние") != std::string::npos) found = true;
  EXPECT_TRUE(found);
}

// Without the Moon's aspects but with its ingresses only ingresses and orbit points are listed.
TEST(AspectCalendar, MoonIngressesWithoutItsAspects) {
  AspectCalendarOptions o;
  o.moonConjunctions = o.moonOtherAspects = false;
  o.planetAspects = o.planetIngresses = o.voidMoon = o.lunarDays = o.retrograde = false;
  int ingresses = 0;
  for (int d = 1; d <= 7; ++d) {
    const AspectCalendarDay day = ComputeAspectCalendarDay(d, 5, 2025, o, moscow(), kMoscow);
    for (const CalendarEvent& e : day.events) {
      const std::string text = Utf8FromCp1251(e.text).utf8();
      EXPECT_EQ(text.find("°"), std::string::npos) << text;
      EXPECT_EQ(text.rfind("_ ", 0), 0u) << text;
      if (text.find("  –  с ") != std::string::npos) ++ingresses;
    }
  }
  EXPECT_GE(ingresses, 2);  // the Moon changes sign every two or three days
}

TEST(AspectCalendar, MonthDocumentHasTitleDaysAndClosingNote) {
  AspectCalendarRun run(2, 2025, {}, moscow(), kMoscow, Ru("Москва"));
  int steps = 0;
  while (run.step()) ++steps;
  EXPECT_EQ(steps, 28);
  EXPECT_EQ(run.dayTotal(), 28);
  const std::string text = plainText(run.document());
  EXPECT_NE(text.find("Февраль - 2025"), std::string::npos);
  EXPECT_NE(text.find("Время местное:  Москва"), std::string::npos);
  EXPECT_NE(text.find("Суббота  1.02.2025"), std::string::npos);
  EXPECT_NE(text.find("Пятница  28.02.2025"), std::string::npos);
  EXPECT_NE(text.find("лунн"), std::string::npos);
  EXPECT_NE(text.find("55°45'с - 37°37'в  Москва. \n"), std::string::npos) << text;
  EXPECT_NE(text.find("Актуал – Координаты"), std::string::npos);
}

// The calendar's lunar-day line against the library's moonrises and new moons, in universal
// time and in Moscow and Novosibirsk time (the new moon of 7 January 2027 at 23:24 Moscow
// time: "29-30-1 лунные дни (9:16, 23:24)"), and never "0-й лунный день".
TEST(AspectCalendar, LunarDaysAgreeWithTheEphemeris) {
  const RegionCorrection novosibirsk = [](int, int, int, int, int) { return -420; };
  const CalendarPlace novosibirskPlace{Ru("Новосибирск"), 55, 2, 82, 55};
  struct Case {
    const RegionCorrection* region;
    CalendarPlace place;
    testsupport::LunarPlace lunar;
    int month, year;
    std::vector<int> days;
  } const cases[] = {
      {&kGmt, novosibirskPlace, {55 + 2 / 60.0, 82 + 55 / 60.0, 0}, 3, 2026, {3, 5, 18, 19, 26}},
      {&kMoscow, moscow(), {55 + 45 / 60.0, 37 + 37 / 60.0, 180}, 1, 2027, {1, 6, 7, 8, 15}},
      {&kMoscow, moscow(), {55 + 45 / 60.0, 37 + 37 / 60.0, 180}, 12, 2026, {1, 9}},
      {&novosibirsk, novosibirskPlace, {55 + 2 / 60.0, 82 + 55 / 60.0, 420}, 3, 2026, {4, 5, 12, 19}},
  };
  AspectCalendarOptions options;
  for (const Case& c : cases) {
    for (int d : c.days) {
      SCOPED_TRACE(std::to_string(d) + "." + std::to_string(c.month) + "." + std::to_string(c.year));
      const AspectCalendarDay day = ComputeAspectCalendarDay(d, c.month, c.year, options, c.place, *c.region);
      EXPECT_NE(day.lunarDay.rfind("0-", 0), 0u);  // never "0-й лунный день"
      testsupport::ExpectLunarDayLine(day.lunarDay.empty() ? std::nullopt : std::optional(day.lunarDay),
                                      testsupport::ExpectedLunarDayLine(d, c.month, c.year, c.lunar));
    }
  }
}

// Beyond the polar circles the calendar names every moonrise and the new moon of a day, as
// the month page does (the same days, lunardays.h), and a day without either its lunar day.
TEST(AspectCalendar, PolarLunarDaysNameEveryMoonriseAndNewMoon) {
  AspectCalendarOptions options;
  for (const testsupport::PolarLunarDayCase& c : testsupport::PolarLunarDayCases()) {
    const int offset = c.place.offsetMinutes;
    const RegionCorrection region = [offset](int, int, int, int, int) { return -offset; };
    const CalendarPlace place{Ru(c.placeName), c.coordinates};
    const testsupport::PolarMoonrises rises = testsupport::PolarCaseMoonrises(c);
    for (int d : c.days) {
      SCOPED_TRACE(std::string(c.placeName) + " " + std::to_string(d) + "." + std::to_string(c.month));
      const testsupport::PolarLunarDays want = testsupport::ExpectedPolarLunarDays(d, c.month, c.year, c.place, rises);
      const AspectCalendarDay day = ComputeAspectCalendarDay(d, c.month, c.year, options, place, region);
      testsupport::ExpectPolarLunarDayLine(day.lunarDay.empty() ? std::nullopt : std::optional(day.lunarDay), want);
    }
  }
}

// The void-of-course Moon starts at the exact moment of its last aspect. Over a whole year
// in Moscow time every period that begins within a day begins at the minute of a Moon
// aspect the calendar lists that day, and no Moon aspect stands inside a period. On
// 25 December 2026 the Moon's trine to Venus, exact at 03:09 Moscow time by the library,
// begins it (the speeds alone put it ten minutes early).
TEST(AspectCalendar, VoidOfCourseStartsAtTheLastAspect) {
  auto minuteOf = [](const std::string& hhmm) { return std::stoi(hhmm.substr(0, 2)) * 60 + std::stoi(hhmm.substr(3, 2)); };
  struct Period {
    int start, end;
  };
  auto periods = [&](const AspectCalendarDay& day) {
    std::vector<Period> out;
    const std::string text = Utf8FromCp1251(day.voidText).utf8();
    static const std::regex segment("б/к  (\\d\\d:\\d\\d) – (\\d\\d:\\d\\d)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), segment); it != std::sregex_iterator(); ++it)
      out.push_back({minuteOf((*it)[1]), minuteOf((*it)[2])});
    return out;
  };
  auto moonAspects = [](const AspectCalendarDay& day) {
    std::vector<int> out;
    for (const CalendarEvent& e : day.events)
      if (e.text[0] == '_' && e.text.find_first_of("\xB0^*") < 6) out.push_back(e.minute);
    return out;
  };
  int begun = 0;
  for (int month = 1; month <= 12; ++month)
    for (int d = 1; d <= DaysInMonth(month, 2026); ++d) {
      SCOPED_TRACE(std::to_string(d) + "." + std::to_string(month));
      const AspectCalendarDay day = ComputeAspectCalendarDay(d, month, 2026, {}, moscow(), kMoscow);
      const std::vector<int> aspects = moonAspects(day);
      for (const Period& p : periods(day)) {
        for (int a : aspects) EXPECT_FALSE(a > p.start && a < p.end) << a << " in " << p.start << "-" << p.end;
        if (p.start == 0) continue;
        ++begun;
        EXPECT_TRUE(std::any_of(aspects.begin(), aspects.end(), [&](int a) { return std::abs(a - p.start) <= 1; }))
            << "a period from " << p.start << " after no aspect";
      }
    }
  EXPECT_GT(begun, 100);

  // The trine from the library: the Moon 240 degrees ahead of Venus (120 behind it).
  auto separation = [](double jd) {
    double moon[6], venus[6];
    char error[AS_MAXCH];
    swe_calc_ut(jd, SE_MOON, SEFLG_SWIEPH, moon, error);
    swe_calc_ut(jd, SE_VENUS, SEFLG_SWIEPH, venus, error);
    return std::fmod(moon[0] - venus[0] + 720, 360.0) - 240;
  };
  double lo = testsupport::JulianDayUt(24, 12, 2026, 21), hi = lo + 1;
  ASSERT_LT(separation(lo), 0);
  ASSERT_GT(separation(hi), 0);
  for (int i = 0; i < 40; ++i) {
    const double mid = (lo + hi) / 2;
    (separation(mid) < 0 ? lo : hi) = mid;
  }
  const int trine = static_cast<int>(std::lround((lo - testsupport::JulianDayUt(24, 12, 2026, 21)) * 1440));
  const AspectCalendarDay christmas = ComputeAspectCalendarDay(25, 12, 2026, {}, moscow(), kMoscow);
  ASSERT_FALSE(periods(christmas).empty());
  EXPECT_NEAR(periods(christmas)[0].start, trine, 1);
}

}  // namespace
}  // namespace vm
