#pragma once
// The two star catalogues: catalogue longitudes (of 1900 less 0.3 degrees, for a star the
// library lacks or when its star file is missing), the library's names, labels (UTF-8 here, the system's bytes
// through the accessors of fixedstars.cpp) and planetary natures.

namespace vm::stars {

// Nature bits, one per planet, at the planet's body index.
enum Nature : unsigned {
  kSun = 1u << 1,
  kMoon = 1u << 2,
  kMercury = 1u << 5,
  kVenus = 1u << 6,
  kMars = 1u << 7,
  kJupiter = 1u << 8,
  kSaturn = 1u << 9,
};

inline constexpr double kNoLatitude = 1000.0;

struct MajorStar {
  double l0;          // catalogue longitude, degrees
  const char* label;  // exact, trailing blanks included
  unsigned natures;
  double latitude;  // ecliptic latitude for the rising and culminating test
  const char* libraryName;  // the ephemeris library's star, or null where it has none
};

struct MinorStar {
  double l0;
  const char* label;
  unsigned natures;
  const char* libraryName;
};

inline constexpr int kMajorCount = 31;
inline constexpr int kMinorCount = 68;

// Major objects in the order of the nearest-star test; minor stars in ascending longitude.
extern const MajorStar kMajorStars[kMajorCount];
extern const MinorStar kMinorStars[kMinorCount];

}  // namespace vm::stars
