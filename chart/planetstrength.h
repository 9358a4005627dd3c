#pragma once
// Two measures of how strong a body is: the planet weight (1.0 to 5.9, from rulership over
// the chart's Sun, Ascendant and MC signs, dignity, house, contacts, a star mark and the
// angles) and the horary planet strength (points of STRENGTH for essential and accidental
// dignities and debilities), with the strength column text of the planet table.
#include "chart/chartstore.h"
#include "core/bodyvalues.h"

#include <array>
#include <string>

namespace vm {

// Longitudes of the bodies; the weights read the Sun .. Pluto (1..12).
using PlanetLongitudes = BodyValues<double>;

// Contacts of planet p with the other bodies 1..12: 0 or more.
double PlanetConjunctionScore(BodyIndex p, const PlanetLongitudes& L);

// Weight 1.0..5.9 of planet p of any chart given by its T, bodies and cusps.
double PlanetWeight(BodyIndex p, double T, const PlanetLongitudes& L, const Cusps& C);
// The weight from the sum of its scores.
double PlanetWeightOfTotal(double total);

// Mean daily motion of the bodies that have one (Sun, Moon, Mercury .. Saturn); 0 else.
double MeanDailyMotion(BodyIndex b);

// Fixed-star places of the strength count at T.
double SpicaLongitude(double T);
double RegulusLongitude(double T);
double AlgolLongitude(double T);

// Horary strength of a body of the current chart, in STRENGTH points.
int PlanetStrength(const ChartStore& s, BodyIndex b);

// The strength column of planet p: its weight outside horary charts (stored in the chart
// store), the strength with the essential part in brackets in horary charts.
void PlanetStrengthText(ChartStore& s, BodyIndex p, std::string& text);

// What a table that lists the planet has worked out already: its house in the current chart
// (as ChartHouseOfBody gives it) and its star mark at the chart's moment (as PlanetStarMark
// gives it for its longitude).
struct PlanetRowFacts {
  int house = 0;
  char starMark = ' ';
};
// The same column from those facts instead of working them out again.
void PlanetStrengthText(ChartStore& s, BodyIndex p, std::string& text, const PlanetRowFacts& facts);

}  // namespace vm
