#pragma once
// The forecast date dialog: the date and time a daily forecast, a lunar return or the
// moving chart of the main window is made for, and for the daily forecast the four house
// systems (HOUSES) and the four transit options (CONT-D), taken from and handed to their
// owner. "Применить" computes the return before the chosen moment and either starts the
// daily forecast with a place kept in DNF or hands over to the place chooser.
#include "core/optionfiles.h"
#include "forecast/daily/dailystate.h"
#include "forecast/daily/daytransits.h"
#include "forecast/daily/forecastdateplan.h"

#include <QDialog>

#include <array>
#include <optional>
#include <string>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vm {

// What the forecast date dialog asks of the shell.
class ForecastDateShell {
 public:
  virtual ~ForecastDateShell() = default;
  virtual DailyMoment now() const = 0;  // the present moment, universal time
  virtual void openTransitOrbs() = 0;   // "Орбисы транзитов"
  // The place chooser (texts Windows-1251), shown after the dialog has closed.
  virtual void askPlace(const std::string& caption, const std::string& question,
                        const std::optional<std::string>& line) = 0;
  // The place the chooser last gave a forecast of this chart; none when it gave none.
  virtual std::optional<EarthPlace> placeChosenFor(const std::string& chartId) const = 0;
  virtual std::optional<EarthPlace> actualPlace() const = 0;  // the place of Actual
  // Lunar mode: the chart (its record in the state form) and the lunar return computed,
  // before the chooser asks its place.
  virtual void takeLunarReturn(const DailyForecastState& chart, const DailyMoment& lunarReturn) = 0;
  // Moving-moment mode.
  virtual char movingChartKind() const = 0;  // the moving chart's kind letter
  virtual void applyMovingMoment(const DailyMoment& m) = 0;
  virtual void showMessage(const QString& text) = 0;
};

class ForecastDateDialog : public QDialog {
 public:
  // `state` is the daily forecast's state, which "ОК" fills for the run; `optionFiles` hold
  // HOUSES and CONT-D (the shell's settings values), which the run takes as handed there.
  ForecastDateDialog(ForecastDateShell& shell, DailyForecastState& state, OptionFiles& optionFiles,
                     QWidget* parent = nullptr);

  // Opening by the archive window (daily forecast or lunar return): the date set to the
  // present, HOUSES and CONT-D as their owner holds them in the lists and boxes.
  void prepareForChart(ForecastDateMode mode, const std::string& chartId, const std::string& chartName);
  // Opening for the moving chart of the main window, at its moment.
  void prepareForMovingChart(const DailyMoment& moment);
  // "Дата..." of the daily page: the controls stay as they were.
  void reopen(const std::string& chartName);

  ForecastDateMode mode() const { return mode_; }
  // The moment in the controls (day, month, year, hour, minute).
  DailyMoment typedMoment() const;
  void setTypedMoment(const DailyMoment& m);
  // The four house-system names and the four options in the controls.
  std::array<std::string, 4> houseSystemTexts() const;
  DailyTransitOptions transitOptions() const;

  // "Применить"; false when nothing was applied (a year out of range, a missing chart).
  bool apply();
  // "<<" and ">>".
  void stepDay(int days);
  // The lunar month the typed date lies in ("5.03.2024  —  3.04.2024"), Windows-1251; the
  // archive's message instead when the chart's record cannot be read.
  std::string lunarMonthText() const;

  QLineEdit* dayField() const { return day_; }
  QComboBox* monthList() const { return month_; }
  QComboBox* yearField() const { return year_; }
  QLineEdit* hourField() const { return hour_; }
  QLineEdit* minuteField() const { return minute_; }
  QCalendarWidget* calendar() const { return calendar_; }
  QComboBox* houseSystemList(int i) const { return houses_[i]; }
  QCheckBox* optionBox(int i) const { return options_[i]; }
  QTabWidget* optionPages() const { return pages_; }
  QLabel* lunarMonthLabel() const { return lunarMonth_; }

 private:
  void keepLooks();
  bool timeFieldsUsed() const;

  ForecastDateShell& shell_;
  DailyForecastState& state_;
  OptionFiles& optionFiles_;
  ForecastDateMode mode_ = ForecastDateMode::DailyForecast;
  std::string chartId_;
  QLineEdit* day_;
  QComboBox* month_;
  QComboBox* year_;
  QLineEdit* hour_;
  QLineEdit* minute_;
  QCalendarWidget* calendar_;
  QTabWidget* pages_;
  std::array<QComboBox*, 4> houses_{};
  std::array<QCheckBox*, 4> options_{};
  QLabel* lunarPrompt_;
  QLabel* lunarMonth_;
  QLabel* movingPrompt_;
};

}  // namespace vm
