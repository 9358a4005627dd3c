#pragma once
// The month forecast as the main window wires it: the month window and its run, opened
// by "На месяц" of the daily forecast window and by a month line of the long-term table.
// The set is a child of the main window, made on first use.
#include "app/chartpicks.h"
#include "chartdata/placechoice.h"
#include "forecast/month/ui/savedmonthswindow.h"

#include <QObject>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace vm {

class MainShell;
class MonthForecastRunner;
class MonthForecastWindow;
class ThemeTableWindow;
class MonthOptionsDialog;
struct ArchivePick;
struct MonthPlaceQuestion;

class MonthForecastWindowSet : public QObject, private ChartPickReceiver {
  Q_OBJECT

 public:
  explicit MonthForecastWindowSet(MainShell& main);
  ~MonthForecastWindowSet() override;
  // The set of the main window.
  static MonthForecastWindowSet& of(MainShell& main);

  MonthForecastWindow& window();
  MonthForecastRunner& runner();
  // " Интерпретация": the theme table of the month window's month.
  ThemeTableWindow& themeTable();
  bool openThemeTable();

  // The month of the daily forecast for its chart: the saved month when there is one,
  // otherwise a run at the daily forecast's places (asked anew for the month of its return).
  bool openFromDaily();
  // A month of the long-term forecast's chart: the saved month, otherwise a run whose place
  // the chooser asks, starting at the birth place.
  bool openFromLongTerm(int month, int year);

  // The chart picked in the archive for a month forecast ("На месяц..." of the main window,
  // "Имя..." of the month window).
  void takeArchivePick(const ArchivePick& pick);
  // The saved months of the month's chart ("Из архива...").
  void showSavedMonths();
  SavedMonthsWindow& savedMonths();

  // The place chooser's answers in the month's caller mode.
  void setMonthPlace(const ChosenPlace& p);
  void setLunarDayPlace(const ChosenPlace& p);
  std::optional<ChosenPlace> birthPlace() const;
  // The answer is complete: the run goes on.
  void placeDelivered();
  std::array<int, 2> monthOfRun() const;

  // The month-options dialog, made on first use.
  MonthOptionsDialog& options();
  // "Аспекты и ингрессии..." (theme 0) and the election calendars (1..3) of the main menu.
  void showCalendarOptions(int theme);
  // A chart picked in the archive for the conception calendar.
  void openOptionsForPick(const ArchivePick& pick);

 private:
  // The archive's picks (CallerMode 7 and 8) and the place chooser's places for the month.
  bool takePickedChart(const ArchivePick& pick) override;
  bool takeChosenPlace(PlaceFor receiver, const ChosenPlace& place) override;
  void placesDelivered(CallerMode asker) override;
  void tellFacts(PickAskerFacts& facts) const override;
  // The shell's part of each window of the month forecast.
  struct Shells;
  bool openSavedOrRun();
  // "Месяц...": another month of the same chart.
  void chooseMonth();
  // "Имя...": the archive picks another chart.
  void chooseChart();
  // The options of a new month (the month and year given), then the run.
  void showMonthOptions(int month, int year);
  void askPlace(const MonthPlaceQuestion& q);
  void setRunCommandsEnabled(bool enabled);

  MainShell& main_;
  std::unique_ptr<Shells> shells_;
  MonthForecastWindow* window_ = nullptr;
  MonthForecastRunner* runner_ = nullptr;
  ThemeTableWindow* themeTable_ = nullptr;
  SavedMonthsWindow* savedMonths_ = nullptr;
  MonthOptionsDialog* options_ = nullptr;
  std::map<std::string, EarthPlace> placesChosen_;  // by chart id: each client's own month place
};

}  // namespace vm
