#pragma once
// The moment a smooth quantity of time passes zero between two moments at which it has
// opposite signs: the forecasts' turns and the horary searches' exact moments are found on
// the ephemeris's own values by it, the day's ends only saying which day holds them.
#include <functional>

namespace vm {

// A quantity of time and its rate (T in Julian centuries of ephemeris time).
using TimeFunction = std::function<double(double T)>;

// The moment between T0 and T1 (either may be the later) where f passes zero, f0 and f1 its
// values there having opposite signs: regula falsi in the Illinois form, which keeps the
// change between the two moments it holds, until they stand within `tolerance` (centuries)
// of each other or after 30 steps; a moment where f is 0 ends it at once.
double MomentOfZero(const TimeFunction& f, double T0, double f0, double T1, double f1, double tolerance);

// Tolerances in centuries.
inline constexpr double kSecondInCenturies = 1.0 / 36525.0 / 86400.0;

}  // namespace vm
