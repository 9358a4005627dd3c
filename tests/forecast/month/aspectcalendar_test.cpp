#include "forecast/month/aspectcalendar.h"

#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "forecast/month/calendardocument.h"

namespace vm {
namespace {

const RegionCorrection kGmt = [](int, int, int, int, int) { return 0; };
const RegionCorrection kMoscow = [](int, int, int, int, int) { return -180; };

CalendarPlace moscow() { return {ru("Москва  "), 55, 45, 37, 37}; }

std::string plainText(const RtfDocument& doc) {
  std::string out;
  for (const RtfParagraph& p : doc.paragraphs) out += cp1251ToUtf8(p.text()) + "\n";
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
  const AspectCalendarDay day = ComputeAspectCalendarDay(29, 3, 2025, 0, {}, moscow(), kGmt);
  bool found = false;
  for (const CalendarEvent& e : day.events) {
    const std::string text = cp1251ToUtf8(e.text);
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

TEST(AspectCalendar, FullMoonOnAnOrdinaryDay) {
  // 13 April 2025: full moon at 00:22 universal time, no eclipse.
  const AspectCalendarDay day = ComputeAspectCalendarDay(13, 4, 2025, 0, {}, moscow(), kGmt);
  bool found = false;
  for (const CalendarEvent& e : day.events)
    if (cp1251ToUtf8(e.text).find(" - полнолуние") != std::string::npos) found = true;
  EXPECT_TRUE(found);
}

// Without the Moon's aspects but with its ingresses only ingresses and orbit points are listed.
TEST(AspectCalendar, MoonIngressesWithoutItsAspects) {
  AspectCalendarOptions o;
  o.moonConjunctions = o.moonOtherAspects = false;
  o.planetAspects = o.planetIngresses = o.voidMoon = o.lunarDays = o.retrograde = false;
  int ingresses = 0;
  for (int d = 1; d <= 7; ++d) {
    const AspectCalendarDay day = ComputeAspectCalendarDay(d, 5, 2025, -180, o, moscow(), kMoscow);
    for (const CalendarEvent& e : day.events) {
      const std::string text = cp1251ToUtf8(e.text);
      EXPECT_EQ(text.find("°"), std::string::npos) << text;
      EXPECT_EQ(text.rfind("_ ", 0), 0u) << text;
      if (text.find("  –  с ") != std::string::npos) ++ingresses;
    }
  }
  EXPECT_GE(ingresses, 2);  // the Moon changes sign every two or three days
}

TEST(AspectCalendar, MonthDocumentHasTitleDaysAndClosingNote) {
  AspectCalendarRun run(2, 2025, {}, moscow(), kMoscow, ru("Москва"));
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

}  // namespace
}  // namespace vm
