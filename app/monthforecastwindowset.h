#pragma once
// The month forecast as the main window wires it: the month window and its run, opened
// by "На месяц" of the daily forecast window and by a month line of the long-term table.
// The set is a child of the main window, made on first use.
#include <QObject>

#include <string>

namespace vm {

struct ArchivePick;
class MainWindow;
class MonthForecastRunner;
class MonthOptionsDialog;
class MonthForecastWindow;

class MonthForecastWindowSet : public QObject {
  Q_OBJECT

 public:
  explicit MonthForecastWindowSet(MainWindow& main);
  // The set of the main window.
  static MonthForecastWindowSet& of(MainWindow& main);

  MonthForecastWindow& window();
  MonthForecastRunner& runner();

  // The month of the daily forecast for its chart: the saved month when there is one,
  // otherwise a run at the daily forecast's places.
  bool openFromDaily();
  // A month of the long-term forecast's chart: the saved month, otherwise a run at the
  // birth place.
  bool openFromLongTerm(int month, int year);

  // The month-options dialog, made on first use.
  MonthOptionsDialog& options();
  // "Аспекты и ингрессии..." (theme 0) and the election calendars (1..3) of the main menu.
  void showCalendarOptions(int theme);
  // A chart picked in the archive for the month forecast or the conception calendar.
  void openOptionsForPick(const ArchivePick& pick);

 private:
  // A saved month of the chart is opened when there is one and `preferSaved`; otherwise
  // the month is computed. The clock is the dialog's when `region` is given (empty: GMT),
  // else the region of Actual.
  bool openSavedOrRun(bool placesGiven, bool preferSaved = true, const std::string* region = nullptr);
  void openSavedMonths();

  MainWindow& main_;
  MonthForecastWindow* window_ = nullptr;
  MonthForecastRunner* runner_ = nullptr;
  MonthOptionsDialog* options_ = nullptr;
};

}  // namespace vm
