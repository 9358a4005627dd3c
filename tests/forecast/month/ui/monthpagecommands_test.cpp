// The month window's commands on its page: the right click to the reader, the save commands
// and the mouse wheel.
#include "core/cp1251.h"
#include "chartdata/archive.h"
#include "forecast/month/ui/monthforecastwindow.h"
#include "tests/forecast/month/monthfixture.h"
#include "tests/forecast/month/ui/monthshells.h"
#include "tests/support/widgettest.h"

#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace vm {
namespace {

namespace fs = std::filesystem;

// The fixture opens a month window on a hand-made month, and the tests find their targets by
// looking up cells in the page's layout. A click on a cell goes through the window to the
// recording shell, which keeps the text sent to the reader, while refusals land in the recorded
// messages. The month state, the text files and the archive lie in the test's folder and must be
// ready before a click needs them.
class MonthPageCommandsTest : public fixture::MonthFolderTest {
 protected:
  void SetUp() override {
    testsupport::WidgetApplication();
    MonthFolderTest::SetUp();
    // The state is filled before the window is built on it. The house systems agree with those
    // stored in sampleMonth().
    MonthForecastState s = fixedState(3, 2026);
    s.systemA = HouseSystem::Placidus, s.systemB = HouseSystem::Koch, s.systemC = HouseSystem::Placidus, s.systemD = HouseSystem::Koch;
    *monthState_ = s;
    const fs::path texts = fs::path(VELMORA_SOURCE_DIR) / "data" / "TEXTS";
    fs::create_directories(ProgramFolder::root() / "TEXTS");
    for (const char* f : {"Progress.txt", "R-TR-PL.txt"}) fs::copy_file(texts / f, ProgramFolder::root() / "TEXTS" / f);
    window = std::make_unique<MonthForecastWindow>(shell, *monthState_, folderOptions_);
    // A fixed size keeps the page higher than the view, which the wheel test needs.
    window->resize(760, 600);
    window->showMonth(sampleMonth(), Ru("Петров Сергей"));
  }
  void TearDown() override {
    // The window goes first, as it was built on the state and options of the base fixture.
    window.reset();
    MonthFolderTest::TearDown();
  }

  static SavedMonth sampleMonth() {
    SavedMonth m;
    m.month = 3;
    m.year = 2026;
    m.section(MonthSection::Elements) = {Ru("Планеты как элементы домов (Плацидус)")};
    // Twelve lines follow the heading, one for each pass of the loop.
    for (int k = 1; k <= 12; ++k) m.section(MonthSection::Elements).push_back("[ (3.1) 1,2");
    m.section(MonthSection::Progressions) = {"  [ \xCD [", "  _ \xCA A\xE5"};
    // Three blocks of 31 days, the length of March. Days count from 0, so entry [0] below is the
    // first of the month.
    m.blocks = {std::vector<Lines>(31), std::vector<Lines>(31), std::vector<Lines>(31)};
    m.block(MonthBlock::Transits)[0] = {"\xD0`  b  j  ", Ru("%б/к  00:00 — 24:00")};
    m.systems = {HouseSystem::Placidus, HouseSystem::Koch, HouseSystem::Placidus, HouseSystem::Koch};
    m.timeBase = Ru("(время местное");
    m.region = "RU-Novosibirsk";
    return m;
  }
  // Finds the first cell with this kind and text, or null. The pointer leads into the window's
  // layout, so it is good only while that layout stands.
  const MonthPageCell* cellOf(char kind, const std::string& text) const {
    for (const MonthPageCell& c : window->layout().cells)
      if (c.kind == kind && c.text == text) return &c;
    return nullptr;
  }
  static QPoint centre(const MonthPageCell& c) { return {(c.left + c.right) / 2, (c.top + c.bottom) / 2}; }

  testsupport::RecordingMessages messages;
  fixture::RecordingMonthPageShell shell;
  // A shorter name for the shell's list. It must be declared after the shell, because members are
  // initialised in order of declaration.
  std::vector<QStringList>& readings = shell.readings;
  std::unique_ptr<MonthForecastWindow> window;
};

// Each reading adds one entry, so the count tells whether a click opened the reader. A point one
// pixel past a cell and a point near the page's corner must leave it unchanged, without a message.
TEST_F(MonthPageCommandsTest, RightClickReadsTheLineUnderThePointer) {
  const MonthPageCell* progression = cellOf('P', "  [ \xCD [");
  ASSERT_NE(progression, nullptr);
  window->rightClickAt(centre(*progression).x(), centre(*progression).y());
  ASSERT_EQ(readings.size(), 1u);
  EXPECT_TRUE(readings[0].join('\n').contains(QStringLiteral("Прогрессивное Солнце"))) << readings[0].join('\n').toStdString();

  // Between two entries of the progression grid, and on empty space: nothing is read.
  window->rightClickAt(progression->right + 1, centre(*progression).y());
  window->rightClickAt(5, 5);
  EXPECT_EQ(readings.size(), 1u);
  EXPECT_TRUE(messages.shown.isEmpty());

  // The third planet of the retrograde list is read alone.
  const MonthPageCell* jupiter = cellOf('T', "\xD0j");
  // The stored line has three signs after \xD0, and the layout makes a cell for the third with
  // \xD0 in front of it.
  ASSERT_NE(jupiter, nullptr);
  window->rightClickAt(centre(*jupiter).x(), centre(*jupiter).y());
  ASSERT_EQ(readings.size(), 2u);
  const QString text = readings[1].join('\n');
  EXPECT_TRUE(text.startsWith(QStringLiteral("Юпитер в ретроградной фазе"))) << text.toStdString();
  // The phrase occurs once, so the other two planets of the line were not read along with it.
  EXPECT_EQ(text.count(QStringLiteral("в ретроградной фазе движения.")), 1) << text.toStdString();
  EXPECT_GT(readings[1].size(), 3);
}

TEST_F(MonthPageCommandsTest, OnlyTheRightButtonOpensTheReader) {
  const MonthPageCell* progression = cellOf('P', "  _ \xCA A\xE5");
  ASSERT_NE(progression, nullptr);
  // The events go to the page inside the scroll area, whose coordinates are those of the layout's
  // cells.
  QWidget* page = window->scrollArea()->widget();
  QTest::mouseClick(page, Qt::LeftButton, {}, centre(*progression));
  EXPECT_TRUE(readings.empty());
  QTest::mouseClick(page, Qt::RightButton, {}, centre(*progression));
  EXPECT_EQ(readings.size(), 1u);
}

TEST_F(MonthPageCommandsTest, AChartMissingFromTheArchiveSaysSo) {
  // Changed after the window was opened: the window looks at the shared state when clicked, so it
  // now asks for a chart that is not there.
  monthState_->chartId = "9999";
  const MonthPageCell* progression = cellOf('P', "  [ \xCD [");
  ASSERT_NE(progression, nullptr);
  window->rightClickAt(centre(*progression).x(), centre(*progression).y());
  EXPECT_TRUE(readings.empty());
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_FALSE(messages.shown[0].isEmpty());
}

TEST_F(MonthPageCommandsTest, AnArchiveThatIsMissingOrUnreadableSaysWhich) {
  const MonthPageCell* progression = cellOf('P', "  [ \xCD [");
  ASSERT_NE(progression, nullptr);
  // First there is no archive, then a folder stands in its place: it exists but cannot be read as
  // a file, which gives the second message. The removal must come first to free the name.
  fs::remove(ArchivePath());
  window->rightClickAt(centre(*progression).x(), centre(*progression).y());
  fs::create_directories(ArchivePath());
  window->rightClickAt(centre(*progression).x(), centre(*progression).y());
  EXPECT_TRUE(readings.empty());
  EXPECT_EQ(messages.shown, (QStringList{QStringLiteral("Файл архива карт DataBase.dat не найден."),
                                         QStringLiteral("Файл архива карт DataBase.dat не удается прочитать.")}));
}

TEST_F(MonthPageCommandsTest, SavesThePageAsPictureAndDocument) {
  EXPECT_EQ(window->exportFileName(PictureFormat::Jpeg), QStringLiteral("Петров Сергей - март 2026.jpg"));
  const QImage picture = window->picture();
  // The picture's width is that of the page and does not follow the window's 760.
  EXPECT_EQ(picture.width(), 720);
  EXPECT_EQ(picture.height(), window->layout().printableHeight + 30);
  for (PictureFormat f : {PictureFormat::Bitmap, PictureFormat::Jpeg, PictureFormat::WordDocument}) {
    const fs::path target = ProgramFolder::root() / (std::string("page.") + PictureExtension(f));
    // An empty string means that the export succeeded; otherwise the test prints the text
    // returned.
    EXPECT_EQ(window->exportTo(target, f), "");
    EXPECT_GT(fs::file_size(target), 1000u);
  }
  // The bitmap is loaded again to show that it is a readable picture of full size, not merely a
  // file of some length.
  QImage bitmap(QString::fromStdString((ProgramFolder::root() / "page.bmp").string()));
  EXPECT_EQ(bitmap.size(), picture.size());
  window->copyToClipboard();
  EXPECT_EQ(QApplication::clipboard()->image().size(), picture.size());

  QStringList items;
  for (QAction* menu : window->menuBar()->actions())
    if (menu->text() == QStringLiteral("Сохранение"))
      for (QAction* a : menu->menu()->actions()) items << a->text();
  // The empty strings are the menu's separators, which have no text.
  EXPECT_EQ(items, (QStringList{QStringLiteral("Сохранить в формате BMP..."),
                                QStringLiteral("Сохранить в формате JPEG..."),
                                QStringLiteral("Сохранить в формате MS Word..."),
                                QStringLiteral("Копировать в буфер обмена"), QString(),
                                QStringLiteral("Архивные файлы"), QString(), QStringLiteral("Справка")}));
}

TEST_F(MonthPageCommandsTest, TheWheelScrollsFourTenthsOfItsTurn) {
  // The window is shown so that the scroll bar gets its range from the real sizes.
  window->show();
  QScrollBar* bar = window->scrollArea()->verticalScrollBar();
  // Leaves room on both sides of the start at 100, so the end of the range cannot cut the steps
  // short.
  ASSERT_GT(bar->maximum(), 200);
  bar->setValue(100);
  QWidget* viewport = window->scrollArea()->viewport();
  // Sends the turn straight to the viewport and returns when it has been handled, so the bar can
  // be read at once. Positive values turn the wheel up.
  auto turn = [&](int delta) {
    QWheelEvent e(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &e);
  };
  turn(-120);
  // Four tenths of 120 are 48, and a downward turn adds them: 100 + 48 = 148.
  EXPECT_EQ(bar->value(), 148);
  turn(50);
  // A turn of 50 upward takes off 20: 148 - 20 = 128. Turns smaller than a full notch therefore
  // count as well.
  EXPECT_EQ(bar->value(), 128);
}

}  // namespace
}  // namespace vm
