#pragma once
// The codes of the mode and request state: what a window asks of the archive window and
// the place chooser, and what the dispatcher is asked to redraw. The state itself belongs
// to the main window (app/modestate.h); the codes live here so that the chart-data windows,
// the chart computation and the wheel below the main window speak them too.
#include "chartdata/chartkinds.h"
#include "core/housesystems.h"

#include <string>

namespace vm {

// CallerMode: what the archive window and the place chooser do with the chart or place the
// user picks next. The numbers are those the windows have always exchanged.
enum class CallerMode : int {
  CommittedChart = 0,         // a chart was just committed here; the next computation may save it
  OpenChart = 1,              // the pick opens as the current chart
  SolarReturn = 2,            // solar-return year dialog; the chooser's place makes the solar return
  DailyForecast = 3,          // daily forecast date dialog; the chooser's place is the forecast's
  LongTermForecast = 4,       // long-term forecast options dialog
  FirstSynastryPartner = 5,   // the first chart of a synastry
  SecondSynastryPartner = 6,  // the second chart of a synastry
  MonthForecast = 7,          // month forecast options; the chooser's place is the forecast's
  // The conception calendar's month dialog from the archive; the place of a rectification
  // event from the place chooser.
  ConceptionOrRectification = 8,
  LunarReturn = 22,          // the date dialog for a lunar return; the chooser's place makes it
  MovingMomentDate = 41,     // the date dialog enters the moment of the moving chart
  FirstPartnerPlace = 161,   // the chooser's place is the first synastry partner's
  SecondPartnerPlace = 162,  // the chooser's place is the second synastry partner's
};

// RedrawRequest: what the dispatcher's next tick is to draw.
enum class RedrawRequest : int {
  Idle = 0,           // nothing asked
  LiveComputed = 1,   // the live chart was just computed by the paint request
  Requested = 2,      // recompute and redraw on the next tick
  Served = 3,         // the tick took the request and is drawing
  WithTimeStep = 22,  // the same, and the time-dynamics window takes the picture
};

// SecondChartKind: the moving chart drawn with the current one.
enum class SecondChartKind : char {
  None = 'N',                // no moving chart
  Transits = 'T',            // transits
  Progressions = 'P',        // secondary progressions
  DegreeDirections = 'G',    // directions of one degree a year
  SolarArcDirections = 'S',  // solar-arc directions
  Profections = 'F',         // profections of thirty degrees a year
};

// The letter of a moving chart where files and captions hold it, and back.
constexpr char LetterOf(SecondChartKind kind) { return static_cast<char>(kind); }
constexpr SecondChartKind SecondChartKindOfLetter(char letter) {
  return static_cast<SecondChartKind>(letter);
}

// A moving second chart is shown.
constexpr bool IsMovingChartKind(SecondChartKind kind) { return kind != SecondChartKind::None; }

// The chart's mode: which chart is shown and how. The main window holds the one that is
// shown (app/modestate.h); opening a chart takes it whole and gives it back whole, and the
// chart computation and the chart store keep the one their settings were loaded for. The
// house system in use is not part of it: the chart store holds that (chart/chartstore.h).
struct ChartKindMode {
  ChartKind kind = ChartKind::Live;                         // DisplayedChartKind
  SecondChartKind secondChartKind = SecondChartKind::None;  // the moving chart shown with it
  bool twoChartFlag = false;                                // two archive charts are shown combined
  int twoChartView = 0;                                     // 1 one chart alone, 2 both together ("совмещение")
  std::string returnKindLabel;                              // "соляр" or "лунар" (Windows-1251)
  bool steConjunctionFlag = false;                          // the return is the СТЭ-conjunction, not an ordinary one
  int movingPointCode = 0;                                  // moving point of the two-chart kinds; negative converse
  HouseSystem houseSystem = HouseSystem::NoHouses;          // line 1 of the house-system file
  HouseSystem polarHouseSystem = HouseSystem::NoHouses;     // line 2 of the house-system file

  ChartKind displayedChartKind() const { return kind; }
  void setDisplayedChartKind(ChartKind k) { kind = k; }
  // ReturnDisplayMode: 2 a return shown together with its radix, else 1.
  int returnDisplayMode() const { return twoChartView == 2 ? 2 : 1; }
  bool isHorary() const { return kind == ChartKind::Horary; }
  bool hasMovingChart() const { return IsMovingChartKind(secondChartKind); }
  bool operator==(const ChartKindMode&) const = default;
};

// The mode of a kind with the second chart and the return's view given, the rest as at start.
inline ChartKindMode ModeOfKind(ChartKind kind, SecondChartKind second = SecondChartKind::None, int twoChartView = 0) {
  ChartKindMode m;
  m.kind = kind;
  m.secondChartKind = second;
  m.twoChartView = twoChartView;
  return m;
}

}  // namespace vm
