#pragma once
// Runs a calendar document one day per tick of a 50 ms timer, with a progress window and
// "Отмена", so that the window never waits for more than one day of computation. A
// failure inside a tick stops the timer and ends the program through the failure box.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QTimer;
class QWidget;

namespace vm {

class RunProgressWindow;

// One calendar run as the pump sees it.
struct CalendarJob {
  std::function<bool()> step;     // computes the next day; false when nothing is left
  std::function<int()> percent;   // 0..100 done
  std::function<void()> finish;   // after the last day: save and open the document
};

class CalendarPump : public QObject {
  Q_OBJECT

 public:
  // The progress window shows over `window` (the main window).
  explicit CalendarPump(QWidget* window, QObject* parent = nullptr);
  ~CalendarPump() override;

  // Starts a run; false (and nothing started) while another one is running.
  bool start(CalendarJob job, const QString& title);
  bool running() const { return static_cast<bool>(job_.step); }
  // Ends the run without a document ("Отмена", Esc or closing the progress window).
  void cancel();
  // One tick by hand (the timer calls it too).
  void tick();
  void setInterval(int milliseconds);
  RunProgressWindow& progressWindow() { return *progress_; }

 signals:
  void finished(bool completed);  // completed: the document was finished, not cancelled

 private:
  void end(bool completed);

  QWidget* window_;
  QTimer* timer_;
  std::unique_ptr<RunProgressWindow> progress_;
  CalendarJob job_;
};

}  // namespace vm
