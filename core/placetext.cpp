#include "core/placetext.h"

#include "core/words.h"

#include <cstdlib>

namespace vm {
namespace {

std::string coordinateText(int degrees, int minutes, int paddedWidth, DegreeWidth width, char letter) {
  std::string text = std::to_string(std::abs(degrees));
  if (width == DegreeWidth::Padded && text.size() < static_cast<std::size_t>(paddedWidth))
    text.insert(0, paddedWidth - text.size(), '0');
  return text + '\xB0' + TwoDigitText(std::abs(minutes)) + '\'' + letter;
}

}  // namespace

std::string LatitudeText(const EarthPlace& p, DegreeWidth width) {
  return coordinateText(p.latDeg, p.latMin, 2, width, p.latitudeLetter());
}

std::string LongitudeText(const EarthPlace& p, DegreeWidth width) {
  return coordinateText(p.lonDeg, p.lonMin, 3, width, p.longitudeLetter());
}

std::string PlaceText(const EarthPlace& p, std::string_view separator, DegreeWidth width) {
  return LatitudeText(p, width) + std::string(separator) + LongitudeText(p, width);
}

}  // namespace vm
