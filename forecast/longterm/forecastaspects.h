#pragma once
// The aspect list of the main window's moving chart ("Список транзитов", "Список
// прогрессий", "Список дирекций", "Список префекций"): the moving points at the moment of
// the second chart, their aspects and declination aspects to the points of the current
// chart, written as the lines of the work file FTRA. Pure computation: the chart, the
// moment and the positions of the moving points come in as parameters.
#include "core/civildatetime.h"
#include "chart/chartsettings.h"
#include "chart/chartstore.h"
#include "chartdata/currentchart.h"
#include "chartdata/modecodes.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace vm {

// Longitude and ecliptic latitude of a point at one moment.
struct EclipticPosition {
  double longitude = 0, latitude = 0;
};
// A moving point at a moment: TableRow 1..20 or the life point (object::LifePoint).
using MovingPointAt = std::function<EclipticPosition(int point, double T)>;

// The current (natal) chart as the list reads it.
struct ForecastAspectChart {
  std::string name;                      // Windows-1251
  double T0 = 0;                         // CurrentChartT
  HouseSystem houseSystem = HouseSystem::NoHouses;
  std::array<double, 22> longitude{};    // TableRow 1..21 (index 0 unused)
  std::array<double, 21> declination{};  // TableRow 1..20 (index 0 unused)
  Cusps cusp;                            // cusps I..XII
  OrbTable orbs;                         // arc minutes
};

// The moment of the moving chart, universal time.
using MovingMoment = CivilDateTime;

// x x 10 rounded, at least two digits, a '.' before the last: 2.37 -> "2.4".
std::string DegreeTenthsText(double x);

// The life point at the moment t of a chart of T0: 30 degrees per 7 years of age.
double LifePointLongitude(double T0, double t);

// The lines of FTRA (Windows-1251, without line ends) for a moving-chart kind 'T', 'P',
// 'G', 'S' or 'F'; no lines for any other kind.
std::vector<std::string> ForecastAspectLines(SecondChartKind kind, const ForecastAspectChart& chart,
                                             const MovingMoment& moment, const MovingPointAt& at);

// The positions of the ephemeris with the node, Black Moon and Selena kinds of the store's
// settings (the Part of Fortune at the chart's place), the life point for the chart of T0.
// The store and the chart are read at every call and must outlive the function.
MovingPointAt LibraryMovingPoints(const ChartStore& store, const ChartData& chart, double T0);

// The main window's chart as computed into the store, named as the chart data names it.
ForecastAspectChart ForecastAspectChartOf(const ChartStore& s, const ChartData& chart);
// The moment of the moving chart kept in the store.
MovingMoment MovingMomentOf(const ChartStore& s);

// The caption of the list's window: name + " - Транзиты на " + date (+ time for
// transits), Windows-1251.
std::string ForecastAspectCaption(SecondChartKind kind, const std::string& name,
                                  const MovingMoment& moment);

}  // namespace vm
