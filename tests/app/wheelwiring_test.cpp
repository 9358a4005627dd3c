// The picture and print commands of the menu "Изображение" through the main window's own
// wiring: the menu command shows the real dialog, a button of it is pressed, and what the
// shell does with it is seen in the files written and the state of the screen.
#include "app/mainwindow.h"
#include "app/modestate.h"
#include "app/programstate.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"
#include "wheel/drawingstate.h"
#include "drawing/ui/pagesetupwindow.h"

#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "tests/app/redrawasked.h"
#include "tests/app/desktopopenerfake.h"
#include "tests/app/programstatescopes.h"
#include "tests/app/shippedfolder.h"
#include "tests/app/testapplication.h"

namespace vm {
namespace {

// The shipped settings in a fresh program folder, past start-up, with the live chart.
struct WheelWiringTest : ::testing::Test {
  testsupport::ProgramStateScopes state;
  QTemporaryDir dir;
  std::unique_ptr<MainWindow> window;

  void SetUp() override {
    testsupport::SharedTestApplication();
    testsupport::PrepareShippedFolderPastStartup(dir, *state.mode);
    window = std::make_unique<MainWindow>();
    window->dispatcher().openLiveChart();
  }
  void TearDown() override { window.reset(); }
  QString inFolder(const char* name) const { return dir.path() + QLatin1Char('/') + QString::fromUtf8(name); }
};

QPushButton* buttonOf(QWidget& window, const QString& text) {
  for (QPushButton* b : window.findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

// "Печать" > "Цветная...": the page setup comes up, its "Настройка" shows the printer's own
// dialog on the program's printer, and "ОК" prints the chart into the PDF the printer is
// set to, writes PAGE and brings the screen look back.
TEST_F(WheelWiringTest, ColourPrintFromTheMenuGoesThroughThePageSetupToThePrinter) {
  const QString pdf = inFolder("chart.pdf");
  window->printer().setOutputFormat(QPrinter::PdfFormat);
  window->printer().setOutputFileName(pdf);
  std::filesystem::remove(ProgramFolder::path("PAGE"));  // written anew by the page setup
  bool setupShown = false;
  QString printerDialogTitle;
  QPrinter* printerOfDialog = nullptr;
  QTimer::singleShot(0, [&] {
    auto* setup = dynamic_cast<PageSetupWindow*>(QApplication::activeModalWidget());
    if (!setup) return;
    setupShown = true;
    EXPECT_FALSE(SharedModeState().flags.screenLook);  // the printed look while it is open
    QTimer::singleShot(0, [&] {
      if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
        printerDialogTitle = dialog->windowTitle();
        printerOfDialog = dialog->printer();
        dialog->reject();
      }
    });
    if (QPushButton* printerSetup = buttonOf(*setup, QStringLiteral("Настройка"))) printerSetup->click();
    setup->okButton()->click();
  });
  window->action(MenuItemId::PrintColour)->trigger();
  ASSERT_TRUE(setupShown);
  EXPECT_EQ(printerDialogTitle, QStringLiteral("Принтер"));
  EXPECT_EQ(printerOfDialog, &window->printer());
  EXPECT_GT(QFileInfo(pdf).size(), 10000) << "the chart printed";
  const Lines page = ReadLinesOrDefaults(ProgramFolder::path("PAGE"));
  ASSERT_EQ(page.size(), 11u);
  EXPECT_EQ(page[1], "21");  // A4, the default width in centimetres
  EXPECT_TRUE(SharedModeState().flags.screenLook);
  EXPECT_EQ(SharedDrawingState().colourMode, 1);
  EXPECT_TRUE(testsupport::RedrawAsked());
}

// "Сохранить в формате BMP...": the desktop's save dialog names the file, the picture is
// written there and handed to the desktop's opener.
TEST_F(WheelWiringTest, BitmapSaveFromTheMenuWritesTheChosenFileAndOpensIt) {
  testsupport::FakeDesktopOpener opener;
  const QString chosen = inFolder("chart");
  bool dialogShown = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialogShown = true;
    dialog->selectFile(chosen);
    static_cast<QDialog*>(dialog)->accept();  // as its "Сохранить" does
  });
  window->action(MenuItemId::SaveBmp)->trigger();
  ASSERT_TRUE(dialogShown);
  const QImage bitmap(chosen + QStringLiteral(".bmp"));
  ASSERT_FALSE(bitmap.isNull());
  const WheelGeometry& g = SharedDrawingState().geometry;
  EXPECT_EQ(bitmap.width(), g.centreX + g.ringOuter + 264);
  EXPECT_EQ(opener.opened(), QStringList{chosen + QStringLiteral(".bmp")});
}

}  // namespace
}  // namespace vm
