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
    case 2:
    case 10: return kGlyphSextile;
    case 3:
    case 9: return kGlyphSquare;
    case 4:
    case 8: return kGlyphTrine;
    default: return kGlyphOpposition;
  }
}

// Minutes from T until the Moon reaches the longitude `exit` (the end of its sign): from
// the Moon's two hours a degree, then Newton steps on its true motion until the moment is
// certain to a second.
double minutesToSignExit(double T, double distance, double exit) {
  double E = distance * 120;
  for (int i = 0; i < 12; ++i) {
    const double at = bodyAt(body::Moon, T, E);
    double rate = Norm180(bodyAt(body::Moon, T, E + 1) - at);  // degrees a minute
    if (!(rate > 0) || !std::isfinite(rate)) rate = kMeanMoonRate;
    const double step = Norm180(at - exit) / rate;
    E -= step;
    if (std::fabs(step) < 1.0 / 60) break;
  }
  return E;
}

}  // namespace

std::string VoidOfCourseMoonText(const ChartStore& s) {
  const double T = s.currentChartT;
  const double M = s.positions.longitude[body::Moon];
  const double signStart = 30 * std::trunc(M / 30);
  const double d = M - signStart;

  // Minutes until the Moon leaves its sign, and its rate over that time.
  const double E = minutesToSignExit(T, 30 - d, signStart + 30);
  // At the very end of a sign the exit can be now; the Moon's mean rate then stands in
  // for a rate over no time.
  double rate = E > 0 ? (30 - d) / E : kMeanMoonRate;
  if (!(rate > 0) || !std::isfinite(rate)) rate = kMeanMoonRate;
  const double moonAtExit = bodyAt(body::Moon, T, E);

  constexpr BodyIndex kBodies[] = {body::Sun, body::Mercury, body::Venus,
                                   body::Mars, body::Jupiter, body::Saturn,
                                   body::Uranus, body::Neptune, body::Pluto};
  constexpr int kMultiples[] = {0, 2, 3, 4, 6, 8, 9, 10};
  double best = kSearchMinutes;
  BodyIndex lastBody = NoBody;
  int lastK = 0;
  for (BodyIndex b : kBodies) {
    const double P = s.positions.longitude[b];
    const double atExit = bodyAt(b, T, E);
    for (int k : kMultiples) {
      // The Moon outruns every planet, so its distance past the aspect point grows all the
      // way to the exit: the aspect perfects in the sign when the Moon stands short of the
      // point now and past it at the moment it leaves the sign.
      if (Norm180(M - P - 30 * k) <= 0 && Norm180(moonAtExit - atExit - 30 * k) > 0) return "  ";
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
