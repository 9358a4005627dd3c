#include "chart/settingsvalues.h"
#include "synastry/ui/synastrywindow.h"
#include "tests/support/widgettest.h"
#include "tests/synastry/synastryfixture.h"

#include "synastry/synastrysheet.h"
#include "drawing/qpaintersink.h"

#include "drawing/fonttable.h"
#include "core/utf8text.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QMenuBar>
#include <QPrinter>
#include <QScreen>
#include <gtest/gtest.h>

namespace vm {
namespace {

using namespace synastrytest;

class SynastryWindowTest : public SynastryFolderTest {
 protected:
  ChartSettingsValues settings;
  void SetUp() override {
    testsupport::WidgetApplication();
    SynastryFolderTest::SetUp();
    writePairFolder();
  }
  // Records what the window asks of the shell; the return place is always Saint Petersburg.
  struct RecordingShell : SynastryShell {
    std::optional<EarthPlace> askReturnPlace(int partner, const std::string&, const std::string& question,
                                             const std::string&) override {
      asked.push_back(partner);
      questions.push_back(question);
      return EarthPlace{59, 57, 30, 19};
    }
    void showCombinedChart(const SynastryPair&) override { ++combined; }
    HouseSystem polarHouseSystem() override { return synastrytest::PolarOfZ(); }
    void chooseCharts() override {}
    void openOrbs(const std::string&, const QString&) override {}
    void openHouseSystems() override {}
    void openHelpTopic(const Utf8Text&) override {}
    void openSavedFile(const QString&) override {}
    void openArchivedFiles(PictureFormat) override {}
    void readText(const std::vector<std::string>&, const std::string&, bool) override {}
    void saveDocument(const ComposedDocument&, bool) override {}
    void openSourceText(const std::string&) override {}
    void openArchiveFolder(const std::string&, bool) override {}
    void message(QWidget*, const QString& text) override { messages << text; }
    std::array<int, 3> designColours() const override { return {colours[0], colours[1], colours[2]}; }
    std::vector<int> asked;
    std::vector<std::string> questions;
    int combined = 0;
    QStringList messages;
    std::array<int, 3> colours{16777215, 16777215, 15790320};  // white page and table, grey header
  };
  RecordingShell shell;
  std::vector<int>& asked = shell.asked;
  std::vector<std::string>& questions = shell.questions;
  int& combined = shell.combined;
  QStringList& messages = shell.messages;
  QAction* action(SynastryWindow& w, const QString& text) {
    for (QAction* a : w.findChildren<QAction*>())
      if (a->text() == text) return a;
    return nullptr;
  }
  SynastryPair pair;  // the pair the window under test works on
};

TEST_F(SynastryWindowTest, TwoPicksComputeThePairAskTheOlderOwnerAndDrawTheSheet) {
  SynastryWindow w(shell, pair, settings);
  EXPECT_TRUE(w.takeFirstPick("0001").empty());
  EXPECT_FALSE(w.takeSecondPick("0001"));  // the same chart again
  EXPECT_TRUE(w.takeSecondPick("0002"));
  // Ivan (1978) was born twelve years before Maria: he is asked, she is cast at Giza.
  EXPECT_EQ(asked, std::vector<int>{1});
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].find("1990"), std::string::npos);
  EXPECT_EQ(pair.first.returnPlace.latDeg, 59);
  EXPECT_EQ(pair.second.returnPlace.latDeg, 30);
  EXPECT_EQ(pair.second.returnPlace.lonMin, 7);
  EXPECT_EQ(combined, 1);
  EXPECT_GT(w.sheetHeight(), 400);
  EXPECT_EQ(w.sheetImage().height(), w.sheetHeight() + 20);
  const QImage picture = w.picture();
  EXPECT_EQ(picture.width(), 780);
  EXPECT_EQ(picture.height(), w.sheetHeight());
  for (const char* f : {"EL1", "EL2", "SV", "NDUG1", "SDUGPR2"}) EXPECT_TRUE(exists(f)) << f;
}

// Under the main window's double chart the sheet is the exported sheet moved down by the
// offset: nothing above it is touched.
TEST_F(SynastryWindowTest, TheSheetBelowTheDoubleChartIsTheExportedSheetMovedDown) {
  SynastryWindow w(shell, pair, settings);
  w.takeFirstPick("0001");
  w.takeSecondPick("0002");
  const QImage sheet = w.picture();
  QImage image(sheet.width(), kSheetBelowChartOffset + sheet.height(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    QPainterSink sink(painter);
    w.drawBelowChart(sink);
  }
  const QImage above = image.copy(0, 0, image.width(), kSheetBelowChartOffset);
  QImage white(above.size(), QImage::Format_RGB32);
  white.fill(Qt::white);
  EXPECT_EQ(above, white);
  EXPECT_EQ(image.copy(0, kSheetBelowChartOffset, sheet.width(), sheet.height()), sheet);
}

TEST_F(SynastryWindowTest, NarrowedAspectsShowAllAspectsAndRecompute) {
  SynastryWindow w(shell, pair, settings);
  w.takeFirstPick("0001");
  w.takeSecondPick("0002");
  const size_t all = read("SV").size();
  QAction* every = action(w, QStringLiteral("Все аспекты"));
  ASSERT_TRUE(every);
  EXPECT_FALSE(every->isVisible());
  w.setPartileAspects(true);
  EXPECT_TRUE(every->isVisible());
  EXPECT_LT(read("SV").size(), all);
  w.showAllAspects();
  EXPECT_FALSE(every->isVisible());
  EXPECT_EQ(read("SV").size(), all);
}

TEST_F(SynastryWindowTest, ExportsNameTheirFilesSafelyAndPrintOnOnePage) {
  SynastryWindow w(shell, pair, settings);
  w.takeFirstPick("0001");
  w.takeSecondPick("0002");
  EXPECT_EQ(w.exportFileName(PictureFormat::Jpeg), QString::fromUtf8("Иван - Мария.jpg"));
  const std::filesystem::path jpeg = root_ / "out.jpg";
  EXPECT_EQ(w.exportTo(jpeg, PictureFormat::Jpeg), "");
  EXPECT_TRUE(std::filesystem::exists(jpeg));
  EXPECT_FALSE(std::filesystem::exists(root_ / "out.bmp"));
  QImage back(QString::fromStdString(jpeg.string()));
  EXPECT_EQ(back.width(), 780);

  // A name with a separator stays in its folder.
  pair.second.name = "../x";
  EXPECT_FALSE(w.exportFileName(PictureFormat::Bitmap).contains(QLatin1Char('/')));

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString((root_ / "sheet.pdf").string()));
  EXPECT_EQ(w.print(printer, PageValues{}, 100), "");
  EXPECT_GT(std::filesystem::file_size(root_ / "sheet.pdf"), 1000u);
}

// The window is as tall as the screen less 60 pixels, and the topic chosen in "Выделить"
// stands below the menu bar, not over the menu titles.
TEST_F(SynastryWindowTest, TheWindowFitsTheScreenAndTheTopicStandsBelowTheMenus) {
  SynastryWindow w(shell, pair, settings);
  const QScreen* screen = QApplication::primaryScreen();
  ASSERT_TRUE(screen);
  EXPECT_EQ(w.height(), screen->geometry().height() - 60);
  ASSERT_TRUE(w.takeFirstPick("0001").empty());
  ASSERT_TRUE(w.takeSecondPick("0002"));
  w.show();
  QApplication::processEvents();
  w.setTopic(SynastryTopic::Love);
  QLabel* topic = nullptr;
  for (QLabel* l : w.findChildren<QLabel*>())
    if (l->text() == QStringLiteral("любовные")) topic = l;
  ASSERT_TRUE(topic);
  EXPECT_TRUE(topic->isVisible());
  EXPECT_GT(topic->mapTo(&w, QPoint(0, 0)).y(), w.menuBar()->geometry().bottom());
  w.close();
}

// The texts the sheet draws, with the width each takes in its font.
class MeasuringSink : public QPainterSink {
 public:
  using QPainterSink::QPainterSink;
  struct Box {
    int x, y, width;
    QString text;
  };
  std::vector<Box> boxes;
  void drawText(int x, int y, const QString& text) override {
    boxes.push_back({x, y, textWidth(text), text});
    QPainterSink::drawText(x, y, text);
  }
};

// In the fonts the program draws with, no aspect label of a real pair runs into its orb and
// no orb leaves the column (314 to 446).
TEST_F(SynastryWindowTest, AspectLabelsAndOrbsKeepApartInTheFontsInUse) {
  const QDir fonts(QString::fromUtf8(VELMORA_SOURCE_DIR "/data/Fonts"));
  for (const QString& f : fonts.entryList({"*.ttf"}, QDir::Files)) QFontDatabase::addApplicationFont(fonts.filePath(f));
  SynastryWindow w(shell, pair, settings);
  ASSERT_TRUE(w.takeFirstPick("0001").empty());
  ASSERT_TRUE(w.takeSecondPick("0002"));
  SynastrySheetInput in = w.readSheetInput();
  // The widest labels the column can get: a cusp in degrees to a cusp, and the Part of
  // Fortune in parallel with the Black Moon.
  in.sv.insert(in.sv.end(), {"PVIII 144\xB0 VIII", "10.9\xB0", "P\xC5 108\xB0 \x98", "12.8\xB0",
                             "0VX \xCA VX", "0.2\xB0", "P[ 144\xB0 D\xE5", "0.9\xB0"});
  const int rows = static_cast<int>(in.sv.size() / 2);
  ASSERT_GT(rows, 10);
  QImage image(780, 21 * rows + 60, QImage::Format_RGB32);
  QPainter painter(&image);
  MeasuringSink sink(painter);
  SynastrySheetDevice device;
  device.sink = &sink;
  device.target = SynastrySheetTarget::Picture;
  ASSERT_TRUE(DrawSynastrySheet(in, device));
  for (int i = 1; i <= rows; ++i) {
    const QString orb = TextForFace(QStringLiteral("courier NEW CYR"), in.sv[2 * i - 1]);
    const MeasuringSink::Box* orbBox = nullptr;
    int labelRight = 0;
    for (const auto& b : sink.boxes) {
      if (b.x < 314 || b.x > 446 || std::abs(b.y - (21 * i + 5)) > 3) continue;
      if (b.text == orb && b.y == 21 * i + 5)
        orbBox = &b;
      else
        labelRight = std::max(labelRight, b.x + b.width);
    }
    ASSERT_TRUE(orbBox) << i;
    EXPECT_LT(labelRight, orbBox->x) << Utf8FromCp1251(in.sv[2 * i - 2]).utf8();
    EXPECT_LE(orbBox->x + orbBox->width, 446) << Utf8FromCp1251(in.sv[2 * i - 2]).utf8();
  }
}

TEST_F(SynastryWindowTest, AMissingSecondChartIsSaidAndTheSheetStaysEmpty) {
  SynastryWindow w(shell, pair, settings);
  w.takeFirstPick("0001");
  const std::string message = w.takeFirstPick("0404");
  EXPECT_NE(message.find("0404"), std::string::npos);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains(QStringLiteral("0404")));
  EXPECT_FALSE(pair.computed);
}

// ZR is read as the chart reads it: a damaged line with no reserve copy to mend it is told
// once, naming the file, and the sheet takes the standard colours; a sound ZR says nothing.
TEST_F(SynastryWindowTest, AnUnreadableAspectPaletteIsToldOnceAndTheSheetStillDrawn) {
  write("ZR", {"255", "синий", "0", "0", "0", "0"});
  SynastryWindow w(shell, pair, settings);
  w.takeFirstPick("0001");
  ASSERT_TRUE(w.takeSecondPick("0002"));
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains(QStringLiteral("ZR"))) << messages[0].toStdString();
  EXPECT_TRUE(messages[0].contains(QStringLiteral("по умолчанию"))) << messages[0].toStdString();
  EXPECT_GT(w.sheetHeight(), 400);
  action(w, QStringLiteral("Все аспекты"))->trigger();  // drawn again: not told twice
  EXPECT_EQ(messages.size(), 1);

  write("ZR", {"255", "65280", "16711680", "0", "8421504", "12632256"});
  action(w, QStringLiteral("Все аспекты"))->trigger();
  EXPECT_EQ(messages.size(), 1);
}

}  // namespace
}  // namespace vm
