#pragma once
// The window " Таблица аспектов": every aspect of the current chart, one row per point of
// the planet table, each row listing the point's aspects as small glyph entries with their
// orbs, coloured by aspect family. A right click on an entry asks for its interpretation.
#include "interp/aspecttable.h"
#include "drawing/drawingprimitives.h"
#include "core/utf8text.h"

#include <QWidget>

#include <array>
#include <string>
#include <unordered_map>

class QPainter;
class QScrollArea;
class QTimer;

namespace vm {

struct PageSetupService;

// What the table shows; the owner copies it from the chart computation.
struct AspectTableContents {
  std::string title;                 // Windows-1251
  std::array<std::string, 33> rows;  // the planet-table aspect lists, row r at [r - 1]
  int rowCount = 20;                 // 20 without houses, 33 with
  std::array<long, 6> familyColours{8388608, 255, 32768, 8421376, 8388736, 12632256};
  long tableBackground = 16777215;  // blue·65536 + green·256 + red
  bool horary = false;              // separating entries greyed
  bool blackAndWhite = false;       // separating entries of a horary chart end in ")-"
  bool legacyWindows = false;
};

// What the aspect table window asks of the shell.
class AspectTableShell {
 public:
  virtual ~AspectTableShell() = default;
  // A right click on an entry of a planet-table row: its interpretation.
  virtual void entryClicked(int row, const std::string& entry) = 0;
  virtual void showOrbs() = 0;     // "Орбисы..."
  virtual void showPalette() = 0;  // "Палитра..."
  virtual void openHelp(const Utf8Text& title) = 0;
  virtual void closed() = 0;  // the click-to-read window closes with it
};

class AspectTableWindow : public QWidget {
 public:
  // pageSetup: the program's page setup, which "Печать..." prints through.
  AspectTableWindow(AspectTableShell& shell, const PageSetupService& pageSetup, QWidget* parent = nullptr);

  // New contents; with refresh the table is redrawn within 10 ms.
  void setContents(AspectTableContents contents, bool refresh = true);
  const AspectTableContents& contents() const { return contents_; }
  const AspectTableLayout& layout() const { return layout_; }
  // Draws the table through the primitives (screen colours unless printing).
  void draw(DrawingPrimitives& draw, bool printing) const;
  // The picture's size in units: 864 wide, 22 × lines + 38 high.
  QSize pictureSize() const;
  // A right click at picture coordinates.
  void pictureClicked(int x, int y);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void redraw();

  AspectTableShell& shell_;
  const PageSetupService& pageSetup_;
  AspectTableContents contents_;
  AspectTableLayout layout_;
  std::unordered_map<std::string, int> entryWidths_;  // drawn width of each entry text
  bool refreshFlag_ = false;
  QScrollArea* area_ = nullptr;
  QWidget* picture_ = nullptr;
  QTimer* refreshTimer_ = nullptr;
};

// Prints the table through the page setup, scaled to the page.
void PrintAspectTable(AspectTableWindow& window, const PageSetupService& pageSetup);

}  // namespace vm
