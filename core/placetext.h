#pragma once
// The text of a place's coordinates as the tables, headers and files write it:
// «55°45'с - 037°37'в». The degree sign is the byte 0xB0, the letters those of EarthPlace.
#include "core/earthplace.h"

#include <string>
#include <string_view>

namespace vm {

// How the degrees of a coordinate are written; the minutes always take two digits.
enum class DegreeWidth {
  Padded,  // zeros in front: two digits of latitude, three of longitude (05°30'с, 037°37'в)
  Plain,   // the degrees as they are (5°30'с, 37°37'в)
};

std::string LatitudeText(const EarthPlace& place, DegreeWidth width = DegreeWidth::Padded);
std::string LongitudeText(const EarthPlace& place, DegreeWidth width = DegreeWidth::Padded);
// The latitude, the separator and the longitude.
std::string PlaceText(const EarthPlace& place, std::string_view separator,
                      DegreeWidth width = DegreeWidth::Padded);

}  // namespace vm
