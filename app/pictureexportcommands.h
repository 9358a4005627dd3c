#pragma once
// The commands of the menu "Изображение" that save and copy the chart picture: JPEG, BMP,
// the word-processor document and the clipboard. Each draws the picture anew off screen
// (in black and white when "Черно-белое" is ticked), then brings the chart back to its
// colour drawing. The live chart's running clock stands still while the save dialog is
// open. A file that already stands under the final name is replaced only after the user
// agrees; a failed write says why.
#include "drawing/pictureexport.h"

#include <QImage>
#include <QString>

#include <filesystem>
#include <string>

namespace vm {

class ChartPicture;

// What the commands ask of the desktop; the program's is DesktopPictureExportDesk, tests
// record with a fake.
class PictureExportDesk {
 public:
  virtual ~PictureExportDesk() = default;
  // The save dialog in the folder with the suggested name; an empty result: cancelled.
  virtual QString chooseFile(const QString& folder, const QString& suggestedName) = 0;
  // Whether an existing file may be replaced.
  virtual bool confirmReplace(const QString& path) = 0;
  virtual void showFailure(const QString& message) = 0;
  // Opens the saved file with its program; a failure is ignored.
  virtual void openFile(const std::filesystem::path& file) = 0;
  virtual void toClipboard(const QImage& picture) = 0;
};

// The state of the menu "Изображение" and the window the commands read.
struct PictureExportChoices {
  bool blackAndWhite = false;  // "Черно-белое"
  bool aspectTable = false;    // "Таблица аспектов"
  std::string caption;         // the main window's caption, Windows-1251
};

// What the commands ask of the main window.
class PictureExportShell {
 public:
  virtual ~PictureExportShell() = default;
  virtual PictureExportChoices exportChoices() const = 0;
  // Stops or starts the live chart's running clock (the pause command).
  virtual void toggleClockPause() = 0;
};

// The synastry sheet the exported picture of two combined charts carries below the wheel
// while "Таблица аспектов" is ticked; the synastry window registers it once it exists.
class SheetBelowChart {
 public:
  virtual ~SheetBelowChart() = default;
  virtual bool sheetApplies() const = 0;          // the double chart shown is the synastry window's pair
  virtual int sheetBottom() const = 0;            // the lowest picture row the sheet reaches
  virtual void drawSheet(QPainter& painter) = 0;  // draws it below the wheel
};

class PictureExportCommands {
 public:
  PictureExportCommands(ChartPicture& picture, PictureExportShell& shell, PictureExportDesk& desk);

  // Another desk from now on (a test's recording one).
  void setDesk(PictureExportDesk& desk) { desk_ = &desk; }
  void setSheetBelowChart(SheetBelowChart& sheet) { sheetBelow_ = &sheet; }

  // "Сохранить в формате …": the path written, or empty when cancelled or failed.
  std::filesystem::path save(PictureFormat format);
  // "Копировать в буфер обмена".
  void copyToClipboard();

  // The picture drawn anew off screen, the chart computed for it and afterwards again for
  // the colour drawing of the screen.
  QImage drawPicture(bool blackAndWhite, bool aspectTable);

 private:
  void pauseRunningClock();
  void resumePausedClock();
  std::string suggestedName(PictureFormat format) const;

  ChartPicture& picture_;
  PictureExportShell& shell_;
  PictureExportDesk* desk_;                // never null
  SheetBelowChart* sheetBelow_ = nullptr;  // none until the synastry window exists
  bool clockPausedForExport_ = false;      // ClockPausedForExport
};

// The desk of the running program: Qt's save dialog and message boxes, the desktop's
// program for the file, the system clipboard.
class DesktopPictureExportDesk : public PictureExportDesk {
 public:
  explicit DesktopPictureExportDesk(QWidget* parent) : parent_(parent) {}
  QString chooseFile(const QString& folder, const QString& suggestedName) override;
  bool confirmReplace(const QString& path) override;
  void showFailure(const QString& message) override;
  void openFile(const std::filesystem::path& file) override;
  void toClipboard(const QImage& picture) override;

 private:
  QWidget* parent_;
};

}  // namespace vm
