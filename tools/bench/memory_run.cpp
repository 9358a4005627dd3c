// The program's resident memory over a scripted run of repeated commands, as a user repeats
// them over an hour: open a chart of the archive, compute its long-term forecast and a month
// forecast, compose and file its natal interpretation and read it in the program's own
// viewer, then close the viewer and the forecast windows. Prints the resident size after
// every round and the growth of the first and the last ten rounds; a program that keeps
// nothing it no longer shows levels off.
//
// The run does not depend on the machine's desktop: the document opener's command is a
// program that does not exist, so no outside program is started and every filed document
// opens in the program's own viewer, as where no desktop program opens RTF. The program
// folder is a work folder of this run alone.
//   bench_memory_run [data folder] [rounds] [--short]
// --short makes 3 rounds. A round whose document does not show fails the run.
#include "app/chartdatawindowset.h"
#include "app/dispatcherkick.h"
#include "app/longtermwindowset.h"
#include "app/mainwindow.h"
#include "app/modestate.h"
#include "app/monthforecastwindowset.h"
#include "app/programstate.h"
#include "chartdata/archive.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/words.h"
#include "forecast/longterm/ui/longtermcontroller.h"
#include "forecast/longterm/ui/longtermdialog.h"
#include "forecast/longterm/ui/longtermtablewindow.h"
#include "forecast/month/monthstate.h"
#include "forecast/month/ui/monthforecastrunner.h"
#include "forecast/month/ui/monthforecastwindow.h"
#include "interp/ui/desktopopener.h"
#include "interp/ui/rtffilewindow.h"
#include "benchchart.h"
#include "benchrun.h"
#include "monthbenchfolder.h"
#include "shippedfolder.h"
#include "workfolder.h"

#include <QApplication>
#include <QAbstractButton>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>
#include <vector>

using namespace vm;
namespace fs = std::filesystem;

namespace {

// Resident set size in megabytes.
double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

void turnUntil(const std::function<bool()>& done) {
  while (!done()) QApplication::processEvents(QEventLoop::AllEvents);
}

// Answers the boxes a round brings up as a user who repeats it would: an interpretation
// already filed is replaced, any other question is closed.
void answerBoxes() {
  QWidget* modal = QApplication::activeModalWidget();
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    for (QAbstractButton* b : box->buttons())
      if (box->buttonRole(b) == QMessageBox::DestructiveRole) return b->click();
    return box->accept();
  }
  if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
}

// The program's own viewers of filed documents now open.
std::vector<RtfFileWindow*> openViewers() {
  std::vector<RtfFileWindow*> viewers;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* viewer = qobject_cast<RtfFileWindow*>(w); viewer && viewer->isVisible()) viewers.push_back(viewer);
  return viewers;
}

// Waits (events running) until the filed document shows in a viewer, at most ten seconds;
// false when none came.
bool viewerShown() {
  QElapsedTimer clock;
  clock.start();
  while (openViewers().empty() && clock.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return !openViewers().empty();
}

const char* const kIds[] = {"0042", "0043", "0044"};

bool prepareFolder(const fs::path& data, const fs::path& folder) {
  Lines archive;
  for (int i = 0; i < 3; ++i) {
    ChartData c = bench::NovosibirskBenchChart();
    c.name = Ru("Карта ") + std::to_string(i + 1);
    c.moment.year += 7 * i;
    c.archiveId = kIds[i];
    archive.push_back(FormatArchiveLine(c));
  }
  return bench::CopyShippedProgramFolder(data, folder, archive);
}

// One round of the script for the chart of archive id `id`.
// Returns whether the document came up in the viewer.
bool round(MainWindow& window, const std::string& id, int month) {
  // Open the chart.
  SharedAppServices().chart->openArchiveChart(id);
  turnUntil([] { return !RequestsWaiting(SharedModeState().requests); });

  // Its long-term forecast of one year, shown in its table.
  LongTermForecastController& longTerm = window.longTerm().controller();
  longTerm.prepareDialog(id, ArchiveLineOfChart(id));
  longTerm.dialog().setPeriod(1, 2026, 12, 2026);
  longTerm.apply();
  turnUntil([&] { return !longTerm.running(); });

  // A month forecast, shown in its window.
  MonthForecastWindowSet& months = MonthForecastWindowSet::of(window);
  MonthForecastState s = bench::MayMonthBenchState();
  s.chartId = id;
  s.month = month;
  s.placeQueryWanted = false;
  SharedMonthForecastState() = s;
  months.runner().start();
  turnUntil([&] { return !months.runner().running(); });

  // The natal interpretation, composed, filed and read in the viewer.
  SharedModeState().requests.interpretationRequests.radixDocument = true;
  turnUntil([] { return !RequestsWaiting(SharedModeState().requests); });
  const bool read = viewerShown();

  // The viewer and the forecast windows closed; a closed viewer is deleted once the events
  // posted before it are handled.
  for (RtfFileWindow* viewer : openViewers()) viewer->close();
  window.longTerm().table().close();
  months.window().close();
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return read;
}

}  // namespace

int main(int argc, char** argv) {
  const bool shortRun = bench::TakeShortFlag(argc, argv);
  const fs::path data = fs::absolute(argc > 1 ? fs::path(argv[1]) : bench::ShippedDataFolder());
  const int rounds = argc > 2 ? std::atoi(argv[2]) : bench::CountFor(shortRun, 60, 3);
  bench::Require(rounds > 0, "the rounds must be a whole number above 0");
  const bench::WorkFolder work("memory");
  const fs::path folder = work.path() / "Velmora";
  bench::Require(work.made() && prepareFolder(data, folder), "the program folder could not be prepared from " + data.string());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  SharedDesktopOpener().setCommand(QString::fromStdString((work.path() / "no-desktop-opener").string()));
  QuietMessages quiet;
  QTimer answers;
  QObject::connect(&answers, &QTimer::timeout, [] { answerBoxes(); });
  answers.start(20);
  std::vector<double> curve;
  {
    MainWindow window;
    window.show();
    turnUntil([] { return SharedModeState().flags.startupOnce.firstTickDone; });
    std::printf("after start: %.1f MB\n", residentMb());
    for (int r = 0; r < rounds; ++r) {
      const bool read = round(window, kIds[r % 3], 1 + r % 12);
      curve.push_back(residentMb());
      std::printf("round %3d: %.1f MB\n", r + 1, curve.back());
      std::fflush(stdout);
      bench::Require(read, "round " + std::to_string(r + 1) + ": the interpretation did not show in the viewer");
    }
  }
  if (curve.size() >= 20) {
    const std::size_t n = curve.size();
    std::printf("growth over rounds 1-10: %+.1f MB; over the last ten rounds: %+.1f MB\n", curve[9] - curve[0],
                curve[n - 1] - curve[n - 10]);
  }
  return 0;
}
