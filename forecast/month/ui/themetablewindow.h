#pragma once
// " Интерпретация": the theme table of the month shown in the month window. Opening it
// reads the month's score cache or scores the month day after day (at the pace of the
// shared long-run helper) under the progress window; a right click on a cell reads that theme of the day, on the date it files the
// whole day's document. Printing on one sheet, pictures, a document and the clipboard.
#include "chart/chartsettings.h"
#include "ui/pacedsteps.h"
#include "forecast/month/dayscoring.h"
#include "forecast/month/savedmonth.h"
#include "forecast/month/themetable.h"
#include "drawing/pictureexport.h"
#include "drawing/ui/sheetprinting.h"
#include "core/utf8text.h"

#include <QImage>
#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QScrollArea;

namespace vm {

class RunProgressWindow;

// What the theme table asks of the shell.
class ThemeTableShell {
 public:
  virtual ~ThemeTableShell() = default;
  virtual void openHelpTopic(const Utf8Text& title) = 0;
  virtual void print(SheetPrintRequest request) = 0;
  virtual void openFile(const QString& path) = 0;  // an archived file with its program
  // A file just written at the user's command, with its program: a failed open says first
  // that it was saved, and where.
  virtual void openSavedFile(const QString& path) = 0;
  // The reading of a clicked cell in the reader window, with the text file it comes from.
  virtual void showReading(const QStringList& lines, const std::string& readerTextFile) = 0;
  virtual void closeReader() = 0;
  // The start commands of a month run ("На месяц...", the month window's "Прогноз"): off
  // while the month is scored.
  virtual void setRunCommandsEnabled(bool enabled) = 0;
  // A month forecast is being computed: its page is about to be replaced.
  virtual bool monthRunActive() const = 0;
  // The month window's commands of the same names.
  virtual void chooseMonth() = 0;
  virtual void chooseName() = 0;
  virtual void fromArchive() = 0;
  virtual QStringList recentMonths() const = 0;  // the month window's recent-month captions
  virtual void openRecentMonth(int index) = 0;
  // The archive of day documents ("Прогноз на день"), read aloud when asked.
  virtual void openDayArchive(bool readAloud) = 0;
  // The chart settings whose design gives the table colours.
  virtual ChartSettings chartSettings() const = 0;
};

// The month to show: the month page's lines and the chart they belong to.
struct ThemeTableMonth {
  SavedMonth month;
  std::string chartName;  // Windows-1251
  std::string chartId;
  ChartSex chartSex = ChartSex::Male;  // the client's
};

class ThemeTableWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit ThemeTableWindow(ThemeTableShell& shell, QWidget* parent = nullptr);
  ~ThemeTableWindow() override;

  // Opens the table of the month: from its cache when there is one, otherwise by a
  // scoring run. False (and a message) when it cannot start.
  bool openMonth(const ThemeTableMonth& month);
  // The month window moved: another chart hides the table; another month of the same
  // chart shows that month's cache, or hides the table when there is none.
  void followMonthWindow(const std::string& chartName, int month, int year);

  bool running() const { return running_; }
  void cancelRun();
  const QImage& tableImage() const { return image_; }
  const DayThemeScores& scores() const { return inputs_.scores; }
  int printableHeight(bool withLegend) const;
  SheetPrintRequest printRequest() const;
  // The picture of an export or a clipboard copy: 760 wide, the table (and the legend when
  // "Условные обозначения" is checked) and a margin.
  QImage picture() const;
  // A right click at a point of the table (y with the scroll position).
  void clickAt(int x, int y);
  // The header hint shown at a point, empty when none.
  QString hintAt(int x, int y) const;
  std::string cachePath() const;
  RunProgressWindow* progressWindow() const { return progress_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  void redraw();
  void showTable();
  StepOutcome step();
  void finishRun();
  void endRun();
  void saveAs(PictureFormat format);
  void openPictureArchive(PictureFormat format);
  void fillRecent();
  Lines prognosLines() const;
  void writeDayDocument(int day);

  ThemeTableShell& shell_;
  QScrollArea* area_;
  QLabel* page_;
  QLabel* hint_;
  QImage image_;
  ThemeTableInputs inputs_;
  std::optional<ThemeTableMonth> month_;
  std::unique_ptr<DayThemeScoringRun> run_;
  bool running_ = false;
  PacedSteps* steps_;
  RunProgressWindow* progress_ = nullptr;
  std::unique_ptr<PacedProgress> progressShown_;
  QMenu* forecastMenu_ = nullptr;
  QAction* legendAction_ = nullptr;
  QAction* readAloudAction_ = nullptr;
  std::array<QAction*, 4> recent_{};
};

}  // namespace vm
