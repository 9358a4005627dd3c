#pragma once
// The state of the month forecast: the chart of the month (natal chart, cusp sets, return
// chart), the month and its places, the options of the run and the run's own counters.
// One object for the whole program: the shell owns it and hands it to the month windows.
#include "chart/chartsettings.h"
#include "core/bodyvalues.h"
#include "forecast/daily/dailystate.h"

#include <array>
#include <string>

namespace vm {

// Cusps 1..12 of the month forecast (index 0 unused).
using MonthPoints = std::array<double, 13>;

// The options of the month-options dialog that the computation reads (CONT-M, whose line
// order is in monthoptions.h). The defaults are those of a program folder without CONT-M.
struct MonthOptions {
  bool transitsOverCusps = false;     // "транзиты через куспиды"
  bool chironTransits = false;        // "транзиты Хирона"
  bool transitsOverChiron = false;    // "транзиты через Хирон"
  bool declinationTransits = false;   // "транзиты по склонению"
  bool lunarFactors = true;           // "лунные факторы"
  bool jupiterProgressions = false;   // "прогрессии Юпитера"
  bool converseProgressions = false;  // "обратные прогрессии"
  bool thirdCategoryTransits = true;  // "транзиты третьей категории"
  bool saturnProgressions = false;    // "прогрессии Сатурна"
  bool exactTransitsOnly = false;     // "только точные транзиты"
  bool retrogradePlanets = true;      // "ретроградные планеты"
};

// How the times of the day lines are counted.
enum class MonthTimeBase {
  Local,      // "местное": the clock of the chosen time region
  Greenwich,  // "GMT": universal time
};

// A place of the month: signed degrees and minutes, the two letters of the atlas line and
// the place's name (Windows-1251).
struct MonthPlace {
  EarthPlace coordinates;
  std::string letters;  // e.g. "RU"
  std::string name;
};

struct MonthForecastState {
  // The month.
  int month = 1, year = 2000;
  int dayCount = 0;       // days of the month; 0 after a cancel
  std::string monthName;  // nominative, Windows-1251
  // The chart.
  std::string chartId = "0000";
  std::string chartName;  // trimmed, at most 24 characters
  ChartSex chartSex = ChartSex::Male;  // the client's, from what the record is
  DailyMoment birth;  // universal time
  EarthPlace birthPlace;
  std::string birthPlaceName;
  double sunShift = 0;
  double birthT = 0, birthArmc = 0;
  BodyValues<double> natal;           // Chiron, the Sun .. Pluto
  bool natalChironMissing = false;  // the library cannot give Chiron at birth: in no line
  double natalSunCopy = 0;
  BodyValues<double> natalLatitudes;  // Chiron, the Sun .. Pluto; 0 for the Sun and the nodes
  BodyValues<double> planetScores;    // the Sun .. Pluto
  HouseSystem systemA{}, systemB{}, systemC{}, systemD{};  // HOUSES lines 1..4
  // The system the solar return's cusps were computed with: line 4, or the polar system
  // when the return's place lies beyond the polar circle. The page heads the solar arcs
  // with it.
  HouseSystem solarArcSystemUsed{};
  MonthPoints elementsCusps{};                             // A
  MonthPoints transitCusps{};                              // B
  MonthPoints natalArcCusps{};                             // C
  MonthPoints longTermCopyCusps{};                         // A again
  double firstDayT = 0, nextFirstDayT = 0;
  // The return that governs the month (universal time) and its chart.
  DailyMoment returnMoment;
  double returnT = 0;
  BodyValues<double> returnBodies;  // the Sun .. Pluto
  double returnArmc = 0;
  MonthPoints returnCusps{};  // D at the place of the month
  // Places and time base.
  MonthPlace monthPlace;     // "солярных дуг"
  MonthPlace lunarDayPlace;  // "лунных дней"
  std::string region;        // the time region of the options dialog
  MonthTimeBase timeBase = MonthTimeBase::Local;
  MonthOptions options;
  OrbTable transitOrbs;      // XZ
  OrbTable progressionOrbs;  // XG
  // Run flags.
  bool chartChosenAnew = false;      // "Имя..." picked the chart anew
  bool placeQueryWanted = true;      // the owner's place during the month is asked
  bool runEnabled = true;            // the day stage and the finishing stage may run
  bool secondReturnPending = false;  // the second return waits for its place
  bool returnMarkerWritten = false;  // the solar pass wrote "d"
};

}  // namespace vm
