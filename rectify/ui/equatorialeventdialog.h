#pragma once
// The entry of events known to the month: one of twenty kinds, a month and a year.
#include "core/chartsex.h"
#include "rectify/eventcheck.h"
#include "rectify/ui/evententrymode.h"

#include <QDialog>
#include <string>

class QComboBox;
class QListWidget;
class QPushButton;

namespace vm {

// What the entry of an event asks of the rectification.
class EventEntryCommands {
 public:
  virtual ~EventEntryCommands() = default;
  // An accepted event line (Windows-1251), to be added or to replace the edited one; false
  // when it was not written (the user has been told why).
  [[nodiscard]] virtual bool accepted(const std::string& line) = 0;
  // "Далее" of the wizard, after the window has closed.
  virtual void next() = 0;
};

class EquatorialEventDialog : public QDialog {
  Q_OBJECT
 public:
  EquatorialEventDialog(EventEntryCommands& commands, QWidget* parent = nullptr);

  // Prepares the window: the year list from the birth year to the present year, the kind
  // letter of the chart (the words of event 19 follow it). An event before the birth moment
  // (universal time) or after the present day is refused.
  void prepare(EventWizardMode mode, const EventDateLimits& limits, ChartSex sex);
  // Edit mode: the controls from a line of the list.
  void loadLine(const std::string& line);
  void setNextEnabled(bool enabled);

  // The parts of the window a test drives.
  QListWidget* events() const { return events_; }
  QComboBox* month() const { return month_; }
  QComboBox* year() const { return year_; }
  QPushButton* applyButton() const { return apply_; }
  QPushButton* nextButton() const { return next_; }

 private:
  void accept();
  void next();

  EventEntryCommands& commands_;
  EventWizardMode mode_ = EventWizardMode::Add;
  ChartSex sex_ = ChartSex::Male;
  EventDateLimits limits_;
  QListWidget* events_;
  QComboBox* month_;
  QComboBox* year_;
  QPushButton* apply_;
  QPushButton* next_;
};

}  // namespace vm
