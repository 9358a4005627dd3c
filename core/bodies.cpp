#include "core/bodies.h"

#include "core/bodyrows.h"
#include "core/cp1251.h"
#include "core/ephemeris.h"
#include "core/words.h"
#include "core/series1900.h"
#include "core/timebase.h"
#include "core/trig.h"

#include <cmath>
#include <cstddef>

namespace vm {
namespace {

eph::Position library(double T, eph::Body body) { return eph::Calc(JulianDayET(T), body); }
double libraryLongitude(double T, eph::Body body) { return library(T, body).longitude; }
double libraryLatitude(double T, eph::Body body) { return library(T, body).latitude; }

// The place of a body seen from a place with sidereal time ARMC, the library's topocentric
// position: the place's longitude is the ARMC less the Greenwich sidereal time of T, its height
// is not known and taken as the sea's.
eph::Position seenFrom(const EarthPlace& place, double T, double armc, eph::Body body) {
  const double longitude = Norm180(armc - 15 * eph::SiderealTime(UniversalJulianDayOf(T), JulianDayET(T)));
  return eph::CalcTopocentric(JulianDayET(T), body, longitude, place.latitude(), 0);
}

}  // namespace

namespace {

// Proserpina's heliocentric longitude through its cycle of 688 years: one sign per segment,
// each crossed at its own uniform rate. A segment holds the years above `after` up to `upTo`.
struct ProserpinaSegment {
  double after, upTo, firstYear, length, start;
};

constexpr ProserpinaSegment kProserpinaSegments[] = {
    {49, 109, 49, 60, 270},
    {109, 162, 109, 53, 300},
    {162, 212, 162, 50, 330},
    {212, 259, 212, 47, 0},
    {259, 308, 259, 49, 30},
    {308, 359, 308, 51, 60},
    {359, 415, 359, 56, 90},
    {415, 475, 415, 60, 120},
    {475, 540, 475, 65, 150},
    {540, 607, 540, 67, 180},
    {607, 674, 607, 67, 210},
    {674, 688, 674, 63, 240},
};
constexpr double kProserpinaCycle = 688;
constexpr double kProserpinaDistance = 78;  // AU

// The table's heliocentric longitude at T and its rate, degrees a year, on the line holding T.
struct ProserpinaLine {
  double longitude, degreesPerYear;
};
ProserpinaLine proserpinaHeliocentric(double T) {
  // The years 1900 to 2050 follow a straight line.
  if (T >= 0 && T < 1.5) return {172.53 + 44.6 * T, 0.446};
  double cycles = (100 * T + 1900) / kProserpinaCycle;
  double Y = (cycles - std::trunc(cycles)) * kProserpinaCycle;
  if (Y < 0) Y += kProserpinaCycle;
  for (const ProserpinaSegment& s : kProserpinaSegments)
    if (Y > s.after && Y <= s.upTo) return {s.start + (Y - s.firstYear) * 30 / s.length, 30 / s.length};
  // From the start of the cycle to year 49: the tail of the segment that began at year 674.
  return {270 + (Y - 49) * 30 / 63, 30.0 / 63};
}

}  // namespace

namespace {

constexpr int kNoId = kNoLibraryBody;

}  // namespace

int EphemerisIdOfBody(BodyIndex b) {
  return body::IsBody(b) ? BodyRowOf(b).libraryBody : kNoId;
}

double EphemerisLongitude(BodyIndex b, double T) {
  if (b == body::Proserpina) return ProserpinaLongitude(T);
  const int id = EphemerisIdOfBody(b);
  if (id == kNoId) return 0;
  const double lon = libraryLongitude(T, static_cast<eph::Body>(id));
  if (b == body::SouthNode) return Norm360(lon + 180);
  return lon;
}

double EphemerisLatitude(BodyIndex b, double T) {
  if (b == body::Proserpina) return ProserpinaLatitude(T);
  if (b == body::Sun || body::IsNode(b)) return 0;
  const int id = EphemerisIdOfBody(b);
  if (id == kNoId) return 0;
  const double lat = libraryLatitude(T, static_cast<eph::Body>(id));
  return lat;
}

double TopocentricSunLongitude(const EarthPlace& place, double T, double armc) {
  return seenFrom(place, T, armc, eph::Sun).longitude;
}

double TopocentricMoonLongitude(const EarthPlace& place, double T, double armc) {
  return seenFrom(place, T, armc, eph::Moon).longitude;
}

double TopocentricMoonLatitude(const EarthPlace& place, double T, double armc) {
  return seenFrom(place, T, armc, eph::Moon).latitude;
}

std::optional<PointAbsence> EphemerisAbsence(BodyIndex b, double T) {
  // The planets, the Moon and the nodes come from the library's analytical theory where its
  // files are missing, in every year: only the bodies of its asteroid files can be refused.
  const bool ofAsteroidFiles = b == body::Chiron || b == body::Ceres || b == body::Pallas || b == body::Juno ||
                               b == body::Vesta;
  if (!ofAsteroidFiles) return std::nullopt;
  return LibraryBodyAbsence(EphemerisIdOfBody(b), T);
}

std::optional<PointAbsence> LibraryBodyAbsence(int libraryBody, double T) {
  const std::string refusal = eph::LibraryRefusal(JulianDayET(T), libraryBody);
  if (refusal.empty()) return std::nullopt;
  // The library names a file it could not find between quotes; otherwise it refuses the moment.
  const std::size_t open = refusal.find('\'');
  const std::size_t close = open == std::string::npos ? open : refusal.find('\'', open + 1);
  if (refusal.find("not found") != std::string::npos && close != std::string::npos)
    return PointAbsence{PointAbsence::Why::MissingFile, refusal.substr(open + 1, close - open - 1)};
  return PointAbsence{PointAbsence::Why::OutsideYears, {}};
}

std::string AbsenceNotice(BodyIndex b, const PointAbsence& absence) {
  std::string name;
  BodyName(b.value, name);
  return LibraryBodyAbsenceNotice(EphemerisIdOfBody(b), name, absence);
}

std::string LibraryBodyAbsenceNotice(int libraryBody, const std::string& name, const PointAbsence& absence) {
  if (absence.why == PointAbsence::Why::MissingFile)
    return name + Ru(": нет файла эфемерид «") + absence.file +
           Ru("», положение не вычислить; точка не показана и не участвует в аспектах, таблицах и текстах.");
  if (libraryBody == eph::Chiron)
    return name + Ru(": библиотека эфемерид знает его положение только с 675 по 4650 год; точка не показана и "
                     "не участвует в аспектах, таблицах и текстах.");
  return name + Ru(": библиотека эфемерид не дает положения на эту дату; точка не показана и не участвует в "
                   "аспектах, таблицах и текстах.");
}

double ProserpinaLongitude(double T) {
  double H = proserpinaHeliocentric(T).longitude;
  double S = EphemerisLongitude(body::Sun, T);
  return Norm360(H + ArctanDeg(SinDeg(Norm360(S - H)) / kProserpinaDistance));
}

double ProserpinaSpeed(double T) {
  // The rate of H + atan(sin(S - H) / D): the table's own and the turn of the Earth's view of
  // it, which follows the Sun's motion (the library's speed).
  const ProserpinaLine line = proserpinaHeliocentric(T);
  const double dH = line.degreesPerYear / 365.25;
  const double dS = eph::LibraryMotion(JulianDayET(T), eph::Sun).value_or(eph::Motion{}).longitude;
  const double elongation = Norm360(EphemerisLongitude(body::Sun, T) - line.longitude);
  const double u = SinDeg(elongation) / kProserpinaDistance;
  return dH + CosDeg(elongation) * (dS - dH) / kProserpinaDistance / (1 + u * u);
}

double ProserpinaLatitude(double T) { return 3 * CosDeg(ProserpinaLongitude(T) - 153); }

}  // namespace vm
