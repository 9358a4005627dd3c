#pragma once
// " Планетарные часы": the first day, the number of days and the time (local time of a region
// or GMT) of the planetary-hours page hours.htm at the place of Actual.
#include "chartdata/atlas.h"
#include "horary/planetaryhours.h"
#include "core/utf8text.h"

#include <QDialog>

#include <array>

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

// What the planetary-hours window asks of the shell.
class PlanetaryHoursShell {
 public:
  virtual ~PlanetaryHoursShell() = default;
  virtual void openHelp(const Utf8Text& topic) = 0;
  virtual void openRegions(const std::string& region) = 0;       // "Параметры"
  virtual void openPage(const std::filesystem::path& page) = 0;  // the written page
  virtual std::array<int, 3> today() const = 0;                  // day, month, year
  // Actual, the place of the page, as the shell's settings values hold it.
  virtual const ActualFile& actualFile() = 0;
};

class PlanetaryHoursWindow : public QDialog {
 public:
  explicit PlanetaryHoursWindow(PlanetaryHoursShell& shell, QWidget* parent = nullptr);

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

  PlanetaryHoursShell& shell_;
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
