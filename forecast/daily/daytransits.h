#pragma once
// Transits of the day: what the bodies of the forecast day do to the natal chart. TRAN
// holds the fast bodies (conjunctions, aspects to their own places, slow crossings, the
// Moon's sign, the lunar day, the void-of-course Moon, the retrograde planets); TRANV the
// nodes and the slow planets.
#include "core/points.h"
#include "core/textfile.h"
#include "forecast/daily/dailystate.h"
#include "forecast/longterm/slowtransitscan.h"
#include "forecast/longterm/turningseparation.h"
#include "core/bodyvalues.h"

#include <array>
#include <filesystem>
#include <string>

namespace vm {

// The four transit options of the date dialog (also kept in CONT-D).
struct DailyTransitOptions {
  bool throughCusps = false;    // natal cusps 1..12 as targets
  bool chironTransits = false;  // Chiron as a transiting body
  bool overChiron = false;      // natal Chiron as a target
  bool byDeclination = false;   // parallels and contraparallels
};

// Longitudes of the bodies some days before and after the forecast moment: Chiron .. Pluto
// by BodyIndex; days -3..3. The Sun, Mercury, Venus and Mars have only -1 and +1, the Moon
// none; a missing position reads 0.
class NearDayPositions {
 public:
  static NearDayPositions compute(double dayT);
  double at(BodyIndex body, int days) const;
  // Whether a body meets one of the longitudes `targets` within `days` (1..3) either side of
  // the moment: `sides` tells a change of side from the separations Norm180(place - L) at the
  // ends of each stretch between the days; a body that turns within a stretch (a station,
  // the true node's wobble) meets a target it passes twice (MeetsAlong).
  template <class Sides>
  bool meets(BodyIndex body, int days, double L, const Sides& sides, std::initializer_list<double> targets) const {
    if (body < body::Chiron || body > body::Pluto || days < 1 || days > 3) return false;
    return MeetsAlong(places_[body].data(), turns_[body].data(), 3 - days, 2 + days, L, sides, targets);
  }

 private:
  // By body, at -3, -2, -1, 1, 2 and 3 days; where the body turns between neighbours.
  BodyValues<std::array<double, 6>> places_;
  BodyValues<std::array<double, 5>> turns_;
};

// The transiting points are Chiron and the bodies of the day; the natal points Chiron, the
// natal bodies and the cusps 1..12 of transitCusps.
std::string TransitConjunctionLine(const DailyForecastState& s, const NearDayPositions& near,
                                   BodyIndex transiting, TransitTarget natal);
Lines OwnPlaceAspectLines(const DailyForecastState& s, BodyIndex body);
std::string SlowConjunctionLine(const DailyForecastState& s, const NearDayPositions& near,
                                BodyIndex transiting, BodyIndex natal);
// How an aspect of the day is found.
enum class DayAspectTest {
  Crossing,  // it becomes exact within one to three days ("[k]")
  WithinOrb, // it is within its orb at the forecast moment ("(n°)")
};
std::string TransitAspectLine(const DailyForecastState& s, const NearDayPositions& near,
                              BodyIndex transiting, BodyIndex natal, DayAspectTest test);
std::string DeclinationTransitLine(const DailyForecastState& s, BodyIndex transiting, BodyIndex natal);
// "Mб/к  [<planet> <aspect>]" of the Moon's last aspect in its sign, or two blanks.
std::string DayVoidOfCourseText(const DailyForecastState& s);

// The two files' lines. The second recomputes dayBodies (all but the Moon) and the slow
// bodies' dayLatitudes, as the page reads them afterwards.
Lines DayTransitLines(DailyForecastState& s, const DailyTransitOptions& options);
Lines SlowTransitLines(DailyForecastState& s, const DailyTransitOptions& options);

// TRAN and TRANV into the folder; false when one could not be written.
[[nodiscard]] bool WriteDayTransitFiles(DailyForecastState& s, const DailyTransitOptions& options,
                                        const std::filesystem::path& folder);

}  // namespace vm
