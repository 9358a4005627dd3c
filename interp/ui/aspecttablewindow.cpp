/*
 * Shows the aspect table in a scrolling window and prints it. setContents() stores the contents,
 * measures the entries and lays them out at once; a flag then lets the timer resize and repaint
 * the picture on its next tick. Painting and printing share draw(), which differs only in the
 * primitives it is given and in its backgrounds. Clicks are looked up in the same layout that was
 * drawn, so drawing and hit testing rest on one set of coordinates. Menu commands and clicked
 * entries go out through the shell.
 */
#include "interp/ui/aspecttablewindow.h"

#include "ui/failureguard.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "wheel/aspectgrid.h"
#include "drawing/qpaintersink.h"
#include "drawing/ui/sheetprinting.h"

#include <QAction>
#include <QImage>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

// Font numbers of the table's own copy of the primitives.
enum TableFont : int {
  kGlyphs = 1,   // "ZIDEREVA"
  kLetters = 2,  // "ARIAL CYR"
  kDigits = 3,   // "microsoft sans serif"
  kSymbol = 4,   // "SYMBOL"
  kTitle = 5,    // "courier NEW CYR"
};

// Handed to every DrawingPrimitives made here, so the numbers of TableFont mean the same faces for
// measuring, screen and printer. kGlyphs comes out of the default branch.
QString tableFontFace(int number) {
  switch (number) {
    case kLetters: return QStringLiteral("ARIAL CYR");
    case kDigits: return QStringLiteral("microsoft sans serif");
    case kSymbol: return QStringLiteral("SYMBOL");
    case kTitle: return QStringLiteral("courier NEW CYR");
    default: return QStringLiteral("ZIDEREVA");
  }
}

struct Rgb {
  int r, g, b;
};
// Red is in the lowest byte: 255 gives pure red and 65280 pure green.
Rgb rgbOf(long v) { return {int(v & 255), int((v >> 8) & 255), int((v >> 16) & 255)}; }

// The row glyphs of the planet table.
struct RowGlyph {
  // dx counts from the left edge of the picture, dy from the top of the row's first line; height
  // and width go to the font call.
  const char* text;
  int font, height, width, dx, dy;
};
RowGlyph rowGlyph(int r) {
  // The literal is split on purpose: 'b' and 'f' are hexadecimal digits and would be taken into
  // the escape \x60 if they followed it directly. The two parts hold 5 + 7 = 12 glyphs, one for
  // each of rows 1 to 12.
  static const char* kBodies =
      "[_\x94\x96\x60"
      "bfjmorw";
  // The returned text points into this buffer for rows 1 to 12, so it must be used before the next
  // call on the same thread.
  static thread_local char one[2] = {0, 0};
  if (r >= 1 && r <= 12) {
    one[0] = kBodies[r - 1];
    return {one, kGlyphs, 16, 0, 26, 27};
  }
  switch (r) {
    case 13: return {"x", kGlyphs, 18, 11, 26, 25};
    case 14: return {"\x99", kGlyphs, 17, 14, 29, 27};
    case 15: return {"\x98", kGlyphs, 15, 14, 29, 27};
    case 16: return {"\x97", kGlyphs, 18, 15, 28, 26};
    case 17: return {"z", kGlyphs, 16, 0, 26, 27};
    case 18: return {"|", kGlyphs, 16, 0, 26, 27};
    case 19: return {"{", kGlyphs, 16, 0, 26, 27};
    case 20: return {"}", kGlyphs, 16, 0, 26, 27};
    case 21: return {"\xC5", kSymbol, 20, 8, 27, 24};
    case 22: return {" \x84", kGlyphs, 15, 11, 22, 27};
    case 28: return {" \x8C", kGlyphs, 15, 11, 22, 27};
    default: break;
  }
  // Indexed by row minus 23, so row 31 gives entry 8, "MC". The empty entry belongs to row 28,
  // which the switch has already answered; removing it would shift the rows after it.
  static const char* kCusps[] = {"  II", "  III", "  IC", "  V", "  VI", "", " VIII", "  IX", "MC", " XI", " XII"};
  if (r >= 23 && r <= 33) return {kCusps[r - 23], kGlyphs, 16, 0, 22, 27};
  return {"", kGlyphs, 16, 0, 26, 27};
}

// The colour of an entry by its aspect family, as the planet table colours it.
Rgb entryColour(const AspectTableContents& c, const std::string& entry) {
  AspectFamilyColours colours;
  for (int i = 0; i < 6; ++i) colours[i] = c.familyColours[i];
  return rgbOf(AspectEntryColour(entry, colours, c.blackAndWhite ? 2 : 1, c.horary));
}

// Writes a text one character at a time in the fonts of its characters; gives its width.
int drawGlyphText(DrawingPrimitives& d, Rgb colour, int x, int y, const std::string& text) {
  const int left = x;
  for (char ch : text) {
    unsigned char u = static_cast<unsigned char>(ch);
    // Replaced before the fonts are chosen, so the letter takes the ordinary glyph branch at the
    // end.
    if (u == 'l') u = 'm';
    int dy = 0;
    // Digits and punctuation have their own face and sit one pixel lower than the glyphs beside
    // them.
    if ((u >= '0' && u <= '9') || u == '(' || u == ')' || u == ',' || u == '.' || u == 0xB0) {
      d.font(kDigits, 14, 0, colour.r, colour.g, colour.b);
      dy = 1;
    } else if (std::string_view("ACDIMVX").find(static_cast<char>(u)) != std::string_view::npos) {
      d.font(kLetters, 16, 0, colour.r, colour.g, colour.b);
    } else if (u == 0xE5) {  // 'е' of "Aе" reads as the glyph face's 's'
      u = 's';
      d.font(kLetters, 16, 0, colour.r, colour.g, colour.b);
    } else if (u == 'x') {
      d.font(kGlyphs, 18, 11, colour.r, colour.g, colour.b);
      dy = -2;
    } else if (u == 0x84 || u == 0x8C) {
      d.font(kGlyphs, 15, 11, colour.r, colour.g, colour.b);
    } else if (u == 0x97) {
      d.font(kGlyphs, 18, 15, colour.r, colour.g, colour.b);
    } else if (u == 0x98) {
      d.font(kGlyphs, 15, 14, colour.r, colour.g, colour.b);
    } else if (u == 0x99) {
      d.font(kGlyphs, 17, 14, colour.r, colour.g, colour.b);
    } else if (u == 0xC5) {
      d.font(kSymbol, 20, 8, colour.r, colour.g, colour.b);
      dy = -2;
    } else {
      d.font(kGlyphs, 16, 0, colour.r, colour.g, colour.b);
    }
    const std::string one(1, static_cast<char>(u));
    d.text(x, y + dy, one);
    // The width is taken while the character's own font is still set. The symbol 0xC5 gets two
    // more pixels behind it, and they count in the returned width.
    x += d.textWidth(one) + (u == 0xC5 ? 2 : 0);
  }
  return x - left;
}

// Draws one entry of a row at (x, y); gives the width it took.
int drawEntry(DrawingPrimitives& d, const AspectTableContents& contents, int x, int y, const std::string& text) {
  // An entry comes in one of two forms. Those beginning with the Cyrillic "В" show their first
  // four characters and a partner glyph at a fixed distance; the others are written character by
  // character with a shortened ending.
  const Rgb colour = entryColour(contents, text);
  if (text.find(Ru("В")) == 0) {
    // The partner's glyph letter; one written "l" is drawn as "m".
    const std::string partner = text.size() > 6 ? std::string(1, text[6] == 'l' ? 'm' : text[6]) : std::string();
    d.font(kGlyphs, 16, 0, colour.r, colour.g, colour.b);
    d.text(x + 34, y, partner);
    // Measured before the font changes below, since textWidth goes by the current font. The entry
    // is as wide as the part that reaches further right.
    const int right = 34 + d.textWidth(partner);
    d.font(kLetters, 15, 5, 0, 191, 191);
    d.text(x, y, text.substr(0, 4));
    return std::max(right, d.textWidth(text.substr(0, 4)));
  }
  // The last three characters are dropped and a bracket is put back: a text "mC(3 s)" would be
  // shown as "mC(3)". A text of three characters or fewer leaves the closing mark alone.
  std::string shown = text.size() > 3 ? text.substr(0, text.size() - 3) : std::string();
  // Searched in the full text, because the cut above may have removed the letter. Without a
  // bracket the search starts at npos and finds nothing.
  const bool separating = text.find_first_of("si", text.find('(')) != std::string::npos;
  shown += contents.horary && contents.blackAndWhite && separating ? ")-" : ")";
  return drawGlyphText(d, colour, x, y, shown);
}

// The width of an entry as the screen draws it, measured on a scratch picture.
int measuredEntryWidth(const AspectTableContents& contents, const std::string& text) {
  // The tiny picture only gives the painter something to draw on; the width is summed from text
  // widths. Going through drawEntry keeps the measured width in step with what is drawn.
  QImage scratch(8, 8, QImage::Format_RGB32);
  QPainter painter(&scratch);
  QPainterSink sink(painter);
  DrawingTarget state;
  DrawingPrimitives d(state, PrimitiveRules{false, false, tableFontFace});
  d.setSink(kTargetScreen, &sink);
  return drawEntry(d, contents, 0, 0, text);
}

// The table's picture inside the scroll area.
class AspectTablePicture : public QWidget {
 public:
  explicit AspectTablePicture(AspectTableWindow& window) : QWidget(&window), window_(window) {
    setToolTip(QString::fromUtf8(" Щелкните правой кнопкой мыши по аспекту \n для получения интерпретации. "));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QPainterSink sink(painter);
    DrawingTarget state;
    DrawingPrimitives d(state, PrimitiveRules{false, false, tableFontFace});
    d.setSink(kTargetScreen, &sink);
    window_.draw(d, false);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::RightButton)
      window_.pictureClicked(static_cast<int>(e->position().x()), static_cast<int>(e->position().y()));
  }

 private:
  AspectTableWindow& window_;
};

}  // namespace

AspectTableWindow::AspectTableWindow(AspectTableShell& shell, const PageSetupService& pageSetup, QWidget* parent)
    : QWidget(parent, Qt::Window), shell_(shell), pageSetup_(pageSetup) {
  setWindowTitle(QString::fromUtf8("Таблица аспектов"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QMenuBar(this);
  QMenu* params = bar->addMenu(QString::fromUtf8("Параметры"));
  connect(params->addAction(QString::fromUtf8("Орбисы...")), &QAction::triggered, this, GuardedCommand(this, [this] {
            shell_.showOrbs();
          }));
  connect(params->addAction(QString::fromUtf8("Палитра...")), &QAction::triggered, this, GuardedCommand(this, [this] {
            shell_.showPalette();
          }));
  connect(params->addAction(QString::fromUtf8("Печать...")), &QAction::triggered, this, GuardedCommand(this, [this] {
            PrintAspectTable(*this, pageSetup_);
          }));
  params->addSeparator();
  connect(params->addAction(QString::fromUtf8("Закрыть")), &QAction::triggered, this, &QWidget::close);
  QMenu* help = bar->addMenu(QString::fromUtf8("Справка"));
  connect(help->addAction(QString::fromUtf8("Орбисы аспектов")), &QAction::triggered, this, GuardedCommand(this, [this] {
            shell_.openHelp("Орбисы аспектов");
          }));
  connect(help->addAction(QString::fromUtf8("Печать")), &QAction::triggered, this, GuardedCommand(this, [this] {
            shell_.openHelp("Печать");
          }));
  layout->setMenuBar(bar);
  area_ = new QScrollArea(this);
  picture_ = new AspectTablePicture(*this);
  area_->setWidget(picture_);
  // The picture keeps the size redraw() gives it; otherwise the scroll area would stretch it to
  // the view.
  area_->setWidgetResizable(false);
  layout->addWidget(area_);
  refreshTimer_ = new QTimer(this);
  refreshTimer_->setInterval(10);
  ConnectGuardedTimer(refreshTimer_, this, [this] {
    // Several refreshing setContents() calls between two ticks end in a single redraw.
    if (!refreshFlag_) return;
    refreshFlag_ = false;
    redraw();
  });
  refreshTimer_->start();
  resize(900, 600);
}

void AspectTableWindow::setContents(AspectTableContents contents, bool refresh) {
  // Stored first, because the width function below reads the new contents. The layout is renewed
  // even without refresh; that argument only decides whether a resize and repaint follow.
  contents_ = std::move(contents);
  // The same entries come back with every refill: each text is measured once.
  const auto width = [this](const std::string& text) {
    // Only the horary black-and-white case can change an entry's width, by the added "-", so it is
    // part of the key. Anything else that comes to affect the width must be added here as well.
    const std::string key = text + (contents_.horary && contents_.blackAndWhite ? "\x01" : "");
    auto found = entryWidths_.find(key);
    if (found == entryWidths_.end()) found = entryWidths_.emplace(key, measuredEntryWidth(contents_, text)).first;
    return found->second;
  };
  layout_ = LayOutAspectTable(contents_.rows, contents_.rowCount, contents_.legacyWindows, width);
  if (refresh) refreshFlag_ = true;
}

// 22 pixels a line, plus 38 for the title above and the margin below: 33 lines give a height of
// 764. The width leaves room for the right border at 860.
QSize AspectTableWindow::pictureSize() const { return QSize(864, 22 * layout_.lines + 38); }

void AspectTableWindow::redraw() {
  picture_->resize(pictureSize());
  // The window follows the table's height: 764 becomes 824, but on a screen with 800 available
  // pixels it is held to 700. It never goes below 200, and the width stays as the user left it.
  int height = pictureSize().height() + 60;
  if (QScreen* s = screen()) height = std::min(height, s->availableGeometry().height() - 100);
  resize(width(), std::max(height, 200));
  picture_->update();
}

void AspectTableWindow::draw(DrawingPrimitives& d, bool printing) const {
  const Rgb window = printing ? Rgb{255, 255, 255} : Rgb{240, 240, 240};
  const Rgb table = rgbOf(contents_.tableBackground);
  d.pen(0, 1, window.r, window.g, window.b);
  d.brush(window.r, window.g, window.b);
  // Far larger than the picture, so everything is cleared before the table is drawn.
  d.rectangle(-10, -10, 10000, 10000);
  d.brush(window.r, window.g, window.b);
  d.font(kTitle, 16, 0, 0, 0, 0);
  d.text(130, 4, contents_.title);
  if (!printing) {
    d.pen(0, 1, table.r, table.g, table.b);
    d.brush(table.r, table.g, table.b);
    d.rectangle(16, 22, 860, 222);
  }
  // Runs once through the entries across all rows, so they must be ordered by row; an entry out of
  // order would stop here and hold back those behind it.
  std::size_t next = 0;
  const auto& entries = layout_.entries;
  for (int r = 1; r <= static_cast<int>(layout_.rowLine.size()); ++r) {
    const int d0 = 22 * layout_.rowLine[r - 1];
    if (!printing) {
      d.pen(0, 1, table.r, table.g, table.b);
      d.brush(table.r, table.g, table.b);
      // The row's height is not known yet, so the panel is painted nine lines deep; what is too
      // much is covered after the row's entries. This is why the rows must be drawn from top to
      // bottom.
      d.rectangle(16, d0 + 24, 860, d0 + 222);
    }
    const RowGlyph g = rowGlyph(r);
    d.brush(table.r, table.g, table.b);
    d.font(g.font, g.height, g.width, 0, 0, 0);
    d.text(g.dx, d0 + g.dy, g.text);
    // Entry lines are counted one higher than rowLine. A row without entries therefore still takes
    // one line: with rowLine 4 its panel starts at 112 and its rule is drawn at 133.
    int lastLine = layout_.rowLine[r - 1] + 1;
    for (; next < entries.size() && entries[next].row == r; ++next) {
      const AspectTableEntry& e = entries[next];
      lastLine = e.line;
      drawEntry(d, contents_, e.x, e.y, e.text);
    }
    const int L = lastLine;
    d.pen(0, 1, 133, 133, 133);
    d.line(16, 22 * L + 23, 860, 22 * L + 23);
    if (!printing) {
      d.pen(0, 1, window.r, window.g, window.b);
      d.brush(window.r, window.g, window.b);
      // Covers the rest of the panel below the rule. With L = 5 it starts at 134, exactly where
      // the next row's panel begins. In print neither is painted.
      d.rectangle(16, 22 * L + 24, 860, 22 * L + 224);
    }
  }
  // The frame comes last, since the row panels would paint over it.
  const int L = layout_.lines;
  d.pen(0, 2, 0, 0, 0);
  d.line(15, 22 * L + 24, 860, 22 * L + 24);
  d.line(16, 22, 16, 22 * L + 23);
  d.line(16, 23, 860, 23);
  d.line(860, 22, 860, 22 * L + 22);
  d.pen(0, 2, 111, 111, 111);
  // Separates the column of row glyphs from the entries.
  d.line(52, 22, 52, 22 * L + 23);
}

void AspectTableWindow::pictureClicked(int x, int y) {
  // A click beside the entries only brings the window to the front.
  const auto hit = AspectTableEntryAt(layout_, x, y);
  if (!hit) {
    activateWindow();
    return;
  }
  shell_.entryClicked(hit->row, hit->text);
}

void AspectTableWindow::keyPressEvent(QKeyEvent* event) {
  QScrollBar* v = area_->verticalScrollBar();
  QScrollBar* h = area_->horizontalScrollBar();
  switch (event->key()) {
    case Qt::Key_Escape: close(); return;
    case Qt::Key_Down: v->setValue(v->value() + 50); return;
    case Qt::Key_Up: v->setValue(v->value() - 50); return;
    case Qt::Key_PageDown: v->setValue(v->value() + area_->viewport()->height() * 2 / 3); return;
    case Qt::Key_PageUp: v->setValue(v->value() - area_->viewport()->height() * 2 / 3); return;
    case Qt::Key_Home: v->setValue(0); return;
    // The scroll bar limits values to its range, so a number beyond the end lands on the last
    // line; the arrow and page keys rely on the same limit.
    case Qt::Key_End: v->setValue(50000); return;
    case Qt::Key_Left: h->setValue(h->value() - 50); return;
    case Qt::Key_Right: h->setValue(h->value() + 50); return;
    default: QWidget::keyPressEvent(event);
  }
}

void AspectTableWindow::closeEvent(QCloseEvent* event) {
  // Escape and the menu's close command both go through close(), so the shell hears of every such
  // closing here.
  shell_.closed();
  QWidget::closeEvent(event);
}

void PrintAspectTable(AspectTableWindow& window, const PageSetupService& pageSetup) {
  const QSize size = window.pictureSize();
  SheetPrintRequest request;
  request.pictureWidth = size.width();
  request.pictureHeight = size.height();
  // The window is captured by reference and must outlive the printing. The page number is ignored:
  // each call draws the whole table, placed by the scale and offsets it is given.
  request.drawPage = [&window](QPainter& painter, int, const PrintPlacement& placement) {
    DrawingTarget state;
    // Must name the same target as the setSink() call below, as the screen path does with its own.
    state.target = kTargetPrinter;
    state.printScale = placement.scale;
    state.printProportion = placement.proportion;
    state.printOffsetX = placement.offsetX;
    state.printOffsetY = placement.offsetY;
    QPainterSink sink(painter);
    DrawingPrimitives d(state, PrimitiveRules{false, false, tableFontFace});
    d.setSink(kTargetPrinter, &sink);
    window.draw(d, true);
  };
  request.reportFailure = [&window](const QString& text) { Messages().inform(&window, text); };
  if (!ShowPageSetupAndPrint(pageSetup, std::move(request)))
    Messages().inform(&window, QStringLiteral("Печать недоступна: окно параметров страницы не открыто."));
}

}  // namespace vm
