#pragma once
// Coefficient rows of the J2000 perturbation series. A row (i, j, k, ...) adds
// t^k times the cosine and sine of i times the body's own mean anomaly plus j times the
// perturbing body's; a row with k > 0 takes the angle of the row before it. Longitude
// and latitude coefficients are arc seconds; radius coefficients are 1e-6 AU for the
// Sun and 1e-5 AU for the planets.
#include <span>

namespace vm::j2000 {

struct SeriesTerm {
  int i, j, k;
  double dlc, dls, drc, drs, dbc, dbs;
};

using Terms = std::span<const SeriesTerm>;

// The Sun (the Earth's mean anomaly as its own) perturbed by each planet.
extern const Terms kSunVenus, kSunMars, kSunJupiter, kSunSaturn;
extern const Terms kJupiterSaturn, kJupiterUranus;
extern const Terms kSaturnJupiter, kSaturnUranus, kSaturnNeptune;
// kUranusJupiterSaturn: own anomaly i, Saturn's j, plus twice Jupiter's.
extern const Terms kUranusJupiter, kUranusSaturn, kUranusNeptune, kUranusJupiterSaturn;
extern const Terms kNeptuneJupiter, kNeptuneSaturn, kNeptuneUranus;
extern const Terms kPlutoJupiter, kPlutoSaturn;

}  // namespace vm::j2000
