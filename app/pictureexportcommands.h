#pragma once
// The commands of the menu "Изображение" that save and copy the chart picture: JPEG, BMP,
// the word-processor document and the clipboard. Each draws the picture anew off screen
// (in black and white when "Черно-белое" is ticked), then brings the chart back to its
// colour drawing. The live chart's running clock stands still while the save dialog is
// open. A file that already stands under the final name is replaced only after the user
// agrees; a failed write says why.
#include "wheel/pictureexport.h"

#include <QImage>
#include <QString>

#include <filesystem>
#include <functional>
#include <string>

namespace vm {

class ChartPicture;

// What the commands ask of the desktop; the main window fills it with dialogs, tests with
// fakes.
struct PictureExportDesk {
  // The save dialog in the folder with the suggested name; an empty result: cancelled.
  std::function<QString(const QString& folder, const QString& suggestedName)> chooseFile;
  // Whether an existing file may be replaced.
  std::function<bool(const QString& path)> confirmReplace;
  std::function<void(const QString& message)> showFailure;
  // Opens the saved file with its program; a failure is ignored.
  std::function<void(const std::filesystem::path& file)> openFile;
  std::function<void(const QImage& picture)> toClipboard;
};

// The state of the menu "Изображение" and the window the commands read.
struct PictureExportChoices {
  bool blackAndWhite = false;  // "Черно-белое"
  bool aspectTable = false;    // "Таблица аспектов"
  std::string caption;         // the main window's caption, Windows-1251
};

// The synastry sheet the exported picture of two combined charts carries below the wheel
// while "Таблица аспектов" is ticked.
struct SheetBelowChart {
  std::function<bool()> applies;        // the double chart shown is the synastry window's pair
  std::function<int()> bottom;          // the lowest picture row the sheet reaches
  std::function<void(QPainter&)> draw;  // draws it below the wheel
};

class PictureExportCommands {
 public:
  PictureExportCommands(ChartPicture& picture, std::function<PictureExportChoices()> choices,
                        std::function<void()> togglePause, PictureExportDesk desk);

  void setDesk(PictureExportDesk desk) { desk_ = std::move(desk); }
  void setSheetBelowChart(SheetBelowChart sheet) { sheetBelow_ = std::move(sheet); }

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
  std::function<PictureExportChoices()> choices_;
  std::function<void()> togglePause_;
  PictureExportDesk desk_;
  SheetBelowChart sheetBelow_;
  bool clockPausedForExport_ = false;  // ClockPausedForExport
};

// The desk of the running program: Qt's save dialog and message boxes, the desktop's
// program for the file, the system clipboard.
PictureExportDesk DesktopPictureExportDesk(QWidget* parent);

}  // namespace vm
