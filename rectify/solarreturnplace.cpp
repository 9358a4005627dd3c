/*
 * Finds the solar return that governs an event and decides for which place its chart is cast. The
 * place comes from the birth place, a fixed choice for events before birth, or a stored
 * fixed-column line; if none of these supplies one, the decision asks for it. The line writer and
 * the parser share one column layout and must change together.
 */
#include "rectify/solarreturnplace.h"

#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/sunreturn.h"
#include "core/timebase.h"
#include "core/universalmoment.h"
#include "core/words.h"

#include <cstdlib>

namespace vm {

namespace {

std::optional<int> number(const std::string& text) {
  // Accepts digits alone, so a sign, a space or an empty field rejects the line. The fields passed
  // in have at most four characters, which keeps v far from overflow.
  if (text.empty()) return std::nullopt;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

double sunAt(double T) { return EphemerisLongitude(body::Sun, T); }

}  // namespace

CivilMoment PrecedingSolarReturn(double birthT, double eventT) {
  return UniversalMinuteOf(SunReturnAtOrBefore(sunAt(birthT), eventT));
}

std::string SolarPlaceLine(int year, const SolarReturnPlace& p) {
  std::string name = p.name.substr(0, 24);
  // Columns: year 4, latitude 2 + 2, longitude 3 + 2, two hemisphere letters, then the name from
  // column 15, counted from 0. The letters carry the direction, so the numbers are written without
  // sign.
  return ZeroPadded(std::abs(year), 4) + TwoDigitText(std::abs(p.coordinates.latDeg)) + TwoDigitText(std::abs(p.coordinates.latMin)) + ThreePlaceText(std::abs(p.coordinates.lonDeg)) +
         TwoDigitText(std::abs(p.coordinates.lonMin)) + p.coordinates.latitudeLetter() + p.coordinates.longitudeLetter() + name +
         std::string(24, ' ');
}

std::optional<StoredSolarPlace> ParseSolarPlaceLine(const std::string& line) {
  // Fifteen characters are the fixed part, so line[14] exists below. A line of exactly that length
  // has an empty name.
  if (line.size() < 15) return std::nullopt;
  const auto year = number(line.substr(0, 4)), latDeg = number(line.substr(4, 2)),
             latMin = number(line.substr(6, 2)), lonDeg = number(line.substr(8, 3)),
             lonMin = number(line.substr(11, 2));
  if (!year || !latDeg || !latMin || !lonDeg || !lonMin) return std::nullopt;
  StoredSolarPlace s;
  s.year = *year;
  s.place = {EarthPlace::fromHemispheres(*latDeg, *latMin, line[13], *lonDeg, *lonMin, line[14]),
             line.size() > 15 ? line.substr(15, 15) : std::string()};
  return s;
}

SolarPlaceDecision DecideSolarPlace(double birthT, double eventT, int returnYear, int birthYear,
                                    const SolarReturnPlace& birthPlace, PrenatalPlaceChoice choice,
                                    const Lines& dnf) {
  SolarPlaceDecision d;
  // The difference is in Julian centuries: 0.0099 is about 361 days. Within that time after birth
  // the latest return is the birth itself, so its place applies without asking.
  const double age = eventT - birthT;
  if (age >= 0 && age < 0.0099) {
    d.place = birthPlace;
    return d;
  }
  bool forAll = false;
  if (age < 0) {
    switch (choice) {
      case PrenatalPlaceChoice::Giza:
        d.place = SolarReturnPlace{{30, 0, 31, 7}, Ru("Гиза, Египет")};
        return d;
      case PrenatalPlaceChoice::BirthPlace:
        d.place = birthPlace;
        return d;
      case PrenatalPlaceChoice::AskForAll:
        forAll = true;
        break;
      case PrenatalPlaceChoice::AskThisOne:
        break;
    }
  }
  // The loop runs to the end, so the last match wins. With forAll, a return year before the birth
  // year accepts a line of any year; otherwise the years must be equal.
  for (const std::string& line : dnf) {
    const auto stored = ParseSolarPlaceLine(line.substr(0, 80));
    if (!stored) continue;
    if (stored->year == returnYear || (forAll && returnYear < birthYear)) d.place = stored->place;
  }
  d.ask = !d.place;
  return d;
}

}  // namespace vm
