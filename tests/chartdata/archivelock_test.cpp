// Two copies of the program on one folder: every change of the archive, the atlas and a
// region file is made under a lock, so what one copy writes the other never loses; a change
// that cannot get the lock in time is given up whole and said.
#include "chartdata/archive.h"
#include "chartdata/archivelist.h"
#include "chartdata/atlas.h"
#include "chartdata/atlasedit.h"
#include "chartdata/chartsave.h"
#include "chartdata/movedchartsave.h"
#include "chartdata/periodline.h"
#include "chartdata/recompute.h"
#include "chartdata/settingsexchange.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/sharedfilelock.h"
#include "tests/chartdata/programfolderfixture.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QProcess>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace vm {
namespace {

namespace fs = std::filesystem;

// QProcess and QLockFile want an application object; the test program has none of its own.
void ensureApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "chartdata_tests";
  static char* argv[] = {name, nullptr};
  new QCoreApplication(argc, argv);  // lives as long as the test program
}

class ArchiveLock : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ensureApplication();
    ProgramFolderTest::SetUp();
    write(kArchiveFileName, {});
  }
  // One file of each lock: the archive with Anna, the atlas with kPlace, the region Testland.
  ChartData writeOneOfEachLockedFile() {
    ChartData chart;
    chart.name = "Anna", chart.archiveId = "0001", chart.timeKindLetter = 'L';
    write(kArchiveFileName, {FormatArchiveLine(chart)});
    write("cities.dat", {kPlace});
    write("TR\\Testland.tr", {"20000101000000", "00010101000000+03:00:00"});
    return chart;
  }
  const std::string kPlace = FormatAtlasLine("Alpha", "Testland", {55, 45, 37, 37});
};

// Two programs add 60 charts each at the same moment, the way the birth-data commit does,
// moving and deleting charts in between: every chart of both is in the archive after, each
// with an id of its own.
TEST_F(ArchiveLock, TwoProgramsChangingTheArchiveAtOnceLoseNothing) {
  constexpr int kCharts = 60;
  QProcess first, second;
  for (auto [process, prefix] : {std::pair{&first, "A"}, std::pair{&second, "B"}})
    process->start(QStringLiteral(ARCHIVE_WRITER),
                   {QString::fromStdString(root_.string()), QString::fromLatin1(prefix), QString::number(kCharts)});
  for (QProcess* process : {&first, &second}) {
    ASSERT_TRUE(process->waitForFinished(120000));
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
  }
  const Lines archive = read(kArchiveFileName);
  std::set<std::string> names, ids;
  for (const std::string& line : archive) {
    names.insert(Trim(line.substr(0, 24)));
    ids.insert(std::string(ArchiveLineId(line)));
  }
  std::set<std::string> expected;
  for (const char* prefix : {"A", "B"})
    for (int i = 0; i < kCharts; ++i) expected.insert(prefix + std::to_string(i));
  EXPECT_EQ(archive.size(), 2u * kCharts);
  EXPECT_EQ(names, expected);
  EXPECT_EQ(ids.size(), archive.size());
}

// A chart that took a free id while another copy gave that id to a chart of its own keeps
// the other chart and takes the next free id.
TEST_F(ArchiveLock, ANewChartWhoseIdWasTakenMeanwhileTakesTheNextFreeOne) {
  ChartData other, mine;
  other.name = "Other", other.archiveId = "0001";
  mine.name = "Mine", mine.archiveId = "0001";  // free when the commit read the archive
  write(kArchiveFileName, {FormatArchiveLine(other)});
  ArchiveSaveState state{ChartKind::Natal, true, CallerMode::CommittedChart, true, true};
  ASSERT_EQ(SaveFlaggedChart(state, mine), ChartSaveResult::Saved);
  EXPECT_EQ(mine.archiveId, "0002");
  const Lines archive = read(kArchiveFileName);
  ASSERT_EQ(archive.size(), 2u);
  EXPECT_EQ(archive[0], FormatArchiveLine(mine));
  EXPECT_EQ(archive[1], FormatArchiveLine(other));

  // A chart edited in place keeps its id and replaces its line.
  mine.name = "Mine again";
  state = {ChartKind::Natal, true, CallerMode::CommittedChart, true, false};
  ASSERT_EQ(SaveFlaggedChart(state, mine), ChartSaveResult::Saved);
  EXPECT_EQ(read(kArchiveFileName), (Lines{FormatArchiveLine(mine), FormatArchiveLine(other)}));
}

// Two copies on one folder: this one has chart 0002 open (read from its line) while the
// other deletes it and saves a new chart, which takes the freed id 0002. Writing the open
// chart back, edited in the birth-data window or moved in the time-dynamics window, changes
// nothing: the new chart of the other copy keeps its line. A chart read anew is written.
TEST_F(ArchiveLock, AChartWrittenBackOverALineAnotherCopyChangedChangesNothing) {
  ChartData first, second;
  first.name = "First", first.archiveId = "0001";
  second.name = "Second", second.archiveId = "0002", second.moment = {1, 2, 1970, 3, 4, 5};
  write(kArchiveFileName, {FormatArchiveLine(first), FormatArchiveLine(second)});
  const ChartData open = ParseArchiveLine(read(kArchiveFileName)[1]);
  QProcess other;
  other.setWorkingDirectory(QString::fromStdString(root_.string()));
  other.start(QStringLiteral(ARCHIVE_WRITER),
              {QString::fromStdString(root_.string()), QStringLiteral("Other"), QStringLiteral("replace"),
               QStringLiteral("0002")});
  ASSERT_TRUE(other.waitForFinished(60000));
  ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
  const Lines written = read(kArchiveFileName);
  ASSERT_EQ(Trim(written[0].substr(0, 24)), "Other");

  ChartData edited = open;
  edited.name = "Second edited";
  ArchiveSaveState state{ChartKind::Natal, true, CallerMode::CommittedChart, true, false};
  EXPECT_EQ(SaveFlaggedChart(state, edited), ChartSaveResult::Changed);
  EXPECT_EQ(state.callerMode, CallerMode::CommittedChart);  // still asked for
  ChartData moved = open;
  moved.moment.year = 1971;
  EXPECT_EQ(SaveMovedChartToArchive(moved), MovedChartSave::Changed);
  EXPECT_EQ(read(kArchiveFileName), written);

  // The chart under 0002 read anew is written back, and again after that.
  ChartData fresh = ParseArchiveLine(written[0]);
  fresh.name = "Other edited";
  ASSERT_EQ(SaveFlaggedChart(state, fresh), ChartSaveResult::Saved);
  fresh.moment.year = 1991;
  EXPECT_EQ(SaveMovedChartToArchive(fresh), MovedChartSave::Saved);
  fresh.name = "Other again";
  state.callerMode = CallerMode::CommittedChart;
  EXPECT_EQ(SaveFlaggedChart(state, fresh), ChartSaveResult::Saved);
  EXPECT_EQ(read(kArchiveFileName), (Lines{FormatArchiveLine(fresh), FormatArchiveLine(first)}));
}

// While the other copy holds a file beyond the wait, every change of it is given up and
// nothing is written; the reason reads in Russian. Each change waits as long as its caller
// says, not the program's own ten seconds.
TEST_F(ArchiveLock, AChangeThatCannotGetTheLockWritesNothing) {
  ChartData chart = writeOneOfEachLockedFile();
  const std::string place = kPlace;
  constexpr std::chrono::milliseconds kWait(100);  // the other copy holds the files longer
  std::map<std::string, std::string> before;
  for (const char* f : {kArchiveFileName, "cities.dat", "TR/Testland.tr"}) before[f] = ReadFileBytes(root_ / f).value();
  {
    // The other copy: a lock file of a program that runs.
    QLockFile archiveHeld(QString::fromStdString((root_ / "DataBase.dat~velmora.lock").string()));
    QLockFile atlasHeld(QString::fromStdString((root_ / "cities.dat~velmora.lock").string()));
    QLockFile regionHeld(QString::fromStdString((root_ / "TR" / "Testland.tr~velmora.lock").string()));
    ASSERT_TRUE(archiveHeld.tryLock(0) && atlasHeld.tryLock(0) && regionHeld.tryLock(0));
    ArchiveSaveState state{ChartKind::Natal, true, CallerMode::CommittedChart, true, true};
    ChartData fresh;
    fresh.archiveId = "0002";
    RecomputeStats stats;
    const std::string beta = FormatAtlasLine("Beta", "Testland", {50, 0, 30, 0});
    struct Change {
      const char* what;
      std::function<bool()> givenUp;  // true when the change said the other copy held the file
    };
    const Change changes[] = {
        {"archive: save a read chart", [&] { return SaveReadArchiveChart(chart, kWait) == SharedRewrite::Busy; }},
        {"archive: save a new chart", [&] { return SaveNewArchiveChart(fresh, kWait) == SharedRewrite::Busy; }},
        {"archive: delete lines",
         [&] {
           return DeleteArchiveLines({FormatArchiveLine(chart)}, RecordMatch::WholeLine, kWait) == SharedRewrite::Busy;
         }},
        {"archive: move lines to the top",
         [&] {
           return MoveArchiveLinesToTop({FormatArchiveLine(chart)}, RecordMatch::WholeLine, kWait) ==
                  SharedRewrite::Busy;
         }},
        {"archive: delete charts of the list",
         [&] { return DeleteArchiveCharts({{chart.archiveId, "Anna", FormatArchiveLine(chart)}}, ArchivePath(), kWait).busy; }},
        {"archive: move charts of the list",
         [&] {
           return MoveArchiveChartsToTop({{chart.archiveId, "Anna", FormatArchiveLine(chart)}}, ArchivePath(), kWait) ==
                  SharedRewrite::Busy;
         }},
        {"archive: the flagged save", [&] { return SaveFlaggedChart(state, fresh, kWait) == ChartSaveResult::Busy; }},
        {"archive: a moved chart", [&] { return SaveMovedChartToArchive(chart, kWait) == MovedChartSave::Busy; }},
        {"archive: offsets recomputed",
         [&] {
           return !RecomputeArchiveOffsets(PlaceMatching::CoordinatesOrNearbyName, {}, &stats, kWait) &&
                  Utf8FromCp1251(stats.failure) == SharedFileBusyText(kArchiveFileName);
         }},
        {"atlas: add a line", [&] { return !AddAtlasLine(beta, AtlasLineMatch::Exact, kWait); }},
        {"atlas: add a new line", [&] { return AddNewAtlasLine(beta, kWait) == AtlasEdit::Busy; }},
        {"atlas: change a line", [&] { return ChangeAtlasLine(place, beta, kWait) == AtlasEdit::Busy; }},
        {"atlas: delete a line", [&] { return DeleteAtlasLine(place, kWait) == AtlasEdit::Busy; }},
        {"atlas: restore the shipped one", [&] { return RestoreShippedAtlas(kWait) == AtlasEdit::Busy; }},
        {"region: add a period",
         [&] {
           return AddPeriodLine(root_ / "TR" / "Testland.tr", "19900101000000+04:00:00", "20240101000000", kWait) ==
                  PeriodWrite::Busy;
         }},
        {"region: change a period",
         [&] {
           return ChangePeriodLine(root_ / "TR" / "Testland.tr", "00010101000000+03:00:00", "00010101000000+04:00:00",
                                   "20240101000000", kWait) == PeriodWrite::Busy;
         }},
    };
    for (const Change& c : changes) {
      const auto started = std::chrono::steady_clock::now();
      EXPECT_TRUE(c.givenUp()) << c.what;
      EXPECT_LT(std::chrono::steady_clock::now() - started, kSharedFileWait / 4) << c.what;
    }
    EXPECT_EQ(state.callerMode, CallerMode::CommittedChart);  // still asked for
  }
  for (const auto& [file, bytes] : before) EXPECT_EQ(ReadFileBytes(root_ / file), bytes) << file;
  EXPECT_EQ(SharedFileBusyText(kArchiveFileName),
            "Файл DataBase.dat сейчас изменяет другая копия программы, открытая в этой же папке. Изменение не "
            "записано, ничего не потеряно: повторите его через несколько секунд.");

  // Once the other copy lets go, the same change goes through; a lock file its ended
  // process left behind is taken over.
  EXPECT_EQ(SaveReadArchiveChart(chart), SharedRewrite::Done);
  ASSERT_TRUE(WriteFileAtomic(root_ / "DataBase.dat~velmora.lock", "999999999\narchivewriter\n\n"));
  EXPECT_EQ(DeleteArchiveLines({FormatArchiveLine(chart)}), SharedRewrite::Done);
  EXPECT_EQ(read(kArchiveFileName), Lines{});
}

}  // namespace
}  // namespace vm

namespace vm {
namespace {

// A kill between making a lock file and writing its process number leaves an empty lock:
// once older than any write takes, every change of the archive, the atlas and a region
// takes it over at once instead of waiting and saying another copy works on the file. A
// lock file just made, whose maker may still be writing its number, is waited for.
TEST_F(ArchiveLock, AnEmptyLockFileOlderThanAWriteIsTakenOver) {
  ChartData chart = writeOneOfEachLockedFile();
  const std::string place = kPlace;
  const fs::path locks[] = {root_ / "DataBase.dat~velmora.lock", root_ / "cities.dat~velmora.lock",
                            root_ / "TR" / "Testland.tr~velmora.lock"};
  auto leaveEmptyLocks = [&](std::chrono::seconds age) {
    for (const fs::path& lock : locks) {
      ASSERT_TRUE(WriteFileAtomic(lock, ""));
      fs::last_write_time(lock, fs::file_time_type::clock::now() - age);
    }
  };

  constexpr std::chrono::milliseconds kWait(300);  // shorter than the age a lock must reach
  leaveEmptyLocks(std::chrono::seconds(0));
  EXPECT_EQ(SaveReadArchiveChart(chart, kWait), SharedRewrite::Busy);
  EXPECT_EQ(DeleteAtlasLine(place, kWait), AtlasEdit::Busy);
  EXPECT_EQ(AddPeriodLine(root_ / "TR" / "Testland.tr", "19900101000000+04:00:00", "20240101000000", kWait),
            PeriodWrite::Busy);

  // The program's own wait: the old empty locks are taken over long before it ends.
  leaveEmptyLocks(std::chrono::seconds(30));
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(SaveReadArchiveChart(chart), SharedRewrite::Done);
  const std::string beta = FormatAtlasLine("Beta", "Testland", {50, 0, 30, 0});
  EXPECT_EQ(AddNewAtlasLine(beta), AtlasEdit::Done);
  EXPECT_EQ(AddPeriodLine(root_ / "TR" / "Testland.tr", "19900101000000+04:00:00", "20240101000000"),
            PeriodWrite::Written);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
  for (const fs::path& lock : locks) EXPECT_FALSE(fs::exists(lock)) << lock;
  EXPECT_EQ(read("cities.dat"), (Lines{place, beta}));
}

// Another copy changes fields of a chart that the editing windows do not show beside the
// name and moment (sex М → Ж, offset 10800 → 14400); an older edit of the same chart written
// back afterwards changes nothing, in the birth-data save and in the time-dynamics save alike.
TEST_F(ArchiveLock, AStaleEditKeepsTheFieldsItDidNotShow) {
  ChartData chart;
  chart.name = "Fifth", chart.archiveId = "0005", chart.recordKind = RecordKind::Man, chart.offsetSeconds = 10800;
  chart.timeKindLetter = 'L';
  write(kArchiveFileName, {FormatArchiveLine(chart)});
  const ChartData open = ParseArchiveLine(read(kArchiveFileName)[0]);
  ChartData other = open;
  other.recordKind = RecordKind::Woman, other.offsetSeconds = 14400;
  const std::string changed = FormatArchiveLine(other);
  ASSERT_EQ(changed.substr(0, 84), open.readLine.substr(0, 84));  // the shown columns agree
  write(kArchiveFileName, {changed});

  ChartData edited = open;
  edited.name = "Fifth edited";
  EXPECT_EQ(SaveReadArchiveChart(edited), SharedRewrite::Changed);
  ChartData moved = open;
  moved.moment.year += 1;
  EXPECT_EQ(SaveMovedChartToArchive(moved), MovedChartSave::Changed);
  EXPECT_EQ(read(kArchiveFileName), Lines{changed});
}

}  // namespace
}  // namespace vm

namespace vm {
namespace {

// Another copy of the program (the test's second program) tries the archive's lock for the
// wait given: true when it got it.
bool anotherCopyGetsTheLock(const fs::path& root, int waitMs) {
  QProcess other;
  other.start(QStringLiteral(ARCHIVE_WRITER), {QString::fromStdString(root.string()), QStringLiteral("Other"),
                                               QStringLiteral("lock"), QString::number(waitMs)});
  EXPECT_TRUE(other.waitForFinished(60000));
  EXPECT_TRUE(other.exitCode() == 0 || other.exitCode() == 3) << other.readAllStandardError().toStdString();
  return other.exitCode() == 0;
}

// A lock taken twice in this copy (a rewrite inside another) and let go is taken anew by
// the next change, and shuts out another copy while held; let go, the other copy gets it.
TEST_F(ArchiveLock, ALockTakenAndReleasedHereStillShutsOutAnotherCopy) {
  {
    const SharedFileLock outer(ArchivePath());
    const SharedFileLock inner(ArchivePath());
    ASSERT_TRUE(outer.held() && inner.held());
    EXPECT_FALSE(anotherCopyGetsTheLock(root_, 200));
  }
  {
    const SharedFileLock again(ArchivePath());
    ASSERT_TRUE(again.held());
    EXPECT_FALSE(anotherCopyGetsTheLock(root_, 200));
  }
  EXPECT_TRUE(anotherCopyGetsTheLock(root_, 2000));
}

// The lock of a copy on another computer (a folder shared between computers, a container
// restarted under another name) cannot be checked from here: it is never taken over
// unasked. Held beyond the wait, or older than it, the program's decision is asked, naming
// the computer, the process and since when; taken over on Yes, the change given up at once
// on No. A lock of a process of this computer is never asked about.
TEST_F(ArchiveLock, ALockOfAnotherComputerIsTakenOverOnlyWhenTheUserSaysSo) {
  ChartData chart = writeOneOfEachLockedFile();
  const fs::path lock = root_ / "DataBase.dat~velmora.lock";
  auto leaveForeignLock = [&](std::chrono::minutes age) {
    ASSERT_TRUE(WriteFileAtomic(lock, "4242\nvelmora\nother-computer\n"));
    fs::last_write_time(lock, fs::file_time_type::clock::now() - age);
  };
  std::vector<ForeignLockOwner> asked;
  bool answer = false;
  struct Restore {
    ForeignLockDecision before;
    ~Restore() { SetForeignLockDecision(std::move(before)); }
  } restore{SetForeignLockDecision({})};
  constexpr std::chrono::milliseconds kWait(300);

  // No decision set: never taken over, however old.
  leaveForeignLock(std::chrono::minutes(120));
  EXPECT_EQ(SaveReadArchiveChart(chart, kWait), SharedRewrite::Busy);
  EXPECT_TRUE(fs::exists(lock));

  SetForeignLockDecision([&](const ForeignLockOwner& owner) {
    asked.push_back(owner);
    return answer;
  });
  // No: given up at once, not after the program's ten seconds; the lock stays.
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(SaveReadArchiveChart(chart), SharedRewrite::Busy);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].file, ArchivePath());
  EXPECT_EQ(asked[0].host, "other-computer");
  EXPECT_EQ(asked[0].process, 4242);
  EXPECT_EQ(asked[0].program, "velmora");
  EXPECT_FALSE(asked[0].since.empty());
  const std::string question = ForeignLockQuestion(asked[0]).utf8();
  for (const std::string& part : {std::string(kArchiveFileName), std::string("«other-computer»"), std::string("4242"),
                                  asked[0].since, std::string("Снять блокировку?")})
    EXPECT_NE(question.find(part), std::string::npos) << part << "\n" << question;
  EXPECT_TRUE(fs::exists(lock));

  // Yes: taken over, the change written, the lock let go after it.
  answer = true;
  chart.name = "Anna taken over";
  EXPECT_EQ(SaveReadArchiveChart(chart), SharedRewrite::Done);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(read(kArchiveFileName), Lines{FormatArchiveLine(chart)});
  EXPECT_FALSE(fs::exists(lock));

  // A fresh lock of another computer is waited for first, then asked about.
  leaveForeignLock(std::chrono::minutes(0));
  chart.name = "Anna again";
  EXPECT_EQ(SaveReadArchiveChart(chart, kWait), SharedRewrite::Done);
  EXPECT_EQ(asked.size(), 3u);

  // A copy of this computer that runs is waited for and never asked about.
  {
    QLockFile held(QString::fromStdString(lock.string()));
    ASSERT_TRUE(held.tryLock(0));
    EXPECT_EQ(SaveReadArchiveChart(chart, kWait), SharedRewrite::Busy);
  }
  EXPECT_EQ(asked.size(), 3u);
}

}  // namespace
}  // namespace vm
