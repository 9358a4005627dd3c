#include "chart/catalogtables.h"

#include "chart/chartstore.h"
#include "chart/longitudetext.h"
#include "core/angletext.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/ephemeris.h"
#include "core/fields.h"
#include "core/timebase.h"
#include "core/words.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace vm {
namespace {

std::string fitted(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return fields;
}

std::optional<double> number(const std::string& text) {
  const std::string t = Trim(text);
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end == t.c_str() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Degrees in sign, a blank, the sign, a blank, then the minutes (two characters) or the
// minutes and seconds (six).
std::string positionColumns(double longitude, bool withSeconds) {
  std::string dms, sign;
  LongitudeInSignDmsText(dms, longitude);
  dms.resize(11, ' ');
  SignAbbrev(sign, longitude);
  return dms.substr(0, 2) + " " + fitted(sign, 3) + " " + dms.substr(5, withSeconds ? 6 : 2);
}

bool isUpperLatin(char c) { return c >= 'A' && c <= 'Z'; }

std::string asteroidName(std::string name) {
  for (char& c : name)
    if (c == '_') c = ' ';
  for (size_t i = 1; i < name.size(); ++i)
    if (isUpperLatin(name[i]) && name[i - 1] != ' ') name[i] = static_cast<char>(name[i] + 32);
  return fitted(name + " ", 16);
}

std::string starDesignation(std::string d) {
  d = Trim(d);
  if (!d.empty() && !isUpperLatin(d[0]))
    for (size_t i = 1; i < d.size() && i < 7; ++i)
      if (isUpperLatin(d[i])) {
        d.insert(i, " ");
        break;
      }
  return fitted(Trim(d), 11);
}

}  // namespace

std::string PadFivePlaces(const std::string& text) {
  return text.size() >= 5 ? text : std::string(5 - text.size(), ' ') + text;
}

int AsteroidLibraryBody(long number) {
  switch (number) {
    case 1: return eph::Ceres;
    case 2: return eph::Pallas;
    case 3: return eph::Juno;
    case 4: return eph::Vesta;
    case 2060: return eph::Chiron;
    case 5145: return eph::Pholus;
    default: return number > 0 ? eph::kNumberedAsteroid + static_cast<int>(number) : -1;
  }
}

CatalogueTable AsteroidTable(const ChartStore& s, const std::vector<std::string>& lines) {
  CatalogueTable table;
  const double T = s.currentChartT;
  // Why rows have no place: each reason once, with the names of its rows.
  struct Reason {
    std::string key;  // the notice without names
    int libraryBody;
    PointAbsence absence;
    std::string names;
  };
  std::vector<Reason> reasons;
  for (size_t n = 1; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (Trim(line).empty()) continue;
    const size_t blank = line.find(' ');
    const std::vector<std::string> f = splitFields(line);
    const std::string numberText = blank == std::string::npos ? std::string() : Trim(f[0].substr(std::min(blank + 1, f[0].size())));
    const std::optional<double> catalogueNumber = number(numberText);
    const int libraryBody = catalogueNumber && *catalogueNumber == std::trunc(*catalogueNumber) && *catalogueNumber < 1e9
                                ? AsteroidLibraryBody(static_cast<long>(*catalogueNumber))
                                : -1;
    if (blank == std::string::npos || blank > f[0].size() || libraryBody < 0) {
      table.badLines.push_back(static_cast<int>(n + 1));
      continue;
    }
    std::string out = asteroidName(line.substr(0, blank));
    out += PadFivePlaces(numberText) + "   ";
    // The library's position, as the chart's own bodies; a body it cannot give has none.
    if (const auto place = eph::LibraryPosition(JulianDayET(T), libraryBody)) {
      out += positionColumns(place->longitude, true) + "   " + AngleTextDegMinNS(place->latitude) + "   " +
             ConjunctionList(s, place->longitude);
    } else {
      out += Ru("нет в эфемеридах");
      if (const auto absence = LibraryBodyAbsence(libraryBody, T)) {
        const std::string key = LibraryBodyAbsenceNotice(libraryBody, {}, *absence);
        const std::string name = Trim(asteroidName(line.substr(0, blank)));
        auto same = std::find_if(reasons.begin(), reasons.end(), [&](const Reason& r) { return r.key == key; });
        if (same == reasons.end()) reasons.push_back({key, libraryBody, *absence, name});
        else same->names += ", " + name;
      }
    }
    if (out.size() > kAsteroidLineWidth) out.resize(kAsteroidLineWidth);
    table.shown.push_back(out);
  }
  // The search reads the rows; the notices stand below them in the table shown.
  table.searchForm = table.shown;
  if (!reasons.empty()) table.shown.push_back("");
  for (const Reason& r : reasons) table.shown.push_back(LibraryBodyAbsenceNotice(r.libraryBody, r.names, r.absence));
  return table;
}

CatalogueTable FixedStarTable(const std::vector<std::string>& lines, double T) {
  CatalogueTable table;
  const double jd = JulianDayET(T);
  std::vector<std::string> unknown;  // the stars the library does not know
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (Trim(line).empty() || line[0] == '#') continue;
    const std::vector<std::string> f = splitFields(line);
    if (f.size() < 13 || Trim(f[1]).empty()) {
      table.badLines.push_back(static_cast<int>(n + 1));
      continue;
    }
    const std::string name = Trim(f[0]);
    const std::string designation = starDesignation(f[1]);
    const std::string nameColumn = fitted(name.empty() ? "  " + designation : name, 14);
    const std::string brightness = fitted(f[12].size() > 1 ? f[12].substr(1, 5) : "", 5);
    const std::string head = !designation.empty() && designation[0] == 'N'
                                 ? nameColumn.substr(0, 13) + designation
                                 : nameColumn + " " + designation.substr(0, 9);
    // The library's apparent place of the date, the chart's own stars' place, by the
    // designation (its catalogue's name after the comma).
    const std::string libraryName = "," + Trim(f[1]);
    const auto ecliptic = eph::LibraryStar(libraryName.c_str(), jd);
    const auto equator = ecliptic ? eph::LibraryStarOnEquator(libraryName.c_str(), jd) : std::nullopt;
    if (!ecliptic || !equator) {
      const std::string missing = Ru("нет в эфемеридах");
      table.shown.push_back(nameColumn + brightness + "   " + missing);
      table.searchForm.push_back(head + brightness + "   " + missing);
      unknown.push_back(name.empty() ? Trim(designation) : name);
      continue;
    }
    const std::string position = positionColumns(ecliptic->longitude, true);
    const std::string latitude = AngleTextDegMinSecNS(ecliptic->latitude);
    const std::string ascension = AngleTextDddMinSec(equator->longitude);
    const std::string declination = AngleTextDegMinSecNS(equator->latitude);
    table.shown.push_back(nameColumn + brightness + "   " + position + "  " + latitude + "  " + ascension +
                          "  " + declination);
    table.searchForm.push_back(head + brightness + "   " + position + "   " + latitude + "   " + ascension +
                               "  " + declination);
  }
  if (!unknown.empty()) {
    std::string names;
    for (const std::string& u : unknown) names += (names.empty() ? "" : ", ") + u;
    table.shown.push_back("");
    table.shown.push_back(Ru("Нет в каталоге звезд библиотеки эфемерид (место не вычислить): ") + names + ".");
  }
  return table;
}

std::string FixedStarResultLine(std::string line) {
  auto erase = [&line](size_t column, size_t count) {
    if (line.size() >= column) line.erase(column - 1, count);
  };
  erase(46, 1);
  erase(59, 1);
  if (line.size() >= 14 && line[13] == 'N') {
    erase(22, 3);
    erase(14, 7);
  }
  if (!line.empty() && line[0] == ' ') {
    line.erase(0, std::min<size_t>(15, line.size()));
    if (line.size() >= 8) line.insert(8, "   ");
    line = "  " + line;
  } else {
    erase(15, 10);
  }
  return line;
}

}  // namespace vm
