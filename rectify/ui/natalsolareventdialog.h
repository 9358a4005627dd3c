#pragma once
// The entry of events known to the day and hour (GMT), with the place of the solar return
// that precedes each event.
#include "rectify/arcwriters.h"
#include "rectify/eventlines.h"
#include "rectify/ui/equatorialeventdialog.h"
#include "rectify/ui/evententrymode.h"

#include <QDialog>
#include <optional>
#include <string>

class QButtonGroup;
class QCalendarWidget;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace vm {

// What the entry of an event known to the day asks of the rectification.
class NatalSolarEntryCommands : public EventEntryCommands {
 public:
  // Asks the user for the place of a solar return of a year (caption and prompt
  // Windows-1251) and keeps it in DNF; nothing when the user gives none.
  virtual std::optional<SolarReturnPlace> askPlace(const std::string& caption,
                                                   const std::string& prompt, int year) = 0;
};

class NatalSolarEventDialog : public QDialog {
  Q_OBJECT
 public:
  NatalSolarEventDialog(NatalSolarEntryCommands& commands, QWidget* parent = nullptr);

  // The chart the events belong to: its birth data and place (name Windows-1251), and the
  // present day, after which no event is accepted.
  void prepare(EventWizardMode mode, const RectificationBirth& birth,
               const SolarReturnPlace& birthPlace, const CivilDateTime& today);
  void loadLine(const std::string& line);
  void setNextEnabled(bool enabled);

  QListWidget* events() const { return events_; }
  QLineEdit* day() const { return day_; }
  QComboBox* month() const { return month_; }
  QComboBox* year() const { return year_; }
  QSpinBox* hour() const { return hour_; }
  QCalendarWidget* calendar() const { return calendar_; }
  QPushButton* applyButton() const { return apply_; }
  void choosePrenatalPlace(int item);

 private:
  void accept();
  void next();
  void prenatalChoiceChanged(int item);

  NatalSolarEntryCommands& commands_;
  EventWizardMode mode_ = EventWizardMode::Add;
  RectificationBirth birth_;
  SolarReturnPlace birthPlace_;
  CivilDateTime today_;
  QListWidget* events_;
  QLineEdit* day_;
  QComboBox* month_;
  QComboBox* year_;
  QSpinBox* hour_;
  QCalendarWidget* calendar_;
  QButtonGroup* prenatal_;
  QPushButton* apply_;
  QPushButton* next_;
  bool settingChoice_ = false;
};

}  // namespace vm
