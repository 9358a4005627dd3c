#pragma once
// Kepler's equation by fixed-point steps, as the closed-form orbits of the core solve it.

namespace vm {

// Steps after which the iteration gives up: far more than any eccentricity below 0.4 needs
// (about 16 steps for 1e-5 degrees), and a finite end for a non-number or for a mean anomaly
// so large that the residual can no longer reach the tolerance.
inline constexpr int kKeplerMaxSteps = 100;

// Eccentric anomaly in degrees for mean anomaly m (degrees) and eccentricity e: starts from
// E = m, steps E = m + e sin E (in degrees) and stops at the first iterate whose residual
// |E - m - e sin E| is below tolerance (degrees).
double EccentricAnomaly(double m, double e, double tolerance);

}  // namespace vm
