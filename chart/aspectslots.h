#pragma once
// The aspect kinds in the column order of every orb table (AspectSlot 1..20), and the small
// rules that the aspect finder of the wheel and the planet-table rows share: the whole
// degree within a sign, the sign rule of the major aspects and the orb rows of points.
#include "chart/chartsettings.h"

#include <array>

namespace vm {

namespace slot {
inline constexpr int Conjunction = 1, Semisextile = 2, Sextile = 3, Trine = 4, Quincunx = 5,
                     Square = 6, Opposition = 7, Semisquare = 8, Sesquiquadrate = 9,
                     Quintile = 10, Decile = 11, Biquintile = 12, Tridecile = 13, Novile = 14,
                     Binovile = 15, Centile = 16, Vigintile = 17, Septile = 18, Parallel = 19,
                     Contraparallel = 20;
}  // namespace slot

inline constexpr double kSeptileAngle = 51.428571;  // not 360/7 to full precision

// The angles of slots 1..20 in degrees (index 0 unused; the septile kSeptileAngle, the
// parallels 0).
inline constexpr double kSlotAngles[21] = {0, 0, 30, 60, 120, 150, 90, 180, 45, 135, 72,
                                           36, 144, 108, 40, 80, 100, 20, kSeptileAngle, 0, 0};

// The angle of a slot 1..18 in degrees (the septile kSeptileAngle); 0 for the parallels.
inline double SlotAngle(int aspectSlot) { return aspectSlot >= 1 && aspectSlot <= 20 ? kSlotAngles[aspectSlot] : 0; }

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
