#pragma once
// " Ежедневный астрологический прогноз": the window of the daily forecast. Its timer runs
// the day's computation when the date dialog or the place chooser asks for it, and it
// shows the day as one page with life-area highlighting, right-click readings, pictures,
// a document, the clipboard and printing on one sheet.
#include "chart/chartsettings.h"
#include "core/optionfiles.h"
#include "forecast/daily/dailypage.h"
#include "forecast/daily/daytransits.h"
#include "forecast/daily/ui/lifeareamenu.h"
#include "drawing/pagesettings.h"
#include "drawing/pictureexport.h"
#include "drawing/ui/sheetprinting.h"
#include "drawing/ui/archivedfilesmenu.h"
#include "drawing/ui/sheetimageview.h"
#include "core/utf8text.h"

#include <QImage>
#include <QMainWindow>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QTimer;

namespace vm {

class SheetImageView;
struct DailyForecastState;

// What the daily forecast window asks of the shell.
class DailyForecastShell {
 public:
  virtual ~DailyForecastShell() = default;
  virtual void chooseChart() = 0;        // "Имя...": the archive for another chart
  virtual void chooseDate() = 0;         // "Дата...": the date dialog for the same chart
  virtual bool openMonthForecast() = 0;  // "На месяц"; false while the month window is missing
  virtual void print() = 0;              // "Печать...": the page setup, then one sheet
  virtual void openHelpTopic(const Utf8Text& title) = 0;
  virtual void openFile(const QString& path) = 0;  // an archived file with its program
  // A file just written at the user's command, with its program: a failed open says first
  // that it was saved, and where.
  virtual void openSavedFile(const QString& path) = 0;
  // The reading of a right-clicked line, in the reader window "Интерпретация".
  virtual void showReading(const QStringList& lines, const std::string& readerTextFile) = 0;
  virtual void closeReader() = 0;
  virtual HouseSystem polarHouseSystem() const = 0;  // the second line of Z
  // A settings file of whole numbers (the transit orbs XZ) as the shell's settings values
  // hold it; throws SettingsFileError when it cannot be had.
  virtual const Lines& settingsLines(const std::string& name) const = 0;
  // The chart settings the page is drawn with: the aspect colours (read afresh) and the
  // table colours of the design.
  virtual ChartSettings chartSettings() const = 0;
};

class DailyForecastWindow : public QMainWindow, private SheetSaveActions, private SheetImageClicks {
 public:
  // `state` is the daily forecast's state: the date dialog fills it, the run and the page
  // read it. `optionFiles` hold the house systems HOUSES and the transit options CONT-D the
  // date dialog handed there (the shell's settings values).
  DailyForecastWindow(DailyForecastShell& shell, DailyForecastState& state, OptionFiles& optionFiles,
                      QWidget* parent = nullptr);

  // One run of the forecast over the state with HOUSES and CONT-D as their owner holds
  // them, then the page; false when it failed (the reason was shown).
  bool runForecast();
  // Draws the page from the work files and the state.
  void redraw();

  int lifeArea() const { return lifeArea_; }
  void setLifeArea(int area);  // 0 cancels the highlighting
  const QImage& pageImage() const { return image_; }
  const DailyPageLayout& layout() const { return layout_; }
  DailyPageInputs readInputs() const;

  // The page as a picture, 750 units wide.
  QImage picture() const;
  // "Копировать в буфер обмена".
  void copyToClipboard() const;
  // Prints the page on one sheet with the placement of the page setup.
  void printOn(QPainter& painter, const PrintPlacement& placement) const;
  // What "Печать..." hands to the page setup: the whole page on one sheet, shrunk until
  // its height fits between the margins.
  SheetPrintRequest printRequest();
  Utf8Text exportTo(const std::filesystem::path& path, PictureFormat format) const;
  // "Иван Петров - 14.12.2026  6-00 GMT.jpg"
  QString exportFileName(PictureFormat format) const;
  // A right click at page point (x, y).
  void rightClickAt(int x, int y);
  // The reading of a page cell (Windows-1251 lines) and the text file it came from; none,
  // and the problem (Windows-1251) set, when the chart's record cannot be read from the archive.
  std::vector<std::string> readingOf(const DailyPageCell& cell, std::string& readerTextFile, std::string& problem) const;
  // The work files' folder (the program folder).
  std::filesystem::path workFolder() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // SheetSaveActions
  void saveSheetAs(PictureFormat format) override { saveAs(format); }
  void copySheetToClipboard() override { copyToClipboard(); }
  void openSaveHelp() override;
  // SheetImageClicks
  void sheetDoubleClicked() override { setLifeArea(0); }
  void sheetRightClicked(int x, int y) override { rightClickAt(x, y); }
  void buildMenus();
  void tick();
  void saveAs(PictureFormat format);
  void openArchiveFolder(PictureFormat format) override;
  void scrollBy(int dx, int dy);
  void updateAreaMarks();

  DailyForecastShell& shell_;
  DailyForecastState& state_;
  OptionFiles& optionFiles_;
  QTimer* timer_;
  QScrollArea* scroll_;
  SheetImageView* view_;
  QLabel* areaLabel_;
  std::optional<LifeAreaMenu> areaMenu_;
  QImage image_;
  DailyPageLayout layout_;
  int lifeArea_ = 0;
};

}  // namespace vm
