#include "app/mainwindow.h"
#include "app/menuitems.h"
#include "app/startup.h"
#include "chartdata/archive.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/textfile.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

#include "tests/app/programstatescopes.h"
#include "tests/app/shippedfolder.h"
#include "tests/app/testapplication.h"
#include "tests/support/widgettest.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// A damaged archive is named at start with the good reserve copy it can come back from, and
// "Радикс › Выход" leaves that copy byte for byte: the backup at close skips a file that does
// not read whole.
TEST(ExitBackup, ADamagedArchiveLeavesTheGoodReserveCopyAsItWas) {
  testsupport::SharedTestApplication();
  testsupport::ProgramStateScopes state;
  QTemporaryDir dir;
  testsupport::PrepareShippedFolderPastStartup(dir, *state.mode);
  ChartData anna, boris;
  anna.name = "Anna", anna.archiveId = "0001";
  boris.name = "Boris", boris.archiveId = "0002";
  const fs::path reserve = ReserveArchivePath();
  fs::create_directories(reserve.parent_path());
  ASSERT_TRUE(WriteLines(reserve, {FormatArchiveLine(anna), FormatArchiveLine(boris)}));
  const QDateTime copied(QDate(2024, 3, 5), QTime(9, 7));
  {
    QFile file(QString::fromStdString(reserve.string()));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(copied, QFileDevice::FileModificationTime));
  }
  const std::string good = ReadFileBytes(reserve).value();
  std::string damaged = FormatArchiveLine(anna) + "\r\n" + FormatArchiveLine(boris).substr(0, 30) + "\x01\x02\r\n";
  ASSERT_TRUE(WriteFileAtomic(ArchivePath(), damaged));

  MainWindow window;
  const QString told = DataStoreProblemsMessage();
  EXPECT_TRUE(told.contains(QStringLiteral("Архив гороскопов поврежден. Файл DataBase.dat поврежден: строка 2")))
      << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral(
      "Восстановите его из копии в папке Reserve (DataBase.dat от 05.03.2024 "
      "09:07, в ней 2 гороскопа;")))
      << told.toStdString();

  window.action(MenuItemId::Exit)->trigger();
  EXPECT_EQ(ReadFileBytes(reserve), good);
  EXPECT_EQ(ReadFileBytes(ArchivePath()), damaged);
  // The settings files that read whole were backed up by the same close.
  EXPECT_EQ(ReadFileBytes(ProgramFolder::path("Reserve\\PAGE")), ReadFileBytes(ProgramFolder::path("PAGE")));
}

// An archive emptied or cut to fewer whole lines than its reserve copy holds, when the
// program did not delete the charts itself, is named at start with both counts and leaves
// the copy byte for byte at «Радикс › Выход». Charts the program deleted itself let the
// shorter archive become the copy.
TEST(ExitBackup, AnArchiveThatLostChartsLeavesTheReserveCopyAsItWas) {
  testsupport::SharedTestApplication();
  testsupport::ProgramStateScopes state;
  QTemporaryDir dir;
  testsupport::PrepareShippedFolderPastStartup(dir, *state.mode);
  Lines charts;
  for (int i = 1; i <= 21; ++i) {
    ChartData c;
    c.name = "Chart " + std::to_string(i), c.archiveId = ZeroPadded(i, 4);
    c.moment = {i, 1 + i % 12, 1950 + i, i % 24, 0, 0};
    charts.push_back(FormatArchiveLine(c));
  }
  const fs::path reserve = ReserveArchivePath();
  fs::create_directories(reserve.parent_path());
  ASSERT_TRUE(WriteLines(reserve, charts));
  {
    QFile file(QString::fromStdString(reserve.string()));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(9, 7)), QFileDevice::FileModificationTime));
  }
  const std::string good = ReadFileBytes(reserve).value();
  const struct {
    Lines archive;
    QString told;
  } cases[] = {
      {{}, QStringLiteral("В архиве 0 гороскопов, в копии от 05.03.2024 09:07 — 21 гороскоп. Из копии в архиве нет 21 "
                      "гороскопа: «Chart 1» (0001), «Chart 2» (0002), «Chart 3» (0003), «Chart 4» (0004), «Chart 5» "
                      "(0005) и ещё 16. Программа их не удаляла и не изменяла")},
      {Lines(charts.begin(), charts.begin() + 3),
       QStringLiteral("В архиве 3 гороскопа, в копии от 05.03.2024 09:07 — 21 гороскоп. Из копии в архиве нет 18 "
                      "гороскопов: «Chart 4» (0004)")},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteLines(ArchivePath(), c.archive));
    MainWindow window;
    const QString told = DataStoreProblemsMessage();
    EXPECT_TRUE(told.contains(c.told)) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Копия в папке Reserve оставлена как есть"))) << told.toStdString();
    window.action(MenuItemId::Exit)->trigger();
    EXPECT_EQ(ReadFileBytes(reserve), good);
  }

  // The program deletes 18 of the 21 charts itself: nothing is named, and the copy follows.
  ASSERT_TRUE(WriteLines(ArchivePath(), charts));
  ASSERT_EQ(DeleteArchiveLines(Lines(charts.begin() + 3, charts.end())), SharedRewrite::Done);
  MainWindow window;
  EXPECT_FALSE(DataStoreProblemsMessage().contains(QStringLiteral("В архиве"))) << DataStoreProblemsMessage().toStdString();
  window.action(MenuItemId::Exit)->trigger();
  EXPECT_EQ(ReadLines(reserve), Lines(charts.begin(), charts.begin() + 3));
}

// A close that cannot write (a full disk, a folder without write access) says which files
// were not saved, and the older ones stay as they were.
TEST(ExitBackup, FilesTheCloseCannotWriteAreNamed) {
  testsupport::SharedTestApplication();
  testsupport::ProgramStateScopes state;
  QTemporaryDir dir;
  testsupport::PrepareShippedFolderPastStartup(dir, *state.mode);
  ChartData anna;
  anna.name = "Anna", anna.archiveId = "0001";
  ASSERT_TRUE(WriteLines(ArchivePath(), {FormatArchiveLine(anna)}));
  testsupport::RecordingMessages messages;
  {
    MainWindow mainWindow;
    // Writes that fail whoever runs the test: RESERVE is a file, CHECK a folder.
    fs::remove_all(ProgramFolder::path("Reserve"));
    ASSERT_TRUE(WriteLines(ProgramFolder::root() / "Reserve", {"not a folder"}));
    fs::remove(ProgramFolder::path("CHECK"));
    fs::create_directory(ProgramFolder::root() / "CHECK");
    mainWindow.action(MenuItemId::Exit)->trigger();
  }
  ASSERT_EQ(messages.shown.size(), 1) << messages.shown.join(u'|').toStdString();
  const QString told = messages.shown.front();
  const QString reserve = QStringLiteral("RESERVE\\");
  for (const QString& name : {QStringLiteral("CHECK"), reserve + kArchiveFileName, reserve + "Page", reserve + "Actual"})
    EXPECT_TRUE(told.contains(name)) << name.toStdString() << ": " << told.toStdString();
  for (const char* name : {"WINDOW", "ANI"})
    EXPECT_FALSE(told.contains(QString::fromUtf8(name))) << name << ": " << told.toStdString();
  EXPECT_TRUE(told.startsWith(QStringLiteral("При выходе не удалось записать "))) << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("Прежние файлы остались как были"))) << told.toStdString();
}

// The start names a damaged file of the live chart's region (the shipped Actual is Moscow):
// the live chart would otherwise show universal time as local without a word. The region
// is the one the shell's settings values hold for the place.
TEST(ExitBackup, ADamagedRegionOfTheLivePlaceIsNamedAtStart) {
  testsupport::SharedTestApplication();
  testsupport::ProgramStateScopes state;
  QTemporaryDir dir;
  testsupport::PrepareShippedFolderPastStartup(dir, *state.mode);
  const fs::path moscow = ProgramFolder::root() / "TR" / "RU-Moscow.tr";
  fs::create_directories(moscow.parent_path());
  fs::copy_file(fs::path(VELMORA_SOURCE_DIR) / "data" / "TR" / "RU-Moscow.tr", moscow);
  for (bool damaged : {false, true}) {
    if (damaged) {
      ASSERT_TRUE(WriteLines(moscow, {"20240101000000", "0001\x01"}));
    }
    MainWindow window;
    const QString told = DataStoreProblemsMessage();
    EXPECT_EQ(told.contains(QStringLiteral("Файл таблицы часовой зоны TR\\RU-Moscow.tr поврежден (строка 2).\n"
                                           "Местное время в этой зоне не определяется")),
              damaged)
        << told.toStdString();
  }
}

}  // namespace
}  // namespace vm
