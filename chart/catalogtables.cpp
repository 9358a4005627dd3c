#include "chart/catalogtables.h"

#include "chart/chartaccessors.h"
#include "chart/chartstore.h"
#include "chart/longitudetext.h"
#include "core/angletext.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/ephemeris.h"
#include "core/fields.h"
#include "core/timebase.h"
#include "core/words.h"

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

// asin formed as the arctangent, as the catalogue conversion does it.
double asinByTangent(double s) { return ArctanDeg(s / std::sqrt(std::fabs(1 - s * s))); }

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
  const double sun = ChartBodyLongitude(s, body::Sun);
  // The Sun's distance from the Earth, the library's, read only for a body placed by its elements.
  std::optional<double> sunDistance;
  bool fromElements = false;
  for (size_t n = 1; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (Trim(line).empty()) continue;
    const size_t blank = line.find(' ');
    const std::vector<std::string> f = splitFields(line);
    if (blank == std::string::npos || f.size() < 10 || blank > f[0].size()) {
      table.badLines.push_back(static_cast<int>(n + 1));
      continue;
    }
    std::optional<double> v[7];
    for (int k = 0; k < 6; ++k) v[k] = number(f[3 + k]);
    const std::string epochText = Trim(f[9]);
    v[6] = number("24" + epochText + ".5");
    bool ok = epochText.find('.') == std::string::npos;
    for (const auto& x : v) ok = ok && x.has_value();
    if (!ok || *v[5] <= 0 || *v[4] < 0 || *v[4] >= 1) {
      table.badLines.push_back(static_cast<int>(n + 1));
      continue;
    }
    const std::string numberText = Trim(f[0].substr(blank + 1));
    // The library's position where it has the body, as the chart's own; the orbital
    // elements of the catalogue only for a body it lacks.
    const int libraryBody = AsteroidLibraryBody(number(numberText).value_or(0));
    std::optional<eph::Position> place =
        libraryBody >= 0 ? eph::LibraryPosition(JulianDayET(T), libraryBody) : std::nullopt;
    const bool elements = !place;
    if (elements) {
      const double M0 = *v[0], w = *v[1], N = *v[2], i = *v[3], e = *v[4], a = *v[5], epoch = *v[6];
      const double t = T - (epoch - 2415020) / 36525;
      const double M = Norm360(t * 36000 / std::pow(a, 1.5) + M0);
      if (!sunDistance) sunDistance = eph::Calc(JulianDayET(T), eph::Sun).distance;
      const OrbitPlace orbit = PlaceOnOrbit({e, a, w, N, i}, t, M, sun, *sunDistance);
      place = eph::Position{orbit.longitude, orbit.latitude, 0};
      fromElements = true;
    }
    std::string out = asteroidName(line.substr(0, blank));
    out += PadFivePlaces(numberText);
    out += elements ? "*  " : "   ";
    out += positionColumns(place->longitude, true) + "   " + AngleTextDegMinNS(place->latitude) + "   " +
           ConjunctionList(s, place->longitude);
    if (out.size() > kAsteroidLineWidth) out.resize(kAsteroidLineWidth);
    table.shown.push_back(out);
  }
  if (fromElements) {
    table.shown.push_back("");
    table.shown.push_back(Ru("* положение по элементам орбиты из ASTEROID.INI: в эфемеридах этого тела нет;"));
    table.shown.push_back(Ru("  остальные положения взяты из эфемерид, как на карте."));
  }
  table.searchForm = table.shown;
  return table;
}

CatalogueTable FixedStarTable(const std::vector<std::string>& lines, double T, double eps) {
  CatalogueTable table;
  const double se = SinDeg(eps), ce = CosDeg(eps);
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (Trim(line).empty() || line[0] == '#') continue;
    const std::vector<std::string> f = splitFields(line);
    std::optional<double> v[9];
    if (f.size() >= 13)
      for (int k = 0; k < 9; ++k) v[k] = number(f[2 + k]);
    bool ok = f.size() >= 13;
    for (const auto& x : v) ok = ok && x.has_value();
    if (!ok) {
      table.badLines.push_back(static_cast<int>(n + 1));
      continue;
    }
    const double y = 100 * T + 1900 - std::trunc(*v[0]);
    const double alpha0 = 15 * (*v[1] + *v[2] / 60 + *v[3] / 3600 + y * *v[7] / 360000);
    // A declination written "-00" is south as well: the sign of the degrees' text counts.
    const bool south = Trim(f[6]).rfind('-', 0) == 0;
    const double arc = std::fabs(*v[4]) + *v[5] / 60 + *v[6] / 3600;
    const double delta0 = (south ? -arc : arc) + y * *v[8] / 360000;

    const double b = asinByTangent(SinDeg(delta0) * ce - CosDeg(delta0) * se * SinDeg(alpha0));
    double l0 = asinByTangent((SinDeg(delta0) - SinDeg(b) * ce) / (CosDeg(b) * se));
    if (alpha0 > 90 && alpha0 < 180) l0 = 180 - l0;
    if (alpha0 > 180 && alpha0 < 270) l0 = 360 - l0;
    if (AngularDistance(l0 - alpha0) > 90) l0 = Norm360(l0 + 180);
    const double l = Norm360(l0 + y * 50.242 / 3600);
    const double delta = asinByTangent(SinDeg(b) * ce + CosDeg(b) * se * SinDeg(l));
    double ra = Norm360(asinByTangent(std::tan(delta / 57.29577951308232) * ce / se -
                                      SinDeg(b) / (CosDeg(delta) * se)));
    if (l > 90 && l < 270) ra = Norm360(180 - ra);

    const std::string name = Trim(f[0]);
    const std::string designation = starDesignation(f[1]);
    const std::string nameColumn = fitted(name.empty() ? "  " + designation : name, 14);
    const std::string brightness = fitted(f[12].size() > 1 ? f[12].substr(1, 5) : "", 5);
    const std::string position = positionColumns(l, true);
    const std::string latitude = AngleTextDegMinSecNS(b);
    const std::string ascension = AngleTextDddMinSec(ra);
    const std::string declination = AngleTextDegMinSecNS(delta);
    table.shown.push_back(nameColumn + brightness + "   " + position + "  " + latitude + "  " + ascension +
                          "  " + declination);
    const std::string head = !designation.empty() && designation[0] == 'N'
                                 ? nameColumn.substr(0, 13) + designation
                                 : nameColumn + " " + designation.substr(0, 9);
    table.searchForm.push_back(head + brightness + "   " + position + "   " + latitude + "   " + ascension +
                               "  " + declination);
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
