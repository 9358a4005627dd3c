#pragma once
// The mode and request state of the main window: which chart is shown and how, what
// windows ask of the dispatcher, the live chart's panel and the dispatcher's own flags.
// One object for the whole program, reached through SharedModeState(), made of one small part
// per concern. It is the shell's: the windows of lower folders read and report through the
// interfaces the shell implements. The accessor is defined here, inline, so that the tests
// of those windows set the state up without linking the app library.
#include "chartdata/modecodes.h"
#include "core/statescope.h"

#include <array>
#include <string>

namespace vm {

// Point tables asked of the dispatcher; each is cleared before its table is built.
struct TableRequestFlags {
  bool asteroids = false;               // "Астероиды"
  bool midpointsByLongitude = false;    // midpoints by longitude
  bool midpointsByDeclination = false;  // midpoints by declination
  bool arabicParts = false;             // the Arabic parts
  bool fixedStars = false;              // the fixed stars
};

// Interpretation documents asked of the dispatcher; cleared before each is composed.
struct InterpretationRequests {
  bool radixDocument = false;       // radix, return or election document
  bool relocationDocument = false;  // the relocation document
  bool lostObjectDocument = false;  // the lost-object document
};

// The check marks of the aspect filters of the menu "Аспекты": the live state of the
// filters. The aspect search reads the exactness and applying/separating marks; the
// family marks give AspectFamily. Each group's "Все" item is shown while one of its
// items carries the mark. The filters do not persist between runs.
struct AspectFilterTicks {
  bool harmonious = false, tense = false, creative = false, karmic = false, septiles = false,
       parallels = false, mutualReception = false;
  bool applying = false, separating = false, exact = false, partile = false;

  bool anyFamily() const;
  bool anyExactness() const { return exact || partile; }
  bool anyMotion() const { return applying || separating; }
};

// The family items of the menu "Аспекты" in menu order, with their AspectFamily letters.
struct AspectFamilyMark {
  bool AspectFilterTicks::*tick;
  char letter;
};
inline constexpr AspectFamilyMark kAspectFamilyMarks[] = {
    {&AspectFilterTicks::harmonious, 'E'}, {&AspectFilterTicks::tense, 'H'}, {&AspectFilterTicks::creative, 'C'}, {&AspectFilterTicks::karmic, 'K'}, {&AspectFilterTicks::septiles, '7'}, {&AspectFilterTicks::parallels, 'P'}, {&AspectFilterTicks::mutualReception, 'R'}};

inline bool AspectFilterTicks::anyFamily() const {
  for (const AspectFamilyMark& m : kAspectFamilyMarks)
    if (this->*m.tick) return true;
  return false;
}

// Things the dispatcher does once each.
struct StartupOnceFlags {
  bool firstTickDone = false;         // the first tick opened the first chart
  bool speechSettingsPending = true;  // the speech settings are still to be loaded
  bool windowStateApplied = false;    // the stored window placement was applied
  bool dpiWarningShown = false;       // the screen-resolution warning was shown
};

// Which chart is shown and how: the chart's mode (kind, second chart, views, polar house
// system), the aspect filters and the lost-object search. The house system in use is the
// chart store's (chart/chartstore.h).
struct ChartKindState : ChartKindMode {
  ChartKindMode& mode() { return *this; }
  const ChartKindMode& mode() const { return *this; }
  // Takes over the mode an opened or computed chart gives back, whole.
  void setMode(const ChartKindMode& m) { mode() = m; }

  int requestedReturnView = 0;  // the view the next return computation takes over
  char aspectFamily = 'L';      // aspect-family filter letter
  AspectFilterTicks aspectFilters;

  // LostObjectOwnerHouse: the house of a lost object's owner, from which the search chart
  // counts the houses of its scores; set by the quesited window, back to 1 after the document.
  int lostObjectOwnerHouse = 1;
  // The lost object's significator (the quesited's planet, an ObjectCode value) that the
  // search chart's scores place; 0 (none) outside a lost-object document.
  int lostObjectSignificator = 0;
  int chartPosition = 1;  // 1..4, from ZZ
  // The thematic chart's house rotation: the chosen object's longitude minus the Ascendant.
  double thematicHouseRotation = 0;
};

// What windows ask of the dispatcher and of the chart computation that follows.
struct DispatcherRequests {
  // What the archive window and the place chooser do with the next pick.
  CallerMode callerMode = CallerMode::CommittedChart;
  RedrawRequest redrawRequest = RedrawRequest::Idle;
  TableRequestFlags tableRequests;
  InterpretationRequests interpretationRequests;
  bool scrollToTopRequest = false;  // the main window scrolls to its top once

  // The committed chart is to be written into the archive by the computation that follows
  // (as long as CallerMode is CommittedChart).
  bool saveChartFlag = false;
  bool newChartFlag = false;       // the birth-data window holds a new chart
  bool sunShiftResetFlag = false;  // the birth-data commit sets SunShift to 0
  // The kind the opener fixes for the next committed chart (a horary, search or election
  // chart); None lets the user choose in the birth-data window.
  ChartKind pendingChartKind = ChartKind::None;
};

// The live chart's panel beside the wheel and its clock.
struct LivePanelState {
  // The information lines (Windows-1251): weekday name, local date, local time, universal
  // date, universal time.
  std::array<std::string, 5> infoPanelLines;
  bool clockPaused = false;         // "Пауза" of the menu "Актуал" reads "Таймер"
  bool minuteRearmFlag = true;      // the next full redraw of the live clock is allowed
  bool panelRefreshOnly = false;    // LightRefreshFlag: the tick refreshes only the header
  bool strengthDisplayFlag = true;  // the planet table shows its strength column
  bool liveRefreshHold = false;     // the chart's mouse handlers stop the clock
};

// The dispatcher's own flags and the start-up values.
struct ModeFlags {
  std::string versionText = "8.3";
  // ArchiveWriteFlag: set while the time-dynamics window is hidden or shows a moving
  // chart; the chart computation writes a changed chart into the archive and fills the
  // strength column only while it is set, and the main menus stay disabled while it is
  // clear. Recomputed on every dispatcher tick.
  bool archiveWriteFlag = true;
  bool mainMenusEnabledFlag = false;  // the last tick enabled the main menus
  bool screenLook = true;             // clear while a print is prepared
  int legacyWindowsFlag = 0;          // LegacyWindowsFlag of the platform probe
  std::string startTimeText;          // hhmmss of the start
  StartupOnceFlags startupOnce;
};

struct ModeState {
  ChartKindState chart;         // which chart is shown and how
  DispatcherRequests requests;  // what windows ask of the dispatcher
  LivePanelState panel;         // the live chart's panel and clock
  ModeFlags flags;              // the dispatcher's own flags
};

inline ModeState& SharedModeState() {
  static ModeState state;
  return StateScope<ModeState>::active(state);
}

}  // namespace vm
