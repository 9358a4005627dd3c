#pragma once
// The progress of a long computation (a forecast table, a calendar), with "Отмена": the
// title above the bar, the percentage in the bar. "Отмена", closing the window while it
// shows and Esc all hide it and call onCancel once.
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vm {

class RunProgressWindow : public QWidget {
  Q_OBJECT

 public:
  explicit RunProgressWindow(const QString& title, QWidget* parent = nullptr);

  std::function<void()> onCancel;  // "Отмена", closing the window or Esc

  void setProgress(int percent);
  // The text above the bar.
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
