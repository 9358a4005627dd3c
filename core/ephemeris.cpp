#include "core/ephemeris.h"

#include <swephexp.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <utility>

namespace vm::eph {

static_assert(kNumberedAsteroid == SE_AST_OFFSET && Pholus == SE_PHOLUS && Ceres == SE_CERES && Chiron == SE_CHIRON);

namespace {

// The positions asked for lately. A chart asks for the same body at the same moment several
// times (its table row, its motion, the Moon's panel, the void Moon), and the library
// works each answer out afresh; the calls take no other setting than the data folder.
struct RecentPosition {
  double julianDayEt = 0;
  int body = -1000;
  Position position;
  std::optional<Motion> motion;  // when asked with the speeds
};
constexpr std::size_t kRecentPositions = 256;

std::array<RecentPosition, kRecentPositions>& recentPositions() {
  thread_local std::array<RecentPosition, kRecentPositions> recent;
  return recent;
}

std::size_t recentSlot(double julianDayEt, int body) {
  return (std::hash<double>{}(julianDayEt) ^ (static_cast<std::size_t>(body) * 0x9E3779B97F4A7C15ull)) %
         kRecentPositions;
}

// The last four answers of a routine of the moment alone, each new one in the place of the
// oldest: a chart asks for the same few moments again and again.
template <class Moment>
class RecentAnswers {
 public:
  const double* find(const Moment& moment) const {
    for (const Answer& a : answers_)
      if (a.known && a.moment == moment) return &a.value;
    return nullptr;
  }
  double keep(const Moment& moment, double value) {
    answers_[next_] = {moment, value, true};
    next_ = (next_ + 1) % answers_.size();
    return value;
  }

 private:
  struct Answer {
    Moment moment{};
    double value = 0;
    bool known = false;
  };
  std::array<Answer, 4> answers_{};
  std::size_t next_ = 0;
};

// Delta T depends on the moment alone while the data folder stays (its T, its universal moment
// and the sidereal time ask for it).
RecentAnswers<double>& recentDeltaT() {
  thread_local RecentAnswers<double> recent;
  return recent;
}

}  // namespace

std::optional<Position> LibraryPosition(double julianDayEt, int body) {
  double xx[6] = {0, 0, 0, 0, 0, 0};
  char err[AS_MAXCH];
  if (swe_calc(julianDayEt, body, 0, xx, err) < 0) return std::nullopt;
  return Position{xx[0], xx[1], xx[2]};
}

std::string LibraryRefusal(double julianDayEt, int body) {
  // A position the library gave lately is no refusal.
  const RecentPosition& recent = recentPositions()[recentSlot(julianDayEt, body)];
  if (recent.body == body && recent.julianDayEt == julianDayEt) return {};
  double xx[6] = {0, 0, 0, 0, 0, 0};
  char err[AS_MAXCH] = {};
  if (swe_calc(julianDayEt, body, 0, xx, err) >= 0) {
    recentPositions()[recentSlot(julianDayEt, body)] = {julianDayEt, body, Position{xx[0], xx[1], xx[2]}, std::nullopt};
    return {};
  }
  return err[0] ? std::string(err) : std::string("?");
}

std::optional<Motion> LibraryMotion(double julianDayEt, int body) {
  RecentPosition& recent = recentPositions()[recentSlot(julianDayEt, body)];
  const bool kept = recent.body == body && recent.julianDayEt == julianDayEt;
  if (kept && recent.motion) return recent.motion;
  double xx[6] = {0, 0, 0, 0, 0, 0};
  char err[AS_MAXCH];
  if (swe_calc(julianDayEt, body, SEFLG_SPEED, xx, err) < 0) return std::nullopt;
  // The place comes with the speeds: kept, it spares the call for the body's position. A place
  // given before stays (asked with the speeds the library's last digits may differ).
  recent = {julianDayEt, body, kept ? recent.position : Position{xx[0], xx[1], xx[2]}, Motion{xx[3], xx[4]}};
  return recent.motion;
}

void PrepareMomentOfSpeeds(double julianDayEt) {
  // A moment asked lately (the same chart computed again) has its bodies kept as well.
  RecentPosition& recent = recentPositions()[recentSlot(julianDayEt, EclipticNutation)];
  if (recent.body == EclipticNutation && recent.julianDayEt == julianDayEt) return;
  double xx[6] = {0, 0, 0, 0, 0, 0};
  char err[AS_MAXCH];
  if (swe_calc(julianDayEt, EclipticNutation, SEFLG_SPEED, xx, err) < 0) return;
  // The values are those asked without the speed, to the last bit.
  recent = {julianDayEt, EclipticNutation, Position{xx[0], xx[1], xx[2]}, std::nullopt};
}

Position Calc(double julianDayEt, int body) {
  RecentPosition& recent = recentPositions()[recentSlot(julianDayEt, body)];
  if (recent.body == body && recent.julianDayEt == julianDayEt) return recent.position;
  const auto position = LibraryPosition(julianDayEt, body);
  if (!position) return {};
  recent = {julianDayEt, body, *position, std::nullopt};
  return *position;
}

Position CalcTopocentric(double julianDayEt, int body, double longitude, double latitude, double height) {
  double xx[6] = {0, 0, 0, 0, 0, 0};
  char err[AS_MAXCH];
  swe_set_topo(longitude, latitude, height);
  if (swe_calc(julianDayEt, body, SEFLG_TOPOCTR, xx, err) < 0) return {};
  return Position{xx[0], xx[1], xx[2]};
}

Position CalcUnremembered(double julianDayEt, int body) {
  return LibraryPosition(julianDayEt, body).value_or(Position{});
}

namespace {
std::optional<Position> libraryStar(const char* name, double julianDayEt, int flags) {
  char star[SE_MAX_STNAME * 2 + 1] = {};
  std::snprintf(star, sizeof star, "%s", name);
  double xx[6] = {0, 0, 0, 0, 0, 0};
  char err[AS_MAXCH];
  if (swe_fixstar2(star, julianDayEt, flags, xx, err) < 0) return std::nullopt;
  return Position{xx[0], xx[1], xx[2]};
}
}  // namespace

std::optional<Position> LibraryStar(const char* name, double julianDayEt) { return libraryStar(name, julianDayEt, 0); }

std::optional<Position> LibraryStarOnEquator(const char* name, double julianDayEt) {
  return libraryStar(name, julianDayEt, SEFLG_EQUATORIAL);
}

std::optional<Position> LibraryMeanStar(const char* name, double julianDayEt) {
  return libraryStar(name, julianDayEt, SEFLG_NONUT | SEFLG_NOABERR | SEFLG_NOGDEFL);
}

// The library's answer for the nutation holds the nutation in longitude where a body's distance stands.
double NutationInLongitude(double julianDayEt) { return Calc(julianDayEt, EclipticNutation).distance; }

double PrecessionSince2000(double julianDayEt) {
  // The ayanamsha of the sidereal zodiac fixed at the equinox of J2000 is the precession since.
  swe_set_sid_mode(SE_SIDM_J2000, 0, 0);
  double degrees = 0;
  char err[AS_MAXCH];
  if (swe_get_ayanamsa_ex(julianDayEt, 0, &degrees, err) < 0) return 0;
  return degrees;
}

double DeltaTAt(double julianDayUt) {
  if (const double* kept = recentDeltaT().find(julianDayUt)) return *kept;
  return recentDeltaT().keep(julianDayUt, swe_deltat(julianDayUt));
}

double SiderealTime(double julianDayUt) { return SiderealTime(julianDayUt, julianDayUt + DeltaTAt(julianDayUt)); }

double SiderealTime(double julianDayUt, double julianDayEt) {
  // The sidereal time at midnight of a day, asked for again by each routine that works out
  // an ARMC of the same day.
  thread_local RecentAnswers<std::pair<double, double>> recent;
  const std::pair<double, double> moment{julianDayUt, julianDayEt};
  if (const double* kept = recent.find(moment)) return *kept;
  // What swe_sidtime does, but with the nutation kept for the moment's positions: it works the
  // nutation out afresh on each call and leaves the library's kept one as it was.
  const Position nutation = Calc(julianDayEt, EclipticNutation);
  return recent.keep(moment, swe_sidtime0(julianDayUt, nutation.longitude, nutation.distance));
}

double SiderealTimeUnremembered(double julianDayUt) { return swe_sidtime(julianDayUt); }

bool HousesArmc(double armc, double latitude, double obliquity, char system,
                double cusps[13], double angles[10]) {
  return swe_houses_armc(armc, latitude, obliquity, system, cusps, angles) != ERR;
}

double SunCrossingAfter(double longitude, double julianDayEt) {
  char err[AS_MAXCH];
  return swe_solcross(longitude, julianDayEt, 0, err);
}

std::optional<double> NextSolarEclipse(double julianDayUt) {
  double tret[10] = {};
  char err[AS_MAXCH];
  if (swe_sol_eclipse_when_glob(julianDayUt, SEFLG_SWIEPH, 0, tret, 0, err) < 0) return std::nullopt;
  return tret[0];
}

std::optional<double> NextLunarEclipse(double julianDayUt) {
  double tret[10] = {};
  char err[AS_MAXCH];
  if (swe_lun_eclipse_when(julianDayUt, SEFLG_SWIEPH, 0, tret, 0, err) < 0) return std::nullopt;
  return tret[0];
}

double MoonCrossingAfter(double longitude, double julianDayEt) {
  char err[AS_MAXCH];
  return swe_mooncross(longitude, julianDayEt, 0, err);
}

void CloseEphemeris() {
  swe_close();
  recentPositions().fill(RecentPosition{});
  recentDeltaT() = {};
}

std::vector<std::string> DataFolders() {
  std::vector<std::string> out;
  std::stringstream path(SE_EPHE_PATH);
  std::string item;
  while (std::getline(path, item, ':'))
    if (!item.empty()) out.push_back(item);
  return out;
}

std::vector<std::string> MissingAsteroidFiles() {
  // Each asteroid file spans six centuries; years 1 to 3000 need these.
  static const char* kFiles[] = {"seas_00.se1", "seas_06.se1", "seas_12.se1",
                                 "seas_18.se1", "seas_24.se1", "seas_30.se1"};
  std::vector<std::string> missing;
  for (const char* name : kFiles) {
    bool found = false;
    for (const auto& folder : DataFolders()) {
      std::error_code ec;
      if (std::filesystem::exists(std::filesystem::path(folder) / name, ec)) {
        found = true;
        break;
      }
    }
    if (!found) missing.emplace_back(name);
  }
  return missing;
}

}  // namespace vm::eph
