#pragma once
// The automatic search of a rectification: the seven arc tables read back from DOLUT, the
// score of a pair of house-grid offsets (natal N, solar S, degrees of RAMC) against every
// event, and the walk over the natal offsets that keeps the successive record holders.
#include "core/chartsex.h"
#include "core/earthplace.h"
#include "rectify/arctables.h"
#include "rectify/significators.h"
#include "core/bodyvalues.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vm {

// An empty cell of a loaded arc table.
inline constexpr double kEmptyArcCell = 1000.0;
inline constexpr int kArcTableRows = 30;
inline constexpr int kArcTableCells = 30;

// Tables 1..7 (index 0 unused), 30 rows of 30 cells, 1000.0 where nothing was read.
struct ArcTableSet {
  using Row = std::array<double, kArcTableCells>;
  std::array<std::array<Row, kArcTableRows>, 8> tables;
  ArcTableSet();
};

// Cells of one table file: line c into cell c - 1, lines past the 30th into the last cell.
ArcTableSet::Row ArcTableRowOfLines(const std::vector<std::string>& lines);

// Tables 1 and 2 of events 1..E and tables 3..7 of events 1..M from DOLUT (E and M at most
// 30). A missing or unreadable file stops the loading; its system path is returned in
// missingFile.
[[nodiscard]] std::optional<ArcTableSet> LoadArcTables(int E, int M, std::string& missingFile);
// The same tables of the band beyond the range (arctables.h); nothing when one is missing,
// as after a run of an older version.
[[nodiscard]] std::optional<ArcTableSet> LoadBandArcTables(int E, int M);

// Penalties of a row that matches no arc (negative), and the weight of a natal-solar row.
double EquatorialEventPenalty(int kind, ChartSex sex);
double NatalSolarEventPenalty(int kind, ChartSex sex);
double NatalSolarEventWeight(int kind, ChartSex sex);

// The chart the search shifts: its T, bodies, ARMC, latitude and natal-arc house system.
struct SearchChart {
  double T = 0;
  double armc = 0;
  EarthPlace birthPlace;  // only the latitude is read
  HouseSystem system = HouseSystem::Placidus;  // natal-arc house system
  HouseSystem polarSystem = HouseSystem::Zariel;    // used above the polar circle in place of a system that needs it
  ChartSex sex = ChartSex::Male;  // the client's
  BodyValues<double> bodies;
};

// The natal offsets of a search run over -L/10 .. L/10 degrees in tenths, L = trunc(U * 10 /
// 4 + 50) for an uncertainty of U minutes; the solar offsets of a natal index n over
// trunc(n / 5) ± 49 half degrees.
int OffsetSearchLimit(int uncertainty);
inline constexpr int kSolarOffsetHalfWindow = 49;
// The natal offsets, in tenths, the band adds on either side of the range: 24 seconds of
// birth time a tenth.
inline constexpr int kBandTenths = kBandMinutes * 60 / 24;

struct RatedOffsets {
  double score = 0;
  double natal = 0;  // degrees of RAMC
  double solar = 0;
  bool operator==(const RatedOffsets&) const = default;
};

// The search over the range, and then, with the band's tables, the same walk over the range
// widened by the band on either side: when its best pair lies beyond the range and scores
// higher than any pair within it (both on the band's tables), the true birth time is likely
// out there and the results say where.
class OffsetSearch {
 public:
  // Without band tables only the range is searched.
  OffsetSearch(const ArcTableSet& tables, int E, int M, const SearchChart& chart, int uncertainty,
               const ArcTableSet* bandTables = nullptr);

  // Natal offsets run over -L/10 .. L/10 in tenths (OffsetSearchLimit).
  int limit() const { return limit_; }
  // One natal offset; false once every offset was scored.
  bool step();
  bool finished() const;
  int progressPercent() const;

  double score(double N, double S);
  // The successive record holders, newest first; zeros with no events, and the solar offset
  // of every entry equal to its natal one without natal-solar events.
  std::array<RatedOffsets, 5> ratings() const;
  // The best pair of the band beyond the range when it scores higher than every pair within
  // the range (both scored on the band's tables); nothing without band tables.
  std::optional<RatedOffsets> betterOutside() const;

 private:
  void rangeStep();
  void bandStep();
  double equatorialPart(double N);
  double natalSolarPart(double N, double S);
  void shiftCusps(double N);

  const ArcTableSet* tables_;  // the range's, then the band's
  const ArcTableSet* band_;
  int E_, M_;
  SearchChart chart_;
  int limit_;
  int n_;
  int bandN_;  // the natal index of the band's walk, from -(L + band) to L + band
  RatedOffsets bestInside_{}, bestOutside_{};
  bool insideScored_ = false, outsideScored_ = false;
  double record_ = 0;
  int frontIndex_ = -10000;
  std::array<RatedOffsets, 5> best_{};
  // Per natal offset: the equatorial part and the shifted cusps with the body strengths.
  std::optional<double> equatorialCache_;
  double cachedN_ = 0, cuspsN_ = 0;
  bool cuspsFresh_ = false;
  RectificationCusps cusps_{};
  BodyValues<double> strength_;
};

// "1 - 123456": a variant of the results list.
std::string RatingItemText(int item, double score);
// "+1,2° RAMC", "-0,3° RAMC", "0,0° RAMC" from tenths of a degree.
std::string OffsetTenthsText(int tenths);

}  // namespace vm
