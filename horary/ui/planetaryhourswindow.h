#pragma once
// " Планетарные часы": the first day, the number of days and the time (local time of a region
// or GMT) of the planetary-hours page hours.htm at the place of Actual.
#include "horary/planetaryhours.h"

#include <QDialog>

#include <array>
#include <functional>

class QCalendarWidget;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vm {
class NumberBox;
}

namespace vm::horary {

struct PlanetaryHoursLinks {
  std::function<void(const char* topic)> openHelp;              // topic title, UTF-8
  std::function<void(const std::string& region)> openRegions;   // "Параметры"
  std::function<void(const std::filesystem::path& page)> openPage;  // the written page
  std::function<std::array<int, 3>()> today;  // day, month, year; the computer's date if unset
};

class PlanetaryHoursWindow : public QDialog {
 public:
  explicit PlanetaryHoursWindow(PlanetaryHoursLinks links, QWidget* parent = nullptr);

  // Each opening by the menu: the week, the year list and the regions.
  void open(const PlanetaryHoursOpening& opening);
  // The request of the fields, with the place still to be filled from Actual.
  PlanetaryHoursRequest request() const;
  // "Применить": reads Actual, writes hours.htm and opens it; false (and a message) when
  // Actual cannot be read, the page cannot be written, or no date has hours (polar day or
  // night on every date). Dates of polar day or night among others are named in a message
  // and left without hours in the table.
  bool apply();
  // "Сегодня".
  void showToday();
  // A month chosen in the month list (index 0..11).
  void chooseMonth(int index);
  // The year list's text accepted.
  void acceptYear();

  QCalendarWidget* calendar() const { return calendar_; }
  QSpinBox* daysBox() const { return days_; }
  QComboBox* monthBox() const { return month_; }
  NumberBox* yearBox() const { return year_; }
  QComboBox* regionBox() const { return region_; }
  QRadioButton* universalButton() const { return universal_; }
  QLabel* lastDayLabel() const { return lastDay_; }

 private:
  void showLastDay();
  void followTimeChoice();
  int yearOrCurrent() const;
  std::array<int, 3> today() const;
  void setCalendarDate(int day, int month, int year);

  PlanetaryHoursLinks links_;
  QComboBox* month_ = nullptr;
  NumberBox* year_ = nullptr;
  QCalendarWidget* calendar_ = nullptr;
  QSpinBox* days_ = nullptr;
  QLabel* lastDay_ = nullptr;
  QRadioButton* local_ = nullptr;
  QRadioButton* universal_ = nullptr;
  QComboBox* region_ = nullptr;
  QPushButton* regionParameters_ = nullptr;
};

}  // namespace vm::horary
