#pragma once
// The daily forecast as the main window wires it: the forecast date dialog in its three
// uses (daily forecast, lunar return, moment of the moving chart), the daily forecast
// window, and what the place chooser delivers to them.
#include "chartdata/placechoice.h"
#include "chartdata/ui/chartdatalinks.h"

#include <array>
#include <optional>

namespace vm {

class DailyForecastWindow;
class ForecastDateDialog;
class MainWindow;

class DailyForecastWindowSet {
 public:
  explicit DailyForecastWindowSet(MainWindow& main);
  ~DailyForecastWindowSet();

  ForecastDateDialog& dateDialog();
  DailyForecastWindow& window();

  // The archive's pick for a daily forecast (CallerMode 3) or a lunar return (22).
  void openForArchivePick(const ArchivePick& pick);
  // "Новый лунар..." of the main window, for the chart shown.
  bool openLunarReturnDate();
  // "Ввести дату" of the time-dynamics window.
  bool openMovingMomentDate();

  // What the place chooser delivers for a daily forecast.
  void setReturnPlace(const ChosenPlace& p);
  void setLunarDayPlace(const ChosenPlace& p);
  std::optional<ChosenPlace> birthPlace() const;
  void startForecast();
  std::optional<std::array<int, 3>> forecastDate() const;
  std::optional<int> returnYear() const;
  // The lunar return the dialog computed last, for the place chooser.
  std::optional<KeptReturn> lunarReturn() const;

 private:
  void askPlace(const std::string& caption, const std::string& question, const std::optional<std::string>& line);

  MainWindow& main_;
  ForecastDateDialog* dialog_ = nullptr;    // owned by the main window
  DailyForecastWindow* window_ = nullptr;   // owned by the main window
  std::optional<KeptReturn> lunarReturn_;
  bool chooserHasPlace_ = false;
};

}  // namespace vm
