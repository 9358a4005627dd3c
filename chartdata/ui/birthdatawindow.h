#pragma once
// The birth-data window " Исходные данные": name, kind, date, clock time, time kind and
// place of the current chart, with the weekday, offset, daylight shift and universal time
// shown while the user types. "Применить" commits the chart into the chart shown, which the
// shell hands in, and opens it.
#include "chartdata/birthdataform.h"
#include "chartdata/chartdataopenings.h"
#include "chartdata/currentchart.h"
#include "chartdata/timezoneweb.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vm {

class AtlasListPanel;
class ChartDataLinks;
class NumberBox;

class BirthDataWindow : public QDialog {
  Q_OBJECT
 public:
  BirthDataWindow(ChartDataLinks& links, ChartData& chart, QWidget* parent = nullptr);

  // Sets the window up as its opener asks (a new entry, or the fields of the current
  // chart); the caller then shows it modally.
  void open(const BirthDataOpening& opening);
  // A new entry: 01 января 1980, 12:00:00 local time at the place of Actual.
  void prepareNewEntry();
  // The fields of the chart being edited; the atlas line of its coordinates is chosen.
  void fillFields(const BirthDataFields& fields);
  // A date and clock time into the date and time fields (new horary, search, election).
  void setMoment(const CivilDateTime& moment);
  // Recomputes weekday, offset, shift and universal time from the fields.
  void recompute();
  // Reloads the atlas list (after the atlas changed).
  void reloadAtlas();
  // The time-zone web query; automatic mode (an edited chart of time kind 'X') clears the
  // place when the service cannot be reached.
  // The web query of the place's time zone; its answer comes later, on the event loop.
  void runTimeZoneQuery(bool automatic = false);
  bool timeZoneQueryRunning() const { return timeZoneBusy_; }

  const BirthDataDisplay& display() const { return display_; }
  // The fields as typed (the web place lookup sends them along).
  BirthDataEntry typedEntry() const { return entry(); }
  bool webValuesApplied() const { return webApplied_; }
  AtlasListPanel* atlasPanel() const { return atlas_; }
  // The commit itself, run 10 ms after "Применить" closed the window.
  void commit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void showTimeZoneOutcome(const TimeZoneQueryOutcome& outcome);
  // An answer still to come is dropped.
  void dropTimeZoneQuery();
  void buildControls();
  // The steps of buildControls(), in order.
  void buildNameAndKind();
  void buildDateAndTime();
  void buildResultPanel();
  void buildAtlasPanel();
  // The row of the check box and the command buttons, for layOutControls().
  QHBoxLayout* buildCommandButtons();
  void layOutControls(QHBoxLayout* commandRow);
  void onNameEdited(const QString& text);
  void onMonthText(const QString& text);
  // The month box set to a month (1..12) without the check of typed text.
  void showMonth(int month);
  // The month box left with a text that names no month: said, and the focus comes back.
  void leaveMonth(Qt::FocusReason reason);
  void onApply();
  void paintPanels();
  void refreshControlStates();
  BirthDataEntry entry() const;
  // The date and time as typed, the month by its number.
  void typedMoment(int& day, int& month, int& year, int& hour, int& minute, int& second) const;
  void setFieldText(NumberBox* box, const QString& text);
  // "Введены не все исходные данные", or the field whose number is out of its range.
  void sayMissingData();
  // An empty name: asks whether the chart is to take "Без имени" ("Без названия"); false
  // when the user goes back to type one.
  bool confirmEmptyName();

  ChartDataLinks& links_;
  ChartData& chart_;  // the chart shown, the shell's: the commit writes the chart entered into it
  QLabel* nameLabel_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLabel* kindLabel_ = nullptr;
  QComboBox* kind_ = nullptr;
  NumberBox *day_ = nullptr, *year_ = nullptr;
  QComboBox* month_ = nullptr;
  NumberBox *hour_ = nullptr, *minute_ = nullptr, *second_ = nullptr;
  QComboBox* timeKind_ = nullptr;
  QLabel* weekday_ = nullptr;
  QFrame* resultPanel_ = nullptr;
  QLabel *offsetPanel_ = nullptr, *shiftPanel_ = nullptr, *universalPanel_ = nullptr;
  QPushButton* webButton_ = nullptr;
  QPushButton* repeatedButton_ = nullptr;
  QCheckBox* save_ = nullptr;
  QPushButton *apply_ = nullptr, *help_ = nullptr, *close_ = nullptr;
  AtlasListPanel* atlas_ = nullptr;

  int monthNumber_ = 1;  // the hidden month number
  bool kindWasEnabled_ = true;
  bool repeatedChoice_ = false;
  bool webApplied_ = false;
  bool automaticWeb_ = false;
  int timeZoneQuery_ = 0;      // the serial of the last query started; older answers are dropped
  bool timeZoneBusy_ = false;  // a query runs (the busy cursor shows)
  BirthDataDisplay display_;
};

}  // namespace vm
