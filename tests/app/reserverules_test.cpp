// The reserve copy of the archive is replaced at close only when every chart it holds is
// accounted for: still in the archive, or deleted or changed by the program itself. The
// number of charts decides nothing: the same number of other charts, charts the program
// deleted beside charts cut outside it, and charts another copy adds after a cut all keep
// the copy, and the start names the charts that are missing.
#include "app/folderpreparation.h"
#include "chartdata/archive.h"
#include "chartdata/archivereserve.h"
#include "chartdata/deletedcharts.h"
#include "chartdata/movedchartsave.h"
#include "core/fields.h"
#include "core/textfile.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/app/testapplication.h"
#include "tests/support/programfolder.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// Chart n: a name, a moment and an id of its own.
ChartData chart(int n) {
  ChartData c;
  c.name = "Chart " + std::to_string(n), c.archiveId = ZeroPadded(n, 4);
  c.moment = {1 + n % 28, 1 + n % 12, 1940 + n, n % 24, n % 60, 0};
  c.coordinates = EarthPlace::fromHemispheres(55, 45, 'N', 37, 37, 'E');
  return c;
}
std::string line(int n) { return FormatArchiveLine(chart(n)); }
Lines lines(std::initializer_list<int> numbers) {
  Lines out;
  for (int n : numbers) out.push_back(line(n));
  return out;
}
Lines range(int first, int last) {
  Lines out;
  for (int n = first; n <= last; ++n) out.push_back(line(n));
  return out;
}

// Outside the program: the archive's lines written as an editor or a cut would.
void putArchive(const Lines& archive) { ASSERT_TRUE(WriteLines(ArchivePath(), archive)); }
Lines archiveNow() { return ReadLines(ArchivePath()).value_or(Lines{}); }
Lines without(Lines from, const Lines& gone) {
  std::erase_if(from, [&](const std::string& l) { return std::find(gone.begin(), gone.end(), l) != gone.end(); });
  return from;
}
// Through the program: a new chart saved, charts deleted, a chart edited and moved.
void saveNew(int n) {
  ChartData c = chart(n);
  ASSERT_EQ(SaveNewArchiveChart(c), SharedRewrite::Done);
}
void deleteCharts(const Lines& gone) { ASSERT_EQ(DeleteArchiveLines(gone), SharedRewrite::Done); }
void editChart(int n) {
  ChartData c = ParseArchiveLine(line(n));
  c.name = "Edited " + std::to_string(n);
  ASSERT_EQ(SaveReadArchiveChart(c), SharedRewrite::Done);
}
void moveChart(int n) {
  ChartData c = ParseArchiveLine(line(n));
  c.moment.year += 1;
  ASSERT_EQ(SaveMovedChartToArchive(c), MovedChartSave::Saved);
}
void olderVersionCount(int deleted) {
  ASSERT_TRUE(WriteLines(ProgramFolder::path("RESERVE\\Deleted"), {std::to_string(deleted)}));
}

TEST(ReserveRules, TheCopyIsReplacedOnlyWhenEveryChartOfItIsAccountedFor) {
  testsupport::SharedTestApplication();
  const Lines copy = range(1, 10);
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<int> missing;  // the charts of the copy named as missing; none: the copy is replaced
  } cases[] = {
      {"the same number of other charts", [] { putArchive(without(range(1, 13), lines({8, 9, 10}))); }, {8, 9, 10}},
      {"an archive of other charts put in its place", [] { putArchive(range(21, 30)); }, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"three added and deleted by the program, three cut outside",
       [] {
         for (int n : {11, 12, 13}) saveNew(n);
         deleteCharts(lines({11, 12, 13}));
         putArchive(without(archiveNow(), lines({8, 9, 10})));
       },
       {8, 9, 10}},
      {"five cut outside, then five added by another copy",
       [] {
         putArchive(range(1, 5));
         for (int n = 11; n <= 15; ++n) saveNew(n);
       },
       {6, 7, 8, 9, 10}},
      {"the program deletes in two goes",
       [] {
         deleteCharts(lines({9, 10}));
         deleteCharts(lines({6, 7, 8}));
       },
       {}},
      {"the program deletes two, one more is cut outside",
       [] {
         deleteCharts(lines({9, 10}));
         putArchive(without(archiveNow(), lines({1})));
       },
       {1}},
      {"the program edits one chart and moves another", [] { editChart(3), moveChart(4); }, {}},
      {"a chart edited outside the program", [] { putArchive(without(range(1, 11), lines({3}))); }, {3}},
      {"an older version counted three deletions, three are gone",
       [] {
         olderVersionCount(3);
         putArchive(range(1, 7));
       },
       {}},
      {"an older version counted three deletions, four are gone",
       [] {
         olderVersionCount(3);
         putArchive(range(1, 6));
       },
       {7, 8, 9, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TemporaryProgramFolder folder;
    fs::create_directories(ReserveArchivePath().parent_path());
    ASSERT_TRUE(WriteLines(ReserveArchivePath(), copy));
    putArchive(copy);
    c.act();
    const std::string before = ReadFileBytes(ReserveArchivePath()).value();
    const Utf8Text told = ArchiveLossMessage(folder.root(), archiveNow());
    const bool replaced = BackupSettingsFile(folder.root(), kBackedUpFiles[0]);
    if (c.missing.empty()) {
      EXPECT_TRUE(told.empty()) << told.utf8();
      EXPECT_TRUE(replaced);
      EXPECT_EQ(ReadLines(ReserveArchivePath()), archiveNow());
      EXPECT_FALSE(fs::exists(ProgramFolder::path("RESERVE\\Deleted")));
      continue;
    }
    EXPECT_FALSE(replaced);
    EXPECT_EQ(ReadFileBytes(ReserveArchivePath()), before);
    Lines missing;
    for (int n : c.missing) missing.push_back(line(n));
    const ArchiveAgainstReserve against = CompareArchiveWithReserve(folder.root(), archiveNow());
    EXPECT_EQ(against.missing, missing);
    // The message names the first five missing charts by name and number, and counts the rest.
    EXPECT_NE(told.utf8().find("Из копии в архиве нет "), std::string::npos) << told.utf8();
    for (size_t i = 0; i < std::min<size_t>(5, c.missing.size()); ++i)
      EXPECT_NE(told.utf8().find("«Chart " + std::to_string(c.missing[i]) + "» (" + ZeroPadded(c.missing[i], 4) + ")"),
                std::string::npos)
          << told.utf8();
    if (c.missing.size() > 5) {
      EXPECT_NE(told.utf8().find(" и ещё " + std::to_string(c.missing.size() - 5)), std::string::npos) << told.utf8();
    }
    EXPECT_NE(told.utf8().find("при выходе не заменяется"), std::string::npos) << told.utf8();
  }
}

// A record of deletions written by an older version (the number alone) is still read, and
// the program's next deletion keeps its number beside the lines it names.
TEST(ReserveRules, AnOlderRecordOfDeletionsIsReadAndKept) {
  testsupport::TemporaryProgramFolder folder;
  fs::create_directories(ReserveArchivePath().parent_path());
  ASSERT_TRUE(WriteLines(ReserveArchivePath(), range(1, 10)));
  putArchive(range(1, 8));
  olderVersionCount(2);
  EXPECT_EQ(ReadProgramDeletions(folder.root(), ReserveArchivePath()).unnamed, 2);
  deleteCharts(lines({8}));
  const ProgramDeletions kept = ReadProgramDeletions(folder.root(), ReserveArchivePath());
  EXPECT_EQ(kept.unnamed, 2);
  EXPECT_EQ(kept.lines, lines({8}));
  // The first line stays the whole number, as an older version reads it.
  EXPECT_EQ(ReadLines(ProgramFolder::path("RESERVE\\Deleted")).value().at(0), "3");
  EXPECT_FALSE(CompareArchiveWithReserve(folder.root(), archiveNow()).lost());
}

}  // namespace
}  // namespace vm
