#include "chart/chartresults.h"

#include "core/housesystems.h"

namespace vm {

std::string HouseSystemCaption(HouseSystem system) {
  return std::string(HouseSystemRowOf(system).captionBlanks, ' ') + HouseSystemText(system);
}

}  // namespace vm
