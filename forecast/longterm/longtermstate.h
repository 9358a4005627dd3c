#pragma once
// The natal state and the period of the long-term forecast: one object for the whole
// program, which the shell owns and hands to the windows and computations that use it. The
// run fills it; the techniques read it; the month forecast copies its own natal chart into
// it before it asks for a cusp-contact mark.
#include "core/chartsex.h"
#include "core/civildatetime.h"
#include "chart/chartsettings.h"
#include "core/earthplace.h"
#include "core/bodyvalues.h"

#include <array>
#include <string>

namespace vm {

// The options of the long-term dialog, in the order of its check boxes and of the lines
// of CONT-L.
enum class LongTermOption : int {
  TransitsOverCusps = 0,      // "транзиты через куспиды"
  ChironTransits = 1,         // "транзиты Хирона"
  TransitsOverChiron = 2,     // "транзиты через Хирон"
  DeclinationTransits = 3,    // "транзиты по склонению"
  JupiterProgressions = 4,    // "прогрессии Юпитера"
  SaturnProgressions = 5,     // "прогрессии Сатурна"
  ExactTransitsOnly = 6,      // "только точные транзиты"
  ConverseProgressions = 7,   // "обратные прогрессии"
  ThirdCategoryTransits = 8,  // "транзиты третьей категории"
  DegreeDirections = 9,       // "дирекции 1° = 1 год" (shown by the table and the month page)
  SolarArcDirections = 10,    // "дирекции солнечной дуги" (the same)
  Profections = 11,           // "префекции 30° = 1 год" (the same)
};

struct LongTermOptions {
  std::array<bool, 12> ticked{};
  bool operator[](LongTermOption o) const { return ticked[static_cast<int>(o)]; }
  bool& operator[](LongTermOption o) { return ticked[static_cast<int>(o)]; }
  bool operator==(const LongTermOptions&) const = default;
};

// The period of a run after the swap and the five-year cut.
struct LongTermPeriod {
  int monthFrom = 1, yearFrom = 2000, monthTo = 12, yearTo = 2000;
  double tFrom = 0, tTo = 0;  // day 1 of the first month, day 28 (or 1 after a cut) of the last
  int monthCount = 0;         // at most 60
  bool operator==(const LongTermPeriod&) const = default;
};

struct LongTermForecastState {
  std::string chartName;  // Windows-1251, at most 24 characters, trimmed
  std::string chartId = "0000";
  ChartSex sex = ChartSex::Male;  // the client's, from what the record is
  CivilDateTime birth;            // universal time
  EarthPlace coordinates;
  double birthT = 0;
  double birthArmc = 0;
  // Chiron, the Sun, Moon, North Node, South Node, Mercury .. Pluto.
  BodyValues<double> longitudes;
  BodyValues<double> latitudes;  // 0 for the Sun and the nodes
  bool chironMissing = false;  // the library cannot give Chiron at birth: in no line
  HouseSystem firstHouseSystem = HouseSystem::Placidus, secondHouseSystem = HouseSystem::Koch;
  // Cusps 1..12 (index 0 unused): A and B in the first system, C in the second. B is
  // the set the significance rules and the progressions read; the month forecast
  // overwrites it with its own chart.
  std::array<double, 13> cuspsA{}, cuspsB{}, cuspsC{};
  LongTermPeriod period;
  int monthIndex = 0;  // months done in the current run
  bool runFlag = true;
  OrbTable transitOrbs;      // XZ
  OrbTable progressionOrbs;  // XG
  LongTermOptions options;
};

// The mark of the long-term forecast's own rule over its natal state (planets, cusp set B
// and the kind letter last stored): what the month forecast asks after copying its chart
// into the state. '*' significant, '-' not.
char LongTermCuspContactMark(const LongTermForecastState& s, int cusp, int angle, BodyIndex planet);

}  // namespace vm
