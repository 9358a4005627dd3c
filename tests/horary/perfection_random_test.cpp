// The perfection searches from random moments against the library's own walk
// (libraryapproach.h): every pair of the ten planets within a few degrees of an aspect by
// longitude or by antiscia, or of a parallel, searched forward when it closes in and back
// when it moves apart. The verdict must be the library's and every moment told, of the
// exact aspect, of the end of the approach or of a station, within a minute of it.
#include "horary/aspectwords.h"
#include "horary/perfection.h"
#include "tests/horary/randomchartfixture.h"
#include "tests/horary/libraryapproach.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace vm::horary {
namespace {

using fixture::Utf8;
using library::Measure;
using library::Verdict;

using library::SpanHours;
using library::WithinAMinute;

constexpr int kRows[] = {1, 2, 5, 6, 7, 8, 9, 10, 11, 12};
constexpr const char* kMeasureNames[] = {"longitude", "antiscia", "declination"};

struct Tally {
  int searches = 0, refranations = 0, wrongVerdicts = 0, wrongMoments = 0, wrongRefranationMoments = 0;
};

class PerfectionAtRandomMoments : public fixture::RandomHoraryChartFixture {
 protected:
  // Checks the program's text for one pair against the library's verdict; false when they
  // differ, with what differs in `why`.
  bool agrees(const std::string& t, const Verdict& truth, bool outcome, int a, int b, int dir, double jd0,
              Tally& tally, std::string& why) {
    const bool refranation = t.starts_with("\r\nРефранация: \r\n");
    if (truth.kind == Verdict::Kind::Perfects) {
      const double told = SpanHours(t, dir > 0 ? "станет точным через " : "был точным ");
      if (refranation || outcome || told < 0) {
        ++tally.wrongVerdicts;
        why = "the library perfects after " + std::to_string(truth.hours) + " h";
        return false;
      }
      if (!WithinAMinute(told, truth.hours)) {
        ++tally.wrongMoments;
        why = "exact after " + std::to_string(truth.hours) + " h by the library";
        return false;
      }
      return true;
    }
    ++tally.refranations;
    if (!refranation || !outcome) {
      ++tally.wrongVerdicts;
      why = "the library stops closing in after " + std::to_string(truth.hours) + " h";
      return false;
    }
    const double apart = SpanHours(t, dir > 0 ? "расходящимся через " : "расходящимся ");
    if (apart >= 0 && !WithinAMinute(apart, truth.hours)) {
      ++tally.wrongRefranationMoments;
      why = "stops closing in after " + std::to_string(truth.hours) + " h by the library";
      return false;
    }
    for (int row : {a, b}) {
      if (t.find(Utf8(RowName(row)) + (dir > 0 ? " изменит" : " изменил")) == std::string::npos) continue;
      const double station = library::StationHours(jd0, row, dir, static_cast<int>(truth.hours / 24) + 2);
      if (!WithinAMinute(SpanHours(t, dir > 0 ? "движения через " : "движения "), station)) {
        ++tally.wrongRefranationMoments;
        why = "the library's station after " + std::to_string(station) + " h";
        return false;
      }
    }
    return true;
  }

  HoraryOptions options_;
  PerfectionOutcomes outcomes_;
  std::string when_;  // the chart moment, for the failures
};

TEST_F(PerfectionAtRandomMoments, VerdictsAndMomentsAreTheLibrarys) {
  std::mt19937 rng(93);
  Tally tally[3];
  int pastTheEquator = 0;  // parallels decided after the second body crossed the equator
  std::vector<std::string> failures;
  for (int chart = 0; chart < 24; ++chart) {
    const double jd0 = openRandomChart(rng, when_);
    // Every pair in both orders: by declination the second body crossing the equator first
    // is a case of its own.
    for (int i = 0; i < 10; ++i)
      for (int j = 0; j < 10; ++j)
        for (Measure measure : {Measure::Longitude, Measure::Antiscia, Measure::Declination}) {
          const int a = kRows[i], b = kRows[j];
          const bool declination = measure == Measure::Declination;
          if (i == j || (i > j && !declination)) continue;
          for (int angle : {0, 60, 90, 120, 180}) {
            if (declination && angle != 0) break;
            // The place at the angle nearer exactness, and the sides of the equator now.
            const library::Pair plus(a, b, angle, measure, 1), minus(a, b, angle, measure, -1);
            const double sa = plus.declination(jd0, a) < 0 ? -1 : 1, sb = plus.declination(jd0, b) < 0 ? -1 : 1;
            const bool usePlus = std::fabs(plus.at(jd0, sa, sb).deviation) <= std::fabs(minus.at(jd0, sa, sb).deviation);
            const library::Pair& pair = usePlus ? plus : minus;
            const auto now = pair.at(jd0, sa, sb);
            if (std::fabs(now.deviation) > (declination ? 1.5 : 8) || std::fabs(now.rate) < 1e-4) continue;
            const int dir = now.deviation * now.rate < 0 ? 1 : -1;
            const bool moon = a == library::kMoon || b == library::kMoon;
            const library::Pair& otherPlace = usePlus ? minus : plus;
            const bool twoPlaces = !declination && angle != 0 && angle != 180;
            const Verdict truth =
                library::Walk(pair, twoPlaces ? &otherPlace : nullptr, jd0, dir, moon ? 1 : 4, kMaxSearchDays);
            if (truth.kind == Verdict::Kind::Nothing) continue;
            const int m = static_cast<int>(measure);
            ++tally[m].searches;
            const std::string t =
                Utf8(declination ? ParallelPerfectionText(context(), a, b, dir, outcomes_)
                                 : PerfectionText(context(), a, b, angle, dir, measure == Measure::Longitude ? 1 : -1,
                                                  options_, outcomes_));
            const bool outcome = declination ? outcomes_.parallel : outcomes_.longitude;
            std::string why;
            if (!agrees(t, truth, outcome, a, b, dir, jd0, tally[m], why) && failures.size() < 20)
              failures.push_back(when_ + " " + Utf8(RowName(a)) + "-" + Utf8(RowName(b)) + " " +
                                 kMeasureNames[m] + " " + std::to_string(angle) + (dir > 0 ? " ahead: " : " behind: ") +
                                 why + "; the program: " + t);
            const double at = jd0 + dir * truth.hours / 24;
            if (declination && pair.declination(at, b) * sb < 0 && pair.declination(at, a) * sa > 0) ++pastTheEquator;
          }
        }
  }
  for (int m = 0; m < 3; ++m) {
    std::printf(
        "%s: %d searches, %d refranations by the library; %d verdicts differ, %d exact moments and %d "
        "refranation moments more than a minute off\n",
        kMeasureNames[m], tally[m].searches, tally[m].refranations, tally[m].wrongVerdicts,
        tally[m].wrongMoments, tally[m].wrongRefranationMoments);
    EXPECT_GT(tally[m].searches, 50);
    EXPECT_GT(tally[m].refranations, 0);
    EXPECT_EQ(tally[m].wrongVerdicts + tally[m].wrongMoments + tally[m].wrongRefranationMoments, 0);
  }
  std::printf("parallels decided after the second body crossed the equator: %d\n", pastTheEquator);
  EXPECT_GT(pastTheEquator, 0);
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace vm::horary
