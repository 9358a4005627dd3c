#include "core/angletext.h"

#include "core/rounding.h"
#include "core/words.h"

#include <charconv>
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

// How the whole degrees are written.
enum class DegreeField {
  TwoDigits,    // at least two digits, zeros in front
  ThreePlaces,  // three places, zeros in front
  AsIs,         // the plain number
};

void appendDegrees(std::string& out, DegreeField field, int degrees) {
  switch (field) {
    case DegreeField::TwoDigits: AppendTwoDigits(out, degrees); break;
    case DegreeField::ThreePlaces: AppendThreePlaces(out, degrees); break;
    case DegreeField::AsIs: {
      char digits[16];
      out.append(digits, std::to_chars(digits, digits + sizeof digits, degrees).ptr);
      break;
    }
  }
}

// Degrees, the degree sign and the rounded minutes: the forms without seconds.
void appendDegreesMinutes(std::string& out, DegreeField field, double x) {
  const AngleParts p = partsOf(x);
  appendDegrees(out, field, p.degrees);
  out += kDegreeSign;
  AppendTwoDigits(out, roundedMinutes(p));
  out += '\'';
}

// Degrees, the degree sign, the minutes cut and the seconds rounded: the forms with seconds.
void appendDegreesMinutesSeconds(std::string& out, DegreeField field, double x) {
  const AngleParts p = partsOf(x);
  const int m = truncatedMinutes(p);
  appendDegrees(out, field, p.degrees);
  out += kDegreeSign;
  AppendTwoDigits(out, m);
  out += '\'';
  AppendTwoDigits(out, roundedSeconds(p, m));
  out += '"';
}

template <void (*append)(std::string&, double)>
std::string textOf(double x) {
  std::string out;
  append(out, x);
  return out;
}

}  // namespace

void AppendAngleTextDegMinNS(std::string& out, double x) {
  appendDegreesMinutes(out, DegreeField::TwoDigits, x);
  out += letterOf(x);
}

void AppendAngleTextDegMinSecNS(std::string& out, double x) {
  appendDegreesMinutesSeconds(out, DegreeField::TwoDigits, x);
  out += letterOf(x);
}

void AppendAngleTextDddMin(std::string& out, double x) { appendDegreesMinutes(out, DegreeField::ThreePlaces, x); }

void AppendAngleTextDegMinSec(std::string& out, double x) {
  appendDegreesMinutesSeconds(out, DegreeField::AsIs, x);
}

void AppendAngleTextDddMinSec(std::string& out, double x) {
  appendDegreesMinutesSeconds(out, DegreeField::ThreePlaces, x);
}

std::string AngleTextDegMinNS(double x) { return textOf<AppendAngleTextDegMinNS>(x); }
std::string AngleTextDegMinSecNS(double x) { return textOf<AppendAngleTextDegMinSecNS>(x); }
std::string AngleTextDddMin(double x) { return textOf<AppendAngleTextDddMin>(x); }
std::string AngleTextDegMinSec(double x) { return textOf<AppendAngleTextDegMinSec>(x); }
std::string AngleTextDddMinSec(double x) { return textOf<AppendAngleTextDddMinSec>(x); }

}  // namespace vm
