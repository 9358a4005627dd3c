/*
 * Drives the date dialog and the daily forecast window together over a temporary program folder
 * that holds one chart. The fixture plays the shell of both, so their questions, messages and
 * readings land in its fields. Applying the dialog stores the options and fills the shared state;
 * if the place of the return is known it raises startFlag, and the window's timer takes the
 * request, runs the forecast and lowers the flag. If the place is unknown, the question comes only
 * after the dialog has closed. Such results arrive through the event loop, so the tests wait for
 * them.
 */
#include "chart/settingsloaders.h"
#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/statescope.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "forecast/daily/dailystate.h"
#include "forecast/daily/forecastdate.h"
#include "forecast/daily/ui/dailyforecastwindow.h"
#include "forecast/daily/ui/forecastdatedialog.h"
#include "tests/support/widgettest.h"
#include "tests/support/programfolder.h"
#include "tests/support/wait.h"
#include "drawing/ui/sheetprinting.h"

#include <algorithm>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/moonevents.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// A program folder with one chart (Novosibirsk, id "0042") and the shipped orbs.
class DailyWindowsTest : public ::testing::Test, public ForecastDateShell, public DailyForecastShell {
 protected:
  void SetUp() override {
    // Qt needs its application object before the first widget is built, so this comes ahead of
    // everything else.
    testsupport::WidgetApplication();
    ASSERT_TRUE(programFolder.valid());
    folder = programFolder.root();
    const ChartData c = testsupport::BirthRecord("Иван Петров", {10, 5, 1985, 3, 20, 0}, {55, 2, 82, 56}, "Новосибирск", "0042", RecordKind::Man);
    // The archive has to be in place before a test prepares a dialog, since the chart is looked up
    // there by its id. No place is kept in DNF here; the tests that need one write it themselves.
    ASSERT_TRUE(WriteLines(ArchivePath(folder), {FormatArchiveLine(c)}));
    programFolder.copyShipped({"XZ", "Z", "ZR"});
  }
  // Destroys the widgets while the whole fixture is still alive. Members go in reverse order of
  // declaration, so without this messages would be gone before the window whose timer may report
  // to it.
  void TearDown() override {
    window.reset();
    dialog.reset();
  }
  DailyForecastState& state() { return *dailyState; }

  void makeDialog() {
    dialog = std::make_unique<ForecastDateDialog>(static_cast<ForecastDateShell&>(*this), *dailyState, optionFiles);
  }
  void makeWindow() {
    window = std::make_unique<DailyForecastWindow>(static_cast<DailyForecastShell&>(*this), *dailyState, optionFiles);
  }

  // The date dialog's shell: a fixed present, the place questions and hand-overs recorded.
  DailyMoment now() const override { return DailyMoment{14, 12, 2026, 6, 0, 0}; }
  void openTransitOrbs() override {}
  // Only records the question. The tests wait on asked, because the call comes after apply() has
  // returned.
  void askPlace(const std::string& caption, const std::string& question,
                const std::optional<std::string>& line) override {
    asked = true;
    askedCaption = caption, askedQuestion = question, askedLine = line;
  }
  // With neither a chosen nor an actual place on offer, a place kept in DNF is what spares the
  // user the question.
  std::optional<EarthPlace> placeChosenFor(const std::string&) const override { return std::nullopt; }
  std::optional<EarthPlace> actualPlace() const override { return std::nullopt; }
  void takeLunarReturn(const DailyForecastState& chart, const DailyMoment& m) override {
    lunarName = chart.chartName;
    lunarReturn = m;
  }
  // Read from a field so that one test can switch the kind of moving chart between two calls of
  // prepareForMovingChart.
  char movingChartKind() const override { return movingKind; }
  void applyMovingMoment(const DailyMoment& m) override { movedTo = m; }
  // Refusals of the dialog are collected here in shown, while a failed run of the window is
  // reported through messages; the tests look at the two lists separately.
  void showMessage(const QString& text) override { shown << text; }
  // The window's shell: the readings recorded, polar house system Zariel.
  void chooseChart() override {}
  void chooseDate() override {}
  bool openMonthForecast() override { return false; }
  void print() override {}
  void openHelpTopic(const Utf8Text&) override {}
  void openFile(const QString&) override {}
  void openSavedFile(const QString&) override {}
  void showReading(const QStringList& lines, const std::string&) override { reading = lines; }
  void closeReader() override {}
  HouseSystem polarHouseSystem() const override { return HouseSystem::Zariel; }
  const Lines& settingsLines(const std::string& name) const override { return ReadSettingsFileMended(name); }
  ChartSettings chartSettings() const override { return ChartSettings{}; }

  StateScope<DailyForecastState> dailyState;  // the state the dialog fills and the window reads
  // What the program's accessor answers meanwhile: never the state handed in, so a window
  // that reached past its state for the program's one would miss the test's chart.
  StateScope<DailyForecastState> programDailyState;
  // Declared before optionFiles, so the folder exists when the option files are built and outlasts
  // them.
  testsupport::TemporaryProgramFolder programFolder;
  FolderOptionFiles optionFiles;  // HOUSES and CONT-D as the folder holds them
  fs::path folder;
  std::unique_ptr<ForecastDateDialog> dialog;
  std::unique_ptr<DailyForecastWindow> window;
  testsupport::RecordingMessages messages;
  bool asked = false;
  std::string askedCaption, askedQuestion, lunarName;
  std::optional<std::string> askedLine;
  std::optional<DailyMoment> movedTo, lunarReturn;
  char movingKind = 'N';
  QStringList shown, reading;
};

TEST_F(DailyWindowsTest, ApplyStoresTheOptionsAndAsksThePlaceOfTheReturn) {
  makeDialog();
  dialog->prepareForChart(ForecastDateMode::DailyForecast, "0042", Ru("Иван Петров"));
  EXPECT_EQ(dialog->houseSystemList(1)->currentText(), QStringLiteral("Плацидус"));  // no HOUSES yet
  dialog->houseSystemList(1)->setCurrentIndex(2);                                    // "Региомонтан"
  // Boxes and lists are numbered from 0: box 3 becomes the fourth line of CONT-D, and list 1 the
  // second line of HOUSES.
  dialog->optionBox(3)->setChecked(true);
  ASSERT_TRUE(dialog->apply());
  // The file gets a line for each of the four lists, not just the changed one, so the other three
  // keep "Плацидус".
  EXPECT_EQ(ReadLinesOrDefaults(folder / "HOUSES"),
            (Lines{Ru("Плацидус"), Ru("Региомонтан"), Ru("Плацидус"), Ru("Плацидус")}));
  EXPECT_EQ(ReadLinesOrDefaults(folder / "CONT-D"), (Lines{"0", "0", "0", "1"}));
  EXPECT_EQ(state().forecastMoment.day, 14);
  EXPECT_EQ(state().returnMoment.year, 2026);
  EXPECT_EQ(state().chartName, Ru("Иван Петров"));
  // The forecast must not start yet, as the place of the return is still unknown.
  EXPECT_FALSE(state().startFlag);
  // The chooser opens once the dialog has closed.
  ASSERT_TRUE(testsupport::WaitUntil([this] { return asked; }, 5000));
  EXPECT_EQ(Utf8FromCp1251(askedCaption).utf8(), "Иван Петров - Прогноз на день");
  EXPECT_NE(Utf8FromCp1251(askedQuestion).utf8().find("Укажите местоположение владельца гороскопа «Иван Петров» на "), std::string::npos);
  ASSERT_TRUE(askedLine.has_value());
  // The offset 43 counts UTF-8 bytes, in which a Cyrillic letter takes two, so it is no character
  // column. What follows it are the coordinates of the birth record, offered with the question.
  EXPECT_EQ(Utf8FromCp1251(*askedLine).utf8().substr(43), "55°02'с   082°56'в");
}

// Without a readable archive the date dialog's lunar month and the window's readings say
// why, instead of showing nothing or reading the chart the windows held before.
TEST_F(DailyWindowsTest, WithoutTheArchiveTheWindowsSayWhyAndReadNoOtherChart) {
  makeDialog();
  makeWindow();
  // The state already holds a chart under the same id but with another name and birth date. A
  // reading that fell back on it would show, because the result must be empty and the name must
  // stay "Прежний".
  state().chartId = "0042";
  state().chartName = Ru("Прежний");
  state().birthMoment = {1, 1, 1950, 12, 0, 0};
  // Removed only after both windows are built, so the failure has to be noticed when the archive
  // is read.
  ASSERT_TRUE(fs::remove(ArchivePath(folder)));
  dialog->prepareForChart(ForecastDateMode::LunarReturn, "0042", Ru("Иван Петров"));
  EXPECT_EQ(Utf8FromCp1251(dialog->lunarMonthText()).utf8(), "Файл архива карт DataBase.dat не найден.");
  DailyPageCell name;
  // The kind 'I' is the owner's name, whose reading is the birth data and therefore needs the
  // archive.
  name.kind = 'I';
  std::string file, problem;
  EXPECT_TRUE(window->readingOf(name, file, problem).empty());
  EXPECT_EQ(Utf8FromCp1251(problem).utf8(), "Файл архива карт DataBase.dat не найден.");
  EXPECT_EQ(state().chartName, Ru("Прежний"));
}

TEST_F(DailyWindowsTest, RefusedInputChangesNothing) {
  makeDialog();
  dialog->prepareForChart(ForecastDateMode::DailyForecast, "0042", Ru("Иван Петров"));
  // The year 0 lies just below the accepted range of 1 to 3000.
  dialog->yearField()->setEditText(QStringLiteral("0"));
  EXPECT_FALSE(dialog->apply());
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].contains(QStringLiteral("на период с 1 по 3000 гг.")));
  // The refused year is cleared from the field, so it has to be typed anew.
  EXPECT_TRUE(dialog->yearField()->currentText().isEmpty());
  // The input is checked before anything is written: a refused date leaves no option file behind.
  EXPECT_FALSE(fs::exists(folder / "HOUSES"));

  // Preparing again also restores a valid date. Otherwise the year cleared above would be refused
  // first and the missing chart never reached.
  dialog->prepareForChart(ForecastDateMode::DailyForecast, "0999", Ru("Нет такой"));
  EXPECT_FALSE(dialog->apply());
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[1].contains(QStringLiteral("В архиве нет карты с номером 0999")));
  // The year is still the 0 of a fresh state, so neither refusal has stored a moment.
  EXPECT_EQ(state().forecastMoment.year, 0);
}

TEST_F(DailyWindowsTest, AKeptPlaceStartsTheRunAndTheWindowDrawsTheDay) {
  ReturnPlaceLine kept;
  // The kept year has to fit the year of the return, which for the fixed present of 14.12.2026 is
  // 2026. The place is given as degrees and minutes of latitude, then of longitude.
  kept.year = 2026;
  kept.place = {55, 45, 37, 37};
  kept.lunarDay = LunarDaySource::ReturnPlace;
  ASSERT_TRUE(WriteLines(folder / "DNF", {FormatReturnPlaceLine(kept)}));
  makeDialog();
  makeWindow();
  dialog->prepareForChart(ForecastDateMode::DailyForecast, "0042", Ru("Иван Петров"));
  dialog->optionBox(0)->setChecked(true);
  ASSERT_TRUE(dialog->apply());
  // The timer cannot fire until the event loop runs, so the flag is still up right after apply().
  EXPECT_TRUE(state().startFlag);
  EXPECT_EQ(state().returnPlace.latDeg, 55);
  // The birth place also lies at 55 degrees of latitude, so it is this value, 37 and not 56, that
  // shows the kept place was taken.
  EXPECT_EQ(state().returnPlace.lonMin, 37);
  // The window's timer takes the request.
  ASSERT_TRUE(testsupport::WaitUntil([this] { return !state().startFlag && !window->pageImage().isNull(); }, 10000));
  EXPECT_FALSE(asked);
  // The files a finished run leaves in the program folder.
  for (const char* name : {"NDUG", "NDUGPR", "SDUG", "SDUGPR", "TRAN", "TRANV"})
    EXPECT_TRUE(fs::exists(folder / name)) << name;
  EXPECT_TRUE(messages.shown.isEmpty());
  EXPECT_GT(window->layout().cells.size(), 13u);  // lines besides the name and the elements
  EXPECT_EQ(window->pageImage().width(), kDailyScreenWidth);
  // The width of the page is fixed, but its height follows the number of lines laid out, so the
  // tests take it from the layout.
  EXPECT_EQ(window->pageImage().height(), window->layout().pageHeight);

  // Highlighting, and Esc to cancel it.
  window->setLifeArea(3);
  EXPECT_EQ(window->lifeArea(), 3);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // sendEvent delivers the key before it returns, so the result can be checked without waiting.
  QApplication::sendEvent(window.get(), &esc);
  EXPECT_EQ(window->lifeArea(), 0);

  // A right click on the owner's name reads the birth data.
  window->rightClickAt(300, 20);
  ASSERT_FALSE(reading.isEmpty());
  EXPECT_TRUE(reading.join(QLatin1Char('\n')).contains(QStringLiteral("Время рождения:  10.05.1985  3:20:00 GMT")));
  // Emptied so that the click on empty space below can be seen to add nothing.
  reading.clear();
  window->rightClickAt(5, 5);  // empty space reads nothing
  EXPECT_TRUE(reading.isEmpty());

  // A picture of the page, under the name the save dialog proposes.
  EXPECT_EQ(window->exportFileName(PictureFormat::Jpeg), QStringLiteral("Иван Петров - 14.12.2026  6-00 GMT.jpg"));
  const fs::path bmp = folder / "page.bmp";
  // An empty string means success; otherwise it would hold the problem. The saved picture has a
  // width of its own, kDailyPictureWidth, and shares only the height with the screen page.
  EXPECT_EQ(window->exportTo(bmp, PictureFormat::Bitmap), "");
  const QImage saved(QString::fromStdString(bmp.string()));
  EXPECT_EQ(saved.width(), kDailyPictureWidth);
  EXPECT_EQ(saved.height(), window->layout().pageHeight);
}

TEST_F(DailyWindowsTest, PrintingClipboardAndKeys) {
  ReturnPlaceLine kept;
  kept.year = 2026;
  // Keeping a place for the year lets apply() finish without the question, so the forecast can be
  // run at once.
  kept.place = {55, 2, 82, 56};
  ASSERT_TRUE(WriteLines(folder / "DNF", {FormatReturnPlaceLine(kept)}));
  makeDialog();
  makeWindow();
  dialog->prepareForChart(ForecastDateMode::DailyForecast, "0042", Ru("Иван Петров"));
  for (int i = 0; i < 4; ++i) dialog->optionBox(i)->setChecked(true);
  ASSERT_TRUE(dialog->apply());
  ASSERT_TRUE(window->runForecast());
  // The forecast was run directly, so the request raised by apply() is withdrawn by hand. Left up,
  // it would make the timer run the forecast again as soon as a later step lets the event loop
  // turn.
  state().startFlag = false;

  // One sheet of paper holds the page; the print request says so.
  const SheetPrintRequest request = window->printRequest();
  EXPECT_EQ(request.pageCount, 1);
  EXPECT_EQ(request.pictureWidth, kDailyPrintWidth);
  EXPECT_EQ(request.pictureHeight, window->layout().pageHeight);
  QPrinter printer(QPrinter::HighResolution);
  // Output goes to a PDF file, so the test needs no printer.
  printer.setOutputFormat(QPrinter::PdfFormat);
  const fs::path pdf = folder / "page.pdf";
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  PageValues page;
  page.height = 5;  // a short sheet: the page is shrunk to its height
  EXPECT_EQ(PrintSheet(printer, request, page, 100), "");
  // A file of this size shows that something was drawn and not just an empty file created.
  EXPECT_GT(fs::file_size(pdf), 1000u);
  const PrintPlacement fit = FitPictureOnPage(page, 100, printer.logicalDpiX(), printer.logicalDpiY(),
                                              kDailyPrintWidth, window->layout().pageHeight, 29);
  // The left side is the printed height in dots, the right side the printable height in inches
  // times the dots per inch, with one dot of tolerance. Scale and proportion both act on the
  // height, so both belong in the product.
  EXPECT_LE(fit.scale * fit.proportion * window->layout().pageHeight,
            page.printableHeight() * printer.logicalDpiY() + 1);

  // The clipboard takes the picture of the page.
  QApplication::clipboard()->clear();
  // The clipboard was cleared just above, so an image found now can only come from this call.
  window->copyToClipboard();
  const QImage copied = QApplication::clipboard()->image();
  EXPECT_EQ(copied.width(), kDailyPictureWidth);
  EXPECT_EQ(copied.height(), window->layout().pageHeight);

  // Keys move the page; End goes to the bottom of any page.
  window->resize(820, 200);
  // The scroll bar has no range until the window is shown and laid out, hence the wait for a
  // maximum above 0. At a height of 200 the page cannot fit, so there is something to scroll.
  window->show();
  QScrollArea* area = window->findChild<QScrollArea*>();
  ASSERT_NE(area, nullptr);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return area->verticalScrollBar()->maximum() > 0; }, 10000));
  QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
  // The key is sent to the window, not to the scroll area, so it is the window that has to move
  // the page.
  QApplication::sendEvent(window.get(), &end);
  EXPECT_EQ(area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum());
  QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &home);
  EXPECT_EQ(area->verticalScrollBar()->value(), 0);
}

TEST_F(DailyWindowsTest, AFailedRunIsReportedAndNotRepeated) {
  makeWindow();
  state().chartId = "0999";
  // The request is raised by hand, without the dialog, for an id the archive lacks; the timer
  // alone must pick it up.
  state().startFlag = true;
  ASSERT_TRUE(testsupport::WaitUntil([this] { return !messages.shown.isEmpty(); }, 5000));
  EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("В архиве нет карты с номером 0999")));
  // The flag has to fall after a failure too, or each tick of the timer would start the same run
  // and report it again.
  EXPECT_FALSE(state().startFlag);
  // Gives the timer time to tick again, so that a repeated message would be counted below.
  QTest::qWait(300);
  EXPECT_EQ(messages.shown.size(), 1);
}

// The «Лунар» window names the period of the typed date: from the library's lunar return
// before it to the next return, not to the return a calendar month later.
TEST_F(DailyWindowsTest, TheLunarPeriodEndsAtTheNextReturn) {
  makeDialog();
  dialog->prepareForChart(ForecastDateMode::LunarReturn, "0042", Ru("Иван Петров"));
  dialog->show();
  dialog->dayField()->setText(QStringLiteral("10"));  // two days before a return
  dialog->yearField()->setEditText(QStringLiteral("2026"));
  dialog->hourField()->setText(QStringLiteral("12"));
  dialog->minuteField()->setText(QStringLiteral("00"));
  // A combo box signals only a change of index, and the fixed present is already in December.
  // Going through January makes sure that choosing index 11, December, is noticed and the typed
  // date read.
  dialog->monthList()->setCurrentIndex(0);
  dialog->monthList()->setCurrentIndex(11);
  // The hour is passed as a decimal: 3:20 becomes 3.333.
  const double birthJd = testsupport::JulianDayUt(10, 5, 1985, 3 + 20 / 60.0);  // chart 0042
  const double jd = testsupport::JulianDayUt(10, 12, 2026, 12);
  // The Moon returns after about 27.3 days, so 30 days on either side of the date are enough to
  // hold a return before it and one after it.
  const std::vector<double> returns = testsupport::LunarReturns(birthJd, jd - 30, jd + 30);
  // Finds the first return later than the typed moment; the one just before it opens the current
  // period.
  const auto next = std::upper_bound(returns.begin(), returns.end(), jd);
  // Both neighbours are dereferenced below, so the search must have ended inside the list and not
  // at its start.
  ASSERT_TRUE(next != returns.begin() && next != returns.end());
  // Writes a date as the label does: the month is padded to two digits and the day is not, so 8
  // January 2027 gives 8.01.2027.
  auto dateOf = [](double r) {
    int y = 0, m = 0, d = 0;
    double h = 0;
    swe_revjul(r, SE_GREG_CAL, &y, &m, &d, &h);
    return QStringLiteral("%1.%2.%3").arg(d).arg(m, 2, 10, QLatin1Char('0')).arg(y);
  };
  EXPECT_EQ(dialog->lunarMonthLabel()->text().toStdString(),
            (dateOf(*(next - 1)) + QStringLiteral("  —  ") + dateOf(*next)).toStdString());
}

TEST_F(DailyWindowsTest, LunarAndMovingModes) {
  makeDialog();
  dialog->prepareForChart(ForecastDateMode::LunarReturn, "0042", Ru("Иван Петров"));
  // The dialog is never shown here, and isVisible() would be false for any of its children.
  // isVisibleTo() asks whether the pages would appear if it were.
  EXPECT_FALSE(dialog->optionPages()->isVisibleTo(dialog.get()));
  EXPECT_FALSE(Utf8FromCp1251(dialog->lunarMonthText()).utf8().empty());
  ASSERT_TRUE(dialog->apply());
  ASSERT_TRUE(lunarReturn.has_value());
  EXPECT_EQ(lunarName, Ru("Иван Петров"));
  // The lunar return needs a place as well, so the question follows in this mode too, under its
  // own caption.
  ASSERT_TRUE(testsupport::WaitUntil([this] { return asked; }, 5000));
  EXPECT_EQ(Utf8FromCp1251(askedCaption).utf8(), "Иван Петров - Лунар");
  EXPECT_FALSE(fs::exists(folder / "HOUSES"));  // the lunar mode keeps no daily options

  // A progressed moving chart takes the date alone.
  movingKind = 'P';
  // The time 15:45 is passed in on purpose: the progressed chart must drop it and deliver hour 0,
  // while the same moment under kind 'T' must keep it.
  dialog->prepareForMovingChart({1, 2, 2030, 15, 45, 0});
  EXPECT_FALSE(dialog->hourField()->isEnabled());
  ASSERT_TRUE(dialog->apply());
  ASSERT_TRUE(movedTo.has_value());
  EXPECT_EQ(movedTo->year, 2030);
  EXPECT_EQ(movedTo->hour, 0);
  movingKind = 'T';
  // The kind is looked up when the dialog is prepared, so it has to be prepared again for the hour
  // field to come back to life.
  dialog->prepareForMovingChart({1, 2, 2030, 15, 45, 0});
  EXPECT_TRUE(dialog->hourField()->isEnabled());
  ASSERT_TRUE(dialog->apply());
  EXPECT_EQ(movedTo->hour, 15);
  EXPECT_EQ(movedTo->minute, 45);
}

TEST_F(DailyWindowsTest, DaySteppingCrossesMonthsAndYears) {
  makeDialog();
  dialog->setTypedMoment({31, 12, 2026, 6, 0, 0});
  // One day after 31.12.2026 is 1.01.2027, so day, month and year all change in a single step; the
  // step back must undo the year as well.
  dialog->stepDay(1);
  EXPECT_EQ(dialog->typedMoment().day, 1);
  EXPECT_EQ(dialog->typedMoment().month, 1);
  EXPECT_EQ(dialog->typedMoment().year, 2027);
  dialog->stepDay(-1);
  EXPECT_EQ(dialog->typedMoment().year, 2026);
  // The day 31 typed with November shows the first in the calendar.
  dialog->setTypedMoment({31, 11, 2026, 6, 0, 0});
  // November has 30 days, so the typed day gives no valid QDate, and the calendar still has to
  // show the right month.
  EXPECT_EQ(dialog->calendar()->selectedDate(), QDate(2026, 11, 1));
}

}  // namespace
}  // namespace vm
