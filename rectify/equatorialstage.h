#pragma once
// The equatorial-arc stage of a rectification: for an event known to the month, the shifts
// of the birth ARMC that make a primary direction by the event's equatorial arc exact, kept
// inside the window around the birth time and sorted by whether the body signifies the
// event's houses; progressions and slow transits at the event confirm it.
#include "core/bodyvalues.h"
#include "core/chartsex.h"
#include "core/earthplace.h"
#include "core/textfile.h"
#include "core/points.h"
#include "rectify/significators.h"

#include <array>
#include <string>
#include <vector>

namespace vm {

// The chart as the stage reads it.
struct EquatorialStageChart {
  BodyValues<double> longitudes;  // Sun .. Pluto of the chart's positions, by BodyIndex
  BodyValues<double> latitudes;   // the same bodies; the Sun's and the nodes' 0
  EarthPlace birthPlace;                // only the latitude is read, 0 beyond the polar circle
  double T = 0, armc = 0;
  ChartSex sex = ChartSex::Male;  // the client's
  bool polarLatitudeReplaced = false;  // the birth latitude was taken as 0
};
// Copies the chart, with a polar birth latitude replaced by 0.
EquatorialStageChart MakeEquatorialStageChart(const BodyValues<double>& longitudes,
                                              const BodyValues<double>& latitudes,
                                              const EarthPlace& birthPlace, double T, double armc,
                                              ChartSex sex);

// What one event leaves: tables 1 and 2 (lines of the files) and its run-file section.
struct EquatorialEventOutput {
  Lines table1, table2;
  Lines section;
};

// One event: number 1..20 (another number gets its section but no arcs), month and year.
EquatorialEventOutput ComputeEquatorialEvent(const EquatorialStageChart& chart, int event,
                                             int month, int year, int uncertainty);

// "~март 1990".
std::string EquatorialDateLine(int month, int year);

// The direct (J) and the two converse (Q, R) arcs of one direction, each (-180, 180] or
// 1000.0 when the point neither rises nor sets.
struct EquatorialDirection {
  double J = 1000, Q = 1000, R = 1000;
};
EquatorialDirection EquatorialDirectionArcs(const EquatorialStageChart& chart, BodyIndex planet,
                                            int angle, int cusp, int month, int year);
// "IV K _(+3.9°" and "_ K IV(-3.9°".
std::string EquatorialDirectLine(int cusp, int angle, BodyIndex planet, double J);
std::string EquatorialConverseLine(int cusp, int angle, BodyIndex planet, double value);

}  // namespace vm
