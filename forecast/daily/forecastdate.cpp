/*
 * Works out solar and lunar return moments for a forecast date and reads and writes the small text
 * records that go with it. A return is found by taking a natal longitude, searching back from the
 * forecast moment and converting the result to a calendar moment. The record functions come in
 * pairs or with defaults, so the order and width of their fields must agree.
 */
#include "forecast/daily/forecastdate.h"

#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/housesystems.h"
#include "core/rounding.h"
#include "core/sunreturn.h"
#include "core/timebase.h"
#include "core/universalmoment.h"

#include <cmath>
#include <cstdlib>

namespace vm {
namespace {

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int monthLength(int month, int year) {
  switch (month) {
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 2: return isLeap(year) ? 29 : 28;
    default: return 31;
  }
}

// Quotient rounded down and the remainder that goes with it.
int floorDiv(int& value, int base) {
  int q = value / base;
  // Division in C++ cuts towards zero: -30 by 60 gives 0 and leaves -30. Lowering the quotient to
  // -1 makes the remainder 30, within 0..59.
  if (value % base < 0) --q;
  value -= q * base;
  return q;
}

double momentT(const DailyMoment& m) {
  return JulianCenturiesET(m.day, m.month, m.year, m.hour, m.minute, m.second);
}

// The forecast moment is taken to the minute.
double forecastT(const DailyMoment& m) { return JulianCenturiesET(m.day, m.month, m.year, m.hour, m.minute, 0); }

}  // namespace

double DaySunArc(double birthT, double forecastT) {
  // Birth minus forecast, brought into one circle: a Sun at 100 at birth and 130 on the day gives
  // 330, not 30.
  return Norm360(EphemerisLongitude(body::Sun, birthT) - EphemerisLongitude(body::Sun, forecastT));
}

double DayMoonArc(double birthT, double forecastT) {
  return Norm360(EphemerisLongitude(body::Moon, birthT) - EphemerisLongitude(body::Moon, forecastT));
}

// Carries run from seconds up to days, each floorDiv leaving its field in range. Months are moved
// by one step at a time, so the incoming month may be at most one outside 1..12.
DailyMoment NormalizeReturnMoment(DailyMoment m) {
  m.minute += floorDiv(m.second, 60);
  m.hour += floorDiv(m.minute, 60);
  m.day += floorDiv(m.hour, 24);
  auto fixMonth = [&] {
    if (m.month < 1) m.month = 12, --m.year;
    if (m.month > 12) m.month = 1, ++m.year;
  };
  fixMonth();
  while (m.day < 1) {
    --m.month;
    fixMonth();
    // The length added is that of the month just stepped back to: day 0 of March 2023 becomes 28
    // February.
    m.day += monthLength(m.month, m.year);
  }
  while (m.day > monthLength(m.month, m.year)) {
    // The length must be taken before the month advances: day 45 of January becomes 14 February.
    m.day -= monthLength(m.month, m.year);
    ++m.month;
    fixMonth();
  }
  return m;
}

DailyMoment SolarReturnMoment(const DailyMoment& birth, double sunShift,
                              const DailyMoment& forecast) {
  // The birth moment keeps its seconds here, while the forecast moment below is cut to the minute.
  // A shift of 0 gives the plain return to the natal Sun.
  const double target = EphemerisLongitude(body::Sun, momentT(birth)) + sunShift;
  return UniversalMomentOf(SunReturnAtOrBefore(target, forecastT(forecast)));
}

DailyMoment LunarReturnMoment(const DailyMoment& birth, const DailyMoment& forecast) {
  const double target = EphemerisLongitude(body::Moon, momentT(birth));
  return UniversalMomentOf(MoonReturnAtOrBefore(target, forecastT(forecast)));
}

LunarReturnPeriod LunarReturnPeriodAt(const DailyMoment& birth, const DailyMoment& moment) {
  LunarReturnPeriod period;
  period.start = LunarReturnMoment(birth, moment);
  // Four weeks on the next return (27.2 to 27.5 days away) has come and the one after it
  // (some 54.6 days away) not yet.
  DailyMoment later = period.start;
  // The day may now run past the month's end, 10 January becoming day 38, so it is normalized to 7
  // February before the search.
  later.day += 28;
  period.end = LunarReturnMoment(birth, NormalizeReturnMoment(later));
  return period;
}

// Fixed columns: four digits of year, two and two of latitude, three and two of longitude, two
// letters, then a digit 0..3. Anything after these 16 characters is ignored.
std::optional<ReturnPlaceLine> ParseReturnPlaceLine(const std::string& line) {
  if (line.size() < 16) return std::nullopt;
  for (size_t i = 0; i < 13; ++i)
    if (line[i] < '0' || line[i] > '9') return std::nullopt;
  if (line[15] < '0' || line[15] > '3') return std::nullopt;
  ReturnPlaceLine e;
  e.year = static_cast<int>(ToLong(line.substr(0, 4)));
  e.place.latDeg = static_cast<int>(ToLong(line.substr(4, 2)));
  e.place.latMin = static_cast<int>(ToLong(line.substr(6, 2)));
  e.place.lonDeg = static_cast<int>(ToLong(line.substr(8, 3)));
  e.place.lonMin = static_cast<int>(ToLong(line.substr(11, 2)));
  // The sign goes on degrees and minutes alike, so it survives when the degrees are 0. Any other
  // letter leaves the value positive.
  if (line[13] == '\xFE') e.place.latDeg = -e.place.latDeg, e.place.latMin = -e.place.latMin;
  if (line[14] == '\xE7') e.place.lonDeg = -e.place.lonDeg, e.place.lonMin = -e.place.lonMin;
  e.lunarDay = static_cast<LunarDaySource>(line[15] - '0');
  return e;
}

std::string FormatReturnPlaceLine(const ReturnPlaceLine& e) {
  const EarthPlace& p = e.place;
  // Numbers are written without sign, since the letters carry it; the padding keeps the columns
  // where ParseReturnPlaceLine cuts them.
  std::string line = ZeroPadded(std::abs(e.year), 4) + ZeroPadded(std::abs(p.latDeg), 2) +
                     ZeroPadded(std::abs(p.latMin), 2) + ZeroPadded(std::abs(p.lonDeg), 3) +
                     ZeroPadded(std::abs(p.lonMin), 2);
  line += p.latitudeLetter();
  line += p.longitudeLetter();
  line += static_cast<char>('0' + static_cast<int>(e.lunarDay));
  return line;
}

std::optional<StoredReturnPlace> FindStoredReturnPlace(const Lines& dnf, int returnYear,
                                                       const EarthPlace& actualPlace,
                                                       const EarthPlace& birthPlace) {
  std::optional<StoredReturnPlace> found;
  for (const std::string& line : dnf) {
    const auto e = ParseReturnPlaceLine(line);
    if (!e || e->year != returnYear) continue;
    StoredReturnPlace stored;
    stored.returnPlace = e->place;
    switch (e->lunarDay) {
      case LunarDaySource::ActualPlace: stored.lunarDayPlace = actualPlace; break;
      case LunarDaySource::ReturnPlace: stored.lunarDayPlace = e->place; break;
      case LunarDaySource::BirthPlace: stored.lunarDayPlace = birthPlace; break;
      case LunarDaySource::AskAgain: break;
    }
    // A later line for the same year replaces an earlier one, so the last record wins. Unreadable
    // lines were skipped above.
    found = stored;
  }
  return found;
}

const std::vector<std::string>& DailyHouseSystemNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const HouseSystemRow& row : kHouseSystems)
      if (HasHouses(row.system)) out.push_back(HouseSystemText(row.system));
    return out;
  }();
  return names;
}

// The result has four lines whatever comes in: a text that is not a known house system name, an
// empty one included, gives way to the default of its own position.
Lines DailyHousesLines(const std::array<std::string, 4>& texts) {
  static const std::array<std::string, 4> defaults = {Ru("Плацидус"), Ru("Кох"), Ru("Плацидус"),
                                                      Ru("Плацидус")};
  Lines lines;
  for (size_t i = 0; i < 4; ++i) {
    bool known = false;
    for (const std::string& name : DailyHouseSystemNames()) known = known || name == texts[i];
    lines.push_back(known ? texts[i] : defaults[i]);
  }
  return lines;
}

Lines TransitOptionLines(const DailyTransitOptions& o) {
  auto bit = [](bool b) { return std::string(b ? "1" : "0"); };
  return {bit(o.throughCusps), bit(o.chironTransits), bit(o.overChiron), bit(o.byDeclination)};
}

DailyTransitOptions ParseTransitOptionLines(const Lines& lines) {
  // Options are known only by position, in the order TransitOptionLines writes them. A missing
  // line, or a number other than 1, reads as off.
  auto on = [&](size_t i) { return i < lines.size() && ToLong(lines[i]) == 1; };
  return {on(0), on(1), on(2), on(3)};
}

}  // namespace vm
