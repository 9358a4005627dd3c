#pragma once
// The chart store: everything the computation of the main window's chart produces and
// other windows read, with the time values of the computation and the settings it was
// made with. The shell owns one for the whole run and hands it in; it starts as zeros and
// every computation overwrites it in place.
#include "chart/chartsettings.h"
#include "core/bodyvalues.h"
#include "core/civildatetime.h"
#include "core/earthplace.h"
#include "core/housesystems.h"
#include "core/points.h"

#include <array>
#include <string>

namespace vm {

// Twelve house cusps, numbered 1..12.
struct Cusps {
  std::array<double, 12> values{};

  double& operator[](int n) { return values[n - 1]; }
  double operator[](int n) const { return values[n - 1]; }
};

// Moment "later" than the chart, for the direction of motion: about 1.26 seconds.
inline constexpr double kLaterT = 4e-10;
// How far the angles and cusps move on in that moment, in degrees, outside the horary kinds
// (where they stand still).
inline constexpr double kCuspLaterStep = 0.004;

struct ChartPositions {
  Cusps cusp;            // current cusps; cusp n+6 = cusp n + 180
  double cuspShift = 0;  // added to cusps 1..6 while a rectification shifts the grid
  Cusps drawnCusp;       // copy of cusp read by the wheel
  double drawnVertex = 0;
  Cusps radixCusp;                        // cusps of the radix chart
  BodyValues<double> planetWeight;  // bodies Sun..Pluto
  BodyValues<double> radixLongitude;      // radix bodies at the radix T
  BodyValues<double> longitude;           // current bodies at CurrentChartT
  BodyValues<double> laterLongitude;      // the same a moment later
  BodyValues<double> speed;               // degrees a day in longitude, the library's (BodySpeedAt)
  double movingPointLongitude = 0, movingPointLaterLongitude = 0;
  double movingPointDeclination = 0, movingPointLaterDeclination = 0;
  BodyValues<double> declination;            // bodies -7..12 (13 unused)
  std::array<double, 4> angleDeclination{};  // Ascendant, Midheaven, Descendant, IC
  BodyValues<double> laterDeclination;
  BodyValues<double> latitude;  // Sun and nodes always 0
  double vertex = 0;
  double radixVertex = 0;
  // Whether the cusps are those of the polar house system (the place beyond the polar
  // circles, houses shown), whose first cusp is not the Ascendant; the Ascendant of the
  // place then, cusp 1 else.
  double ascendant = 0;
  bool polarFirstCusp = false;
  // A body the ephemeris library cannot give at the chart's moment (Chiron outside its
  // years, an asteroid without its file): drawn nowhere, in no aspect, table row or text.
  BodyValues<bool> missing;
  BodyValues<bool> radixMissing;  // the same of the radix bodies
  BodyValues<char> retrogradeMark;  // 'R' moving backwards, else ' '
  BodyValues<char> radixRetrogradeMark;

  ChartPositions() {
    retrogradeMark.fill(' ');
    radixRetrogradeMark.fill(' ');
  }
};

// The second chart kept beside the current one: the natal chart of a return, or the
// moment of a moving chart. Universal time; coordinates negative south and west.
struct RadixChart {
  CivilDateTime moment{0, 0, 0, 0, 0, 0};
  EarthPlace coordinates;
  std::string place;  // up to 24 characters
  HouseSystem houseSystem = HouseSystem::NoHouses;
  int tableRowCount = 0;  // 20 without houses, 33 with
  double T = 0;           // RadixT
  double laterT = 0;      // RadixLaterT
  double armc = 0;        // RadixArmc
};

// What the archive record of a chart gives its radix: the moment, the place and the time
// values worked out from them. The house system and the table rows stay the radix's own.
struct RadixRecord {
  CivilDateTime moment{0, 0, 0, 0, 0, 0};
  EarthPlace coordinates;
  std::string place;
  double T = 0, laterT = 0, armc = 0;

  // The record over the radix's fields; the place only when keepPlace is false.
  void applyTo(RadixChart& radix, bool keepPlace = false) const {
    radix.moment = moment;
    radix.coordinates = coordinates;
    if (!keepPlace) radix.place = place;
    radix.T = T;
    radix.laterT = laterT;
    radix.armc = armc;
  }
};

struct ChartStore {
  ChartPositions positions;
  RadixChart radix;

  double currentChartT = 0;       // T of the chart being computed
  double currentChartLaterT = 0;  // CurrentChartT + kLaterT
  double chartArmc = 0;           // ARMC of the chart being computed
  // The house system in use: set by the chart openers from the house-system file and the
  // latitude; the one place that holds it.
  HouseSystem houseSystemInUse = HouseSystem::NoHouses;

  ChartKindMode mode;  // the mode the settings were loaded for
  ChartSettings settings;
};

}  // namespace vm
