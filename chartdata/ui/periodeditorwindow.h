#pragma once
// The period editor: one period line of a time region as fields (start of the period,
// standard offset or the capital whose local mean time is the offset, daylight time with
// its start and end rules and shift). "Применить" checks the fields, composes the line and
// writes it into the region's file (as a new line or as a change of the line it was opened
// with), or into every region of the country; the archive's offsets follow.
#include "chartdata/periodline.h"

#include <QDialog>
#include <array>
#include <functional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace vm {

class ChartDataLinks;
class NumberBox;

class PeriodEditorWindow : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { Add,
                    Change };
  PeriodEditorWindow(ChartDataLinks& links, QWidget* parent = nullptr);

  // Sets the fields from the line (the undetermined first period for an empty region) and
  // the capital list from the atlas places of the region; the caller shows it modally.
  void open(Mode mode, const std::string& region, const std::string& line);
  Mode mode() const { return mode_; }

  // What the fields hold.
  PeriodFields fields() const;
  // "Применить" and "Для всей страны".
  void apply();
  void applyToCountry();

  // Run after a line was written: the time-region window refills and selects the rows of
  // this start key, the place windows refresh.
  std::function<void(const std::string& startKey)> afterWrite;

  // Widgets the tests reach.
  NumberBox* dayBox() const { return day_; }
  NumberBox* monthBox() const { return month_; }
  NumberBox* yearBox() const { return year_; }
  NumberBox* offsetHoursBox() const { return offset_[0]; }
  NumberBox* offsetMinutesBox() const { return offset_[1]; }
  QCheckBox* daylightBox() const { return daylight_; }
  QCheckBox* utcDifferenceBox() const { return utcDifference_; }
  QListWidget* capitalList() const { return capitals_; }
  QComboBox* ruleMonthBox(int rule) const { return rules_[rule].month; }

 private:
  struct RuleWidgets {
    QComboBox* mode = nullptr;     // "День недели" / "Число месяца"
    QComboBox* ordinal = nullptr;  // 1-й .. 5-й, "Посл."
    QComboBox* weekday = nullptr;  // "Пн".."Вс" or the typed day
    QComboBox* month = nullptr;    // "января".."декабря"
    NumberBox *hour = nullptr, *minute = nullptr, *second = nullptr;
    QLabel* label = nullptr;
  };
  QWidget* buildRule(RuleWidgets& r, const QString& title);
  void setRuleMode(int rule, bool weekdayMode, bool fromLine);
  void rebuildOrdinals(int rule);
  void switchCapital();
  void switchDaylight();
  void chooseCapital();
  void showWeekday();
  // Writes the line into one region; false when nothing was written (a message said why).
  [[nodiscard]] bool writeInto(const std::string& region, const std::string& line, bool batch);
  void recomputeArchive();

  ChartDataLinks& links_;
  Mode mode_ = Mode::Add;
  std::string region_;
  std::string selectedLine_;

  NumberBox *day_ = nullptr, *month_ = nullptr, *year_ = nullptr;
  NumberBox *hour_ = nullptr, *minute_ = nullptr, *second_ = nullptr;
  QLabel* weekday_ = nullptr;
  QCheckBox* utcDifference_ = nullptr;
  QRadioButton *offsetPlus_ = nullptr, *offsetMinus_ = nullptr;
  std::array<NumberBox*, 3> offset_{};
  QLabel* capitalLabel_ = nullptr;
  QListWidget* capitals_ = nullptr;
  QCheckBox* daylight_ = nullptr;
  QRadioButton *shiftPlus_ = nullptr, *shiftMinus_ = nullptr;
  std::array<NumberBox*, 3> shift_{};
  std::array<RuleWidgets, 2> rules_;
  QPushButton *apply_ = nullptr, *country_ = nullptr, *help_ = nullptr, *close_ = nullptr;
  QProgressBar* progress_ = nullptr;
};

}  // namespace vm
