#pragma once
// The state of the daily forecast: inputs filled by the date dialog and the place chooser,
// the natal chart, the return and the day the run computes. The month forecast and the
// synastry window fill the chart parts themselves and call the daily procedures, which read
// whatever the state holds. One object for the whole program: the shell owns it and hands
// it to the daily windows.
#include "chartdata/recordkind.h"
#include "core/civildatetime.h"
#include "core/earthplace.h"
#include "core/houses.h"
#include "core/bodyvalues.h"

#include <array>
#include <string>

namespace vm {

// A civil moment in universal time.
// A moment of the daily forecast, universal time; a moment not yet set is all zeros.
using DailyMoment = CivilDateTime;
inline constexpr DailyMoment kUnsetDailyMoment{0, 0, 0, 0, 0, 0};

// Transit orbs in arc minutes: row = point class 0..18, column = aspect slot 0..19.
using TransitOrbTable = std::array<std::array<int, 20>, 19>;

// Arrays of cusps are indexed 1..12 (index 0 unused).
using DailyPoints = std::array<double, 13>;

struct DailyForecastState {
  EarthPlace birthPlace;                           // of the chart, from its archive record
  EarthPlace lunarDayPlace;                        // where the page's lunar days are counted
  EarthPlace returnPlace;                          // of the solar return
  DailyMoment forecastMoment = kUnsetDailyMoment;  // seconds unused
  DailyMoment returnMoment = kUnsetDailyMoment;    // the return of the last birthday not after the forecast
  DailyMoment birthMoment = kUnsetDailyMoment;
  HouseSystem natalArcHouseSystem = HouseSystem::NoHouses;  // HOUSES line 3
  HouseSystem elementsHouseSystem = HouseSystem::NoHouses;  // HOUSES line 1
  HouseSystem transitHouseSystem = HouseSystem::NoHouses;   // HOUSES line 2
  HouseSystem solarArcHouseSystem = HouseSystem::NoHouses;  // HOUSES line 4
  RecordKind recordKind = RecordKind::Other;  // what the chart's record is (Other: none read)
  bool startFlag = false;       // run the forecast on the next tick
  bool chosenByName = false;    // the chart was picked anew in the archive
  std::string chartId;          // four characters of the archive
  BodyValues<double> natalPlanets;  // Chiron, the Sun .. Pluto
  // Chiron where the ephemeris library cannot give it (outside its years, or without its
  // file): at birth, then on the day; such a Chiron is in no line of the forecast.
  bool natalChironMissing = false, dayChironMissing = false;
  // Chiron, the Moon, Mercury .. Pluto; 0 for the Sun and the nodes
  BodyValues<double> natalLatitudes;
  BodyValues<double> returnBodies;  // the Sun .. Pluto
  BodyValues<double> dayBodies;     // Chiron, the Sun .. Pluto
  // Chiron, Mercury .. Pluto; 0 for the others
  BodyValues<double> dayLatitudes;
  double birthT = 0, dayT = 0, returnT = 0;  // Julian centuries
  double natalArmc = 0, returnArmc = 0;
  DailyPoints natalCusps{};     // elementsHouseSystem
  DailyPoints natalArcCusps{};  // natalArcHouseSystem, read only by the click reading
  DailyPoints transitCusps{};   // transitHouseSystem
  DailyPoints placidusCusps{};  // Placidus, or Zariel beyond the polar circle
  DailyPoints returnCusps{};    // solarArcHouseSystem at the return place
  double sunShift = 0;
  BodyValues<double> planetScores;  // the Sun .. Pluto
  double dayArc = 0;  // Norm360(Sun at birth - Sun of the day), [0, 360)
  std::string placeName, returnPlaceName, lunarDayPlaceName, chartName;
  TransitOrbTable transitOrbs{};
  std::array<std::string, 13> elementLines;  // by life-area point: the Sun .. Pluto, 1..12
};

}  // namespace vm
