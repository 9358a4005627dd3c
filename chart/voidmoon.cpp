#include "chart/voidmoon.h"

#include "chart/chartstore.h"
#include "core/bodies.h"
#include "core/glyphs.h"
#include "core/timebase.h"

#include <cmath>

namespace vm {
namespace {

constexpr double kSearchMinutes = 3500;
constexpr double kMinutesPerCentury = 1440.0 * 36525.0;
constexpr double kMeanMoonRate = 13.176 / 1440;  // degrees a minute

// The Sun, the Moon and the planets Mercury..Pluto, straight from the ephemeris.
double bodyAt(BodyIndex b, double T, double minutes) {
  return EphemerisLongitude(b, T + minutes / kMinutesPerCentury);
}

unsigned char aspectGlyph(int k) {
  switch (k) {
    case 0: return kGlyphConjunction;
    case 2: case 10: return kGlyphSextile;
    case 3: case 9: return kGlyphSquare;
    case 4: case 8: return kGlyphTrine;
    default: return kGlyphOpposition;
  }
}

}  // namespace

std::string VoidOfCourseMoonText(const ChartStore& s) {
  const double T = s.currentChartT;
  const double M = s.positions.longitude[body::Moon];
  const double signStart = 30 * std::trunc(M / 30);
  const double d = M - signStart;

  // Minutes until the Moon leaves its sign, and its rate over that time.
  double E = (30 - d) * 120;
  E -= 120 * Norm180(bodyAt(body::Moon, T, E) - (signStart + 30));
  // At the very end of a sign the estimate can reach 0 or below; the Moon then leaves its
  // sign now, and its mean rate stands in for a rate over no time.
  double rate = E > 0 ? (30 - d) / E : kMeanMoonRate;
  if (!(rate > 0) || !std::isfinite(rate)) rate = kMeanMoonRate;

  constexpr BodyIndex kBodies[] = {body::Sun,     body::Mercury, body::Venus,
                                   body::Mars,    body::Jupiter, body::Saturn,
                                   body::Uranus,  body::Neptune, body::Pluto};
  constexpr int kMultiples[] = {0, 2, 3, 4, 6, 8, 9, 10};
  double best = kSearchMinutes;
  BodyIndex lastBody = NoBody;
  int lastK = 0;
  for (BodyIndex b : kBodies) {
    double P = s.positions.longitude[b];
    for (int k : kMultiples) {
      double t = Norm360(30 * k + P - M) / rate;
      if (t < E + kSearchMinutes) t = Norm360(30 * k + bodyAt(b, T, t) - M) / rate;
      if (t < E) return "  ";
      double u = Norm360(M - P - 30 * k) / rate;
      if (u < kSearchMinutes) u = Norm360(M - bodyAt(b, T, -u) - 30 * k) / rate;
      if (u < best) {
        best = u;
        lastBody = b;
        lastK = k;
      }
    }
  }
  if (lastBody == NoBody) return "VOC _.";
  std::string text = "VOC _.  Last aspect: ";
  text += static_cast<char>(GlyphOfObjectCode(ObjectCodeOfBody(lastBody)));
  text += ' ';
  text += static_cast<char>(aspectGlyph(lastK));
  return text;
}

}  // namespace vm
