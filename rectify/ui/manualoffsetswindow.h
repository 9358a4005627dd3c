#pragma once
// The manual offsets: a natal and a solar offset typed in degrees of RAMC, "Выделить" to
// colour the tables by them, "Показать" and "Применить" for the corrected birth time.
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace vm {

class ManualOffsetsWindow : public QDialog {
  Q_OBJECT
 public:
  explicit ManualOffsetsWindow(QWidget* parent = nullptr);
  void setOffsets(const QString& natal, const QString& solar);
  QLineEdit* natalEdit() const { return natal_; }
  QLineEdit* solarEdit() const { return solar_; }
  QPushButton* showButton() const { return show_; }
  // The two offsets as read; false (after a beep for each edit that holds no number).
  bool offsets(double& natal, double& solar);

  std::function<void()> onHighlight, onShow, onApply, onClose;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QLineEdit* natal_;
  QLineEdit* solar_;
  QPushButton* show_;
};

}  // namespace vm
