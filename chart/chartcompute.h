#pragma once
// The computation of the main window's chart from values: the settings read before it
// (ChartComputeFiles), the moving point, all bodies now and a moment later, latitudes,
// declinations and motion, the aspects to draw, every text of the wheel's tables and panels
// and the horary results. It reads the chart of its context, the context store's cusps and
// time values (set by the chart opener) and what it needs of the main window's mode through
// ChartComputeInput; it writes the context's store and results and returns what the main
// window's state takes over. The wheel lays the result out (wheel/wheellayout.h). It never
// writes the archive: the window that commits a chart saves it (chartdata/chartsave.h).
#include "chart/aspectfinder.h"
#include "chart/chartcontext.h"
#include "chart/chartsettings.h"
#include "chart/chartstore.h"
#include "core/points.h"
#include "chartdata/modecodes.h"

#include <optional>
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

// What the computation takes from the program folder, read by its caller beforehand
// (chart/chartcomputefiles.h): the computation itself reads no file.
struct ChartComputeFiles {
  ChartSettings settings;  // the kind's settings, strength and find, Design and ZR
  // The radix's archive record, for a return shown with its radix (RadixShownBesideReturn).
  std::optional<RadixRecord> radixRecord;
};

// A return is shown with its radix: the computation takes the radix's archive record.
inline bool RadixShownBesideReturn(const ChartKindMode& mode) {
  return IsReturnKind(mode.kind) && mode.returnDisplayMode() == 2;
}

struct ChartComputeOutcome {
  CallerMode callerMode = CallerMode::OpenChart;  // CommittedChart became OpenChart
  // Rule runs the time-dynamics window's text pane asks for after this computation.
  bool runElectionRules = false;       // election rules, kind 1
  bool runRadixAnalysisRules = false;  // general-disposition rules in analysis mode
};

// The whole computation, from the context, the input and the values read of the files
// alone. PanelRefreshOnly of the live clock goes back to 0 with every run. A return shown
// with its radix and no radix record in files throws std::invalid_argument.
ChartComputeOutcome ComputeChart(const ChartContext& ctx, const ChartComputeInput& in,
                                 const ChartComputeFiles& files);

// "hh:mm:ss" of an ARMC in degrees: hours and minutes cut, seconds rounded.
std::string SiderealTimeText(double armc);

}  // namespace vm
