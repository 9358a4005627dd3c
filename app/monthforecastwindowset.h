#pragma once
// The month forecast as the main window wires it: the month window and its run, opened
// by "На месяц" of the daily forecast window and by a month line of the long-term table.
// The set is a child of the main window, made on first use.
#include <QObject>

#include <string>

namespace vm {

class MainWindow;
class MonthForecastRunner;
class MonthForecastWindow;
class ThemeTableWindow;

class MonthForecastWindowSet : public QObject {
  Q_OBJECT

 public:
  explicit MonthForecastWindowSet(MainWindow& main);
  // The set of the main window.
  static MonthForecastWindowSet& of(MainWindow& main);

  MonthForecastWindow& window();
  MonthForecastRunner& runner();
  // " Интерпретация": the theme table of the month window's month.
  ThemeTableWindow& themeTable();
  bool openThemeTable();

  // The month of the daily forecast for its chart: the saved month when there is one,
  // otherwise a run at the daily forecast's places.
  bool openFromDaily();
  // A month of the long-term forecast's chart: the saved month, otherwise a run at the
  // birth place.
  bool openFromLongTerm(int month, int year);

 private:
  bool openSavedOrRun(bool placesGiven);

  MainWindow& main_;
  MonthForecastWindow* window_ = nullptr;
  MonthForecastRunner* runner_ = nullptr;
  ThemeTableWindow* themeTable_ = nullptr;
};

}  // namespace vm
