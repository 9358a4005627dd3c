// The atlas line of a stored place, by which the place chooser opens at that place.
#include "chartdata/atlas.h"
#include "rectify/solarreturnplace.h"

namespace vm {

std::optional<std::string> AtlasLineAtPlace(const Lines& atlas, const EarthPlace& place) {
  const std::string text = CoordinateText(place);
  if (const auto i = FindAtlasLineByCoordinateText(atlas, text)) return atlas[*i];
  return std::nullopt;
}

}  // namespace vm
