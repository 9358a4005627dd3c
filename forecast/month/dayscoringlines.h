#pragma once
// The lines of one month page read for the day-theme scoring: every transit, slow-transit
// and arc line parsed once into the points, aspect and markers that the scoring rules ask
// about, and the questions themselves for one scored day.
#include "core/points.h"
#include "forecast/month/savedmonth.h"
#include "core/bodyvalues.h"

#include <array>
#include <string>
#include <vector>

namespace vm {

// A transit line as the scoring reads it.
struct ScoredTransitLine {
  BodyIndex from = NoBody;  // the body of the first character
  BodyIndex to = NoBody;    // the body of the third character
  ObjectCode cusp;          // the cusp (13..24) whose label starts at the third character, 0 none
  int angle = -1;          // 0, 30, 45, 60, 90 or 150 by the aspect glyph; -1 none
  bool exact = false;      // "0]": exact within the day
  bool nearExact = false;  // "1]": exact within a day and a half
  bool station = false;    // "R]" or "D]": a station in orb of the conjunction
  bool lasting = false;    // ends with "$": an aspect lasting weeks
};

// An arc line (natal or solar) of the days around the scored day.
struct ScoredArcLine {
  int house = 0;        // HouseOfText
  BodyIndex point = NoBody;  // the body of the line
  char mark = ' ';      // '*' significant, '.' not, ':' or other
  bool dollar = false;  // holds "$"
  int taggedDay = 0;    // dd of a neighbour-month line tagged "(dd.mm", 0 for the month's own
};

ScoredTransitLine ParseScoredTransitLine(const std::string& line);
ScoredArcLine ParseScoredArcLine(const std::string& line);

// The month as the scoring reads it: the planets' houses, the slow transits and the day
// lists. Built once per month.
struct ScoredMonthLines {
  BodyValues<std::array<bool, 13>> inHouse;              // [p][h]: body p (Sun .. Pluto) stands in house h
  std::vector<ScoredTransitLine> slow;                   // TRAD
  std::vector<std::vector<ScoredTransitLine>> transits;  // per day, to the first empty line
  std::vector<std::vector<ScoredArcLine>> arcs;          // per day: natal then solar arc lines
};
ScoredMonthLines ReadScoredMonthLines(const SavedMonth& month);

// The month-wide values a day's rules need.
struct DayScoringContext {
  int daysInMonth = 30;
  int previousMonthDays = 31;
  bool female = false;  // a woman's chart
};

// The questions of the rules over one day.
class DayLineQuestions {
 public:
  DayLineQuestions(const ScoredMonthLines& lines, const DayScoringContext& context, int day);

  // The body p (Sun .. Pluto) stands in house h of the natal chart.
  bool in(BodyIndex p, int h) const;
  // Conjunction of a to the natal body b, or to the cusp of a cusp code (13..24), among the
  // day's and the slow transits.
  bool conjunction(BodyIndex a, BodyIndex b) const;
  bool conjunction(BodyIndex a, ObjectCode cusp) const;
  // Aspect of a to its own natal place among the day's and the slow transits; the filtered
  // form skips the lasting lines of Mercury, Venus and Mars.
  bool selfAspect(BodyIndex a, int angle) const;
  bool selfAspectFiltered(BodyIndex a, int angle) const;
  // Marked conjunction of a to b: the day's lines, and for a other than the Moon also
  // those of the days before and after.
  bool conjunctionMarked(BodyIndex a, BodyIndex b) const;
  // Aspect (not a conjunction) of a to b exact today or within a day and a half.
  bool aspectMarked(BodyIndex a, BodyIndex b, int angle) const;
  bool selfAspectMarked(BodyIndex a, int angle) const;
  // Arc of point p to house h within three days, significant ('*') or not ('.'); the last
  // matching line decides, true when its "$" is what the variant asks for.
  bool arc(int h, BodyIndex p, char mark, bool dollar) const;

 private:
  const ScoredMonthLines& lines_;
  DayScoringContext context_;
  int day_;
  std::vector<const ScoredArcLine*> gathered_;
  template <typename F>
  bool anyDayOrSlow(F&& f) const;
};

}  // namespace vm
