#pragma once
// The manual offsets: a natal and a solar offset typed in degrees of RAMC, "Выделить" to
// colour the tables by them, "Показать" and "Применить" for the corrected birth time.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vm {

// What the buttons of the manual offsets ask of the rectification.
class ManualOffsetsCommands {
 public:
  virtual ~ManualOffsetsCommands() = default;
  virtual void highlight() = 0;       // "Выделить": the tables coloured by the offsets
  virtual void showCorrected() = 0;   // "Показать": the corrected chart, the archive as it is
  virtual void applyCorrected() = 0;  // "Применить": the corrected time into the archive
  virtual void closed() = 0;          // "Закрыть" or the window closed
};

class ManualOffsetsWindow : public QDialog {
  Q_OBJECT
 public:
  ManualOffsetsWindow(ManualOffsetsCommands& commands, QWidget* parent = nullptr);
  void setOffsets(const QString& natal, const QString& solar);
  QLineEdit* natalEdit() const { return natal_; }
  QLineEdit* solarEdit() const { return solar_; }
  QPushButton* showButton() const { return show_; }
  QPushButton* applyButton() const { return apply_; }
  QPushButton* closeButton() const { return close_; }
  // The two offsets as read; false (after a beep for each edit that holds no number).
  bool offsets(double& natal, double& solar);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  ManualOffsetsCommands& commands_;
  QLineEdit* natal_;
  QLineEdit* solar_;
  QPushButton* show_;
  QPushButton* apply_;
  QPushButton* close_;
};

}  // namespace vm
