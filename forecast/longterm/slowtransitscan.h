#pragma once
// The transits of the slow points over a month, shared by the long-term and the month
// forecasts: Jupiter .. Pluto, the lunar nodes and, as an option, Chiron over the natal
// bodies and the house cusps, in longitude, and their parallels and contraparallels. The scan
// finds the contacts; each forecast writes them in its own line form.
#include "chart/chartsettings.h"
#include "core/bodyvalues.h"
#include "core/points.h"
#include "forecast/longterm/ephemerissource.h"

#include <array>
#include <limits>
#include <string>
#include <vector>

namespace vm {

// A natal point a slow transit meets: a body Chiron .. Pluto or a house cusp 1..12.
struct TransitTarget {
  BodyIndex body = NoBody;
  int cusp = 0;  // 1..12 when the target is a cusp, else 0
  bool isCusp() const { return cusp != 0; }
};

// The natal chart the transits meet.
struct SlowTransitNatal {
  BodyValues<double> longitudes, latitudes;  // Chiron .. Pluto
  std::array<double, 13> cusps{};  // cusps 1..12 of the transit cusp set
  double birthT = 0;
  OrbTable orbs;  // the transit orbs
  // Natal Chiron where the ephemeris library cannot give it (outside its years, or without its
  // file): met by no transit.
  bool chironMissing = false;
};

struct SlowTransitOptions {
  bool chironTransits = false;  // Chiron transits too
  bool overChiron = false;      // natal Chiron is met too
  bool overCusps = false;       // the slow planets' conjunctions also to the twelve cusps
  bool thirdCategory = false;   // aspects to other points than the transiting point's own place
  bool exactOnly = false;       // only transits exact within the month
  bool declination = false;     // parallels and contraparallels
};

// Where the two forecasts differ in the points they test.
enum class SlowTransitPage {
  LongTerm,  // the semisextile meets the Moon; the nodes meet the cusps with overCusps only
  Month,     // the semisextile skips the Moon; the nodes always meet the cusps
};

// NaN for every body: no turn anywhere.
inline BodyValues<double> NoTurnLongitudes() {
  BodyValues<double> none;
  none.fill(std::numeric_limits<double>::quiet_NaN());
  return none;
}

// The slow points at one moment: longitudes and latitudes by BodyIndex (the nodes, Chiron,
// Jupiter .. Pluto) and the obliquity.
struct SlowTransitMoment {
  BodyValues<double> longitudes, latitudes;
  // Where a body turns (stands still) between this moment and the next, its longitude there;
  // NaN where it keeps its direction (SlowTransitMomentsOver fills it in).
  BodyValues<double> turnLongitudes = NoTurnLongitudes();
  double obliquity = 0;
  bool chironMissing = false;  // the library cannot give Chiron then: it transits nothing that month
};
SlowTransitMoment SlowTransitMomentAt(const EphemerisSource& eph, double T);
// The slow points at every midnight from start to end (a day apart, the last at end), so that
// a scan sees each crossing inside the span, also the two passes around a station, and where
// a body turns between two midnights, found on the library's longitudes (two passes there
// leave the body on one side at both).
std::vector<SlowTransitMoment> SlowTransitMomentsOver(const EphemerisSource& eph, double start, double end);
// The longitude of one slow point.
double SlowPointLongitude(const EphemerisSource& eph, BodyIndex point, double T);

enum class SlowTransitKind {
  Longitude,       // an aspect in longitude
  Parallel,        // the same declination on the same side
  Contraparallel,  // the same declination on opposite sides
};

struct SlowTransitHit {
  SlowTransitKind kind = SlowTransitKind::Longitude;
  BodyIndex transiting;
  int side = 0;  // the aspect angle with its sign (+a, then -a), 0 for the conjunction
  TransitTarget target;
  bool crossing = false;  // exact at least once within the month
  double distance = 0;    // the smaller distance from exact at the two ends, degrees
};

// Every contact of the month whose positions are sampled by `moments` (its start first, its
// end last, SlowTransitMomentsOver), in the order the forecasts list them. A contact is exact
// within the month when it changes side between any two neighbouring moments.
std::vector<SlowTransitHit> ScanSlowTransits(const SlowTransitNatal& natal, const SlowTransitOptions& options,
                                             SlowTransitPage page, const std::vector<SlowTransitMoment>& moments);

// The natal bodies from the first to Pluto, then the cusps 1..12 when asked: the targets in the
// order the forecasts test them.
std::vector<TransitTarget> TransitTargets(BodyIndex first, bool cusps);
// The longitude and latitude of a target (0 latitude for the cusps).
double TargetLongitude(const SlowTransitNatal& natal, TransitTarget target);
// The transit orb table's row of a point.
int TransitOrbRow(BodyIndex point);
int TransitOrbRow(TransitTarget target);
// The glyph of a slow point and the label of a target (a cusp's is ArcCuspLabel's).
char SlowPointGlyph(BodyIndex point);
std::string TransitTargetLabel(TransitTarget target);

}  // namespace vm
