#pragma once
// The window of the offset tables: the page of a rectification run, scrolled by keys and the
// wheel, with coloured marks put by the right mouse button, the manual and the automatic
// rectification in its menu, printing over as many sheets as the page needs, and the
// picture saved or copied.
#include "core/textfile.h"
#include "rectify/offsetcolours.h"
#include "drawing/pictureexport.h"
#include "drawing/sheetprimitives.h"
#include "core/utf8text.h"

#include <QImage>
#include <QMainWindow>
#include <array>
#include <string>

class QLabel;
class QScrollArea;

namespace vm {

struct PageSetupService;

// What the menus of the offset tables ask of the rectification.
class OffsetTablesCommands {
 public:
  virtual ~OffsetTablesCommands() = default;
  virtual void manualRectification() = 0;     // "Ручная..."
  virtual void automaticRectification() = 0;  // "Автоматическая"
  virtual void openHelp(const Utf8Text& topic) = 0;
  // A picture just saved, with its program: a failed open says first that it was saved, and
  // where.
  virtual void openSavedFile(const QString& path) = 0;
};

struct OffsetMark {
  int colour = -10;  // -10 free; 1 red, 2 green, 3 blue
  int x = 0, y = 0;  // picture coordinates
};

class OffsetTablesWindow : public QMainWindow {
  Q_OBJECT
 public:
  // pageSetup: the program's page setup, which "Печать..." prints through.
  OffsetTablesWindow(OffsetTablesCommands& commands, const PageSetupService& pageSetup, QWidget* parent = nullptr);

  // The page: the chart's name, the file drawn (the run file or its highlighted copy) and
  // the manual offsets (1000.0 none).
  void setPage(const std::string& chartName, const Lines& file, double natalOffset,
               double solarOffset);
  // Esc, a double click and every new run: marks freed, offsets cleared.
  void clearHighlight();
  double natalOffset() const { return natal_; }
  double solarOffset() const { return solar_; }
  const QImage& picture() const { return picture_; }
  // The window made as wide as the tables and no taller than they need (at most the
  // screen height less 68 pixels), as a new page is shown.
  void fitToPage();
  const std::array<OffsetMark, 100>& marks() const { return marks_; }
  void setManualEnabled(bool enabled);
  bool manualEnabled() const;
  void setAutomaticEnabled(bool enabled);

  // Puts a mark at a point of the window's picture (x, y of the picture).
  void putMark(int x, int y);
  void setMarkColour(int colour) { markColour_ = colour; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void redraw();
  int drawOn(QPainter& painter, int target);
  int drawWith(QPainter& painter, SheetDrawingState& state);
  void print();
  void savePicture(PictureFormat format);
  void copyPicture();

  OffsetTablesCommands& commands_;
  const PageSetupService& pageSetup_;
  std::string chartName_;
  Lines file_;
  double natal_ = kNoManualOffset, solar_ = kNoManualOffset;
  std::array<OffsetMark, 100> marks_{};
  int markColour_ = 1;
  int tableBottom_ = 0;
  QImage picture_;
  QLabel* image_;
  QScrollArea* scroll_;
  QAction* manual_;
  QAction* automatic_;
};

}  // namespace vm
