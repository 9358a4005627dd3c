#pragma once
// The month forecast window: the month page in a scroll area, the menu "Прогноз" (another
// month or chart, the saved months, the day themes, printing, the recent months and
// "Закрыть"), the help menu, and the scrolling keys.
#include "chart/chartsettings.h"
#include "forecast/daily/ui/lifeareamenu.h"
#include "forecast/month/monthpage.h"
#include "forecast/month/savedmonth.h"
#include "drawing/pictureexport.h"
#include "drawing/ui/sheetprinting.h"
#include "drawing/ui/archivedfilesmenu.h"
#include "core/utf8text.h"

#include <QMainWindow>
#include <QImage>

#include <array>
#include <functional>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;

namespace vm {

class OptionFiles;
struct MonthForecastState;

// What the month window asks of the shell.
class MonthForecastShell {
 public:
  virtual ~MonthForecastShell() = default;
  virtual void openHelpTopic(const Utf8Text& topicTitle) = 0;  // UTF-8 title
  virtual void print(SheetPrintRequest request) = 0;
  // The reading of a right-clicked line, in the reader window "Интерпретация".
  virtual void showReading(const QStringList& lines, const std::string& readerTextFile) = 0;
  // Opens a saved picture or document with its program (failures are ignored).
  virtual void openFile(const QString& path) = 0;  // an archived file with its program
  // A file just written at the user's command, with its program: a failed open says first
  // that it was saved, and where.
  virtual void openSavedFile(const QString& path) = 0;
  virtual void chooseMonth() = 0;      // "Месяц...": another month of the chart
  virtual void chooseChart() = 0;      // "Имя...": another chart from the archive
  virtual void openSavedMonths() = 0;  // "Из архива...": the chart's saved months
  virtual void showThemes() = 0;       // "Интерпретация": the day themes of the month
  // The window was closed: the windows that belong to its page close with it.
  virtual void closed() = 0;
  // The chart settings the page is drawn with: the aspect colours (read afresh).
  virtual ChartSettings chartSettings() const = 0;
  // The daily forecast's state, whose rules the readings of a page cell follow (only read).
  virtual const DailyForecastState& dailyForecastState() const = 0;
};

class MonthForecastWindow : public QMainWindow, private SheetSaveActions {
  Q_OBJECT

 public:
  // `state` is the month forecast's state: the chart whose months are shown, its kind and
  // natal chart, which the readings and the highlighting follow (only read). `options` hold
  // the long-term forecast's options CONT-L, whose directions and profections the page
  // shows or leaves out (the shell's settings values).
  MonthForecastWindow(MonthForecastShell& shell, const MonthForecastState& state, OptionFiles& options,
                      QWidget* parent = nullptr);

  // Shows a month of the chart of the month state: the page drawn, the caption set and
  // the month added to the recent months.
  void showMonth(const SavedMonth& month, const std::string& chartName);
  // Opens a saved month file; false (and a message) when it cannot be read.
  bool openSavedMonth(const std::filesystem::path& path, const std::string& chartName);

  const MonthPageLayout& layout() const { return layout_; }
  // The month shown and its chart's name (Windows-1251); nothing before the first month.
  const std::optional<SavedMonth>& shownMonth() const { return month_; }
  const std::string& shownChartName() const { return chartName_; }
  // A recent-month item (0..3) as its menu item opens it.
  void openRecentMonth(int index) { openRecent(index); }
  const QImage& pageImage() const { return image_; }
  // The captions of the visible recent-month items ("&1 - март 2026" ...).
  QStringList recentCaptions() const;
  void forgetRecentMonths();
  // The menu "Прогноз" is disabled while a month is computed.
  void setForecastMenuEnabled(bool enabled);
  bool forecastMenuEnabled() const;
  SheetPrintRequest printRequest() const;
  // The life area of the "Выделить" menu (0 none, 1..22); the page is drawn again.
  void setLifeArea(int area);
  int lifeArea() const { return lifeArea_; }
  bool areaChecked(int area) const;
  bool creativeChecked() const;

  // The right click at a point of the page: the reading of the line there, or the focus
  // for empty space.
  void rightClickAt(int x, int y);
  // The page as a saved picture: 720 wide, the printable height + 30 high.
  QImage picture() const;
  // chart name + " - " + month name + " " + year + "." + extension, made safe.
  QString exportFileName(PictureFormat format) const;
  // Writes the picture; empty on success, else the reason (UTF-8).
  Utf8Text exportTo(const std::filesystem::path& path, PictureFormat format) const;
  void copyToClipboard() const;
  QScrollArea* scrollArea() const { return area_; }

 signals:
  // A month was shown (another month or chart, or the same one again).
  void monthShown(int month, int year);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // SheetSaveActions
  void saveSheetAs(PictureFormat format) override { saveAs(format); }
  void copySheetToClipboard() override { copyToClipboard(); }
  void openArchiveFolder(PictureFormat format) override;
  void openSaveHelp() override;
  void buildMenus();
  void buildSaveMenu();
  void saveAs(PictureFormat format);
  void updateAreaMarks();
  void redraw();
  MonthPageInputs inputs() const;
  void rememberRecent(int month, int year);
  void openRecent(int index);

  MonthForecastShell& shell_;
  const MonthForecastState& state_;
  OptionFiles& options_;
  QScrollArea* area_;
  QLabel* page_;
  QImage image_;
  std::optional<SavedMonth> month_;
  std::string chartName_;
  MonthPageLayout layout_;
  std::array<QAction*, 4> recent_{};
  QAction* recentSeparator_ = nullptr;
  QMenu* forecastMenu_ = nullptr;
  std::array<std::pair<int, int>, 4> recentMonths_{};  // month, year of each visible item
  int recentCount_ = 0;
  int lifeArea_ = 0;
  std::optional<LifeAreaMenu> areaMenu_;
  QLabel* areaLabel_ = nullptr;
};

}  // namespace vm
