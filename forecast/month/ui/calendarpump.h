#pragma once
// Runs a calendar document day after day at the pace of the shared long-run helper, with a
// progress window and "Отмена": the days follow one another at once and the window is
// served between slices of work. A failure inside a step ends the program through the
// failure box.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace vm {

class PacedProgress;
class PacedSteps;
class RunProgressWindow;

// One calendar run as the pump sees it.
struct CalendarJob {
  std::function<bool()> step;    // computes the next day; false when nothing is left
  std::function<int()> percent;  // 0..100 done
  std::function<void()> finish;  // after the last day: save and open the document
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
  // One day by hand (the paced steps run it too).
  void tick();
  // How much of the run is done, 0..100 (the bar shows it a few times a second).
  int percentDone() const;
  RunProgressWindow& progressWindow() { return *progress_; }

 signals:
  void finished(bool completed);  // completed: the document was finished, not cancelled

 private:
  void end(bool completed);

  QWidget* window_;
  PacedSteps* steps_;
  std::unique_ptr<RunProgressWindow> progress_;
  std::unique_ptr<PacedProgress> progressShown_;
  CalendarJob job_;
};

}  // namespace vm
