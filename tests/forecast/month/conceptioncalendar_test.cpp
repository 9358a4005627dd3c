#include "forecast/month/conceptioncalendar.h"

#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "core/timebase.h"

namespace vm {
namespace {

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

ConceptionCalendarInput february(int year) {
  ConceptionCalendarInput in;
  in.chartName = ru("Анна <b>\"Смирнова\"</b>     ");
  in.month = 2;
  in.year = year;
  in.natal = ConceptionNatalAt(JulianCenturiesET(12, 7, 1990, 8, 30, 0));
  return in;
}

TEST(ConceptionCalendar, LeapFebruaryHasOneRowADayAndTheNameIsEscaped) {
  const std::string page = cp1251ToUtf8(ConceptionCalendarHtml(february(2024)));
  EXPECT_EQ(count(page, "<tr align=center height=64>"), 29);
  EXPECT_EQ(count(page, "\r\n"), 9);  // nine head parts, then the body on one line
  EXPECT_NE(page.find("Анна &lt;b&gt;&quot;Смирнова&quot;&lt;/b&gt;</div>"), std::string::npos);
  EXPECT_EQ(page.find("<b>\"Смирнова"), std::string::npos);
  EXPECT_NE(page.find("Календарь зачатия на февраль 2024 г."), std::string::npos);
  EXPECT_NE(page.find("Время (GMT)"), std::string::npos);
  EXPECT_EQ(count(page, "ВЫСОКАЯ") >= 1, true);  // the phase returns once a month
  EXPECT_EQ(count(page, "<a "), count(page, "</a>"));
}

TEST(ConceptionCalendar, FileNameIsSafe) {
  EXPECT_EQ(cp1251ToUtf8(ConceptionCalendarFileName(ru("  ../Иван/Петров  "), 3, 2025)),
            ".._Иван_Петров -- 03.2025.htm");
}

TEST(ConceptionCalendar, SexAndSignHelpers) {
  EXPECT_EQ(cp1251ToUtf8(SexOfSign(13)), "<font color=#0000ff>мальчик</font>");
  EXPECT_EQ(cp1251ToUtf8(SexOfSign(0)), "<font color=red>девочка</font>");
  EXPECT_EQ(cp1251ToUtf8(ConceptionSignGenitive(0)), "Рыб");
  EXPECT_EQ(cp1251ToUtf8(ConceptionSignGenitive(14)), "Тельца");
  EXPECT_EQ(ConceptionSignGenitive(15), "");
}

}  // namespace
}  // namespace vm
