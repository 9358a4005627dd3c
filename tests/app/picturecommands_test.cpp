#include "app/mainwindow.h"
#include "app/modestate.h"
#include "app/pictureexportcommands.h"
#include "app/printcommands.h"
#include "app/programstate.h"
#include "chartdata/currentchart.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"
#include "wheel/ui/designwindow.h"
#include "wheel/drawingstate.h"
#include "drawing/ui/pagesetupwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "tests/app/programstatescopes.h"
#include "tests/app/shippedfolder.h"
#include "tests/app/testapplication.h"
#include "tests/support/widgettest.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// The desktop of the save commands: answers set by the test, what was asked recorded.
struct RecordingDesk : PictureExportDesk {
  std::vector<QString> failures;
  std::vector<fs::path> opened;
  QImage clipboard;
  QString chosen;        // what the save dialog answers
  bool replace = false;  // what the replace question answers
  int replaceQuestions = 0;

  QString chooseFile(const QString& folder, const QString& suggested) override {
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(suggested.startsWith(QStringLiteral("Актуал - "))) << suggested.toStdString();
    return chosen;
  }
  bool confirmReplace(const QString&) override {
    ++replaceQuestions;
    return replace;
  }
  void showFailure(const QString& text) override { failures.push_back(text); }
  void openFile(const fs::path& file) override { opened.push_back(file); }
  void toClipboard(const QImage& image) override { clipboard = image; }
};

// The shipped settings in a fresh program folder, the mode state past start-up and the
// live chart drawn.
struct PictureCommandsTest : ::testing::Test {
  testsupport::ProgramStateScopes state;
  QTemporaryDir dir;
  std::unique_ptr<MainWindow> window;
  RecordingDesk desk;
  std::vector<QString>& failures = desk.failures;
  std::vector<fs::path>& opened = desk.opened;
  QImage& clipboard = desk.clipboard;
  QString& chosen = desk.chosen;
  bool& replace = desk.replace;
  int& replaceQuestions = desk.replaceQuestions;

  void SetUp() override {
    testsupport::SharedTestApplication();
    testsupport::PrepareShippedFolderPastStartup(dir, *state.mode);
    window = std::make_unique<MainWindow>();
    window->dispatcher().openLiveChart();
    window->pictureExport().setDesk(desk);
  }
  void TearDown() override { window.reset(); }
  QString inFolder(const char* name) const { return dir.path() + QLatin1Char('/') + QString::fromUtf8(name); }
};

int colouredPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) {
      const QColor c = image.pixelColor(x, y);
      if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 24) ++n;
    }
  return n;
}

TEST_F(PictureCommandsTest, JpegIsWrittenBesideAnUntouchedBitmapAndOpened) {
  ASSERT_TRUE(WriteFileAtomic(inFolder("chart.bmp").toStdString(), "my own bitmap"));
  chosen = inFolder("chart");
  const fs::path written = window->pictureExport().save(PictureFormat::Jpeg);
  EXPECT_EQ(written, fs::path(inFolder("chart.jpg").toStdString()));
  EXPECT_EQ(ReadFileBytes(inFolder("chart.bmp").toStdString()), std::optional<std::string>("my own bitmap"));
  const QImage jpeg(inFolder("chart.jpg"));
  ASSERT_FALSE(jpeg.isNull());
  const WheelGeometry& g = SharedDrawingState().geometry;
  EXPECT_EQ(jpeg.width(), g.centreX + g.ringOuter + 264);
  // "Таблица аспектов" ticked by CHECK: at least the wheel's lowest point and 1106, and as
  // tall as the grid's rows need: the grid's black lower frame stands 31 above the foot.
  EXPECT_GE(jpeg.height(), g.centreY + g.ringOuter + 1106);
  int dark = 0;
  for (int x = 20; x < jpeg.width() - 20; ++x)
    for (int y = jpeg.height() - 34; y <= jpeg.height() - 28; ++y)
      if (qGray(jpeg.pixel(x, y)) < 80) {
        ++dark;
        break;
      }
  EXPECT_GT(dark, (jpeg.width() - 40) * 9 / 10) << "the grid's lower frame";
  EXPECT_EQ(opened, std::vector<fs::path>{written});
  EXPECT_TRUE(failures.empty());
  // The clock that the dialog stopped runs again; the screen is drawn in colour.
  EXPECT_FALSE(SharedModeState().panel.clockPaused);
  EXPECT_EQ(SharedDrawingState().colourMode, 1);
  EXPECT_EQ(SharedDrawingState().requestedTarget, kTargetScreen);
}

TEST_F(PictureCommandsTest, AnExistingFileIsReplacedOnlyWhenTheUserAgrees) {
  ASSERT_TRUE(WriteFileAtomic(inFolder("x.png.bmp").toStdString(), "keep"));
  chosen = inFolder("x.png");
  EXPECT_TRUE(window->pictureExport().save(PictureFormat::Bitmap).empty());
  EXPECT_EQ(replaceQuestions, 1);
  EXPECT_EQ(ReadFileBytes(inFolder("x.png.bmp").toStdString()), std::optional<std::string>("keep"));
  EXPECT_FALSE(SharedModeState().panel.clockPaused);
  replace = true;
  EXPECT_FALSE(window->pictureExport().save(PictureFormat::Bitmap).empty());
  EXPECT_FALSE(QImage(inFolder("x.png.bmp")).isNull());

  chosen.clear();  // cancelled
  EXPECT_TRUE(window->pictureExport().save(PictureFormat::Jpeg).empty());
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_FALSE(SharedModeState().panel.clockPaused);
}

TEST_F(PictureCommandsTest, BlackAndWhiteDocumentAndClipboard) {
  window->action(MenuItemId::BlackAndWhite)->setChecked(true);
  chosen = inFolder("chart");
  const fs::path doc = window->pictureExport().save(PictureFormat::WordDocument);
  EXPECT_EQ(doc, fs::path(inFolder("chart.doc").toStdString()));
  const std::string rtf = ReadFileBytes(doc).value_or("");
  EXPECT_NE(rtf.find("\\pngblip"), std::string::npos);
  ASSERT_FALSE(clipboard.isNull());
  EXPECT_EQ(colouredPixels(clipboard), 0);  // grey
  EXPECT_EQ(SharedDrawingState().colourMode, 1);

  window->action(MenuItemId::BlackAndWhite)->setChecked(false);
  clipboard = QImage();
  window->pictureExport().copyToClipboard();
  ASSERT_FALSE(clipboard.isNull());
  EXPECT_GT(colouredPixels(clipboard), 500);
  EXPECT_TRUE(failures.empty());
}

TEST_F(PictureCommandsTest, AFailedSaveSaysWhyAndOpensNothing) {
  chosen = inFolder("нет такой папки/chart");
  EXPECT_TRUE(window->pictureExport().save(PictureFormat::Jpeg).empty());
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_TRUE(failures[0].startsWith(QStringLiteral("Не удалось сохранить файл")));
  EXPECT_TRUE(opened.empty());
}

TEST_F(PictureCommandsTest, PrintingThroughThePageSetupToPdf) {
  const QString pdf = inFolder("chart.pdf");
  window->printer().setOutputFormat(QPrinter::PdfFormat);
  window->printer().setOutputFileName(pdf);
  ASSERT_TRUE(WriteLines(ProgramFolder::path("PAGE"),
                         {"8", "21,0", "29.7", "2", "2", "2", "2", "0", "100", "0", "0"}));
  WheelPrintCommands& print = window->printCommands();
  print.prepare(true);
  EXPECT_FALSE(SharedModeState().flags.screenLook);
  EXPECT_EQ(SharedDrawingState().colourMode, 2);
  PageSetupWindow& setup = window->pageSetup();
  EXPECT_FALSE(setup.aspectGlyphsOption()->isHidden());  // a single chart in black and white
  SharedModeState().requests.redrawRequest = RedrawRequest::Idle;
  setup.aspectGlyphsOption()->click();  // asks for the printed look again
  EXPECT_EQ(SharedModeState().requests.redrawRequest, RedrawRequest::Requested);
  setup.aspectGlyphsOption()->click();
  ASSERT_TRUE(setup.confirm());
  EXPECT_EQ(setup.field(PageField::Width)->text(), QStringLiteral("21.0"));
  EXPECT_EQ(ReadLinesOrDefaults(ProgramFolder::path("PAGE")).at(1), "21.0");
  // The close after the print brings the screen back.
  EXPECT_TRUE(SharedModeState().flags.screenLook);
  EXPECT_EQ(SharedDrawingState().colourMode, 1);
  EXPECT_EQ(SharedModeState().requests.redrawRequest, RedrawRequest::Requested);
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1)
      << "pages";
  EXPECT_TRUE(bytes.contains("/MediaBox [0 0 595"));
  EXPECT_GT(bytes.size(), 10000);

  // The colour printout hides the aspect symbols option.
  print.prepare(false);
  EXPECT_TRUE(setup.aspectGlyphsOption()->isHidden());
  setup.reject();
  EXPECT_TRUE(SharedModeState().flags.screenLook);
}

// A print that fails (no printer set up) leaves the printer usable: the next print,
// configured to a PDF file, writes it.
TEST_F(PictureCommandsTest, APrintAfterAFailedPrintStillGoesToPdf) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty())
    GTEST_SKIP() << "a printer is set up here: the first print would not fail";
  WheelPrintCommands& print = window->printCommands();
  // The failure comes in the main window's warning box.
  std::vector<QString> reports;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      reports.push_back(box->text());
      box->accept();
    }
  });
  PageSetupWindow& setup = window->pageSetup();
  QPrinter& printer = window->printer();
  printer.setOutputFormat(QPrinter::NativeFormat);
  print.prepare(false);
  ASSERT_TRUE(setup.confirm());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].startsWith(QStringLiteral("Печать не удалась: принтер не выбран")))
      << reports[0].toStdString();

  const QString pdf = inFolder("after.pdf");
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
  print.prepare(false);
  ASSERT_TRUE(setup.confirm());
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_GT(QFileInfo(pdf).size(), 10000);
}

// A page file that stands but cannot be read (a folder in its place fails for every user,
// root too) is named to the user once, and the page setup shows A4 (21 x 29.7 cm), the
// defaults; a missing one is a first start, with the same defaults and no message.
TEST_F(PictureCommandsTest, AnUnreadablePageFileIsNamedOnceAndTheDefaultsAreShown) {
  testsupport::RecordingMessages messages;
  const fs::path page = ProgramFolder::path("PAGE");
  fs::remove(page);
  auto printShowingPage = [&] {
    QString width, height;
    QTimer::singleShot(0, [&] {
      if (auto* setup = dynamic_cast<PageSetupWindow*>(QApplication::activeModalWidget())) {
        width = setup->field(PageField::Width)->text();
        height = setup->field(PageField::Height)->text();
        setup->reject();
      }
    });
    window->action(MenuItemId::PrintColour)->trigger();
    return std::pair{width.toDouble(), height.toDouble()};
  };
  EXPECT_EQ(printShowingPage(), (std::pair{21.0, 29.7}));
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'|').toStdString();

  fs::remove(page);  // the closed setup wrote its values
  fs::create_directory(page);
  // The setup's own failure to write its values back over the folder has its own message.
  const QString notice = QStringLiteral("Файл «PAGE» есть, но прочитать его не удается");
  auto notices = [&] {
    return std::count_if(messages.shown.begin(), messages.shown.end(),
                         [&](const QString& m) { return m.startsWith(notice); });
  };
  EXPECT_EQ(printShowingPage(), (std::pair{21.0, 29.7}));
  EXPECT_EQ(notices(), 1) << messages.shown.join(u'|').toStdString();
  EXPECT_EQ(printShowingPage(), (std::pair{21.0, 29.7}));
  EXPECT_EQ(notices(), 1) << "told once";
}

TEST_F(PictureCommandsTest, TheDesignWindowAppliesAndAsksForARedraw) {
  // The menu command shows the window modally, on the design of the file.
  bool shown = false;
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    shown = dynamic_cast<ChartDesignWindow*>(modal) != nullptr;
    if (modal) modal->close();
  });
  window->action(MenuItemId::ChartDesign)->trigger();
  EXPECT_TRUE(shown);
  window->openDesignWindow(false);
  ChartDesignWindow& design = window->designWindow();
  design.select(DesignItem::PageBackground);
  SharedModeState().requests.redrawRequest = RedrawRequest::Idle;
  ASSERT_TRUE(design.apply());
  EXPECT_EQ(SharedModeState().requests.redrawRequest, RedrawRequest::Requested);
  EXPECT_EQ(ReadLinesOrDefaults(ProgramFolder::path("Design")).size(), 16u);
  design.hide();
}

}  // namespace
}  // namespace vm
