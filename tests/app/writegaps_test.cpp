// Files that belong together are written in an order a kill cannot split: for each pair, a
// child process does the work and is killed between the two writes, and the folder it
// leaves reads right — no chart counted lost that the program deleted, no loss hidden behind
// a stale record, no old record brought over twice, none forgotten.
#include "app/folderpreparation.h"
#include "chartdata/archive.h"
#include "chartdata/archivemigration.h"
#include "chartdata/archivereserve.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/textfile.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/app/testapplication.h"
#include "tests/support/killedinwritegap.h"
#include "tests/support/programfolder.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

using testsupport::KilledInWriteGap;

std::string chartLine(int n) {
  ChartData c;
  c.name = "Chart " + std::to_string(n), c.archiveId = ZeroPadded(n, 4);
  c.moment = {1 + n % 28, 1 + n % 12, 1940 + n, n % 24, 0, 0};
  return FormatArchiveLine(c);
}
Lines charts(int first, int last) {
  Lines out;
  for (int n = first; n <= last; ++n) out.push_back(chartLine(n));
  return out;
}
Lines archiveNow() { return ReadLines(ArchivePath()).value_or(Lines{}); }

class WriteGaps : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::SharedTestApplication();
    fs::create_directories(ReserveArchivePath().parent_path());
    ASSERT_TRUE(WriteLines(ReserveArchivePath(), charts(1, 10)));
    ASSERT_TRUE(WriteLines(ArchivePath(), charts(1, 10)));
  }
  bool backUp() { return BackupSettingsFile(folder.root(), kBackedUpFiles[0]); }
  Utf8Text told() { return ArchiveLossMessage(folder.root(), archiveNow()); }
  testsupport::TemporaryProgramFolder folder;
};

// Killed after the charts to go were kept and before the archive was written: the archive
// is whole, nothing is named lost, and the deletion done again lets the copy follow.
TEST_F(WriteGaps, ADeletionKilledBeforeTheArchiveIsWritten) {
  ASSERT_TRUE(KilledInWriteGap(kGapDeletedBeforeArchive, [] { (void)DeleteArchiveLines(charts(8, 10)); }));
  EXPECT_EQ(archiveNow(), charts(1, 10));
  EXPECT_TRUE(told().empty()) << told().utf8();
  ASSERT_EQ(DeleteArchiveLines(charts(8, 10)), SharedRewrite::Done);  // the dead child's lock is taken over
  EXPECT_TRUE(told().empty()) << told().utf8();
  EXPECT_TRUE(backUp());
  EXPECT_EQ(ReadLines(ReserveArchivePath()), charts(1, 7));
}

// Killed after the new reserve copy was written and before the record of deletions was
// cleared, the record — the program's own lines, or the number alone an older version kept —
// hides no later loss: charts cut outside afterwards are named and keep the copy.
TEST_F(WriteGaps, ABackupKilledBeforeItsRecordOfDeletionsIsCleared) {
  const std::function<void()> deletions[] = {
      [] { ASSERT_EQ(DeleteArchiveLines(charts(8, 10)), SharedRewrite::Done); },
      [] {
        ASSERT_TRUE(WriteLines(ProgramFolder::path("RESERVE\\Deleted"), {"3"}));
        ASSERT_TRUE(WriteLines(ArchivePath(), charts(1, 7)));
      },
  };
  for (const auto& deleteThree : deletions) {
    ASSERT_TRUE(WriteLines(ReserveArchivePath(), charts(1, 10)));
    ASSERT_TRUE(WriteLines(ArchivePath(), charts(1, 10)));
    deleteThree();
    ASSERT_TRUE(KilledInWriteGap(kGapReserveBeforeDeleted, [this] { (void)backUp(); }));
    ASSERT_EQ(ReadLines(ReserveArchivePath()), charts(1, 7));
    ASSERT_TRUE(fs::exists(ProgramFolder::path("RESERVE\\Deleted")));
    // Three charts cut outside the program.
    ASSERT_TRUE(WriteLines(ArchivePath(), charts(1, 4)));
    EXPECT_NE(told().utf8().find("«Chart 5» (0005), «Chart 6» (0006), «Chart 7» (0007)"), std::string::npos)
        << told().utf8();
    EXPECT_FALSE(backUp());
    EXPECT_EQ(ReadLines(ReserveArchivePath()), charts(1, 7));
  }
}

class OldArchiveGaps : public WriteGaps {
 protected:
  void SetUp() override {
    WriteGaps::SetUp();
    fs::remove(ArchivePath());
    put("PERSONAL", {entry("0001"), entry("0004")});
    put("ARCHIVES/0001", {Ru("Иванов Иван"), Ru("М"), "7", "3", "1975", "14", "5", "0", "50", "26", "30", "31",
                          Ru("Киев"), "", "2", "30"});
  }
  static std::string entry(const std::string& id) { return std::string(78, 'x') + id; }
  void put(const std::string& relative, const Lines& lines) {
    fs::create_directories((folder.root() / relative).parent_path());
    ASSERT_TRUE(WriteLines(folder.root() / relative, lines));
  }
  void recordFourReads() {
    put("ARCHIVES/0004", {Ru("Вопрос"), "H", "2", "2", "2002", "10", "0", "0", "55", "45", "37", "37",
                          Ru("Москва"), "", "3", "0"});
  }
  Lines retry() { return ReadLines(folder.root() / "ARCHIVES" / "RETRY").value_or(Lines{"<none>"}); }
};

// The first migration killed after the waiting entries were kept and before the archive was
// written: the next start migrates again, and the unread record still waits, named.
TEST_F(OldArchiveGaps, TheMigrationKilledBeforeTheArchiveIsWritten) {
  ASSERT_TRUE(KilledInWriteGap(kGapRetryBeforeArchive, [this] { MigrateOldArchives(folder.root()); }));
  EXPECT_FALSE(fs::exists(ArchivePath()));
  EXPECT_EQ(retry(), Lines{entry("0004")});
  MigrateOldArchives(folder.root());
  ASSERT_EQ(archiveNow().size(), 1u);
  EXPECT_EQ(retry(), Lines{entry("0004")});
  EXPECT_NE(OldRecordsWaitingMessage(folder.root()).utf8().find("ARCHIVES\\0004"), std::string::npos);
}

// A record brought over by a start killed before it could shorten ARCHIVES\RETRY, or whose
// ARCHIVES folder is write-protected, is brought over once, however many starts follow,
// and no longer named as waiting.
TEST_F(OldArchiveGaps, ARecordBroughtOverIsNeverAddedTwice) {
  MigrateOldArchives(folder.root());
  ASSERT_EQ(archiveNow().size(), 1u);
  recordFourReads();
  ASSERT_TRUE(KilledInWriteGap(kGapArchiveBeforeRetry, [this] { RetryOldRecords(folder.root()); }));
  ASSERT_EQ(archiveNow().size(), 2u);
  EXPECT_EQ(retry(), Lines{entry("0004")});
  EXPECT_EQ(OldRecordsWaitingMessage(folder.root()), "");
  for (int start = 0; start < 3; ++start) RetryOldRecords(folder.root());
  EXPECT_EQ(archiveNow().size(), 2u);
  EXPECT_FALSE(fs::exists(folder.root() / "ARCHIVES" / "RETRY"));

  // ARCHIVES write-protected: the list cannot be shortened, the record comes over once.
  fs::remove(ArchivePath());
  fs::remove(folder.root() / "ARCHIVES" / "0004");
  MigrateOldArchives(folder.root());
  recordFourReads();
  ::chmod((folder.root() / "ARCHIVES").c_str(), 0555);
  for (int start = 0; start < 3; ++start) RetryOldRecords(folder.root());
  ::chmod((folder.root() / "ARCHIVES").c_str(), 0755);
  if (::geteuid() != 0) {
    EXPECT_EQ(retry(), Lines{entry("0004")});  // root writes anyway
  }
  EXPECT_EQ(archiveNow().size(), 2u);
  EXPECT_EQ(OldRecordsWaitingMessage(folder.root()), "");
}

}  // namespace
}  // namespace vm
