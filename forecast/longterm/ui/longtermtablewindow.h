#pragma once
// "Таблица долгосрочных астрологических влияний": the finished forecast of the work files
// drawn as one tall sheet, with the life themes highlighted on request, keys and wheel to
// move about it, printing band by band and export as a picture or a document.
#include "chart/chartsettings.h"
#include "core/optionfiles.h"
#include "forecast/longterm/longtermsheet.h"
#include "forecast/longterm/longtermstate.h"
#include "drawing/ui/pageprinting.h"
#include "drawing/pictureexport.h"
#include "drawing/ui/archivedfilesmenu.h"
#include "drawing/ui/sheetimageview.h"
#include "core/utf8text.h"

#include <QImage>
#include <QMainWindow>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QPrinter;

namespace vm {
class PageSetupWindow;
}
class QScrollArea;

namespace vm {

class SheetImageView;

// What the long-term table asks of the shell.
class LongTermTableShell {
 public:
  virtual ~LongTermTableShell() = default;
  virtual void choosePeriod() = 0;  // "Период...": the forecast dialog for the same chart
  virtual void chooseChart() = 0;   // "Имя...": the archive for another chart
  virtual void openSaved() = 0;     // "Из архива...": the saved forecasts of the chart
  virtual void openHelpTopic(const Utf8Text& title) = 0;
  // A file just written at the user's command, with its program: a failed open says first
  // that it was saved, and where.
  virtual void openSavedFile(const QString& path) = 0;
  // "Архивные файлы": the main window's open dialog on the BMP, JPEG or MS Word folder.
  virtual void openArchivedFiles(PictureFormat format) = 0;
  // A right click on the sheet: the cell under the pointer (kind '0' on empty space) goes
  // to the click-to-read window, a month line to the month forecast.
  virtual void readCell(const LongTermSheetCell& cell) = 0;
  // The chart settings the sheet is drawn with: the aspect colours (read afresh) and the
  // table colours of the design.
  virtual ChartSettings chartSettings() const = 0;
  // The long-term forecast's state (only read): the chart, its kind and the period of the
  // forecast the work files hold.
  virtual const LongTermForecastState& forecastState() const = 0;
};

// The life themes of the "Выделить" menu, 1..23, by number (UTF-8 captions).
QString LifeThemeCaption(int theme);

class LongTermTableWindow : public QMainWindow, private SheetSaveActions, private SheetImageClicks {
 public:
  // `optionFiles` hold the options CONT-L (the shell's settings values), whose directions
  // and profections give the table its columns.
  LongTermTableWindow(LongTermTableShell& shell, OptionFiles& optionFiles, QWidget* parent = nullptr);

  // Draws the sheet of the forecast it holds (nothing when it holds none) with ZR and the
  // design read afresh.
  void redraw();
  // Takes the finished forecast from the work files, the options as their owner holds them
  // and the chart of the run, and shows the window with it drawn. Highlighting, printing and saving draw that copy,
  // whatever a later run writes into the work files.
  void showForecast();
  // A new run starts: the table lets go of its forecast and shows nothing until the next
  // finished one, so that an unfinished or cancelled run is never shown, printed or saved.
  void clearForecast();
  bool holdsForecast() const { return shown_.has_value(); }

  int theme() const { return theme_; }
  void setTheme(int theme);  // 0 cancels the highlighting
  const QImage& sheetImage() const { return image_; }
  const LongTermSheetLayout& layout() const { return layout_; }
  // The inputs of the next drawing: the forecast held, the colours read afresh.
  LongTermSheetInputs readInputs() const;

  // Draws the sheet as a picture: for the clipboard exactly the drawn height, for a file
  // 10 units taller; always 630 units wider than the table's extra width.
  QImage picture(bool forClipboard) const;
  // How many sheets of paper the table takes with the page values and the proportion.
  int printedPageCount(QPrinter& printer, const PageValues& page, int proportion) const;
  // Prints the table one band per sheet of paper, the chooser confirming each page (empty:
  // the first page only); empty on success, else the reason in Russian (UTF-8), also when
  // no forecast is held.
  Utf8Text print(QPrinter& printer, const PageValues& page, int proportion, const PageChooser& choose) const;
  // Saves the picture; empty on success, else the reason (UTF-8), also when no forecast is
  // held. Nothing is left behind on failure.
  Utf8Text exportTo(const std::filesystem::path& path, PictureFormat format) const;
  // The file name the save dialog proposes (UTF-8).
  QString exportFileName(PictureFormat format) const;
  // A right click at page point (x, y) of the sheet.
  void rightClickAt(int x, int y);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // SheetSaveActions
  void saveSheetAs(PictureFormat format) override { saveAs(format); }
  void copySheetToClipboard() override { copyToClipboard(); }
  void openArchiveFolder(PictureFormat format) override;
  void openSaveHelp() override;
  // SheetImageClicks
  void sheetDoubleClicked() override { setTheme(0); }
  void sheetRightClicked(int x, int y) override { rightClickAt(x, y); }
  void buildMenus();
  void saveAs(PictureFormat format);
  void copyToClipboard();
  void printWithPageSetup();
  void updateStatus();
  void scrollBy(int dx, int dy);

  LongTermTableShell& shell_;
  OptionFiles& optionFiles_;
  QScrollArea* scroll_;
  SheetImageView* view_;
  QLabel* status_;
  QMenu* creativeMenu_ = nullptr;
  QAction* cancelHighlight_ = nullptr;
  std::array<QAction*, 24> themeActions_{};
  PageSetupWindow* pageSetup_ = nullptr;
  std::unique_ptr<QPrinter> printer_;
  QImage image_;
  LongTermSheetLayout layout_;
  int theme_ = 0;
  // The finished forecast shown: the work files as the run left them, the columns of its
  // options, its chart and period.
  struct HeldForecast {
    LongTermSheetInputs sheet;
    LongTermPeriod period;
  };
  std::optional<HeldForecast> shown_;
};

}  // namespace vm
