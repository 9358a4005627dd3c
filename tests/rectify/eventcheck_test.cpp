// Event lines a rectification cannot use: each is named with its reason, and a run over a
// list that holds one is refused before anything is computed.
#include "rectify/eventcheck.h"
#include "rectify/eventlines.h"

#include "core/cp1251.h"
#include "core/utf8text.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// Born 14.07.1965 06:30 GMT; the present day is 10.05.2010.
const CivilDateTime kBirth{14, 7, 1965, 6, 30, 0};
// The present day is passed in rather than read from the clock, so the results do not change with
// the day the tests run.
const EventDateLimits kLimits{kBirth, {10, 5, 2010}};
constexpr ChartSex kMan = ChartSex::Male;

// The formatter does not reject impossible dates, so 31.02 or hour 25 can be written here for the
// checker to find. The place goes in as a separate argument; the event's own place field stays at
// its default.
std::string natalSolarLine(int day, int month, int year, int hour, int event) {
  const NatalSolarEvent e{.number = event, .day = day, .month = month, .year = year, .hour = hour};
  return RectificationEventLine(e, {55, 45, 37, 37, Ru("Москва")}, kMan);
}

struct Case {
  // In CP1251, as the lists hold it, while the reason below is UTF-8; failure messages therefore
  // convert the line first.
  std::string line;
  const char* reason;  // a part of the reason, or nullptr for a usable line
};

// Each line's problem as the checker finds it against the case's reason.
void expectReasons(const std::vector<Case>& cases,
                   std::optional<Utf8Text> (*check)(const std::string&, const EventDateLimits&)) {
  // An ASSERT leaves this helper at the first bad line without a reason, as the next statement
  // dereferences it; the EXPECT checks let the remaining cases run. The message after EXPECT_FALSE
  // is built only on failure, when the optional does hold a value.
  for (const Case& c : cases) {
    const auto problem = check(c.line, kLimits);
    if (!c.reason) {
      EXPECT_FALSE(problem) << Utf8FromCp1251(c.line).utf8() << ": " << *problem;
    } else {
      ASSERT_TRUE(problem) << Utf8FromCp1251(c.line).utf8();
      EXPECT_NE(problem->utf8().find(c.reason), std::string::npos) << Utf8FromCp1251(c.line).utf8() << ": " << *problem;
    }
  }
}

TEST(EventCheck, EquatorialLines) {
  // These lines have no day, so dates are compared by month: July 1965 passes although the birth
  // was on the 14th, and May 2010 passes although today is the 10th. June 1965 and June 2010 are
  // the first months refused on either side.
  expectReasons({
                    {EquatorialEventLine(3, 1990, 2, kMan), nullptr},
                    {EquatorialEventLine(7, 1965, 6, kMan), nullptr},  // the birth month itself
                    {EquatorialEventLine(13, 1990, 2, kMan), "месяца 13 нет"},
                    {EquatorialEventLine(0, 1990, 2, kMan), "месяца 0 нет"},
                    {EquatorialEventLine(3, 1990, 21, kMan), "неизвестный номер события 21"},
                    {EquatorialEventLine(3, 1990, 0, kMan), "неизвестный номер события 0"},
                    {EquatorialEventLine(6, 1965, 1, kMan), "дата раньше рождения (14.07.1965 06:30 GMT)"},
                    {EquatorialEventLine(3, 1960, 3, kMan), "дата раньше рождения"},
                    {EquatorialEventLine(5, 2010, 1, kMan), nullptr},  // this month may have seen it
                    {EquatorialEventLine(6, 2010, 1, kMan), "дата позже сегодняшнего дня (10.05.2010)"},
                    {EquatorialEventLine(7, 2400, 1, kMan), "дата позже сегодняшнего дня"},
                    {"03.1990", "строка не читается"},
                    {Ru("как-то раз весной случилось"), "строка не читается"},
                    {Ru("ab.1990  Развод 02"), "строка не читается"},
                    {Ru("03.1990  Развод xx"), "строка не читается"},
                },
                EquatorialEventLineProblem);
}

TEST(EventCheck, NatalSolarLines) {
  // The tail is 5545с03737в35, 13 bytes: latitude in 4, its letter, longitude in 5, its letter,
  // event number in 2. Counted from the end, the latitude letter is at 9 and the latitude minutes
  // start at 11. Putting 61 there keeps the layout but breaks the range of minutes.
  std::string damagedTail = natalSolarLine(5, 3, 1990, 14, 35);
  damagedTail[damagedTail.size() - 9] = 'x';  // the N/S letter
  std::string minutes61 = natalSolarLine(5, 3, 1990, 14, 35);
  minutes61.replace(minutes61.size() - 11, 2, "61");
  // One line can have several reasons, joined by a semicolon. Events of the mother, a brother or
  // the beloved may come before the birth, but not one's own child or the father's death. The
  // birth limit works by whole hours: hour 6 passes for a birth at 06:30, hour 5 does not. The
  // upper limit works by whole days and holds for relatives too.
  expectReasons({
                    {natalSolarLine(5, 3, 1990, 14, 35), nullptr},
                    {natalSolarLine(29, 2, 2000, 24, 32), nullptr},  // a leap day, the last hour
                    {natalSolarLine(31, 2, 2001, 25, 32), "даты 31.02.2001 нет в календаре; часа 25 нет"},
                    {natalSolarLine(29, 2, 2001, 10, 32), "даты 29.02.2001 нет"},
                    {natalSolarLine(1, 13, 2001, 10, 32), "месяца 13 нет"},
                    {natalSolarLine(1, 3, 2001, 10, 44), "неизвестный номер события 44"},
                    {natalSolarLine(1, 3, 1960, 10, 17), "дата раньше рождения"},  // the father's death
                    {natalSolarLine(14, 7, 1965, 5, 38), "дата раньше рождения"},  // the hour before
                    {natalSolarLine(14, 7, 1965, 6, 38), nullptr},                 // the birth hour
                    {natalSolarLine(1, 3, 1960, 10, 10), "дата раньше рождения"},  // one's own child
                    {natalSolarLine(1, 3, 1940, 10, 1), nullptr},                  // the mother
                    {natalSolarLine(1, 3, 1950, 10, 5), nullptr},                  // a brother
                    {natalSolarLine(1, 3, 1962, 10, 14), nullptr},                 // the beloved
                    {natalSolarLine(10, 5, 2010, 23, 17), nullptr},                // today, at any hour
                    {natalSolarLine(11, 5, 2010, 0, 17), "дата позже сегодняшнего дня (10.05.2010)"},
                    {natalSolarLine(1, 1, 2150, 12, 5), "дата позже сегодняшнего дня"},    // a brother's birth too
                    {natalSolarLine(15, 6, 2150, 12, 38), "дата позже сегодняшнего дня"},  // work, career
                    {damagedTail, "координаты места соляра повреждены"},
                    {minutes61, "координаты места соляра повреждены"},
                    {Ru("мусор"), "строка не читается"},
                    {Ru("05.03.1990 14-00  Москва  Болезнь                   5545с03737в32"), "строка не читается"},
                },
                NatalSolarEventLineProblem);
}

TEST(EventCheck, TheMessageNamesEveryLineAsTheListShowsIt) {
  // The blank middle line is there to test the numbering: the bad line is third in the list but
  // second on the screen.
  const Lines equatorial = {EquatorialEventLine(3, 1990, 2, kMan), "", EquatorialEventLine(13, 1990, 2, kMan)};
  const Lines natalSolar = {Ru("мусор"), natalSolarLine(31, 2, 2001, 25, 32)};
  const auto problems = CheckRectificationEvents(equatorial, natalSolar, kLimits);
  // Three problems, one for each bad line: the last line has both a bad date and a bad hour but
  // counts once. Equatorial problems come first, and numbering starts again for the second list.
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_TRUE(problems[0].equatorial);
  EXPECT_EQ(problems[0].shownNumber, 2);  // the blank line is not shown
  EXPECT_FALSE(problems[2].equatorial);
  EXPECT_EQ(problems[2].shownNumber, 2);
  const std::string text = EventProblemsMessage(problems).utf8();
  // The quoted line leaves out the event number, and the natal and solar one below its coordinates
  // as well, since the list does not show them.
  EXPECT_NE(text.find("События по экваториальным дугам, строка 2 «13.1990  Развод»: месяца 13 нет."),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("События по натальным и солярным дугам, строка 1 «мусор»: строка не читается"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("строка 2 «31.02.2001 25:00  Москва  Болезнь»"), std::string::npos) << text;
  // An empty result is what marks both lists as usable.
  EXPECT_TRUE(CheckRectificationEvents({EquatorialEventLine(3, 1990, 2, kMan)}, {}, kLimits).empty());
}

}  // namespace
}  // namespace vm
