#include "core/angletext.h"

#include "core/rounding.h"
#include "core/words.h"

#include <cmath>

namespace vm {
namespace {

constexpr char kDegreeSign = '\xB0';
constexpr char kNorth = '\xF1';  // с
constexpr char kSouth = '\xFE';  // ю

// The magnitude of x and its whole degrees; a non-number reads as 0.
struct AngleParts {
  double magnitude = 0;
  int degrees = 0;
};

AngleParts partsOf(double x) {
  AngleParts p;
  p.magnitude = std::isfinite(x) ? std::fabs(x) : 0.0;
  p.degrees = TruncToInt(p.magnitude);
  return p;
}

// Minutes rounded to the nearest, never carried into the degrees.
int roundedMinutes(const AngleParts& p) {
  int m = RoundHalfEven((p.magnitude - p.degrees) * 60.0);
  return m >= 60 ? 59 : m;
}

int truncatedMinutes(const AngleParts& p) {
  return TruncToInt((p.magnitude - p.degrees) * 60.0);
}

// Seconds rounded to the nearest under truncated minutes, never carried.
int roundedSeconds(const AngleParts& p, int minutes) {
  int s = RoundHalfEven(p.magnitude * 3600.0 - p.degrees * 3600.0 - minutes * 60.0);
  return s >= 60 ? 59 : s;
}

char letterOf(double x) { return !std::isfinite(x) || x >= 0 ? kNorth : kSouth; }

}  // namespace

std::string AngleTextDegMinNS(double x) {
  AngleParts p = partsOf(x);
  return TwoDigitText(p.degrees) + kDegreeSign + TwoDigitText(roundedMinutes(p)) + "'" +
         letterOf(x);
}

std::string AngleTextDegMinSecNS(double x) {
  AngleParts p = partsOf(x);
  int m = truncatedMinutes(p);
  return TwoDigitText(p.degrees) + kDegreeSign + TwoDigitText(m) + "'" +
         TwoDigitText(roundedSeconds(p, m)) + "\"" + letterOf(x);
}

std::string AngleTextDddMin(double x) {
  AngleParts p = partsOf(x);
  return ThreePlaceText(p.degrees) + kDegreeSign + TwoDigitText(roundedMinutes(p)) + "'";
}

std::string AngleTextDegMinSec(double x) {
  AngleParts p = partsOf(x);
  int m = truncatedMinutes(p);
  return std::to_string(p.degrees) + kDegreeSign + TwoDigitText(m) + "'" +
         TwoDigitText(roundedSeconds(p, m)) + "\"";
}

std::string AngleTextDddMinSec(double x) {
  AngleParts p = partsOf(x);
  int m = truncatedMinutes(p);
  return ThreePlaceText(p.degrees) + kDegreeSign + TwoDigitText(m) + "'" +
         TwoDigitText(roundedSeconds(p, m)) + "\"";
}

}  // namespace vm
