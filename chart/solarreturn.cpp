/*
 * Works out when the Sun returns to its natal longitude, optionally shifted, around the birthday
 * of a chosen year, and composes the texts shown with that choice. The archive supplies the radix,
 * whose moment gives both the target longitude and the starting point of the search.
 */
#include "chart/solarreturn.h"

#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/sunreturn.h"
#include "core/timebase.h"
#include "core/universalmoment.h"

namespace vm {

std::optional<ChartData> SolarReturnRadix(const Lines& archive, std::string_view archiveId) {
  const auto i = FindArchiveLine(archive, archiveId);
  if (!i) return std::nullopt;
  ChartData c = ParseArchiveLine(archive[*i]);
  // The id kept is the one asked for, whatever the parsed line gave.
  c.archiveId = std::string(archiveId);
  return c;
}

SolarReturn FindSolarReturn(const ChartData& radix, int year, bool steConjunction) {
  SolarReturn r;
  const CivilDateTime& b = radix.moment;
  const double Tb = JulianCenturiesET(b.day, b.month, b.year, b.hour, b.minute, b.second);
  // The shift is added before wrapping, so 350 plus a shift of 15 becomes 5.
  r.targetLongitude = Norm360(EphemerisLongitude(body::Sun, Tb) + (steConjunction ? radix.sunShift : 0.0));
  // The return that opens the solar year: the one nearest the birthday of that year (for a
  // birthday on the first of January it may fall on the last day of the year before).
  r.returnYear = year;
  r.T = SunReturnNear(r.targetLongitude, JulianCenturiesET(b.day, b.month, year, b.hour, b.minute, b.second));
  r.moment = UniversalMomentOf(r.T);
  return r;
}

std::string SolarYearSpanText(int day, int month, int year) {
  // Only the month is padded: day 5 of month 3 gives "5.03.2024 - 5.03.2025".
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
  // 9e-5 centuries is about 3.3 days, so Giza needs a birth more than that after the end of the
  // year. For a birth on 15 March 2000, 1999 gives Giza and 2000 the radix place.
  if (Tb - 9e-5 > JulianCenturiesET(1, 1, year + 1, 0, 0, 0))
    return Ru("Гиза                      EG-Egypt         30°00'с   031°07'в");
  return std::string(43, ' ') + CoordinateText(radix.coordinates);
}

}  // namespace vm
