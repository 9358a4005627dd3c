/*
 * Checks the conversion of a birth time as the clock showed it into universal time, by way of a
 * region's clock rules, local mean time, or no shift at all. Each test builds an atlas line with
 * place(), passes it to ConvertBirthTime inside a BirthTimeInput, and compares the state and the
 * universal moment, the latter flattened by universal(). The region named in the line decides
 * whether the installed Testland rules are found.
 */
#include "chartdata/atlas.h"
#include "chartdata/birthtime.h"
#include "core/calendar.h"
#include "core/cp1251.h"
#include "tests/chartdata/programfolderfixture.h"

namespace vm {
namespace {

class BirthTimeConversion : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    installRegionFixture("Testland.tr");
  }
  // 37°37' east: local mean time +02:30:28; 37°37' west: -02:30:28.
  std::string place(const std::string& region, int lonDeg = 37) {
    // The minutes must take the sign of the degrees, or -37 would mean a different meridian. At
    // 240 seconds a degree and 4 a minute of arc, 37°37' makes 8880 + 148 = 9028 seconds, which is
    // 02:30:28.
    return FormatAtlasLine(Ru("Тестоград"), region, {55, 45, lonDeg, lonDeg < 0 ? -37 : 37});
  }
};

// Writes the moment as year, month, day, hour, minute and second in 14 digits, so a single
// comparison also catches a wrong day or year.
std::string universal(const BirthTimeResult& r) {
  return TimeKey(r.universal.day, r.universal.month, r.universal.year, r.universal.hour, r.universal.minute, r.universal.second);
}

// The northern rules of the fixture in 1985: forward at 02:00 on 31 March, back at 03:00
// daylight time on 27 October, standard offset +02.
TEST_F(BirthTimeConversion, SkippedAndRepeatedHour) {
  struct Case {
    int day, month, hour, minute, second;
    bool standardChoice;
    BirthTimeState state;
    const char* ut;
  };
  using S = BirthTimeState;
  // Rows sit on both sides of each change. On 27 October 02:00 occurs twice: at +03 it is 23:00 UT
  // the day before, at +02 it is 00:00 UT, and standardChoice picks between them.
  const Case cases[] = {
      {31, 3, 1, 59, 59, false, S::Valid, "19850330235959"},
      // The skipped hour reads on the clock before the change, as the time-zone database
      // reads it: 02:00 is the instant 03:00 daylight time.
      {31, 3, 2, 0, 0, false, S::Invalid, "19850331000000"},
      {31, 3, 2, 59, 59, false, S::Invalid, "19850331005959"},
      {31, 3, 3, 0, 0, false, S::Valid, "19850331000000"},
      {27, 10, 1, 59, 59, false, S::Valid, "19851026225959"},
      {27, 10, 2, 0, 0, false, S::Ambiguous, "19851026230000"},
      {27, 10, 2, 0, 0, true, S::Ambiguous, "19851027000000"},
      {27, 10, 2, 59, 59, true, S::Ambiguous, "19851027005959"},
      {27, 10, 3, 0, 0, true, S::Valid, "19851027010000"},
      {15, 1, 12, 0, 0, false, S::Valid, "19850115100000"},
  };
  for (const auto& c : cases) {
    BirthTimeInput in{c.day, c.month, 1985, c.hour, c.minute, c.second, place("Testland"),
                      c.standardChoice};
    BirthTimeResult r = ConvertBirthTime(in, BirthTimeKind::Local);
    std::string at = TimeKey(c.day, c.month, 1985, c.hour, c.minute, c.second);
    EXPECT_EQ(r.state, c.state) << at;
    EXPECT_EQ(universal(r), c.ut) << at;
    EXPECT_TRUE(r.regionFile);
    // Only a skipped time reports an advance: 02:00 plus 3600 seconds is 03:00 daylight time, the
    // same instant.
    EXPECT_EQ(r.clockAdvance, c.state == S::Invalid ? 3600 : 0) << at;
  }
  BirthTimeInput repeated{27, 10, 1985, 2, 30, 0, place("Testland"), true};
  BirthTimeResult r = ConvertBirthTime(repeated, BirthTimeKind::Local);
  EXPECT_EQ(r.standardOffset, 7200);
  EXPECT_EQ(r.daylightShift, 0);
}

TEST_F(BirthTimeConversion, NoRegionFileAroundStandardTime) {
  struct Case {
    std::string line;
    int day, hour, minute, second;
    BirthTimeState state;
    const char* ut;
  };
  using S = BirthTimeState;
  // Without a region file, noon at 37°37' east is 12:00:00 - 02:30:28 = 09:29:32 UT, and at the
  // same longitude west 14:30:28. This holds through the last second of 17 November 1883; from
  // midnight on the 18th the answer is Undetermined.
  const Case cases[] = {
      {place(""), 17, 12, 0, 0, S::Valid, "18831117092932"},
      {place("--"), 17, 23, 59, 59, S::Valid, "18831117212931"},
      {place("Nowhere"), 17, 12, 0, 0, S::Valid, "18831117092932"},
      {place("", -37), 17, 12, 0, 0, S::Valid, "18831117143028"},
      {place(""), 18, 0, 0, 0, S::Undetermined, ""},
      {place("--"), 18, 12, 0, 0, S::Undetermined, ""},
  };
  for (const auto& c : cases) {
    BirthTimeResult r =
        ConvertBirthTime({c.day, 11, 1883, c.hour, c.minute, c.second, c.line}, BirthTimeKind::Local);
    EXPECT_EQ(r.state, c.state) << c.day << " " << c.hour;
    EXPECT_FALSE(r.regionFile);
    // An undetermined result has no universal time to compare, so its rows leave that text empty.
    if (c.state != S::Undetermined) {
      EXPECT_TRUE(r.localMeanTime);
      EXPECT_EQ(universal(r), c.ut);
    }
  }
}

TEST_F(BirthTimeConversion, UniversalAndMeanSolarKindsAndDayPastMonthEnd) {
  BirthTimeInput in{1, 1, 2000, 1, 0, 0, place("Testland")};
  EXPECT_EQ(universal(ConvertBirthTime(in, BirthTimeKind::Universal)), "20000101010000");
  // Mean solar time ignores the Testland rules: 01:00:00 less 02:30:28 falls back across midnight
  // into the previous year.
  EXPECT_EQ(universal(ConvertBirthTime(in, BirthTimeKind::LocalMeanSolar)), "19991231222932");

  // February 1985 has 28 days, so the 30th is reported as invalid and the result lands on the
  // 28th, even for a time given as universal.
  BirthTimeInput pastEnd{30, 2, 1985, 12, 0, 0, place("Testland")};
  for (auto kind : {BirthTimeKind::Local, BirthTimeKind::Universal}) {
    BirthTimeResult r = ConvertBirthTime(pastEnd, kind);
    EXPECT_EQ(r.state, BirthTimeState::Invalid);
    EXPECT_TRUE(r.dayBeyondMonth);
    EXPECT_EQ(r.universal.day, 28);
  }
  // A line cut to 60 characters yields a zero offset, where the full line implies 9028 seconds.
  EXPECT_EQ(LocalMeanTimeOffset(place("").substr(0, 60)), 0);
}

}  // namespace
}  // namespace vm
