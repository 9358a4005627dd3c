/*
 * Shows the daily forecast as one drawn page and keeps it in step with the shared state. A timer
 * polls the state's start flag; a successful run leaves its results in the state and the work
 * files, from which the page is then drawn. The layout returned by the last screen drawing is
 * kept, since right clicks and the print height are resolved against it. Pictures and prints
 * gather the inputs afresh and draw again for their own target, so they carry the picked life area
 * too.
 */
#include "forecast/daily/ui/dailyforecastwindow.h"

#include "core/words.h"
#include "drawing/ui/archivedfilesmenu.h"
#include "drawing/ui/sheetsaving.h"
#include "chart/chartsettings.h"
#include "ui/failureguard.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "forecast/daily/dailyrun.h"
#include "forecast/daily/daysignificance.h"
#include "forecast/daily/forecastchartofday.h"
#include "forecast/daily/forecastdate.h"
#include "interp/forecasttexts.h"
#include "drawing/qpaintersink.h"
#include "drawing/ui/sheetimageview.h"
#include "drawing/ui/sheetscrolling.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <memory>

namespace vm {

namespace {

// Packs a colour in the form the page inputs use, red in the lowest byte: 200, 200, 200 gives 200
// + 51200 + 13107200 = 13158600.
long colourValue(const QColor& c) { return c.red() + 256L * c.green() + 65536L * c.blue(); }

// The sink is registered under the target that the state names, so the caller must set
// state.target before the call. The sink lives only as long as this call, and so does the drawing
// object that points to it.
DailyPageLayout drawOn(QPainter& painter, SheetDrawingState& state, const DailyPageInputs& inputs) {
  QPainterSink sink(painter);
  SheetPrimitives draw(state);
  draw.setSink(static_cast<SheetTargetKind>(state.target), &sink);
  return DrawDailyPage(draw, inputs);
}

}  // namespace

DailyForecastWindow::DailyForecastWindow(DailyForecastShell& shell, DailyForecastState& state,
                                         OptionFiles& optionFiles, QWidget* parent)
    : QMainWindow(parent), shell_(shell), state_(state), optionFiles_(optionFiles) {
  setObjectName(QStringLiteral("DailyForecastWindow"));
  setWindowTitle(QStringLiteral("Ежедневный астрологический прогноз"));
  auto* central = new QWidget(this);
  auto* box = new QVBoxLayout(central);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  areaLabel_ = NewLifeAreaLabel(central);
  scroll_ = new QScrollArea(central);
  // The scroll area takes no keyboard focus, which leaves the keys to the window's own
  // keyPressEvent.
  scroll_->setFocusPolicy(Qt::NoFocus);
  view_ = new SheetImageView(*this, scroll_);
  scroll_->setWidget(view_);
  box->addWidget(areaLabel_);
  box->addWidget(scroll_, 1);
  setCentralWidget(central);
  // The menus come before the timer, because each tick marks the picked area in areaMenu_, which
  // buildMenus creates.
  buildMenus();
  resize(820, 600);
  setFocusPolicy(Qt::StrongFocus);

  // The start timer: a run asked for by the date dialog or the place chooser.
  timer_ = new QTimer(this);
  // A start request waits at most about a tenth of a second while the event loop is free.
  timer_->setInterval(100);
  ConnectGuardedTimer(timer_, this, [this] { tick(); });
  timer_->start();
}

void DailyForecastWindow::buildMenus() {
  QMenu* forecast = menuBar()->addMenu(QStringLiteral("Прогноз"));
  forecast->addAction(QStringLiteral("Имя..."), this, GuardedCommand(this, [this] {
                        shell_.chooseChart();
                      }));
  forecast->addAction(QStringLiteral("Дата..."), this, GuardedCommand(this, [this] {
                        shell_.chooseDate();
                      }));
  forecast->addAction(QStringLiteral("На месяц"), this, GuardedCommand(this, [this] {
                        if (!shell_.openMonthForecast())
                          Messages().inform(this, QStringLiteral("Окно «Прогноз на месяц» в этой версии программы пока недоступно."));
                      }));
  forecast->addSeparator();
  forecast->addAction(QStringLiteral("Печать..."), this, GuardedCommand(this, [this] {
                        shell_.print();
                      }));
  forecast->addSeparator();
  forecast->addAction(QStringLiteral("Закрыть"), this, GuardedCommand(this, [this] { close(); }));

  // Held in an optional because it needs the menu bar; updateAreaMarks dereferences it unchecked,
  // so it must be filled before the first redraw or tick.
  areaMenu_.emplace(menuBar(), this, [this](int area) { setLifeArea(area); });

  // The inner lambda holds its own copy of the title, since the menu action runs long after
  // buildMenus has returned.
  auto helpTopic = [this](const Utf8Text& title) {
    return [this, title] {
      shell_.openHelpTopic(title);
    };
  };
  AddSheetSaveMenu(menuBar(), *this);

  QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("Справка"));
  const auto dailyHelp = helpTopic("Астрологический прогноз на день - 2");
  helpMenu->addAction(QStringLiteral("Астрологический прогноз на день"), this, GuardedCommand(this, dailyHelp));
  helpMenu->addAction(QStringLiteral("Редактирование исходных текстов"), this, GuardedCommand(this, helpTopic("Редактирование исходных текстов")));
  helpMenu->addAction(QStringLiteral("Сохранение графики"), this, GuardedCommand(this, helpTopic("Сохранение графики - Т")));
  helpMenu->addAction(QStringLiteral("Печать"), this, GuardedCommand(this, helpTopic("Печать - Н")));
}

std::filesystem::path DailyForecastWindow::workFolder() const { return ProgramFolder::root(); }

// Polls the flag that the date dialog sets in the shared state; the two windows need no direct
// call to each other.
void DailyForecastWindow::tick() {
  DailyForecastState& s = state_;
  if (s.startFlag) {
    s.startFlag = false;  // a failed run is not repeated on every tick
    runForecast();
  }
  updateAreaMarks();
}

// The options are read again for each run, so a choice just made in the date dialog takes effect
// at once. A message can come with success as well as with failure: on failure it is the reason,
// on success it is shown after the page.
bool DailyForecastWindow::runForecast() {
  DailyForecastState& s = state_;
  const DailyTransitOptions options = ParseTransitOptionLines(optionFiles_.optionLines("CONT-D").lines);
  const HouseSystem polar = shell_.polarHouseSystem();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const DailyRunResult result = RunDailyForecast(
      s, polar, options, workFolder(),
      [this](const std::string& name) -> const Lines& { return shell_.settingsLines(name); }, optionFiles_);
  QApplication::restoreOverrideCursor();
  // A failed run returns before redraw, so the window goes on showing the earlier page and is not
  // brought to the front.
  if (!result.ok) {
    Messages().inform(this, ToQString(result.message));
    return false;
  }
  showNormal();
  raise();
  activateWindow();
  redraw();
  if (!result.message.empty()) Messages().inform(this, ToQString(result.message));
  return true;
}

// Gathers what a drawing needs from the work files, the state and the shell's settings. Nothing is
// cached here, so each redraw, picture or print reads the files again and reflects what they hold
// at that moment.
DailyPageInputs DailyForecastWindow::readInputs() const {
  const DailyForecastState& s = state_;
  DailyPageInputs in;
  in.files = ReadDailyWorkFiles(workFolder());
  in.chartName = s.chartName;
  in.forecastMoment = s.forecastMoment;
  in.elementsHouseSystem = s.elementsHouseSystem;
  in.elementLines = s.elementLines;
  const ChartSettings settings = shell_.chartSettings();
  in.highlight = LifeAreaContextOf(s, lifeArea_, settings.colours.harmonious, settings.colours.tense);
  // With both backgrounds 0 the defaults of DailyPageInputs stay. One non-zero value is enough to
  // take over both, so a 0 beside it is then used as a colour.
  if (settings.design.tableBackground != 0 || settings.design.tableHeaderBackground != 0) {
    in.tableBackground = settings.design.tableBackground;
    in.headerBackground = settings.design.tableHeaderBackground;
  }
  in.windowColour = colourValue(palette().color(QPalette::Window));
  return in;
}

// The page height is known only after drawing, so the page is drawn twice: first on a one-pixel
// probe to learn the height, then on an image of that height.
void DailyForecastWindow::redraw() {
  const DailyPageInputs inputs = readInputs();
  SheetDrawingState state;
  QImage probe(1, 1, QImage::Format_RGB32);
  {
    // The inner scope ends the painter before the image under it is used further; the second block
    // does the same before image_ goes to the view.
    QPainter painter(&probe);
    layout_ = drawOn(painter, state, inputs);
  }
  image_ = QImage(kDailyScreenWidth, layout_.pageHeight, QImage::Format_RGB32);
  image_.fill(palette().color(QPalette::Window));
  {
    QPainter painter(&image_);
    layout_ = drawOn(painter, state, inputs);
  }
  view_->setSheet(image_);
  updateAreaMarks();
}

// Same two passes as redraw, but for the Picture target and on white instead of the window colour.
// The layout stays local: storing it in layout_ would make right clicks look for cells at the
// picture's positions instead of the screen's.
QImage DailyForecastWindow::picture() const {
  DailyPageInputs inputs = readInputs();
  SheetDrawingState state;
  // Set before the first pass, so the height is measured for the same target that is drawn
  // afterwards.
  state.target = static_cast<int>(SheetTargetKind::Picture);
  QImage probe(1, 1, QImage::Format_RGB32);
  DailyPageLayout layout;
  {
    QPainter painter(&probe);
    layout = drawOn(painter, state, inputs);
  }
  QImage out(kDailyPictureWidth, layout.pageHeight, QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter painter(&out);
  drawOn(painter, state, inputs);
  return out;
}

void DailyForecastWindow::copyToClipboard() const { QApplication::clipboard()->setImage(picture()); }

// Draws straight on the printer's painter in one pass, as the placement is already settled by the
// page setup. The returned layout is dropped, so the screen's layout_ stays valid.
void DailyForecastWindow::printOn(QPainter& painter, const PrintPlacement& placement) const {
  SheetDrawingState state = PrinterSheetState(placement, 0, 1 << 24);  // the whole page on one sheet
  drawOn(painter, state, readInputs());
}

// The height comes from the last screen layout, so the page must have been drawn once before this
// is called. Both callbacks hold a pointer to this window, which must outlive the request.
SheetPrintRequest DailyForecastWindow::printRequest() {
  SheetPrintRequest request;
  request.pictureWidth = kDailyPrintWidth;
  request.pictureHeight = layout_.pageHeight;
  request.pageCount = 1;
  request.leftAdjust = 29;
  // The page number is ignored, because pageCount is 1.
  request.drawPage = [this](QPainter& painter, int, const PrintPlacement& placement) { printOn(painter, placement); };
  request.reportFailure = [this](const QString& text) { Messages().inform(this, text); };
  return request;
}

// Month and minute are padded to two digits, day and hour are not: 5 March 2026, 6:05 ends in
// "5.03.2026  6-05 GMT". A dash stands between hour and minute because Windows file names cannot
// hold a colon.
QString DailyForecastWindow::exportFileName(PictureFormat format) const {
  const DailyMoment& m = state_.forecastMoment;
  return ToQString(SavedFileName(state_.chartName + " - " + std::to_string(m.day) + "." + TwoDigitText(m.month) + "." +
                                       std::to_string(m.year) + "  " + std::to_string(m.hour) + "-" + TwoDigitText(m.minute) +
                                       " GMT",
                                   PictureExtension(format)));
}

Utf8Text DailyForecastWindow::exportTo(const std::filesystem::path& path, PictureFormat format) const {
  return WritePictureFile(picture(), path, format);
}

// SaveSheetPictureAs gets the drawing as a function and returns the written path; without a path
// nothing is opened.
void DailyForecastWindow::saveAs(PictureFormat format) {
  const auto written = SaveSheetPictureAs(this, format, exportFileName(format), [this] { return picture(); });
  if (written) shell_.openSavedFile(QString::fromStdString(*written));
}

void DailyForecastWindow::openArchiveFolder(PictureFormat format) {
  if (const auto chosen = ChoosePictureInArchive(this, format)) shell_.openFile(*chosen);
}

// Works on a copy of the state, since loading the record and computing the natal chart both write
// into it and the page must not change under a click. On a problem the list is empty and
// readerTextFile is left as it was.
std::vector<std::string> DailyForecastWindow::readingOf(const DailyPageCell& cell, std::string& readerTextFile,
                                                        std::string& problem) const {
  // The chart's birth data are read again, so that the texts see this page's chart; without
  // them there is no reading of this chart to give.
  auto s = std::make_shared<DailyForecastState>(state_);
  problem = LoadDailyChartRecord(*s);
  if (!problem.empty()) return {};
  ComputeDailyNatal(*s);
  const ForecastChart chart = ForecastChartOfDailyState(s);
  const InterpretationTexts texts(ProgramFolder::root());
  // Mode and writer together tell the kinds apart: 'T' and 'V' share the transit writer but run in
  // modes 'T' and 'R', while 'I' shares mode 'T' with 'T' and has its own writer. 'N' and 'S'
  // share the arc writer and keep their own letters as modes.
  const char mode = cell.kind == 'V' ? 'R' : (cell.kind == 'I' ? 'T' : cell.kind);
  ForecastReading reading = WriteForecastReading(chart, texts, mode, [&cell](ForecastTextWriter& writer) {
    switch (cell.kind) {
      case 'D': writer.pointPlacement(cell.text, true); break;
      case 'I': writer.birthDataHeader(); break;
      case 'N':
      case 'S': writer.chartArc(cell.text, false); break;
      case 'T':
      case 'V': writer.transit(cell.text, false); break;
      default: break;
    }
  });
  readerTextFile = std::move(reading.readerTextFile);
  return std::move(reading.lines);
}

// The point is looked up in the layout of the last redraw. A click outside the cells just takes
// the keyboard focus back to the window.
void DailyForecastWindow::rightClickAt(int x, int y) {
  const DailyPageCell cell = DailyPageCellAt(layout_, x, y);
  if (cell.kind == '0') {
    setFocus();
    return;
  }
  std::string file, problem;
  const std::vector<std::string> lines = readingOf(cell, file, problem);
  if (!problem.empty()) {
    Messages().inform(this, ToQString(problem));
    return;
  }
  QStringList text;
  for (const std::string& l : lines) text << ToQString(l);
  shell_.showReading(text, file);
}

// Accepts 0 to 22 and ignores other values, so 23 leaves the present area in place. The redraw
// reads the inputs again, because the line colours are decided from the area in the highlight
// context.
void DailyForecastWindow::setLifeArea(int area) {
  if (area < 0 || area > kLifeAreaCount) return;
  lifeArea_ = area;
  redraw();
}

void DailyForecastWindow::updateAreaMarks() {
  areaMenu_->mark(lifeArea_);
  ShowLifeArea(areaLabel_, lifeArea_);
}

void DailyForecastWindow::scrollBy(int dx, int dy) { ScrollSheetBy(*scroll_, dx, dy); }

// Escape cancels the highlighting, and a key that scrolls the sheet is used up here. Other keys go
// to the base class, which must decide about accepting them itself, hence the early return.
void DailyForecastWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) setLifeArea(0);
  else if (!ScrollSheetByKey(*scroll_, event->key())) {
    QMainWindow::keyPressEvent(event);
    return;
  }
  event->accept();
}

void DailyForecastWindow::wheelEvent(QWheelEvent* event) {
  // A usual wheel notch reports 120, which gives 48 after the factor; the minus sign makes a turn
  // away from the user scroll up.
  scrollBy(0, -static_cast<int>(std::trunc(event->angleDelta().y() * 0.4)));
  event->accept();
}

void DailyForecastWindow::closeEvent(QCloseEvent* event) {
  // The reader window shows texts of this page, so it is closed together with it.
  shell_.closeReader();
  QMainWindow::closeEvent(event);
}

void DailyForecastWindow::openSaveHelp() { shell_.openHelpTopic("Сохранение графики - Т"); }

}  // namespace vm
