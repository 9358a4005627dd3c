#include "forecast/longterm/ui/longtermtablewindow.h"

#include "chart/chartstore.h"
#include "chart/settingsloaders.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "forecast/longterm/longtermfiles.h"
#include "forecast/longterm/longtermstate.h"
#include "wheel/qpaintersink.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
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

// The sheet image in the scroll area, moved right so that the table stands centred.
class LongTermSheetView : public QWidget {
 public:
  explicit LongTermSheetView(QWidget* parent) : QWidget(parent) {}
  void setSheet(const QImage& image, int leftOffset) {
    image_ = image;
    left_ = std::max(0, leftOffset);
    setFixedSize(image_.width() + left_, image_.height());
    update();
  }
  std::function<void()> onDoubleClick;
  std::function<void(int x, int y)> onRightClick;  // page coordinates

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.drawImage(left_, 0, image_);
  }
  void mouseDoubleClickEvent(QMouseEvent*) override {
    if (onDoubleClick) onDoubleClick();
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::RightButton && onRightClick)
      onRightClick(static_cast<int>(event->position().x()) - left_, static_cast<int>(event->position().y()));
  }

 private:
  QImage image_;
  int left_ = 0;
};

namespace {

const char* const kThemeCaptions[24] = {
    "Отменить выделение", "любовь", "семья", "дети", "материальное положение", "социальный статус",
    "эмиграция", "экстремальные ситуации", "здоровье", "ограничение свободы", "наука",
    "литература, журналистика", "театр, кино", "эстрада", "мода,  дизайн", "высокое искусство",
    "религия", "политика", "административная работа", "спорт", "военная служба", "юриспруденция",
    "работа", "недвижимость"};

Lines readWorkFile(const std::filesystem::path& path) { return readLines(path).value_or(Lines{}); }

// The sheet drawn on one device through the sheet primitives.
LongTermSheetLayout drawOn(QPainter& painter, SheetDrawingState& state, const LongTermSheetInputs& inputs) {
  QPainterSink sink(painter);
  SheetPrimitives draw(state);
  draw.setSink(static_cast<SheetTargetKind>(state.target), &sink);
  return DrawLongTermSheet(draw, static_cast<SheetTargetKind>(state.target), inputs);
}

// A word-processor document holding one PNG picture.
std::string pictureDocument(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  std::string rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\paperw16838\\paperh11906\\landscape\n{\\pict\\pngblip";
  rtf += "\\picw" + std::to_string(image.width()) + "\\pich" + std::to_string(image.height());
  // Shown 15 twips a pixel, shrunk to the page width when wider.
  const int goal = std::min(image.width() * 15, 15000);
  rtf += "\\picwgoal" + std::to_string(goal) + "\\pichgoal" +
         std::to_string(static_cast<long long>(image.height()) * goal / std::max(1, image.width())) + "\n";
  static const char kHex[] = "0123456789abcdef";
  for (int i = 0; i < png.size(); ++i) {
    const auto b = static_cast<unsigned char>(png[i]);
    rtf += kHex[b >> 4];
    rtf += kHex[b & 15];
    if (i % 64 == 63) rtf += '\n';
  }
  rtf += "}\\par\n}\r\n";
  return rtf;
}

}  // namespace

QString LifeThemeCaption(int theme) {
  return theme >= 0 && theme <= 23 ? QString::fromUtf8(kThemeCaptions[theme]) : QString();
}

LongTermTableWindow::LongTermTableWindow(QWidget* parent, LongTermTableLinks links)
    : QMainWindow(parent), links_(std::move(links)) {
  setWindowTitle(QStringLiteral("Таблица долгосрочных астрологических влияний"));
  auto* central = new QWidget(this);
  auto* box = new QVBoxLayout(central);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  status_ = new QLabel(central);
  status_->setStyleSheet(QStringLiteral("QLabel { background: #ffffe0; padding: 2px 8px; }"));
  status_->hide();
  scroll_ = new QScrollArea(central);
  scroll_->setFocusPolicy(Qt::NoFocus);
  view_ = new LongTermSheetView(scroll_);
  view_->onDoubleClick = [this] { setTheme(0); };
  view_->onRightClick = [this](int x, int y) { rightClickAt(x, y); };
  scroll_->setWidget(view_);
  scroll_->verticalScrollBar()->setSingleStep(16);  // one wheel notch moves about 48 pixels
  box->addWidget(status_);
  box->addWidget(scroll_, 1);
  setCentralWidget(central);
  buildMenus();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int height = screen ? std::max(400, screen->availableGeometry().height() - 41) : 800;
  resize(1000, height);
  setFocusPolicy(Qt::StrongFocus);
}

void LongTermTableWindow::buildMenus() {
  QMenu* forecast = menuBar()->addMenu(QStringLiteral("Прогноз"));
  forecast->addAction(QStringLiteral("Период..."), this, [this] { if (links_.choosePeriod) links_.choosePeriod(); });
  forecast->addAction(QStringLiteral("Имя..."), this, [this] { if (links_.chooseChart) links_.chooseChart(); });
  forecast->addAction(QStringLiteral("Из архива..."), this, [this] { if (links_.openSaved) links_.openSaved(); });
  forecast->addSeparator();
  forecast->addAction(QStringLiteral("Печать..."), this, [this] { printWithDialog(); });
  forecast->addSeparator();
  forecast->addAction(QStringLiteral("Закрыть"), this, [this] { close(); });

  QMenu* highlight = menuBar()->addMenu(QStringLiteral("Выделить"));
  auto addTheme = [this](QMenu* menu, int theme) {
    QAction* a = menu->addAction(LifeThemeCaption(theme), this, [this, theme] { setTheme(theme); });
    a->setCheckable(true);
    themeActions_[theme] = a;
  };
  for (int t : {1, 2, 3, 4, 5, 6, 7, 8, 9}) addTheme(highlight, t);
  creativeMenu_ = highlight->addMenu(QStringLiteral("творчество, карьера"));
  for (int t = 10; t <= 21; ++t) addTheme(creativeMenu_, t);
  addTheme(highlight, 22);
  addTheme(highlight, 23);
  highlight->addSeparator();
  cancelHighlight_ = highlight->addAction(LifeThemeCaption(0), this, [this] { setTheme(0); });
  cancelHighlight_->setEnabled(false);

  QMenu* save = menuBar()->addMenu(QStringLiteral("Сохранение"));
  save->addAction(QStringLiteral("Сохранить в формате BMP..."), this, [this] { saveAs(QStringLiteral("bmp")); });
  save->addAction(QStringLiteral("Сохранить в формате JPEG..."), this, [this] { saveAs(QStringLiteral("jpg")); });
  save->addAction(QStringLiteral("Сохранить в формате MS Word..."), this, [this] { saveAs(QStringLiteral("doc")); });
  save->addAction(QStringLiteral("Копировать в буфер обмена"), this, [this] { copyToClipboard(); });
  save->addSeparator();
  save->addAction(QStringLiteral("Справка"), this, [this] {
    if (links_.openHelpTopic) links_.openHelpTopic("Сохранение графики - Т");
  });

  QMenu* help = menuBar()->addMenu(QStringLiteral("Справка"));
  const std::pair<const char*, const char*> topics[] = {
      {"Долгосрочный астрологический прогноз", "Долгосрочный астрологический прогноз - 2"},
      {"Редактирование исходных текстов", "Редактирование исходных текстов"},
      {"Сохранение графики", "Сохранение графики - Т"},
      {"Печать", "Печать - Д"}};
  for (const auto& [caption, topic] : topics) {
    const std::string title = topic;
    help->addAction(QString::fromUtf8(caption), this, [this, title] {
      if (links_.openHelpTopic) links_.openHelpTopic(title);
    });
  }
}

LongTermSheetInputs LongTermTableWindow::readInputs() const {
  LongTermSheetInputs in;
  in.result = readWorkFile(ForecastResultPath());
  in.before = readWorkFile(ArcsBeforePath());
  in.after = readWorkFile(ArcsAfterPath());
  const LongTermOptions options = ReadLongTermOptions();
  in.degreeDirections = options[LongTermOption::DegreeDirections];
  in.solarArcDirections = options[LongTermOption::SolarArcDirections];
  in.profections = options[LongTermOption::Profections];
  try {
    LoadAspectColours();
  } catch (const std::exception&) {
    // The colours last loaded stay; the table is drawn all the same.
  }
  const ChartSettings& settings = chartStore().settings;
  in.harmoniousColour = settings.colours.harmonious;
  in.tenseColour = settings.colours.tense;
  if (settings.design.tableBackground != 0 || settings.design.tableHeaderBackground != 0) {
    in.backgroundColour = settings.design.tableBackground;
    in.headerColour = settings.design.tableHeaderBackground;
  }
  const QColor window = palette().color(QPalette::Window);
  in.windowColour = window.red() + 256L * window.green() + 65536L * window.blue();
  const LongTermForecastState& state = longTermForecastState();
  in.chartName = state.chartName;
  in.sexLetter = state.kindLetter;
  in.theme = theme_;
  return in;
}

void LongTermTableWindow::redraw() {
  const LongTermSheetInputs inputs = readInputs();
  const LongTermColumns columns = LongTermColumnsFor(inputs.degreeDirections, inputs.solarArcDirections,
                                                     inputs.profections);
  // A first pass finds the height; the image is then drawn at that height.
  QImage probe(1, 1, QImage::Format_RGB32);
  SheetDrawingState state;
  {
    QPainter painter(&probe);
    layout_ = drawOn(painter, state, inputs);
  }
  image_ = QImage(columns.extra() + 630, std::max(layout_.imageHeight, 400), QImage::Format_RGB32);
  image_.fill(palette().color(QPalette::Window));
  {
    QPainter painter(&image_);
    layout_ = drawOn(painter, state, inputs);
  }
  view_->setSheet(image_, columns.leftOffset());
  updateStatus();
}

void LongTermTableWindow::showForecast() {
  redraw();
  showNormal();
  raise();
  activateWindow();
}

void LongTermTableWindow::rightClickAt(int x, int y) {
  if (links_.readCell) links_.readCell(LongTermSheetCellAt(layout_, x, y));
}

void LongTermTableWindow::setTheme(int theme) {
  if (theme < 0 || theme > 23) return;
  theme_ = theme;
  redraw();
}

void LongTermTableWindow::updateStatus() {
  for (int t = 1; t <= 23; ++t)
    if (themeActions_[t]) themeActions_[t]->setChecked(t == theme_);
  creativeMenu_->menuAction()->setCheckable(true);
  creativeMenu_->menuAction()->setChecked(theme_ >= 10 && theme_ <= 21);
  cancelHighlight_->setEnabled(theme_ != 0);
  status_->setVisible(theme_ != 0);
  status_->setText(LifeThemeCaption(theme_));
}

QImage LongTermTableWindow::picture(bool forClipboard) const {
  const LongTermSheetInputs inputs = readInputs();
  const LongTermColumns columns = LongTermColumnsFor(inputs.degreeDirections, inputs.solarArcDirections,
                                                     inputs.profections);
  QImage probe(1, 1, QImage::Format_RGB32);
  SheetDrawingState state;
  state.target = static_cast<int>(SheetTargetKind::Picture);
  LongTermSheetLayout layout;
  {
    QPainter painter(&probe);
    layout = drawOn(painter, state, inputs);
  }
  QImage out(columns.extra() + 630, layout.drawnHeight + (forClipboard ? 0 : 10), QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter painter(&out);
  drawOn(painter, state, inputs);
  return out;
}

bool LongTermTableWindow::print(QPrinter& printer) const {
  const LongTermSheetInputs inputs = readInputs();
  const LongTermColumns columns = LongTermColumnsFor(inputs.degreeDirections, inputs.solarArcDirections,
                                                     inputs.profections);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  SheetDrawingState state;
  state.target = static_cast<int>(SheetTargetKind::Printer);
  state.printScale = static_cast<double>(page.width()) / (columns.extra() + 600);
  state.printProportion = static_cast<double>(printer.logicalDpiY()) / std::max(1, printer.logicalDpiX());
  // The drawn height is known after one drawing off the page.
  LongTermSheetLayout layout;
  {
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter probePainter(&probe);
    SheetDrawingState screen;
    layout = drawOn(probePainter, screen, inputs);
  }
  const double sp = state.printScale * state.printProportion;
  // Rows of one sheet of paper, less the 15-unit strip the rules run on into.
  const double fraction = layout.drawnHeight * sp / std::max(1.0, page.height() - 15 * sp);
  const int pages = static_cast<int>(std::trunc(fraction)) + 1;
  const int band = static_cast<int>(std::nearbyint(layout.drawnHeight / std::max(fraction, 1e-9)));
  for (int p = 1; p <= pages; ++p) {
    if (p > 1) printer.newPage();
    state.bandTop = (p - 1) * band;
    state.bandBottom = p * band;
    drawOn(painter, state, inputs);
  }
  return painter.end();
}

QString LongTermTableWindow::exportFileName(const QString& extension) const {
  const LongTermPeriod& period = longTermForecastState().period;
  auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
  const QString name = QString::fromStdString(safePathComponent(cp1251ToUtf8(longTermForecastState().chartName)));
  return name + QStringLiteral(" - ") + two(period.monthFrom) + QLatin1Char('.') + QString::number(period.yearFrom) +
         QStringLiteral(" - ") + two(period.monthTo) + QLatin1Char('.') + QString::number(period.yearTo) +
         QStringLiteral(" .") + extension;
}

bool LongTermTableWindow::exportTo(const QString& path, const QString& kind) const {
  const QImage image = picture(false);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  bool written = false;
  if (kind == QLatin1String("doc")) {
    const std::string rtf = pictureDocument(image);
    written = file.write(rtf.data(), static_cast<qint64>(rtf.size())) == static_cast<qint64>(rtf.size());
  } else {
    written = image.save(&file, kind == QLatin1String("jpg") ? "JPG" : "BMP");
  }
  if (!written) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

void LongTermTableWindow::saveAs(const QString& kind) {
  const QString folder = kind == QLatin1String("bmp")   ? QStringLiteral("BMP")
                         : kind == QLatin1String("jpg") ? QStringLiteral("JPEG")
                                                        : QStringLiteral("MS Word");
  const std::filesystem::path dir = ProgramFolder::path(fromQString(folder));
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const QString filter = kind == QLatin1String("doc") ? QStringLiteral("Документ (*.doc *.rtf)")
                                                      : QStringLiteral("Рисунок (*.%1)").arg(kind);
  QString chosen = QFileDialog::getSaveFileName(
      this, QStringLiteral("Сохранение"),
      QString::fromStdString((dir / exportFileName(kind).toStdString()).string()), filter);
  if (chosen.isEmpty()) return;  // cancelled: nothing changes
  if (!chosen.toUpper().endsWith(QLatin1Char('.') + kind.toUpper())) chosen += QLatin1Char('.') + kind;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool done = exportTo(chosen, kind);
  QApplication::restoreOverrideCursor();
  if (!done) {
    QMessageBox::warning(this, windowTitle(), QStringLiteral("Не удалось сохранить файл:\n%1").arg(chosen));
    return;
  }
  if (links_.openFile) links_.openFile(chosen);
}

void LongTermTableWindow::copyToClipboard() {
  QApplication::clipboard()->setImage(picture(true));
}

void LongTermTableWindow::printWithDialog() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(QStringLiteral("Печать"));
  if (dialog.exec() != QDialog::Accepted) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool done = print(printer);
  QApplication::restoreOverrideCursor();
  if (!done) QMessageBox::warning(this, windowTitle(), QStringLiteral("Не удалось напечатать таблицу."));
}

void LongTermTableWindow::scrollBy(int dx, int dy) {
  QScrollBar* h = scroll_->horizontalScrollBar();
  QScrollBar* v = scroll_->verticalScrollBar();
  h->setValue(h->value() + dx);
  v->setValue(v->value() + dy);
}

void LongTermTableWindow::keyPressEvent(QKeyEvent* event) {
  QScrollBar* v = scroll_->verticalScrollBar();
  const int page = static_cast<int>(std::trunc(scroll_->viewport()->height() * 2.0 / 3.0));
  switch (event->key()) {
    case Qt::Key_Escape: setTheme(0); break;
    case Qt::Key_Down: scrollBy(0, 50); break;
    case Qt::Key_Up: scrollBy(0, -50); break;
    case Qt::Key_PageDown: scrollBy(0, page); break;
    case Qt::Key_PageUp: scrollBy(0, -page); break;
    case Qt::Key_Home: v->setValue(0); break;
    case Qt::Key_End: v->setValue(50000); break;
    case Qt::Key_Left: scrollBy(-50, 0); break;
    case Qt::Key_Right: scrollBy(50, 0); break;
    default: QMainWindow::keyPressEvent(event); return;
  }
  event->accept();
}

}  // namespace vm
