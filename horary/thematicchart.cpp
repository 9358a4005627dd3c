/*
 * Turns the text of the choice box into the longitude that is to stand on the Ascendant. The text
 * is first compared with the object names, whose index goes to the caller's lookup, and is then
 * tried as a typed degree. ThematicObjectLongitude answers such an index from the chart's
 * positions, so its body table and the name list must keep the same order. It marks a missing body
 * with NaN, which ChooseThematicLongitude takes as a sign to leave the previous longitude in
 * force.
 */
#include "horary/thematicchart.h"

#include "core/timebase.h"

#include <cmath>
#include <cstdlib>

namespace vm::horary {
namespace {

std::string trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const size_t last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

// A decimal number written whole ("12", "12.5", "1e2" is not accepted).
std::optional<double> decimalNumber(const std::string& t) {
  bool point = false, digits = false;
  for (char c : t) {
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  return std::strtod(t.c_str(), nullptr);
}

}  // namespace

const std::vector<std::string>& ThematicObjectNames() {
  static const std::vector<std::string> names = {
      "Солнце", "Луна", "Меркурий", "Венера", "Марс", "Юпитер", "Сатурн", "Уран", "Нептун",
      "Плутон", "Хирон", "Прозерпина", "Лилит", "Селена", "Сев.Узел", "Южн.Узел", "Вертекс", "Антивертекс"};
  return names;
}

ThematicChoice ChooseThematicLongitude(const std::string& text, double previous,
                                       const std::function<double(int item)>& objectLongitude) {
  ThematicChoice c;
  c.longitude = previous;
  const auto& names = ThematicObjectNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (text == names[i] && objectLongitude) {
      // A point the ephemeris library cannot give keeps the houses where they stood.
      const double l = objectLongitude(static_cast<int>(i));
      if (!std::isnan(l)) c.longitude = l;
    }
  std::string t = trimmed(text);
  // The item names begin with Cyrillic letters, so a matched object returns here with its
  // longitude. Blank text or a leading sign, as in "-5", returns here with the previous one.
  if (t.empty() || t[0] < '0' || t[0] > '9') return c;
  // Just the first comma becomes a point, so "123,5" reads as 123.5 while "1,2,3" is refused by
  // decimalNumber and gives 0.
  if (const size_t comma = t.find(','); comma != std::string::npos) t[comma] = '.';
  if (const std::optional<double> v = decimalNumber(t)) {
    c.longitude = *v > 1000 ? 0 : *v;
  } else {
    c.longitude = 0;
    c.textBecomesZero = true;
  }
  return c;
}

double ThematicObjectLongitude(int item, const ChartPositions& p, const std::optional<LiveLights>& live) {
  if (live && item == 0) return live->sun;
  if (live && item == 1) return live->moon;
  // Items 0..15 in the order of the choice box.
  static constexpr BodyIndex kBodies[] = {body::Sun, body::Moon, body::Mercury, body::Venus,
                                          body::Mars, body::Jupiter, body::Saturn, body::Uranus,
                                          body::Neptune, body::Pluto, body::Chiron, body::Proserpina,
                                          body::BlackMoon, body::Selena, body::NorthNode, body::SouthNode};
  if (item >= 0 && item < 16) return p.missing[kBodies[item]] ? std::nan("") : p.longitude[kBodies[item]];
  if (item == 16) return p.vertex;
  // The sum passes 360 once the vertex is above 180: 200 gives 380, hence the normalising.
  if (item == 17) return Norm360(p.vertex + 180);
  return 0;
}

}  // namespace vm::horary
