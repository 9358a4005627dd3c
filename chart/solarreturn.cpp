#include "chart/solarreturn.h"

#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/rounding.h"
#include "core/timebase.h"

#include <cmath>

namespace vm {
namespace {

constexpr double kArcSecond = 1.0 / 3600.0;
constexpr double kOneDay = 1.0 / 36525.0;  // in Julian centuries

// Degrees the Sun moves in a day from T.
double sunDailyMotion(double T) {
  double m = EphemerisLongitude(body::Sun, T + kOneDay) - EphemerisLongitude(body::Sun, T);
  if (m < 0) m += 360;
  return m;
}

double towardsTarget(double target, double T) { return Norm180(target - EphemerisLongitude(body::Sun, T)); }

}  // namespace

std::optional<ChartData> SolarReturnRadix(const Lines& archive, std::string_view archiveId) {
  const auto i = FindArchiveLine(archive, archiveId);
  if (!i) return std::nullopt;
  ChartData c = ParseArchiveLine(archive[*i]);
  c.archiveId = std::string(archiveId);
  return c;
}

SolarReturn FindSolarReturn(const ChartData& radix, int year, bool steConjunction) {
  SolarReturn r;
  const double Tb =
      JulianCenturiesET(radix.moment.day, radix.moment.month, radix.moment.year, radix.moment.hour, radix.moment.minute, radix.moment.second);
  const double yearEnd = JulianCenturiesET(1, 1, year + 1, 0, 0, 0);
  r.targetLongitude = Norm360(EphemerisLongitude(body::Sun, Tb) + (steConjunction ? radix.sunShift : 0.0));

  // The birthday of the following year, unless that lies beyond the solar year's end
  // (it lies there for every birthday but the first of January).
  r.returnYear = year + 1;
  double F = JulianCenturiesET(radix.moment.day, radix.moment.month, r.returnYear, 0, 0, 0);
  if (F > yearEnd) {
    r.returnYear = year;
    F = JulianCenturiesET(radix.moment.day, radix.moment.month, year, 0, 0, 0);
  }

  // Newton steps on the Sun's longitude; the daily motion changes little, so a few steps
  // reach a second of arc even for a large shift.
  double T = F;
  for (int i = 0; i < 60; ++i) {
    const double d = towardsTarget(r.targetLongitude, T);
    if (std::fabs(d) < kArcSecond / 100) break;
    T += d / sunDailyMotion(T) * kOneDay;
  }
  r.T = T;

  const long long seconds = std::llround((T - F) * 36525.0 * 86400.0);
  CivilDateTime& m = r.moment;
  m = {radix.moment.day, radix.moment.month, r.returnYear, 0, 0, 0};
  const long long minutes = seconds / 60;
  m.minute = static_cast<int>(minutes);
  m.second = static_cast<int>(seconds - minutes * 60);
  NormalizeDateTime(m.day, m.month, m.year, m.hour, m.minute, m.second);
  return r;
}

std::string SolarYearSpanText(int day, int month, int year) {
  auto date = [&](int y) { return std::to_string(day) + "." + ZeroPadded(month, 2) + "." + std::to_string(y); };
  return date(year) + " - " + date(year + 1);
}

std::string SolarReturnCaption(std::string_view name, bool steConjunction, int returnYear) {
  return std::string(name) + Ru(steConjunction ? " - СТЭ-конъюнкция " : " - соляр ") +
         std::to_string(returnYear);
}

std::string SolarReturnPlaceLine(const ChartData& radix, int year) {
  const double Tb =
      JulianCenturiesET(radix.moment.day, radix.moment.month, radix.moment.year, radix.moment.hour, radix.moment.minute, radix.moment.second);
  if (Tb - 9e-5 > JulianCenturiesET(1, 1, year + 1, 0, 0, 0))
    return Ru("Гиза                      EG-Egypt         30°00'с   031°07'в");
  return std::string(43, ' ') + CoordinateText(radix.coordinates);
}

}  // namespace vm
