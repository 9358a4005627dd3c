#pragma once
// " Долгосрочный прогноз": the first month, its year and the number of months (1..12) of
// the long-term page long.htm of the natal chart the main window shows. "Применить"
// computes the page from the chart of that moment, writes it and opens it.
#include "forecast/longterm/longtermpagewriter.h"
#include "core/textfile.h"
#include "core/utf8text.h"

#include <QDialog>

#include <array>
#include <filesystem>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace vm {

// What the HTML page window asks of the shell.
class LongTermPageShell {
 public:
  virtual ~LongTermPageShell() = default;
  virtual void openHelp(const Utf8Text& topic) = 0;
  virtual void openPage(const std::filesystem::path& page) = 0;  // the written page
  virtual void openProgressionOrbs() = 0;                        // the orb window on XG
  virtual void openTransitOrbs() = 0;                            // the orb editor on XZ
  virtual LongTermPageChart chart() const = 0;                   // the main window's chart
  virtual std::array<int, 2> today() const = 0;                  // month, year
  // A settings file's lines as the shell's settings values hold them (the orb sets XZ, XG).
  virtual const Lines& settingsLines(const std::string& name) const = 0;
};

class LongTermPageWindow : public QDialog {
 public:
  explicit LongTermPageWindow(LongTermPageShell& shell, QWidget* parent = nullptr);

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

  LongTermPageShell& shell_;
  QComboBox* month_ = nullptr;
  QComboBox* year_ = nullptr;
  QSpinBox* months_ = nullptr;
  QLabel* lastMonth_ = nullptr;
};

}  // namespace vm
