// Windows of the chart data and the chart tables opened through the main window's own
// wiring: a menu command or a button of another window opens them, and what they ask of
// the shell reaches the shell's real windows and state.
#include "app/chartdatawindowset.h"
#include "app/programstate.h"
#include "chartdata/atlas.h"
#include "app/mainwindow.h"
#include "app/modestate.h"
#include "app/pointtablewindowset.h"
#include "chart/ui/archiveselectionwindow.h"
#include "chart/ui/pointtablewindow.h"
#include "chartdata/archive.h"
#include "chartdata/currentchart.h"
#include "chartdata/ui/archivewindow.h"
#include "chartdata/ui/timeregionwindow.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "core/words.h"
#include "interp/documentstate.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <gtest/gtest.h>
#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/app/novosibirskchart.h"

namespace vm {
namespace {

class ShellWiringTest : public testsupport::NovosibirskChartTest {
 protected:
  void SetUp() override {
    NovosibirskChartTest::SetUp();
    // An empty atlas and region folder: nothing missing for the place windows to report.
    ASSERT_TRUE(WriteLines(AtlasPath(), {}));
    std::filesystem::create_directories(ProgramFolder::path("TR"));
  }
  void TearDown() override { SharedModeState() = ModeState{}; }

  static QPushButton* button(QWidget& window, const QString& text) {
    for (QPushButton* b : window.findChildren<QPushButton*>())
      if (b->text() == text) return b;
    return nullptr;
  }
};

// "Параметры времени..." opens the time-region window modally over the main window.
TEST_F(ShellWiringTest, TimeParametersOpenTheTimeRegionWindow) {
  MainWindow window;
  bool regionsShown = false;
  QTimer close;
  close.setInterval(10);
  QObject::connect(&close, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      regionsShown = regionsShown || qobject_cast<TimeRegionWindow*>(dialog) != nullptr;
      dialog->done(QDialog::Rejected);
    }
  });
  close.start();
  window.action(MenuItemId::TimeParameters)->trigger();
  close.stop();
  EXPECT_TRUE(regionsShown);
  EXPECT_FALSE(window.chartDataWindowSet().timeRegions().isVisible());
}

// "Из архива...", then the archive window's "Селекция": the selection window is shown.
TEST_F(ShellWiringTest, ArchiveSelectionOpensFromTheArchiveWindow) {
  SharedCurrentChart().archiveId = "0001";
  ASSERT_TRUE(WriteLines(ArchivePath(), {FormatArchiveLine(SharedCurrentChart())}));
  MainWindow window;
  ChartDataWindowSet& data = window.chartDataWindowSet();
  window.action(MenuItemId::RadixFromArchive)->trigger();
  ASSERT_TRUE(data.archive().isVisible());
  QPushButton* selection = button(data.archive(), QStringLiteral("Селекция"));
  ASSERT_TRUE(selection);
  ASSERT_TRUE(selection->isEnabled());  // the archive lists the chart
  selection->click();
  EXPECT_TRUE(data.selection().isVisible());
  data.selection().close();
  data.archive().hide();
}

// "Арабские части": the table is built on the next tick and shown; "Сохранить в RTF"
// hands the saved file to the document window, which opens it.
TEST_F(ShellWiringTest, PointTableSavesIntoTheDocumentWindow) {
  MainWindow window;
  window.action(MenuItemId::ArabicParts)->trigger();
  window.dispatcher().tick();
  PointTableWindow& table = window.pointTables().window();
  ASSERT_TRUE(table.isVisible());
  EXPECT_EQ(table.kind(), PointTableKind::ArabicParts);
  SharedDocumentState().pendingDocumentPath.clear();
  const std::string saved = table.save(false);
  ASSERT_FALSE(saved.empty());
  EXPECT_TRUE(std::filesystem::exists(ProgramFolder::path(saved)));
  EXPECT_EQ(SharedDocumentState().pendingDocumentPath, saved);
  table.close();
}

// "Астероиды" and "Неподвижные звезды" through the menu and the dispatcher: Ceres and
// Aldebaran stand where the ephemeris library puts them at the chart shown, to the second.
TEST_F(ShellWiringTest, AsteroidAndStarTablesShowTheLibrarysPlaces) {
  MainWindow window;
  const double jd = SharedChartStore().currentChartT * 36525 + 2415020;
  // Degrees in the sign, the sign, minutes cut and seconds rounded, as the tables write them.
  const auto positionText = [](double longitude) {
    const double within = std::fmod(longitude, 30.0);
    const int degrees = static_cast<int>(within);
    const int minutes = static_cast<int>((within - degrees) * 60);
    const int seconds = std::min(59, static_cast<int>(std::nearbyint(((within - degrees) * 60 - minutes) * 60)));
    std::string sign;
    SignAbbrev(sign, longitude);
    char text[32];
    std::snprintf(text, sizeof text, "%02d %s %02d'%02d\"", degrees, sign.c_str(), minutes, seconds);
    return Utf8FromCp1251(text).utf8();
  };
  double ceres[6], aldebaran[6];
  char error[AS_MAXCH];
  ASSERT_GE(swe_calc(jd, SE_CERES, 0, ceres, error), 0) << error;
  char star[SE_MAX_STNAME * 2 + 1] = ",alTau";
  ASSERT_GE(swe_fixstar2(star, jd, 0, aldebaran, error), 0) << error;
  const struct {
    MenuItemId item;
    const char* row;
    double longitude;
  } tables[] = {{MenuItemId::Asteroids, "Церера", ceres[0]}, {MenuItemId::FixedStars, "Альдебаран", aldebaran[0]}};
  for (const auto& t : tables) {
    SCOPED_TRACE(t.row);
    window.action(t.item)->trigger();
    window.dispatcher().tick();
    PointTableWindow& table = window.pointTables().window();
    ASSERT_TRUE(table.isVisible());
    std::string row;
    for (QTextBlock b = table.tableView()->document()->begin(); b.isValid(); b = b.next())
      if (b.text().startsWith(QString::fromUtf8(t.row))) row = b.text().toStdString();
    EXPECT_NE(row.find(positionText(t.longitude)), std::string::npos) << row;
    table.close();
  }
}

// The point tables are companions of the main window: each stays above that window only
// (its parent, no stay-on-top of its own), so the birth data, a place question or the time
// dynamics opened later come in front of it.
TEST_F(ShellWiringTest, PointTablesStayAboveTheMainWindowOnly) {
  MainWindow window;
  for (MenuItemId table : {MenuItemId::ArabicParts, MenuItemId::Asteroids, MenuItemId::MidpointsByLongitude}) {
    window.action(table)->trigger();
    window.dispatcher().tick();
    PointTableWindow& shown = window.pointTables().window();
    ASSERT_TRUE(shown.isVisible());
    EXPECT_FALSE(shown.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << static_cast<int>(table);
    EXPECT_EQ(shown.parentWidget() ? shown.parentWidget()->window() : nullptr, &window.topWindow());
    shown.close();
  }
}

// The point table's two text areas show whole rows only, at the top and scrolled down:
// the last row that shows ends inside the area, none is cut by its lower edge.
TEST_F(ShellWiringTest, PointTableAreasShowWholeRowsOnly) {
  MainWindow window;
  window.action(MenuItemId::ArabicParts)->trigger();
  window.dispatcher().tick();
  PointTableWindow& table = window.pointTables().window();
  ASSERT_TRUE(table.isVisible());
  table.resultView()->setPlainText(table.tableView()->toPlainText());
  QApplication::processEvents();
  for (QPlainTextEdit* view : {table.tableView(), table.resultView()}) {
    SCOPED_TRACE(view == table.tableView() ? "table" : "search result");
    ASSERT_GT(view->document()->blockCount(), 20);  // more rows than the area holds
    QScrollBar* bar = view->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    for (int value : {bar->minimum(), 1, 5, bar->maximum()}) {
      bar->setValue(value);
      QApplication::processEvents();
      const int height = view->viewport()->height();
      int shown = 0;
      for (QTextBlock b = view->document()->firstBlock(); b.isValid(); b = b.next()) {
        QTextCursor at(b);
        const QRect row = view->cursorRect(at);
        if (row.bottom() < 0 || row.top() >= height) continue;
        ++shown;
        EXPECT_LE(row.bottom(), height - 1) << "row " << b.blockNumber() << " at scroll " << value;
      }
      EXPECT_GT(shown, 3);
    }
  }
  table.close();
}

}  // namespace
}  // namespace vm
