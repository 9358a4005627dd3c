#pragma once
// The month forecast window: the month page in a scroll area, the menu "Прогноз" (another
// month or chart, the saved months, the day themes, printing, the recent months and
// "Закрыть"), the help menu, and the scrolling keys.
#include "chart/chartsettings.h"
#include "forecast/daily/ui/lifeareamenu.h"
#include "forecast/month/monthpage.h"
#include "forecast/month/savedmonth.h"
#include "wheel/pictureexport.h"
#include "wheel/ui/sheetprinting.h"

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

struct MonthForecastLinks {
  std::function<void(const std::string& topicTitle)> openHelpTopic;  // UTF-8 title
  std::function<void(SheetPrintRequest)> print;
  // The reading of a right-clicked line, in the reader window "Интерпретация".
  std::function<void(const QStringList& lines, const std::string& readerTextFile)> showReading;
  // Opens a saved picture or document with its program (failures are ignored).
  std::function<void(const QString& path)> openFile;
  // "Месяц...": another month of the chart; "Имя...": another chart from the archive;
  // "Из архива...": the chart's saved months; "Интерпретация": the day themes of the month.
  // An empty link leaves its command disabled.
  std::function<void()> chooseMonth;
  std::function<void()> chooseChart;
  std::function<void()> openSavedMonths;
  std::function<void()> showThemes;
  // The window was closed: the windows that belong to its page close with it.
  std::function<void()> closed;
  // The chart settings the page is drawn with: the aspect colours (read afresh); the default
  // settings when unset.
  std::function<ChartSettings()> chartSettings;
};

class MonthForecastWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MonthForecastWindow(MonthForecastLinks links, QWidget* parent = nullptr);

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
  // chart name + " - " + month name + " " + year + " ." + extension, made safe.
  QString exportFileName(PictureFormat format) const;
  // Writes the picture; empty on success, else the reason (UTF-8).
  std::string exportTo(const std::filesystem::path& path, PictureFormat format) const;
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
  void buildMenus();
  void buildSaveMenu();
  void saveAs(PictureFormat format);
  void updateAreaMarks();
  void redraw();
  MonthPageInputs inputs() const;
  void rememberRecent(int month, int year);
  void openRecent(int index);

  MonthForecastLinks links_;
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
