#pragma once
// The bodies of a chart that the ephemeris library cannot give (Chiron outside its years, an
// asteroid without its file), and the notice that tells the user why.
#include "core/bodyvalues.h"

namespace vm {

// Marks the bodies the ephemeris library cannot give at T (EphemerisAbsence) and tells the
// user why when a reason appears (not again while the next charts keep it); clears the others.
void MarkMissingBodies(BodyValues<bool>& missing, double T);

}  // namespace vm
