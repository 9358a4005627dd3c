#pragma once
// The planet table's row texts of one chart computation. Only the aspect table, printed
// sheets, documents and judgements read them, so the rows are made when the first of them is
// read (all of them then, each pair of points met once for both its rows), from a copy of
// the store and the chart taken when the computation set the table: each text is the one the
// computation would have made at once. Copies of the table share the rows made; changing a
// row changes it in this table alone.
#include <array>
#include <memory>
#include <string>

namespace vm {

struct ChartStore;
struct ChartData;

inline constexpr int kPlanetTableRows = 33;  // rows 1..33; 20 without houses

// Planet-table rows 1..33 (index 0 unused).
using PlanetRowTexts = std::array<std::string, kPlanetTableRows + 1>;

class PlanetRowTable {
 public:
  PlanetRowTable();  // every row empty
  // The rows of the store's current chart: rows 1..rowCount whose point the chart shows,
  // the others empty; each made when first read.
  static PlanetRowTable ofChart(const ChartStore& store, const ChartData& chart, int rowCount);

  // Row 1..33, made; any other number an empty text.
  const std::string& operator[](int row) const;
  // Row 1..33 to be changed (made first).
  std::string& operator[](int row);
  // Sets a row made elsewhere.
  void set(int row, std::string text);
  // Every row, made.
  PlanetRowTexts texts() const;

 private:
  struct Source;
  struct State;
  State& own();  // the state, no longer shared with copies
  std::shared_ptr<State> state_;
};

}  // namespace vm
