// The long-term table as the main window wires it to its run: a finished run is shown and
// can be highlighted, printed and saved; a run that starts takes the table down, and a
// cancelled one leaves it empty, so its unfinished work files are never drawn, printed or
// saved as a forecast.
#include "app/chartdatawindowset.h"
#include "app/longtermwindowset.h"
#include "app/mainwindow.h"
#include "app/modestate.h"
#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"
#include "core/words.h"
#include "forecast/longterm/longtermfiles.h"
#include "forecast/longterm/longtermstate.h"
#include "forecast/longterm/ui/longtermcontroller.h"
#include "forecast/longterm/ui/longtermdialog.h"
#include "forecast/longterm/ui/longtermtablewindow.h"
#include "drawing/pictureexport.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/app/programstatescopes.h"
#include "tests/app/shippedfolder.h"
#include "tests/app/testapplication.h"
#include "tests/support/programfolder.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

class LongTermTableRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::SharedTestApplication();
    ASSERT_TRUE(dir.isValid());
    testsupport::PrepareShippedFolderPastStartup(dir, *state.mode);
    line = FormatArchiveLine(
        testsupport::BirthRecord("Петров Сергей", {12, 3, 1975, 2, 40, 0}, {55, 2, 82, 55}, "Новосибирск", "0123", RecordKind::Man));
    ASSERT_TRUE(WriteLines(ArchivePath(), {line}));
  }

  // Starts a run of the period from January of `from` to December of `to`.
  void start(LongTermForecastController& run, int from, int to) {
    run.prepareDialog("0123", line);
    run.dialog().setPeriod(1, from, 12, to);
    ASSERT_TRUE(run.apply());
  }
  int monthHeads(const Lines& result) {
    int heads = 0;
    for (const std::string& l : result) heads += l.size() == 7 && l[2] == '.';
    return heads;
  }

  testsupport::ProgramStateScopes state;
  QTemporaryDir dir;
  std::string line;
};

TEST_F(LongTermTableRunTest, ACancelledRunLeavesNoForecastToDrawPrintOrSave) {
  MainWindow window;
  LongTermForecastController& run = window.longTerm().controller();
  LongTermTableWindow& table = window.longTerm().table();

  start(run, 2020, 2020);
  run.finishRunNow();
  ASSERT_TRUE(table.holdsForecast());
  EXPECT_EQ(monthHeads(table.readInputs().result), 12);
  const fs::path first = ProgramFolder::path("first.bmp");
  EXPECT_EQ(table.exportTo(first, PictureFormat::Bitmap), "");
  EXPECT_TRUE(fs::exists(first));

  // A second run for two years, cancelled after its arcs and three months.
  start(run, 2021, 2022);
  EXPECT_FALSE(table.holdsForecast());
  run.runSteps(4);
  EXPECT_EQ(monthHeads(ReadLinesOrDefaults(ForecastResultPath())), 3);
  run.cancelRun();
  EXPECT_FALSE(run.running());

  // Highlighting, printing and saving find nothing to draw.
  table.setTheme(2);
  EXPECT_TRUE(table.layout().cells.empty());
  EXPECT_TRUE(table.readInputs().result.empty());
  const fs::path partial = ProgramFolder::path("partial.bmp");
  EXPECT_NE(table.exportTo(partial, PictureFormat::Bitmap), "");
  EXPECT_FALSE(fs::exists(partial));
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(ProgramFolder::path("partial.pdf").string()));
  EXPECT_NE(table.print(printer, PageValues{}, 100, {}), "");
  EXPECT_FALSE(fs::exists(ProgramFolder::path("partial.pdf")));

  // The next finished run is shown again, whole.
  start(run, 2021, 2022);
  run.finishRunNow();
  ASSERT_TRUE(table.holdsForecast());
  EXPECT_EQ(monthHeads(table.readInputs().result), 24);
  EXPECT_FALSE(table.layout().cells.empty());
}

}  // namespace
}  // namespace vm
