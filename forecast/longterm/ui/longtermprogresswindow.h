#pragma once
// The progress of a running long-term forecast, with "Отмена".
#include <QWidget>
#include <functional>

class QProgressBar;
class QPushButton;

namespace vm {

class LongTermProgressWindow : public QWidget {
  Q_OBJECT

 public:
  explicit LongTermProgressWindow(QWidget* parent = nullptr);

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
};

}  // namespace vm
