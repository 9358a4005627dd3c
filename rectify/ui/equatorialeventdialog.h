#pragma once
// The entry of events known to the month: one of twenty kinds, a month and a year.
#include "core/civildatetime.h"
#include "rectify/ui/evententrymode.h"

#include <QDialog>
#include <functional>
#include <string>

class QComboBox;
class QListWidget;
class QPushButton;

namespace vm {

class EquatorialEventDialog : public QDialog {
  Q_OBJECT
 public:
  explicit EquatorialEventDialog(QWidget* parent = nullptr);

  // Prepares the window: the year list from the birth year to the current year, the kind
  // letter of the chart (the words of event 19 follow it). An event before the birth moment
  // (universal time) is refused.
  void prepare(EventWizardMode mode, const CivilDateTime& birth, int currentYear, char kindLetter);
  // Edit mode: the controls from a line of the list.
  void loadLine(const std::string& line);
  void setNextEnabled(bool enabled);

  // Runs with every accepted line (Windows-1251); "Далее" in wizard mode runs onNext.
  std::function<void(const std::string& line)> onAccepted;
  std::function<void()> onNext;

  // The parts of the window a test drives.
  QListWidget* events() const { return events_; }
  QComboBox* month() const { return month_; }
  QComboBox* year() const { return year_; }
  QPushButton* applyButton() const { return apply_; }
  QPushButton* nextButton() const { return next_; }

 private:
  void accept();
  void next();

  EventWizardMode mode_ = EventWizardMode::Add;
  char kindLetter_ = '\xCC';
  CivilDateTime birth_;
  QListWidget* events_;
  QComboBox* month_;
  QComboBox* year_;
  QPushButton* apply_;
  QPushButton* next_;
};

}  // namespace vm
