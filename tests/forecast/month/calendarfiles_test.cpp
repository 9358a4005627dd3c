// The files the calendars read before their first day: a missing file, one that cannot be
// read and a short one each give their own Russian message.
#include "chart/settingsvalues.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "forecast/month/calendarfiles.h"
#include "tests/support/programfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace vm {
namespace {

// XI read by settings values of its own, so that every call reads the file as it stands.
CalendarFileRead<ElectionOrbTable> electionOrbs() {
  ChartSettingsValues fresh;
  return ReadElectionOrbs(fresh);
}

namespace fs = std::filesystem;

std::string u(const std::string& cp1251) { return ToQString(cp1251).toStdString(); }

// Each test runs on a new fixture object and so on a program folder of its own; what a test writes
// under root_ is what the readers find there.
class CalendarFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.valid());
    root_ = folder_.root();
    // TEXTS exists from the start, so that the missing-file cases meet an absent file and not an
    // absent folder.
    fs::create_directories(root_ / "TEXTS");
  }

  testsupport::TemporaryProgramFolder folder_;
  fs::path root_;
};

TEST_F(CalendarFilesTest, MissingAndUnreadableFilesAreToldApart) {
  // The read is kept as a function because each case runs it twice: first with nothing at the
  // path, then with a folder there.
  struct Case {
    const char* relative;
    std::function<std::string()> read;
    const char* missing;
  } cases[] = {
      {"Actual", [] { return ReadCalendarPlace(ChartSettingsValues{}.actualFile()).problem; }, "Файл Actual в папке программы не найден."},
      {"XI", [] { return electionOrbs().problem; },
       "Файл настроек «XI» не найден, а его резервной копии в папке Reserve нет или она повреждена."},
      {"TEXTS/Elect.txt", [] { return ReadElectRules().problem; },
       "Файл TEXTS\\Elect.txt в папке программы не найден."},
      {"TEXTS/Asp-El-B.txt", [] { return ReadElectAspectTexts(CalendarKind::Business).problem; },
       "Файл TEXTS\\Asp-El-B.txt в папке программы не найден."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(u(c.read()), c.missing);
    // A folder where the file should be cannot be read.
    fs::create_directories(root_ / c.relative);
    const std::string unreadable = u(c.read());
    EXPECT_NE(unreadable.find("не удается прочитать"), std::string::npos) << unreadable;
    fs::remove_all(root_ / c.relative);
  }
}

TEST_F(CalendarFilesTest, ShortFilesAreNamed) {
  // The table is 20 rows of 19 values, 380 lines in all; 379 lines leave just the last one,
  // orb(19, 20), without a number.
  Lines xi(379, "30");
  ASSERT_TRUE(WriteLines(root_ / "XI", xi));
  EXPECT_EQ(u(electionOrbs().problem),
            "Файл орбисов XI в папке программы неполон: в строке 380 нет числа (нужно 380 строк с "
            "орбисами в минутах дуги).");
  xi.push_back("45");
  xi[19] = "abc";
  ASSERT_TRUE(WriteLines(root_ / "XI", xi));
  EXPECT_NE(u(electionOrbs().problem).find("строка 20 («abc») не читается как целое число"), std::string::npos);
  xi[19] = "600";
  ASSERT_TRUE(WriteLines(root_ / "XI", xi));
  const auto orbs = electionOrbs();
  ASSERT_TRUE(orbs) << u(orbs.problem);
  EXPECT_EQ(orbs.value.orb(1, 2), 600);   // line (2 - 1) * 19 + 1 = 20
  EXPECT_EQ(orbs.value.orb(19, 20), 45);  // the last line
  // The first index ends at 19. By the line formula (20, 1) would be line (1 - 1) * 19 + 20 = 20
  // and give the 600 of the next row; the 0 shows that the index is checked instead.
  EXPECT_EQ(orbs.value.orb(20, 1), 0);

  ASSERT_TRUE(WriteLines(root_ / "Actual", {Ru("Москва"), "55", "45"}));
  EXPECT_NE(u(ReadCalendarPlace(ChartSettingsValues{}.actualFile()).problem).find("Файл Actual в папке программы неполон"), std::string::npos);
  ASSERT_TRUE(WriteLines(root_ / "Actual", {Ru(" Москва "), "55", "45", "-37", "-35"}));
  const auto place = ReadCalendarPlace(ChartSettingsValues{}.actualFile());
  ASSERT_TRUE(place);
  EXPECT_EQ(u(place.value.name), "Москва");
  EXPECT_EQ(place.value.coordinates.lonDeg, -37);
  EXPECT_EQ(place.value.coordinates.lonMin, -35);
}

TEST_F(CalendarFilesTest, TheShippedOrbTableReads) {
  const auto lines = ReadLines(fs::path(VELMORA_SOURCE_DIR) / "data" / "XI");
  ASSERT_TRUE(lines);
  const auto orbs = ParseElectionOrbs(*lines);
  EXPECT_TRUE(orbs) << u(orbs.problem);
  EXPECT_GT(orbs.value.orb(1, 1), 0);  // the lights' conjunction
}

}  // namespace
}  // namespace vm
