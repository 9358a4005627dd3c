#pragma once
// The long-term forecast dialog: a chart's period, the two house systems and the options.
// It only turns its fields into values and back; the controller runs the forecast.
#include "forecast/longterm/longtermstate.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace vm {

// What the dialog's buttons ask of the long-term forecast.
class LongTermDialogCommands {
 public:
  virtual ~LongTermDialogCommands() = default;
  virtual void applyPeriod() = 0;          // "Применить"
  virtual void openSaved() = 0;            // "Из архива"
  virtual void openTransitOrbs() = 0;      // "Орбисы транзитов"
  virtual void openProgressionOrbs() = 0;  // "Орбисы прогрессий"
  virtual void closing() = 0;              // the dialog is closed: its options are kept
};

class LongTermForecastDialog : public QDialog {
  Q_OBJECT

 public:
  LongTermForecastDialog(LongTermDialogCommands& commands, QWidget* parent = nullptr);

  // The opener's preset: caption, January to December, the year lists, the two house
  // systems by name (Windows-1251; an unknown name keeps the recommended one) and the options.
  void prepare(const std::string& chartName, const std::array<std::string, 2>& systemNames,
               const LongTermOptions& options, int currentYear);

  int monthFrom() const;  // 1..12
  int monthTo() const;
  QString yearFromText() const;
  QString yearToText() const;
  void clearYears();
  void setPeriod(int monthFrom, int yearFrom, int monthTo, int yearTo);
  // The texts of the two house-system boxes (Windows-1251).
  std::string firstSystemName() const;
  std::string secondSystemName() const;
  void selectSystems(HouseSystem first, HouseSystem second);
  LongTermOptions options() const;
  void setOptions(const LongTermOptions& options);

  QComboBox* monthFromBox() const { return monthFrom_; }
  QComboBox* yearFromBox() const { return yearFrom_; }
  QComboBox* monthToBox() const { return monthTo_; }
  QComboBox* yearToBox() const { return yearTo_; }
  QComboBox* firstSystemBox() const { return firstSystem_; }
  QComboBox* secondSystemBox() const { return secondSystem_; }
  QCheckBox* optionBox(int n) const { return checks_[n]; }  // 0..11
  QPushButton* applyButton() const { return apply_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void checkYearText(QComboBox* box);
  void fixYearOnLeave(QComboBox* box);

  LongTermDialogCommands& commands_;
  QComboBox* monthFrom_;
  QComboBox* yearFrom_;
  QComboBox* monthTo_;
  QComboBox* yearTo_;
  QComboBox* firstSystem_;
  QComboBox* secondSystem_;
  std::array<QCheckBox*, 12> checks_{};
  QPushButton* apply_;
  QPushButton* close_;
  QPushButton* fromArchive_;
  QPushButton* recommended_;
  QPushButton* transitOrbs_;
  QPushButton* progressionOrbs_;
};

}  // namespace vm
