// One animation step of a moving chart as the time-dynamics window runs it: the step of
// the moment, then the redraw the step asks for, served at once (the chart recomputed with
// the moving point, the wheel drawn, the picture taken). A natal chart is stepped with
// transits of the Sun a day at a time through a year (and the Moon an hour at a time
// through a day); prints the mean and the slowest step, and saves the wheel every quarter
// into the folder given. Then the animation runs on its own timer at the fastest speed in
// the event loop for three seconds and the steps a second are counted.
// Usage: bench_moving_step [picture folder] [--short]
// --short steps the Sun through 20 days and the Moon through 6 hours, times 5 computations
// and drawings, and lets the animation run half a second. A step that does not move the
// moment, or an animation that makes no step, fails the run.
#include "app/appservices.h"
#include "app/chartpicture.h"
#include "app/mainwindow.h"
#include "app/modestate.h"
#include "app/programstate.h"
#include "forecast/longterm/movingchart.h"
#include "forecast/longterm/ui/timedynamicswindow.h"
#include "app/toolwindowset.h"
#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "tools/bench/benchrun.h"
#include "tools/bench/shippedfolder.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

using namespace vm;
namespace fs = std::filesystem;

namespace {

struct Timing {
  double total = 0, slowest = 0;
  int steps = 0;
  std::vector<double> each;
  double median() {
    std::sort(each.begin(), each.end());
    return each.empty() ? 0 : each[each.size() / 2];
  }
};

void stepThrough(MainWindow& window, TimeDynamicsWindow& td, int steps, Timing& t, const QString& folder,
                 const char* name, int saveEvery) {
  for (int i = 1; i <= steps; ++i) {
    QElapsedTimer timer;
    timer.start();
    td.step(+1);
    window.dispatcher().serveTimeStep();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    t.total += ms;
    t.slowest = std::max(t.slowest, ms);
    t.each.push_back(ms);
    ++t.steps;
    QCoreApplication::processEvents();  // the picture is taken back (the step may run again)
    if (!folder.isEmpty() && saveEvery > 0 && i % saveEvery == 0)
      if (auto* picture = dynamic_cast<ChartPicture*>(&*SharedAppServices().wheel)) {
        const CivilDateTime& m = SharedMovingChartState().moment;
        picture->image().save(QStringLiteral("%1/%2-%3-%4-%5.png")
                                  .arg(folder, name)
                                  .arg(m.year)
                                  .arg(m.month, 2, 10, QChar('0'))
                                  .arg(m.day, 2, 10, QChar('0')));
      }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool shortRun = bench::TakeShortFlag(argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const fs::path shipped = bench::UseShippedProgramFolder();
  const QString pictures = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

  QTemporaryDir dir;
  const fs::path root = dir.path().toStdString();
  std::error_code copied;
  fs::copy(shipped, root, fs::copy_options::recursive, copied);
  bench::Require(dir.isValid() && !copied, "the shipped data folder could not be copied");
  ProgramFolder::setRoot(root);
  ChartData natal;
  natal.name = Ru("Анна");
  natal.moment.day = 15, natal.moment.month = 3, natal.moment.year = 1985, natal.moment.hour = 7, natal.moment.minute = 20;
  natal.coordinates.latDeg = 55, natal.coordinates.latMin = 45, natal.coordinates.lonDeg = 37, natal.coordinates.lonMin = 37;
  natal.place = Ru("Москва");
  natal.archiveId = "0001";
  natal.recordKind = RecordKind::Woman;
  natal.offsetSeconds = 10800;
  bench::Require(WriteArchive({FormatArchiveLine(natal)}), "the archive could not be written");

  SharedModeState() = ModeState{};
  SharedModeState().flags.startupOnce.windowStateApplied = true;
  SharedModeState().flags.startupOnce.dpiWarningShown = true;
  MainWindow window;
  window.dispatcher().tick();  // the live chart
  SharedAppServices().chart->openArchiveChart("0001");
  window.dispatcher().tick();
  TimeDynamicsWindow& td = window.tools().timeDynamics();
  td.startMovingChart(MovingChartMode::Transits);
  window.dispatcher().tick();
  SharedMovingChartState().moment = {1, 1, 2026, 12, 0, 0};

  Timing sun;
  td.setTimeStep({0, 1, 0, 0});
  stepThrough(window, td, bench::CountFor(shortRun, 365, 20), sun, pictures, "sun", 91);
  bench::Require(SharedMovingChartState().moment.year == 2026 && SharedMovingChartState().moment.day != 1,
                 "the steps did not move the moment");
  std::printf(
      "transit Sun, a day a step through 2026: %d steps, %.2f ms mean, %.2f ms median, "
      "%.2f ms slowest\n",
      sun.steps, sun.total / sun.steps, sun.median(), sun.slowest);

  td.setSelectorItem(PointSelector::TransitPlanet, 1);  // the Moon: an hour a step
  window.dispatcher().tick();
  Timing moon;
  stepThrough(window, td, bench::CountFor(shortRun, 24, 6), moon, QString(), "moon", 0);
  std::printf(
      "transit Moon, an hour a step through a day: %d steps, %.2f ms mean, %.2f ms median, "
      "%.2f ms slowest\n",
      moon.steps, moon.total / moon.steps, moon.median(), moon.slowest);
  // The two halves of a step: the computation and the drawing of the wheel.
  const int halves = bench::CountFor(shortRun, 50, 5);
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < halves; ++i) SharedAppServices().chart->computeChart();
  const double compute = static_cast<double>(timer.nsecsElapsed()) / 1e6 / halves;
  timer.restart();
  for (int i = 0; i < halves; ++i) SharedAppServices().wheel->drawSingleWheel();
  const double draw = static_cast<double>(timer.nsecsElapsed()) / 1e6 / halves;
  std::printf("of which: computation %.2f ms, drawing of the wheel %.2f ms\n", compute, draw);

  // The running program: the animation's timer at the fastest speed, the dispatcher's
  // 100 ms timer beside it, every picture taken back before the next step.
  td.setSelectorItem(PointSelector::TransitPlanet, 0);
  td.setTimeStep({0, 1, 0, 0});
  window.dispatcher().tick();
  QCoreApplication::processEvents();
  SharedMovingChartState().moment = {1, 1, 2026, 12, 0, 0};
  const CivilDateTime from = SharedMovingChartState().moment;
  td.setSpeed(1500);
  QElapsedTimer running;
  running.start();
  td.setAnimation(2);
  const int runFor = bench::CountFor(shortRun, 3000, 500);
  while (running.elapsed() < runFor) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  td.setAnimation(0);
  const double seconds = static_cast<double>(running.nsecsElapsed()) / 1e9;
  const CivilDateTime& to = SharedMovingChartState().moment;
  const QDate a(from.year, from.month, from.day), b(to.year, to.month, to.day);
  std::printf("animation at the fastest speed: %lld steps in %.2f s, %.1f steps a second\n",
              static_cast<long long>(a.daysTo(b)), seconds, static_cast<double>(a.daysTo(b)) / seconds);
  td.closeDynamics();
  bench::Require(a.daysTo(b) > 0, "the animation made no step");
  return 0;
}
