#include "interp/ruledignities.h"

#include "chart/chartaccessors.h"
#include "chart/rulerships.h"
#include "core/timebase.h"

#include <cmath>

namespace vm::rules {
namespace {

// BodyIndex: 1 Sun, 2 Moon, 3 North Node, 4 South Node, 5 Mercury, 6 Venus, 7 Mars,
// 8 Jupiter, 9 Saturn, 10 Uranus, 11 Neptune, 12 Pluto.
struct SignRow {
  int domicile[2];  // second entry 0 when one ruler
  int exaltation;
  int modern;
  int traditional;
  int secondForBody;
  int secondForCusp;
  int tripDay, tripNight;
};

constexpr SignRow kSigns[13] = {
    {},
    {{7, 12}, 1, 7, 7, 12, 12, 1, 8},  // Aries
    {{6, 0}, 2, 6, 6, 6, 6, 6, 2},     // Taurus
    {{5, 0}, 3, 5, 5, 5, 5, 9, 5},     // Gemini
    {{2, 0}, 8, 2, 2, 2, 2, 7, 7},     // Cancer
    {{1, 0}, 12, 1, 1, 1, 1, 1, 8},    // Leo
    {{5, 0}, 5, 5, 5, 5, 5, 6, 2},     // Virgo
    {{6, 0}, 9, 6, 6, 6, 6, 9, 5},     // Libra
    {{7, 12}, 10, 12, 7, 7, 7, 7, 7},  // Scorpio
    {{8, 11}, 4, 8, 8, 11, 11, 1, 8},  // Sagittarius
    {{9, 0}, 7, 9, 9, 9, 10, 6, 2},    // Capricorn
    {{9, 10}, 11, 10, 9, 9, 9, 9, 5},  // Aquarius
    {{8, 11}, 6, 11, 8, 8, 8, 7, 7},   // Pisces
};

bool validSign(int sign) { return sign >= 1 && sign <= 12; }

bool rulesByDomicile(int body, int sign) {
  if (!validSign(sign)) return false;
  const SignRow& r = kSigns[sign];
  return body == r.domicile[0] || (r.domicile[1] != 0 && body == r.domicile[1]);
}

bool exaltedIn(int body, int sign) { return validSign(sign) && kSigns[sign].exaltation == body; }

// Sign of a body of the chart, 0 without a valid longitude.
int bodySign(const ChartStore& s, int body) {
  double longitude = ChartBodyLongitude(s, BodyIndex(body));
  if (longitude < 0 || longitude >= 360) return 0;
  return static_cast<int>(std::trunc(longitude / 30)) + 1;
}

int cuspSign(const ChartStore& s, int house) { return house >= 1 && house <= 12 ? CuspSign(s, house) : 0; }

}  // namespace

void IsInDomicile(int body1, int sign1, int body2, int sign2, bool& flag) {
  flag = rulesByDomicile(body1, sign1);
  if (!flag && body2 != body1) flag = rulesByDomicile(body2, sign2);
}

void IsInExaltation(int body1, int sign1, int body2, int sign2, bool& flag) {
  flag = exaltedIn(body1, sign1);
  if (!flag && body2 != body1) flag = exaltedIn(body2, sign2);
}

int ModernRulerOfBodySign(const ChartStore& chart, int body) {
  int s = bodySign(chart, body);
  return validSign(s) ? kSigns[s].modern : kNone.value;
}

int TraditionalRulerOfBodySign(const ChartStore& chart, int body) {
  int s = bodySign(chart, body);
  return validSign(s) ? kSigns[s].traditional : kNone.value;
}

int SecondRulerOfBodySign(const ChartStore& chart, int body) {
  return SecondRulerOfSignForBody(bodySign(chart, body));
}

int SecondRulerOfSignForBody(int sign) { return validSign(sign) ? kSigns[sign].secondForBody : kNone.value; }
int SecondRulerOfSignForCusp(int sign) { return validSign(sign) ? kSigns[sign].secondForCusp : kNone.value; }

int TriplicityRulerOfSignByDay(int sign, bool day) {
  if (!validSign(sign)) return kNone.value;
  return day ? kSigns[sign].tripDay : kSigns[sign].tripNight;
}

int CuspSecondRuler(const ChartStore& chart, int house) {
  return SecondRulerOfSignForCusp(cuspSign(chart, house));
}

int TriplicityRulerOfCusp(const ChartStore& chart, int house) {
  bool day = Norm360(ChartBodyLongitude(chart, BodyIndex(1)) - CuspLongitude(chart, 1)) > 180;
  return TriplicityRulerOfSignByDay(cuspSign(chart, house), day);
}

}  // namespace vm::rules
