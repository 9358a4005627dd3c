#include "forecast/month/conceptioncalendar.h"

#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "core/timebase.h"
#include "core/utf8text.h"
#include "tests/support/moonevents.h"

#include <cmath>
#include <regex>

namespace vm {
namespace {

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

ConceptionCalendarInput february(int year) {
  ConceptionCalendarInput in;
  in.chartName = Ru("Анна <b>\"Смирнова\"</b>     ");
  in.month = 2;
  in.year = year;
  in.natal = ConceptionNatalAt(JulianCenturiesET(12, 7, 1990, 8, 30, 0));
  return in;
}

TEST(ConceptionCalendar, LeapFebruaryHasOneRowADayAndTheNameIsEscaped) {
  const std::string page = Utf8FromCp1251(ConceptionCalendarHtml(february(2024))).utf8();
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
  EXPECT_EQ(Utf8FromCp1251(ConceptionCalendarFileName(Ru("  ../Иван/Петров  "), 3, 2025)).utf8(),
            ".._Иван_Петров -- 03.2025.htm");
}

TEST(ConceptionCalendar, SexAndSignHelpers) {
  EXPECT_EQ(Utf8FromCp1251(SexOfSign(13)).utf8(), "<font color=#0000ff>мальчик</font>");
  EXPECT_EQ(Utf8FromCp1251(SexOfSign(0)).utf8(), "<font color=red>девочка</font>");
  EXPECT_EQ(Utf8FromCp1251(ConceptionSignGenitive(0)).utf8(), "Рыб");
  EXPECT_EQ(Utf8FromCp1251(ConceptionSignGenitive(14)).utf8(), "Тельца");
  EXPECT_EQ(ConceptionSignGenitive(15), "");
}

// The Moon's sign in every quarter of a month, taken from the ephemeris library at the
// quarter's middle (03:00, 09:00, 15:00, 21:00 universal time): Cancer, Scorpio and Pisces
// are the fruitful signs, Aries, Leo, Virgo and Aquarius the barren ones, and the other five
// are named by no sentence. Each quarter's probability cell explains itself by its sign.
TEST(ConceptionCalendar, EachQuarterNamesTheMoonsSignFromTheEphemeris) {
  const char* const fruitful[13] = {nullptr, "Луна в Овне, знаке бесплодности.", nullptr, nullptr,
                                    "Луна в Раке, знаке плодовитости.", "Луна во Льве, знаке бесплодности.",
                                    "Луна в Деве, знаке бесплодности.", nullptr,
                                    "Луна в Скорпионе, знаке плодовитости.", nullptr, nullptr,
                                    "Луна в Водолее, знаке бесплодности.", "Луна в Рыбах, знаке плодовитости."};
  const std::string page = Utf8FromCp1251(ConceptionCalendarHtml(february(2024))).utf8();
  // The probability cell: the explanation in the message box, then the grade.
  const std::regex probability(
      "alert\\('([^']*)'\\);\">(<font color=#[0-9a-f]+>)?(средняя|ниже среднего|выше среднего|ВЫСОКАЯ|ОЧЕНЬ ВЫСОКАЯ)");
  const std::string row = "<tr align=center height=64>";
  std::size_t at = page.find(row);
  int fruitfulQuarters = 0, barrenQuarters = 0;
  for (int day = 1; day <= 29; ++day) {
    ASSERT_NE(at, std::string::npos) << day;
    const std::size_t next = page.find(row, at + 1);
    const std::string cells = page.substr(at, next == std::string::npos ? std::string::npos : next - at);
    std::vector<std::string> explanations;
    for (std::sregex_iterator m(cells.begin(), cells.end(), probability), end; m != end; ++m)
      explanations.push_back((*m)[1]);
    ASSERT_EQ(explanations.size(), 4u) << day;
    for (int q = 0; q < 4; ++q) {
      double moon[6] = {};
      char error[AS_MAXCH] = {};
      swe_calc_ut(testsupport::JulianDayUt(day, 2, 2024, 6 * q + 3), SE_MOON, SEFLG_SWIEPH, moon, error);
      const int sign = static_cast<int>(std::floor(moon[0] / 30)) + 1;
      SCOPED_TRACE(testing::Message() << "February " << day << ", quarter " << q << ", Moon at " << moon[0]);
      for (int s = 1; s <= 12; ++s) {
        if (fruitful[s] == nullptr) continue;
        EXPECT_EQ(explanations[static_cast<std::size_t>(q)].find(fruitful[s]) != std::string::npos, s == sign)
            << fruitful[s];
      }
      if (sign == 4 || sign == 8 || sign == 12) ++fruitfulQuarters;
      if (sign == 1 || sign == 5 || sign == 6 || sign == 11) ++barrenQuarters;
    }
    at = next;
  }
  // Over a month the Moon passes every sign: both kinds of quarter occur.
  EXPECT_GT(fruitfulQuarters, 10);
  EXPECT_GT(barrenQuarters, 10);
}

// The Moscow clock of 1997 by hand: summer time (+4 hours) from 30.03 2:00 to 26.10 3:00.
int moscow1997Correction(int day, int month, int year, int hour, int minute) {
  int second = 0;
  NormalizeDateTime(day, month, year, hour, minute, second);
  const long long key = ((year * 100LL + month) * 100 + day) * 10000 + hour * 100 + minute;
  return key >= 199703300200LL && key < 199710260300LL ? -240 : -180;
}

// On 26.10.1997 the clock goes back at 3:00, so the first quarter (0:00 - 6:00) lasts 7 hours,
// to 3:00 universal time. The natal phase put on the library's phase at 2:30:30 UT (5:30 on
// the clock) returns inside it, and the quarter names that minute.
TEST(ConceptionCalendar, AQuarterWithAChangeOfClockRunsToItsLastClockTime) {
  double sun[6] = {}, moon[6] = {};
  char error[AS_MAXCH] = {};
  const double moment = testsupport::JulianDayUt(26, 10, 1997, 2.5 + 0.5 / 60);
  swe_calc_ut(moment, SE_SUN, SEFLG_SWIEPH, sun, error);
  swe_calc_ut(moment, SE_MOON, SEFLG_SWIEPH, moon, error);
  ConceptionCalendarInput in;
  in.chartName = Ru("Мария");
  in.month = 10;
  in.year = 1997;
  in.localTime = true;
  in.region = moscow1997Correction;
  in.natal.sun = 0;
  in.natal.moon = std::fmod(moon[0] - sun[0] + 360, 360);
  const std::string page = Utf8FromCp1251(ConceptionCalendarHtml(in)).utf8();
  EXPECT_EQ(count(page, "Повторение натальной фазы Луны - 5:30"), 1);
}

}  // namespace
}  // namespace vm
