// "Список транзитов" and its kin: with a moving chart the aspect command writes FTRA for the
// Novosibirsk chart and shows it in the help viewer; without one the aspect table opens.
#include "app/aspecttablewindowset.h"
#include "app/mainwindow.h"
#include "app/menuitems.h"
#include "app/modestate.h"
#include "app/programstate.h"
#include "app/speechwindowset.h"
#include "chart/chartstore.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "interp/ui/aspecttablewindow.h"
#include "interp/ui/helpviewerwindow.h"
#include "interp/ui/readingpane.h"

#include <QAction>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "tests/app/novosibirskchart.h"

namespace vm {
namespace {

// Runs the aspect command through a real MainWindow and checks what it leaves behind, on disk and
// on screen. The base fixture fills a temporary program folder and computes the natal chart;
// showMovingChart then puts a chart kind and a moment into the shared state, which has to happen
// before the menu action is triggered. Each test starts with fresh shared state, so a moving chart
// set in one does not reach the other.
class MovingChartListTest : public testsupport::NovosibirskChartTest {
 protected:
  // The moving chart of 14.12.2026 09:05 GMT beside the natal chart.
  void showMovingChart(SecondChartKind kind) {
    SharedModeState().chart.secondChartKind = kind;
    RadixChart& r = SharedChartStore().radix;
    r.moment.day = 14, r.moment.month = 12, r.moment.year = 2026, r.moment.hour = 9, r.moment.minute = 5;
  }
};

TEST_F(MovingChartListTest, EachMovingKindWritesItsListAndShowsIt) {
  struct Case {
    SecondChartKind kind;
    const char* header;
    const char* firstHeading;
    const char* caption;
  };
  // Only transits carry the time of day, in the header and in the caption; the other three kinds
  // stop at the date.
  const Case cases[] = {
      {SecondChartKind::Transits, "Иван Петров - 14 декабря 2026 г. 09:05 GMT", "Транзиты Солнца",
       "Иван Петров - Транзиты на 14.12.2026  09:05 GMT"},
      {SecondChartKind::Progressions, "Иван Петров - 14 декабря 2026 г.", "Прямые прогрессии Солнца",
       "Иван Петров - Прогрессии на 14.12.2026"},
      {SecondChartKind::SolarArcDirections, "Иван Петров - 14 декабря 2026 г.", "Дирекции Солнца",
       "Иван Петров - Дирекции на 14.12.2026"},
      {SecondChartKind::Profections, "Иван Петров - 14 декабря 2026 г.", "Префекции Солнца",
       "Иван Петров - Префекции на 14.12.2026"},
  };
  // One window serves all four kinds, so a list left from the previous pass would fail on its
  // first heading.
  MainWindow window;
  for (const Case& c : cases) {
    showMovingChart(c.kind);
    window.action(MenuItemId::AspectTable)->trigger();
    const auto lines = ReadLines(ProgramFolder::path("FTRA"));
    ASSERT_TRUE(lines && lines->size() > 3) << c.caption;
    // The file is in CP1251 and the literals are UTF-8, hence the conversion before comparing.
    EXPECT_EQ(Utf8FromCp1251((*lines)[0]).utf8(), c.header);
    EXPECT_EQ(Utf8FromCp1251((*lines)[2]).utf8(), c.firstHeading);
    HelpViewerWindow& viewer = window.speech().helpViewer();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.windowTitle().toStdString(), c.caption);
    EXPECT_EQ(viewer.x(), 22);
    EXPECT_TRUE(viewer.pane().text().toPlainText().startsWith(QString::fromUtf8(c.header)));
    EXPECT_FALSE(window.speech().aspectTable().visible());
  }
  // Real positions give real lines: the 2026 transits to the 1985 chart hold aspects, each
  // with its motion.
  showMovingChart(SecondChartKind::Transits);
  // The loop ended on profections, so the transit list has to be written again.
  window.action(MenuItemId::AspectTable)->trigger();
  const auto lines = ReadLines(ProgramFolder::path("FTRA"));
  ASSERT_TRUE(lines);
  int aspects = 0;
  for (const std::string& l : *lines) {
    const std::string u = Utf8FromCp1251(l).utf8();
    // Headings and other lines without this marker are not counted.
    if (u.find(" (т)  --  ") == std::string::npos) continue;
    ++aspects;
    EXPECT_TRUE(u.ends_with(" сход.") || u.ends_with(" расх.")) << u;
  }
  // Without a minimum count, a list with no aspect lines would pass the loop unchecked.
  EXPECT_GT(aspects, 20);
}

TEST_F(MovingChartListTest, WithoutAMovingChartTheAspectTableOpens) {
  MainWindow window;
  // Removed first, so that a file found afterwards can only come from the command; remove does not
  // throw when the file is absent.
  std::filesystem::remove(ProgramFolder::path("FTRA"));
  window.action(MenuItemId::AspectTable)->trigger();
  EXPECT_TRUE(window.speech().aspectTable().visible());
  EXPECT_FALSE(std::filesystem::exists(ProgramFolder::path("FTRA")));
}

}  // namespace
}  // namespace vm
