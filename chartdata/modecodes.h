#pragma once
// The codes of the mode and request state: what a window asks of the archive window and
// the place chooser, and what the dispatcher is asked to redraw. The state itself belongs
// to the main window (app/modestate.h); the codes live here so that the chart-data windows,
// the chart computation and the wheel below the main window speak them too.
#include <string>
#include <string_view>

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

// DisplayedChartKind: the chart on the wheel. Its letter follows "X" in ChartModeString,
// which also names the kind's orb settings file.
enum class ChartKind : char {
  None = '\0',              // the mode string names no chart yet
  Live = 'A',               // the live chart of the current moment
  Natal = 'R',              // a natal chart
  SearchHorary = 'D',       // a horary chart of a lost object ("Поиск")
  Event = 'E',              // the chart of an event
  Horary = 'H',             // a horary chart
  Election = 'I',           // an election chart
  Relocation = 'O',         // a natal chart cast for another place
  SolarReturn = 'S',        // a solar return
  LunarReturn = 'U',        // a lunar return
  CombinedWithEvent = 'C',  // two archive charts combined, one of them an event
  CombinedPersons = 'V',    // two archive charts of persons combined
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

// The letters of the codes where files, mode strings and captions hold them, and back.
constexpr char LetterOf(ChartKind kind) { return static_cast<char>(kind); }
constexpr char LetterOf(SecondChartKind kind) { return static_cast<char>(kind); }
constexpr ChartKind ChartKindOfLetter(char letter) { return static_cast<ChartKind>(letter); }
constexpr SecondChartKind SecondChartKindOfLetter(char letter) {
  return static_cast<SecondChartKind>(letter);
}

// The kind that ChartModeString names: its second character ("XR" a natal chart).
constexpr ChartKind ChartKindOfModeString(std::string_view modeString) {
  return modeString.size() > 1 ? ChartKindOfLetter(modeString[1]) : ChartKind::None;
}
inline std::string ModeStringOf(ChartKind kind) { return std::string("X") + LetterOf(kind); }

// The kind is one of those whose letters are listed ("DEHI" the horary, search, event and
// election charts).
constexpr bool IsKindAmong(ChartKind kind, std::string_view letters) {
  return kind != ChartKind::None && letters.find(LetterOf(kind)) != std::string_view::npos;
}

// A moving second chart is shown.
constexpr bool IsMovingChartKind(SecondChartKind kind) { return kind != SecondChartKind::None; }
// A solar or a lunar return.
constexpr bool IsReturnKind(ChartKind kind) {
  return kind == ChartKind::SolarReturn || kind == ChartKind::LunarReturn;
}

}  // namespace vm
