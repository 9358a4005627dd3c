#include "chart/chartaccessors.h"

#include "chart/judgedcusps.h"
#include "core/timebase.h"

#include <array>
#include <cmath>

namespace vm {
namespace {

int signOfLongitude(double x) { return static_cast<int>(std::trunc(x / 30.0)) + 1; }

bool isLongitude(double x) { return x >= 0.0 && x <= 360.0; }

// The arc from a cusp forward to a longitude; a longitude that stands on the cusp as the
// chart shows it (to less than half the arc-second of its texts) reads 0, on the cusp, never
// 360: a cusp turned onto a body (the thematic chart) lands a few thousandths of a second
// beside it, as the houses are cast again for the turned chart.
double arcFromCusp(double cusp, double x) {
  constexpr double kOnTheCusp = 0.4 / 3600.0;  // degrees
  const double arc = Norm360(x - cusp);
  return arc > 360.0 - kOnTheCusp ? 0.0 : arc;
}

// A longitude exactly on a cusp belongs to the house the cusp opens; a later match wins.
// Each cusp opens one house and closes the one before: its arc is worked out once.
template <typename CuspAt>
int houseAmong(double x, CuspAt cuspAt) {
  std::array<double, 13> arc;
  for (int n = 1; n <= 12; ++n) arc[n] = arcFromCusp(cuspAt(n), x);
  int house = 0;
  for (int n = 1; n <= 12; ++n)
    if (arc[n] < 180 && arc[n == 12 ? 1 : n + 1] > 180) house = n;
  return house;
}

}  // namespace

double ChartBodyLongitude(const ChartStore& s, BodyIndex b) {
  // Callers that read Proserpina by its object code 94 find it too.
  if (int(b) == int(object::Proserpina)) b = body::Proserpina;
  return body::IsBody(b) ? s.positions.longitude[b] : kNoLongitude;
}

double ChartBodyDeclination(const ChartStore& s, BodyIndex b) {
  return b >= body::First && b <= body::Pluto ? s.positions.declination[b] : 0.0;
}

double CuspLongitude(const ChartStore& s, int n) {
  const ChartPositions& p = s.positions;
  if (n >= 1 && n <= 12) return p.cusp[n];
  if (n == 13) return p.vertex;
  if (n == 14) return Norm360(p.vertex + 180);
  if (n == 15) return p.longitude[body::PartOfFortune];
  return 0.0;
}

double ChartAscendant(const ChartStore& s) {
  return s.positions.polarFirstCusp ? s.positions.ascendant : CuspLongitude(s, 1);
}

double JudgedCuspLongitude(const ChartStore& s, int n) {
  if (!s.positions.polarFirstCusp || n < 1 || n > 12) return CuspLongitude(s, n);
  return JudgedPolarCusp(s.positions.ascendant, n);
}

int CuspSign(const ChartStore& s, int n) { return signOfLongitude(CuspLongitude(s, n)); }

int ChartSignOf(const ChartStore& s, int point) {
  if (point >= 22 && point <= 39) return CuspSign(s, point - 21);
  return signOfLongitude(ChartBodyLongitude(s, BodyIndex(point)));
}

double ChartObjectLongitude(const ChartStore& s, ObjectCode code) {
  if (int cusp = CuspOfObjectCode(code)) return CuspLongitude(s, cusp);
  if (code == object::Vertex) return CuspLongitude(s, 13);
  if (code == object::Antivertex) return CuspLongitude(s, 14);
  BodyIndex b = BodyOfObjectCode(code);
  return b == NoBody ? kNoLongitude : ChartBodyLongitude(s, b);
}

int HouseOfLongitudeAmong(const Cusps& cusps, double x) {
  if (!isLongitude(x)) return 0;
  return houseAmong(x, [&](int n) { return cusps[n]; });
}

int ChartHouseOfLongitude(const ChartStore& s, double x) {
  if (!isLongitude(x)) return 0;
  if (s.mode.isHorary()) x = Norm360(x + s.settings.kind.houseRuleMinutes / 60.0);
  return HouseOfLongitudeAmong(s.positions.cusp, x);
}

int HouseThirdOfLongitude(const ChartStore& s, double x) {
  if (!isLongitude(x)) return 0;
  int h = ChartHouseOfLongitude(s, x);
  if (h == 0) return 0;
  int next = h == 12 ? 1 : h + 1;
  double start = CuspLongitude(s, h), end = CuspLongitude(s, next);
  double e = Norm360(end - start) / 3;
  int third = 0;
  if (Norm360(x - start) < 180 && Norm360(x - start - e) > 180) third = 1;
  if (Norm360(x - start - e) < 180 && Norm360(x - start - 2 * e) > 180) third = 2;
  if (Norm360(x - start - 2 * e) < 180 && Norm360(x - end) > 180) third = 3;
  return third;
}

int ChartHouseOfBody(const ChartStore& s, BodyIndex b) {
  if (b.value >= 22) return -30;
  return ChartHouseOfLongitude(s, ChartBodyLongitude(s, b));
}

int HouseOfBodyAmong(BodyIndex b, const BodyValues<double>& bodyLongitudes, const Cusps& cusps) {
  if (!body::IsPlanet(b)) return 0;
  return HouseOfLongitudeAmong(cusps, bodyLongitudes[b]);
}

int RadixHouseOfRow(const ChartStore& s, int r) {
  const ChartPositions& p = s.positions;
  double x = 0.0;
  if (r >= 1 && r <= row::LastBodyRow.value) x = p.longitude[BodyOfTableRow(TableRow(r))];
  else if (r == radixHouseRow::Vertex) x = p.vertex;
  else if (r >= radixHouseRow::FirstCusp && r <= radixHouseRow::LastCusp) x = p.cusp[r - 22];
  return HouseOfLongitudeAmong(p.radixCusp, x);
}

namespace {

// Whether the settings let a body be drawn and listed.
bool shownBySettings(const ChartStore& s, BodyIndex b, HouseSystem houseSystem) {
  const KindSettings& k = s.settings.kind;
  if ((b == body::BlackMoon || b == body::Selena) && k.showBlackMoonSelena == 0) return false;
  if (b >= body::Vesta && b <= body::Ceres && k.showAsteroids == 0) return false;
  if (b == body::Chiron && k.showChiron == 0) return false;
  if (b == body::PartOfFortune && (!HasHouses(houseSystem) || k.showPartOfFortune == 0)) return false;
  if (b == body::Proserpina && k.showProserpina == 0) return false;
  if (b == body::SouthNode && s.mode.isHorary()) return false;
  return true;
}

}  // namespace

bool IsBodyShown(const ChartStore& s, BodyIndex b, HouseSystem houseSystem) {
  return !(body::IsBody(b) && s.positions.missing[b]) && shownBySettings(s, b, houseSystem);
}

bool IsRadixBodyShown(const ChartStore& s, BodyIndex b, HouseSystem houseSystem) {
  return !(body::IsBody(b) && s.positions.radixMissing[b]) && shownBySettings(s, b, houseSystem);
}

void CopyCuspsForDrawing(ChartStore& s) {
  ChartPositions& p = s.positions;
  p.drawnCusp = p.cusp;
  p.drawnVertex = p.vertex;
}

}  // namespace vm
