#pragma once
// Dignity tests of a body of the current chart: Egyptian terms, Chaldean faces, essential
// dignity and debility points, besiegement by Mars and Saturn, combustion and the beams.
// Bodies are BodyIndex numbers; longitudes and settings come from the chart store given.
#include "chart/chartstore.h"
#include "core/points.h"

namespace vm {

// The body (Mercury 5 .. Saturn 9) whose Egyptian term holds a longitude; a term ends at
// its bound inclusive, so 6.0 is still Jupiter's term of Aries; 0 or below gives Jupiter,
// above 356 Saturn.
BodyIndex EgyptianTermRulerOfLongitude(double longitude);
BodyIndex EgyptianTermRuler(const ChartStore& s, BodyIndex b);

// The face step of a longitude: (Trunc(longitude / 10) + 3) mod 7.
int FaceStep(double longitude);
// The glyph of the ruler of a face step 0..7 (0 and 7 the Moon); ' ' outside.
char FaceRulerGlyph(int step);
// The body of a face step 0..7 (the body whose glyph FaceRulerGlyph gives), 0 outside.
BodyIndex FaceRulerBody(int step);

// Points of the essential dignities and debilities by the STRENGTH points and the kind's
// rulership system.
int EssentialDignityPoints(const ChartStore& s, BodyIndex b);
int EssentialDebilityPoints(const ChartStore& s, BodyIndex b);

// 1 when the body stands between Mars and Saturn with none of the Sun, Moon, Mercury,
// Venus and Jupiter (other than itself) on its arc; 0 for Mars, Saturn, and when they
// stand exactly opposite.
int IsBesieged(const ChartStore& s, BodyIndex b);

inline constexpr double kCazimiArc = 0.2833333;  // 17 arc minutes
bool IsCazimi(const ChartStore& s, BodyIndex b);
bool IsCombustSameSign(const ChartStore& s, BodyIndex b);  // 17' < arc < 8.5 deg, in the Sun's sign
bool IsCombustOtherSign(const ChartStore& s, BodyIndex b);
bool IsUnderBeamsSameSign(const ChartStore& s, BodyIndex b);  // 8.5 < arc < 17 deg
bool IsUnderBeamsOtherSign(const ChartStore& s, BodyIndex b);

}  // namespace vm
