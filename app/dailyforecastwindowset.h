#pragma once
// The daily forecast as the main window wires it: the forecast date dialog in its three
// uses (daily forecast, lunar return, moment of the moving chart), the daily forecast
// window, and what the place chooser delivers to them.
#include "app/chartpicks.h"
#include "chartdata/placechoice.h"
#include "chartdata/ui/chartdatalinks.h"
#include "forecast/daily/ui/dailyforecastwindow.h"
#include "forecast/daily/ui/forecastdatedialog.h"
#include "core/utf8text.h"

#include <array>
#include <map>
#include <optional>

namespace vm {

class MainShell;

// The shell of both windows.
class DailyForecastWindowSet : private DailyForecastShell, private ForecastDateShell, private ChartPickReceiver {
 public:
  explicit DailyForecastWindowSet(MainShell& main);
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
  // The archive's picks (CallerMode 3 and 22) and the place chooser's places for the forecast.
  bool takePickedChart(const ArchivePick& pick) override;
  bool takeChosenPlace(PlaceFor receiver, const ChosenPlace& place) override;
  void placesDelivered(CallerMode asker) override;
  void tellFacts(PickAskerFacts& facts) const override;
  // The daily forecast window's shell.
  void chooseChart() override;
  void chooseDate() override;
  bool openMonthForecast() override;
  void print() override;
  void openHelpTopic(const Utf8Text& title) override;
  void openFile(const QString& path) override;
  void openSavedFile(const QString& path) override;
  void showReading(const QStringList& lines, const std::string& readerTextFile) override;
  void closeReader() override;
  HouseSystem polarHouseSystem() const override;
  const Lines& settingsLines(const std::string& name) const override;
  ChartSettings chartSettings() const override;
  // The date dialog's shell.
  DailyMoment now() const override;
  void openTransitOrbs() override;
  void askPlace(const std::string& caption, const std::string& question,
                const std::optional<std::string>& line) override;
  std::optional<EarthPlace> placeChosenFor(const std::string& chartId) const override;
  std::optional<EarthPlace> actualPlace() const override;
  void takeLunarReturn(const DailyForecastState& chart, const DailyMoment& lunarReturn) override;
  char movingChartKind() const override;
  void applyMovingMoment(const DailyMoment& m) override;
  void showMessage(const QString& text) override;

  MainShell& main_;
  ForecastDateDialog* dialog_ = nullptr;   // owned by the main window
  DailyForecastWindow* window_ = nullptr;  // owned by the main window
  std::optional<KeptReturn> lunarReturn_;
  std::map<std::string, EarthPlace> placesChosen_;  // by chart id: each client's own place
};

}  // namespace vm
