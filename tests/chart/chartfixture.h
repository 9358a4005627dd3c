#pragma once
// A chart set directly in a store of the test's own, without the ephemeris: every test
// starts from an empty store, empty results and an empty chart, places the bodies and cusps
// it needs and hands context() to what it tests.
#include "chart/chartcontext.h"
#include "chart/chartresults.h"
#include "chart/chartstore.h"
#include "chartdata/currentchart.h"
#include "core/timebase.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace vm::fixture {

class ChartFixture : public ::testing::Test {
 protected:
  ChartStore& store() { return store_; }
  const ChartStore& store() const { return store_; }
  ChartResults& results() { return results_; }
  ChartData& chart() { return chart_; }
  ChartContext context() { return {store_, results_, chart_}; }
  void clear() {
    store_ = ChartStore{};
    results_ = ChartResults{};
    chart_ = ChartData{};
  }
  ChartPositions& pos() { return store_.positions; }

  // Equal houses from an Ascendant (cusp n = asc + 30 (n - 1)).
  void setEqualCusps(double asc) {
    for (int n = 1; n <= 12; ++n) pos().cusp[n] = Norm360(asc + 30.0 * (n - 1));
    store_.houseSystemInUse = HouseSystem::EqualAsc;
  }
  void setCusps(std::initializer_list<double> twelve) {
    int n = 1;
    for (double c : twelve) pos().cusp[n++] = c;
    store_.houseSystemInUse = HouseSystem::Placidus;
  }
  // Places a body now and a moment later (the same unless a speed in degrees a day is given).
  void place(BodyIndex b, double longitude, double speedPerDay = 0.5) {
    pos().longitude[b] = longitude;
    pos().laterLongitude[b] = Norm360(longitude + speedPerDay * 1.461e-05);
    pos().speed[b] = speedPerDay;
  }
  void place(std::initializer_list<std::pair<BodyIndex, double>> bodies) {
    for (auto [b, x] : bodies) place(b, x);
  }
  // Every body 1..12 far from everything else, so single tests see only what they set.
  void spreadPlanets() {
    for (BodyIndex b : body::Planets()) place(b, 7.0 + 29.0 * b.value);
  }
  void setHorary(int houseRuleMinutes = 0) {
    store_.mode.kind = ChartKind::Horary;
    store_.settings.kind.houseRuleMinutes = houseRuleMinutes;
  }

 private:
  ChartStore store_;
  ChartResults results_;
  ChartData chart_;
};

}  // namespace vm::fixture
