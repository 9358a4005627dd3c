/*
 * Shows a long-term forecast as one scrolling sheet and highlights, prints, saves and copies it.
 * showForecast() gathers the result files, options and chart name into shown_; redraw() combines
 * that with the current colours and theme_ and renews image_ and layout_. Screen, picture and
 * paper all go through DrawLongTermSheet, first with a measuring sink to learn the height, then
 * with a painting one. Right clicks are looked up in the layout_ of the last redraw. While shown_
 * is empty the sheet is blank, and printing, saving and copying only give a message.
 */
#include "forecast/longterm/ui/longtermtablewindow.h"

#include "ui/messages.h"
#include "core/chartsex.h"
#include "core/readordefaults.h"
#include "core/words.h"
#include "ui/failureguard.h"
#include "core/programfolder.h"
#include "drawing/ui/archivedfilesmenu.h"
#include "chart/chartsettings.h"
#include "core/cp1251.h"
#include "forecast/longterm/longtermfiles.h"
#include "forecast/longterm/longtermstate.h"
#include "drawing/ui/pagesetupwindow.h"
#include "drawing/qpaintersink.h"
#include "drawing/ui/sheetimageview.h"
#include "drawing/ui/sheetprinting.h"
#include "drawing/ui/sheetsaving.h"
#include "drawing/ui/sheetscrolling.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace vm {

namespace {

// The index is the theme number used throughout this window. Entry 0 is the caption of the command
// that removes the highlight, not a theme. Themes 10 to 21 form the submenu, so a new entry means
// revising the bounds in LifeThemeCaption, setTheme, updateStatus and buildMenus.
const char* const kThemeCaptions[24] = {
    "Отменить выделение", "любовь", "семья", "дети", "материальное положение", "социальный статус",
    "эмиграция", "экстремальные ситуации", "здоровье", "ограничение свободы", "наука",
    "литература, журналистика", "театр, кино", "эстрада", "мода,  дизайн", "высокое искусство",
    "религия", "политика", "административная работа", "спорт", "военная служба", "юриспруденция",
    "работа", "недвижимость"};

Lines readWorkFile(const std::filesystem::path& path) { return ReadLinesOrDefaults(path); }

// What printing and saving say while the table holds no finished forecast.
constexpr Utf8Literal kNoForecastMessage =
    " В таблице нет рассчитанного прогноза: печатать и сохранять нечего.  \n"
    " Рассчитайте прогноз (Прогноз - Период...) или откройте сохранённый (Прогноз - Из архива...).  ";

// The sheet drawn on one device through the sheet primitives.
LongTermSheetLayout drawOn(QPainter& painter, SheetDrawingState& state, const LongTermSheetInputs& inputs) {
  // The sink is declared before the primitives that point to it, so it outlives them. The caller's
  // state decides the target and, for paper, the scale and the band to draw.
  QPainterSink sink(painter);
  SheetPrimitives draw(state);
  draw.setSink(static_cast<SheetTargetKind>(state.target), &sink);
  return DrawLongTermSheet(draw, static_cast<SheetTargetKind>(state.target), inputs);
}

// The layout of the sheet, measured without drawing it.
LongTermSheetLayout measure(SheetDrawingState& state, const LongTermSheetInputs& inputs) {
  // A painter needs a device even when it only measures; one pixel is enough, since the result is
  // the returned layout and the image is thrown away.
  QImage probe(1, 1, QImage::Format_RGB32);
  QPainter painter(&probe);
  MeasuringSink sink(painter);
  SheetPrimitives draw(state);
  draw.setSink(static_cast<SheetTargetKind>(state.target), &sink);
  return DrawLongTermSheet(draw, static_cast<SheetTargetKind>(state.target), inputs);
}

}  // namespace

QString LifeThemeCaption(int theme) {
  // A number outside 0..23 gives an empty caption instead of reading past the table.
  return theme >= 0 && theme <= 23 ? QString::fromUtf8(kThemeCaptions[theme]) : QString();
}

LongTermTableWindow::LongTermTableWindow(LongTermTableShell& shell, OptionFiles& optionFiles, QWidget* parent)
    : QMainWindow(parent), shell_(shell), optionFiles_(optionFiles) {
  setWindowTitle(QStringLiteral("Таблица долгосрочных астрологических влияний"));
  auto* central = new QWidget(this);
  auto* box = new QVBoxLayout(central);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  status_ = new QLabel(central);
  status_->setStyleSheet(QStringLiteral("QLabel { background: #ffffe0; padding: 2px 8px; }"));
  status_->hide();
  scroll_ = new QScrollArea(central);
  // The scroll area must not take the focus: it would use up the arrow keys itself. The window
  // takes it instead, through the strong focus policy below, and keyPressEvent() does the
  // scrolling.
  scroll_->setFocusPolicy(Qt::NoFocus);
  view_ = new SheetImageView(*this, scroll_);
  scroll_->setWidget(view_);
  scroll_->verticalScrollBar()->setSingleStep(16);  // one wheel notch moves about 48 pixels
  box->addWidget(status_);
  box->addWidget(scroll_, 1);
  setCentralWidget(central);
  // Must come before the first redraw, because updateStatus() uses creativeMenu_ and
  // cancelHighlight_ without a check.
  buildMenus();
  const QScreen* screen = QGuiApplication::primaryScreen();
  // The height follows the screen but is at least 400: 1040 available pixels give 999, and 430
  // give 400. With no screen known it is 800.
  const int height = screen ? std::max(400, screen->availableGeometry().height() - 41) : 800;
  resize(1000, height);
  setFocusPolicy(Qt::StrongFocus);
}

void LongTermTableWindow::buildMenus() {
  QMenu* forecast = menuBar()->addMenu(QStringLiteral("Прогноз"));
  forecast->addAction(QStringLiteral("Период..."), this, GuardedCommand(this, [this] { shell_.choosePeriod(); }));
  forecast->addAction(QStringLiteral("Имя..."), this, GuardedCommand(this, [this] { shell_.chooseChart(); }));
  forecast->addAction(QStringLiteral("Из архива..."), this, GuardedCommand(this, [this] { shell_.openSaved(); }));
  forecast->addSeparator();
  forecast->addAction(QStringLiteral("Печать..."), this, GuardedCommand(this, [this] { printWithPageSetup(); }));
  forecast->addSeparator();
  forecast->addAction(QStringLiteral("Закрыть"), this, GuardedCommand(this, [this] { close(); }));

  QMenu* highlight = menuBar()->addMenu(QStringLiteral("Выделить"));
  auto addTheme = [this](QMenu* menu, int theme) {
    QAction* a = menu->addAction(LifeThemeCaption(theme), this, GuardedCommand(this, [this, theme] { setTheme(theme); }));
    // Qt flips the tick of a checkable action on a click, so picking the current theme again would
    // clear it. The redraw that setTheme() starts ends in updateStatus(), which puts the tick
    // back.
    a->setCheckable(true);
    themeActions_[theme] = a;
  };
  for (int t : {1, 2, 3, 4, 5, 6, 7, 8, 9}) addTheme(highlight, t);
  creativeMenu_ = highlight->addMenu(QStringLiteral("творчество, карьера"));
  for (int t = 10; t <= 21; ++t) addTheme(creativeMenu_, t);
  addTheme(highlight, 22);
  addTheme(highlight, 23);
  highlight->addSeparator();
  cancelHighlight_ = highlight->addAction(LifeThemeCaption(0), this, GuardedCommand(this, [this] { setTheme(0); }));
  cancelHighlight_->setEnabled(false);

  AddSheetSaveMenu(menuBar(), *this);

  QMenu* help = menuBar()->addMenu(QStringLiteral("Справка"));
  const std::pair<const char*, Utf8Text> topics[] = {
      {"Долгосрочный астрологический прогноз", "Долгосрочный астрологический прогноз - 2"},
      {"Редактирование исходных текстов", "Редактирование исходных текстов"},
      {"Сохранение графики", "Сохранение графики - Т"},
      {"Печать", "Печать - Д"}};
  for (const auto& [caption, topic] : topics) {
    // The handler runs long after topics is gone, so it keeps its own copy of the title.
    const Utf8Text title = topic;
    help->addAction(QString::fromUtf8(caption), this, GuardedCommand(this, [this, title] {
                      shell_.openHelpTopic(title);
                    }));
  }
}

LongTermSheetInputs LongTermTableWindow::readInputs() const {
  // The forecast's own data comes from shown_, but colours and theme are laid over it afresh at
  // each call. A changed colour setting therefore shows at the next redraw without reading the
  // forecast again.
  LongTermSheetInputs in = shown_ ? shown_->sheet : LongTermSheetInputs{};
  const ChartSettings settings = shell_.chartSettings();
  in.harmoniousColour = settings.colours.harmonious;
  in.tenseColour = settings.colours.tense;
  // The two backgrounds are taken as a pair: if either is non-zero both are copied, even when the
  // other is 0. Only when both are 0 do the values already in the inputs stay.
  if (settings.design.tableBackground != 0 || settings.design.tableHeaderBackground != 0) {
    in.backgroundColour = settings.design.tableBackground;
    in.headerColour = settings.design.tableHeaderBackground;
  }
  const QColor window = palette().color(QPalette::Window);
  // The colour is packed with red in the lowest byte: a window grey of 240, 240, 240 gives 240 +
  // 61440 + 15728640 = 15790320.
  in.windowColour = window.red() + 256L * window.green() + 65536L * window.blue();
  in.theme = theme_;
  return in;
}

void LongTermTableWindow::redraw() {
  if (!shown_) {
    // The old layout is dropped with the old sheet, or a right click on the blank window would
    // still find cells of the forecast that was cleared.
    layout_ = LongTermSheetLayout{};
    image_ = QImage(630, 400, QImage::Format_RGB32);
    image_.fill(palette().color(QPalette::Window));
    view_->setSheet(image_, 0);
    updateStatus();
    return;
  }
  const LongTermSheetInputs inputs = readInputs();
  const LongTermColumns columns = LongTermColumnsFor(inputs.degreeDirections, inputs.solarArcDirections,
                                                     inputs.profections);
  // A first pass finds the height; the image is then drawn at that height.
  SheetDrawingState state;
  layout_ = measure(state, inputs);
  // The width grows with the optional columns, and the height is at least 400, so a sheet measured
  // at 250 still gets an image of 400.
  image_ = QImage(columns.extra() + 630, std::max(layout_.imageHeight, 400), QImage::Format_RGB32);
  image_.fill(palette().color(QPalette::Window));
  {
    // The inner block ends the painter before the image goes to the view, so the view never
    // receives an image still being painted on.
    QPainter painter(&image_);
    // The layout of the drawing pass replaces the measured one, so clicks are matched against what
    // is really on the screen.
    layout_ = drawOn(painter, state, inputs);
  }
  view_->setSheet(image_, columns.leftOffset());
  updateStatus();
}

void LongTermTableWindow::showForecast() {
  // Everything is collected in a local first and moved into shown_ at the end, so an exception on
  // the way leaves the previous forecast whole. The files, the options and the shell's state must
  // already belong to the same forecast when this is called, as nothing here compares them.
  HeldForecast held;
  held.sheet.result = readWorkFile(ForecastResultPath());
  held.sheet.before = readWorkFile(ArcsBeforePath());
  held.sheet.after = readWorkFile(ArcsAfterPath());
  // The options are kept with the forecast: later changes to the option files do not alter the
  // columns of a sheet already shown.
  const LongTermOptions options = ReadLongTermOptions(optionFiles_);
  held.sheet.degreeDirections = options[LongTermOption::DegreeDirections];
  held.sheet.solarArcDirections = options[LongTermOption::SolarArcDirections];
  held.sheet.profections = options[LongTermOption::Profections];
  const LongTermForecastState& state = shell_.forecastState();
  held.sheet.chartName = state.chartName;
  held.sheet.sex = state.sex;
  held.period = state.period;
  shown_ = std::move(held);
  redraw();
  // A minimized window is restored first; raising and activating alone would not bring it back.
  showNormal();
  raise();
  activateWindow();
}

void LongTermTableWindow::clearForecast() {
  shown_.reset();
  redraw();
}

void LongTermTableWindow::rightClickAt(int x, int y) {
  shell_.readCell(LongTermSheetCellAt(layout_, x, y));
}

void LongTermTableWindow::setTheme(int theme) {
  // Numbers outside the caption table are ignored and the current highlight stays. The theme is
  // not part of the forecast, so it also survives showForecast() and clearForecast().
  if (theme < 0 || theme > 23) return;
  theme_ = theme;
  redraw();
}

void LongTermTableWindow::updateStatus() {
  for (int t = 1; t <= 23; ++t)
    if (themeActions_[t]) themeActions_[t]->setChecked(t == theme_);
  creativeMenu_->menuAction()->setCheckable(true);
  // The submenu's own entry is ticked along with the theme inside it: theme 12 ticks its action
  // and "творчество, карьера", while theme 22 ticks only its action.
  creativeMenu_->menuAction()->setChecked(theme_ >= 10 && theme_ <= 21);
  cancelHighlight_->setEnabled(theme_ != 0);
  // Theme 0 has a caption too, that of the cancel command, so the strip is hidden for it rather
  // than left to show that text.
  status_->setVisible(theme_ != 0);
  status_->setText(LifeThemeCaption(theme_));
}

QImage LongTermTableWindow::picture(bool forClipboard) const {
  const LongTermSheetInputs inputs = readInputs();
  const LongTermColumns columns = LongTermColumnsFor(inputs.degreeDirections, inputs.solarArcDirections,
                                                     inputs.profections);
  SheetDrawingState state;
  // The sheet is measured for the same target it is drawn for, so the image size suits the picture
  // and not the screen. There is no test of shown_ here; exportTo() and copyToClipboard() make it
  // before they call.
  state.target = static_cast<int>(SheetTargetKind::Picture);
  const LongTermSheetLayout layout = measure(state, inputs);
  // A file gets 10 more pixels at the foot than the clipboard: a drawn height of 500 gives 510 and
  // 500.
  QImage out(columns.extra() + 630, layout.drawnHeight + (forClipboard ? 0 : 10), QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter painter(&out);
  drawOn(painter, state, inputs);
  return out;
}

namespace {

// The printer mapping of the sheet with the page values: scale, proportion, offsets, and
// the band height and page count for the drawn height.
struct BandPlan {
  SheetDrawingState state;
  int band = 1, pages = 1;
};

BandPlan planBands(const LongTermColumns& columns, int drawnHeight, const PageValues& page, int proportion,
                   int dpiX, int dpiY) {
  BandPlan plan;
  SheetDrawingState& s = plan.state;
  s.target = static_cast<int>(SheetTargetKind::Printer);
  s.printScale = page.printableWidth() * dpiX / (columns.extra() + 600);
  // The proportion is a percentage that stretches only the height. The ratio of the resolutions
  // keeps shapes true on printers with unequal ones: 600 across and 300 down give 0.5 at 100
  // percent.
  s.printProportion = proportion / 100.0 * dpiY / std::max(1, dpiX);
  s.printOffsetX = static_cast<int>(std::trunc(dpiX * page.left));
  s.printOffsetY = static_cast<int>(std::trunc(dpiY * page.top));
  const double sp = s.printScale * s.printProportion;
  // Every sheet of paper keeps a strip of 15 units at its foot for the rules running on.
  const double room = std::max(1.0, page.printableHeight() * dpiY - 15 * sp);
  // Both lower limits keep the divisions valid: the room cannot fall to zero or below when the
  // margins take up the page, and the fraction stays positive for a height of 0, which then gives
  // one page with a band of 1.
  const double fraction = std::max(drawnHeight * sp / room, 1e-9);
  plan.pages = static_cast<int>(std::trunc(fraction)) + 1;
  plan.band = std::max(1, static_cast<int>(std::nearbyint(drawnHeight / fraction)));
  return plan;
}

}  // namespace

int LongTermTableWindow::printedPageCount(QPrinter& printer, const PageValues& page, int proportion) const {
  const LongTermSheetInputs inputs = readInputs();
  // The page must be applied before the resolutions are read, so that the count is worked out for
  // the printer as it will be used. The caller's printer keeps these settings afterwards.
  ApplyPageToPrinter(printer, page);
  SheetDrawingState screen;
  const LongTermSheetLayout layout = measure(screen, inputs);
  return planBands(layout.columns, layout.drawnHeight, page, proportion, printer.logicalDpiX(),
                   printer.logicalDpiY())
      .pages;
}

Utf8Text LongTermTableWindow::print(QPrinter& printer, const PageValues& page, int proportion,
                                       const PageChooser& choose) const {
  if (!shown_) return kNoForecastMessage;
  const LongTermSheetInputs inputs = readInputs();
  // The height is measured with a fresh state, in sheet units; planBands() alone brings in the
  // paper's scale. printedPageCount() does the same, so both arrive at the same number of pages.
  SheetDrawingState screen;
  const LongTermSheetLayout layout = measure(screen, inputs);
  ApplyPageToPrinter(printer, page);
  BandPlan plan = planBands(layout.columns, layout.drawnHeight, page, proportion, printer.logicalDpiX(),
                            printer.logicalDpiY());
  // A page depends only on its number, counted from 1, so chosen pages can be drawn without the
  // ones before them: with a band of 735, page 2 covers 735 to 1470. The inputs are read once
  // above, which keeps colours and theme the same on all sheets.
  return PrintPages(printer, page, plan.pages, choose, [&](QPainter& painter, int p) {
    plan.state.bandTop = (p - 1) * plan.band;
    plan.state.bandBottom = p * plan.band;
    drawOn(painter, plan.state, inputs);
  });
}

QString LongTermTableWindow::exportFileName(PictureFormat format) const {
  const LongTermForecastState& state = shell_.forecastState();
  // The name comes from the forecast on the sheet when there is one, because the shell's state may
  // since have moved on to another chart or period.
  const LongTermPeriod period = shown_ ? shown_->period : state.period;
  const std::string& chartName = shown_ ? shown_->sheet.chartName : state.chartName;
  return ToQString(SavedFileName(chartName + " - " + TwoDigitText(period.monthFrom) + "." + std::to_string(period.yearFrom) +
                                       " - " + TwoDigitText(period.monthTo) + "." + std::to_string(period.yearTo),
                                   PictureExtension(format)));
}

Utf8Text LongTermTableWindow::exportTo(const std::filesystem::path& path, PictureFormat format) const {
  // Like print(), this returns the message instead of showing a box, and leaves the display to the
  // caller.
  if (!shown_) return kNoForecastMessage;
  return WritePictureFile(picture(false), path, format);
}

void LongTermTableWindow::saveAs(PictureFormat format) {
  // Tested before the file dialog opens, so the user is not asked for a name when there is nothing
  // to save.
  if (!shown_) {
    ShowMessageBox(this, QMessageBox::Information, windowTitle(), kNoForecastMessage.toQString());
    return;
  }
  const std::optional<std::string> target =
      SaveSheetAs(this, format, exportFileName(format),
                  [this, format](const std::filesystem::path& path) { return exportTo(path, format); });
  // Without a path from SaveSheetAs there is nothing to open, so the shell is not called.
  if (target) shell_.openSavedFile(QString::fromStdString(*target));
}

void LongTermTableWindow::copyToClipboard() {
  if (!shown_) {
    ShowMessageBox(this, QMessageBox::Information, windowTitle(), kNoForecastMessage.toQString());
    return;
  }
  QApplication::clipboard()->setImage(picture(true));
}

void LongTermTableWindow::printWithPageSetup() {
  if (!shown_) {
    ShowMessageBox(this, QMessageBox::Information, windowTitle(), kNoForecastMessage.toQString());
    return;
  }
  ShowOwnPageSetup(this, pageSetup_, printer_, optionFiles_, windowTitle(),
                   [this](QPrinter& printer, const PageValues& page, int proportion) {
                     // Printing starts from inside the page setup, which supplies the page and the
                     // proportion; the text from print() goes back to it as the callback's result.
                     return print(printer, page, proportion, ModalPageChooser(this));
                   });
}

void LongTermTableWindow::scrollBy(int dx, int dy) { ScrollSheetBy(*scroll_, dx, dy); }

void LongTermTableWindow::keyPressEvent(QKeyEvent* event) {
  // Esc removes the highlight and does not close the window. A key that neither this nor the
  // scrolling uses goes on to QMainWindow, and only the used ones are accepted below.
  if (event->key() == Qt::Key_Escape) setTheme(0);
  else if (!ScrollSheetByKey(*scroll_, event->key(), 50000)) {
    QMainWindow::keyPressEvent(event);
    return;
  }
  event->accept();
}

void LongTermTableWindow::openArchiveFolder(PictureFormat format) { shell_.openArchivedFiles(format); }

void LongTermTableWindow::openSaveHelp() { shell_.openHelpTopic("Сохранение графики - Т"); }

}  // namespace vm
