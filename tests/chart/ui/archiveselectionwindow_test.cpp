/*
 * Drives the real archive and selection windows over files that the fixture writes into the
 * program folder, and answers their calls with fakes. Clicks and keystrokes go in through the Qt
 * widgets. What comes out is read from the archive window's entries, the recorded messages and the
 * window's criteria. Each test builds its windows as locals after SetUp, so the files are there
 * before a window can read them.
 */
#include "chart/ui/archiveselectionwindow.h"
#include "chart/settingsvalues.h"
#include "chartdata/archive.h"
#include "chartdata/archivelist.h"
#include "chartdata/birthdataform.h"
#include "chartdata/ui/archivewindow.h"
#include "chartdata/ui/chartdatalinks.h"
#include "core/programfolder.h"
#include "tests/support/widgettest.h"
#include "tests/support/programfolder.h"

#include "tests/chart/chartfolderfixture.h"
#include "tests/support/chartdatalinksfake.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vm {
namespace {

std::string record(const std::string& name, int year, const std::string& id) {
  return testsupport::ArchiveRecordLine(name, year, id);
}

QPushButton* button(QWidget& window, const QString& text) { return testsupport::FindButton(window, text); }

class SelectionWindowTest : public fixture::ChartFolderFixture {
 protected:
  // The application object comes first because Qt allows no widget without one. A failed ASSERT
  // here makes gtest skip the test body, so no test runs on half-written files.
  void SetUp() override {
    testsupport::WidgetApplication();
    ChartFolderFixture::SetUp();
    ASSERT_TRUE(WriteLines(ProgramFolder::path("XR"), Lines(394, "0")));
    ASSERT_TRUE(WriteLines(ProgramFolder::path("Z"), {"1", "1"}));
    ASSERT_TRUE(WriteLines(ArchivePath(), {record("Anna", 1970, "0001"), record("Boris", 1980, "0002")}));
    // A selection of an earlier run.
    ASSERT_TRUE(WriteLines(ProgramFolder::path("P1"), {record("Vera", 1990, "0003")}));
  }
  // Keeps the order of the entries, so a comparison checks the sequence as well as the names.
  QStringList shownNames(const ArchiveWindow& archive) {
    QStringList names;
    for (const std::string& e : archive.entries()) names << QString::fromStdString(EntryName(e));
    return names;
  }
  // The persons' family, help recorded.
  struct Shell : ArchiveSelectionShell {
    ChartKind family() const override { return ChartKind::None; }
    void openHelpTopic(const Utf8Text& title) override { help.push_back(title.utf8()); }
    HouseSystemChoice houseSystems() override { return values.houseSystems("Z"); }
    const Lines& settingsLines(const std::string& name) override { return values.settingsLines(name); }
    std::vector<std::string> help;
    ChartSettingsValues values;
  };
  // The windows get references to these members; as part of the fixture they outlive the windows,
  // which are locals of the test body.
  testsupport::FakeChartDataLinks links_;
  ChartData chart_;
  Shell shell_;
  testsupport::RecordingMessages messages_;
};

// A run that fails selects nothing: the archive window keeps the list it showed, not the
// selection of an earlier run.
TEST_F(SelectionWindowTest, AFailedRunKeepsTheListAsItWas) {
  ArchiveWindow archive(links_, chart_);
  archive.fillList(kListPersons);
  ArchiveSelectionWindow window(archive, shell_);
  // Removed only after both windows stand, so it is the run that meets the missing file and not
  // their construction.
  std::filesystem::remove(ProgramFolder::path("XR"));
  button(window, QStringLiteral("Найти в архиве"))->click();
  // Lets the event loop run, so anything the click has queued is done before the checks.
  QTest::qWait(50);
  ASSERT_EQ(messages_.shown, QStringList{QStringLiteral("Файл XR не найден.")});
  EXPECT_EQ(archive.listKind(), kListPersons);
  // Vera stands only in P1, so her name here would mean the old selection had been loaded.
  EXPECT_EQ(shownNames(archive), (QStringList{"Anna", "Boris"}));
}

// The year fields take years up to 3000 with the birth-data window's message; an emptied
// field becomes 1 (from) or 3000 (to) on leaving it.
TEST_F(SelectionWindowTest, YearFieldsKeepTheirRange) {
  ArchiveWindow archive(links_, chart_);
  ArchiveSelectionWindow window(archive, shell_);
  QCheckBox* years = nullptr;
  for (QCheckBox* b : window.findChildren<QCheckBox*>())
    if (b->text() == QStringLiteral("Год рождения:")) years = b;
  ASSERT_TRUE(years);
  years->setChecked(true);
  QTest::qWait(100);         // the window enables the year fields on its next state refresh
  QList<QLineEdit*> fields;  // the two year fields, not the editors inside the spin boxes nor the name
  // findChildren searches the whole widget tree, and a spin box holds a QLineEdit of its own,
  // hence the test on the parent.
  for (QLineEdit* e : window.findChildren<QLineEdit*>())
    if (!qobject_cast<QAbstractSpinBox*>(e->parent()) && e->objectName() != QStringLiteral("selectionName")) fields << e;
  ASSERT_EQ(fields.size(), 2);
  QLineEdit* from = fields[0];
  QLineEdit* to = fields[1];
  ASSERT_TRUE(from->isEnabled() && to->isEnabled());
  from->clear();
  // The keys arrive one by one: 5, 50 and 500 are within the limit, and the last 0 makes 5000,
  // which ends as 3000 with the message.
  QTest::keyClicks(from, QStringLiteral("5000"));
  EXPECT_EQ(from->text(), QStringLiteral("3000"));
  ASSERT_FALSE(messages_.shown.isEmpty());
  EXPECT_EQ(messages_.shown.back(), FieldMessageText(FieldMessage::YearRange).toQString());
  messages_.shown.clear();
  to->clear();
  QTest::keyClicks(to, QStringLiteral("19x"));
  EXPECT_EQ(to->text(), QStringLiteral("19"));
  EXPECT_EQ(messages_.shown, QStringList{FieldMessageText(FieldMessage::BadCharacter).toQString()});
  to->clear();
  // clear() does not emit editingFinished, so the signal is sent by hand in place of leaving the
  // field.
  emit to->editingFinished();
  EXPECT_EQ(to->text(), QStringLiteral("3000"));
  from->clear();
  emit from->editingFinished();
  EXPECT_EQ(from->text(), QStringLiteral("1"));
  SelectionCriteria k = window.criteria();
  ASSERT_TRUE(k.years);
  EXPECT_EQ(k.years->first, "1");
  EXPECT_EQ(k.years->second, "3000");
}

}  // namespace
}  // namespace vm
