// Every reader of a body's place that can meet a point the ephemeris library cannot give:
// Chiron of a chart born in the year 500 (the library refuses it before 675) is in no table
// line, selection, rule, forecast line or page cell; Chiron of a chart born in 1900 is. (The
// wheel, the aspects, the planet table and the synastry's mutual aspects are pinned where they
// are built.)
#include "chart/archiveselection.h"
#include "chart/pointtables.h"
#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "core/bodies.h"
#include "core/timebase.h"
#include "forecast/daily/dailyrun.h"
#include "forecast/daily/daysignificance.h"
#include "forecast/daily/daytransits.h"
#include "forecast/longterm/longtermpagewriter.h"
#include "forecast/longterm/longtermrun.h"
#include "forecast/longterm/slowtransitscan.h"
#include "forecast/month/electioncalendar.h"
#include "forecast/month/monthchart.h"
#include "forecast/month/monthday.h"
#include "horary/objectfields.h"
#include "horary/thematicchart.h"
#include "interp/documentchart.h"
#include "interp/ruleconditions.h"
#include "interp/ruleobjects.h"
#include "tests/chart/computefixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace vm {
namespace {

// The daily, month and election readers look for this byte anywhere in a line, so the zero
// expected for the year 500 means that no line holds an 'x' at all, in whatever role.
constexpr char kChironGlyphByte = 'x';
const EarthPlace kMoscow{55, 45, 37, 37};

// Counts lines, not matches: each comparison adds 0 or 1, so a line that holds the part twice
// still counts once.
int linesWith(const Lines& lines, const std::string& part) {
  int n = 0;
  for (const std::string& l : lines) n += l.find(part) != std::string::npos;
  return n;
}

int occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  // The search resumes one byte after each match, so overlapping matches count too: "aa" occurs
  // twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class MissingPoints : public fixture::ComputeFixture {
 protected:
  // The chart of 1 July of the birth year, noon universal time, in Moscow, with Chiron shown.
  void birthIn(int year) {
    changeKindSettings("XR", [](KindSettings& k) { k.showChiron = 1; });
    setChart(1, 7, year, 12, 0, 0, kMoscow, HouseSystem::Placidus);
    chart().recordKind = RecordKind::Man;
    compute("XR");
    // Checks both sides of the limit: the flag must be set for 500 and clear for 1900. Without
    // this a reader's count would say nothing about missing points.
    ASSERT_EQ(pos().missing[body::Chiron], year < 675);
  }

  // How often Chiron takes part in what each reader gives for a chart born in `year`, with
  // every option that asks for Chiron ticked, orbs wide enough to meet everything, and a
  // forecast 30 years after the birth.
  struct Reader {
    const char* name;
    // The fixture serves readers that work from its computed chart. The year serves those that
    // build their own state from dates, so it must be the year last given to birthIn.
    std::function<int(MissingPoints&, int year)> chironCount;
  };
  static const std::vector<Reader>& readers();
};

OrbTable wideOrbs() {
  OrbTable t;
  // With narrow orbs the chart of 1900 might have no Chiron contact on the chosen dates, and its
  // count of zero would look like a refusal.
  for (auto& row : t.orbs) row.fill(40 * 60);
  return t;
}

const std::vector<MissingPoints::Reader>& MissingPoints::readers() {
  // Built once and shared. The lambdas capture nothing, so no count carries over from one birth to
  // the next.
  static const std::vector<Reader> list = {
      {"midpoints, parallels and conjunction lists",
       [](MissingPoints& f, int) {
         const ChartStore& s = f.store();
         const std::string name = Ru("Хирон"), label = Ru("Хр");
         int n = linesWith(MidpointsByLongitude(s), name);
         // A line may carry the full name or the short label, and both are counted. The label is
         // not a part of the name, so one mention is never counted twice.
         for (const std::string& l : MidpointsByDeclination(s)) n += occurrences(l, name) + occurrences(l, label);
         // Asks at the very longitude stored for Chiron, where a value left in the slot of a
         // missing body would be most likely to show up.
         n += occurrences(ConjunctionList(s, s.positions.longitude[body::Chiron]), label);
         return n;
       }},
      {"archive selection: Chiron in a sign, direct or retrograde",
       [](MissingPoints& f, int) {
         SelectionSettings settings;
         settings.houseSystem = settings.polarHouseSystem = HouseSystem::Placidus;
         int passes = 0;
         // All twelve signs are tried because a missing Chiron must fail each of them. A leftover
         // longitude of 0, for example, would pass in just one sign, and a single trial could
         // overlook it.
         for (int sign = 1; sign <= 12; ++sign) {
           SelectionCriteria k;
           SelectionObjectTest test;
           test.object = {SelectionObjectKind::Point, selpoint::Chiron};
           test.location = SelectionLocation::InSign;
           test.sign = sign;
           k.object = test;
           passes += ChartPassesSelection(f.chart(), k, settings);
         }
         // Both motions are asked for, since a missing body is neither: a speed of 0 taken as
         // direct motion would be caught here.
         for (SelectionMotion m : {SelectionMotion::Direct, SelectionMotion::Retrograde}) {
           SelectionCriteria k;
           k.motion = SelectionMotionTest{m, selpoint::Chiron};
           passes += ChartPassesSelection(f.chart(), k, settings);
         }
         return passes;
       }},
      {"horary rule objects and the thematic chart",
       [](MissingPoints& f, int) {
         const double rule = horary::RuleObjectLongitude(f.context(), rules::BodyIndexToRuleObject(body::Chiron));
         const double thematic = horary::ThematicObjectLongitude(10, f.pos(), std::nullopt);
         // The two readers refuse in different ways: the first by a value outside 0 to 360, the
         // second by NaN.
         return int(rule >= 0 && rule < 360) + int(!std::isnan(thematic));
       }},
      {"rule conditions of the interpretation documents",
       [](MissingPoints& f, int) {
         const DocumentChart chart = DocumentChartOf(f.context(), {});
         int n = EvalTextRuleChain(Ru("[П15.ОДН.П15]  текст"), chart);
         for (int sign = 1; sign <= 12; ++sign) {
           // The rule text takes the sign as two digits: 1 becomes "01", 12 stays "12".
           const std::string two = (sign < 10 ? "0" : "") + std::to_string(sign);
           n += EvalTextRuleChain(Ru("[ПП15.З") + two + Ru("]  текст"), chart);
         }
         return n;
       }},
      {"slow transits of the long-term and month forecasts",
       [](MissingPoints& f, int year) {
         LongTermForecastState s;
         // The natal state is loaded from an archive line, not copied from the computed positions,
         // so chironMissing has to come out of the loading before the scan below receives it.
         LoadNatalState(s, FormatArchiveLine(f.chart()), HouseSystem::Placidus, HouseSystem::Koch);
         const SlowTransitNatal natal{s.longitudes, s.latitudes, s.cuspsC, s.birthT, wideOrbs(), s.chironMissing};
         const SlowTransitOptions options{true, true, false, true, false, true};
         // Thirty years after 500 is 530, still before 675, so Chiron is missing both at birth and
         // as a transiting body. For 1900 the moments fall in January 1930, where both are given.
         const auto moments = SlowTransitMomentsOver(LibraryEphemeris(), JulianCenturiesET(1, 1, year + 30, 0, 0, 0),
                                                     JulianCenturiesET(28, 1, year + 30, 0, 0, 0));
         int n = 0;
         // A hit counts once if Chiron stands on either side of it, or on both.
         for (const SlowTransitHit& h : ScanSlowTransits(natal, options, SlowTransitPage::LongTerm, moments))
           n += h.transiting == body::Chiron || h.target.body == body::Chiron;
         return n;
       }},
      {"long-term page: progressions, directions, profections, transits",
       [](MissingPoints& f, int year) {
         const LongTermPageChart c = LongTermPageChartOf(f.store(), f.chart());
         const LongTermPagePeriod period{1, year + 30, 2};
         const OrbTable orbs = wideOrbs();
         // Chiron is asked for as the transiting body, and Saturn's row gives natal Chiron a
         // chance to be met.
         const std::string html = ProgressionRowColumns(c, period, orbs) +
                                  DirectionRowColumns(PageDirection::OneDegree, c, period, orbs) +
                                  DirectionRowColumns(PageDirection::SolarArc, c, period, orbs) +
                                  ProfectionRowColumns(c, period) + TransitRowColumns(body::Chiron, c, period, orbs) +
                                  TransitRowColumns(body::Saturn, c, period, orbs);
         return occurrences(html, "image/hiry.gif");
       }},
      {"daily forecast: transit files and the natal house",
       [](MissingPoints&, int year) {
         DailyForecastState s;
         s.birthMoment = {1, 7, year, 12, 0, 0};
         s.forecastMoment = s.returnMoment = {1, 7, year + 30, 12, 0, 0};
         s.birthPlace = s.returnPlace = s.lunarDayPlace = kMoscow;
         s.elementsHouseSystem = s.transitHouseSystem = s.natalArcHouseSystem = s.solarArcHouseSystem =
             HouseSystem::Placidus;
         // The moments, places and house systems are filled in first, because the computation gets
         // them only through the state.
         ComputeDailyNatal(s);
         DayTransitPositions(s, HouseSystem::Placidus);
         for (auto& row : s.transitOrbs) row.fill(40 * 60);
         const DailyTransitOptions options{false, true, true, true};
         // House 0 means that the body stands in no house, the answer expected for a missing
         // Chiron.
         int n = int(HouseOfPlanet(s, body::Chiron) != 0);
         n += linesWith(DayTransitLines(s, options), std::string(1, kChironGlyphByte));
         n += linesWith(SlowTransitLines(s, options), std::string(1, kChironGlyphByte));
         return n;
       }},
      {"month forecast: a day's lines and the Moon's contacts",
       [](MissingPoints&, int year) {
         MonthForecastState s;
         s.birth = {1, 7, year, 12, 0, 0};
         s.birthPlace = kMoscow;
         s.systemA = s.systemB = s.systemC = s.systemD = HouseSystem::Placidus;
         ComputeMonthNatal(s);
         s.month = 7;
         s.year = year + 30;
         s.timeBase = MonthTimeBase::Greenwich;
         // One option covers Chiron as the moving body, the other Chiron as the natal point.
         s.options.chironTransits = s.options.transitsOverChiron = true;
         s.transitOrbs = wideOrbs();
         const MonthRegionClock clock(s.timeBase, "");
         MonthDay day(s, clock, 1);
         int n = linesWith(day.lines(), std::string(1, kChironGlyphByte));
         // The contacts are data rather than text, so they are matched by body and not by glyph.
         for (const MonthDayTarget& t : day.moonContacts()) n += t.natal.body == body::Chiron;
         return n;
       }},
      {"election calendar: the pairs and the retrograde list",
       [](MissingPoints&, int year) {
         ElectionCalendarSetup setup;
         setup.month = 7;
         // The calendar takes no birth data, so the year alone decides: July 530 lacks Chiron,
         // July 1930 has it.
         setup.year = year + 30;
         setup.options[2] = true;  // Chiron
         setup.options[4] = true;  // retrograde planets
         setup.place.coordinates = kMoscow;
         setup.region = [](int, int, int, int, int) { return 0; };  // universal time
         // The orbs are in minutes of arc: 40 * 60 = 2400, or 40 degrees.
         setup.orbs.minutes.fill(40 * 60);
         const ElectionCalendarDay day = ComputeElectionCalendarDay(1, 7, year + 30, setup);
         int n = linesWith(day.aspects, std::string(1, kChironGlyphByte));
         for (BodyIndex b : day.retrograde) n += b == body::Chiron;
         return n;
       }},
  };
  return list;
}

TEST_F(MissingPoints, NoReaderTakesAPointTheLibraryCannotGive) {
  for (const Reader& r : readers()) {
    SCOPED_TRACE(r.name);
    // The year 1900 goes first to prove that the reader can show Chiron at all; otherwise a reader
    // that gives nothing would pass the zero check.
    birthIn(1900);
    EXPECT_GT(r.chironCount(*this, 1900), 0) << "the reader shows Chiron where the library gives it";
    // The same fixture is computed again, so a Chiron left over from 1900 would also be counted
    // below.
    birthIn(500);
    EXPECT_EQ(r.chironCount(*this, 500), 0);
  }
}

}  // namespace
}  // namespace vm
