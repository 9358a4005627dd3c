#include "core/housesystems.h"

#include "core/cp1251.h"

#include <ostream>

namespace vm {

static_assert([] {
  for (int i = 0; i <= kLastHouseSystem; ++i)
    if (HouseSystemCode(kHouseSystems[i].system) != i) return false;
  return true;
}(), "the catalogue's rows stand in the order of their codes");
static_assert(kHouseSystems[0].system == HouseSystem::NoHouses && [] {
  for (int i = 1; i <= kLastHouseSystem; ++i)
    if (kHouseSystems[i].polar != (i >= kFirstPolarSystemCode && i <= kLastPolarSystemCode)) return false;
  return true;
}(), "the cosmogram comes first and the polar systems with cusps stand together, as ZH's range holds them");

std::string HouseSystemText(HouseSystem system) { return Ru(HouseSystemRowOf(system).name); }

std::optional<HouseSystem> HousedSystemNamed(std::string_view cp1251Name) {
  for (const HouseSystemRow& row : kHouseSystems)
    if (HasHouses(row.system) && HouseSystemText(row.system) == cp1251Name) return row.system;
  return std::nullopt;
}

std::ostream& operator<<(std::ostream& out, HouseSystem system) {
  return out << HouseSystemRowOf(system).name;
}

}  // namespace vm
