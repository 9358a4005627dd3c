/*
 * Offsets in degrees become shifts of a birth moment or of the Sun. Both moment functions add
 * their amount to the minute or second field without regard to its range and rely on one helper to
 * normalise the date and refuse years outside 1..3000. Typed offsets go through a character filter
 * and a strict parser.
 */
#include "rectify/correctedtime.h"

#include "core/bodies.h"
#include "core/timebase.h"

#include <cmath>
#include <cstdlib>

namespace vm {

namespace {

double sunAt(double T) { return EphemerisLongitude(body::Sun, T); }

std::optional<CivilMoment> carried(CivilMoment m) {
  NormalizeDateTime(m.day, m.month, m.year, m.hour, m.minute, m.second);
  if (m.year < 1 || m.year > 3000) return std::nullopt;
  return m;
}

}  // namespace

OffsetTime OffsetTimeOfNatalOffset(double N) {
  const double minutes = 4 * N;
  OffsetTime t;
  t.minutes = static_cast<int>(std::trunc(minutes));
  // Rounding can give 60 here: N = 0.24999 is 0.99996 minutes, so 0 minutes and 60 seconds, which
  // the later carry absorbs.
  t.seconds = static_cast<int>(std::nearbyint((minutes - t.minutes) * 60));
  return t;
}

std::optional<CivilMoment> CorrectedBirthMoment(const CivilMoment& archived, double N) {
  const OffsetTime t = OffsetTimeOfNatalOffset(N);
  CivilMoment m = archived;
  m.minute += t.minutes;
  m.second += t.seconds;
  return carried(m);
}

std::optional<CivilMoment> SearchCorrectedMoment(const CivilMoment& chart, int tenths) {
  CivilMoment m = chart;
  m.second += tenths * 24;
  return carried(m);
}

double ManualSunShift(double T, double N, double S) {
  // Norm180 keeps the difference small when the Sun passes 0° Aries between the two times.
  return Norm180(sunAt(T + S / 360 / 36525) - sunAt(T + N / 360 / 36525));
}

double SearchSunShift(double correctedT, int natalTenths, int solarHalves) {
  const double v = Norm180(sunAt(correctedT + 1 / 36525.0) - sunAt(correctedT));
  return v * (solarHalves / 2.0 - natalTenths / 10.0) / 360;
}

std::optional<double> ParseOffsetText(const std::string& typed) {
  std::string text = typed;
  for (char& c : text)
    if (c == ',') c = '.';
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return std::nullopt;
  const char* begin = text.c_str() + start;
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  // Text without a number leaves end at begin; infinities and NaN, which strtod accepts, are
  // refused too.
  if (end == begin || !std::isfinite(v)) return std::nullopt;
  for (const char* p = end; *p; ++p)
    if (*p != ' ') return std::nullopt;
  return v;
}

bool FilterOffsetText(std::string& text) {
  std::string kept;
  for (char c : text)
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == ',' || c == '.') kept += c;
  const bool cut = kept != text;
  text = kept;
  return cut;
}

}  // namespace vm
