#pragma once
// The cusps a judgement reads where a chart's own are the polar system's.
#include "core/timebase.h"

namespace vm {

// Cusp n (1..12) of the judged houses of a chart whose cusps are the polar system's: equal
// houses of 30 degrees from the Ascendant, so that the houses keep their order wherever the
// polar system's cusps stand.
inline double JudgedPolarCusp(double ascendant, int n) { return Norm360(ascendant + 30.0 * (n - 1)); }

}  // namespace vm
