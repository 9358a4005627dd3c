// The saved months of a chart: the list in date order showing the month and the year, a
// month opened onto the page, deleting one or all after asking (the score caches stay).
#include "core/cp1251.h"
#include "forecast/month/savedmonthlist.h"
#include "forecast/month/ui/savedmonthswindow.h"
#include "tests/forecast/month/monthfixture.h"
#include "tests/support/widgettest.h"
#include "tests/support/wait.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace vm {
namespace {

namespace fs = std::filesystem;

TEST(SavedMonthListTest, TheListShowsTheMonthAndTheYear) {
  struct Case {
    int month, year;
    const char* shown;
  };
  // The month is padded to ten characters and the year follows as it is: the four letters of март
  // take six spaces, and 999 gets no leading zero.
  for (const Case& c : {Case{3, 2026, "март      2026"}, Case{12, 2025, "декабрь   2025"},
                        Case{9, 2027, "сентябрь  2027"}, Case{1, 999, "январь    999"}}) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(SavedMonthListText(SavedMonthFileName(c.month, c.year)), Ru(c.shown));
  }
  // A name the program did not write is shown as it stands past the sort key.
  EXPECT_EQ(SavedMonthListText("x.M"), "x");
}

// The fixture is itself the receiver of opened months, so savedMonthOpened() records what the
// window hands over.
class SavedMonthsWindowTest : public fixture::MonthFolderTest, public SavedMonthOpening {
 protected:
  void SetUp() override {
    testsupport::WidgetApplication();
    MonthFolderTest::SetUp();
    folder = ProgramFolder::path(SavedMonthFolder(Ru("Петров Сергей"), "0123"));
    fs::create_directories(folder);
    // Written out of date order, so the order the tests expect has to come from the listing.
    for (auto [month, year] : {std::pair{3, 2026}, std::pair{12, 2025}, std::pair{1, 999}}) {
      SavedMonth m;
      m.month = month;
      m.year = year;
      m.chartName = Ru("Петров Сергей");
      m.section(MonthSection::Elements) = {Ru("Солнце в 1 доме")};
      ASSERT_TRUE(WriteLines(SavedMonthPath(folder, SavedMonthFileName(month, year)), SavedMonthFileLines(m)));
    }
    // This cache lies in the same folder as the months; the list must leave it out and the
    // deletions must leave it in place.
    ASSERT_TRUE(WriteLines(folder / MonthScoreCacheName(3, 2026), {"1"}));
    // A well-formed name over useless content: year and month as a six-digit sort key, three
    // spaces, the padded text, 19 spaces and the extension. It is listed like the others and fails
    // only on opening.
    ASSERT_TRUE(WriteLines(SavedMonthPath(folder, "202704   " + Ru("апрель    2027") + std::string(19, ' ') + ".M"), {"7"}));
    window = std::make_unique<SavedMonthsWindow>(static_cast<SavedMonthOpening&>(*this));
    window->showFolder(QStringLiteral("Петров Сергей"), folder);
  }
  void savedMonthOpened(const SavedMonth& m, const fs::path& file) override {
    opened.push_back({m.month, m.year});
    files.push_back(file);
  }
  QStringList shown() const {
    QStringList out;
    for (int i = 0; i < window->list()->count(); ++i) out << window->list()->item(i)->text();
    return out;
  }
  // setSelected() can add to a selection, so the old one is cleared first. The row must exist, as
  // item() returns null past the end.
  void select(int row) {
    window->list()->clearSelection();
    window->list()->item(row)->setSelected(true);
  }

  fs::path folder;
  testsupport::RecordingMessages messages;
  std::unique_ptr<SavedMonthsWindow> window;
  std::vector<std::pair<int, int>> opened;
  std::vector<fs::path> files;
};

TEST_F(SavedMonthsWindowTest, ListsTheMonthsInDateOrderWithoutTheScoreCaches) {
  EXPECT_EQ(shown(), (QStringList{QStringLiteral("январь    999"), QStringLiteral("декабрь   2025"),
                                  QStringLiteral("март      2026"), QStringLiteral("апрель    2027")}));
  EXPECT_EQ(ListSavedMonths(folder / "missing"), std::vector<std::string>{});
}

TEST_F(SavedMonthsWindowTest, OpeningReadsTheMonthAndADamagedFileSaysSo) {
  window->openSelected();  // nothing selected: nothing happens
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(messages.shown.isEmpty());
  select(3);
  window->openSelected();
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("апрель")));
  EXPECT_EQ(messages.shown[0], QStringLiteral("Файл сохраненного прогноза на месяц «апрель 2027» поврежден."));
  // A month deleted behind the list's back is missing, not damaged.
  select(2);
  // The names come in the same order as the rows, so index 2 is the selected March 2026; the
  // window still shows that row because it has not read the folder again.
  std::filesystem::remove(SavedMonthPath(folder, ListSavedMonths(folder)[2]));
  window->openSelected();
  ASSERT_EQ(messages.shown.size(), 2);
  EXPECT_TRUE(messages.shown[1].contains(QStringLiteral("не найден")));
  select(0);
  window->openSelected();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], std::make_pair(1, 999));
  EXPECT_EQ(files[0], SavedMonthPath(folder, SavedMonthFileName(1, 999)));
  EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(SavedMonthsWindowTest, DeletingAsksFirstAndKeepsTheScoreCache) {
  select(2);
  messages.answer = false;
  // Both questions are answered with no, so the four files stay and the selection is still there
  // for the Delete key below.
  window->deleteSelected();
  window->deleteAll();
  EXPECT_EQ(ListSavedMonths(folder).size(), 4u);
  EXPECT_EQ(messages.shown, (QStringList{QStringLiteral("Удалить файл из архива?     "),
                                         QStringLiteral("Удалить файлы из архива?     ")}));
  messages.answer = true;
  // The Delete key of the list deletes as the button does.
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(window->list(), &del);
  EXPECT_EQ(shown().size(), 3);
  EXPECT_FALSE(fs::exists(SavedMonthPath(folder, SavedMonthFileName(3, 2026))));
  EXPECT_TRUE(fs::exists(folder / MonthScoreCacheName(3, 2026)));
  // Deleting all takes the unreadable April file as well.
  window->deleteAll();
  EXPECT_EQ(window->list()->count(), 0);
  EXPECT_TRUE(ListSavedMonths(folder).empty());
  EXPECT_TRUE(fs::exists(folder / MonthScoreCacheName(3, 2026)));
}

TEST_F(SavedMonthsWindowTest, CreateClosesTheWindowAndThenStartsANewMonth) {
  int created = 0;
  window->onCreate = [&] { ++created; };
  window->createButton()->click();
  EXPECT_EQ(window->result(), QDialog::Accepted);
  // onCreate may come on a later turn of the event loop, after the click has already accepted the
  // dialog, so the test waits for it.
  ASSERT_TRUE(testsupport::WaitUntil([&] { return created > 0; }, 5000));
  EXPECT_EQ(created, 1);
}

}  // namespace
}  // namespace vm
