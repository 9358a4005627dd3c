#include "chartdata/archive.h"
#include "chartdata/archivelist.h"
#include "chartdata/settingsexchange.h"
#include "chartdata/ui/archivewindow.h"
#include "chartdata/ui/chartdatalinks.h"
#include "chartdata/ui/importwindow.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "tests/chartdata/programfolderfixture.h"
#include "tests/support/widgettest.h"
#include "tests/support/chartdatalinksfake.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace vm {
namespace {

namespace fs = std::filesystem;

std::string record(const std::string& name, int year, const std::string& id) {
  return testsupport::ArchiveRecordLine(name, year, id);
}

QPushButton* button(QWidget& window, const QString& text) { return testsupport::FindButton(window, text); }

// A click delivered the way the window system delivers it, so that a window a modal one
// blocks does not get it.
void click(QWidget& window, QWidget* target, QPoint at) {
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, target->mapTo(&window, at));
}

class ImportWindowTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    testsupport::WidgetApplication();
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(other_.isValid());
    write(kArchiveFileName, {record("Anna", 1970, "0001")});
    ASSERT_EQ(ExportSettingsTo(fs::path(other_.path().toStdString()), {ExchangeItem::Archive}), ExportResult::Done);
    set_ = fs::path(other_.path().toStdString()) / kExchangeFolderName;
    ASSERT_TRUE(WriteLines(set_ / "Архив гороскопов" / kArchiveFileName,
                           {record("Anna", 1970, "0001"), record("Boris", 1980, "0001"),
                            record("Vera", 1990, "0002"), record("Gleb", 2000, "0003")}));
  }
  QTemporaryDir other_;
  fs::path set_;
  testsupport::FakeChartDataLinks links_;
  ChartData chart_;
  testsupport::RecordingMessages messages_;
};

// The import window is modal; the list of new records opened by "Выбрать" still takes
// clicks, and what is chosen there is what "Применить" adds.
TEST_F(ImportWindowTest, TheRecordsChosenInTheListAreTheOnesAdded) {
  ArchiveWindow archive(links_, chart_);
  ImportWindow window(archive, links_);
  ASSERT_TRUE(window.prepare(set_));
  ASSERT_TRUE(window.merge()->isChecked());
  bool ran = false;
  QTimer::singleShot(0, &window, [&] {
    QTest::mouseClick(button(window, QStringLiteral("Выбрать")), Qt::LeftButton);
    ASSERT_TRUE(archive.isVisible());
    ASSERT_EQ(archive.list()->count(), 3);  // Boris, Vera, Gleb
    QListWidget* list = archive.list();
    click(archive, list->viewport(), list->visualItemRect(list->item(1)).center());
    QPushButton* close = button(archive, QStringLiteral("Закрыть"));
    click(archive, close, close->rect().center());
    EXPECT_FALSE(archive.isVisible());
    QTest::mouseClick(button(window, QStringLiteral("Применить")), Qt::LeftButton);
    ran = true;
    window.reject();
  });
  window.exec();
  ASSERT_TRUE(ran);
  const Lines archiveLines = folder_.read(kArchiveFileName);
  ASSERT_EQ(archiveLines.size(), 2u);
  EXPECT_EQ(archiveLines[1].substr(0, 4), "Vera");
  ASSERT_FALSE(messages_.shown.isEmpty());
  EXPECT_EQ(messages_.shown.back(), QStringLiteral("Архивы и настройки успешно импортированы.\n"
                                                   "Добавлено в архив: 1 гороскоп.\n"
                                                   "Пропущено как уже имеющиеся в архиве: 0 гороскопов."));
}

// A list closed without a choice adds nothing silently: the user is asked whether every new
// record is meant.
TEST_F(ImportWindowTest, NothingChosenIsAskedAbout) {
  ArchiveWindow archive(links_, chart_);
  ImportWindow window(archive, links_);
  ASSERT_TRUE(window.prepare(set_));
  window.showImportList();
  archive.hide();
  messages_.answer = true;
  window.apply();  // the confirmation, then the question about the empty choice
  ASSERT_GE(messages_.shown.size(), 2);
  EXPECT_EQ(messages_.shown[1], QStringLiteral("В списке новых записей не выбрана ни одна.\n\n"
                                               "Добавить в архив все новые записи?"));
  EXPECT_EQ(folder_.read(kArchiveFileName).size(), 4u);
}

// With every id of the archive taken not one new record can be added: the import is
// refused as it stands, with no question whether to go on, and changes nothing.
TEST_F(ImportWindowTest, AnImportThatCanAddNothingIsRefusedWithoutAQuestion) {
  Lines full;
  for (int id = 1; id <= 9999; ++id) full.push_back(record("N" + std::to_string(id), 1900, ZeroPadded(id, 4)));
  write(kArchiveFileName, full);
  const std::string before = ReadFileBytes(ArchivePath(root_)).value();
  ArchiveWindow archive(links_, chart_);
  ImportWindow window(archive, links_);
  ASSERT_TRUE(window.prepare(set_));
  ASSERT_TRUE(window.merge()->isChecked());
  messages_.shown.clear();
  messages_.answer = true;
  window.apply();
  ASSERT_EQ(messages_.shown.size(), 2) << messages_.shown.join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(messages_.shown[0].contains(QStringLiteral("Продолжить импортирование?")));  // the confirmation
  EXPECT_EQ(messages_.shown[1], QStringLiteral("В архиве гороскопов заняты все номера от 0001 до 9999: ни один из "
                                               "новых гороскопов (4) не может быть добавлен. Освободите номера, "
                                               "удалив ненужные гороскопы из архива.\n"
                                               "Импорт не выполнен: файлы программы не изменены."));
  EXPECT_EQ(ReadFileBytes(ArchivePath(root_)), before);
  EXPECT_EQ(links_.count("dataImported"), 0);
}

}  // namespace
}  // namespace vm
