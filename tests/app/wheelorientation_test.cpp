// The quadrant cross at the upper left of the picture shows the wheel as it is drawn in
// every chart position of the menu "Позиция": east ("в") on the side of the Ascendant,
// south ("ю") on the side of the MC, and the count of each quadrant in its own corner.
#include "app/mainwindow.h"
#include "app/menuitems.h"
#include "app/modestate.h"
#include "app/chartpicture.h"
#include "app/programstate.h"
#include "chart/chartstore.h"
#include "core/cp1251.h"
#include "wheel/drawingstate.h"

#include <QAction>
#include <cmath>
#include <gtest/gtest.h>

#include "tests/app/novosibirskchart.h"
#include "tests/app/drawnwheel.h"

namespace vm {
namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

// The text drawn at (x, y), or "" when none.
QString textAt(const QStringList& calls, int x, int y) {
  const QString head = QStringLiteral("text %1 %2 ").arg(x).arg(y);
  QString found;
  for (const QString& call : calls)
    if (call.startsWith(head)) found = call.mid(head.size());
  return found;
}

using WheelOrientationThroughTheShell = testsupport::NovosibirskChartTest;

TEST_F(WheelOrientationThroughTheShell, TheQuadrantCrossShowsTheWheelAsDrawn) {
  MainWindow window;
  const double asc = SharedChartStore().positions.drawnCusp[1];
  const double mc = SharedChartStore().positions.drawnCusp[10];
  // Worked out from the wheel's rule (θ = direction·λ − rotation, x = cx − r·cos θ,
  // y = cy + r·sin θ) for each position: the side of the Ascendant and of the MC.
  struct Case {
    MenuItemId command;
    bool eastRight, southTop;
  };
  const Case cases[] = {
      {MenuItemId::AscClockwise, true, std::sin((asc - mc) * kRad) > 0},  // the Ascendant at the right
      {MenuItemId::AscCounterClockwise, false, std::sin((mc - asc) * kRad) < 0},
      {MenuItemId::AriesClockwise, std::cos(asc * kRad) > 0, std::sin(mc * kRad) < 0},
      {MenuItemId::AriesCounterClockwise, std::cos(asc * kRad) < 0, std::sin(mc * kRad) < 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.command));
    window.action(c.command)->trigger();
    window.dispatcher().tick();
    const QStringList calls = testsupport::DrawnWheelCalls();
    ASSERT_FALSE(calls.isEmpty());
    const WheelInputs in = GatherWheelInputs(SharedModeState(), {});

    const int east = c.eastRight ? 80 : 11, west = c.eastRight ? 11 : 80;
    const int south = c.southTop ? 79 : 144, north = c.southTop ? 144 : 79;
    EXPECT_EQ(textAt(calls, east, 111), QStringLiteral("в"));
    EXPECT_EQ(textAt(calls, west, 111), QStringLiteral("з"));
    EXPECT_EQ(textAt(calls, 46, south), QStringLiteral("ю"));
    EXPECT_EQ(textAt(calls, 46, north), QStringLiteral("с"));

    // Houses 10-12 in the corner between east and south, 4-6 between west and north.
    int upperEast = 0, lowerWest = 0;
    for (BodyIndex b : body::Planets()) {
      if (body::IsNode(b)) continue;
      const int house = in.positions.bodyHouse[b];
      upperEast += house >= 10 && house <= 12;
      lowerWest += house >= 4 && house <= 6;
    }
    const int eastColumn = c.eastRight ? 62 : 28, westColumn = c.eastRight ? 28 : 62;
    const int southRow = c.southTop ? 97 : 124, northRow = c.southTop ? 124 : 97;
    EXPECT_EQ(textAt(calls, eastColumn, southRow), QString::number(upperEast));
    EXPECT_EQ(textAt(calls, westColumn, northRow), QString::number(lowerWest));
  }
}

}  // namespace
}  // namespace vm
