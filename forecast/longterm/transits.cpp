// Transits of the slow bodies, their parallels, and the stations of Mercury, Venus and Mars.
#include "chart/orbclasses.h"
#include "core/bodies.h"
#include "core/timebase.h"
#include "forecast/longterm/housesignificance.h"
#include "forecast/longterm/monthtechniques.h"

#include <cmath>
#include <cstdlib>

namespace vm {
namespace {

// Transiting points: 3 North Node, 4 South Node, 8..12 Jupiter..Pluto, 13 Chiron.
// Natal points: 0 Chiron, 1..12 the planets, 13..24 cusps 1..12 of set C.
constexpr int kTransitingChiron = 13;

// Orb rows: the transiting points and the natal planets by their class, the natal
// cusps (13..24) by theirs.
int transitingRow(int t) {
  return OrbRowOf(t == 0 || t == kTransitingChiron ? OrbPointClass::Chiron : OrbClassOfBody(BodyIndex(t)));
}

int natalRow(int j) {
  if (j == 0) return OrbRowOf(OrbPointClass::Chiron);
  return OrbRowOf(j <= 12 ? OrbClassOfBody(BodyIndex(j)) : OrbClassOfCusp(j - 12));
}

int orbEntry(const OrbTable& table, int row, int slot) {
  if (slot < 1 || slot > OrbTable::kSlots) return 0;
  return table.at(row, slot);
}

std::string natalLabel(int j) {
  static const char* const kCusps[12] = {"A\xE5", "II", "III", "IV", "V", "VI",
                                         "VII", "VIII", "IX", "X", "XI", "XII"};
  if (j == 0) return std::string(1, kChironGlyph);
  if (j <= 12) return std::string(1, PlanetGlyph(j));
  return kCusps[j - 13];
}

char transitingGlyph(int t) {
  return t == 0 || t == kTransitingChiron ? kChironGlyph : PlanetGlyph(t);
}

// Round half to even, as the whole degrees of the within-orb lines are written.
int roundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

class MonthTransits {
 public:
  MonthTransits(const LongTermForecastState& s, int month, int year, const EphemerisSource& eph)
      : s_(s), month_(month), year_(year), eph_(eph), bounds_(MonthBoundsOf(month, year)), days_(DaysInMonth(month, year)) {}

  Lines run() {
    const auto& o = s_.options;
    const int r = o[LongTermOption::TransitsOverChiron] ? 0 : 1;
    const int last = o[LongTermOption::ChironTransits] ? kTransitingChiron : 12;
    const int e = o[LongTermOption::TransitsOverCusps] ? 24 : 12;

    stations(r);
    monthValues();
    for (int t = 8; t <= last; ++t)
      for (int j = r; j <= e; ++j) transit(t, 0, j);
    for (int a : {30, 45, 60, 90, 120, 180, 135, 150})
      for (int t = 8; t <= last; ++t)
        for (int j = r; j <= 12; ++j)
          if (j != 3 && j != 4) transit(t, a, j);
    for (int j = r; j <= e; ++j)
      if (j != 4) transit(ltp::NorthNode, 0, j);
    for (int j = r; j <= e; ++j)
      if (j != 3 && j != 4) transit(ltp::SouthNode, 0, j);
    transit(ltp::NorthNode, 90, ltp::NorthNode);
    transit(ltp::NorthNode, 180, ltp::NorthNode);
    if (o[LongTermOption::DeclinationTransits]) {
      std::vector<int> movers;
      if (o[LongTermOption::ChironTransits]) movers.push_back(0);
      for (int l = 8; l <= 12; ++l) movers.push_back(l);
      for (int l : movers)
        for (int m = r; m <= 12; ++m)
          if (m != 3 && m != 4) parallel(l, m);
    }
    return std::move(out_);
  }

 private:
  double natalLongitude(int j) const {
    if (j == 0) return s_.chironLongitude;
    if (j <= 12) return s_.longitudes[j];
    return s_.cuspsC[j - 12];
  }
  double natalLatitude(int j) const {
    if (j == 0) return s_.chironLatitude;
    return j <= 12 ? s_.latitudes[j] : 0;
  }

  static LibraryBody libraryBodyOf(int t) {
    switch (t) {
      case ltp::NorthNode: return LibraryBody::TrueNode;
      case ltp::SouthNode: return LibraryBody::SouthNode;
      case ltp::Jupiter: return LibraryBody::Jupiter;
      case ltp::Saturn: return LibraryBody::Saturn;
      case ltp::Uranus: return LibraryBody::Uranus;
      case ltp::Neptune: return LibraryBody::Neptune;
      case ltp::Pluto: return LibraryBody::Pluto;
      default: return LibraryBody::Chiron;
    }
  }

  // Longitudes at the start and the end of the month; latitudes of Jupiter..Pluto, Chiron.
  void monthValues() {
    for (int i = 0; i < 2; ++i) {
      const double T = i == 0 ? bounds_.start : bounds_.end;
      eps_[i] = TrueObliquityOfDate(T);
      lon_[i][ltp::NorthNode] = eph_.longitude(LibraryBody::TrueNode, T);
      lon_[i][ltp::SouthNode] = eph_.longitude(LibraryBody::SouthNode, T);
      for (int t = 8; t <= 12; ++t) {
        lon_[i][t] = eph_.longitude(libraryBodyOf(t), T);
        lat_[i][t] = eph_.latitude(libraryBodyOf(t), T);
      }
      lon_[i][kTransitingChiron] = eph_.longitude(LibraryBody::Chiron, T);
      lat_[i][kTransitingChiron] = eph_.latitude(LibraryBody::Chiron, T);
    }
  }

  double monthOrb(int t, int a, int j) const {
    const int slot = AspectSlotOfAngle(a);
    const int et = orbEntry(s_.transitOrbs, transitingRow(t), slot);
    const int ej = orbEntry(s_.transitOrbs, natalRow(j), slot);
    if (et == 0 || ej == 0) return 0;
    if (!s_.options[LongTermOption::ThirdCategoryTransits] && a >= 1 && j != t &&
        !(t == kTransitingChiron && j == 13))
      return 0;
    return std::abs(j >= 13 ? ej : et) / 60.0;
  }

  // Positions of t at the midnights of the month (day 1 0:00 .. last day 24:00), from the
  // library; computed once per body and month.
  const std::vector<double>& dailyPositions(int t) {
    std::vector<double>& v = daily_[t];
    if (v.empty()) {
      const double first = JulianCenturiesET(1, month_, year_, 0, 0, 0);
      for (int d = 0; d <= days_; ++d)
        v.push_back(eph_.longitude(libraryBodyOf(t), first + d / 36525.0));
    }
    return v;
  }

  // The day on which the aspect side becomes exact: the last day whose two midnights lie
  // on either side of it; when none does (the change falls on a midnight) the day that
  // starts nearest to it.
  int exactDay(int t, double side, double natal) {
    const std::vector<double>& v = dailyPositions(t);
    int day = 0;
    int nearest = 1;
    double best = 1e9;
    for (int d = 1; d <= days_; ++d) {
      const double f0 = Norm180(v[d - 1] + side - natal), f1 = Norm180(v[d] + side - natal);
      if (f0 * f1 < 0 && std::fabs(f0) < 90) day = d;
      if (std::fabs(f0) < best) {
        best = std::fabs(f0);
        nearest = d;
      }
    }
    return day ? day : nearest;
  }

  void transit(int t, int a, int j) {
    const double orb = monthOrb(t, a, j);
    const double test = s_.options[LongTermOption::ExactTransitsOnly] ? 0 : orb;
    const double natal = natalLongitude(j);
    const std::string head = std::string("T") + transitingGlyph(t) + " " + AspectGlyphOfAngle(a) +
                             " " + natalLabel(j);
    for (int sign : {1, -1}) {
      if (sign < 0 && (a == 0 || a == 180)) break;
      const double side = sign * a;
      const double fs = Norm180(lon_[0][t] + side - natal), fe = Norm180(lon_[1][t] + side - natal);
      const bool counts = std::fabs(fs) < test || std::fabs(fe) < test ||
                          (fs * fe < 0 && std::fabs(fs) < 44 && std::fabs(fe) < 44 && orb > 0);
      if (!counts) continue;
      if (fs * fe < 0) {
        out_.push_back(head + " =" + std::to_string(exactDay(t, side, natal)));
      } else {
        const int degrees = roundHalfEven(std::min(std::fabs(fs), std::fabs(fe)));
        out_.push_back(head + "  " + std::to_string(degrees).substr(0, 4) + "\xB0");
      }
    }
  }

  void parallel(int l, int m) {
    const int row = transitingRow(l), natalR = natalRow(m);
    const int p19 = orbEntry(s_.transitOrbs, row, 19), p20 = orbEntry(s_.transitOrbs, row, 20);
    const double po = (p19 == 0 || orbEntry(s_.transitOrbs, natalR, 19) == 0) ? 0 : std::abs(p19) / 60.0;
    const double co = (p20 == 0 || orbEntry(s_.transitOrbs, natalR, 20) == 0) ? 0 : std::abs(p20) / 60.0;
    const int t = l == 0 ? kTransitingChiron : l;
    const double dN = DeclinationOfPoint(natalLongitude(m), natalLatitude(m), TrueObliquityOfDate(s_.birthT));
    const double dS = DeclinationOfPoint(lon_[0][t], lat_[0][t], eps_[0]);
    const double dE = DeclinationOfPoint(lon_[1][t], lat_[1][t], eps_[1]);
    const double g = std::fabs(std::fabs(dS) - std::fabs(dN));
    const double k = std::fabs(std::fabs(dE) - std::fabs(dN));
    const double aS = std::fabs(dS), aN = std::fabs(dN), aE = std::fabs(dE);
    const std::string glyphs(1, transitingGlyph(l));
    const std::string natal = natalLabel(m);
    const std::string degrees = std::to_string(static_cast<int>(std::trunc(std::min(g, k))) + 1);
    std::string text;
    bool crossing = false;
    if (g < po || k < po) {
      const bool sameSide = dS * dN > 0 || std::fabs(dS - dN) < po;
      if (sameSide) {
        text = glyphs + " \xE6 " + natal + "  " + degrees + "\xB0";
        crossing = false;
      }
      if ((aS < aN && aN < aE) || (aE < aN && aN < aS && sameSide)) {
        text = glyphs + " \xE6 " + natal + "  0\xB0";
        crossing = true;
      }
    }
    if (g < co || k < co) {
      if (dS * dN < 0) {
        text = glyphs + " \xE7 " + natal + "  " + degrees + "\xB0";
        crossing = false;
      }
      if ((aS < aN && aN < aE) || (aE < aN && aN < aS && dS * dN < 0)) {
        text = glyphs + " \xE7 " + natal + "  0\xB0";
        crossing = true;
      }
    }
    if (text.empty()) return;
    if (s_.options[LongTermOption::ExactTransitsOnly] && !crossing) return;
    out_.push_back("T" + text);
  }

  // A planet that moves less than the limit between days 1 and 30 stands nearly still.
  void stations(int r) {
    struct Station {
      int planet;
      LibraryBody body;
      double limit;
    };
    for (const Station& st : {Station{ltp::Mercury, LibraryBody::Mercury, 30},
                              Station{ltp::Venus, LibraryBody::Venus, 20},
                              Station{ltp::Mars, LibraryBody::Mars, 15}}) {
      const double first = eph_.longitude(st.body, JulianCenturiesET(1, month_, year_, 0, 0, 0));
      const double second = eph_.longitude(st.body, JulianCenturiesET(30, month_, year_, 0, 0, 0));
      const double d = Norm360(first - second);
      if (!(d < st.limit || d > 360 - st.limit)) continue;
      for (int j = r; j <= 12; ++j) station(st.planet, 0, j);
      for (int a : {45, 60, 90, 120, 135, 180}) station(st.planet, a, st.planet);
    }
  }

  void station(int planet, int a, int j) {
    const int slot = AspectSlotOfAngle(a);
    const int entry = orbEntry(s_.transitOrbs, 2, slot);
    const double orb = entry == 0 || orbEntry(s_.transitOrbs, natalRow(j), slot) == 0
                           ? 0
                           : std::abs(entry) / 60.0;
    const double start = bounds_.start;
    double samples[9];
    for (int i = 0; i < 9; ++i) {
      const double T = start + (5.0 * i - 5) / 36525;
      samples[i] = EphemerisLongitude(BodyIndex(planet), T);
    }
    const double natal = natalLongitude(j);
    for (int sign : {1, -1}) {
      if (sign < 0 && (a == 0 || a == 180)) break;
      int first8 = 0, last8 = 0;
      for (int i = 0; i < 9; ++i) {
        const bool in = std::fabs(Norm180(samples[i] + sign * a - natal)) < orb;
        if (in && i < 8) ++first8;
        if (in && i > 0) ++last8;
      }
      if (first8 >= 4 || last8 >= 4)
        out_.push_back(std::string("T") + PlanetGlyph(planet) + " " + AspectGlyphOfAngle(a) + " " +
                       natalLabel(j));
    }
  }

  const LongTermForecastState& s_;
  int month_, year_;
  const EphemerisSource& eph_;
  MonthBounds bounds_;
  int days_;
  double lon_[2][14]{}, lat_[2][14]{};
  double eps_[2]{};  // the obliquity at the start and the end of the month
  std::array<std::vector<double>, 14> daily_;
  Lines out_;
};

}  // namespace

Lines TransitLines(const LongTermForecastState& s, int month, int year, const EphemerisSource& eph) {
  return MonthTransits(s, month, year, eph).run();
}

}  // namespace vm
