// The frustration search from random moments against the library's own walk
// (libraryapproach.h): the slower significator's contacts with a slower third planet, one a
// day (the earliest), from the chart moment until the significators' aspect perfects or
// they stop closing in, each measure (longitude, antiscia, declination) by its own
// deviation. Every kind of third-planet aspect and parallel is ticked, so the library's
// walk needs no malefics.
#include "horary/aspectwords.h"
#include "horary/frustration.h"
#include "horary/perfection.h"
#include "tests/horary/randomchartfixture.h"
#include "tests/horary/libraryapproach.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace vm::horary {
namespace {

using fixture::Utf8;
using library::Measure;
using library::Verdict;

// Ten random charts are searched in three measures, pair by pair, and each search is worked out
// twice. library::Walk finds when the pair's approach ends and libraryContacts gathers the
// contacts before that end; the program's own text is then read back into hours by spans and
// compared one by one. The perfection call has to come before the frustration call for the same
// pair, because outcomes_ is shared by all searches. Differences are tallied and told after the
// loops, so one bad pair doesn't hide the others. Rows 3 and 4, the nodes, are left out: BodyOfRow
// has no body for them.
constexpr int kRows[] = {1, 2, 5, 6, 7, 8, 9, 10, 11, 12};
// Indexed by the Measure value cast to int, so the order has to follow that enum.
constexpr const char* kMeasureNames[] = {"longitude", "antiscia", "declination"};

// Every span told after "через ", in hours, in order.
std::vector<double> spans(const std::string& text) {
  // Days and hours may be absent but minutes may not, so a "через" without minutes is passed over.
  // "через 2 дня 3 часа 30 минут" gives 48 + 3 + 0.5 = 51.5.
  static const std::regex span(
      "через (?:(\\d+) (?:день|дня|дней) )?(?:(\\d+) (?:час|часа|часов) )?(\\d+) (?:минута|минуты|минут|минуту)");
  std::vector<double> v;
  for (std::sregex_iterator it(text.begin(), text.end(), span), end; it != end; ++it) {
    // An absent group counts as 0; std::stod would throw on its empty string.
    auto n = [&](int i) { return (*it)[i].matched ? std::stod((*it)[i].str()) : 0.0; };
    v.push_back(24 * n(1) + n(2) + n(3) / 60.0);
  }
  return v;
}

class FrustrationAgainstLibrary : public fixture::RandomHoraryChartFixture {
 protected:
  // The library's frustration moments (hours from jd0) of slow S by the third planets `thirds`
  // before `endHours`: the earliest contact of each day.
  static std::vector<double> libraryContacts(int S, const std::vector<int>& thirds, Measure measure, double jd0,
                                             double endHours, double stepHours) {
    std::vector<double> found;
    // A day that begins before the end is walked whole, so a contact may fall past the end. With
    // endHours 30 the second day can yield 24 + 8 = 32, which the check after the loops drops, as
    // it drops the 1e9 of a day without contacts.
    for (int k = 0; k * 24 < endHours; ++k) {
      double earliest = 1e9;
      for (int q : thirds)
        for (int A : {0, 60, 90, 120, 180}) {
          // Declination compares distances from the equator and ignores the angle, so further
          // angles would only repeat the same contact.
          if (measure == Measure::Declination && A != 0) break;
          for (int side : {1, -1}) {
            // At 0° and 180° both sides are the same place; the other angles have two.
            if (side < 0 && (A == 0 || A == 180)) break;
            // Turns of the rate don't end this walk: a third planet's contact counts even if the
            // pair first draws apart within the day.
            const Verdict v =
                library::Walk(library::Pair(S, q, A, measure, side), nullptr, jd0 + k, 1, stepHours, 1, false);
            if (v.kind == Verdict::Kind::Perfects) earliest = std::min(earliest, 24 * k + v.hours);
          }
        }
      if (earliest < endHours) found.push_back(earliest);
    }
    return found;
  }

  HoraryOptions options_;
  PerfectionOutcomes outcomes_;
  std::string when_;
};

TEST_F(FrustrationAgainstLibrary, EveryContactBeforeTheEndIsTheLibrarys) {
  for (int box : {1, 2, 3, 4, 5, 6, 28, 29, 30, 31}) options_.set(box, true);
  std::mt19937 rng(930);
  int searches[3] = {}, wrong[3] = {}, contacts[3] = {};
  std::vector<std::string> failures;
  for (int chart = 0; chart < 10; ++chart) {
    const double jd0 = openRandomChart(rng, when_);
    for (Measure measure : {Measure::Longitude, Measure::Antiscia, Measure::Declination}) {
      const bool declination = measure == Measure::Declination;
      // The size of the rate, so a retrograde body is ranked by its pace and not by its direction.
      auto speed = [&](int row) { return std::fabs(library::Place(jd0, row, declination).speed); };
      for (int i = 0; i < 10; ++i)
        for (int j = i + 1; j < 10; ++j)
          for (int angle : {0, 60, 90, 120, 180}) {
            if (declination && angle != 0) break;
            const int a = kRows[i], b = kRows[j];
            const int F = speed(a) > speed(b) ? a : b, S = F == a ? b : a;
            if (std::fabs(speed(a) - speed(b)) < 0.01 * speed(F)) continue;  // too near to tell fast from slow
            const library::Pair plus(F, S, angle, measure, 1), minus(F, S, angle, measure, -1);
            const double sf = plus.declination(jd0, F) < 0 ? -1 : 1, ss = plus.declination(jd0, S) < 0 ? -1 : 1;
            // The nearer of the angle's two places is followed. For a sextile with F at 10° and S
            // at 75° the deviations are 10 - 75 + 60 = -5 and 10 - 75 - 60 = -125, so plus is
            // taken.
            const bool usePlus = std::fabs(plus.at(jd0, sf, ss).deviation) <= std::fabs(minus.at(jd0, sf, ss).deviation);
            const library::Pair& pair = usePlus ? plus : minus;
            const auto now = pair.at(jd0, sf, ss);
            // Closing in means deviation and rate have opposite signs: -5° at +0.5° a day passes.
            // The negated test also turns away a pair that is exact or standing still.
            if (std::fabs(now.deviation) > (declination ? 3 : 8) || !(now.deviation * now.rate < 0)) continue;
            const bool moon = a == library::kMoon || b == library::kMoon;
            const library::Pair& otherPlace = usePlus ? minus : plus;
            const bool twoPlaces = !declination && angle != 0 && angle != 180;
            // The slow declinations meet third planets seldom: they are followed longer.
            const Verdict end =
                library::Walk(pair, twoPlaces ? &otherPlace : nullptr, jd0, 1, moon ? 1 : 4, declination ? 40 : 20);
            // Without an end inside the span there is no limit up to which contacts could be
            // compared.
            if (end.kind == Verdict::Kind::Nothing) continue;
            std::vector<int> thirds;
            bool unclear = false;
            for (int q : kRows) {
              if (q == F || q == S) continue;
              // One planet too close to S in speed drops the whole search, since whether its
              // contacts count can't be decided.
              if (std::fabs(speed(q) - speed(S)) < 0.01 * speed(S)) unclear = true;
              if (speed(q) < speed(S)) thirds.push_back(q);
            }
            if (unclear) continue;
            // By declination the Moon can be slower than S, near her greatest distance from the
            // equator, so she may be among the thirds and then needs the hourly step.
            const bool moonAmong = moon || std::find(thirds.begin(), thirds.end(), library::kMoon) != thirds.end();
            const std::vector<double> truth = libraryContacts(S, thirds, measure, jd0, end.hours, moonAmong ? 1 : 4);
            const int m = static_cast<int>(measure);
            ++searches[m];
            contacts[m] += static_cast<int>(truth.size());
            std::string t;
            if (declination) {
              // Run for its outcome, which the frustration text takes next; the text it returns
              // isn't used.
              ParallelPerfectionText(context(), a, b, 1, outcomes_);
              t = Utf8(ParallelFrustrationText(context(), a, b, options_, outcomes_.parallel));
            } else {
              const int mode = measure == Measure::Longitude ? 1 : -1;
              PerfectionText(context(), a, b, angle, 1, mode, options_, outcomes_);
              t = Utf8(FrustrationText(context(), a, b, angle, mode, options_, outcomes_.longitude));
            }
            const std::vector<double> told = spans(t);
            // A differing count fails at once; otherwise the spans are paired in order of time,
            // each within WithinAMinute's 62 seconds.
            bool same = told.size() == truth.size();
            for (size_t k = 0; same && k < told.size(); ++k)
              same = library::WithinAMinute(told[k], truth[k]);
            if (same) continue;
            ++wrong[m];
            // Only the reports are capped; wrong goes on counting.
            if (failures.size() < 12) {
              std::string expected;
              for (double h : truth) expected += std::to_string(h) + " h; ";
              failures.push_back(when_ + " " + Utf8(RowName(a)) + "-" + Utf8(RowName(b)) + " " + kMeasureNames[m] +
                                 " " + std::to_string(angle) + ": the library's contacts " + expected +
                                 "the end after " + std::to_string(end.hours) + " h; the program: " + t);
            }
          }
    }
  }
  for (int m = 0; m < 3; ++m) {
    std::printf("%s: %d frustration searches, %d contacts by the library, %d searches differ\n", kMeasureNames[m],
                searches[m], contacts[m], wrong[m]);
    // Guards against passing with nothing compared, should the filters above let too few pairs
    // through.
    EXPECT_GT(searches[m], 10);
    EXPECT_GT(contacts[m], m == 2 ? 0 : 5);
    EXPECT_EQ(wrong[m], 0);
  }
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace vm::horary
