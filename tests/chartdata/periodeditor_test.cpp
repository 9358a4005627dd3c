/*
 * Checks the life of one period line of a time region: shown as words, composed from edit fields,
 * checked for problems and written into its .tr file. The line is positional: a 14-digit start, a
 * 9-character offset, then optionally two 10-character daylight rules and a 9-character shift. The
 * composition and problem tables start from northernFields() and change only what a case is about.
 * The writer tests work on real files in a temporary TR folder, where a header line precedes the
 * periods in order of start.
 */
#include "chartdata/periodline.h"
#include "chartdata/periodtext.h"
#include "chartdata/timeregionfile.h"
#include "core/cp1251.h"
#include "core/utf8text.h"
#include "tests/chartdata/programfolderfixture.h"
#include "tests/support/filesizelimit.h"

#include <unistd.h>

namespace vm {
namespace {

// Index 0 means the last weekday of the month and 1 to 5 count from its start. Weekday 0 is
// Sunday, which is neuter in Russian; Wednesday, Friday and Saturday are feminine and the others
// masculine. An index or weekday outside the range gives an empty word.
TEST(PeriodRuleText, OrdinalWordsFollowTheWeekdaysGender) {
  struct Case {
    int index, weekday;
    const char* word;
  } cases[] = {
      {0, 0, "Последнее"},
      {0, 3, "Последняя"},
      {0, 1, "Последний"},
      {1, 0, "Первое"},
      {2, 5, "Вторая"},
      {3, 2, "Третий"},
      {4, 6, "Четвёртая"},
      {5, 4, "Пятый"},
      {6, 0, ""},
      {1, 7, ""},
      {-1, 1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf8FromCp1251(OrdinalWord(c.index, c.weekday)).utf8(), c.word) << c.index << " " << c.weekday;
}

// A rule is two characters for the day, then month, hour, minute and second of two digits each.
// 'L' or a first digit from 4 up means an ordinal followed by a weekday: 47 is the first Sunday,
// 53 the second Wednesday. First digits 0 to 3 are the tens of a plain day of the month, so 15 is
// the 15th.
TEST(PeriodRuleText, RulesInWords) {
  struct Case {
    const char* rule;
    const char* text;
  } cases[] = {
      {"L703020000", "Последнее Вс марта 02:00:00"},
      {"4710030000", "Первое Вс октября 03:00:00"},
      {"L003020000", "Последнее Вс марта 02:00:00"},  // 0 is Sunday too
      {"5304010000", "Вторая Ср апреля 01:00:00"},
      {"L610233000", "Последняя Сб октября 23:30:00"},
      {"0504120000", "5 апреля 12:00:00"},
      {"1503000000", "15 марта 00:00:00"},
      {"9703020000", " Вс марта 02:00:00"},  // the sixth weekday has no ordinal word
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8FromCp1251(DaylightRuleText(c.rule)).utf8(), c.text) << c.rule;
}

// The length of the line decides which columns the row has: 23 characters is the shortest complete
// period, 43 adds the rules and 52 the shift. The key is the start exactly as stored, while the
// text turns it into day, month and year.
TEST(PeriodRuleText, RowsByLineLength) {
  // 23 characters: no shift, no rules.
  auto row = ReadPeriodRow("19810401000000+03:00:00");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->key, "19810401000000");
  EXPECT_EQ(row->text, "       01.04.1981  00:00:00    +03:00:00");
  // 43 characters: the one-hour shift and both rules.
  row = ReadPeriodRow("19810401000000+03:00:00L703020000L710030000");
  ASSERT_TRUE(row);
  EXPECT_EQ(Utf8FromCp1251(row->text).utf8(),
            "       01.04.1981  00:00:00    +03:00:00    +01:00:00   "
            "Последнее Вс марта 02:00:00      Последнее Вс октября 03:00:00");
  // 52 characters: the line's own shift.
  row = ReadPeriodRow("19810401000000+03:00:00L703020000L710030000+02:00:00");
  ASSERT_TRUE(row);
  EXPECT_NE(row->text.find("    +02:00:00   "), std::string::npos);
  // An undetermined offset; a line of 20 characters is no row.
  row = ReadPeriodRow(kUndeterminedFirstPeriod);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->text, "       01.01.0001  00:00:00       ?");
  EXPECT_FALSE(ReadPeriodRow("19810401000000+03:00"));
}

// Fields of a northern period with daylight time from the last Sunday of March 02:00 to
// the last Sunday of October 03:00.
PeriodFields northernFields() {
  PeriodFields f;
  f.day = "01", f.month = "04", f.year = "1981";
  f.offsetHours = "03";
  f.daylight = true;
  // The ordinal here is a position counted from 0, with 5 for the last weekday: 0 composes to '4'
  // and 5 to 'L'. OrdinalWord numbers differently, with 0 for the last and 1 for the first, so the
  // two must not be mixed. Start time, minutes and shift keep their defaults, which compose to
  // 00:00:00 and +01:00:00.
  for (RuleFields& r : f.rules) r.weekdayMode = true, r.ordinal = 5, r.weekday = 7;
  f.rules[0].month = 3, f.rules[0].hour = "02";
  f.rules[1].month = 10, f.rules[1].hour = "03";
  return f;
}

// Composing always yields a line, even from fields that PeriodFieldsProblem rejects: a day beyond
// its month is cut to the last one, an unchosen rule month becomes 00, and a missing capital fills
// the nine offset columns with question marks. An emptied rule time drops both rules and the shift
// together, leaving the 23-character form.
TEST(PeriodComposition, LinesFromFields) {
  struct Case {
    const char* what;
    std::function<void(PeriodFields&)> change;
    std::string line;
  } cases[] = {
      {"daylight period", [](PeriodFields&) {}, "19810401000000+03:00:00L703020000L710030000+01:00:00"},
      {"no daylight time", [](PeriodFields& f) { f.daylight = false; }, "19810401000000+03:00:00"},
      {"west and a negative shift",
       [](PeriodFields& f) { f.offsetSign = '-', f.offsetHours = "05", f.shiftSign = '-'; },
       "19810401000000-05:00:00L703020000L710030000-01:00:00"},
      {"capital at 30°31' east",
       [](PeriodFields& f) {
         // The longitude is read from fixed columns after a 27-character name. 30°31' is 1831 arc
         // minutes at 4 seconds each, 7324 seconds or 2:02:04; the tildes mark an offset taken
         // from a capital. The literal is broken after \xB0 because a hex escape would swallow the
         // digits that follow.
         f.daylight = false, f.differenceFromUtc = false;
         f.capitalItem = Ru("Киев                       ") +
                         "   030\xB0"
                         "31'\xE2";
       },
       "19810401000000+02~02~04"},
      {"capital west", [](PeriodFields& f) {
         // \xE7 is the Windows-1251 letter for west, which makes the offset negative: 74° is 4440
         // arc minutes, 17760 seconds or 4:56:00.
         f.daylight = false, f.differenceFromUtc = false;
         f.capitalItem = std::string(27, ' ') +
                         "   074\xB0"
                         "00'\xE7";
       },
       "19810401000000-04~56~00"},
      {"no capital chosen", [](PeriodFields& f) { f.daylight = false, f.differenceFromUtc = false; }, "19810401000000?????????"},
      {"31 February 2011 is written as 28", [](PeriodFields& f) { f.day = "31", f.month = "02", f.year = "2011", f.daylight = false; }, "20110228000000+03:00:00"},
      {"first Monday", [](PeriodFields& f) { f.rules[0].ordinal = 0, f.rules[0].weekday = 1; }, "19810401000000+03:00:004103020000L710030000+01:00:00"},
      {"fixed days", [](PeriodFields& f) {
         // Without weekday mode the day itself is written. September has 30 days, so the second
         // rule's 31 becomes 3009.
         f.rules[0].weekdayMode = f.rules[1].weekdayMode = false;
         f.rules[0].day = "21", f.rules[1].day = "31", f.rules[1].month = 9;
       },
       "19810401000000+03:00:0021030200003009030000+01:00:00"},
      {"an empty rule field leaves no daylight time", [](PeriodFields& f) { f.rules[1].minute.clear(), f.rules[1].second.clear(); }, "19810401000000+03:00:00"},
      {"rule hour 24 forces 00:00", [](PeriodFields& f) { f.rules[1].hour = "24", f.rules[1].minute = "30"; }, "19810401000000+03:00:00L703020000L710240000+01:00:00"},
      {"a rule month never chosen", [](PeriodFields& f) { f.rules[0].month = 0; }, "19810401000000+03:00:00L700020000L710030000+01:00:00"},
  };
  for (const Case& c : cases) {
    // Fresh fields for each case, so that one change does not leak into the next.
    PeriodFields f = northernFields();
    c.change(f);
    EXPECT_EQ(ComposePeriodLine(f), c.line) << c.what;
  }
}

TEST(PeriodComposition, CapitalOffsetRoundsItsSeconds) {
  EXPECT_EQ(*CapitalOffsetSeconds(std::string(27, ' ') + "   030\xB0"
                                                         "31'\xE2"),
            7324);
  // The sign is kept apart and the parts describe the magnitude, so 10799 seconds west is '-' with
  // 2, 59 and 59.
  const OffsetParts p = CapitalOffsetParts(-(2 * 3600 + 59 * 60 + 59));
  EXPECT_EQ(p.sign, '-');
  EXPECT_EQ(p.hours, 2);
  EXPECT_EQ(p.minutes, 59);
  EXPECT_EQ(p.seconds, 59);
  // An item too short to hold the longitude columns gives no offset instead of a wrong one.
  EXPECT_FALSE(CapitalOffsetSeconds("short item"));
}

// Where composing corrects quietly, this check reports: 31 February 2011 is a problem here
// although ComposePeriodLine would write the 28th. A rule's day is measured against the year in
// which the period starts, as the April 1981 case shows. With daylight time off the rule fields
// are ignored, so an unchosen month there does no harm.
TEST(PeriodComposition, FieldProblemsAreNamedInRussian) {
  struct Case {
    const char* what;
    std::function<void(PeriodFields&)> change;
    const char* contains;  // "" for sound fields
  } cases[] = {
      {"sound", [](PeriodFields&) {}, ""},
      {"month 00", [](PeriodFields& f) { f.month = "00"; }, "месяц начала периода"},
      {"31 February", [](PeriodFields& f) { f.day = "31", f.month = "02", f.year = "2011"; },
       "28 дней: день начала периода 31"},
      {"year 0", [](PeriodFields& f) { f.year = "0000"; }, "Год начала периода"},
      {"offset of 17 hours", [](PeriodFields& f) { f.offsetHours = "17"; }, "не больше 16 часов"},
      {"offset minutes 75", [](PeriodFields& f) { f.offsetMinutes = "75"; }, "Заполните часы (от 00 до 23), минуты"},
      {"offset minutes emptied", [](PeriodFields& f) { f.offsetMinutes.clear(); }, "Заполните часы (от 00 до 23), минуты"},
      {"rule month never chosen", [](PeriodFields& f) { f.rules[1].month = 0; },
       "месяц окончания летнего времени"},
      {"31 April in a rule",
       [](PeriodFields& f) { f.rules[0].weekdayMode = false, f.rules[0].day = "31", f.rules[0].month = 4; },
       "В апреле 1981 года 30 дней"},
      {"empty rule minute", [](PeriodFields& f) { f.rules[0].minute.clear(); }, "время начала летнего"},
      {"shift of 4 hours", [](PeriodFields& f) { f.shiftHours = "04"; }, "не больше 3 часов"},
      {"zero shift", [](PeriodFields& f) { f.shiftHours = "00"; }, "равен нулю"},
      {"no daylight: rules are not checked",
       [](PeriodFields& f) { f.daylight = false, f.rules[0].month = 0; }, ""},
  };
  for (const Case& c : cases) {
    PeriodFields f = northernFields();
    c.change(f);
    auto problem = PeriodFieldsProblem(f);
    // An empty expectation would be found in any message, so sound fields need their own branch
    // that demands no problem at all.
    if (*c.contains == '\0') {
      EXPECT_FALSE(problem) << c.what << ": " << problem.value_or(Utf8Text());
    } else {
      ASSERT_TRUE(problem) << c.what;
      EXPECT_NE(problem->utf8().find(c.contains), std::string::npos) << c.what << ": " << *problem;
    }
  }
}

class PeriodWriterTest : public ProgramFolderTest {
 protected:
  std::filesystem::path file() { return root_ / "TR" / "EG-Egypt.tr"; }
  // The three lines are named in order of start. The 14 digits run from year to second, so
  // comparing them as text gives the order in time.
  const std::string a = "19000101000000+02:05:09";
  const std::string b = "19400101000000+02:00:00";
  const std::string c = "19570510000000+02:00:00L405010000L609300000+01:00:00";
};

// The file begins out of order, c before a, so adding b must sort the whole file and not just find
// a place for the new line. The header passed in replaces the old first line.
TEST_F(PeriodWriterTest, AddKeepsStartOrderAndReplacesTheSameStart) {
  write("TR\\EG-Egypt.tr", {"20200101000000old", c, a});
  ASSERT_EQ(AddPeriodLine(file(), b, "20240101000000sig"), PeriodWrite::Written);
  EXPECT_EQ(read("TR\\EG-Egypt.tr"), (Lines{"20240101000000sig", a, b, c}));

  // The same start: exactly one line with that key, the new one.
  const std::string b2 = "19400101000000+03:00:00";
  // This local name hides the fixture's file(), hence this->file() below.
  Lines file = read("TR\\EG-Egypt.tr");
  // b2 differs from b only in its offset. The key test looks at the start alone and says taken;
  // the existence test compares the line and says no.
  EXPECT_TRUE(PeriodKeyTaken(file, b2));
  EXPECT_FALSE(PeriodLineExists(file, b2));
  EXPECT_TRUE(PeriodLineExists(file, b));
  ASSERT_EQ(AddPeriodLine(this->file(), b2, "20240101000001"), PeriodWrite::Written);
  EXPECT_EQ(read("TR\\EG-Egypt.tr"), (Lines{"20240101000001", a, b2, c}));

  // A missing file is created: header and the line.
  ASSERT_EQ(AddPeriodLine(root_ / "TR" / "EG-New.tr", a, "20240101000000"), PeriodWrite::Written);
  EXPECT_EQ(read("TR\\EG-New.tr"), (Lines{"20240101000000", a}));
}

TEST_F(PeriodWriterTest, ChangeReplacesTheLineAndRefusesWhatIsNotThere) {
  write("TR\\EG-Egypt.tr", {"20200101000000", a, b, c});
  const std::string b2 = "19410101000000+02:00:00";
  ASSERT_EQ(ChangePeriodLine(file(), b, b2, "20240101000000"), PeriodWrite::Written);
  EXPECT_EQ(read("TR\\EG-Egypt.tr"), (Lines{"20240101000000", a, b2, c}));

  // The changed line is gone from the file: nothing is written.
  EXPECT_EQ(ChangePeriodLine(file(), b, a, "20250101000000"), PeriodWrite::NotFound);
  // The header still has the stamp of the earlier change, so the refused one did not touch even
  // the first line.
  EXPECT_EQ(read("TR\\EG-Egypt.tr")[0], "20240101000000");
  // Unlike AddPeriodLine, a change does not create a file that is absent, since there is no old
  // line in it to replace.
  EXPECT_EQ(ChangePeriodLine(root_ / "TR" / "none.tr", a, b, "x"), PeriodWrite::Missing);
  EXPECT_FALSE(std::filesystem::exists(root_ / "TR" / "none.tr"));
}

TEST_F(PeriodWriterTest, AChangeOntoAnotherPeriodsStartIsCaught) {
  const Lines file{"20200101000000", a, b, c};
  // Moving b to the start of c would leave two periods starting together.
  const std::string moved = "19570510000000+03:00:00";
  // The line being changed is left out of the comparison; otherwise keeping its own start would
  // count as an overlap. The result is the other period's whole line.
  auto other = OverlappingPeriodLine(file, b, moved);
  ASSERT_TRUE(other);
  EXPECT_EQ(*other, c);
  // Keeping its own start, or taking a free one, is no overlap.
  EXPECT_FALSE(OverlappingPeriodLine(file, b, "19400101000000+03:00:00"));
  EXPECT_FALSE(OverlappingPeriodLine(file, b, "19450101000000+03:00:00"));
  // The writer itself keeps both lines, sorted side by side, as the readers expect.
  write("TR\\EG-Egypt.tr", file);
  // Changing does not refuse a shared start, so a caller that wants starts to be unique has to ask
  // OverlappingPeriodLine first.
  ASSERT_EQ(ChangePeriodLine(this->file(), b, moved, "20240101000000"), PeriodWrite::Written);
  EXPECT_EQ(read("TR\\EG-Egypt.tr"), (Lines{"20240101000000", a, c, moved}));
}

TEST_F(PeriodWriterTest, AFailedWriteLeavesTheOldFile) {
  write("TR\\EG-Egypt.tr", {"20200101000000", a});
  // A full disk: the new file cannot be written whole.
  testsupport::FileSizeLimit full(16);
  EXPECT_EQ(AddPeriodLine(file(), b, "20240101000000"), PeriodWrite::WriteFailed);
  // a is in the file, so the change gets past its search and fails in the write itself, not with
  // NotFound.
  EXPECT_EQ(ChangePeriodLine(file(), a, b, "20240101000000"), PeriodWrite::WriteFailed);
  EXPECT_EQ(read("TR\\EG-Egypt.tr"), (Lines{"20200101000000", a}));
}

// The header is a 14-character stamp, followed by the first line of Signature when the second line
// is 1: 14 and the 8 letters of the name make 22.
TEST_F(PeriodWriterTest, ChangeHeaderSignsOnlyWhenAsked) {
  write("Signature", {"AstroLab", "1"});
  EXPECT_EQ(ChangeHeader().substr(14), "AstroLab");
  EXPECT_EQ(ChangeHeader().size(), 22u);
  write("Signature", {"AstroLab", "0"});
  EXPECT_EQ(ChangeHeader().size(), 14u);
}

}  // namespace
}  // namespace vm
