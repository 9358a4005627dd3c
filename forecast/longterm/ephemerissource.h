#pragma once
// The positions the forecast techniques take from the ephemeris library, behind one small
// table of functions: the benchmark swaps in a timed copy to learn the library's share.
#include "core/points.h"

namespace vm {

enum class LibraryBody : int {
  Moon,
  Mercury,
  Venus,
  Mars,
  Jupiter,
  Saturn,
  Uranus,
  Neptune,
  Pluto,
  TrueNode,   // the true North Node
  SouthNode,  // opposite the true node
  Chiron,
  Sun,
};

struct EphemerisSource {
  double (*longitude)(LibraryBody body, double T);
  double (*latitude)(LibraryBody body, double T);  // 0 for the nodes
};

// The library body of a chart body: Sun .. Pluto, the nodes (the true node and its opposite)
// and Chiron; Chiron for any other.
LibraryBody LibraryBodyOf(BodyIndex b);

// The library itself.
const EphemerisSource& LibraryEphemeris();

}  // namespace vm
