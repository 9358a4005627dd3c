#pragma once
// A chart set directly in the chart store, without the ephemeris: every test starts from
// an empty store and empty results and places the bodies and cusps it needs.
#include "chart/chartcontext.h"
#include "chart/chartresults.h"
#include "chart/chartstore.h"
#include "core/timebase.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace vm::fixture {

class ChartFixture : public ::testing::Test {
 protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }

  ChartStore& store() { return chartStore(); }
  ChartResults& results() { return chartResults(); }
  ChartContext context() { return {store(), results(), currentChart()}; }
  void clear() {
    chartStore() = ChartStore{};
    chartResults() = ChartResults{};
  }
  ChartPositions& pos() { return chartStore().positions; }

  // Equal houses from an Ascendant (cusp n = asc + 30 (n - 1)).
  void setEqualCusps(double asc) {
    for (int n = 1; n <= 12; ++n) pos().cusp[n] = Norm360(asc + 30.0 * (n - 1));
    chartStore().houseSystemInUse = 6;
  }
  void setCusps(std::initializer_list<double> twelve) {
    int n = 1;
    for (double c : twelve) pos().cusp[n++] = c;
    chartStore().houseSystemInUse = 1;
  }
  // Places a body now and a moment later (the same unless a speed in degrees a day is given).
  void place(BodyIndex b, double longitude, double speedPerDay = 0.5) {
    pos().longitude[b] = longitude;
    pos().laterLongitude[b] = Norm360(longitude + speedPerDay * 1.461e-05);
  }
  void place(std::initializer_list<std::pair<BodyIndex, double>> bodies) {
    for (auto [b, x] : bodies) place(b, x);
  }
  // Every body 1..12 far from everything else, so single tests see only what they set.
  void spreadPlanets() {
    for (BodyIndex b = body::Sun; b <= 12; ++b) place(b, 7.0 + 29.0 * b);
  }
  void setHorary(int houseRuleMinutes = 0) {
    chartStore().mode.chartModeString = "XH";
    chartStore().settings.kind.houseRuleMinutes = houseRuleMinutes;
  }
};

}  // namespace vm::fixture
