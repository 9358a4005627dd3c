#pragma once
// The progress of a running month forecast, with "Отмена".
#include <QWidget>
#include <functional>

class QProgressBar;
class QPushButton;

namespace vm {

class MonthProgressWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MonthProgressWindow(QWidget* parent = nullptr);

  std::function<void()> onCancel;  // "Отмена", closing the window or Esc

  void setProgress(int percent);
  int progress() const;
  QPushButton* cancelButton() const { return cancel_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void cancel();

  QProgressBar* bar_;
  QPushButton* cancel_;
  bool cancelling_ = false;
};

}  // namespace vm
