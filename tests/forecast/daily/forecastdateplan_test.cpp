/*
 * Checks the plan made for a chosen forecast date: which return applies, whether the calculation
 * can start at once from a kept place, and otherwise what the place chooser shows. Each test
 * passes a chart, a day, the kept place lines, the actual place and the last chosen place to the
 * planner, then reads the resulting plan. Kept lines are built with the real formatter, so writer
 * and planner must agree on the format. The remaining checks cover the chooser's texts, the
 * accepted years and the test for a date before birth.
 */
#include "forecast/daily/forecastdateplan.h"
#include "chartdata/placechoice.h"

#include "core/cp1251.h"
#include "core/timebase.h"
#include "core/utf8text.h"
#include "forecast/daily/forecastdate.h"
#include "forecast/longterm/longtermrun.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// Only the name, birth moment and birth place are set; the other fields keep their defaults. The
// birthday, 10 May, decides which year's return the plans below get.
DailyForecastState novosibirskChart() {
  DailyForecastState s;
  s.chartName = Ru("Иван Петров");
  s.birthMoment = {10, 5, 1985, 3, 20, 0};
  s.birthPlace = {55, 2, 82, 56};
  return s;
}

std::string dnfLine(int year, EarthPlace place, LunarDaySource source) {
  ReturnPlaceLine l;
  l.year = year;
  l.place = place;
  l.lunarDay = source;
  return FormatReturnPlaceLine(l);
}

TEST(ForecastDatePlan, TextsOfTheChooser) {
  // The coordinates start after 43 spaces, with two digits for degrees of latitude and three for
  // longitude. The sign appears only as a letter: -70 and -40 become 070°40' with the letter for
  // west.
  EXPECT_EQ(Utf8FromCp1251(PlaceChooserCoordinatesLine({55, 2, 82, 56})).utf8(), std::string(43, ' ') + "55°02'с   082°56'в");
  EXPECT_EQ(Utf8FromCp1251(PlaceChooserCoordinatesLine({-33, -52, -70, -40})).utf8(),
            std::string(43, ' ') + "33°52'ю   070°40'з");
  EXPECT_EQ(YearRangeMessage().utf8(), " Программа выполняет расчёты только  \n на период с 1 по 3000 гг. нашей эры.  ");
  EXPECT_FALSE(ForecastYearAccepted(0));
  EXPECT_TRUE(ForecastYearAccepted(3000));
  EXPECT_FALSE(ForecastYearAccepted(3001));
}

TEST(ForecastDatePlan, WithoutAKeptPlaceTheChooserAsks) {
  DailyForecastState s = novosibirskChart();
  // With this flag set the chooser starts at the birth place even though Moscow is passed as the
  // last chosen place. Once it is cleared below, Moscow is used.
  s.chosenByName = true;
  const DailyMoment day{14, 12, 2026, 6, 0, 0};
  const EarthPlace moscow{55, 45, 37, 37};
  const ForecastDatePlan plan = PlanForecastDate(ForecastDateMode::DailyForecast, s, day, {}, {}, moscow);
  EXPECT_FALSE(plan.startNow);
  EXPECT_EQ(plan.returnMoment.year, 2026);
  EXPECT_EQ(plan.returnMoment.month, 5);
  EXPECT_EQ(Utf8FromCp1251(plan.chooserCaption).utf8(), "Иван Петров - Прогноз на день");
  EXPECT_EQ(plan.chooserQuestion,
            OwnerPlaceQuestion(Ru("Иван Петров"), plan.returnMoment, PlaceMoment::DailyForecastSolar));
  ASSERT_TRUE(plan.chooserLine.has_value());
  EXPECT_EQ(*plan.chooserLine, PlaceChooserCoordinatesLine(s.birthPlace));
  // The arc is kept in the half-open range from 0 up to, but not including, 360 degrees.
  EXPECT_GE(plan.dayArc, 0);
  EXPECT_LT(plan.dayArc, 360);

  // The same chart again for another date starts at the place last chosen for it; a chart
  // the chooser gave no place starts at its birth place, never at another client's.
  s.chosenByName = false;
  EXPECT_EQ(PlanForecastDate(ForecastDateMode::DailyForecast, s, day, {}, {}, moscow).chooserLine,
            PlaceChooserCoordinatesLine(moscow));
  EXPECT_EQ(PlanForecastDate(ForecastDateMode::DailyForecast, s, day, {}, {}, std::nullopt).chooserLine,
            PlaceChooserCoordinatesLine(s.birthPlace));
}

TEST(ForecastDatePlan, BeforeTheBirthdayTheReturnOfThePreviousYear) {
  // On 1 March the birthday of 10 May 2026 is still ahead, so the return of May 2025 is in force.
  const ForecastDatePlan plan =
      PlanForecastDate(ForecastDateMode::DailyForecast, novosibirskChart(), {1, 3, 2026, 12, 0, 0}, {}, {}, std::nullopt);
  EXPECT_EQ(plan.returnMoment.year, 2025);
}

TEST(ForecastDatePlan, AKeptPlaceOfTheReturnYearStartsAtOnce) {
  const EarthPlace moscow{55, 45, 37, 37}, sydney{-33, -52, 151, 12}, actual{59, 56, 30, 18};
  // Two years are kept so that the match by return year shows: 14 December 2026 falls under the
  // 2026 return and must pick Sydney, not the first line.
  const Lines dnf = {dnfLine(2025, moscow, LunarDaySource::ReturnPlace), dnfLine(2026, sydney, LunarDaySource::ActualPlace)};
  const DailyForecastState s = novosibirskChart();
  const ForecastDatePlan plan = PlanForecastDate(ForecastDateMode::DailyForecast, s, {14, 12, 2026, 6, 0, 0}, dnf,
                                                 actual, std::nullopt);
  ASSERT_TRUE(plan.startNow);
  EXPECT_EQ(plan.storedReturnPlace->latDeg, -33);  // a southern place reads back negative
  EXPECT_EQ(plan.storedReturnPlace->latMin, -52);
  EXPECT_EQ(plan.storedLunarDayPlace->latDeg, 59);  // '0': the place of Actual

  // '3' asks the lunar-day place again: the chooser is shown.
  const Lines ask = {dnfLine(2026, sydney, LunarDaySource::AskAgain)};
  // The kept place matches the year here too, yet without a settled lunar-day place the
  // calculation may not start.
  EXPECT_FALSE(PlanForecastDate(ForecastDateMode::DailyForecast, s, {14, 12, 2026, 6, 0, 0}, ask, actual, std::nullopt).startNow);
}

TEST(ForecastDatePlan, APrenatalDateProposesGiza) {
  const ForecastDatePlan plan =
      PlanForecastDate(ForecastDateMode::DailyForecast, novosibirskChart(), {1, 1, 1985, 12, 0, 0}, {}, {}, std::nullopt);
  ASSERT_TRUE(plan.chooserLine.has_value());
  // The birth place would be the usual proposal when no place is kept, but a date before birth
  // replaces it with a fixed line.
  EXPECT_EQ(*plan.chooserLine, PrenatalReturnPlaceLine());
  // On the birthday a few hours before the birth time is no prenatal date.
  EXPECT_FALSE(ForecastBeforeBirth({10, 5, 1985, 3, 20, 0}, {10, 5, 1985, 0, 0, 0}));
  // The gap to the birth time decides, not the calendar day alone: midnight is 3 hours 20 minutes
  // before the first birth and does not count, but 12 hours before the second and does.
  EXPECT_TRUE(ForecastBeforeBirth({10, 5, 1985, 12, 0, 0}, {10, 5, 1985, 0, 0, 0}));
}

TEST(ForecastDatePlan, LunarReturnAsksItsPlaceUnderItsOwnCaption) {
  const DailyMoment day{14, 12, 2026, 6, 0, 0};
  // This line matches the 2026 return and would let a daily forecast start at once, which shows
  // that the lunar return ignores it.
  const Lines dnf = {dnfLine(2026, {55, 45, 37, 37}, LunarDaySource::ReturnPlace)};
  const ForecastDatePlan plan = PlanForecastDate(ForecastDateMode::LunarReturn, novosibirskChart(), day, dnf, {}, std::nullopt);
  EXPECT_FALSE(plan.startNow);  // DNF belongs to the daily forecast
  EXPECT_EQ(Utf8FromCp1251(plan.chooserCaption).utf8(), "Иван Петров - Лунар");
  const DailyMoment& r = plan.returnMoment;
  // The lunar return lies within the lunar month before the day.
  auto T = [](const DailyMoment& m) {
    return JulianCenturiesET(m.day, m.month, m.year, m.hour, m.minute, m.second);
  };
  // The difference in Julian centuries times 36525 gives days.
  const double days = (T(day) - T(r)) * 36525;
  EXPECT_GT(days, 0);
  // The Moon returns after about 27.3 days on average, and the limit leaves a little room for
  // months that run longer.
  EXPECT_LT(days, 27.6);
}

}  // namespace
}  // namespace vm
