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

// How the whole degrees are written.
enum class DegreeField {
  TwoDigits,    // at least two digits, zeros in front
  ThreePlaces,  // three places, zeros in front
  AsIs,         // the plain number
};

char* putDegrees(char* at, DegreeField field, int degrees) {
  switch (field) {
    case DegreeField::TwoDigits: return PutTwoDigits(at, degrees);
    case DegreeField::ThreePlaces: return PutThreePlaces(at, degrees);
    case DegreeField::AsIs: break;
  }
  return PutWholeNumber(at, degrees);
}

// Degrees, the degree sign and the rounded minutes: the forms without seconds.
char* putDegreesMinutes(char* at, DegreeField field, double x) {
  const AngleParts p = partsOf(x);
  at = putDegrees(at, field, p.degrees);
  *at++ = kDegreeSign;
  at = PutTwoDigits(at, roundedMinutes(p));
  *at++ = '\'';
  return at;
}

// Degrees, the degree sign, the minutes cut and the seconds rounded: the forms with seconds.
char* putDegreesMinutesSeconds(char* at, DegreeField field, double x) {
  const AngleParts p = partsOf(x);
  const int m = truncatedMinutes(p);
  at = putDegrees(at, field, p.degrees);
  *at++ = kDegreeSign;
  at = PutTwoDigits(at, m);
  *at++ = '\'';
  at = PutTwoDigits(at, roundedSeconds(p, m));
  *at++ = '"';
  return at;
}

// Each form is written into a room on the stack and appended at once; the room holds three
// numbers of any size, the marks and the letter.
template <bool seconds, DegreeField field, bool letter>
void appendAngle(std::string& out, double x) {
  char room[3 * kNumberRoom + 4];
  char* end = seconds ? putDegreesMinutesSeconds(room, field, x) : putDegreesMinutes(room, field, x);
  if (letter) *end++ = letterOf(x);
  out.append(room, static_cast<std::size_t>(end - room));
}

template <void (*append)(std::string&, double)>
std::string textOf(double x) {
  std::string out;
  append(out, x);
  return out;
}

}  // namespace

void AppendAngleTextDegMinNS(std::string& out, double x) { appendAngle<false, DegreeField::TwoDigits, true>(out, x); }
void AppendAngleTextDegMinSecNS(std::string& out, double x) { appendAngle<true, DegreeField::TwoDigits, true>(out, x); }
void AppendAngleTextDddMin(std::string& out, double x) { appendAngle<false, DegreeField::ThreePlaces, false>(out, x); }
void AppendAngleTextDegMinSec(std::string& out, double x) { appendAngle<true, DegreeField::AsIs, false>(out, x); }
void AppendAngleTextDddMinSec(std::string& out, double x) { appendAngle<true, DegreeField::ThreePlaces, false>(out, x); }

std::string AngleTextDegMinNS(double x) { return textOf<AppendAngleTextDegMinNS>(x); }
std::string AngleTextDegMinSecNS(double x) { return textOf<AppendAngleTextDegMinSecNS>(x); }
std::string AngleTextDddMin(double x) { return textOf<AppendAngleTextDddMin>(x); }
std::string AngleTextDegMinSec(double x) { return textOf<AppendAngleTextDegMinSec>(x); }
std::string AngleTextDddMinSec(double x) { return textOf<AppendAngleTextDddMinSec>(x); }

}  // namespace vm
