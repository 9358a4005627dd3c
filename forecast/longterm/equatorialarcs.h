#pragma once
// Equatorial arcs: for each natal planet, cusp and aspect, the arc of right ascension (by
// thirds of the Placidus semi-arc) that brings the aspect point onto the cusp, directly and
// conversely, turned into a date by the Sun's key. The chart and the period are
// parameters, so the long-term run, its HTML page and the month forecast share the engine.
#include "core/aspects.h"
#include "core/bodyvalues.h"
#include "core/earthplace.h"
#include "core/textfile.h"
#include "forecast/longterm/ephemerissource.h"
#include "forecast/longterm/housesignificance.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace vm {

// Arc values: an arc is used below this many degrees; kNoArc marks a point that never
// rises or sets at the birth latitude.
inline constexpr double kArcLimit = 130.0;
inline constexpr double kNoArc = 1000.0;
// Windows before and after the period, in Julian centuries, for aspects and conjunctions.
inline constexpr double kAspectWindow = 0.0045;
inline constexpr double kConjunctionWindow = 0.0095;
// Month files 1..kArcMonthFiles of DOLUT.
inline constexpr int kArcMonthFiles = 123;

struct EquatorialArcChart {
  double birthT = 0;
  double birthArmc = 0;
  EarthPlace birthPlace;  // only the latitude is read
  // The planets Sun .. Pluto; the latitudes of the Sun and the nodes are 0.
  BodyValues<double> longitudes;
  BodyValues<double> latitudes;
  // The chart the cusp-contact marks are judged over (its own cusps and kind letter).
  SignificanceChart marks;
};

// The direct and the converse arc of one cusp, signed aspect angle and planet.
struct ArcPair {
  double direct = kNoArc;
  double converse = kNoArc;
};
ArcPair EquatorialArc(const EquatorialArcChart& chart, int cusp, int angle, BodyIndex planet,
                      const EphemerisSource& eph = LibraryEphemeris());

// The Sun's key: the correction in degrees to an arc x, forward or backward from birth.
double ForwardArcKey(const EquatorialArcChart& chart, double arc);
double BackwardArcKey(const EquatorialArcChart& chart, double arc);

// The event lines: mark, cusp label, aspect glyph, planet glyph (converse: the other way).
std::string DirectArcLine(const EquatorialArcChart& chart, int cusp, int angle, BodyIndex planet);
std::string ConverseArcLine(const EquatorialArcChart& chart, int cusp, int angle, BodyIndex planet);
// Label of cusp 1..12 in every column of the long-term table: "Aе", "II", "III", "IC", "V",
// "VI", "Dе", "VIII", "IX", "MC", "XI", "XII".
std::string ArcCuspLabel(int cusp);
// "(MM.YYYY)": the calendar month and year (universal time) of the moment C (Julian
// centuries of ephemeris time).
std::string ArcDateLine(double C);

// Lines of the whole period: before (PRED) and after (POSLE) in pairs of event and date,
// and the event lines of each month, months[1..kArcMonthFiles].
struct EquatorialArcEvents {
  Lines before, after;
  std::vector<Lines> months = std::vector<Lines>(kArcMonthFiles + 1);
};

// The calendar month (universal time) of the moment C counted from the month of tFrom: 1
// for the same month, 2 for the next … (Julian centuries of ephemeris time both).
int CalendarMonthOfPeriod(double tFrom, double C);

// Sends one event of moment C to the lists it belongs in; months[k] holds the k-th calendar
// month of the period.
void RouteArcEvent(EquatorialArcEvents& events, const std::string& line, double C, int angle,
                   double tFrom, double tTo);

// Every planet, cusp and aspect of the chart over the period. progress(planet) is called
// before each planet, the Sun .. Pluto.
EquatorialArcEvents ComputeEquatorialArcs(const EquatorialArcChart& chart, double tFrom,
                                          double tTo,
                                          const std::function<void(BodyIndex planet)>& progress = {},
                                          const EphemerisSource& eph = LibraryEphemeris());

// The aspects of one planet and cusp, each with its side (+1, -1), in the order they are
// computed.
struct SidedAspect {
  Aspect aspect;
  int side;
};
inline constexpr SidedAspect kArcAspects[16] = {
    {Aspect::Conjunction, 1},     {Aspect::Semisextile, 1},     {Aspect::Semisextile, -1},
    {Aspect::Semisquare, 1},      {Aspect::Semisquare, -1},     {Aspect::Sextile, 1},
    {Aspect::Sextile, -1},        {Aspect::Square, 1},          {Aspect::Square, -1},
    {Aspect::Trine, 1},           {Aspect::Trine, -1},          {Aspect::Quincunx, -1},
    {Aspect::Quincunx, 1},        {Aspect::Sesquiquadrate, 1},  {Aspect::Sesquiquadrate, -1},
    {Aspect::Opposition, 1}};
// Their signed angles.
inline constexpr std::array<int, 16> kArcAngles = [] {
  std::array<int, 16> angles{};
  for (std::size_t i = 0; i < angles.size(); ++i) angles[i] = kArcAspects[i].side * DegreesOf(kArcAspects[i].aspect);
  return angles;
}();

}  // namespace vm
