#pragma once
// The computation of the main window's chart: settings, wheel size, the moving point, all
// bodies now and a moment later, latitudes, declinations and motion, the aspects, every
// text of the wheel's tables and panels, the horary results and the glyph layout. It reads
// the chart of its context, the context store's cusps and time values (set by the chart
// opener) and what it needs of the main window's mode through ChartComputeInput; it writes
// the context's store and results and the wheel geometry and returns what the main
// window's state takes over. It never writes the archive: the window that commits a chart
// saves it (chartdata/chartsave.h).
#include "chart/aspectfinder.h"
#include "chart/chartcontext.h"
#include "chart/chartsettings.h"
#include "chart/wheelgeometry.h"
#include "core/points.h"
#include "chartdata/modecodes.h"

#include <string>

namespace vm {

struct ChartComputeInput {
  // The mode shown, whole: the kind, the second chart, the return's view and kind, the
  // СТЭ-conjunction (a solar return keeps its computed Sun), the moving point.
  ChartKindMode mode;
  CallerMode callerMode = CallerMode::CommittedChart;
  bool archiveWriteFlag = true;        // false while the time-dynamics window drives the chart
  bool swapAtMutualReception = false;  // the horary judgement's exchange of receptions
  double wheelRotation = 0;
  bool strengthColumnAllowed = false;
  int thirdPersonHouse = 1;  // the quesited's house; 1 the querent
  // The lost object's significator in a search chart (the quesited's planet); NoBody: the
  // ruler of house II.
  BodyIndex lostObjectSignificator = NoBody;

  // Aspect filters of the menu "Аспекты", the drawing's colour mode and the page setup's
  // aspect glyphs; the moving point is the one above.
  AspectSearchSettings aspects;

  // The time-dynamics window and the analysis check mark of the main menu.
  bool timeDynamicsVisible = false;
  bool timeDynamicsSaveButtonReadsSave = false;  // its save button reads "Сохранить"
  bool chartAnalysisChecked = false;             // "Анализ гороскопа" is checked
};

struct ChartComputeOutcome {
  CallerMode callerMode = CallerMode::OpenChart;  // CommittedChart became OpenChart
  // Rule runs the time-dynamics window's text pane asks for after this computation.
  bool runElectionRules = false;       // election rules, kind 1
  bool runRadixAnalysisRules = false;  // general-disposition rules in analysis mode
};

// The whole computation. PanelRefreshOnly of the live clock goes back to 0 with every run.
ChartComputeOutcome ComputeChart(const ChartContext& ctx, const ChartComputeInput& in,
                                 WheelGeometry& wheel);

// "hh:mm:ss" of an ARMC in degrees: hours and minutes cut, seconds rounded.
std::string SiderealTimeText(double armc);

// The wheel's size and the glyph spacing of a design (steps of the computation, exposed
// for the double wheel and tests).
void SizeWheel(const DesignSettings& design, WheelGeometry& wheel, double& glyphSpacing);

}  // namespace vm
