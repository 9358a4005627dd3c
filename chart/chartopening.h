#pragma once
// Opening a chart as the main window's chart: a chart of the archive, the current chart as
// a radix-kind chart (natal, event, horary, search, election, relocation), or a solar or
// lunar return with its radix. The routines fill the context's chart and store (T, ARMC,
// the cusps and their drawing copy, the radix) and return what the main window takes over
// into its own state: the mode, the house system, the wheel rotation, the captions and the
// redraw request.
#include "chart/chartcontext.h"
#include "chart/chartsettings.h"
#include "chart/housesystemfile.h"
#include "chartdata/modecodes.h"
#include "core/earthplace.h"
#include "core/utf8text.h"

#include <optional>
#include <string>
#include <string_view>

namespace vm {

// What opening a chart reads of the main window's state.
struct ChartOpenInput {
  // The mode shown; PrepareRadixChart keeps its kind (a relocation stays one).
  ChartKindMode mode = ModeOfKind(ChartKind::Natal);
  CallerMode callerMode = CallerMode::CommittedChart;  // OpenChart: read from the archive
  int chartPosition = 0;                               // ZZ, 1..4
  // The moment of the moving chart (transits, progressions, directions, profections) as the
  // time-dynamics window has just set it; the caption and the radix record's moment take it.
  CivilDateTime movingMoment{0, 0, 0, 0, 0, 0};
  // The time-dynamics window moves the chart itself: its caption names the moment shown.
  bool movedInTime = false;
  // The house systems of Z and ZH as their owner holds them; the chart takes its kind's.
  HouseSystemFiles houses;
  // The design a radix-kind chart is shown with; nothing keeps the design the store holds
  // (Design could not be read or mended).
  std::optional<DesignSettings> design;
};

// The return's place as the place chooser's hidden fields take it.
struct ReturnPlaceFields {
  std::string place;
  std::string latDeg, latMin, lonDeg, lonMin;  // |values|, two and three places
  int latitudeItem = 0;                        // 0 north, 1 south
  int longitudeItem = 1;                       // 1 east, 0 west
};

// What the main window takes over after a chart was opened. Texts are Windows-1251.
struct ChartOpening {
  // The mode the chart opened in, whole: the input's with the kind opened, its second chart
  // and two-chart flag and the polar house system (line 2 of the house-system file read).
  // The house system in use is in the context's store.
  ChartKindMode mode = ModeOfKind(ChartKind::None);  // None: nothing was opened
  double wheelRotation = 0;
  int colourMode = 1;
  RedrawRequest redrawRequest = RedrawRequest::Requested;
  // The flags of the chart tables; nothing when the main window keeps what it holds.
  std::optional<bool> strengthColumnAllowed;
  std::optional<bool> sunShiftApplies;
  std::string caption;  // the main window's caption
  std::string aspectTableTitle;
  // A return: the time-dynamics window closes, the radix/return switch replaces the
  // one/both charts switch, and the place chooser takes the return's place.
  bool isReturn = false;
  ReturnPlaceFields returnPlace;
};

enum class ArchiveOpenStatus { Opened,
                               NotInArchive,
                               DamagedLine };

struct ArchiveChartOpening {
  ArchiveOpenStatus status = ArchiveOpenStatus::Opened;
  Utf8Text message;  // for the user when nothing was opened
  ChartOpening opening;
};

// The chart of the context chart's ArchiveId from DataBase.dat into that chart (with
// CallerMode OpenChart; otherwise the chart stays as the caller filled it), opened as a
// radix-kind chart. A chart opened again after a settings command is the chart held
// (ShowRadixChart), not looked up in the archive again. An id that no line carries, or a line too short to hold a chart,
// opens nothing: the chart and the store stay as they were and the result says why.
ArchiveChartOpening ReturnToRadix(const ChartContext& ctx, const ChartOpenInput& in);
// The context's chart as a radix-kind chart: name and place trimmed, the mode by its kind
// letter, the input's design taken, then PrepareRadixChart.
ChartOpening ShowRadixChart(const ChartContext& ctx, const ChartOpenInput& in);
// T, ARMC, the cusps and their drawing copy of the context's chart in the mode given, the
// wheel rotation and the captions.
ChartOpening PrepareRadixChart(const ChartContext& ctx, const ChartOpenInput& in);
// The same for a solar or lunar return, with the radix record of the chart's ArchiveId; the
// chart's local time becomes its place's at the return's moment.
ChartOpening PrepareReturnChart(const ChartContext& ctx, const ChartOpenInput& in);


}  // namespace vm
