#include "chart/planetrowtable.h"

#include "chart/chartaccessors.h"
#include "chart/chartstore.h"
#include "chart/planetrows.h"
#include "chartdata/currentchart.h"
#include "core/points.h"

#include <utility>

namespace vm {

// What the rows are made from: the store and the chart as the computation left them.
struct PlanetRowTable::Source {
  ChartStore store;
  ChartData chart;
  int rowCount = 0;
};

struct PlanetRowTable::State {
  std::shared_ptr<const Source> source;  // none: the rows stand as set
  PlanetRowTexts rows;
  std::array<bool, kPlanetTableRows + 1> made{};
};

namespace {
bool inTable(int row) { return row >= 1 && row <= kPlanetTableRows; }
}  // namespace

PlanetRowTable::PlanetRowTable() : state_(std::make_shared<State>()) {}

PlanetRowTable PlanetRowTable::ofChart(const ChartStore& store, const ChartData& chart, int rowCount) {
  PlanetRowTable table;
  table.state_->source = std::make_shared<const Source>(Source{store, chart, rowCount});
  return table;
}

const std::string& PlanetRowTable::operator[](int row) const {
  static const std::string kNone;
  if (!inTable(row)) return kNone;
  State& s = *state_;
  if (!s.made[row]) {
    // The readers of one row mostly read them all: every row not yet made is made now, each
    // pair of points met once for both its rows.
    if (const Source* from = s.source.get()) {
      PlanetRowTexts made;
      CurrentChartRowTexts(from->store, from->chart, from->rowCount, made);
      for (int r = 1; r <= kPlanetTableRows; ++r)
        if (!s.made[r]) s.rows[r] = std::move(made[r]);
    }
    s.made.fill(true);
  }
  return s.rows[row];
}

PlanetRowTable::State& PlanetRowTable::own() {
  if (state_.use_count() > 1) state_ = std::make_shared<State>(*state_);
  return *state_;
}

std::string& PlanetRowTable::operator[](int row) {
  if (!inTable(row)) row = 0;  // index 0 stands unused
  (void)std::as_const(*this)[row];
  return own().rows[row];
}

void PlanetRowTable::set(int row, std::string text) {
  if (!inTable(row)) return;
  State& s = own();
  s.rows[row] = std::move(text);
  s.made[row] = true;
}

PlanetRowTexts PlanetRowTable::texts() const {
  PlanetRowTexts all;
  for (int row = 1; row <= kPlanetTableRows; ++row) all[row] = (*this)[row];
  return all;
}

}  // namespace vm
