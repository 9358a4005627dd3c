#include "chartdata/timeregionfile.h"
#include "chartdata/timeregionoffset.h"
#include "core/calendar.h"
#include "core/timebase.h"
#include "tests/chartdata/programfolderfixture.h"

namespace vm {
namespace {

struct Moment {
  int day, month, year, hour, minute, second;
};

std::string show(const Moment& m) { return TimeKey(m.day, m.month, m.year, m.hour, m.minute, m.second); }

class TimeRegionReaders : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    installRegionFixture("Testland.tr");
  }
};

// The fixture: '?' from the year 1, local mean time +02~30~17 from 1880, +02 with northern
// rules (last Sunday of March 02:00 to last Sunday of October 03:00, Sunday written 7 and
// 0) from 1930, -03 with southern rules and a two-hour shift from 1990, '?' with rules
// from 2000, +04 without daylight time from 2010.
TEST_F(TimeRegionReaders, UniversalTimeReaderAtPeriodAndRuleBoundaries) {
  struct Case {
    Moment ut;
    int offset;
  };
  const Case cases[] = {
      {{1, 1, 1, 0, 0, 0}, 0},  // undetermined first period
      {{31, 12, 1879, 23, 59, 59}, 0},
      {{1, 1, 1880, 0, 0, 0}, 9017},        // '~' reads like ':'
      {{30, 3, 1985, 23, 59, 59}, 7200},    // local standard 01:59:59, before the start
      {{31, 3, 1985, 0, 0, 0}, 10800},      // local standard 02:00:00 = start
      {{26, 10, 1985, 23, 59, 59}, 10800},  // 01:59:59 < 03:00 daylight - 1 h
      {{27, 10, 1985, 0, 0, 0}, 7200},      // the end instant
      {{15, 1, 1995, 12, 0, 0}, -3600},     // southern rules: January is daylight time
      {{15, 6, 1995, 12, 0, 0}, -10800},    // June is not
      {{15, 7, 2005, 12, 0, 0}, 0},         // '?' with rules behind it
      {{31, 12, 2009, 23, 59, 59}, 0},
      {{1, 1, 2010, 0, 0, 0}, 14400},    // a period starting at the asked key applies
      {{15, 7, 2015, 12, 0, 0}, 14400},  // 23 characters: no daylight time
  };
  for (const auto& c : cases) {
    const auto& m = c.ut;
    EXPECT_EQ(TimeRegionOffset("Testland", m.day, m.month, m.year, m.hour, m.minute, m.second),
              c.offset)
        << show(m);
  }
}

TEST_F(TimeRegionReaders, ClockTimeReadersAtRuleBoundaries) {
  struct Case {
    Moment clock;
    const char* text;
  };
  const Case cases[] = {
      {{31, 3, 1985, 1, 59, 59}, "7200~0"},
      {{31, 3, 1985, 2, 0, 0}, "7200~3600"},     // start time is daylight time
      {{31, 3, 1985, 2, 30, 0}, "7200~3600"},    // inside the skipped hour
      {{27, 10, 1985, 2, 59, 59}, "7200~3600"},  // the repeated hour reads as daylight
      {{27, 10, 1985, 3, 0, 0}, "7200~0"},       // end time is standard time
      {{15, 1, 1995, 12, 0, 0}, "-10800~7200"},
      {{26, 3, 1995, 2, 59, 59}, "-10800~7200"},
      {{26, 3, 1995, 3, 0, 0}, "-10800~0"},
      {{29, 10, 1995, 2, 0, 0}, "-10800~7200"},
      {{15, 6, 1995, 12, 0, 0}, "-10800~0"},
      {{15, 7, 2005, 12, 0, 0}, "0~0"},
      {{1, 1, 1700, 0, 0, 0}, "0~0"},
  };
  for (const auto& c : cases) {
    const auto& m = c.clock;
    EXPECT_EQ(RegionOffsetText(m.day, m.month, m.year, m.hour, m.minute, m.second, "Testland"),
              c.text)
        << show(m);
    RegionOffset r = RegionOffsetAtClock("Testland", m.day, m.month, m.year, m.hour, m.minute,
                                         m.second);
    EXPECT_EQ(LocalTimeRegionOffset("Testland", m.day, m.month, m.year, m.hour, m.minute, m.second),
              r.total())
        << show(m);
  }
  // The text reader carries its fields into range first: three hours before 05:00.
  EXPECT_EQ(RegionOffsetText(31, 3, 1985, 5, 0, -10800, "Testland"), "7200~3600");
  EXPECT_EQ(RegionOffsetText(31, 3, 1985, 5, 0, -10801, "Testland"), "7200~0");
}

TEST_F(TimeRegionReaders, MissingOrHeaderOnlyRegionGivesZero) {
  write("TR\\Empty.tr", {"20240101000000"});
  for (const char* region : {"Nowhere", "Empty", ""}) {
    EXPECT_EQ(TimeRegionOffset(region, 1, 7, 2000, 12, 0, 0), 0) << region;
    EXPECT_EQ(RegionOffsetText(1, 7, 2000, 12, 0, 0, region), "0~0") << region;
  }
  EXPECT_FALSE(TimeRegionTable::load("Nowhere"));
  EXPECT_TRUE(TimeRegionTable::load("Empty"));
}

// Rules that need no file: a fifth Sunday the month lacks, equal rules, a malformed line
// and a rule month of 00.
TEST(TimeRegionTable, RuleEdgeCases) {
  auto table = [](const std::string& period) {
    return TimeRegionTable::fromLines({"20240101000000", period});
  };
  // Fifth Sunday of February 2015 is "day 29": after every February key, before March.
  auto fifth = table(
      "19000101000000+00:00:00870202000"
      "0L710030000");
  EXPECT_EQ(fifth.atClock(28, 2, 2015, 23, 59, 59).daylight, 0);
  EXPECT_EQ(fifth.atClock(1, 3, 2015, 0, 0, 0).daylight, 3600);
  // The universal-time reader counts it into the next month: 1 March 02:00.
  EXPECT_EQ(fifth.atUniversal(1, 3, 2015, 1, 59, 59).daylight, 0);
  EXPECT_EQ(fifth.atUniversal(1, 3, 2015, 2, 0, 0).daylight, 3600);

  auto equal = table("19000101000000+01:00:00L703020000L703020000");
  EXPECT_EQ(equal.atClock(1, 7, 2015, 12, 0, 0).total(), 3600);
  EXPECT_EQ(equal.atUniversal(1, 7, 2015, 12, 0, 0).total(), 3600);

  auto malformed = table("19000101000000+0x:00:00L703020000L710030000");
  EXPECT_FALSE(malformed.atClock(1, 7, 2015, 12, 0, 0).determined);
  EXPECT_EQ(malformed.atClock(1, 7, 2015, 12, 0, 0).total(), 0);

  // Month 00 counts as December of the year before (31 days), never as a table index.
  auto month0 = table("19000101000000+01:00:00L700020000L710030000");
  EXPECT_EQ(month0.atClock(15, 1, 2015, 12, 0, 0).daylight, 3600);
  EXPECT_EQ(month0.atUniversal(15, 1, 2015, 12, 0, 0).daylight, 3600);
  EXPECT_EQ(month0.atClock(15, 11, 2015, 12, 0, 0).daylight, 0);

  // Of two lines with one key the later in the file applies.
  auto twice = TimeRegionTable::fromLines(
      {"x", "19000101000000+01:00:00", "19000101000000+02:00:00", "short"});
  EXPECT_EQ(twice.atClock(1, 1, 1950, 0, 0, 0).total(), 7200);
}

TEST(TimeRegionPeriod, LengthClassesAndFormatting) {
  auto p52 = ParseTimeRegionPeriod("19900101000000-03:00:00L710020000L703030000+02:00:00");
  ASSERT_TRUE(p52);
  EXPECT_TRUE(p52->hasDaylight);
  EXPECT_EQ(p52->standardOffset, -10800);
  EXPECT_EQ(p52->shift, 7200);
  auto p43 = ParseTimeRegionPeriod("19300101000000+02:00:00L703020000L010030000");
  ASSERT_TRUE(p43);
  EXPECT_EQ(p43->shift, 3600);
  auto p20 = ParseTimeRegionPeriod("19300101000000+02:00");
  ASSERT_TRUE(p20);
  EXPECT_FALSE(p20->determined);
  EXPECT_FALSE(ParseTimeRegionPeriod("1930010100000"));
  auto lmt = ParseTimeRegionPeriod("18800101000000+02~30~17");
  ASSERT_TRUE(lmt);
  EXPECT_TRUE(lmt->localMeanTime);
  for (const char* line : {"19900101000000-03:00:00L710020000L703030000+02:00:00",
                           "18800101000000+02~30~17", "00010101000000?????????",
                           "20100101000000+04:00:00"})
    EXPECT_EQ(FormatTimeRegionPeriod(*ParseTimeRegionPeriod(line)), line);
}

class TimeRegionWriters : public ProgramFolderTest {};

TEST_F(TimeRegionWriters, AddReplaceAndHeader) {
  write("Signature", {"Tester", "1"});
  ASSERT_TRUE(AddTimeRegionPeriod("New", "20000101000000+03:00:00"));
  ASSERT_TRUE(AddTimeRegionPeriod("New", "19000101000000+02:00:00"));
  ASSERT_TRUE(AddTimeRegionPeriod("New", "20000101000000+04:00:00"));  // same key: replaced
  Lines file = read("TR\\New.tr");
  ASSERT_EQ(file.size(), 3u);
  EXPECT_EQ(file[0].size(), 14u + 6u);
  EXPECT_EQ(file[0].substr(14), "Tester");
  EXPECT_EQ(file[1], "19000101000000+02:00:00");
  EXPECT_EQ(file[2], "20000101000000+04:00:00");

  // Changing a line to a key another line holds keeps both; readers take the later.
  write("Signature", {"Tester", "0"});
  ASSERT_TRUE(ReplaceTimeRegionPeriod("New", "19000101000000+02:00:00", "20000101000000+05:00:00"));
  file = read("TR\\New.tr");
  ASSERT_EQ(file.size(), 3u);
  EXPECT_EQ(file[0].size(), 14u);  // unsigned change
  EXPECT_EQ(TimeRegionOffset("New", 1, 1, 2001, 0, 0, 0), 18000);

  ASSERT_TRUE(RewriteTimeRegionHeader("New", "20200202020202", "Stamp"));
  file = read("TR\\New.tr");
  EXPECT_EQ(file[0], "20200202020202Stamp");
  EXPECT_EQ(file.size(), 3u);
}

TEST_F(TimeRegionWriters, MissingFilesOfAtlasRegions) {
  write("Signature", {"Tester", "0"});
  write("TR\\Old.tr", {"x", "19000101000000+01:00:00"});
  auto line = [](const std::string& region) {
    return std::string(24, 'a') + "  " + region + std::string(14 - region.size(), ' ') +
           "   50";
  };
  Lines atlas = {line("Old"), line("Fresh"), line(""), line("--Nothing"), line("Fresh")};
  EXPECT_EQ(CreateMissingTimeRegionFiles(atlas, NewRegionFile::HeaderOnly), 1);
  Lines fresh = read("TR\\Fresh.tr");
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(fresh[0].substr(14), "Tester");  // signed whatever line 2 says
  EXPECT_EQ(read("TR\\Old.tr").size(), 2u);
  EXPECT_FALSE(TimeRegionFileExists("--Nothing"));
  atlas.push_back(line("Other"));
  EXPECT_EQ(CreateMissingTimeRegionFiles(atlas, NewRegionFile::Empty), 1);
  EXPECT_TRUE(TimeRegionFileExists("Other"));
  EXPECT_TRUE(read("TR\\Other.tr").empty());
}

}  // namespace
}  // namespace vm
