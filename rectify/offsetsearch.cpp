/*
 * Scores pairs of natal and solar offsets against the arcs of events and keeps the pairs that fit
 * best. The loaders fill an ArcTableSet, whose rows end at the first 1000.0 cell. Repeated step()
 * calls then walk the natal offsets, first over the range and next, if band tables were given,
 * over the wider band, trying 99 solar offsets at each. score() adds an equatorial part, cached
 * per natal offset, to a natal-solar part that recomputes the cusps only when a cusp arc needs
 * them. betterOutside() has an answer only after the whole walk.
 */
#include "rectify/offsetsearch.h"

#include "core/chartsex.h"
#include "core/houses.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/timebase.h"
#include "rectify/arctables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vm {

namespace {


// Cuts toward zero, so 1.27 gives 1.2 and -1.27 gives -1.2. The product with 0.1 is inexact, which
// is why limits such as 1.00001 are used in the comparisons below.
double cutToTenth(double a) { return std::trunc(a * 10) * 0.1; }
double toHalfDegree(double a) { return std::nearbyint(a * 2) / 2; }

// Scores the cells of a row from `first` until the first empty cell.
template <typename F>
void forEachArc(const ArcTableSet::Row& row, int first, F f) {
  for (int c = first; c < kArcTableCells; ++c) {
    if (row[c] == kEmptyArcCell) return;
    if (row[c] < kEmptyArcCell) f(row[c]);
  }
}

}  // namespace

ArcTableSet::ArcTableSet() {
  for (auto& table : tables)
    for (auto& row : table) row.fill(kEmptyArcCell);
}

ArcTableSet::Row ArcTableRowOfLines(const std::vector<std::string>& lines) {
  ArcTableSet::Row row;
  row.fill(kEmptyArcCell);
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t cell = std::min(i, static_cast<size_t>(kArcTableCells - 1));
    char* end = nullptr;
    const double v = std::strtod(lines[i].c_str(), &end);
    // Text that is no number becomes 0, which is scored as an arc of 0; it does not end the row as
    // 1000.0 would.
    row[cell] = end != lines[i].c_str() && std::isfinite(v) ? v : 0;
  }
  return row;
}

namespace {

template <class NameOf>
std::optional<ArcTableSet> loadTables(int E, int M, NameOf nameOf, std::string& missingFile) {
  ArcTableSet set;
  E = std::min(E, kArcTableRows);
  M = std::min(M, kArcTableRows);
  for (int k = 1; k <= 7; ++k) {
    const int rows = k <= 2 ? E : M;
    for (int i = 1; i <= rows; ++i) {
      const auto lines = ReadLines(ProgramFolder::path(nameOf(k, i)));
      if (!lines) {
        missingFile = nameOf(k, i);
        return std::nullopt;
      }
      set.tables[k][i - 1] = ArcTableRowOfLines(*lines);
    }
  }
  return set;
}

}  // namespace

std::optional<ArcTableSet> LoadArcTables(int E, int M, std::string& missingFile) {
  return loadTables(E, M, ArcTableName, missingFile);
}

std::optional<ArcTableSet> LoadBandArcTables(int E, int M) {
  std::string missing;
  return loadTables(E, M, BandArcTableName, missing);
}

double EquatorialEventPenalty(int kind, ChartSex sex) {
  switch (kind) {
    case 1:
    case 6:
    case 9:
    case 10:
    case 13: return -10;
    case 3: return sex == ChartSex::Female ? -10 : -5;
    case 2:
    case 4:
    case 5:
    case 7:
    case 8:
    case 11:
    case 12:
    case 14:
    case 18:
    case 19:
      return -7;
    case 15:
    case 16:
    case 17: return -4;
    default: return 0;  // "Прерывание беременности" and unknown kinds: no penalty
  }
}

double NatalSolarEventPenalty(int kind, ChartSex sex) {
  switch (kind) {
    case 1:
    case 5:
    case 6:
    case 14:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 25:
    case 26:
    case 28:
    case 29:
    case 32:
    case 33:
    case 34:
      return -10;
    case 2:
    case 3:
    case 4:
    case 11:
    case 12:
    case 22:
    case 23:
    case 24:
    case 27:
    case 30:
    case 31:
    case 35:
      return -6;
    case 7:
    case 8:
    case 9:
    case 13:
    case 15:
    case 36:
    case 37:
    case 38:
    case 39:
    case 40:
      return -3;
    case 10: return sex == ChartSex::Female ? -10 : -7;
    default: return 0;  // the journeys and the move (41..43) and unknown kinds: no penalty
  }
}

double NatalSolarEventWeight(int kind, ChartSex sex) {
  const double penalty = NatalSolarEventPenalty(kind, sex);
  // The journeys and the move weigh as the lightest events when their arcs match.
  if (penalty == 0 && kind >= 41 && kind <= 43) return 0.3;
  // A penalty of -6 gives a weight of 0.6. An unknown kind weighs 0, so its arcs add nothing
  // whether they match or not.
  return -penalty / 10;
}

int OffsetSearchLimit(int uncertainty) {
  // U = 15 gives 150 / 4 + 50 = 87.5, cut to 87, so offsets run from -8.7 to 8.7 degrees. From 30
  // minutes on the limit stays at 125.
  return static_cast<int>(std::trunc(std::clamp(uncertainty, 0, 30) * 10 / 4.0 + 50));
}

// Keeps pointers to both table sets, so they must outlive the search. The two indices start one
// before their first offset because each step increments before it scores.
OffsetSearch::OffsetSearch(const ArcTableSet& tables, int E, int M, const SearchChart& chart,
                           int uncertainty, const ArcTableSet* bandTables)
    : tables_(&tables),
      band_(bandTables),
      E_(std::clamp(E, 0, kArcTableRows)),
      M_(std::clamp(M, 0, kArcTableRows)),
      chart_(chart),
      limit_(OffsetSearchLimit(uncertainty)),
      n_(-limit_ - 1),
      bandN_(-limit_ - kBandTenths - 1) {
  chart_.system = CuspSystemAtLatitude(chart_.system, chart_.birthPlace.latitude(), chart_.T, chart_.polarSystem);
}

bool OffsetSearch::finished() const {
  return n_ >= limit_ && (!band_ || bandN_ >= limit_ + kBandTenths);
}

int OffsetSearch::progressPercent() const {
  if (!band_) return static_cast<int>(std::trunc((n_ + limit_) / (2.0 * limit_) * 100));
  const int range = 2 * limit_, wide = 2 * (limit_ + kBandTenths);
  // The band's index starts one below its first offset; the max keeps that from taking a step off
  // the count while the range is still being walked.
  const int done = (n_ + limit_) + std::max(0, bandN_ + limit_ + kBandTenths);
  return static_cast<int>(std::trunc(done * 100.0 / (range + wide)));
}

void OffsetSearch::shiftCusps(double N) {
  const ChartObliquity ob(chart_.T);
  // Six cusps are computed for the shifted ARMC and the other six are their opposites. The
  // strengths depend on the cusps, so both are renewed together.
  for (int c = 1; c <= 6; ++c) {
    cusps_[c] = HouseCusp(ob, chart_.birthPlace, c, chart_.armc + N, chart_.system);
    cusps_[c + 6] = Norm360(cusps_[c] + 180);
  }
  for (BodyIndex b : body::Planets()) strength_[b] = RectificationStrength(chart_.bodies, b, cusps_, chart_.T);
  cuspsFresh_ = true;
  cuspsN_ = N;
}

double OffsetSearch::equatorialPart(double N) {
  const ArcTableSet& t = *tables_;
  double part = 0;
  for (int i = 0; i < E_; ++i) {
    const int kind = static_cast<int>(std::trunc(t.tables[1][i][0]));
    double best = 0;
    // Cell 0 holds the event kind, so the arcs start at cell 1. The second test overrides the
    // first: a distance of 0.3 scores 16 - 2.4 = 13.6, one of 0.8 scores 8 - 3.2 = 4.8.
    forEachArc(t.tables[1][i], 1, [&](double a) {
      const double d = std::fabs(cutToTenth(a) - N);
      double v = 0;
      if (d <= 1.00001) v = 8 - 4 * d;
      if (d <= 0.500001) v = 16 - 8 * d;
      if (v > best) best = v;
    });
    // Table 2 is a weaker fallback, read only when no arc of table 1 lies within a degree: here a
    // distance of 0.3 scores 2.8.
    if (best == 0)
      forEachArc(t.tables[2][i], 0, [&](double a) {
        const double d = std::fabs(cutToTenth(a) - N);
        double v = 0;
        if (d <= 1.00001) v = 1 - d;
        if (d <= 0.500001) v = 4 - 4 * d;
        if (v > best) best = v;
      });
    if (best == 0) best = EquatorialEventPenalty(kind, chart_.sex);
    // The tiny deduction decides between otherwise equal offsets in favour of the one nearer zero.
    part += best - std::fabs(N) * 0.0001;
  }
  return part;
}

double OffsetSearch::natalSolarPart(double N, double S) {
  const ArcTableSet& t = *tables_;
  // The cusps depend on N alone, so they stay valid while only S changes.
  if (cuspsN_ != N) cuspsFresh_ = false;
  double part = 0;
  auto close = [](double d) {
    double v = 0;
    if (d < 5.500001) v = 3 - 3 * d / 5.5;
    // Overrides the line above within 3 degrees: a distance of 2 scores 5.6, one of 3 scores 5.4,
    // while one of 4 drops to about 0.82.
    if (d <= 3.00001) v = 6 - 6 * d / 30;
    return v;
  };
  for (int i = 0; i < M_; ++i) {
    const int kind = static_cast<int>(std::trunc(t.tables[3][i][0]));
    double best = 0;
    auto take = [&](double v) {
      if (v > best) best = v;
    };
    forEachArc(t.tables[3][i], 1, [&](double a) { take(close(std::fabs(cutToTenth(a) - N))); });
    // 5.4 is the score at exactly 3 degrees, so each further table is tried only while no arc has
    // matched that closely.
    if (best < 5.4)
      forEachArc(t.tables[5][i], 0, [&](double a) { take(close(std::fabs(toHalfDegree(a) - S))); });
    if (best < 5.4) {
      const ArcTableSet::Row& row = t.tables[6][i];
      // Table 6 packs its arcs in groups of five cells: cusp, planet, arc, and two houses. A row
      // holds at most six groups and ends at the first one with an empty cusp or arc.
      for (int c = 0; c + 4 < kArcTableCells; c += 5) {
        if (row[c] >= kEmptyArcCell || row[c + 2] >= kEmptyArcCell) break;
        const int cusp = static_cast<int>(row[c]);
        const BodyIndex planet(static_cast<int>(row[c + 1]));  // the table keeps the BodyIndex
        const int A = static_cast<int>(row[c + 3]), B = static_cast<int>(row[c + 4]);
        const double d = std::fabs(toHalfDegree(row[c + 2]) - S);
        if (d >= 5.5 || !body::IsPlanet(planet)) continue;
        // Done only once an arc lies near S, so offsets without such an arc skip the cusp
        // computation.
        if (!cuspsFresh_) shiftCusps(N);
        auto sig = [&](int h) { return RectificationSignifiesHouse(chart_.bodies, h, planet, cusps_); };
        double v;
        // The arc counts in full when the planet is strong or signifies one of the three houses.
        // Otherwise it gets the weak score, 0.4 at 3 degrees.
        if (strength_[planet] >= 4.5 || sig(A) || sig(B) || sig(cusp)) {
          v = 3 - 3 * d / 5.5;
          if (d <= 3) v = 6 - 6 * d / 30;
        } else {
          v = 0.5 - d / 30;
        }
        take(v);
      }
    }
    if (best < 5.4) {
      forEachArc(t.tables[4][i], 0, [&](double a) {
        const double d = std::fabs(cutToTenth(a) - N);
        if (d < 5.500001) take(0.5 - d / 30);
      });
      forEachArc(t.tables[7][i], 0, [&](double a) {
        const double d = std::fabs(toHalfDegree(a) - S);
        if (d < 5.500001) take(0.5 - d / 30);
      });
    }
    const double weight = NatalSolarEventWeight(kind, chart_.sex);
    if (best == 0) best = NatalSolarEventPenalty(kind, chart_.sex);
    // The weight scales penalties too: a kind with penalty -6 and no match adds 0.6 * -6 = -3.6.
    // The small terms prefer offsets near zero and near each other.
    part += weight * best - std::fabs(N) * 0.0001 - std::fabs(N - S) * 0.001;
  }
  return part;
}

double OffsetSearch::score(double N, double S) {
  // The equatorial part does not depend on S, so one value serves all solar offsets of a natal
  // step. The steps also reset it, because a change of tables would not show in N.
  if (!equatorialCache_ || cachedN_ != N) {
    equatorialCache_ = equatorialPart(N);
    cachedN_ = N;
  }
  return *equatorialCache_ + natalSolarPart(N, S);
}

bool OffsetSearch::step() {
  if (finished()) return false;
  if (n_ < limit_) rangeStep();
  else bandStep();
  return !finished();
}

void OffsetSearch::rangeStep() {
  ++n_;
  equatorialCache_.reset();
  cuspsFresh_ = false;
  const double N = n_ / 10.0;
  // Centres the solar offsets on the natal one: n_ = 12 gives N = 1.2 and centre 2, so S runs from
  // -23.5 to 25.5.
  const int centre = static_cast<int>(std::trunc(n_ / 5.0));
  for (int k = centre - kSolarOffsetHalfWindow; k <= centre + kSolarOffsetHalfWindow; ++k) {
    const double S = k / 2.0;
    const double s = score(N, S);
    // The record starts at 0, so a pair with a negative score never enters the list. On a tie the
    // later pair wins.
    if (s >= record_) {
      record_ = s;
      // Only the first record at a new natal offset pushes the older ones down; later ones at the
      // same offset replace the front. The entries thus come from different natal offsets.
      if (n_ != frontIndex_) {
        for (int j = 4; j > 0; --j) best_[j] = best_[j - 1];
        frontIndex_ = n_;
      }
      best_[0] = {s, N, S};
    }
  }
}

// One natal offset of the widened walk on the band's tables: the best pair within the range
// and the best beyond it are kept apart (on a tie the first found, nearer the range's start).
void OffsetSearch::bandStep() {
  ++bandN_;
  // From here on score() reads the band's tables, so the caches filled from the range's tables
  // must go.
  tables_ = band_;
  equatorialCache_.reset();
  cuspsFresh_ = false;
  const double N = bandN_ / 10.0;
  const bool inside = std::abs(bandN_) <= limit_;
  RatedOffsets& best = inside ? bestInside_ : bestOutside_;
  bool& scored = inside ? insideScored_ : outsideScored_;
  const int centre = static_cast<int>(std::trunc(bandN_ / 5.0));
  for (int k = centre - kSolarOffsetHalfWindow; k <= centre + kSolarOffsetHalfWindow; ++k) {
    const double S = k / 2.0;
    const double s = score(N, S);
    // The flag lets the first pair in even when its score is negative, unlike the record of the
    // range walk.
    if (!scored || s > best.score) best = {s, N, S};
    scored = true;
  }
  equatorialCache_.reset();
  cuspsFresh_ = false;
}

std::optional<RatedOffsets> OffsetSearch::betterOutside() const {
  if (!band_ || !finished() || (E_ == 0 && M_ == 0)) return std::nullopt;
  // Only an acceptable score counts, as in the ratings.
  if (!outsideScored_ || bestOutside_.score <= 0) return std::nullopt;
  // A tie goes to the range: the outside pair must score strictly higher.
  if (insideScored_ && bestOutside_.score <= bestInside_.score) return std::nullopt;
  RatedOffsets r = bestOutside_;
  if (M_ == 0) r.solar = r.natal;
  return r;
}

std::array<RatedOffsets, 5> OffsetSearch::ratings() const {
  std::array<RatedOffsets, 5> r = best_;
  // With no events every pair scores 0, which passes the record test, so the walk leaves
  // meaningless offsets that are cleared here.
  if (E_ == 0 && M_ == 0) r = {};
  if (M_ == 0)
    for (auto& e : r) e.solar = e.natal;
  return r;
}

std::string RatingItemText(int item, double score) {
  // The score is cut to four decimals and shown without a point: 12.34567 becomes 123456.
  return std::to_string(item) + " - " +
         std::to_string(static_cast<long long>(std::trunc(score * 10000)));
}

std::string OffsetTenthsText(int tenths) {
  std::string digits = std::to_string(std::abs(tenths));
  // A single digit needs a leading zero for the split before the last digit: 3 becomes "03" and
  // then "0,3", while 125 becomes "12,5".
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  std::string text = digits.substr(0, digits.size() - 1) + "," + digits.back() + "\xB0 RAMC";
  if (tenths >= 1) return "+" + text;
  if (tenths < 0) return "-" + text;
  return text;
}

}  // namespace vm
