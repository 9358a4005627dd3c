#include "chart/solarreturn.h"

#include "chartdata/archive.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/timebase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/sunreturns.h"

namespace vm {
namespace {

ChartData radix(int day, int month, int year, int hour, int minute, double sunShift = 0) {
  ChartData c;
  c.name = Ru("Анна");
  c.moment.day = day, c.moment.month = month, c.moment.year = year, c.moment.hour = hour, c.moment.minute = minute;
  c.coordinates.latDeg = 55, c.coordinates.latMin = 45, c.coordinates.lonDeg = 37, c.coordinates.lonMin = 37;
  c.recordKind = RecordKind::Woman;  // 'Ж'
  c.sunShift = sunShift;
  return c;
}

double natalSun(const ChartData& c) {
  return EphemerisLongitude(body::Sun, JulianCenturiesET(c.moment.day, c.moment.month, c.moment.year, c.moment.hour, c.moment.minute, c.moment.second));
}

// The Sun at the whole-second moment found: within a second of arc of the target.
void expectSunAtTarget(const SolarReturn& r, double target) {
  const CivilDateTime& m = r.moment;
  const double at = EphemerisLongitude(body::Sun, JulianCenturiesET(m.day, m.month, m.year, m.hour, m.minute, m.second));
  EXPECT_LT(std::fabs(Norm180(at - target)) * 3600, 1.0) << m.day << "." << m.month << "." << m.year;
}

TEST(SolarReturn, FifteenthOfMarchStartsFromTheBirthdayOfTheChosenYear) {
  const ChartData c = radix(15, 3, 1985, 10, 20);
  const SolarReturn r = FindSolarReturn(c, 2024, false);
  EXPECT_EQ(r.returnYear, 2024);
  EXPECT_EQ(r.moment.year, 2024);
  EXPECT_EQ(r.moment.month, 3);
  EXPECT_GE(r.moment.day, 14);
  EXPECT_LE(r.moment.day, 15);
  expectSunAtTarget(r, natalSun(c));
  EXPECT_DOUBLE_EQ(r.targetLongitude, natalSun(c));
}

double libraryReturnJd(const ChartData& c, int year) {
  const CivilDateTime& b = c.moment;
  return testsupport::LibrarySolarReturnJd(
      swe_julday(b.year, b.month, b.day, b.hour + b.minute / 60.0 + b.second / 3600.0, SE_GREG_CAL),
      swe_julday(year, b.month, b.day, 0, SE_GREG_CAL));
}

// The birthdays at the turn of the year and on the 29th of February: the return that opens
// the solar year asked for (the one the window's span «d.mm.year - d.mm.year+1» starts
// with), at the library's moment to the second.
TEST(SolarReturn, TurnOfTheYearAndLeapDayBirthdaysAgainstTheLibrary) {
  struct Case {
    int day, month, year, hour, minute, returnYear;
    int expectDay, expectMonth, expectYear, expectHour, expectMinute;  // 0: only the library
  } const cases[] = {
      {1, 1, 1978, 0, 30, 2023, 31, 12, 2022, 22, 49},
      {1, 1, 1985, 5, 30, 2025, 0, 0, 0, 0, 0},
      {1, 1, 1990, 6, 0, 2024, 0, 0, 0, 0, 0},
      {1, 1, 1950, 23, 10, 2000, 0, 0, 0, 0, 0},
      {1, 1, 2001, 0, 5, 2026, 0, 0, 0, 0, 0},
      {1, 1, 1890, 12, 0, 1901, 0, 0, 0, 0, 0},
      {31, 12, 1977, 23, 50, 2023, 0, 0, 0, 0, 0},
      {31, 12, 1999, 2, 0, 2024, 0, 0, 0, 0, 0},
      {2, 1, 1981, 0, 10, 2023, 0, 0, 0, 0, 0},
      {2, 1, 1966, 22, 0, 2030, 0, 0, 0, 0, 0},
      {29, 2, 1980, 12, 0, 2023, 0, 0, 0, 0, 0},
      {29, 2, 1996, 1, 15, 2024, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const ChartData r0 = radix(c.day, c.month, c.year, c.hour, c.minute);
    const SolarReturn r = FindSolarReturn(r0, c.returnYear, false);
    const double jd = libraryReturnJd(r0, c.returnYear);
    int y, mo, d;
    double h;
    swe_revjul(jd + 0.5 / 86400, SE_GREG_CAL, &y, &mo, &d, &h);
    const int second = static_cast<int>(std::floor(h * 3600));
    const std::string what = std::to_string(c.day) + "." + std::to_string(c.month) + "." + std::to_string(c.year) +
                             " for " + std::to_string(c.returnYear);
    EXPECT_EQ(r.returnYear, c.returnYear) << what;
    EXPECT_EQ(r.moment.year * 10000 + r.moment.month * 100 + r.moment.day, y * 10000 + mo * 100 + d) << what;
    EXPECT_NEAR(r.moment.hour * 3600 + r.moment.minute * 60 + r.moment.second, second, 1) << what;
    if (c.expectDay) {
      EXPECT_EQ(r.moment.day, c.expectDay) << what;
      EXPECT_EQ(r.moment.month, c.expectMonth) << what;
      EXPECT_EQ(r.moment.year, c.expectYear) << what;
      EXPECT_EQ(r.moment.hour * 60 + r.moment.minute, c.expectHour * 60 + c.expectMinute) << what;
    }
  }
}

TEST(SolarReturn, SteConjunctionWithoutShiftIsTheSolarReturn) {
  const ChartData c = radix(23, 9, 1971, 23, 50, 0);
  const SolarReturn plain = FindSolarReturn(c, 2024, false);
  const SolarReturn ste = FindSolarReturn(c, 2024, true);
  EXPECT_EQ(plain.moment, ste.moment);
  expectSunAtTarget(ste, natalSun(c));
}

// One linear step from the birthday misses by hours for a shift of tens of degrees; the
// search goes on until the Sun stands on the shifted place, across the month's end.
TEST(SolarReturn, LargeSunShiftIsFoundToASecondOfArc) {
  const ChartData c = radix(20, 6, 1980, 12, 0, 47.5);
  const SolarReturn r = FindSolarReturn(c, 2024, true);
  expectSunAtTarget(r, Norm360(natalSun(c) + 47.5));
  EXPECT_EQ(r.moment.month, 8);  // some 48 days after the birthday
  EXPECT_GE(r.moment.day, 1);
  EXPECT_LE(r.moment.day, 31);
  EXPECT_GE(r.moment.hour, 0);
  EXPECT_LE(r.moment.hour, 23);
}

TEST(SolarReturn, RadixIsTheLineOfTheIdAndAnUnknownIdIsNone) {
  ChartData a = radix(15, 3, 1985, 10, 20, 12.5);
  a.archiveId = "0007";
  ChartData b = radix(1, 1, 1990, 6, 0);
  b.archiveId = "0003";
  const Lines archive = {FormatArchiveLine(a), FormatArchiveLine(b)};
  const auto found = SolarReturnRadix(archive, "0007");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->moment.day, 15);
  EXPECT_EQ(found->moment.year, 1985);
  EXPECT_DOUBLE_EQ(found->sunShift, 12.5);
  // Never the last line in place of a missing one.
  EXPECT_FALSE(SolarReturnRadix(archive, "0042"));
}

TEST(SolarReturn, TextsOfTheDialogAndThePlaceChooser) {
  EXPECT_EQ(SolarYearSpanText(5, 3, 2024), "5.03.2024 - 5.03.2025");
  EXPECT_EQ(SolarReturnCaption(Ru("Анна"), false, 2024), Ru("Анна - соляр 2024"));
  EXPECT_EQ(SolarReturnCaption(Ru("Анна"), true, 2025), Ru("Анна - СТЭ-конъюнкция 2025"));
  const ChartData c = radix(15, 3, 1985, 10, 20);
  const std::string line = SolarReturnPlaceLine(c, 2024);
  EXPECT_EQ(line, std::string(43, ' ') + Ru("55°45'с   037°37'в"));
  // A year before the birth proposes Giza.
  EXPECT_EQ(SolarReturnPlaceLine(c, 1980).substr(0, 4), Ru("Гиза"));
}

}  // namespace
}  // namespace vm
