// The chart-data windows work on the chart the shell shows, which the shell hands them: a
// chart committed in the birth-data window and a place applied in the relocation window are
// the shell's current chart afterwards, and the wheel is gathered from it.
#include "app/chartpicture.h"
#include "app/mainwindow.h"
#include "app/modestate.h"
#include "app/programstate.h"
#include "chart/chartstore.h"
#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "chartdata/currentchart.h"
#include "chartdata/ui/atlaslistpanel.h"
#include "chartdata/ui/atlaswindow.h"
#include "chartdata/ui/birthdatawindow.h"
#include "core/cp1251.h"
#include "core/textfile.h"
#include "core/timebase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "tests/app/modalsteps.h"
#include "tests/app/novosibirskchart.h"
#include "tests/support/wait.h"
#include "tests/support/widgettest.h"

namespace vm {
namespace {

using testsupport::MenuAction;
using testsupport::ModalSteps;

constexpr EarthPlace kPetersburgAt{59, 56, 30, 18};
const std::string kPetersburg = FormatAtlasLine(Ru("Санкт-Петербург"), "RU-Saint Petersburg", kPetersburgAt);
const std::string kNovosibirsk = FormatAtlasLine(Ru("Новосибирск"), "RU-Novosibirsk", {55, 2, 82, 56});

class ChartShownThroughTheShell : public testsupport::NovosibirskChartTest {
 protected:
  void SetUp() override {
    NovosibirskChartTest::SetUp();
    ASSERT_TRUE(WriteLines(AtlasPath(), {kNovosibirsk, kPetersburg}));
    ASSERT_TRUE(WriteLines(ArchivePath(), {}));
  }
  testsupport::RecordingMessages messages_;
};

TEST_F(ChartShownThroughTheShell, TheBirthDataCommitAndTheRelocationChangeTheChartShown) {
  MainWindow window;
  const CivilDateTime moment{14, 2, 1990, 10, 30, 0};  // typed as GMT: universal time as it stands
  ModalSteps steps;
  steps.then<BirthDataWindow>([&](BirthDataWindow& w) {
    w.findChild<QLineEdit*>("name")->setText(QStringLiteral("Проба"));
    w.setMoment(moment);
    w.findChild<QComboBox*>("timeKind")->setCurrentIndex(1);  // GMT: the region's table is not needed
    w.atlasPanel()->setCurrentLine(kPetersburg);
    w.recompute();
    w.findChild<QPushButton*>("apply")->click();
  });
  MenuAction(window, {QStringLiteral("Радикс"), QStringLiteral("Новый...")})->trigger();
  ASSERT_EQ(steps.taken(), 1u);
  ASSERT_TRUE(testsupport::WaitUntil([] { return SharedCurrentChart().name == Ru("Проба"); }))
      << "the committed chart never became the chart shown";
  const ChartData& shown = SharedCurrentChart();
  EXPECT_EQ(shown.moment, moment);
  EXPECT_EQ(shown.coordinates, kPetersburgAt);
  EXPECT_EQ(shown.place, Ru("Санкт-Петербург"));
  // The chart was computed for that moment, and the wheel is gathered from it.
  EXPECT_DOUBLE_EQ(SharedChartStore().currentChartT, JulianCenturiesET(14, 2, 1990, 10, 30, 0));
  EXPECT_EQ(GatherWheelInputs(SharedModeState(), {}).chart.chart.name, Ru("Проба"));

  // "Новые координаты..." of the relocation menu: the place changes, the moment stays.
  steps.then<AtlasWindow>([&](AtlasWindow& w) {
    w.atlasPanel()->setCurrentLine(kNovosibirsk);
    w.apply();
  });
  window.action(MenuItemId::NewCoordinates)->setEnabled(true);
  window.action(MenuItemId::NewCoordinates)->trigger();
  ASSERT_EQ(steps.taken(), 2u);
  EXPECT_EQ(shown.place, Ru("Новосибирск"));
  EXPECT_EQ(shown.coordinates, (EarthPlace{55, 2, 82, 56}));
  EXPECT_EQ(shown.moment, moment);
  EXPECT_EQ(GatherWheelInputs(SharedModeState(), {}).chart.chart.coordinates, (EarthPlace{55, 2, 82, 56}));
}

}  // namespace
}  // namespace vm
