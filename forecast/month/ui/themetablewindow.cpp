/*
 * Shows a month's table of daily theme influences as a picture in a scrolling window, and prints,
 * copies or saves it. openMonth() takes the day scores from a cache file if that parses; otherwise
 * a scoring run works them out step by step under a progress window, and finishRun() writes the
 * cache. Both ways end in showTable(), which draws from inputs_. Printing and saving draw from the
 * same inputs_, while month_ supplies the chart's name and id for the cache path, so the two have
 * to name the same month. running_ marks a run in progress and holds back the commands that need
 * finished scores.
 */
#include "forecast/month/ui/themetablewindow.h"

#include "chart/chartsettings.h"
#include "ui/failureguard.h"
#include "ui/messages.h"
#include "ui/pacedsteps.h"
#include "ui/runprogresswindow.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/timebase.h"
#include "core/words.h"
#include "forecast/month/monthchart.h"
#include "forecast/month/themedaydocument.h"
#include "forecast/month/themetabletexts.h"
#include "drawing/qpaintersink.h"
#include "drawing/ui/sheetsaving.h"
#include "drawing/ui/sheetscrolling.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <filesystem>

namespace vm {
namespace {

constexpr int kTableWidth = 760;
constexpr int kPrintWidth = 745;
const char* const kPrognosFile = "Texts\\Prognos.txt";

QString q(const std::string& cp1251) { return ToQString(cp1251); }

// The colours of the wheel's tables, as the month page takes them.
void takeTableColours(const ChartSettings& s, ThemeTableInputs& in) {
  // The two colours are taken as a pair as soon as either is non-zero. With both zero the inputs
  // keep the colours they already hold.
  if (s.design.tableBackground != 0 || s.design.tableHeaderBackground != 0) {
    in.tableBackground = s.design.tableBackground;
    in.headerBackground = s.design.tableHeaderBackground;
  }
}

}  // namespace

ThemeTableWindow::ThemeTableWindow(ThemeTableShell& shell, QWidget* parent)
    : QMainWindow(parent), shell_(shell) {
  setWindowTitle(QStringLiteral("Интерпретация"));
  area_ = new QScrollArea(this);
  page_ = new QLabel(area_);
  // Without tracking, Qt sends move events only while a button is held, and the hints would not
  // follow the pointer.
  page_->setMouseTracking(true);
  // From here on eventFilter() can be called, even while the constructor is still running. It
  // reads area_, so the scroll area has to exist before the filter is installed.
  page_->installEventFilter(this);
  area_->setWidget(page_);
  // The page keeps its own pixel size, so a mouse position in it is also a position in the drawn
  // table, as clickAt() and hintAt() expect.
  area_->setWidgetResizable(false);
  area_->viewport()->installEventFilter(this);
  setCentralWidget(area_);
  // A child of the window and not of the page, so it is placed in window coordinates and does not
  // scroll away with the table.
  hint_ = new QLabel(this);
  hint_->setObjectName(QStringLiteral("themeHint"));
  hint_->setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; border: 1px solid black; padding: 2px; }"));
  QFont f = hint_->font();
  f.setPointSize(10);
  hint_->setFont(f);
  hint_->hide();
  steps_ = new PacedSteps(this, this);
  buildMenus();
  const QScreen* screen = QApplication::primaryScreen();
  resize(kTableWidth + 40, screen ? std::max(400, screen->availableGeometry().height() - 42) : 800);
}

ThemeTableWindow::~ThemeTableWindow() = default;

void ThemeTableWindow::buildMenus() {
  // The title is captured by value because the returned command runs from the menu long after this
  // function has ended.
  auto helpTopic = [this](const Utf8Text& title) {
    return [this, title] {
      shell_.openHelpTopic(title);
    };
  };
  forecastMenu_ = menuBar()->addMenu(QStringLiteral("Прогноз"));
  forecastMenu_->addAction(QStringLiteral("Месяц..."), this, GuardedCommand(this, [this] { shell_.chooseMonth(); }));
  forecastMenu_->addAction(QStringLiteral("Имя..."), this, GuardedCommand(this, [this] { shell_.chooseName(); }));
  forecastMenu_->addAction(QStringLiteral("Из архива..."), this, GuardedCommand(this, [this] { shell_.fromArchive(); }));
  forecastMenu_->addAction(QStringLiteral("Печать..."), this, GuardedCommand(this, [this] {
                             if (month_ && !running_) shell_.print(printRequest());
                           }));
  forecastMenu_->addSeparator();
  for (int i = 0; i < 4; ++i) {
    // The four entries are made once and hidden; fillRecent() sets their text each time the menu
    // is about to open. The captured i ties each entry to its place in the shell's list.
    recent_[i] = forecastMenu_->addAction(QString(), this, GuardedCommand(this, [this, i] {
                                            shell_.openRecentMonth(i);
                                          }));
    recent_[i]->setVisible(false);
  }
  connect(forecastMenu_, &QMenu::aboutToShow, this, [this] { fillRecent(); });
  forecastMenu_->addSeparator();
  forecastMenu_->addAction(QStringLiteral("Закрыть"), this, GuardedCommand(this, [this] { close(); }));

  QMenu* reading = menuBar()->addMenu(QStringLiteral("Интерпретация"));
  // The tick is read when the command runs, so it does no harm that readAloudAction_ is only
  // created in the next statement.
  reading->addAction(QStringLiteral("Архивные файлы"), this, GuardedCommand(this, [this] {
                       shell_.openDayArchive(readAloudAction_->isChecked());
                     }));
  readAloudAction_ = reading->addAction(QStringLiteral("Озвучивать тексты"));
  readAloudAction_->setCheckable(true);
  reading->addSeparator();
  const auto readingHelp = helpTopic("Озвучивание архивных файлов - И");
  reading->addAction(QStringLiteral("Справка"), this, GuardedCommand(this, readingHelp));

  QMenu* save = menuBar()->addMenu(QStringLiteral("Сохранение"));
  save->addAction(QStringLiteral("Сохранить в формате BMP..."), QKeySequence(Qt::CTRL | Qt::Key_B), this,
                  GuardedCommand(this, [this] { saveAs(PictureFormat::Bitmap); }));
  save->addAction(QStringLiteral("Сохранить в формате JPEG..."), QKeySequence(Qt::CTRL | Qt::Key_J), this,
                  GuardedCommand(this, [this] { saveAs(PictureFormat::Jpeg); }));
  save->addAction(QStringLiteral("Сохранить в формате MS Word..."), QKeySequence(Qt::CTRL | Qt::Key_W), this,
                  GuardedCommand(this, [this] { saveAs(PictureFormat::WordDocument); }));
  save->addAction(QStringLiteral("Копировать в буфер обмена"), QKeySequence(Qt::CTRL | Qt::Key_C), this, GuardedCommand(this, [this] {
                    if (month_ && !running_) QApplication::clipboard()->setImage(picture());
                  }));
  save->addSeparator();
  const auto savingHelp = helpTopic("Сохранение графики - Т");
  save->addAction(QStringLiteral("Справка"), this, GuardedCommand(this, savingHelp));
  // Read by printRequest() and picture(). The table on the screen is drawn with its legend
  // whatever the tick says.
  legendAction_ = save->addAction(QStringLiteral("Условные обозначения"));
  legendAction_->setCheckable(true);
  legendAction_->setChecked(true);
  QMenu* archive = save->addMenu(QStringLiteral("Архивные файлы"));
  archive->addAction(QStringLiteral("формат BMP..."), this, GuardedCommand(this, [this] { openPictureArchive(PictureFormat::Bitmap); }));
  archive->addAction(QStringLiteral("формат JPEG..."), this, GuardedCommand(this, [this] { openPictureArchive(PictureFormat::Jpeg); }));
  archive->addAction(QStringLiteral("формат MS Word..."), this,
                     GuardedCommand(this, [this] { openPictureArchive(PictureFormat::WordDocument); }));

  QMenu* help = menuBar()->addMenu(QStringLiteral("Справка"));
  help->addAction(QStringLiteral("Интерпретация"), this, GuardedCommand(this, helpTopic("Интерпретация")));
  help->addAction(QStringLiteral("Редактирование исходных текстов"), this,
                  GuardedCommand(this, helpTopic("Редактирование исходных текстов")));
  help->addAction(QStringLiteral("Сохранение графики"), this, GuardedCommand(this, helpTopic("Сохранение графики - Т")));
  help->addAction(QStringLiteral("Печать"), this, GuardedCommand(this, helpTopic("Печать - И")));
}

// Entries beyond the shell's list are hidden and keep their old text. With two captions, entries 0
// and 1 show and entries 2 and 3 vanish. During a run they are disabled as well.
void ThemeTableWindow::fillRecent() {
  const QStringList captions = shell_.recentMonths();
  for (int i = 0; i < 4; ++i) {
    recent_[i]->setVisible(i < captions.size());
    if (i < captions.size()) recent_[i]->setText(captions[i]);
    recent_[i]->setEnabled(!running_);
  }
}

// The path is relative to the program folder and is built from month_, so openMonth() has to store
// the new month before asking for it. Without a month it is empty.
std::string ThemeTableWindow::cachePath() const {
  if (!month_) return {};
  return DayThemeCachePath(month_->chartName, month_->chartId, month_->month.month, month_->month.year);
}

// Returns false, after a message and with the present table untouched, when the month is refused.
// True means that the table is on show or that a scoring run has been started, so a caller cannot
// take it as a sign that the scores are ready.
bool ThemeTableWindow::openMonth(const ThemeTableMonth& month) {
  if (running_) {
    Messages().inform(this, QStringLiteral("Таблица влияний уже составляется. Дождитесь окончания или нажмите \"Отмена\"."));
    return false;
  }
  if (shell_.monthRunActive()) {
    Messages().inform(this, QStringLiteral("Идет расчет прогноза на месяц. Таблицу влияний можно составить после его окончания."));
    return false;
  }
  // Tested before month_ is replaced, so an incomplete month does not disturb the one already
  // held. An Elements section of 12 entries is refused, one of 13 passes.
  if (month.month.block(MonthBlock::Transits).empty() || month.month.section(MonthSection::Elements).size() < 13) {
    Messages().inform(this, QStringLiteral("Прогноз на месяц неполон: таблицу влияний составить нельзя."));
    return false;
  }
  month_ = month;
  // Starting from fresh inputs drops the scores and colours of the previous month; redraw() takes
  // the colours again.
  inputs_ = ThemeTableInputs{};
  inputs_.month = month.month.month;
  inputs_.year = month.month.year;
  inputs_.chartName = Trim(month.chartName);
  const std::filesystem::path cache = ProgramFolder::path(cachePath());
  // With an error code, a failed check counts as no file instead of throwing, and the month is
  // scored anew.
  std::error_code ec;
  if (std::filesystem::exists(cache, ec)) {
    const auto lines = ReadLines(cache);
    // A file that cannot be read and one that does not parse are treated alike: after the message
    // below, control goes on to the scoring, and finishRun() writes the cache again.
    if (const auto scores = lines ? ParseDayThemeCache(*lines) : std::nullopt) {
      inputs_.scores = *scores;
      showTable();
      return true;
    }
    Messages().inform(this, QStringLiteral("Файл оценок дней ") + QString::fromStdString(cache.filename().string()) +
                                QStringLiteral(" поврежден или неполон. Таблица будет составлена заново."));
  }
  // The client's sex of the chart's own record decides the women's rules; without the record
  // the month's own stands, and the user is told why.
  ChartSex sex = month.chartSex;
  MonthForecastState record;
  record.chartId = month.chartId;
  if (const std::string problem = LoadMonthChartRecord(record); !problem.empty())
    Messages().inform(this, q(problem) + QStringLiteral("\nТаблица составляется по данным карты в сохраненном прогнозе."));
  else
    sex = record.chartSex;
  // Made before running_ is set, so an exception here does not leave the window locked in a run
  // that never began.
  run_ = std::make_unique<DayThemeScoringRun>(month.month, DayScoringContextOf(inputs_.month, inputs_.year, sex));
  running_ = true;
  shell_.setRunCommandsEnabled(false);
  forecastMenu_->setEnabled(false);
  // Built for the first run and kept for later ones, since endRun() only hides it. The caption and
  // the percentage are therefore set again for each run below.
  if (!progress_) {
    progress_ = new RunProgressWindow(QStringLiteral("Создание таблицы\nежедневных астрологических влияний"), this);
    // A plain widget with a parent would be embedded in this window; the flag makes it a window of
    // its own that is still owned here.
    progress_->setWindowFlag(Qt::Window);
    progress_->onCancel = [this] { cancelRun(); };
    progressShown_ = std::make_unique<PacedProgress>([this](int percent) { progress_->setProgress(percent); });
  }
  progress_->setWindowTitle(q(inputs_.chartName));
  progressShown_->reset(0);
  progress_->show();
  steps_->start([this] { return step(); });
  return true;
}

// One slice of the scoring, called through steps_. When run_->step() returns false no work is
// left, and finishRun() destroys run_, so nothing may use it after that call. The first test ends
// a call that comes after the run is over.
StepOutcome ThemeTableWindow::step() {
  if (!running_ || !run_) return StepOutcome::Done;
  if (!run_->step()) {
    finishRun();
    return StepOutcome::Done;
  }
  progressShown_->set(run_->progressPercent());
  return StepOutcome::More;
}

void ThemeTableWindow::finishRun() {
  // Copied out first, because endRun() destroys the run that holds the scores.
  inputs_.scores = run_->scores();
  const std::filesystem::path cache = ProgramFolder::path(cachePath());
  std::error_code ec;
  // The error code is not looked at: if the folder cannot be made, the write below fails and is
  // reported.
  std::filesystem::create_directories(cache.parent_path(), ec);
  const bool written = WriteLines(cache, DayThemeCacheLines(inputs_.scores));
  // The run is ended before the table and the message appear, so the progress window is gone and
  // the commands work again while the message is up. The scores are already in inputs_, so a
  // failed write does not stop the table from being shown.
  endRun();
  showTable();
  if (!written)
    Messages().inform(this, QStringLiteral("Не удалось записать файл оценок дней ") +
                                QString::fromStdString(cache.filename().string()) +
                                QStringLiteral(": при следующем открытии таблица будет составлена заново."));
}

// The common end of a finished and a cancelled run; it releases each lock that openMonth() set.
// running_ is cleared first, so a late step() or cancelRun() returns at once. finishRun() gets
// here from inside a step, so steps_->stop() has to allow being called there.
void ThemeTableWindow::endRun() {
  running_ = false;
  steps_->stop();
  run_.reset();
  if (progress_) progress_->hide();
  forecastMenu_->setEnabled(true);
  shell_.setRunCommandsEnabled(true);
}

void ThemeTableWindow::cancelRun() {
  if (!running_) return;
  endRun();  // nothing is written and nothing drawn
}

void ThemeTableWindow::showTable() {
  redraw();
  area_->verticalScrollBar()->setValue(0);
  // Only the minimised bit is taken off, so a minimised window comes back and a maximised one
  // stays maximised.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

void ThemeTableWindow::redraw() {
  // Asked for at each redraw, so changed colours show the next time the table is drawn.
  takeTableColours(shell_.chartSettings(), inputs_);
  inputs_.legend = true;
  const int days = DaysInMonth(inputs_.month, inputs_.year);
  // Each day takes 30 pixels and the rest of the table 502: a month of 31 days gives a height of
  // 1432, one of 28 days 1342.
  image_ = QImage(kTableWidth, 30 * days + 502, QImage::Format_RGB32);
  image_.fill(Qt::white);
  {
    // The inner block destroys the painter before the image is turned into a pixmap, so the
    // drawing is complete by then.
    QPainter painter(&image_);
    QPainterSink sink(painter);
    SheetDrawingState state;
    state.target = static_cast<int>(SheetTargetKind::Screen);
    state.bandBottom = 1 << 24;
    SheetPrimitives draw(state, ThemeTableFontFace);
    draw.setSink(SheetTargetKind::Screen, &sink);
    DrawThemeTable(draw, inputs_);
  }
  page_->setPixmap(QPixmap::fromImage(image_));
  // The scroll area does not resize its widget, so the label is sized by hand. Otherwise the
  // scrolling range would still fit the month shown before.
  page_->resize(image_.size());
}

int ThemeTableWindow::printableHeight(bool withLegend) const {
  const int days = DaysInMonth(inputs_.month, inputs_.year);
  return withLegend ? ThemeTablePrintableHeightWithLegend(days) : ThemeTablePrintableHeight(days);
}

SheetPrintRequest ThemeTableWindow::printRequest() const {
  SheetPrintRequest request;
  const bool legend = legendAction_->isChecked();
  request.pictureWidth = kPrintWidth;
  request.pictureHeight = printableHeight(legend);
  request.pageCount = 1;
  request.leftAdjust = 2;
  // The page is drawn from this copy, captured by value below, so later changes to inputs_ do not
  // reach a request already made.
  ThemeTableInputs in = inputs_;
  in.legend = legend;
  request.drawPage = [in](QPainter& painter, int, const PrintPlacement& placement) {
    SheetDrawingState state = PrinterSheetState(placement, 0, 1 << 24);  // the table on one sheet
    QPainterSink sink(painter);
    SheetPrimitives draw(state, ThemeTableFontFace);
    draw.setSink(SheetTargetKind::Printer, &sink);
    DrawThemeTable(draw, in);
  };
  // Unlike the drawing, this callback keeps a pointer to the window, so the window has to outlive
  // the request.
  request.reportFailure = [this](const QString& text) {
    Messages().inform(const_cast<ThemeTableWindow*>(this), text);
  };
  return request;
}

QImage ThemeTableWindow::picture() const {
  // The tick decides only the height of the image. The drawing below includes the legend either
  // way, and whatever lies beneath the bottom edge is cut off.
  const bool legend = legendAction_->isChecked();
  const int height = legend ? printableHeight(true) + 20 : printableHeight(false) + 13;
  QImage out(kTableWidth, height, QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter painter(&out);
  QPainterSink sink(painter);
  SheetDrawingState state;
  state.target = static_cast<int>(SheetTargetKind::Picture);
  state.bandBottom = 1 << 24;
  SheetPrimitives draw(state, ThemeTableFontFace);
  draw.setSink(SheetTargetKind::Picture, &sink);
  ThemeTableInputs in = inputs_;
  in.legend = true;
  DrawThemeTable(draw, in);
  return out;
}

void ThemeTableWindow::saveAs(PictureFormat format) {
  // During a run inputs_ already names the new month but does not have its scores yet, so there is
  // no finished table to save.
  if (!month_ || running_) return;
  std::string monthName;
  MonthName(inputs_.month, monthName);
  const std::string name =
      SavedFileName(inputs_.chartName + " - " + monthName + " " + std::to_string(inputs_.year) + Ru(" - Инт"), PictureExtension(format));
  const auto written = SaveSheetPictureAs(this, format, ToQString(name), [this] { return picture(); });
  if (written) shell_.openSavedFile(QString::fromStdString(*written));
}

void ThemeTableWindow::openPictureArchive(PictureFormat format) {
  if (const auto chosen = ChoosePictureInArchive(this, format)) shell_.openFile(*chosen);
}

// The file is read at each call, so edited texts are used at the next click. On failure the user
// is told and an empty list goes back, with which the callers carry on.
Lines ThemeTableWindow::prognosLines() const {
  const LinesRead read = ReadLinesTellingWhy(ProgramFolder::path(kPrognosFile));
  if (!read) {
    Messages().inform(const_cast<ThemeTableWindow*>(this),
                      QStringLiteral("Файл текстов Texts\\Prognos.txt ") +
                          ReadFailureWords(read.failure).toQString() +
                          QStringLiteral(": трактовка тем дня будет без описаний."));
    return {};
  }
  return read.lines;
}

void ThemeTableWindow::clickAt(int x, int y) {
  // Page pixels: x from 10 to 741 is accepted, and a click outside that range does nothing.
  if (!month_ || running_ || x < 10 || x > 741) return;
  const int days = DaysInMonth(inputs_.month, inputs_.year);
  const int day = ThemeTableDayAt(y, days);
  if (day == 0) return;
  const int theme = ThemeColumnAt(x);
  // Column 0 asks for the whole day and writes a document; a column above 0 is the number of a
  // theme, whose reading is shown in the reader.
  if (theme == 0) {
    writeDayDocument(day);
    return;
  }
  QStringList out;
  out << q(ThemeDayHeading(day, inputs_.month, inputs_.year)) << QString()
      << QStringLiteral("Предрасположенность к событиям и ситуациям в течение дня.");
  // For a number below 0 this part is skipped, and the reader gets just the heading and the
  // introductory line.
  if (theme > 0) {
    const auto [b, d] = ThemeValues(inputs_.scores, theme, day);
    for (const std::string& line : ThemeReadingLines(theme, b, d, prognosLines(), false)) out << q(line);
  }
  shell_.showReading(out, kPrognosFile);
}

void ThemeTableWindow::writeDayDocument(int day) {
  const ComposedDocument doc =
      ComposeThemeDayDocument(inputs_.chartName, day, inputs_.month, inputs_.year, inputs_.scores, prognosLines());
  // The callback answers each name clash with Replace, so choosing the same day again overwrites
  // its earlier document without a question.
  const SaveOutcome outcome =
      SaveComposedDocument(doc, ProgramFolder::root(), [](const std::string&) { return ExistingDocument::Replace; });
  // A cancelled save ends silently; only a real failure brings up a message.
  if (!outcome.saved) {
    if (!outcome.cancelled)
      Messages().inform(this, outcome.failureText.toQString());
    return;
  }
  shell_.openSavedFile(QString::fromStdString(ProgramFolder::path(outcome.path).string()));
}

// Theme numbers start at 1 and the column table at 0, so theme 3 takes the hint of entry 2. An
// empty text tells eventFilter() to hide the hint.
QString ThemeTableWindow::hintAt(int x, int y) const {
  if (!month_) return {};
  const int theme = ThemeTableHintAt(x, y, DaysInMonth(inputs_.month, inputs_.year));
  return theme > 0 ? QString::fromUtf8(ThemeTableColumns()[theme - 1].hint) : QString();
}

// Keeps a visible table in step with the month window. Another chart hides it; another month of
// the same chart is shown only if its scores can be read from the cache, because no run is started
// from here. A hidden table is not brought back.
void ThemeTableWindow::followMonthWindow(const std::string& chartName, int month, int year) {
  if (!month_ || running_ || !isVisible()) return;
  if (Trim(chartName) != Trim(month_->chartName)) {
    hide();
    return;
  }
  if (month == inputs_.month && year == inputs_.year) return;
  const std::filesystem::path cache = ProgramFolder::path(
      DayThemeCachePath(month_->chartName, month_->chartId, month, year));
  const auto lines = ReadLines(cache);
  const auto scores = lines ? ParseDayThemeCache(*lines) : std::nullopt;
  // A missing cache and a damaged one both hide the table without a message, unlike in
  // openMonth(), where the user asked for the table.
  if (!scores) {
    hide();
    return;
  }
  // Both copies of the date change together, since cachePath() reads month_ and the drawing reads
  // inputs_. The blocks and sections in month_ still belong to the month that was opened, so they
  // must not be read as those of the new date.
  month_->month.month = month;
  month_->month.year = year;
  inputs_.month = month;
  inputs_.year = year;
  inputs_.scores = *scores;
  showTable();
}

void ThemeTableWindow::keyPressEvent(QKeyEvent* event) {
  const int days = DaysInMonth(inputs_.month, inputs_.year);
  // The lowest scroll position, with 90 pixels to spare. A table height of 1400 in a viewport of
  // 1000 gives 490; a viewport of 1600 would give -110, which is raised to 0 below.
  const int end = ThemeTablePrintableHeightWithLegend(days) - area_->viewport()->height() + 90;
  if (ScrollSheetByKey(*area_, event->key(), std::max(end, 0))) return;
  QMainWindow::keyPressEvent(event);
}

bool ThemeTableWindow::eventFilter(QObject* watched, QEvent* event) {
  // A right press is used up here; other buttons go on to the base class.
  if (watched == page_ && event->type() == QEvent::MouseButtonPress) {
    auto* e = static_cast<QMouseEvent*>(event);
    if (e->button() == Qt::RightButton) {
      const QPoint p = e->position().toPoint();
      clickAt(p.x(), p.y());
      return true;
    }
  }
  if (watched == page_ && event->type() == QEvent::MouseMove) {
    const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
    const QString text = hintAt(p.x(), p.y());
    if (text.isEmpty()) {
      hint_->hide();
    } else {
      hint_->setText(text);
      hint_->adjustSize();
      hint_->resize(hint_->width() + 15, hint_->height());
      // The pointer's place in the scrolled page is turned into window coordinates. The hint
      // starts 30 pixels to the left, with its lower edge 22 pixels above the pointer.
      QPoint at = page_->mapTo(this, p) + QPoint(-30, -22 - hint_->height());
      // Keeps the hint within the window's width: 200 pixels wide in a window of 800, it may start
      // from 0 to 600. The inner maximum matters when the hint is wider than the window, since
      // std::clamp requires an upper bound not below the lower one.
      at.setX(std::clamp(at.x(), 0, std::max(0, width() - hint_->width())));
      at.setY(std::max(at.y(), 0));
      hint_->move(at);
      hint_->show();
      hint_->raise();
    }
  }
  if (watched == area_->viewport() && event->type() == QEvent::Wheel) {
    const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
    // A usual wheel notch of 120 becomes 48. The sign is turned because a positive delta, the
    // wheel rolled away from the user, means moving up. Returning true keeps the scroll area from
    // scrolling a second time.
    ScrollSheetBy(*area_, 0, -static_cast<int>(0.4 * delta));
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void ThemeTableWindow::closeEvent(QCloseEvent* event) {
  // Hidden by hand, or the hint would still be there when the same window is shown again.
  hint_->hide();
  shell_.closeReader();
  QMainWindow::closeEvent(event);
}

}  // namespace vm
