/*
 * Shows the offset tables as one tall picture in a scroll area and prints, saves or copies them.
 * setPage stores the data and redraw turns it into the picture; screen, printer and files all go
 * through drawWith, so they share the same content. The user's coloured marks are kept apart from
 * the tables and laid over the screen picture only. fitToPage relies on the picture, so it belongs
 * after setPage.
 */
#include "rectify/ui/offsettableswindow.h"

#include "ui/failureguard.h"
#include "ui/filequestions.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "rectify/offsettablespage.h"
#include "rectify/offsettablessheets.h"
#include "drawing/pictureexport.h"
#include "drawing/qpaintersink.h"
#include "drawing/ui/sheetprinting.h"
#include "drawing/ui/sheetsaving.h"
#include "drawing/ui/sheetscrolling.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <cmath>
#include <memory>

namespace vm {

namespace {
const QColor kMarkColours[4] = {Qt::black, QColor(255, 0, 0), QColor(0, 180, 0), QColor(0, 0, 255)};

// Draws a small star of four strokes that meet one pixel above and to the left of the given point:
// for (100, 50) they cross at (99, 49). The clamp keeps the index within the three mark colours,
// so a free entry, with colour -10, would come out as colour 1 unless the caller skips it.
void drawMark(QPainter& p, const OffsetMark& m) {
  p.setPen(QPen(kMarkColours[std::clamp(m.colour, 1, 3)], 1));
  const int x = m.x, y = m.y;
  p.drawLine(x - 3, y - 3, x + 2, y + 2);
  p.drawLine(x - 3, y + 1, x + 2, y - 4);
  p.drawLine(x - 1, y - 4, x - 1, y + 3);
  p.drawLine(x - 4, y - 1, x + 3, y - 1);
}
}  // namespace

OffsetTablesWindow::OffsetTablesWindow(OffsetTablesCommands& commands, const PageSetupService& pageSetup,
                                       QWidget* parent)
    : QMainWindow(parent), commands_(commands), pageSetup_(pageSetup) {
  setWindowTitle(QStringLiteral("Таблицы смещений"));
  image_ = new QLabel;
  image_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The filter sits on the label, not on the window, so click positions arrive as picture pixels
  // however far the view is scrolled. The top-left alignment keeps label and picture coordinates
  // equal.
  image_->installEventFilter(this);
  scroll_ = new QScrollArea;
  scroll_->setWidget(image_);
  // The label keeps the size redraw gives it; a resizable widget would be stretched to the view.
  scroll_->setWidgetResizable(false);
  setCentralWidget(scroll_);

  QMenu* rect = menuBar()->addMenu(QStringLiteral("Ректификация"));
  manual_ = rect->addAction(QStringLiteral("Ручная..."), this, GuardedCommand(this, [this] {
                              commands_.manualRectification();
                            }));
  automatic_ = rect->addAction(QStringLiteral("Автоматическая"), this, GuardedCommand(this, [this] {
                                 commands_.automaticRectification();
                               }));
  rect->addAction(QStringLiteral("Печать..."), this, GuardedCommand(this, std::bind_front(&OffsetTablesWindow::print, this)));
  rect->addAction(QStringLiteral("Закрыть"), this, &QWidget::close);
  QMenu* save = menuBar()->addMenu(QStringLiteral("Сохранить"));
  save->addAction(QStringLiteral("в формате JPEG..."), this, GuardedCommand(this, [this] { savePicture(PictureFormat::Jpeg); }));
  save->addAction(QStringLiteral("в формате BMP..."), this, GuardedCommand(this, [this] { savePicture(PictureFormat::Bitmap); }));
  save->addAction(QStringLiteral("в формате MS Word..."), this,
                  GuardedCommand(this, [this] { savePicture(PictureFormat::WordDocument); }));
  save->addAction(QStringLiteral("Копировать в буфер обмена"), this, GuardedCommand(this, std::bind_front(&OffsetTablesWindow::copyPicture, this)));
  save->addAction(QStringLiteral("Справка"), this, GuardedCommand(this, [this] {
                    commands_.openHelp("Сохранение графики - Т");
                  }));
  QMenu* help = menuBar()->addMenu(QStringLiteral("Справка"));
  help->addAction(QStringLiteral("Ректификация"), this, GuardedCommand(this, [this] {
                    commands_.openHelp("Ректификация - 2");
                  }));
  help->addAction(QStringLiteral("Печать"), this, GuardedCommand(this, [this] {
                    commands_.openHelp("Печать - Р");
                  }));
  help->addAction(QStringLiteral("Сохранение графики"), this, GuardedCommand(this, [this] {
                    commands_.openHelp("Сохранение графики - Т");
                  }));
  const QScreen* screen = QApplication::primaryScreen();
  resize(790, screen ? std::max(400, screen->availableGeometry().height() - 68) : 900);
}

// Sizes the window to the picture, with room for the scroll bar, and limits the height to the
// screen. With 1040 pixels available the limit is 972; on a very low screen it stays at 400. A
// maximised window is left alone.
void OffsetTablesWindow::fitToPage() {
  if (isMaximized()) return;
  const QScreen* screen = QApplication::primaryScreen();
  const int tallest = screen ? std::max(400, screen->availableGeometry().height() - 68) : 900;
  const int frame = 2 * scroll_->frameWidth();
  const int scrollBar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
  const int menu = menuBar()->sizeHint().height();
  resize(picture_.width() + frame + scrollBar, std::min(tallest, picture_.height() + frame + menu));
}

// Keeps its own copies, because the page is drawn again for marks cleared, printing and saving.
// Marks already set are not removed and reappear over the new tables.
void OffsetTablesWindow::setPage(const std::string& chartName, const Lines& file,
                                 double natalOffset, double solarOffset) {
  chartName_ = chartName;
  file_ = file;
  natal_ = natalOffset;
  solar_ = solarOffset;
  redraw();
}

void OffsetTablesWindow::clearHighlight() {
  // The colour -10 marks an entry as free: redraw skips it and putMark may use it again.
  for (auto& m : marks_) m.colour = -10;
  natal_ = solar_ = kNoManualOffset;
  redraw();
}

void OffsetTablesWindow::setManualEnabled(bool enabled) { manual_->setEnabled(enabled); }
bool OffsetTablesWindow::manualEnabled() const { return manual_->isEnabled(); }
void OffsetTablesWindow::setAutomaticEnabled(bool enabled) { automatic_->setEnabled(enabled); }

// Starts from a fresh drawing state that covers the whole page; printing needs a state limited to
// one sheet and calls drawWith directly.
int OffsetTablesWindow::drawOn(QPainter& painter, int target) {
  SheetDrawingState state;
  state.target = target;
  return drawWith(painter, state);
}

// Returns the bottom of the drawn tables, from which redraw derives the height of the picture.
int OffsetTablesWindow::drawWith(QPainter& painter, SheetDrawingState& state) {
  QPainterSink sink(painter);
  SheetPrimitives draw(state, OffsetTablesFontFace);
  draw.setSink(static_cast<SheetTargetKind>(state.target), &sink);
  OffsetTablesPage page;
  page.chartName = chartName_;
  page.file = file_;
  page.natalOffset = natal_;
  page.solarOffset = solar_;
  page.screen = state.target == static_cast<int>(SheetTargetKind::Screen);
  return DrawOffsetTables(draw, page);
}

void OffsetTablesWindow::redraw() {
  // A first pass on a scratch picture finds the height.
  QImage scratch(750, 20000, QImage::Format_RGB32);
  {
    QPainter p(&scratch);
    tableBottom_ = drawOn(p, 2);
  }
  picture_ = QImage(750, OffsetTablesPictureHeight(tableBottom_), QImage::Format_RGB32);
  picture_.fill(Qt::white);
  {
    QPainter p(&picture_);
    drawOn(p, 0);
    // Marks come after the tables, which would otherwise cover them.
    for (const auto& m : marks_)
      if (m.colour != -10) drawMark(p, m);
  }
  image_->setPixmap(QPixmap::fromImage(picture_));
  // Needed because the scroll area does not resize the label; its scroll range follows this size.
  image_->resize(picture_.size());
}

// Paints straight onto the finished picture, which avoids drawing the tables again, and stores the
// mark in the first free entry so that redraw can repeat it. A mark that found no free entry
// disappears at the next redraw.
void OffsetTablesWindow::putMark(int x, int y) {
  OffsetMark mark{markColour_, x, y};
  for (auto& m : marks_)
    if (m.colour == -10) {
      m = mark;
      break;
    }
  // When all entries are used the mark is drawn but not kept.
  QPainter p(&picture_);
  drawMark(p, mark);
  // The painter must let go of the picture before it is converted.
  p.end();
  image_->setPixmap(QPixmap::fromImage(picture_));
}

bool OffsetTablesWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == image_) {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() == Qt::RightButton) {
        putMark(static_cast<int>(e->position().x()), static_cast<int>(e->position().y()));
        return true;
      }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
      // A double click with any mouse button clears. With the right button, the first press has
      // already set a mark, and that one goes too.
      clearHighlight();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void OffsetTablesWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape: clearHighlight(); return;
    // The digit sets the colour of marks to come; those already placed keep theirs.
    case Qt::Key_1: markColour_ = 1; return;
    case Qt::Key_2: markColour_ = 2; return;
    case Qt::Key_3: markColour_ = 3; return;
    default: break;
  }
  if (!ScrollSheetByKey(*scroll_, event->key())) QMainWindow::keyPressEvent(event);
}

void OffsetTablesWindow::print() {
  SheetPrintRequest r;
  // At least 1, so that the sheets are never laid out for a picture of no height.
  const int H = std::max(tableBottom_, 1);
  // The sheets follow the paper, margins and proportion chosen in the page setup.
  auto band = std::make_shared<int>(H);
  r.pictureWidth = kOffsetTablesPrintWidth;
  r.pictureHeight = H;
  r.leftAdjust = kOffsetTablesLeftAdjust;
  r.layout = [H, band](const PageValues& page, int proportion, int dpiX, int dpiY) {
    const OffsetTablesSheets sheets = LayOutOffsetTablesSheets(page, proportion, dpiX, dpiY, H);
    *band = sheets.bandHeight;
    return SheetLayout{sheets.placement, sheets.pageCount};
  };
  r.drawPage = [this, band](QPainter& painter, int page, const PrintPlacement& pl) {
    // Pages count from 1, and each shows its own horizontal strip: with a band of 1000, page 2
    // covers 1000 to 2000.
    SheetDrawingState state = PrinterSheetState(pl, (page - 1) * *band, page * *band);
    drawWith(painter, state);
  };
  r.afterClose = [this] { redraw(); };
  r.reportFailure = [this](const QString& text) { Messages().inform(this, text); };
  if (!ShowPageSetupAndPrint(pageSetup_, std::move(r)))
    Messages().inform(this, QStringLiteral("Печать недоступна: не задан принтер."));
}

void OffsetTablesWindow::savePicture(PictureFormat format) {
  const std::string suggested = SavedFileName(Trim(chartName_) + Ru(" - Ректификация"), PictureExtension(format));
  // The picture is drawn anew inside the callback, without the user's marks and with 10 pixels of
  // white below the tables.
  const auto written = SaveSheetPictureAs(this, format, ToQString(suggested), [this] {
    QImage out(750, tableBottom_ + 10, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    drawOn(p, 2);
    return out;
  });
  // Nothing is opened when no file was written.
  if (written) commands_.openSavedFile(QString::fromStdString(*written));
}

void OffsetTablesWindow::copyPicture() {
  QImage out(750, tableBottom_ + 10, QImage::Format_RGB32);
  out.fill(Qt::white);
  {
    // The inner block ends the painter before the image goes to the clipboard.
    QPainter p(&out);
    drawOn(p, 2);
  }
  QApplication::clipboard()->setImage(out);
}

}  // namespace vm
