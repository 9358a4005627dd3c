#include "core/housesystems.h"

#include "core/cp1251.h"

namespace vm {

static_assert([] {
  for (int i = 0; i <= kLastHouseSystem; ++i)
    if (kHouseSystems[i].code != i) return false;
  return true;
}());

std::string HouseSystemText(int code) {
  return IsHouseSystemCode(code) ? Ru(kHouseSystems[code].name) : std::string();
}

}  // namespace vm
