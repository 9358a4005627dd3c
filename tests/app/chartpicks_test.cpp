// The archive window's pick goes through the shell's list of receivers to the window set
// that asked for it: each caller mode's pick opens that set's own window, and the
// synastry's first pick asks for the second chart.
#include "app/chartdatawindowset.h"
#include "app/mainwindow.h"
#include "app/modestate.h"
#include "app/programstate.h"
#include "chart/ui/solarreturnwindow.h"
#include "chartdata/archive.h"
#include "chartdata/currentchart.h"
#include "chartdata/ui/archivewindow.h"
#include "core/textfile.h"
#include "forecast/daily/ui/forecastdatedialog.h"
#include "forecast/longterm/ui/longtermdialog.h"
#include "forecast/month/ui/monthoptionsdialog.h"
#include "tests/support/wait.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "tests/app/novosibirskchart.h"

namespace vm {
namespace {

class ChartPickWiring : public testsupport::NovosibirskChartTest {
 protected:
  void TearDown() override { SharedModeState() = ModeState{}; }
};

template <class T>
bool is(QWidget* w) {
  return dynamic_cast<T*>(w) != nullptr;
}

TEST_F(ChartPickWiring, EachPickReachesTheWindowSetThatAskedForIt) {
  SharedCurrentChart().archiveId = "0001";
  ASSERT_TRUE(WriteLines(ArchivePath(), {FormatArchiveLine(SharedCurrentChart())}));
  const struct {
    CallerMode mode;
    const char* what;
    std::function<bool(QWidget*)> opened;  // the modal window the pick opens
  } cases[] = {
      {CallerMode::SolarReturn, "the solar return's year", is<SolarReturnYearWindow>},
      {CallerMode::DailyForecast, "the daily forecast's date", is<ForecastDateDialog>},
      {CallerMode::LunarReturn, "the lunar return's date", is<ForecastDateDialog>},
      {CallerMode::LongTermForecast, "the long-term forecast's options", is<LongTermForecastDialog>},
      {CallerMode::MonthForecast, "the month forecast's options", is<MonthOptionsDialog>},
      {CallerMode::ConceptionOrRectification, "the conception calendar's options", is<MonthOptionsDialog>},
  };
  MainWindow window;
  ChartDataWindowSet& data = window.chartDataWindowSet();
  // The modal window a pick opens runs its own event loop: a timer notes and closes it.
  QString opened;
  bool openedRight = false;
  std::function<bool(QWidget*)> expected;
  QTimer closer;
  closer.setInterval(10);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    if (opened.isEmpty()) {  // the first one the pick opens
      opened = dialog->metaObject()->className();
      openedRight = expected(dialog);
    }
    dialog->reject();
  });
  closer.start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SharedModeState().requests.callerMode = c.mode;
    data.showArchive('P', true);
    opened.clear();
    expected = c.opened;
    data.archive().pickPreset("0001");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !opened.isEmpty(); }));
    EXPECT_TRUE(openedRight) << opened.toStdString();
    ASSERT_TRUE(testsupport::WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    data.archive().hide();
  }
  closer.stop();

  // The first chart of a synastry: the synastry set takes it and asks for the second.
  SharedModeState().requests.callerMode = CallerMode::FirstSynastryPartner;
  data.showArchive('P', true);
  data.archive().pickPreset("0001");
  EXPECT_TRUE(testsupport::WaitUntil(
      [] { return SharedModeState().requests.callerMode == CallerMode::SecondSynastryPartner; }));
  data.archive().hide();
}

}  // namespace
}  // namespace vm
