/*
 * Translates between chart bodies and library bodies through one table and offers the ephemeris
 * functions as a pair of function pointers. The table is indexed by the LibraryBody value, so both
 * orders must change together.
 */
#include "forecast/longterm/ephemerissource.h"

#include "core/bodies.h"

#include <iterator>

namespace vm {
namespace {

// The chart body of each library body, in the order of LibraryBody.
constexpr BodyIndex kBodyOf[] = {body::Moon, body::Mercury, body::Venus, body::Mars,
                                 body::Jupiter, body::Saturn, body::Uranus, body::Neptune,
                                 body::Pluto, body::NorthNode, body::SouthNode, body::Chiron,
                                 body::Sun};

double libraryLongitude(LibraryBody b, double T) {
  return EphemerisLongitude(kBodyOf[static_cast<int>(b)], T);
}

// The nodes have latitude 0.
double libraryLatitude(LibraryBody b, double T) {
  return EphemerisLatitude(kBodyOf[static_cast<int>(b)], T);
}

}  // namespace

// Searches the table backwards from body to position; a body not found there falls through to
// Chiron.
LibraryBody LibraryBodyOf(BodyIndex b) {
  for (int i = 0; i < static_cast<int>(std::size(kBodyOf)); ++i)
    if (kBodyOf[i] == b) return static_cast<LibraryBody>(i);
  return LibraryBody::Chiron;
}

// Built once on the first call, so the returned reference stays valid for later callers.
const EphemerisSource& LibraryEphemeris() {
  static const EphemerisSource source{libraryLongitude, libraryLatitude};
  return source;
}

}  // namespace vm
