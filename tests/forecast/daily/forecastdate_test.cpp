/*
 * Checks the calendar and storage helpers behind a forecast date: normalising moments, finding
 * solar and lunar returns, and writing and reading back place, house and option lines. The return
 * tests start from one shared birth moment and judge a result by where the Sun or Moon stands
 * then, or by crossings computed separately with the Swiss Ephemeris, so no expected return time
 * is typed in by hand. The text tests compare exact CP1251 bytes and then parse them back. No test
 * changes shared state, so their order does not matter.
 */
#include "forecast/daily/forecastdate.h"

#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/timebase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/moonevents.h"

namespace vm {
namespace {

// The result is in Julian centuries, so a difference of two results times 36525 is in days.
double momentT(const DailyMoment& m) {
  return JulianCenturiesET(m.day, m.month, m.year, m.hour, m.minute, m.second);
}

const DailyMoment kBirth{14, 5, 1985, 3, 25, 0};

}  // namespace

// Minutes and seconds may be negative or exceed their range, and the carry must run through hours,
// days, months and years. For example, 1 March 2024 at minute -5 becomes 29 February 23:55, while
// in 2023 one second less than midnight gives 28 February. Minus twelve days of seconds takes 10
// June back to 29 May.
TEST(ForecastDate, Normalisation) {
  const struct {
    DailyMoment in, out;
  } cases[] = {
      {{1, 3, 2024, 0, -5, 0}, {29, 2, 2024, 23, 55, 0}},
      {{1, 3, 2023, 0, 0, -1}, {28, 2, 2023, 23, 59, 59}},
      {{1, 1, 2026, 0, -1, 0}, {31, 12, 2025, 23, 59, 0}},
      {{31, 11, 2026, 12, 0, 0}, {1, 12, 2026, 12, 0, 0}},
      {{31, 12, 2026, 23, 60, 0}, {1, 1, 2027, 0, 0, 0}},
      {{10, 6, 2026, 5, 0, -86400 * 12}, {29, 5, 2026, 5, 0, 0}},
      {{14, 5, 2026, 0, 1439, 30}, {14, 5, 2026, 23, 59, 30}},
  };
  for (const auto& c : cases) {
    const DailyMoment m = NormalizeReturnMoment(c.in);
    EXPECT_TRUE(m == c.out) << m.day << "." << m.month << "." << m.year << " " << m.hour << ":"
                            << m.minute << ":" << m.second;
  }
}

TEST(ForecastDate, SolarReturnOfTheLastBirthday) {
  const double natalSun = EphemerisLongitude(body::Sun, momentT(kBirth));
  // Before the birthday in the year: the return of the previous year.
  DailyMoment r = SolarReturnMoment(kBirth, 0, {1, 3, 2026, 12, 0, 0});
  EXPECT_EQ(r.year, 2025);
  // The Sun moves about one degree a day, so 0.001 degree allows roughly a minute and a half of
  // error.
  EXPECT_LT(AngularDistance(EphemerisLongitude(body::Sun, momentT(r)) - natalSun), 0.001);
  // After it: this year's.
  r = SolarReturnMoment(kBirth, 0, {14, 12, 2026, 6, 0, 0});
  EXPECT_EQ(r.year, 2026);
  EXPECT_EQ(r.month, 5);
  EXPECT_LT(AngularDistance(EphemerisLongitude(body::Sun, momentT(r)) - natalSun), 0.001);
  // On the birthday before the return's moment the return in force is still last year's;
  // from the library's crossing on, this year's.
  char error[AS_MAXCH] = {};
  const double birthJd = testsupport::JulianDayUt(kBirth.day, kBirth.month, kBirth.year, kBirth.hour + kBirth.minute / 60.0);
  double sun[6] = {};
  swe_calc_ut(birthJd, SE_SUN, 0, sun, error);
  // The search starts on 1 May, so the crossing found is the one of the 2026 birthday.
  const double crossing = swe_solcross_ut(sun[0], testsupport::JulianDayUt(1, 5, 2026), 0, error);
  int y = 0, mo = 0, d = 0;
  double hours = 0;
  swe_revjul(crossing, SE_GREG_CAL, &y, &mo, &d, &hours);
  // The moments below are written for 14 May, and 00:30 has to come before the crossing; these two
  // asserts stop the test if either condition fails.
  ASSERT_EQ(d, 14);
  // Truncation gives the start of the minute that holds the crossing. At that minute the old
  // return is still in force, and one minute later the new one is.
  const int minute = static_cast<int>(hours * 60);
  ASSERT_GT(minute, 30);
  EXPECT_EQ(SolarReturnMoment(kBirth, 0, {14, 5, 2026, 0, 30, 0}).year, 2025);
  EXPECT_EQ(SolarReturnMoment(kBirth, 0, {14, 5, 2026, minute / 60, minute % 60, 0}).year, 2025);
  EXPECT_EQ(SolarReturnMoment(kBirth, 0, {14, 5, 2026, (minute + 1) / 60, (minute + 1) % 60, 0}).year, 2026);
  // A Sun shift moves the return to the Sun shifted beyond its natal place.
  r = SolarReturnMoment(kBirth, 0.5, {14, 12, 2026, 6, 0, 0});
  EXPECT_LT(AngularDistance(EphemerisLongitude(body::Sun, momentT(r)) - natalSun - 0.5), 0.001);
}

TEST(ForecastDate, LunarReturnBeforeTheMoment) {
  const DailyMoment forecast{14, 12, 2026, 6, 0, 0};
  const DailyMoment r = LunarReturnMoment(kBirth, forecast);
  const double Tr = momentT(r), Td = momentT(forecast);
  EXPECT_LT(Tr, Td);
  EXPECT_GT(Tr, Td - 28.0 / 36525);
  // The Moon covers about 13 degrees a day, so 0.05 degree is some five and a half minutes.
  EXPECT_LT(AngularDistance(EphemerisLongitude(body::Moon, Tr) - EphemerisLongitude(body::Moon, momentT(kBirth))), 0.05);
}

// The lunar return's period at each day of December 2026 runs from the library's return
// before the day to its next return, to a minute: about 27.3 days, not two months.
TEST(ForecastDate, TheLunarReturnPeriodEndsAtTheNextReturn) {
  // The 120 days from 15 October reach into February, so each day of December has a return on both
  // sides of it.
  const double jd0 = swe_julday(2026, 10, 15, 0, SE_GREG_CAL);
  const double birthJd = testsupport::JulianDayUt(kBirth.day, kBirth.month, kBirth.year, kBirth.hour + kBirth.minute / 60.0);
  const std::vector<double> returns = testsupport::LunarReturns(birthJd, jd0, jd0 + 120);
  auto jdOf = [](const DailyMoment& m) {
    return swe_julday(m.year, m.month, m.day, m.hour + m.minute / 60.0 + m.second / 3600.0, SE_GREG_CAL);
  };
  for (int day = 1; day <= 31; ++day) {
    const DailyMoment moment{day, 12, 2026, 12, 0, 0};
    const double jd = jdOf(moment);
    // The first return later than the moment closes the period, and the one before it opens the
    // period.
    const auto next = std::upper_bound(returns.begin(), returns.end(), jd);
    ASSERT_TRUE(next != returns.begin() && next != returns.end());
    const LunarReturnPeriod period = LunarReturnPeriodAt(kBirth, moment);
    EXPECT_NEAR(jdOf(period.start), *(next - 1), 1.0 / 1440) << day;
    EXPECT_NEAR(jdOf(period.end), *next, 1.0 / 1440) << day;
  }
}

TEST(ForecastDate, ReturnPlaceLines) {
  ReturnPlaceLine e;
  e.year = 2026;
  // South and west are negative in the degrees and in the minutes alike.
  e.place = {-33, -52, -70, -40};
  e.lunarDay = LunarDaySource::BirthPlace;
  const std::string line = FormatReturnPlaceLine(e);
  // The bytes are the year, 3352 for the latitude, 07040 for the longitude, two letters for south
  // and west, and the digit of the lunar-day source. The literal is split before the last digit
  // because a hex escape would otherwise swallow it.
  EXPECT_EQ(line,
            "202633520704"
            "0\xFE\xE7"
            "2");
  const auto back = ParseReturnPlaceLine(line);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->place.latDeg, -33);
  EXPECT_EQ(back->place.latMin, -52);
  EXPECT_EQ(back->place.lonDeg, -70);
  EXPECT_EQ(back->place.lonMin, -40);
  EXPECT_FALSE(ParseReturnPlaceLine("2026"));
  // A letter among the longitude digits makes the whole line unreadable, just as a line cut off
  // after the year is.
  EXPECT_FALSE(ParseReturnPlaceLine(
      "20263352070a0\xFE\xE7"
      "2"));

  const EarthPlace actual{59, 57, 30, 19}, birth{55, 2, 82, 55};
  const Lines dnf = {
      "202555020825"
      "5\xF1\xE2"
      "1",
      "202643000760"
      "0\xF1\xE2"
      "0",
      "202755020825"
      "5\xF1\xE2"
      "3"};
  // The stored place of the year comes back with its lunar-day place.
  auto stored = FindStoredReturnPlace(dnf, 2026, actual, birth);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->returnPlace.latDeg, 43);
  EXPECT_EQ(stored->returnPlace.lonDeg, 76);
  ASSERT_TRUE(stored->lunarDayPlace);
  EXPECT_EQ(stored->lunarDayPlace->latDeg, 59);
  stored = FindStoredReturnPlace(dnf, 2025, actual, birth);
  ASSERT_TRUE(stored && stored->lunarDayPlace);
  EXPECT_EQ(stored->lunarDayPlace->lonDeg, 82);
  stored = FindStoredReturnPlace(dnf, 2027, actual, birth);
  ASSERT_TRUE(stored);
  EXPECT_FALSE(stored->lunarDayPlace);  // asked separately
  EXPECT_FALSE(FindStoredReturnPlace(dnf, 2024, actual, birth));
}

TEST(ForecastDate, HousesAndOptionFiles) {
  // A known name is kept, the unknown one here turns into Koch, and the empty one into Placidus.
  EXPECT_EQ(DailyHousesLines({Ru("Кох"), Ru("Нечто"), "", Ru("Зариэль")}),
            (Lines{Ru("Кох"), Ru("Кох"), Ru("Плацидус"), Ru("Зариэль")}));
  const DailyTransitOptions o{true, false, true, false};
  // Alternating values make a shift by one line visible when the options are read back.
  EXPECT_EQ(TransitOptionLines(o), (Lines{"1", "0", "1", "0"}));
  const DailyTransitOptions back = ParseTransitOptionLines(TransitOptionLines(o));
  EXPECT_TRUE(back.throughCusps && !back.chironTransits && back.overChiron &&
              !back.byDeclination);
  EXPECT_FALSE(ParseTransitOptionLines({}).throughCusps);
}

}  // namespace vm
