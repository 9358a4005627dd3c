/*
 * Checks page setup and printing in stages: the lines of PAGE become a PageFile, its texts become
 * inches, the inches place a picture on the paper, and the pages end up in a PDF that is read
 * back. The window tests drive PageSetupWindow through its own controls and look at the recording
 * job and at PAGE on disk. Tests with widgets or a printer create the application object before
 * anything else from Qt. The program folder's root and the message presenter are shared by the
 * whole process, so a test that replaces one has to put it back.
 */
#include "core/readordefaults.h"
#include "ui/messages.h"
#include "core/textfile.h"
#include "tests/wheel/wheelfixture.h"
#include "tests/support/programfolder.h"
#include "core/optionfiles.h"
#include "core/programfolder.h"
#include "drawing/ui/pageprinting.h"
#include "drawing/pagesettings.h"
#include "drawing/ui/pagesetupwindow.h"
#include "drawing/qpaintersink.h"
#include "drawing/ui/sheetprinting.h"
#include "wheel/singlewheel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace vm {
namespace {

namespace fs = std::filesystem;

// One application object for one test, as the other wheel tests make theirs.
struct TestApplication {
  // QApplication keeps a reference to argc, so argc is a member declared before app: it is
  // initialised first and destroyed last.
  int argc = 0;
  QApplication app{argc, nullptr};
};

// "Настройка" asks the program for the printer's own dialog; the tests only count.
struct CountingPrinterSetup : PrinterSetupShell {
  int setups = 0;
  void setUpPrinter() override { ++setups; }
};

// A printout that records what the page setup hands it.
struct RecordingJob : PageSetupJob {
  int prints = 0;
  int closes = 0;
  // The values of the latest print, in inches whatever units the window showed.
  PageValues printed;
  int proportion = 0;
  void print(const PageValues& page, int p) override {
    ++prints;
    printed = page;
    proportion = p;
  }
  void closed() override { ++closes; }
};

// Each line is judged by itself: a missing or bad one takes its own default and leaves its
// neighbours as read.
TEST(PageFile, AMissingOrShortFileFallsBackToItsDefaults) {
  const PageFile defaults;
  EXPECT_EQ(ReadPageLines({}), defaults);
  // Three lines cover the paper, width and height. The first margin, fields[2], already has to
  // come from the defaults.
  const PageFile shortFile = ReadPageLines({"8", "20", "25,5"});
  EXPECT_EQ(shortFile.paper, 8);
  EXPECT_EQ(shortFile.fields[0], "20");
  EXPECT_EQ(shortFile.fields[1], "25,5");  // commas are numbers too
  EXPECT_EQ(shortFile.fields[2], defaults.fields[2]);
  EXPECT_EQ(shortFile.proportion, 100);
  // The bad lines are the paper "x", the width "abc", the units 7 and the proportion 1000. The
  // last line, 1, is valid and must survive after them.
  const PageFile broken =
      ReadPageLines({"x", "abc", "29.7", "1", "1", "1", "1", "7", "1000", "0", "1"});
  EXPECT_EQ(broken.paper, defaults.paper);
  EXPECT_EQ(broken.fields[0], defaults.fields[0]);
  EXPECT_EQ(broken.units, 0);
  EXPECT_EQ(broken.proportion, 100);
  EXPECT_EQ(broken.aspectGlyphs, 1);
  PageFile page = broken;
  page.tableOption = 1;
  const Lines lines = PageFileLines(page);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[9], "0");  // line 10 is always written as 0
  EXPECT_EQ(ReadPageLines(lines).fields, page.fields);
}

// Sizes are compared as texts because these go into the edit fields: "21" and "21.0" are different
// results here.
TEST(PageFile, PaperTableAndConversionToInches) {
  EXPECT_EQ(PaperSizeTexts(2, 0), std::make_pair(std::string("21"), std::string("29.7")));
  EXPECT_EQ(PaperSizeTexts(7, 0), std::make_pair(std::string("21.0"), std::string("30.48")));
  EXPECT_EQ(PaperSizeTexts(3, 1), std::make_pair(std::string("5.85"), std::string("8.27")));
  // The "other" paper has no size in the table, and an index below the table is refused in the
  // same way instead of being read.
  EXPECT_FALSE(PaperSizeTexts(kPaperOther, 0));
  EXPECT_FALSE(PaperSizeTexts(-1, 0));

  // The conversion rewrites the texts in place, commas to points, and returns inches: the left
  // margin "2,54" becomes "2.54" in the array and 1.0 in the result.
  std::array<std::string, 6> fields{"21,0", "29.7", "2", "2", "2,54", "0"};
  const std::optional<PageValues> cm = ConvertPageFields(fields, 0);
  ASSERT_TRUE(cm);
  EXPECT_EQ(fields[0], "21.0");
  EXPECT_EQ(fields[4], "2.54");
  EXPECT_DOUBLE_EQ(cm->width, 21.0 / 2.54);
  EXPECT_DOUBLE_EQ(cm->left, 1.0);
  std::array<std::string, 6> inches{"8.5", "11", "1", "1", "1", "1"};
  // Units 1 are inches already, so 11 comes back undivided.
  EXPECT_DOUBLE_EQ(ConvertPageFields(inches, 1)->height, 11.0);
  // Each array is a copy because the conversion changes its argument. The cases are a word, an
  // empty text, a negative margin, side margins of 11 + 10 that use up the whole width of 21, and
  // an absurd width.
  for (std::array<std::string, 6> bad : {std::array<std::string, 6>{"21", "x", "1", "1", "1", "1"},
                                         std::array<std::string, 6>{"21", "", "1", "1", "1", "1"},
                                         std::array<std::string, 6>{"21", "29", "-1", "1", "1", "1"},
                                         std::array<std::string, 6>{"21", "29", "1", "1", "11", "10"},
                                         std::array<std::string, 6>{"1e9", "29", "1", "1", "1", "1"}})
    EXPECT_FALSE(ConvertPageFields(bad, 0)) << bad[0] << " " << bad[1];
}

TEST(PageFile, ThePictureFitsThePrintableAreaInBothDirections) {
  PageValues page;  // A4 with 2 cm margins: 6.69 × 10.12 inches to print on
  // A wide picture is limited by the width, a tall one by the height.
  const PrintPlacement wide = FitPictureOnPage(page, 100, 600, 600, 2000, 500);
  EXPECT_NEAR(wide.scale, 600 * page.printableWidth() / 2000, 1e-9);
  const PrintPlacement tall = FitPictureOnPage(page, 100, 600, 600, 200, 2000);
  EXPECT_NEAR(tall.scale, 600 * page.printableHeight() / 2000, 1e-9);
  EXPECT_EQ(tall.offsetY, static_cast<int>(600 * page.top));
  EXPECT_EQ(tall.offsetX, static_cast<int>(600 * page.left) - 5);
  // A proportion of 200: twice as tall against the width, and the height fit halves.
  const PrintPlacement doubled = FitPictureOnPage(page, 200, 600, 600, 200, 2000);
  EXPECT_DOUBLE_EQ(doubled.proportion, 2.0);
  EXPECT_NEAR(doubled.scale, tall.scale / 2, 1e-9);
  EXPECT_NEAR(doubled.scale * doubled.proportion, tall.scale * tall.proportion, 1e-9);
}

// Follows one "ОК" all the way: typed text, converted values, the job's print and close, and the
// lines in PAGE. A refused "ОК" must then leave all of that as it was.
TEST(PageSetupWindow, OkConvertsCommasWritesPageAndRunsTheJob) {
  TestApplication application;
  testsupport::TemporaryProgramFolder folder;
  const fs::path file = ProgramFolder::path("PAGE");
  FolderOptionFiles files;
  CountingPrinterSetup printerSetup;
  PageSetupWindow window(printerSetup);
  window.setOptionFiles(files);
  window.loadPageFile();  // missing: the defaults
  EXPECT_EQ(window.field(PageField::Width)->text(), QStringLiteral("21"));
  // The size is the user's own only under "other"; for a listed paper the fields follow the table.
  // The choice is stored as 8 in the first line.
  window.paperGroup()->button(kPaperOther)->click();
  window.field(PageField::Width)->setText(QStringLiteral("21,0"));
  RecordingJob job;
  window.setJob(job);
  EXPECT_TRUE(window.confirm());
  EXPECT_EQ(job.prints, 1);
  EXPECT_EQ(job.proportion, 100);
  EXPECT_EQ(job.closes, 1);
  EXPECT_EQ(printerSetup.setups, 0);
  EXPECT_DOUBLE_EQ(job.printed.width, 21.0 / 2.54);
  EXPECT_EQ(window.field(PageField::Width)->text(), QStringLiteral("21.0"));
  const Lines lines = ReadLinesOrDefaults(file);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "8");
  EXPECT_EQ(lines[1], "21.0");

  // An invalid number: nothing is written, nothing runs, the window stays for correction.
  window.field(PageField::Top)->setText(QStringLiteral("два"));
  EXPECT_FALSE(window.confirm());
  EXPECT_EQ(job.prints, 1);
  // The whole file is compared, so a partial write of the fields that were still valid would show
  // too.
  EXPECT_EQ(ReadLinesOrDefaults(file), lines);
}

// PAGE that cannot be written (a folder stands in its place, as a full disk refuses the
// write): the print goes on with the values shown, and the file is named once.
TEST(PageSetupWindow, APageFileThatCannotBeWrittenIsNamedOnceAndThePrintGoesOn) {
  TestApplication application;
  // Registers itself for the length of the test and clears the pointer in its destructor, so no
  // later message reaches a destroyed object.
  struct Recording : MessagePresenter {
    Recording() { SetMessagePresenter(this); }
    ~Recording() override { SetMessagePresenter(nullptr); }
    void inform(QWidget*, const QString& text) override { shown << text; }
    QStringList shown;
  } messages;
  testsupport::TemporaryProgramFolder folder;
  const fs::path file = ProgramFolder::path("PAGE");
  FolderOptionFiles files;
  fs::create_directory(file);
  CountingPrinterSetup printerSetup;
  PageSetupWindow window(printerSetup);
  window.setOptionFiles(files);
  window.loadPageFile();
  RecordingJob job;
  window.setJob(job);
  EXPECT_TRUE(window.confirm());  // the write at "ОК" and the one at closing
  EXPECT_EQ(job.prints, 1);
  // Both writes fail, but the second must stay silent: the list is not cleared in between.
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_EQ(messages.shown[0], QStringLiteral("Не удалось записать файл настроек «PAGE»: диск заполнен или папка "
                                              "закрыта для записи. Параметры страницы действуют до закрытия программы."));
}

TEST(PageSetupWindow, CancelStoresValidEditsButNotInvalidTextsNorTheValuesInForce) {
  TestApplication application;
  testsupport::TemporaryProgramFolder folder;
  const fs::path file = ProgramFolder::path("PAGE");
  FolderOptionFiles files;
  // Paper "other", 20 × 25 with four margins of 1, in centimetres, at a proportion of 150.
  ASSERT_TRUE(WriteLines(file, {"8", "20", "25", "1", "1", "1", "1", "0", "150", "0", "0"}));
  CountingPrinterSetup printerSetup;
  PageSetupWindow window(printerSetup);
  window.setOptionFiles(files);
  window.loadPageFile();
  // Puts the file's values in force, a height of 25 / 2.54 inches. The second load then starts a
  // new round of edits that "Cancel" can end.
  ASSERT_TRUE(window.confirm());
  const PageValues inForce = window.pageValuesInForce();
  window.loadPageFile();
  window.field(PageField::Height)->setText(QStringLiteral("30"));
  window.field(PageField::Left)->setText(QStringLiteral("abc"));
  window.cancelButton()->click();
  const Lines lines = ReadLinesOrDefaults(file);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[2], "30");  // the edit is kept
  EXPECT_EQ(lines[5], "1");   // the invalid text is not
  EXPECT_EQ(lines[8], "150");
  // PAGE now holds 30, yet printing still goes by the 25 confirmed earlier: cancelled edits wait
  // for the next load.
  EXPECT_DOUBLE_EQ(window.pageValuesInForce().height, inForce.height);
}

TEST(PageSetupWindow, SizeFieldsFollowPaperAndUnitsButNotOther) {
  TestApplication application;
  CountingPrinterSetup printerSetup;
  PageSetupWindow window(printerSetup);
  // 8.5 inches × 2.54 gives the 21.59 shown while the units are centimetres.
  window.paperGroup()->button(0)->click();  // Letter
  EXPECT_EQ(window.field(PageField::Width)->text(), QStringLiteral("21.59"));
  window.unitsGroup()->button(1)->click();  // inches
  EXPECT_EQ(window.field(PageField::Width)->text(), QStringLiteral("8.5"));
  EXPECT_EQ(window.field(PageField::Height)->text(), QStringLiteral("11"));
  window.paperGroup()->button(kPaperOther)->click();
  window.field(PageField::Width)->setText(QStringLiteral("7"));
  // Nothing is converted for "other": the typed 7 stays 7, first as inches and now as centimetres.
  window.unitsGroup()->button(0)->click();
  EXPECT_EQ(window.field(PageField::Width)->text(), QStringLiteral("7"));
  EXPECT_EQ(window.field(PageField::Width)->maxLength(), 6);
}

// The PDF's page boxes ("/MediaBox [0 0 w h]") in points.
QList<QSizeF> pdfPages(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  // Latin-1 turns every byte into one character, so the binary streams in the PDF cannot break the
  // search.
  const QString text = QString::fromLatin1(f.readAll());
  QList<QSizeF> pages;
  QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
  for (auto it = box.globalMatch(text); it.hasNext();) {
    auto m = it.next();
    pages << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
  }
  return pages;
}

TEST(PagePrinting, TheFixtureChartPrintsToOnePdfPageOfThePaper) {
  TestApplication application;
  QTemporaryDir dir;
  const QString pdf = dir.path() + QStringLiteral("/chart.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  PageValues page;  // A4, 2 cm margins
  // The root is shared by all tests. It is put back right after printing, before the first ASSERT
  // that could leave the test early.
  const fs::path previous = ProgramFolder::root();
  ProgramFolder::setRoot(fs::path(VELMORA_SOURCE_DIR) / "data");
  DrawingState state;
  state.geometry.rotation = test::kFixtureAscendant;
  const int pictureWidth = state.geometry.centreX + state.geometry.ringOuter + 264;
  const PrintPlacement placement =
      FitPictureOnPage(page, 100, printer.logicalDpiX(), printer.logicalDpiY(), pictureWidth, 1400);
  // The drawing takes its scale and offsets from the state, so the placement has to be in it
  // before PrintPages calls back.
  state.printScale = placement.scale;
  state.printProportion = placement.proportion;
  state.printOffsetX = placement.offsetX;
  state.printOffsetY = placement.offsetY;
  state.requestedTarget = kTargetPrinter;
  QRect drawn;
  // One page and an empty page chooser: nothing is asked. The result is the failure text, empty on
  // success.
  const Utf8Text failure = PrintPages(printer, page, 1, {}, [&](QPainter& painter, int) {
    QPainterSink sink(painter);
    DrawingPrimitives draw(state);
    // The sink is registered under the same target that the state requests; the two must agree for
    // the wheel to reach this painter.
    draw.setSink(kTargetPrinter, &sink);
    EXPECT_TRUE(DrawSingleWheelUnguarded(draw, state, test::FixtureWheelInputs()).drawn);
    drawn = painter.viewport();
  });
  ProgramFolder::setRoot(previous);
  EXPECT_EQ(failure, "");
  const QList<QSizeF> pages = pdfPages(pdf);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_NEAR(pages[0].width(), 595.3, 1.0);  // A4 in points
  EXPECT_NEAR(pages[0].height(), 841.9, 1.0);
  // The wheel fills the printable width: its scale takes the picture's width to it.
  EXPECT_NEAR(placement.scale * pictureWidth, printer.logicalDpiX() * page.printableWidth(), 1.0);
  // The page box would be right for a blank sheet too; the size of the file shows that a drawing
  // is in it.
  EXPECT_GT(QFileInfo(pdf).size(), 10000);
}

TEST(PagePrinting, SeveralPagesAreConfirmedOneByOneAndCancelStopsTheRest) {
  TestApplication application;
  QTemporaryDir dir;
  struct Run {
    std::vector<std::pair<int, int>> offered;
    std::vector<int> printed;
    int pdfPages = 0;
  };
  // stopAt is the page at which the chooser answers 0, which cancels. Pages count from 1, so
  // run(0) never cancels.
  auto run = [&](int stopAt) {
    Run r;
    const QString pdf = dir.path() + QStringLiteral("/p%1.pdf").arg(stopAt);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const Utf8Text failure = PrintPages(
        printer, PageValues{}, 3,
        [&](int page, int count) {
          r.offered.push_back({page, count});
          return page == stopAt ? 0 : page;
        },
        [&](QPainter& painter, int page) {
          r.printed.push_back(page);
          painter.drawText(100, 100, QString::number(page));
        });
    EXPECT_EQ(failure, "");
    // A run cancelled at its first page may leave no file, and pdfPages expects one it can open.
    // The printer still exists here, so PrintPages must have finished the document itself.
    if (QFileInfo::exists(pdf)) r.pdfPages = static_cast<int>(pdfPages(pdf).size());
    return r;
  };
  const Run all = run(0);
  EXPECT_EQ(all.offered, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
  EXPECT_EQ(all.printed, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(all.pdfPages, 3);
  const Run stopped = run(2);
  EXPECT_EQ(stopped.printed, (std::vector<int>{1}));
  // One page, not two: the cancelled page must not leave a blank sheet behind.
  EXPECT_EQ(stopped.pdfPages, 1);
  const Run none = run(1);
  EXPECT_TRUE(none.printed.empty());
}

TEST(PagePrinting, ThePageChoiceOffersThePageOfTheCount) {
  TestApplication application;
  PageChoiceWindow window;
  window.offer(2, 3);
  EXPECT_EQ(window.countLabel()->text(), QStringLiteral("из 3"));
  EXPECT_EQ(window.chosenPage(), 2);
  EXPECT_EQ(window.pageEdit()->maximum(), 3);
}

TEST(SheetPrinting, AWindowPrintsItsPagesThroughTheSharedPageSetup) {
  TestApplication application;
  PageSetupService service;  // the page setup the request prints through
  QTemporaryDir dir;
  const fs::path previous = ProgramFolder::root();
  ProgramFolder::setRoot(dir.path().toStdString());
  SheetPrintRequest request;
  request.pictureWidth = 800;
  // At the full printable height of 10.12 inches the picture is 10.12 × 800 / 1400 = 5.78 wide,
  // within the 6.69 available.
  request.pictureHeight = 1400;
  request.pageCount = 3;
  request.choosePage = [](int page, int) { return page; };
  std::vector<int> pages;
  std::vector<double> scales;
  request.drawPage = [&](QPainter& painter, int page, const PrintPlacement& placement) {
    pages.push_back(page);
    scales.push_back(placement.scale);
    painter.drawRect(placement.offsetX, placement.offsetY, static_cast<int>(800 * placement.scale),
                     static_cast<int>(1400 * placement.scale * placement.proportion));
  };
  int closes = 0;
  request.afterClose = [&] { ++closes; };
  // The refused call must neither draw nor report a close: the page list and the count of closes
  // checked at the end would include its traces.
  EXPECT_FALSE(ShowPageSetupAndPrint(service, request));  // no page setup yet

  CountingPrinterSetup printerSetup;
  PageSetupWindow window(printerSetup);
  FolderOptionFiles files;  // the owner of PAGE, as the main window hands its own
  window.setOptionFiles(files);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = dir.path() + QStringLiteral("/sheet.pdf");
  printer.setOutputFileName(pdf);
  // The service holds only addresses, so the window and the printer have to live through the call
  // below.
  service = {&window, &printer};
  // Queued before the call because the call does not return until the window is done; the timer
  // fires in the event loop that runs meanwhile and presses "ОК".
  QTimer::singleShot(0, [&] { window.confirm(); });
  EXPECT_TRUE(ShowPageSetupAndPrint(service, request));
  ProgramFolder::setRoot(previous);
  EXPECT_EQ(pages, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(pdfPages(pdf).size(), 3);
  ASSERT_FALSE(scales.empty());
  // A4 with 2 cm margins: the height limits a picture of 800 × 1400.
  EXPECT_NEAR(scales[0] * 1400, printer.logicalDpiY() * PageValues{}.printableHeight(), 1.0);
  // The root is already restored, so PAGE is looked for by the temporary folder's own path.
  EXPECT_TRUE(fs::exists(fs::path(dir.path().toStdString()) / "PAGE"));
}

}  // namespace
}  // namespace vm
