// The motion marks of every chart that shows them (the single chart, both charts of the
// combined chart, the natal chart beside a return) against the sign of the library's speed,
// also a second before a direct planet enters Aries, where its longitude runs from 359.99...
// to 0.
#include "chart/combinedchart.h"
#include "chart/chartcomputefiles.h"
#include "chart/radixchart.h"
#include "chartdata/archive.h"
#include "computefixture.h"
#include "core/cp1251.h"
#include "core/houses.h"

#include <swephexp.h>

#include <cmath>

namespace vm {
namespace {

// The bodies whose marks follow their own motion, with their numbers in the library (the
// node and the Black Moon by the shipped settings: the true node, the osculating apogee).
constexpr std::pair<BodyIndex, int> kMarked[] = {
    {body::Mercury, SE_MERCURY}, {body::Venus, SE_VENUS}, {body::Mars, SE_MARS}, {body::Jupiter, SE_JUPITER},
    {body::Saturn, SE_SATURN},   {body::Uranus, SE_URANUS}, {body::Neptune, SE_NEPTUNE}, {body::Pluto, SE_PLUTO},
    {body::Chiron, SE_CHIRON},   {body::Ceres, SE_CERES},   {body::Pallas, SE_PALLAS},   {body::Juno, SE_JUNO},
    {body::Vesta, SE_VESTA},     {body::BlackMoon, SE_OSCU_APOG}};

double libraryLongitude(double jdUt, int ipl, double* speed = nullptr) {
  double x[6];
  char err[256];
  swe_calc_ut(jdUt, ipl, SEFLG_SPEED, x, err);
  if (speed) *speed = x[3];
  return x[0];
}

// The whole universal second at or before a universal-time Julian day.
CivilDateTime wholeSecondBefore(double jdUt) {
  int y, m, d;
  double hour;
  swe_revjul(jdUt, SE_GREG_CAL, &y, &m, &d, &hour);
  const long seconds = static_cast<long>(std::floor(hour * 3600));
  return {d, m, y, static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60)};
}

// The whole universal second just before a direct body enters Aries, the first time after
// the 1st of January of the year: its longitude still below 360 there, above 0 a moment later.
CivilDateTime secondBeforeAries(int ipl, int year) {
  double jd = swe_julday(year, 1, 1, 0, SE_GREG_CAL);
  double speed = 0;
  while (!(libraryLongitude(jd, ipl, &speed) > 350 && libraryLongitude(jd + 1, ipl) < 10 && speed > 0)) jd += 1;
  double lo = jd, hi = jd + 1;  // below 360 at lo, past 0 at hi
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    (libraryLongitude(mid, ipl) > 180 ? lo : hi) = mid;
  }
  return wholeSecondBefore(lo - 0.1 / 86400);
}

double julianDayUt(const CivilDateTime& t) {
  return swe_julday(t.year, t.month, t.day, t.hour + t.minute / 60.0 + t.second / 3600.0, SE_GREG_CAL);
}

// Each marked body's mark against the library at the moment: 'R' when its speed is negative.
void expectMarksOfTheLibrary(const BodyValues<char>& marks, const CivilDateTime& t, const char* chart) {
  const double jd = julianDayUt(t);
  for (auto [b, ipl] : kMarked) {
    double speed = 0;
    libraryLongitude(jd, ipl, &speed);
    EXPECT_EQ(marks[b], speed < 0 ? 'R' : ' ') << chart << " body " << b.value << " at " << t.day << "." << t.month
                                               << "." << t.year << " " << t.hour << ":" << t.minute << ":" << t.second;
  }
}

class RetrogradeMarks : public fixture::ComputeFixture {
 protected:
  // Moments a second before Mercury, Venus and Mars enter Aries, and an ordinary one.
  std::vector<CivilDateTime> moments() {
    return {secondBeforeAries(SE_MERCURY, 2021), secondBeforeAries(SE_VENUS, 2021), secondBeforeAries(SE_MARS, 2021),
            {15, 6, 1990, 9, 30, 0}};
  }
};

TEST_F(RetrogradeMarks, TheMomentsStandJustBeforeAries) {
  const std::vector<CivilDateTime> m = moments();
  for (std::size_t i = 0; i < 3; ++i) {
    const double jd = julianDayUt(m[i]);
    EXPECT_GT(libraryLongitude(jd, kMarked[i].second), 359.999);
    EXPECT_LT(libraryLongitude(jd + 1.3 / 86400, kMarked[i].second), 0.001);
  }
}

TEST_F(RetrogradeMarks, SingleChartAgreesWithTheLibrary) {
  for (const CivilDateTime& t : moments()) {
    setChart(t.day, t.month, t.year, t.hour, t.minute, t.second, {55, 45, 37, 37}, HouseSystem::Placidus);
    compute("XR");
    expectMarksOfTheLibrary(pos().retrogradeMark, t, "single chart");
  }
}

// The nodes' mark (the true node's, by the shipped settings) against the sign of the library's
// speed of the true node, which turns back and forth: an hour after it first runs forward in
// 2021, an hour after it runs back again, and at the moments above.
TEST_F(RetrogradeMarks, NodesMarkAgreesWithTheLibrary) {
  double speed = 0;
  auto firstAfter = [&](double jd, bool forward) {
    for (libraryLongitude(jd, SE_TRUE_NODE, &speed); (speed > 0) != forward; libraryLongitude(jd, SE_TRUE_NODE, &speed))
      jd += 0.25;
    return jd;
  };
  const double forward = firstAfter(swe_julday(2021, 1, 1, 0, SE_GREG_CAL), true);
  const double back = firstAfter(forward, false);
  std::vector<CivilDateTime> all = moments();
  all.push_back(wholeSecondBefore(forward + 1.0 / 24));
  all.push_back(wholeSecondBefore(back + 1.0 / 24));
  int forwardCount = 0;
  for (const CivilDateTime& t : all) {
    setChart(t.day, t.month, t.year, t.hour, t.minute, t.second, {55, 45, 37, 37}, HouseSystem::Placidus);
    compute("XR");
    libraryLongitude(julianDayUt(t), SE_TRUE_NODE, &speed);
    forwardCount += speed > 0;
    SCOPED_TRACE(testing::Message() << t.day << "." << t.month << "." << t.year << " " << t.hour << ":" << t.minute);
    EXPECT_EQ(results().nodeRetrogradeMark, speed < 0 ? 'R' : ' ');
    for (BodyIndex node : {body::NorthNode, body::SouthNode})
      EXPECT_EQ(results().bodyMotionLetters[node], results().nodeRetrogradeMark);
  }
  EXPECT_GE(forwardCount, 1);  // the table holds a moment of each way
  EXPECT_LT(forwardCount, static_cast<int>(all.size()));
}

TEST_F(RetrogradeMarks, BothChartsOfTheCombinedChartAgreeWithTheLibrary) {
  const CivilDateTime ordinary{3, 2, 1975, 6, 15, 0};
  for (const CivilDateTime& t : moments()) {
    CombinationPair p;
    p.first = {t, {55, 45, 37, 37}, Ru("Первая"), RecordKind::Man, "0001"};
    p.second = {t, {59, 57, 30, 19}, Ru("Вторая"), RecordKind::Woman, "0002"};
    p.chosen = true;
    ComputeCombinedChart(context(), p, CombinedChartInput{1, false, {}}, ReadCombinedChartFiles(store(), p, values_));
    expectMarksOfTheLibrary(pos().retrogradeMark, t, "first chart");
    expectMarksOfTheLibrary(pos().radixRetrogradeMark, t, "second chart");
    p.second.moment = ordinary;
    ComputeCombinedChart(context(), p, CombinedChartInput{1, false, {}}, ReadCombinedChartFiles(store(), p, values_));
    expectMarksOfTheLibrary(pos().radixRetrogradeMark, ordinary, "second chart");
  }
}

TEST_F(RetrogradeMarks, NatalChartBesideAReturnAgreesWithTheLibrary) {
  for (const CivilDateTime& t : moments()) {
    ChartData natal;
    natal.name = "Natal";
    natal.moment = t;
    natal.coordinates = {59, 57, 30, 19};
    natal.place = "Petersburg";
    natal.archiveId = "0005";
    ASSERT_TRUE(WriteArchive({FormatArchiveLine(natal)}));
    setChart(3, 2, 2030, 11, 40, 0, {55, 45, 37, 37}, HouseSystem::Placidus);
    chart().archiveId = "0005";
    store().radix.houseSystem = HouseSystem::Placidus;
    ChartComputeInput in;
    in.mode = ModeOfKind(ChartKind::SolarReturn, SecondChartKind::None, 2);
    in.mode.returnKindLabel = Ru("соляр");
    in.callerMode = CallerMode::OpenChart;
    compute(in);
    expectMarksOfTheLibrary(pos().radixRetrogradeMark, t, "natal chart beside a return");
  }
}

}  // namespace
}  // namespace vm
