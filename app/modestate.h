#pragma once
// The mode and request state of the main window: which chart is shown and how, and the
// flags through which windows ask the dispatcher for work. One object for the whole
// program, reached through modeState(). The accessor is defined here, inline, so that the
// windows of every folder can read and set the flags without linking the app library.
#include <array>
#include <cstdint>
#include <string>

namespace vm {

// Point tables asked of the dispatcher; each byte is cleared before its table is built.
struct TableRequestFlags {
  std::uint8_t asteroids = 0;
  std::uint8_t midpointsByLongitude = 0;
  std::uint8_t midpointsByDeclination = 0;
  std::uint8_t arabicParts = 0;
  std::uint8_t fixedStars = 0;
};

// Interpretation documents asked of the dispatcher; cleared before each is composed.
struct InterpretationRequests {
  std::uint8_t radixDocument = 0;       // radix, return or election document
  std::uint8_t relocationDocument = 0;
  std::uint8_t lostObjectDocument = 0;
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
    {&AspectFilterTicks::harmonious, 'E'}, {&AspectFilterTicks::tense, 'H'},
    {&AspectFilterTicks::creative, 'C'},   {&AspectFilterTicks::karmic, 'K'},
    {&AspectFilterTicks::septiles, '7'},   {&AspectFilterTicks::parallels, 'P'},
    {&AspectFilterTicks::mutualReception, 'R'}};

inline bool AspectFilterTicks::anyFamily() const {
  for (const AspectFamilyMark& m : kAspectFamilyMarks)
    if (this->*m.tick) return true;
  return false;
}

// Things the dispatcher does once each.
struct StartupOnceFlags {
  std::uint8_t firstTickDone = 0;
  std::uint8_t speechSettingsPending = 1;
  std::uint8_t windowStateApplied = 0;
  std::uint8_t dpiWarningShown = 0;
};

// RedrawRequest values.
enum : int {
  kRedrawIdle = 0,
  kRedrawLiveComputed = 1,   // the live chart was just computed by the paint request
  kRedrawRequested = 2,      // recompute and redraw on the next tick
  kRedrawServed = 3,
  kRedrawWithTimeStep = 22,  // the same, and the time-dynamics window takes the picture
};

struct ModeState {
  std::string versionText = "8.3";

  // "X" followed by the displayed chart kind: "XA" live chart, "XR" natal, "XD" search
  // horary, "XE" event, "XH" horary, "XI" election, "XO" relocation, "XS" solar return,
  // "XU" lunar return, "XC" and "XV" two charts combined. It also names the chart kind's
  // orb settings file.
  std::string chartModeString = "XA";
  char displayedChartKind() const {
    return chartModeString.size() > 1 ? chartModeString[1] : '\0';
  }
  void setDisplayedChartKind(char kind) { chartModeString = std::string("X") + kind; }

  char secondChartKind = 'N';  // 'N' none, 'T', 'P', 'G', 'S', 'F' moving charts
  int callerMode = 0;          // what the archive window and the place chooser do next
  int redrawRequest = kRedrawIdle;
  TableRequestFlags tableRequests;
  InterpretationRequests interpretationRequests;
  StartupOnceFlags startupOnce;

  // 1 while the time-dynamics window is hidden or shows a moving chart; the chart
  // computation writes a changed chart into the archive and fills the strength column
  // only while it is 1, and the main menus stay disabled while it is 0. Recomputed on
  // every dispatcher tick.
  std::uint8_t archiveWriteFlag = 1;
  std::uint8_t mainMenusEnabledFlag = 0;  // the tick enabled (1) or disabled (0) the menus
  std::uint8_t scrollToTopRequest = 0;    // the main window scrolls to its top once
  std::uint8_t liveRefreshHold = 0;       // the chart's mouse handlers stop the clock
  std::uint8_t screenLook = 1;            // 0 while a print is prepared

  // The live clock: the next full redraw is allowed while set; header-only refresh.
  std::uint8_t minuteRearmFlag = 1;
  std::uint8_t panelRefreshOnly = 0;      // LightRefreshFlag in the main window's commands
  std::uint8_t strengthDisplayFlag = 1;

  int twoChartFlag = 0;         // 1 while two archive charts are shown combined
  int twoChartView = 0;         // 1 one chart alone, 2 both together ("совмещение")
  int requestedReturnView = 0;  // the view the next return computation takes over
  std::string returnKindLabel;  // "соляр" or "лунар" (Windows-1251)
  int steConjunctionFlag = 0;   // 0 an ordinary return, 1 the СТЭ-conjunction

  // The committed chart is to be written into the archive by the computation that follows
  // (as long as CallerMode is 0).
  std::uint8_t saveChartFlag = 0;
  std::uint8_t newChartFlag = 0;       // the birth-data window holds a new chart
  std::uint8_t sunShiftResetFlag = 0;  // the birth-data commit sets SunShift to 0
  char pendingChartKind = '0';         // kind of the next committed chart
  int movingPointCode = 0;             // moving point of the two-chart kinds
  char aspectFamily = 'L';             // aspect-family filter letter
  AspectFilterTicks aspectFilters;

  int houseSystemInUse = 0;  // 0..9, 0 the cosmogram
  int polarHouseSystem = 0;  // 0, 7, 8 or 9
  int chartPosition = 1;     // 1..4, from ZZ
  // The thematic chart's house rotation: the chosen object's longitude minus the Ascendant.
  double thematicHouseRotation = 0;

  // The live chart's information lines beside the wheel (Windows-1251): weekday name,
  // local date, local time, universal date, universal time.
  std::array<std::string, 5> infoPanelLines;
  bool clockPaused = false;  // "Пауза" of the menu "Актуал" reads "Таймер"

  int legacyWindowsFlag = 0;
  std::string startTimeText;  // hhmmss of the start
};

inline ModeState& modeState() {
  static ModeState state;
  return state;
}

// A moving second chart is shown.
inline bool isMovingChartKind(char kind) {
  return kind == 'F' || kind == 'G' || kind == 'P' || kind == 'S' || kind == 'T';
}

}  // namespace vm
