#pragma once
// The progress of a running month forecast, with "Отмена".
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vm {

class MonthProgressWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MonthProgressWindow(QWidget* parent = nullptr);

  std::function<void()> onCancel;  // "Отмена", closing the window or Esc

  void setProgress(int percent);
  // The text above the bar (the month forecast's own by default).
  void setTitleText(const QString& text);
  int progress() const;
  QPushButton* cancelButton() const { return cancel_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void cancel();

  QLabel* title_;
  QProgressBar* bar_;
  QPushButton* cancel_;
  bool cancelling_ = false;
};

}  // namespace vm
