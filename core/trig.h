#pragma once
// Inverse sine and tangent in degrees, beside SinDeg and CosDeg of the time base.
#include "core/timebase.h"

#include <cmath>

namespace vm {

inline double AsinDeg(double s) { return std::asin(s) * kDegPerRad; }
inline double TanDeg(double x) { return std::tan(x / kDegPerRad); }

}  // namespace vm
