/*
 * Shows one calculated or saved month as a drawn page and lets the user read, highlight, save,
 * copy and print it. showMonth() is where a month enters; it stores the month and calls redraw(),
 * which paints image_ and records layout_. That layout then maps right-clicks to cells and gives
 * the heights for the picture and the printer. The same DrawMonthPage call with inputs() serves
 * screen, picture and paper, so the three agree in content. Commands that need other windows go to
 * the shell.
 */
#include "forecast/month/ui/monthforecastwindow.h"

#include "chartdata/archiveread.h"
#include "ui/failureguard.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/fields.h"
#include "core/textfile.h"
#include "core/words.h"
#include "forecast/daily/dailystate.h"
#include "forecast/longterm/longtermfiles.h"
#include "forecast/month/monthcellreading.h"
#include "forecast/month/monthstate.h"
#include "chart/chartsettings.h"
#include "forecast/daily/ui/dailyforecastwindow.h"
#include "forecast/month/savedmonthlist.h"
#include "interp/interpretationtexts.h"
#include "drawing/ui/archivedfilesmenu.h"
#include "drawing/qpaintersink.h"
#include "drawing/ui/sheetsaving.h"
#include "drawing/ui/sheetscrolling.h"

#include <QApplication>
#include <QClipboard>
#include <QWheelEvent>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vm {
namespace {

// The one width for the screen image, the exported picture and the printer page.
constexpr int kPageWidth = 720;
constexpr int kPrintPageHeight = 1000;  // page units on one printer page

QString q(const std::string& cp1251) { return ToQString(cp1251); }

}  // namespace

MonthForecastWindow::MonthForecastWindow(MonthForecastShell& shell, const MonthForecastState& state,
                                         OptionFiles& options, QWidget* parent)
    : QMainWindow(parent), shell_(shell), state_(state), options_(options) {
  setWindowTitle(QStringLiteral("Прогноз на месяц"));
  auto* central = new QWidget(this);
  auto* box = new QVBoxLayout(central);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  areaLabel_ = NewLifeAreaLabel(central);
  area_ = new QScrollArea(central);
  page_ = new QLabel(area_);
  // The label and the viewport have no handlers of their own here; their mouse and wheel events
  // are picked up in eventFilter().
  page_->installEventFilter(this);
  area_->setWidget(page_);
  // The label must keep the size redraw() gives it: cell lookup takes label coordinates as page
  // coordinates, and the scroll bars need the full height.
  area_->setWidgetResizable(false);
  area_->viewport()->installEventFilter(this);
  box->addWidget(areaLabel_);
  box->addWidget(area_, 1);
  setCentralWidget(central);
  buildMenus();
  resize(kPageWidth + 40, 800);
}

void MonthForecastWindow::buildMenus() {
  QMenu* forecast = menuBar()->addMenu(QStringLiteral("Прогноз"));
  forecast->setObjectName(QStringLiteral("forecastMenu"));
  forecastMenu_ = forecast;
  forecast->addAction(QStringLiteral("Месяц..."), this, GuardedCommand(this, [this] { shell_.chooseMonth(); }));
  forecast->addAction(QStringLiteral("Имя..."), this, GuardedCommand(this, [this] { shell_.chooseChart(); }));
  forecast->addAction(QStringLiteral("Из архива..."), this,
                      GuardedCommand(this, [this] { shell_.openSavedMonths(); }));
  forecast->addAction(QStringLiteral("Интерпретация"), this, GuardedCommand(this, [this] { shell_.showThemes(); }));
  // The month is tested at the moment of the click, since the menu exists before a month has been
  // shown.
  forecast->addAction(QStringLiteral("Печать..."), this, GuardedCommand(this, [this] {
                        if (month_) shell_.print(printRequest());
                      }));
  recentSeparator_ = forecast->addSeparator();
  recentSeparator_->setVisible(false);
  // The four entries are created once and kept hidden; rememberRecent() only changes their text
  // and visibility, so the captured index stays valid.
  for (int i = 0; i < 4; ++i) {
    recent_[i] = forecast->addAction(QString(), this, GuardedCommand(this, [this, i] { openRecent(i); }));
    recent_[i]->setVisible(false);
  }
  forecast->addSeparator();
  forecast->addAction(QStringLiteral("Закрыть"), this, GuardedCommand(this, [this] { close(); }));

  buildSaveMenu();

  // This has to run in the constructor: areaChecked(), creativeChecked() and updateAreaMarks() use
  // areaMenu_ without testing it.
  areaMenu_.emplace(menuBar(), this, [this](int area) { setLifeArea(area); });

  QMenu* help = menuBar()->addMenu(QStringLiteral("Справка"));
  auto topic = [this](const Utf8Text& title) {
    // The title is captured by copy, because the returned command runs long after buildMenus() has
    // returned.
    return [this, title] {
      shell_.openHelpTopic(title);
    };
  };
  help->addAction(QStringLiteral("Астрологический прогноз на месяц"), this,
                  GuardedCommand(this, topic("Астрологический прогноз на месяц - 2")));
  help->addAction(QStringLiteral("Редактирование исходных текстов"), this,
                  GuardedCommand(this, topic("Редактирование исходных текстов")));
  help->addAction(QStringLiteral("Сохранение графики"), this, GuardedCommand(this, topic("Сохранение графики - Т")));
  help->addAction(QStringLiteral("Печать"), this, GuardedCommand(this, topic("Печать - Д")));
}

void MonthForecastWindow::buildSaveMenu() {
  AddSheetSaveMenu(menuBar(), *this);
}

void MonthForecastWindow::openArchiveFolder(PictureFormat format) {
  if (const auto chosen = ChoosePictureInArchive(this, format)) shell_.openFile(*chosen);
}

void MonthForecastWindow::openSaveHelp() { shell_.openHelpTopic("Сохранение графики - Т"); }

// Paints the page anew instead of copying image_, since the height differs: the printable part
// plus 30 units, not the whole screen image. Without a month the result is a blank white sheet.
QImage MonthForecastWindow::picture() const {
  QImage out(kPageWidth, std::max(layout_.printableHeight, 0) + 30, QImage::Format_RGB32);
  out.fill(Qt::white);
  if (!month_) return out;
  SheetDrawingState state;
  state.target = static_cast<int>(SheetTargetKind::Picture);
  // A lower limit of 16777216 lies far below the page, so the whole month falls into one band,
  // unlike the printer's bands of 1000.
  state.bandBottom = 1 << 24;
  QPainter painter(&out);
  QPainterSink sink(painter);
  SheetPrimitives draw(state);
  draw.setSink(SheetTargetKind::Picture, &sink);
  DrawMonthPage(draw, inputs());
  return out;
}

QString MonthForecastWindow::exportFileName(PictureFormat format) const {
  std::string monthName;
  // Without a month the name part stays empty and the year becomes 0, so the function can be
  // called at any time.
  if (month_) MonthName(month_->month, monthName);
  return ToQString(
      SavedFileName(chartName_ + " - " + monthName + " " + std::to_string(month_ ? month_->year : 0), PictureExtension(format)));
}

Utf8Text MonthForecastWindow::exportTo(const std::filesystem::path& path, PictureFormat format) const {
  return WritePictureFile(picture(), path, format);
}

void MonthForecastWindow::saveAs(PictureFormat format) {
  if (!month_) return;
  // The picture is handed over as a function for the saving helper to call. An empty result means
  // that no file is to be opened.
  const auto written = SaveSheetPictureAs(this, format, exportFileName(format), [this] { return picture(); });
  if (written) shell_.openSavedFile(QString::fromStdString(*written));
}

void MonthForecastWindow::copyToClipboard() const {
  if (month_) QApplication::clipboard()->setImage(picture());
}

// x and y are page coordinates and are looked up in the layout of the last redraw. A point outside
// the readable cells only takes the focus; otherwise the archive is read afresh for each click,
// and a failure at either step ends in a message instead of a reading.
void MonthForecastWindow::rightClickAt(int x, int y) {
  const MonthPageCell cell = MonthPageCellAt(layout_, x, y);
  if (cell.kind == '0') {
    setFocus();
    return;
  }
  const LinesRead archive = ReadArchiveTellingWhy();
  if (!archive) {
    Messages().inform(this, ToQString(ArchiveReadFailureText(archive.failure)));
    return;
  }
  const InterpretationTexts texts(ProgramFolder::root());
  const MonthCellReading reading = ReadMonthCell(cell, state_, shell_.dailyForecastState(), archive.lines, texts);
  if (!reading.problem.empty()) {
    Messages().inform(this, q(reading.problem));
    return;
  }
  QStringList text;
  for (const std::string& l : reading.lines) text << q(l);
  shell_.showReading(text, reading.readerTextFile);
}

// month_ must be set, as it is dereferenced at once; picture(), redraw() and printRequest() test
// it before they call. Options and colours are read on each call, so a later redraw picks up
// changed settings.
MonthPageInputs MonthForecastWindow::inputs() const {
  MonthPageInputs in;
  in.month = *month_;
  in.chartName = chartName_;
  const LongTermOptions o = ReadLongTermOptions(options_);
  in.degreeDirections = o[LongTermOption::DegreeDirections];
  in.solarArcDirections = o[LongTermOption::SolarArcDirections];
  in.profections = o[LongTermOption::Profections];
  const ChartSettings settings = shell_.chartSettings();
  in.highlight = MonthLifeAreaContext(state_, month_->section(MonthSection::Elements), lifeArea_,
                                      settings.colours.harmonious, settings.colours.tense);
  return in;
}

// Area 0 is the state Esc and a double-click return to, and kLifeAreaCount itself is still valid.
// The highlight is part of the painted page, so a change needs a full redraw.
void MonthForecastWindow::setLifeArea(int area) {
  if (area < 0 || area > kLifeAreaCount) return;
  lifeArea_ = area;
  redraw();
}

bool MonthForecastWindow::areaChecked(int area) const { return areaMenu_->checked(area); }

bool MonthForecastWindow::creativeChecked() const { return areaMenu_->creativeChecked(); }

void MonthForecastWindow::updateAreaMarks() {
  areaMenu_->mark(lifeArea_);
  ShowLifeArea(areaLabel_, lifeArea_);
}

void MonthForecastWindow::redraw() {
  // The marks and the label are updated before the test for a month, so an area chosen on an empty
  // window is shown as well and applies to the first month drawn.
  updateAreaMarks();
  if (!month_) return;
  const MonthPageInputs in = inputs();
  SheetDrawingState state;
  state.target = static_cast<int>(SheetTargetKind::Picture);
  state.bandBottom = 1 << 24;
  // A first pass that measures on a tiny image finds the height; the second draws the page.
  {
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    MeasuringSink sink(painter);
    SheetPrimitives draw(state);
    draw.setSink(SheetTargetKind::Picture, &sink);
    layout_ = DrawMonthPage(draw, in);
  }
  // The height is at least 1, because a QImage with a zero dimension is null and can't be painted
  // on.
  image_ = QImage(kPageWidth, std::max(layout_.imageHeight, 1), QImage::Format_RGB32);
  image_.fill(Qt::white);
  {
    // The braces end the painter before image_ is turned into a pixmap below.
    QPainter painter(&image_);
    QPainterSink sink(painter);
    SheetPrimitives draw(state);
    draw.setSink(SheetTargetKind::Picture, &sink);
    layout_ = DrawMonthPage(draw, in);
  }
  page_->setPixmap(QPixmap::fromImage(image_));
  page_->resize(image_.size());
}

// The month and the name are stored before redraw(), which reads both. Scrolling to the top
// follows the redraw, when the page has its new height. The minimized flag is cleared before
// show(), so a window in the task bar comes back, and monthShown goes out last, with the page in
// place.
void MonthForecastWindow::showMonth(const SavedMonth& month, const std::string& chartName) {
  month_ = month;
  chartName_ = chartName;
  setWindowTitle(q(MonthWindowCaption(chartName, month.month, month.year)));
  redraw();
  rememberRecent(month.month, month.year);
  area_->verticalScrollBar()->setValue(0);
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
  emit monthShown(month.month, month.year);
}

bool MonthForecastWindow::openSavedMonth(const std::filesystem::path& path, const std::string& chartName) {
  const SavedMonthRead read = ReadSavedMonthTellingWhy(path);
  // On a failed read the function leaves before showMonth(), so the page shown so far stays.
  if (!read.month) {
    Messages().inform(this, read.problem.toQString());
    return false;
  }
  showMonth(*read.month, chartName);
  return true;
}

// A month already listed keeps its place, and nothing is reordered. When four are listed the
// oldest drops out: 1, 2, 3, 4 and a new 5 become 2, 3, 4, 5.
void MonthForecastWindow::rememberRecent(int month, int year) {
  for (int i = 0; i < recentCount_; ++i)
    if (recentMonths_[i] == std::make_pair(month, year)) return;
  if (recentCount_ == 4) {
    for (int i = 0; i < 3; ++i) recentMonths_[i] = recentMonths_[i + 1];
    recentMonths_[3] = {month, year};
  } else {
    recentMonths_[recentCount_++] = {month, year};
  }
  for (int i = 0; i < 4; ++i) {
    recent_[i]->setVisible(i < recentCount_);
    if (i < recentCount_)
      recent_[i]->setText(QStringLiteral("&%1 - ").arg(i + 1) +
                          q(RecentMonthText(recentMonths_[i].first, recentMonths_[i].second)));
  }
  recentSeparator_->setVisible(recentCount_ > 0);
}

// Acts on the action that stands for the menu in the menu bar, so the whole menu is blocked with
// its entries left as they are.
void MonthForecastWindow::setForecastMenuEnabled(bool enabled) { forecastMenu_->menuAction()->setEnabled(enabled); }

bool MonthForecastWindow::forecastMenuEnabled() const { return forecastMenu_->menuAction()->isEnabled(); }

QStringList MonthForecastWindow::recentCaptions() const {
  QStringList out;
  for (int i = 0; i < recentCount_; ++i) out << recent_[i]->text();
  return out;
}

// Setting the count to 0 is enough: the stored pairs remain but are neither read nor shown until
// they are overwritten.
void MonthForecastWindow::forgetRecentMonths() {
  recentCount_ = 0;
  for (QAction* a : recent_) a->setVisible(false);
  recentSeparator_->setVisible(false);
}

void MonthForecastWindow::openRecent(int index) {
  // Guards against an index beyond the filled part of the list. An entry holds only month and
  // year; the folder comes from the current chart name and chart id.
  if (index >= recentCount_) return;
  // The file is named from the month and year numbers themselves, so a year below 1000
  // finds its own file.
  const auto [month, year] = recentMonths_[index];
  openSavedMonth(ProgramFolder::path(SavedMonthFolder(chartName_, state_.chartId) + "\\" +
                                     SavedMonthFileName(month, year)),
                 chartName_);
}

SheetPrintRequest MonthForecastWindow::printRequest() const {
  SheetPrintRequest request;
  const int height = std::max(layout_.printableHeight, 1);
  request.pictureWidth = kPageWidth;
  request.pictureHeight = kPrintPageHeight;
  // Rounds up to whole printer pages: a height of 2300 gives 3299 / 1000 = 3. A height of at least
  // 1 yields at least one page.
  request.pageCount = (height + kPrintPageHeight - 1) / kPrintPageHeight;
  request.leftAdjust = 38;
  const MonthPageInputs in = month_ ? inputs() : MonthPageInputs{};
  // The inputs are captured by value, so the pages still show this month if the window changes
  // meanwhile. Each call draws the complete month and passes only its own band: page 2 covers 1000
  // to 2000.
  request.drawPage = [in](QPainter& painter, int page, const PrintPlacement& placement) {
    SheetDrawingState state = PrinterSheetState(placement, (page - 1) * kPrintPageHeight, page * kPrintPageHeight);
    QPainterSink sink(painter);
    SheetPrimitives draw(state);
    draw.setSink(SheetTargetKind::Printer, &sink);
    DrawMonthPage(draw, in);
  };
  // This function holds the window's pointer, so the request must not be used after the window is
  // gone. The cast is needed because printRequest() is const.
  request.reportFailure = [this](const QString& text) {
    Messages().inform(const_cast<MonthForecastWindow*>(this), text);
  };
  return request;
}

void MonthForecastWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    setLifeArea(0);
    return;
  }
  // Keys the scrolling helper does not take go on to QMainWindow.
  if (ScrollSheetByKey(*area_, event->key(), 50000)) return;
  QMainWindow::keyPressEvent(event);
}

// Returning true consumes the event. For the wheel this matters: the scroll area would otherwise
// scroll a second time by its own step. Presses of other buttons fall through to the default
// handling.
bool MonthForecastWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == page_ && event->type() == QEvent::MouseButtonDblClick) {
    setLifeArea(0);
    return true;
  }
  if (watched == page_ && event->type() == QEvent::MouseButtonPress) {
    auto* e = static_cast<QMouseEvent*>(event);
    if (e->button() == Qt::RightButton) {
      rightClickAt(e->position().toPoint().x(), e->position().toPoint().y());
      return true;
    }
  }
  if (watched == area_->viewport() && event->type() == QEvent::Wheel) {
    ScrollSheetByWheel(*area_, static_cast<QWheelEvent*>(event)->angleDelta().y());
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// The recent list lasts only as long as the window is open; the shell is told before the base
// class handles the event.
void MonthForecastWindow::closeEvent(QCloseEvent* event) {
  forgetRecentMonths();
  shell_.closed();
  QMainWindow::closeEvent(event);
}

}  // namespace vm
