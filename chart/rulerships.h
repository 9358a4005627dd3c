#pragma once
// Essential dignity tables: the rulers (traditional, modern, second ruler of the two-ruler
// signs), exaltation, detriments, fall and triplicity rulers of every sign, and the same
// for a point of the current chart, a bare longitude and a house cusp. Bodies are
// BodyIndex numbers; a sign outside 1..12 gives 0.
#include "chart/chartstore.h"
#include "core/points.h"

#include <string>

namespace vm {

// Columns of the dignity table of a sign 1..12.
BodyIndex TraditionalRulerOfSign(int sign);
BodyIndex ModernRulerOfSign(int sign);
BodyIndex SecondRulerOfSign(int sign);
BodyIndex ExaltationOfSign(int sign);
BodyIndex TraditionalDetrimentOfSign(int sign);
BodyIndex ModernDetrimentOfSign(int sign);
BodyIndex SecondDetrimentOfSign(int sign);
BodyIndex FallOfSign(int sign);
BodyIndex TriplicityRulerOfSign(int sign, bool dayChart);

// The current chart is a day chart when the Sun stands above the horizon (houses VII to
// XII): Norm360(Sun - cusp I) > 180.
bool IsDayChart(const ChartStore& s);

// Functions of a point of the current chart as ChartSignOf reads it: a BodyIndex -7..13,
// or 22..39 for the cusp (point - 21).
BodyIndex TraditionalRulerOfBodySign(const ChartStore& s, int point);
BodyIndex ModernRulerOfBodySign(const ChartStore& s, int point);  // Chiron (0) gives 0
BodyIndex SecondRulerOfBodySign(const ChartStore& s, int point);  // single-ruler signs: ModernRulerOfBodySign
BodyIndex ExaltationOfBodySign(const ChartStore& s, int point);
BodyIndex TraditionalDetrimentOfBodySign(const ChartStore& s, int point);
BodyIndex ModernDetrimentOfBodySign(const ChartStore& s, int point);
BodyIndex SecondDetrimentOfBodySign(const ChartStore& s, int point);
BodyIndex FallOfBodySign(const ChartStore& s, int point);
BodyIndex TriplicityRulerOfBodySign(const ChartStore& s, int point);  // by day or night of the current chart

// Rulers of the sign of a longitude 0..360; outside gives 0.
BodyIndex ModernRulerOfLongitude(double longitude);
BodyIndex TraditionalRulerOfLongitude(double longitude);

// Rulers of the sign on cusp 1..12 of the current chart; other numbers give 0.
BodyIndex TraditionalRulerOfCusp(const ChartStore& s, int cusp);
BodyIndex ModernRulerOfCusp(const ChartStore& s, int cusp);
BodyIndex SecondRulerOfCusp(const ChartStore& s, int cusp);

// The nominative Russian name of a body: 1..12 by its glyph's name, the other points by
// the body-name table; a number outside the tables leaves the text unchanged.
void BodyNameByIndex(int index, std::string& text);

}  // namespace vm
