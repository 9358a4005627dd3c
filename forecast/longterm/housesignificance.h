#pragma once
// Which houses a planet stands for: the planets as elements of houses, and the mark that
// says whether an aspect of a natal planet to a house cusp is significant. The rules take
// the natal chart they judge as a parameter, so the long-term run, the month forecast, the
// daily forecast and the rectification each pass their own chart.
#include "core/bodyrows.h"
#include "core/bodyvalues.h"
#include "core/chartsex.h"
#include "core/points.h"

#include <array>
#include <string>

namespace vm {

// A natal chart as the significance rules read it: the planets Sun .. Pluto, and cusps 1..12
// (index 0 unused).
struct SignificanceChart {
  BodyValues<double> longitudes;
  std::array<double, 13> cusps{};
  ChartSex sex = ChartSex::None;  // a woman's chart takes the cells of women's charts
};

// Sign 1 Aries .. 12 Pisces of a longitude in [0, 360].
int SignOfLongitude(double longitude);
// Traditional ruler of the sign of a longitude.
BodyIndex SignRuler(double longitude);
// The same with Pluto for Mars, Neptune for Jupiter and Uranus for Saturn.
BodyIndex OuterRuler(double longitude);
// House 1..12 of a longitude among cusps 1..12 (a later match wins), 0 when none matches
// (every cusp equal).
int HouseOfLongitude(double longitude, const std::array<double, 13>& cusps);
// The planet stands in the house, rules the sign on its cusp (either way), or house is 0.
bool PlanetSignifiesHouse(const SignificanceChart& chart, int house, BodyIndex planet);
// "<glyph> - <house>,<cusps whose sign it rules>": the planet's line of the planets as
// elements of houses.
std::string PlanetElementLine(const SignificanceChart& chart, BodyIndex planet);
// '*' when the contact of the planet's aspect (signed whole degrees) with the cusp is
// significant by the rule table, '-' otherwise.
char CuspContactMark(const SignificanceChart& chart, int cusp, int angle, BodyIndex planet);

// Glyph of a planet Sun .. Pluto in the font "ZIDEREVA" (a blank for any other body);
// Chiron's is kChironGlyph.
char PlanetGlyph(BodyIndex planet);
inline constexpr char kChironGlyph = static_cast<char>(BodyRowOf(body::Chiron).glyph);

}  // namespace vm
