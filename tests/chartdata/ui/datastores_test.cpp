// A missing or unreadable atlas, archive or time-region folder is named to the user in
// Russian and never taken for an empty one.
#include "chartdata/archive.h"
#include "chartdata/archivelist.h"
#include "chartdata/atlas.h"
#include "chartdata/datastores.h"
#include "chartdata/periodline.h"
#include "chartdata/placechoice.h"
#include "chartdata/timeregionfile.h"
#include "chartdata/timeregionfolder.h"
#include "chartdata/ui/archivewindow.h"
#include "chartdata/ui/atlaslistpanel.h"
#include "chartdata/ui/birthdatawindow.h"
#include "chartdata/ui/chartdatalinks.h"
#include "core/cp1251.h"
#include "tests/chartdata/programfolderfixture.h"
#include "tests/support/widgettest.h"
#include "tests/support/chartdatalinksfake.h"

#include <QDateTime>
#include <QFile>
#include <QListWidget>
#include <optional>

namespace vm {
namespace {

namespace fs = std::filesystem;

class DataStores : public ProgramFolderTest {
 protected:
  void SetUp() override {
    testsupport::WidgetApplication();
    ProgramFolderTest::SetUp();
    write("cities.dat", {place});
    write("Actual", {Ru("Тестоград"), "55", "45", "37", "37", place, "Testland"});
    write("Signature", {"Tester", "0"});
    write(kArchiveFileName, {});
  }
  // A folder in a file's place: a file that is there and cannot be read, for any user.
  void makeUnreadable(const std::string& file) {
    fs::remove(root_ / file);
    fs::create_directories(root_ / file / "inside");
  }

  const std::string place = FormatAtlasLine(Ru("Тестоград"), "Testland", {55, 45, 37, 37});
  ChartData chart_;  // the chart shown, which the shell hands to the windows
  testsupport::FakeChartDataLinks links_;
  testsupport::RecordingMessages messages_;
};

TEST_F(DataStores, EveryStoreIsReadyMissingOrUnreadable) {
  EXPECT_TRUE(DataStoreProblems({}).empty());
  struct Case {
    DataStore store;
    const char* file;
    const char* missingStart;
    const char* unreadableStart;
  };
  const Case cases[] = {
      {DataStore::Atlas, "cities.dat", "Не найден атлас населённых пунктов",
       "Не удаётся прочитать атлас населённых пунктов"},
      {DataStore::Archive, kArchiveFileName, "Не найден архив гороскопов",
       "Не удаётся прочитать архив гороскопов"},
      {DataStore::TimeRegions, "TR", "Не найдена папка TR", "Не удаётся прочитать папку TR"},
  };
  for (const auto& c : cases) {
    fs::remove_all(root_ / c.file);
    EXPECT_EQ(DataStoreState(c.store), StoreState::Missing) << c.file;
    EXPECT_EQ(DataStoreProblems({}).size(), 1u) << c.file;
    EXPECT_EQ(DataStoreProblems({})[0].utf8().rfind(c.missingStart, 0), 0u) << DataStoreProblems({})[0];

    if (c.store == DataStore::TimeRegions) write("TR", {"a file, not a folder"});
    else makeUnreadable(c.file);
    EXPECT_EQ(DataStoreState(c.store), StoreState::Unreadable) << c.file;
    EXPECT_EQ(DataStoreProblems({})[0].utf8().rfind(c.unreadableStart, 0), 0u) << DataStoreProblems({})[0];

    fs::remove_all(root_ / c.file);
    if (c.store == DataStore::TimeRegions) fs::create_directory(root_ / "TR");
    else write(c.file, {});
    EXPECT_EQ(DataStoreState(c.store), StoreState::Ready) << c.file;
  }
}

TEST_F(DataStores, UnreadableArchiveIsNotShownAsEmptyNorWritten) {
  makeUnreadable(kArchiveFileName);
  ArchiveWindow window(links_, chart_);
  window.fillList(kListPersons);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Архив недоступен"));
  ASSERT_EQ(messages_.shown.size(), 1);
  EXPECT_TRUE(messages_.shown[0].startsWith(QStringLiteral("Не удаётся прочитать архив гороскопов")));
  // The rewrites of the archive refuse to start from nothing.
  ChartData chart;
  EXPECT_EQ(SaveReadArchiveChart(chart), SharedRewrite::Failed);
  EXPECT_EQ(DeleteArchiveLines({std::string(110, 'x')}), SharedRewrite::Failed);
  EXPECT_TRUE(fs::is_directory(ArchivePath(root_) / "inside"));
}

// The archive window, made at start-up, runs the recomputation db.inf asks for.
TEST_F(DataStores, ArchiveWindowRunsTheRecomputationDbInfAsksFor) {
  write("TR\\Testland.tr", {"20240101000000", "00010101000000+04:00:00"});
  ChartData c;
  c.name = "Ivan";
  c.moment.day = 1, c.moment.month = 6, c.moment.year = 2005, c.moment.hour = 9;
  c.coordinates.latDeg = 55, c.coordinates.latMin = 45, c.coordinates.lonDeg = 37, c.coordinates.lonMin = 37;
  c.place = Ru("Тестоград");
  c.archiveId = "0001";
  c.offsetSeconds = 10800;  // entered at 12:00 under the former +03
  c.timeKindLetter = 'L';
  write(kArchiveFileName, {FormatArchiveLine(c)});
  write("db.inf", {"1"});
  { ArchiveWindow window(links_, chart_); }
  EXPECT_EQ(read("db.inf"), Lines{"0"});
  EXPECT_EQ(ParseArchiveLine(read(kArchiveFileName)[0]).moment.hour, 8);  // 12:00 at +04
  EXPECT_EQ(ParseArchiveLine(read(kArchiveFileName)[0]).offsetSeconds, 14400);
  EXPECT_TRUE(messages_.shown.isEmpty());

  // Asked while the archive cannot be read: the user is told, and the request stays.
  write("db.inf", {"1"});
  makeUnreadable(kArchiveFileName);
  { ArchiveWindow window(links_, chart_); }
  ASSERT_EQ(messages_.shown.size(), 1);
  EXPECT_TRUE(messages_.shown[0].startsWith(QStringLiteral("Архив не пересчитан")));
  EXPECT_EQ(read("db.inf"), Lines{"1"});
}

// A region file (or work file) that cannot be read is refused by every writer that would
// rewrite it; a file that does not exist yet is simply made.
TEST_F(DataStores, UnreadableRegionFileIsNeverRewrittenFromNothing) {
  const fs::path file = root_ / "TR" / "Testland.tr";
  const std::string period = "19900101000000+03:00:00";
  makeUnreadable("TR/Testland.tr");
  EXPECT_EQ(AddPeriodLine(file, period, "20240101000000"), PeriodWrite::WriteFailed);
  EXPECT_FALSE(StampRegionFile(file, "20240101000000"));
  EXPECT_FALSE(DeletePeriodLines(file, {"19900101000000"}, "20240101000000"));
  EXPECT_FALSE(AddTimeRegionPeriod("Testland", period));
  EXPECT_FALSE(ReplaceTimeRegionPeriod("Testland", period, period));
  EXPECT_FALSE(RewriteTimeRegionHeader("Testland", "20240101000000", "Tester"));
  EXPECT_TRUE(fs::is_directory(file / "inside"));
  makeUnreadable("DNF");
  EXPECT_FALSE(AppendDnfLine("line"));
  EXPECT_TRUE(fs::is_directory(root_ / "DNF" / "inside"));

  fs::remove_all(file);
  EXPECT_EQ(AddPeriodLine(file, period, "20240101000000"), PeriodWrite::Written);
  EXPECT_EQ(read("TR\\Testland.tr"), (Lines{"20240101000000", period}));
}

// A file of random bytes in place of the archive or of the actual place's region is named
// as damaged, at start and in the archive window, and left as it was; so is an archive
// holding one id twice, which no rewrite touches (dropping by id would take both lines).
TEST_F(DataStores, DamagedArchiveAndRegionAreNamedAndLeftAsTheyAre) {
  std::string noise;
  unsigned seed = 12345;
  for (int i = 0; i < 4096; ++i) noise += static_cast<char>((seed = seed * 1103515245 + 12345) >> 16);
  ASSERT_TRUE(WriteFileAtomic(ArchivePath(root_), noise));
  ASSERT_TRUE(WriteFileAtomic(root_ / "TR" / "Testland.tr", noise));
  // The region of the fixture's Actual and its file, as the shell's settings values hold them.
  const auto liveRegion = [] { return LivePlaceRegion{"Testland", TimeRegionTable::load("Testland")}; };
  const std::vector<Utf8Text> problems = DataStoreProblems(liveRegion());
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].utf8().rfind("Архив гороскопов поврежден. Файл DataBase.dat поврежден: строка 1 не является записью "
                              "гороскопа.",
                              0),
            0u)
      << problems[0];
  EXPECT_EQ(problems[1].utf8().rfind("Файл таблицы часовой зоны TR\\Testland.tr поврежден (строка 1).", 0), 0u) << problems[1];
  {
    ArchiveWindow window(links_, chart_);
    window.fillList(kListPersons);
    ASSERT_EQ(messages_.shown.size(), 1);
    EXPECT_TRUE(messages_.shown[0].startsWith(QStringLiteral("Архив гороскопов поврежден.")));
  }
  ChartData chart;
  EXPECT_EQ(SaveReadArchiveChart(chart), SharedRewrite::Failed);
  EXPECT_EQ(DeleteArchiveLines({FormatArchiveLine(ChartData{})}), SharedRewrite::Failed);
  EXPECT_EQ(ReadFileBytes(ArchivePath(root_)), noise);
  EXPECT_EQ(ReadFileBytes(root_ / "TR" / "Testland.tr"), noise);

  // Two lines of one id.
  ChartData a, b;
  a.name = "Anna", b.name = "Boris";
  a.archiveId = b.archiveId = "0007";
  const Lines twice = {FormatArchiveLine(a), FormatArchiveLine(b)};
  write(kArchiveFileName, twice);
  write("TR\\Testland.tr", {"20240101000000", "00010101000000+03:00:00"});
  ASSERT_EQ(DataStoreProblems(liveRegion()).size(), 1u);
  EXPECT_NE(DataStoreProblems(liveRegion())[0].utf8().find("В файле DataBase.dat строки 1 и 2 имеют один номер 0007."), std::string::npos);
  EXPECT_EQ(SaveReadArchiveChart(a), SharedRewrite::Failed);
  EXPECT_EQ(DeleteArchiveLines({twice[0]}), SharedRewrite::Failed);
  EXPECT_EQ(MoveArchiveLinesToTop({twice[1]}), SharedRewrite::Failed);
  EXPECT_EQ(read(kArchiveFileName), twice);
}

// The message of a damaged archive says what RESERVE holds: its copy, dated and counted,
// only when that copy reads whole; otherwise that there is none to come back to.
TEST_F(DataStores, TheDamagedArchiveMessageSaysWhatTheReserveHolds) {
  ChartData a, b;
  a.name = "Anna", a.archiveId = "0001";
  b.name = "Boris", b.archiveId = "0002";
  write(kArchiveFileName, {FormatArchiveLine(a), "no chart"});
  fs::create_directories(root_ / "Reserve");
  const fs::path copy = ReserveArchivePath(root_);
  struct Case {
    const char* what;
    std::optional<Lines> reserve;  // nothing: no copy
    const char* tail;              // what follows "Файл оставлен как есть. "
  } cases[] = {
      {"no copy", std::nullopt,
       "Копии архива в папке Reserve нет (она делается при выходе из программы, когда архив читается целиком): "
       "исправьте эту строку."},
      {"a damaged copy", Lines{FormatArchiveLine(b), "half a line"},
       "Копия архива в папке Reserve (от 05.03.2024 09:07) тоже повреждена: исправьте эту строку."},
      {"a good copy", Lines{FormatArchiveLine(a), "", FormatArchiveLine(b)},
       "Восстановите его из копии в папке Reserve (DataBase.dat от 05.03.2024 09:07, в ней 2 гороскопа; изменений "
       "архива после этой даты в ней нет) или исправьте эту строку."},
  };
  for (const Case& c : cases) {
    fs::remove(copy);
    if (c.reserve) {
      write("Reserve\\" + std::string(kArchiveFileName), *c.reserve);
      QFile file(QString::fromStdString(copy.string()));
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 40)), QFileDevice::FileModificationTime));
    }
    const std::vector<Utf8Text> problems = DataStoreProblems({});
    ASSERT_EQ(problems.size(), 1u) << c.what;
    EXPECT_EQ(problems[0].utf8(), std::string("Архив гороскопов поврежден. Файл DataBase.dat поврежден: строка 2 не является "
                                       "записью гороскопа.\nФайл оставлен как есть. ") +
                               c.tail)
        << c.what;
  }
}

TEST_F(DataStores, BirthDataWindowNamesTheMissingAtlasAndRegionFolder) {
  makeUnreadable("cities.dat");
  fs::remove_all(root_ / "TR");
  BirthDataWindow window(links_, chart_);
  window.prepareNewEntry();
  ASSERT_EQ(messages_.shown.size(), 2);
  EXPECT_TRUE(messages_.shown[0].startsWith(QStringLiteral("Не удаётся прочитать атлас")));
  EXPECT_TRUE(messages_.shown[1].startsWith(QStringLiteral("Не найдена папка TR")));
  EXPECT_EQ(window.atlasPanel()->list()->count(), 0);
  EXPECT_TRUE(fs::is_directory(AtlasPath(root_) / "inside"));

  // Without TR no region file is made up: every place would read offset 0 otherwise.
  EXPECT_EQ(CreateMissingTimeRegionFiles({place}, NewRegionFile::HeaderOnly), -1);
  EXPECT_FALSE(fs::exists(root_ / "TR"));
}

// A reserve atlas that is cut off, empty or holds a line that is no atlas line is named at
// start, with what is wrong; a whole one, or none, says nothing.
TEST_F(DataStores, ADamagedReserveAtlasIsNamed) {
  const std::string whole = JoinLines({place});
  const struct {
    std::string bytes;
    const char* what;
  } cases[] = {
      {whole + "Abcdefgh\r\n", "(строка 2 не читается как строка атласа)"},
      {whole.substr(0, whole.size() - 3), "(файл обрезан посреди строки)"},
      {"", "(файл пуст)"},
  };
  fs::create_directories(root_ / "Reserve");
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteFileAtomic(root_ / "Reserve" / "cities.dat", c.bytes));
    const std::vector<Utf8Text> problems = DataStoreProblems({});
    ASSERT_EQ(problems.size(), 1u) << c.what;
    EXPECT_EQ(problems[0].utf8(), std::string("Резервная копия атласа Reserve/cities.dat повреждена ") + c.what +
                               ": она не добавляется в атлас и не заменяет его. Восстановите её из дистрибутива "
                               "программы.");
  }
  ASSERT_TRUE(WriteFileAtomic(root_ / "Reserve" / "cities.dat", whole));
  EXPECT_TRUE(DataStoreProblems({}).empty());
}

}  // namespace
}  // namespace vm
