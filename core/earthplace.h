#pragma once
// A place on Earth: latitude and longitude in whole degrees and minutes of arc, the one
// type for every place the program keeps. Both parts of a coordinate carry its sign: north
// and east are positive, south and west negative, so 55°45' south is latDeg -55, latMin -45
// and 0°30' west is lonDeg 0, lonMin -30. Files keep the parts unsigned beside a hemisphere
// letter; their readers and writers convert at their columns with fromHemispheres and the
// letter functions below.

namespace vm {

// Hemisphere letters of the files (Windows-1251): 'с', 'ю', 'в', 'з'.
inline constexpr char kNorth = '\xF1', kSouth = '\xFE', kEast = '\xE2', kWest = '\xE7';

struct EarthPlace {
  int latDeg = 0, latMin = 0;  // both negative south
  int lonDeg = 0, lonMin = 0;  // both negative west

  double latitude() const { return latDeg + latMin / 60.0; }   // degrees, north positive
  double longitude() const { return lonDeg + lonMin / 60.0; }  // degrees, east positive
  // The file's letters: north (east) when the coordinate is not negative.
  char latitudeLetter() const { return latitude() >= 0 ? kNorth : kSouth; }
  char longitudeLetter() const { return longitude() >= 0 ? kEast : kWest; }
  bool operator==(const EarthPlace&) const = default;

  // From a file's unsigned parts and letters: south (west) only for the letter 'ю' ('з').
  static EarthPlace fromHemispheres(int latDeg, int latMin, char latLetter, int lonDeg,
                                    int lonMin, char lonLetter) {
    const int ns = latLetter == kSouth ? -1 : 1, ew = lonLetter == kWest ? -1 : 1;
    return {ns * latDeg, ns * latMin, ew * lonDeg, ew * lonMin};
  }
};

}  // namespace vm
