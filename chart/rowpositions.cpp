#include "chart/rowpositions.h"

#include "chart/bodypositions.h"
#include "chart/derivedpoints.h"
#include "core/bodies.h"
#include "core/timebase.h"

namespace vm {
namespace {

// Every row but the Part of Fortune: the angle rows from the stored cusps, the bodies by
// the kind settings.
double positionOfRow(const ChartStore& s, int row, double T) {
  if (row >= angleRow::First && row <= angleRow::Last) return s.positions.cusp[CuspOfAngleRow(row)];
  return BodyLongitudeAt(s.settings.kind, BodyOfTableRow(TableRow(row)), T);
}

}  // namespace

double BodyPositionAt(const ChartStore& s, const ChartData& c, int row, double T) {
  if (row != row::PartOfFortune.value) return positionOfRow(s, row, T);
  if (!HasHouses(s.houseSystemInUse)) return 0;
  return PartOfFortune(s.settings.kind, c.coordinates, T, s.houseSystemInUse);
}

double BodyDeclinationAt(const ChartStore& s, int row, double T) {
  // The planets and nodes with their latitude (the Sun and the nodes 0) at T; the angles on
  // the ecliptic, which keep the chart's place and date whatever T; other rows have no
  // declination here.
  if (row >= 1 && row <= 12)
    return DeclinationOfPoint(positionOfRow(s, row, T), EphemerisLatitude(BodyOfTableRow(TableRow(row)), T),
                              TrueObliquityOfDate(T));
  if (!IsAngleRowOfAnAngle(row)) return 0;
  return DeclinationOfPoint(positionOfRow(s, row, T), 0, TrueObliquityOfDate(s.currentChartT));
}

// Rows 1..21 from the store's longitudes, the angle rows from the stored cusps.
static double rowLongitude(const ChartStore& s, int row, const BodyValues<double>& longitudes) {
  if (row >= 1 && row <= row::LastBodyRow.value) return longitudes[BodyOfTableRow(TableRow(row))];
  return row > row::LastBodyRow.value ? positionOfRow(s, row, s.currentChartT) : 0;
}

// Rows 1..20 from the store's declinations, the Part of Fortune 0, the angle rows at T.
static double rowDeclination(const ChartStore& s, int row, const BodyValues<double>& declinations,
                             double T) {
  if (row >= 1 && row < row::PartOfFortune.value) return declinations[BodyOfTableRow(TableRow(row))];
  return row > row::LastBodyRow.value ? BodyDeclinationAt(s, row, T) : 0;
}

double ChartRowLongitude(const ChartStore& s, int row) {
  return rowLongitude(s, row, s.positions.longitude);
}

double ChartRowLongitudeLater(const ChartStore& s, int row) {
  return rowLongitude(s, row, s.positions.laterLongitude);
}

double ChartRowDeclination(const ChartStore& s, int row) {
  return rowDeclination(s, row, s.positions.declination, s.currentChartT);
}

double ChartRowDeclinationLater(const ChartStore& s, int row) {
  return rowDeclination(s, row, s.positions.laterDeclination, s.currentChartLaterT);
}

}  // namespace vm
