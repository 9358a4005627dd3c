#pragma once
// Reads of the chart store by point number: longitudes, declinations and signs of bodies,
// cusps, the house and the third of a house of a longitude, and whether a body is shown
// under the chart kind's settings. All read the store they are given.
#include "chart/chartstore.h"

namespace vm {

inline constexpr double kNoLongitude = -100.0;  // a body number outside the store

// Longitude of a body -7..13; 94 is accepted for Proserpina; any other number -100.0.
double ChartBodyLongitude(const ChartStore& s, BodyIndex b);
// Declination of a body -7..12; the Part of Fortune and other numbers 0.0.
double ChartBodyDeclination(const ChartStore& s, BodyIndex b);
// Sign 1..12 of a body, or of cusp (n - 21) for n = 22..39; an unlisted body gives -2.
int ChartSignOf(const ChartStore& s, int point);
// 1..12 the cusps, 13 the Vertex, 14 the Antivertex, 15 the Part of Fortune; else 0.0.
double CuspLongitude(const ChartStore& s, int n);
int CuspSign(const ChartStore& s, int n);
// The Ascendant: cusp 1, or where the cusps are the polar house system's, the Ascendant of
// the place.
double ChartAscendant(const ChartStore& s);
// Cusp n (1..12) as a judgement reads it (JudgedChart): where the cusps are the polar house
// system's, the judged house of the Ascendant (JudgedPolarCusp); otherwise CuspLongitude.
double JudgedCuspLongitude(const ChartStore& s, int n);
// Longitude of a point by ObjectCode (bodies, angles, cusps, Vertex, Antivertex, the
// points 90..98); -100.0 for the life point and numbers outside the table.
double ChartObjectLongitude(const ChartStore& s, ObjectCode code);

// House 1..12 of a longitude among the current cusps (in horary charts moved forward by
// the house-rule minutes first); 0 outside 0..360 or without houses.
int ChartHouseOfLongitude(const ChartStore& s, double x);
// The third 1..3 of its house in which a longitude stands; 0 when none.
int HouseThirdOfLongitude(const ChartStore& s, double x);
// ChartHouseOfLongitude of a body's longitude; -30 for numbers 22 and above.
int ChartHouseOfBody(const ChartStore& s, BodyIndex b);
// House 1..12 of a longitude among the given cusps, without any shift; 0 when none.
int HouseOfLongitudeAmong(const Cusps& cusps, double x);
// House of body 1..12 among the given cusps, its longitude taken from bodyLongitudes
// (indexed 1..12); 0 for any other body.
int HouseOfBodyAmong(BodyIndex b, const BodyValues<double>& bodyLongitudes, const Cusps& cusps);
// House among the radix cusps of a current-chart point: rows 1..21 the bodies in TableRow
// order, 22 the Vertex, 23..34 the cusps 1..12 (radixHouseRow); other rows longitude 0.0.
int RadixHouseOfRow(const ChartStore& s, int radixRow);
// Whether a body is drawn and listed: the settings show it and the ephemeris library gives its
// place (ChartPositions::missing); callers pass HouseSystemInUse as the houses flag.
bool IsBodyShown(const ChartStore& s, BodyIndex b, HouseSystem houseSystem);
// The same of a radix body, with the radix house system.
bool IsRadixBodyShown(const ChartStore& s, BodyIndex b, HouseSystem houseSystem);

// DrawnCusp := Cusp, DrawnVertex := Vertex.
void CopyCuspsForDrawing(ChartStore& s);

}  // namespace vm
