// Click-to-read on the main window's chart: the Novosibirsk chart of the archive example,
// computed as a natal chart with the shipped texts, pressed where a user presses.
#include "app/programstate.h"
#include "chart/ui/aspectpalettewindow.h"
#include "app/aspecttablewindowset.h"
#include "app/mainwindow.h"
#include "app/modestate.h"
#include "app/settingswindowset.h"
#include "app/speechwindowset.h"
#include "app/chartpicture.h"
#include "chart/chartcompute.h"
#include "chart/chartcusps.h"
#include "chart/chartstore.h"
#include "chartdata/currentchart.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/timebase.h"
#include "interp/ui/aspecttablewindow.h"
#include "interp/ui/readingpane.h"
#include "interp/ui/speechreaderwindow.h"
#include "wheel/chartclickreader.h"
#include "drawing/ui/pagesetupwindow.h"
#include "drawing/ui/sheetprinting.h"

#include "ui/menukeys.h"

#include <QAction>
#include <QFile>
#include <QPrinter>
#include <QTimer>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "tests/app/novosibirskchart.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

class ChartClickReadingTest : public testsupport::NovosibirskChartTest {
 protected:
  // The reader's text after a press at (x, y) of the picture.
  std::string press(MainWindow& window, bool right, int x, int y) {
    ChartPress p;
    p.rightButton = right;
    p.x = x;
    p.y = y;
    SharedChartClickReader().chartPressed(GatherWheelInputs(SharedModeState(), {}), p);
    const std::string text = window.speech().reader().pane().text().toPlainText().toStdString();
    if (std::getenv("VELMORA_SHOW_TEXTS")) std::cout << "----\n"
                                                     << text << "\n";
    return text;
  }
};

TEST_F(ChartClickReadingTest, RowsCuspsAndDegreesOfTheNovosibirskChart) {
  MainWindow window;
  // The Sun's row of the planet table: Sun in Cancer with its shipped paragraphs.
  const std::string sun = press(window, true, 100, 672 + 21 + 5);
  EXPECT_EQ(sun.rfind("Солнце в Раке", 0), 0u) << sun;
  EXPECT_NE(sun.find("Солнце в Раке\n\n"), std::string::npos);
  EXPECT_TRUE(window.speech().reader().isVisible());
  EXPECT_EQ(window.speech().reader().readerTextFile(), "Texts\\P-SG-HS.txt");
  // The North Node's row: both nodes and a comma after the North Node's line.
  const std::string node = press(window, true, 100, 672 + 4 * 21 + 5);
  EXPECT_NE(node.find("Северный Лунный Узел в "), std::string::npos) << node;
  EXPECT_EQ(node.find("в ретроградной фазе"), std::string::npos) << node;
  EXPECT_NE(node.find(",\nЮжный Лунный Узел в "), std::string::npos) << node;
  // The Ascendant of the house table: its sign and the ruler of the first house.
  const std::string asc = press(window, true, 404 + 286 + 110, 278 + 20 + 5);
  EXPECT_EQ(asc.rfind("Асцендент в ", 0), 0u) << asc;
  EXPECT_NE(asc.find("Управитель I дома - "), std::string::npos) << asc;
  // The Sun's degree with the left button: its degree and its antiscion.
  const std::string degree = press(window, false, 100, 672 + 21 + 5);
  EXPECT_NE(degree.find("-й градус Рака"), std::string::npos) << degree;
  EXPECT_NE(degree.find("Антис Солнца:  "), std::string::npos) << degree;
}

TEST_F(ChartClickReadingTest, AspectTableShowsTheRowsAndReadsAnEntry) {
  MainWindow window;
  AspectTableWindowSet& set = window.speech().aspectTable();
  window.action(MenuItemId::AspectTable)->trigger();
  ASSERT_TRUE(set.visible());
  const AspectTableLayout& layout = set.window().layout();
  EXPECT_EQ(layout.rowLine.size(), 33u);  // a chart with houses
  ASSERT_FALSE(layout.entries.empty());
  const AspectTableEntry& e = layout.entries.front();
  set.window().pictureClicked(e.x + 10, e.y + 5);
  const std::string text = window.speech().reader().pane().text().toPlainText().toStdString();
  if (std::getenv("VELMORA_SHOW_TEXTS")) std::cout << "----\n"
                                                   << text << "\n";
  EXPECT_NE(text.find("Неточность - "), std::string::npos) << text;
  EXPECT_EQ(window.speech().reader().readerTextFile(), "Texts\\Aspects.txt");
  set.window().close();
  EXPECT_FALSE(window.speech().reader().isVisible());
}

// New aspect colours: the aspect table of a return drawn with its radix no longer matches
// the picture and goes; over any other chart it stays.
TEST_F(ChartClickReadingTest, NewAspectColoursHideTheTableOfAReturnWithItsRadix) {
  struct Case {
    ChartKind kind;
    int twoChartView;
    bool tableStays;
  };
  const Case cases[] = {{ChartKind::SolarReturn, 2, false},
                        {ChartKind::LunarReturn, 2, false},
                        {ChartKind::SolarReturn, 1, true},
                        {ChartKind::Natal, 2, true}};
  MainWindow window;
  AspectTableWindowSet& set = window.speech().aspectTable();
  AspectPaletteWindow& palette = window.settingsWindows().palette();
  const ChartKindState shown = SharedModeState().chart;
  for (const Case& c : cases) {
    window.action(MenuItemId::AspectTable)->trigger();
    ASSERT_TRUE(set.visible());
    SharedModeState().chart.setDisplayedChartKind(c.kind);
    SharedModeState().chart.twoChartView = c.twoChartView;
    palette.start(SharedChartStore().settings.colours, SharedModeState().chart.aspectFamily);
    ASSERT_TRUE(palette.apply());
    EXPECT_EQ(set.visible(), c.tableStays) << static_cast<int>(c.kind) << " view " << c.twoChartView;
    SharedModeState().chart = shown;
  }
}

TEST_F(ChartClickReadingTest, AspectTablePrintsThroughThePageSetup) {
  MainWindow window;
  AspectTableWindowSet& set = window.speech().aspectTable();
  window.action(MenuItemId::AspectTable)->trigger();
  ASSERT_TRUE(set.visible());
  QPrinter& printer = *SharedPageSetupService().printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = dir.path() + QStringLiteral("/table.pdf");
  printer.setOutputFileName(pdf);
  QAction* print = nullptr;
  for (QAction* a : set.window().findChildren<QAction*>())
    if (WithoutMenuKey(a->text()) == QStringLiteral("Печать...")) print = a;  // with its key, once shown
  ASSERT_TRUE(print);
  QTimer::singleShot(0, [] { SharedPageSetupService().window->confirm(); });
  print->trigger();
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // One page, with the table drawn on it (an empty page is a few hundred bytes).
  const QByteArray bytes = f.readAll();
  EXPECT_EQ(bytes.count("/MediaBox"), 1);
  EXPECT_GT(bytes.size(), 3000);
  set.window().close();
}

}  // namespace
}  // namespace vm
