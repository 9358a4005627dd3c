// The reserve copy of the archive is replaced at close only when every chart it holds is
// accounted for: still in the archive, or deleted or changed by the program itself. The
// number of charts decides nothing: the same number of other charts, charts the program
// deleted beside charts cut outside it, and charts another copy adds after a cut all keep
// the copy, and the start names the charts that are missing.
#include "app/folderpreparation.h"
#include "app/startup.h"
#include "chartdata/archive.h"
#include "chartdata/archivemigration.h"
#include "chartdata/archivereserve.h"
#include "chartdata/deletedcharts.h"
#include "chartdata/movedchartsave.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/sharedfilelock.h"
#include "core/textfile.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/app/testapplication.h"
#include "tests/support/programfolder.h"
#include "tests/support/widgettest.h"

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
// The lines the program wrote in place of lines of the copy.
Lines changedLines() {
  const Lines copy = range(1, 10);
  Lines changed;
  for (const std::string& l : archiveNow())
    if (std::find(copy.begin(), copy.end(), l) == copy.end()) changed.push_back(l);
  return changed;
}
// The chart of an archive line renamed in the program.
void renameLine(const std::string& archiveLine, const std::string& name) {
  ChartData c = ParseArchiveLine(archiveLine);
  c.name = name;
  ASSERT_EQ(SaveReadArchiveChart(c), SharedRewrite::Done);
}
// A copy that stands there but cannot be read: a link to itself (mode 000 does the same for
// any user but root).
void makeCopyUnreadable() {
  fs::remove(ReserveArchivePath());
  fs::create_symlink(ReserveArchivePath().filename(), ReserveArchivePath());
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
    bool copyUnreadable = false;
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
      {"three renamed in the program, their new lines cut outside",
       [] {
         for (int n : {3, 8, 10}) editChart(n);
         putArchive(without(archiveNow(), changedLines()));
       },
       {3, 8, 10}},
      {"one renamed in the program and cut, beside a deletion by the program",
       [] {
         editChart(3);
         deleteCharts(lines({5}));
         putArchive(without(archiveNow(), changedLines()));
       },
       {3}},
      {"one moved in time in the program, its new line cut", [] {
         moveChart(4);
         putArchive(without(archiveNow(), changedLines()));
       },
       {4}},
      {"one renamed twice in the program, the second line cut",
       [] {
         editChart(3);
         renameLine(changedLines().at(0), "Twice 3");
         putArchive(without(archiveNow(), changedLines()));
       },
       {3}},
      {"one renamed twice in the program, the second line kept",
       [] {
         editChart(3);
         renameLine(changedLines().at(0), "Twice 3");
       },
       {}},
      {"one renamed, then deleted, in the program",
       [] {
         editChart(3);
         deleteCharts(changedLines());
       },
       {}},
      {"a copy that cannot be read, the archive cut",
       [] {
         makeCopyUnreadable();
         putArchive(range(1, 6));
       },
       {},
       true},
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
    const std::string before = ReadFileBytes(ReserveArchivePath()).value_or("<unread>");
    const Utf8Text told = ArchiveLossMessage(folder.root(), archiveNow());
    const bool replaced = BackupSettingsFile(folder.root(), kBackedUpFiles[0]);
    if (c.copyUnreadable) {
      // Said at start, and left as it stands at exit.
      EXPECT_NE(told.utf8().find("Резервную копию архива Reserve/DataBase.dat не удается прочитать"), std::string::npos)
          << told.utf8();
      EXPECT_NE(told.utf8().find("при выходе не заменяется"), std::string::npos) << told.utf8();
      EXPECT_FALSE(replaced);
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(ReserveArchivePath())));
      continue;
    }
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

// A folder write-protected while this lives, for root as well (by the file system's
// immutable flag, where it has one); holds() false when it could not be protected.
class WriteProtectedFolder {
 public:
  explicit WriteProtectedFolder(fs::path folder) : folder_(std::move(folder)) {
    if (::geteuid() == 0) immutable(true);
    else fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::remove);
    std::ofstream probe(folder_ / "probe");
    holds_ = !probe;
    if (!holds_) fs::remove(folder_ / "probe");
  }
  ~WriteProtectedFolder() {
    if (::geteuid() == 0) immutable(false);
    else fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::add);
  }
  WriteProtectedFolder(const WriteProtectedFolder&) = delete;
  WriteProtectedFolder& operator=(const WriteProtectedFolder&) = delete;
  bool holds() const { return holds_; }

 private:
  void immutable(bool on) {
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      (void)::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
  }
  fs::path folder_;
  bool holds_ = false;
};

// With ARCHIVES write-protected the list of old records waiting (ARCHIVES\RETRY) cannot be
// shortened once they are brought over: a migrated chart the program deletes afterwards
// stays deleted at every later start, its copy replaced at exit or not.
TEST(ReserveRules, AMigratedChartDeletedInTheProgramStaysDeletedWithArchivesWriteProtected) {
  testsupport::SharedTestApplication();
  testsupport::TemporaryProgramFolder folder;
  fs::create_directories(ReserveArchivePath().parent_path());
  fs::create_directories(ProgramFolder::path("ARCHIVES"));
  putArchive(lines({1}));
  const std::string entry = std::string(78, 'x') + "0004";
  ASSERT_TRUE(WriteLines(ProgramFolder::path("ARCHIVES\\RETRY"), {entry}));
  ASSERT_TRUE(WriteLines(ProgramFolder::path("ARCHIVES\\0004"), {Ru("Вопрос"), "H", "2", "2", "2002", "10", "0", "0",
                                                                  "55", "45", "37", "37", Ru("Москва"), "", "3", "0"}));
  const WriteProtectedFolder archives(ProgramFolder::path("ARCHIVES"));
  if (!archives.holds()) GTEST_SKIP() << "the folder cannot be write-protected here";
  RetryOldRecords(folder.root());
  const Lines brought = archiveNow();
  ASSERT_EQ(brought.size(), 2u);
  ASSERT_EQ(ArchiveLineId(brought[1]), "0004");
  EXPECT_EQ(OldRecordsWaitingMessage(folder.root()), "");
  deleteCharts({brought[1]});
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE(start);
    (void)BackupMainFiles(folder.root());  // the exit
    RetryOldRecords(folder.root());        // the next start
    EXPECT_EQ(archiveNow(), lines({1}));
    EXPECT_EQ(OldRecordsWaitingMessage(folder.root()), "");
  }
}

// The reserve copy of the archive skipped at exit because another copy of the program held
// the archive is said, not passed over.
TEST(ReserveRules, AReserveCopySkippedForAnotherCopysLockIsSaidAtExit) {
  testsupport::SharedTestApplication();
  testsupport::TemporaryProgramFolder folder;
  fs::create_directories(ReserveArchivePath().parent_path());
  ASSERT_TRUE(WriteLines(ReserveArchivePath(), range(1, 3)));
  putArchive(range(1, 4));
  // The lock of a copy on another computer, two hours old; the user keeps it.
  const fs::path lock = fs::path(ArchivePath()) += "~velmora.lock";
  ASSERT_TRUE(WriteFileAtomic(lock, "4242\nvelmora\nother-computer\n"));
  fs::last_write_time(lock, fs::file_time_type::clock::now() - std::chrono::hours(2));
  const ForeignLockDecision before = SetForeignLockDecision([](const ForeignLockOwner&) { return false; });
  const MainFilesBackup done = BackupMainFiles(folder.root());
  SetForeignLockDecision(before);
  const std::string copy = std::string("RESERVE\\") + kArchiveFileName;
  EXPECT_EQ(done.busy, std::vector<std::string>{copy});
  EXPECT_EQ(ReadLines(ReserveArchivePath()), range(1, 3));
  const Utf8Text told = BusyAtExitMessage(done.busy);
  EXPECT_NE(told.utf8().find(copy), std::string::npos) << told.utf8();
  EXPECT_NE(told.utf8().find("другая копия программы"), std::string::npos) << told.utf8();
}

// The program asks before it takes over the lock of a copy on another computer: set up at
// start, the question goes through the window kit's message boxes, naming the computer; on
// Yes the change is written.
TEST(ReserveRules, TheProgramAsksBeforeTakingOverAnotherComputersLock) {
  testsupport::SharedTestApplication();
  testsupport::TemporaryProgramFolder folder;
  const ForeignLockDecision before = SetForeignLockDecision({});
  testsupport::RecordingMessages messages;
  InitializeMainUnit();
  putArchive(lines({1}));
  const fs::path lock = fs::path(ArchivePath()) += "~velmora.lock";
  ASSERT_TRUE(WriteFileAtomic(lock, "4242\nvelmora\nother-computer\n"));
  fs::last_write_time(lock, fs::file_time_type::clock::now() - std::chrono::hours(2));
  messages.answer = true;
  deleteCharts(lines({1}));
  EXPECT_EQ(archiveNow(), Lines{});
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("«other-computer»"))) << messages.shown[0].toStdString();
  SetForeignLockDecision(before);
}

}  // namespace
}  // namespace vm
