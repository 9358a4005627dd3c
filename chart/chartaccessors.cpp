#include "chart/chartaccessors.h"

#include "core/timebase.h"

#include <cmath>

namespace vm {
namespace {

const ChartPositions& positions() { return chartStore().positions; }

int signOfLongitude(double x) { return static_cast<int>(std::trunc(x / 30.0)) + 1; }

bool isLongitude(double x) { return x >= 0.0 && x <= 360.0; }

// A longitude exactly on a cusp belongs to the house the cusp opens; a later match wins.
template <typename CuspAt>
int houseAmong(double x, CuspAt cuspAt) {
  int house = 0;
  for (int n = 1; n <= 12; ++n) {
    double open = cuspAt(n), close = cuspAt(n == 12 ? 1 : n + 1);
    if (Norm360(x - open) < 180 && Norm360(x - close) > 180) house = n;
  }
  return house;
}

}  // namespace

double ChartBodyLongitude(BodyIndex b) {
  // Callers that read Proserpina by its object code 94 find it too.
  if (int(b) == int(object::Proserpina)) b = body::Proserpina;
  return body::isBody(b) ? positions().longitude[b] : kNoLongitude;
}

double ChartBodyDeclination(BodyIndex b) {
  return b >= body::First && b <= body::Pluto ? positions().declination[b] : 0.0;
}

double CuspLongitude(int n) {
  const ChartPositions& p = positions();
  if (n >= 1 && n <= 12) return p.cusp[n];
  if (n == 13) return p.vertex;
  if (n == 14) return Norm360(p.vertex + 180);
  if (n == 15) return p.longitude[body::PartOfFortune];
  return 0.0;
}

int CuspSign(int n) { return signOfLongitude(CuspLongitude(n)); }

int ChartSignOf(int point) {
  if (point >= 22 && point <= 39) return CuspSign(point - 21);
  return signOfLongitude(ChartBodyLongitude(BodyIndex(point)));
}

double ChartObjectLongitude(ObjectCode code) {
  if (int cusp = CuspOfObjectCode(code)) return CuspLongitude(cusp);
  if (code == object::Vertex) return CuspLongitude(13);
  if (code == object::Antivertex) return CuspLongitude(14);
  BodyIndex b = BodyOfObjectCode(code);
  return b == NoBody ? kNoLongitude : ChartBodyLongitude(b);
}

int HouseOfLongitudeAmong(const Cusps& cusps, double x) {
  if (!isLongitude(x)) return 0;
  return houseAmong(x, [&](int n) { return cusps[n]; });
}

int ChartHouseOfLongitude(double x) {
  if (!isLongitude(x)) return 0;
  const ChartStore& s = chartStore();
  if (s.mode.isHorary()) x = Norm360(x + s.settings.kind.houseRuleMinutes / 60.0);
  return HouseOfLongitudeAmong(s.positions.cusp, x);
}

int HouseThirdOfLongitude(double x) {
  if (!isLongitude(x)) return 0;
  int h = ChartHouseOfLongitude(x);
  if (h == 0) return 0;
  int next = h == 12 ? 1 : h + 1;
  double start = CuspLongitude(h), end = CuspLongitude(next);
  double e = Norm360(end - start) / 3;
  int third = 0;
  if (Norm360(x - start) < 180 && Norm360(x - start - e) > 180) third = 1;
  if (Norm360(x - start - e) < 180 && Norm360(x - start - 2 * e) > 180) third = 2;
  if (Norm360(x - start - 2 * e) < 180 && Norm360(x - end) > 180) third = 3;
  return third;
}

int ChartHouseOfBody(BodyIndex b) {
  if (b >= 22) return -30;
  return ChartHouseOfLongitude(ChartBodyLongitude(b));
}

int HouseOfBodyAmong(BodyIndex b, const std::array<double, 13>& bodyLongitudes, const Cusps& cusps) {
  if (!body::isPlanet(b)) return 0;
  return HouseOfLongitudeAmong(cusps, bodyLongitudes[b]);
}

int RadixHouseOfRow(int r) {
  const ChartPositions& p = positions();
  double x = 0.0;
  if (r >= 1 && r <= row::LastBodyRow) x = p.longitude[BodyOfTableRow(TableRow(r))];
  else if (r == radixHouseRow::Vertex) x = p.vertex;
  else if (r >= radixHouseRow::FirstCusp && r <= radixHouseRow::LastCusp) x = p.cusp[r - 22];
  return HouseOfLongitudeAmong(p.radixCusp, x);
}

bool IsBodyShown(BodyIndex b, int housesFlag) {
  const ChartStore& s = chartStore();
  const KindSettings& k = s.settings.kind;
  if ((b == body::BlackMoon || b == body::Selena) && k.showBlackMoonSelena == 0) return false;
  if (b >= body::Vesta && b <= body::Ceres && k.showAsteroids == 0) return false;
  if (b == body::Chiron && k.showChiron == 0) return false;
  if (b == body::PartOfFortune && (housesFlag == 0 || k.showPartOfFortune == 0)) return false;
  if (b == body::Proserpina && k.showProserpina == 0) return false;
  if (b == body::SouthNode && s.mode.isHorary()) return false;
  return true;
}

void CopyCuspsForDrawing() {
  ChartPositions& p = chartStore().positions;
  p.drawnCusp = p.cusp;
  p.drawnVertex = p.vertex;
}

}  // namespace vm
