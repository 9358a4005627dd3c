#pragma once
// " Долгосрочный прогноз": the first month, its year and the number of months (1..12) of
// the long-term page long.htm of the natal chart the main window shows. "Применить"
// computes the page from the chart of that moment, writes it and opens it.
#include "forecast/longterm/longtermpagewriter.h"

#include <QDialog>

#include <array>
#include <filesystem>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace vm {

struct LongTermPageLinks {
  std::function<void(const char* topic)> openHelp;                   // topic title, UTF-8
  std::function<void(const std::filesystem::path& page)> openPage;  // the written page
  std::function<void()> openProgressionOrbs;                         // the orb window on XG
  std::function<void()> openTransitOrbs;                             // the orb editor on XZ
  std::function<LongTermPageChart()> chart;  // the main window's chart (the shell gives it)
  std::function<std::array<int, 2>()> today;  // month, year; the computer's date if unset
};

class LongTermPageWindow : public QDialog {
 public:
  explicit LongTermPageWindow(LongTermPageLinks links, QWidget* parent = nullptr);

  // Each opening by the menu: the year list (last year to six years ahead) with the current
  // year chosen, January, twelve months.
  void open(const std::vector<int>& years, int selectedYear, int monthIndex, int months);
  // The period the fields give, unreadable fields replaced as "Применить" replaces them.
  LongTermPagePeriod period() const;
  // "Применить": writes long.htm and opens it; false (and a message) when the orb sets
  // cannot be read or the page cannot be written.
  bool apply();
  // "Сейчас": the current month and year.
  void showNow();

  QComboBox* monthBox() const { return month_; }
  QComboBox* yearBox() const { return year_; }
  QSpinBox* monthsBox() const { return months_; }
  QLabel* lastMonthLabel() const { return lastMonth_; }

 private:
  void showLastMonth();
  int monthItem() const;
  std::array<int, 2> today() const;

  LongTermPageLinks links_;
  QComboBox* month_ = nullptr;
  QComboBox* year_ = nullptr;
  QSpinBox* months_ = nullptr;
  QLabel* lastMonth_ = nullptr;
};

}  // namespace vm
