#pragma once
// The small rules that the aspect finder of the wheel and the planet-table rows share: the whole
// degree within a sign, the sign rule of the major aspects and the orb rows of points.
#include "chart/chartsettings.h"
#include "core/aspects.h"

#include <array>

namespace vm {

// Every aspect of the catalogue has its column in the orb tables and the orb files.
static_assert(kAspectCount == OrbTable::kSlots, "an aspect needs its orb column");

// Trunc(|x| - 30 Trunc(|x| / 30)): the whole degree of a longitude or declination in its sign.
int DegreeInSign(double x);

// Whether the sign rule of the major aspects holds for this chart: the kind's switch is on
// and the displayed kind's row lets the rule apply (not to two charts combined).
bool SignRuleApplies(int signsForMajorAspects, ChartKind displayedChartKind);
// A major aspect of angle 0, 60, 90, 120 or 180 counts only between the signs it belongs
// to: the sign indices of the two longitudes lie angle/30 or 12 - angle/30 apart.
bool SignRuleHolds(double longitudeA, double longitudeB, int angle);

// OrbTable row of a point of the aspect search: position 1 a first point -7..25, position 2
// a second point -7..13 (13 then being the Part of Fortune). 0 for a point without a row.
int OrbClass(int point, int position);
// OrbTable row of a point in the orb sets of the moving charts.
int MovingOrbClass(int point, int position);
// The 20 orbs of a table row (slot s at index s - 1); zeros for a row outside the table.
const std::array<int, OrbTable::kSlots>& OrbsOfClass(const OrbTable& orbs, int orbClass);

// The body a moving-point code stands for: its absolute value, with 91..98 standing for
// Selena, Black Moon, Chiron, Proserpina, Ceres, Pallas, Juno, Vesta.
int MovingPointNumber(int movingPointCode);

}  // namespace vm
