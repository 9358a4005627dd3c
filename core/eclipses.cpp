#include "core/eclipses.h"

#include "core/bodies.h"
#include "core/timebase.h"

#include <cmath>

namespace vm {
namespace {

int digits(const char* text, int count) {
  int value = 0;
  for (int i = 0; i < count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

// Outside the listed years: the Sun and Moon at the given noon.
int judgeFromPositions(double T) {
  double elongation = AngularDistance(EphemerisLongitude(body::Sun, T) - EphemerisLongitude(body::Moon, T));
  double latitude = std::fabs(EphemerisLatitude(body::Moon, T));
  if (elongation > 169 && latitude < 0.9) return LunarEclipse;
  if (elongation < 11 && latitude < 1.45) return SolarEclipse;
  return NoEclipse;
}

}  // namespace

int EclipseOnDate(int day, int month, int year) {
  // Both moments are taken at noon, so that the window counts whole days.
  double Ta = JulianCenturiesET(day, month, year, 12, 0, 0);
  if (year < 1901 || year > 2100) return judgeFromPositions(Ta);

  const int date = year * 10000 + month * 100 + day;
  const char* current = nullptr;  // the last listed eclipse on or before the date
  for (const char* entry : kEclipseList) {
    if (digits(entry, 8) > date) break;
    current = entry;
  }
  if (!current) return NoEclipse;
  double Te = JulianCenturiesET(digits(current + 6, 2), digits(current + 4, 2),
                                digits(current, 4), 12, 0, 0);
  if (std::fabs(Ta - Te) < 3.0 / 36525.0) return current[8] - '0';
  return NoEclipse;
}

}  // namespace vm
