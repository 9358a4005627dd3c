/*
 * Runs the forecast table window over copies of the golden work files and checks its drawing,
 * picture export, printing, keys and mouse. The fixture fills a temporary folder and the forecast
 * state before it builds the window, and each test calls showForecast first, which reads the files
 * and lays out the sheet. Layout, pictures and printed pages are then read from the window itself.
 * Commands that belong to the main program go to a shell that only records them.
 */
#include "core/cp1251.h"
#include "core/optionfiles.h"
#include "forecast/longterm/longtermfiles.h"
#include "forecast/longterm/ui/longtermtablewindow.h"
#include "tests/forecast/longterm/longtermfixture.h"
#include "tests/support/widgettest.h"

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QPrinter>
#include <vector>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vm {
namespace {

namespace fs = std::filesystem;

class LongTermTableWindowTest : public fixture::LongTermFolderTest {
 protected:
  // The order matters: the application before any widget, the folder before the copies, and the
  // options on disk before the window that is given them. copy_file makes no missing folders, so
  // DOLUT is created first.
  void SetUp() override {
    testsupport::WidgetApplication();
    LongTermFolderTest::SetUp();
    const fs::path golden = fs::path(VELMORA_SOURCE_DIR) / "tests/forecast/longterm/golden";
    fs::create_directories(root_ / "DOLUT");
    fs::copy_file(golden / "DOLP", ForecastResultPath());
    fs::copy_file(golden / "PRED", ArcsBeforePath());
    fs::copy_file(golden / "POSLE", ArcsAfterPath());
    // All three techniques are ticked, which gives the widest extra columns: 74 + 74 + 182 = 330.
    LongTermOptions options;
    options[LongTermOption::DegreeDirections] = true;
    options[LongTermOption::SolarArcDirections] = true;
    options[LongTermOption::Profections] = true;
    ASSERT_TRUE(WriteLongTermOptions(folderOptions, options));
    LongTermForecastState& s = shell.state;
    s.chartName = Ru("Иванова Анна");
    s.sex = SexOf(RecordKind::OlderWoman);
    // November 2012 to March 2013, the period that the export file name must repeat.
    s.period = LongTermPeriod{11, 2012, 3, 2013};
    window = std::make_unique<LongTermTableWindow>(shell, folderOptions);
  }
  // The window is destroyed before the folder and the shell it works with.
  void TearDown() override {
    window.reset();
    LongTermFolderTest::TearDown();
  }
  // Records the right clicks and the archived-file commands.
  struct RecordingShell : LongTermTableShell {
    void choosePeriod() override {}
    void chooseChart() override {}
    void openSaved() override {}
    void openHelpTopic(const Utf8Text&) override {}
    void openSavedFile(const QString&) override {}
    void openArchivedFiles(PictureFormat f) override { archived.push_back(f); }
    // Keeps just the kind of the cell, which is enough to tell a hit from a click on nothing.
    void readCell(const LongTermSheetCell& cell) override { kinds.push_back(cell.kind); }
    ChartSettings chartSettings() const override { return ChartSettings{}; }
    // The forecast the work files hold, passed as the shell passes the program's own.
    const LongTermForecastState& forecastState() const override { return state; }
    LongTermForecastState state;
    std::vector<char> kinds;
    std::vector<PictureFormat> archived;
  } shell;
  FolderOptionFiles folderOptions;  // CONT-L as the folder holds it
  std::unique_ptr<LongTermTableWindow> window;
};

TEST_F(LongTermTableWindowTest, DrawsTheWorkFilesAndExportsPictures) {
  window->showForecast();
  const LongTermSheetLayout& layout = window->layout();
  EXPECT_EQ(layout.columns.extra(), 330);  // all three options ticked
  EXPECT_GT(layout.drawnHeight, 600);
  EXPECT_GE(window->sheetImage().height(), layout.imageHeight);
  // The flag asks for the clipboard form, which ends at the drawn height; the file form is 10
  // units taller.
  const QImage file = window->picture(false), clip = window->picture(true);
  EXPECT_EQ(file.width(), 330 + 630);
  EXPECT_EQ(file.height(), layout.drawnHeight + 10);
  EXPECT_EQ(clip.height(), layout.drawnHeight);
  EXPECT_EQ(window->exportFileName(PictureFormat::Bitmap),
            QStringLiteral("Иванова Анна - 11.2012 - 03.2013.bmp"));
  for (PictureFormat format : {PictureFormat::Bitmap, PictureFormat::Jpeg, PictureFormat::WordDocument}) {
    const fs::path path = root_ / (std::string("table.") + PictureExtension(format));
    // Must stop on failure, because file_size throws when the file does not exist.
    ASSERT_EQ(window->exportTo(path, format), "") << PictureExtension(format);
    EXPECT_GT(fs::file_size(path), 1000u) << PictureExtension(format);
  }
  QFile doc(QString::fromStdString((root_ / "table.doc").string()));
  ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
  // pngblip is the RTF keyword for an embedded PNG, so the Word document is RTF text with the
  // table as a picture.
  EXPECT_TRUE(doc.readAll().contains("pngblip"));
}

TEST_F(LongTermTableWindowTest, PrintsBandsToPdf) {
  window->showForecast();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = QString::fromStdString((root_ / "table.pdf").string());
  printer.setOutputFileName(pdf);
  PageValues a4;  // A4 landscape, margins of 2 cm
  // Swapping the sides turns the default portrait sheet into landscape.
  std::swap(a4.width, a4.height);
  const int pages = window->printedPageCount(printer, a4, 100);
  EXPECT_GE(pages, 2) << "the table is taller than one sheet of paper";
  std::vector<int> asked;
  // The callback gets the page about to be printed and the page count, and returns the page to
  // print. Returning its argument prints them all, so it must be asked exactly once for each page.
  const Utf8Text failure = window->print(printer, a4, 100, [&](int page, int count) {
    asked.push_back(page);
    EXPECT_EQ(count, pages);
    return page;  // every page in turn
  });
  EXPECT_EQ(failure, "");
  EXPECT_EQ(static_cast<int>(asked.size()), pages);
  EXPECT_GT(QFile(pdf).size(), 2000);
}

TEST_F(LongTermTableWindowTest, ThemesKeysAndMissingFiles) {
  // Kept lower than the table, which is over 600 units high, so that End has somewhere to scroll;
  // with no scroll range the checks on End and Home would pass without proving anything.
  window->resize(900, 500);
  window->showForecast();
  window->setTheme(4);
  EXPECT_EQ(window->theme(), 4);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // sendEvent delivers at once, so the result can be checked on the next line. With a theme set,
  // Escape clears the theme.
  QCoreApplication::sendEvent(window.get(), &esc);
  EXPECT_EQ(window->theme(), 0);
  QScrollBar* v = window->findChild<QScrollArea*>()->verticalScrollBar();
  QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
  QCoreApplication::sendEvent(window.get(), &end);
  EXPECT_EQ(v->value(), v->maximum());
  QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
  QCoreApplication::sendEvent(window.get(), &home);
  EXPECT_EQ(v->value(), 0);
  // Work files gone: an empty table, no failure.
  fs::remove(ForecastResultPath());
  fs::remove_all(root_ / "DOLUT");
  window->showForecast();
  EXPECT_GT(window->layout().drawnHeight, 0);
  window->close();
}

}  // namespace
}  // namespace vm

namespace vm {
namespace {

TEST_F(LongTermTableWindowTest, RightClicksAndArchivedFilesGoToTheShell) {
  const std::vector<char>& kinds = shell.kinds;
  const std::vector<PictureFormat>& archived = shell.archived;
  LongTermTableWindow& table = *window;
  table.showForecast();
  const LongTermSheetLayout& layout = table.layout();
  // back() on an empty list is undefined, so the test stops here if nothing was laid out.
  ASSERT_FALSE(layout.cells.empty());
  const LongTermSheetCell& cell = layout.cells.back();
  // The middle of the cell is used because a click on a border counts as no cell.
  table.rightClickAt((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  // A click outside the sheet still reaches the shell, with kind '0'.
  table.rightClickAt(-50, -50);
  EXPECT_EQ(kinds, (std::vector<char>{cell.kind, '0'}));
  // The actions are found by the start of their text and triggered in the order Qt lists them, so
  // the check below fixes their order as well as the format each one passes.
  for (QAction* a : table.findChildren<QAction*>())
    if (a->text().startsWith(QStringLiteral("формат "))) a->trigger();
  EXPECT_EQ(archived, (std::vector<PictureFormat>{PictureFormat::Bitmap, PictureFormat::Jpeg,
                                                  PictureFormat::WordDocument}));
}

}  // namespace
}  // namespace vm
