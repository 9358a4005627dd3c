// The whole judgement of a horary chart: a rule text with a relation analysis of every
// pair of the seven traditional planets by longitude, antiscia and declination (each with
// its perfection, frustration, prohibition and light searches) and forty state rules,
// judged on 50 horary charts of different moments, every option ticked. Prints the time
// per judgement (mean and worst); then, as a harder load, every perfection, frustration and
// prohibition search of every pair of the ten planets within 8 degrees of a major aspect.
// Name another data folder than the shipped one if need be; --short judges 5 charts:
//   bench_horary_judgement [data folder] [--short]
#include "app/programstate.h"
#include "benchrun.h"
#include "chart/chartcompute.h"
#include "chart/chartcomputefiles.h"
#include "chart/chartcusps.h"
#include "chart/chartstore.h"
#include "chartdata/currentchart.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/timebase.h"
#include "horary/frustration.h"
#include "horary/interpreter.h"
#include "horary/perfection.h"
#include "horary/rowpositions.h"
#include "workfolder.h"

#include <cmath>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

using namespace vm;
using namespace vm::horary;
namespace fs = std::filesystem;

namespace {

// Counts what a run writes, so that nothing is optimised away.
class CountingPanes : public JudgementPanes {
 public:
  // The running total of the whole benchmark: starting or finishing a judgement does not reset it,
  // and main adds the lengths of the search texts to it as well.
  size_t characters = 0;
  void startRun(JudgementKind) override {}
  void addToPane(AnswerPane, const std::string& t) override { characters += t.size(); }
  void addElectionBullet(const std::string& t, BulletColour) override { characters += t.size(); }
  void appendOutputLine(const std::string& t, int) override { characters += t.size(); }
  void appendDocumentText(const std::string& t) override { characters += t.size(); }
  void finishRun(JudgementKind) override {}
};

// Builds the rule text in memory. With j starting after i, 7 planets make 21 pairs; three modes
// make 63 relation rules of two lines each, the first being "[И+ П01 ОТНМ П02]". The state rules
// are 7 planets by 6 tokens, 42 rules of three lines each. With the closing "^" that is 126 + 126
// + 1 = 253 lines.
Lines ruleText() {
  Lines lines;
  const char* planets[] = {"01", "02", "03", "04", "05", "06", "07"};
  const char* modes[] = {"М", "А", "С"};
  for (int i = 0; i < 7; ++i)
    for (int j = i + 1; j < 7; ++j)
      for (const char* m : modes) {
        lines.push_back(Ru(std::string("[И+ П") + planets[i] + " ОТН" + m + " П" + planets[j] + "]"));
        lines.push_back("");
      }
  const char* tokens[] = {"СОЖ", "ЛУЧ", "КАЗ", "КРГ", "ОСА", "ПЕР", "ВКЛ", "РЕТ"};
  for (const char* p : planets)
    for (int k = 0; k < 6; ++k) {
      lines.push_back(Ru(std::string("[ИК П") + p + " " + tokens[k] + "]"));
      lines.push_back(Ru("Состояние планеты учтено в ответе."));
      lines.push_back("");
    }
  lines.push_back("^");
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  // Has to come before argv[1] is read, or "--short" given alone would be taken for the data
  // folder.
  const bool shortRun = bench::TakeShortFlag(argc, argv);
  const fs::path data = argc > 1 ? fs::path(argv[1]) : bench::ShippedDataFolder();
  bench::Require(fs::is_directory(data), "no data folder " + data.string());
  const bench::WorkFolder work("horary");
  const fs::path folder = work.path();
  bench::Require(work.made(), "no work folder could be made");
  fs::create_directories(folder / "TEXTS");
  // Only the plain files at the top of the data folder are copied. Its subfolders are left out, so
  // the TEXTS folder made above holds just the rule text written below.
  for (const auto& e : fs::directory_iterator(data))
    if (e.is_regular_file()) fs::copy_file(e.path(), folder / e.path().filename());
  // The root must point at the copy before the settings are read further down.
  ProgramFolder::setRoot(folder);
  bench::Require(WriteLines(folder / "TEXTS" / "Horary.txt", ruleText()), "the rule text could not be written");

  CountingPanes panes;
  JudgementContext context;
  for (int box = 1; box <= 35; ++box) context.options.set(box, box != 14);
  context.options.set(22, true), context.options.set(24, true);
  context.chartKind = ChartKind::Horary;
  // The context keeps only the address, so the panes are declared before it and outlive it.
  context.panes = &panes;
  context.question.querentLabel = "_";
  context.question.quesitedLabel = "j";

  ChartComputeInput in;
  in.mode.kind = ChartKind::Horary;
  in.callerMode = CallerMode::OpenChart;
  // The settings are read once: each chart is computed from the same values.
  ChartSettingsValues values;
  const ChartComputeFiles files =
      ReadChartComputeFiles({SharedChartStore(), SharedChartResults(), SharedCurrentChart()}, in.mode, values);
  // The seed is fixed, so repeated runs of one build judge the same charts, and a short run takes
  // the first five of the full run's fifty. Days stop at 28 so that every month has them.
  std::mt19937 random(11);
  std::uniform_int_distribution<int> year(1950, 2030), month(1, 12), day(1, 28), hour(0, 23);

  const int kCharts = bench::CountFor(shortRun, 50, 5);
  double total = 0, worst = 0, searchTotal = 0, searchWorst = 0;
  size_t searches = 0;
  for (int i = 0; i < kCharts; ++i) {
    // The chart, the store and the results are shared objects used again for each chart, so every
    // part of the moment and place is set anew here.
    ChartData& c = SharedCurrentChart();
    c.moment.day = day(random), c.moment.month = month(random), c.moment.year = year(random);
    c.moment.hour = hour(random), c.moment.minute = 30, c.moment.second = 0;
    c.coordinates.latDeg = 55, c.coordinates.latMin = 45, c.coordinates.lonDeg = 37, c.coordinates.lonMin = 37;
    ChartStore& s = SharedChartStore();
    // The time value, the sidereal time and the house system go into the store first, then the
    // cusps are worked out, and only then is the chart computed. A changed order would leave a
    // step working with the values of the chart before.
    s.currentChartT = JulianCenturiesET(c.moment.day, c.moment.month, c.moment.year, c.moment.hour, c.moment.minute, c.moment.second);
    s.chartArmc = ArmcOfDateTime(c.moment.day, c.moment.month, c.moment.year, c.moment.hour, c.moment.minute, c.moment.second, c.coordinates);
    s.houseSystemInUse = HouseSystem::Placidus;
    ComputeCurrentCusps(SharedChartStore(), SharedCurrentChart());
    const ChartContext chart{SharedChartStore(), SharedChartResults(), SharedCurrentChart()};
    ComputeChart(chart, in, files);
    // The clock starts after the chart is computed, so the figure holds the judgement alone,
    // together with the making of its fresh state.
    auto start = std::chrono::steady_clock::now();
    JudgementState state;
    JudgementOutcome outcome = RunJudgement(chart, JudgementKind::HoraryAnswer, context, state);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Checked after the time is taken, so the check costs the figure nothing; one failed judgement
    // ends the whole benchmark.
    if (!outcome.ok) bench::Fail("the judgement failed: " + Cp1251ToUtf8(outcome.error));
    total += ms;
    worst = std::max(worst, ms);

    // The second load is timed on its own, with the same chart still in the shared store. The time
    // includes looking up the longitudes and passing over the pairs that are too far apart.
    start = std::chrono::steady_clock::now();
    const int rows[] = {1, 2, 5, 6, 7, 8, 9, 10, 11, 12};
    for (int a : rows)
      for (int b : rows) {
        // Takes each pair once and no planet with itself: ten rows leave 45 of the 100
        // combinations.
        if (a >= b) continue;
        for (int angle : {0, 60, 90, 120, 180}) {
          double d = AspectDeviation(RowLongitudeNow(chart, a), RowLongitudeNow(chart, b), angle, 1);
          // The sign of the deviation does not matter: -7.5 and 8 are searched, 8.1 is not.
          if (d == 0 || std::fabs(d) > 8) continue;
          // PerfectionText has to run first: the frustration and prohibition searches take the
          // longitude outcome that it was handed to fill. The outcomes are new for each aspect, so
          // nothing carries over from another pair or angle.
          PerfectionOutcomes outcomes;
          panes.characters += PerfectionText(chart, a, b, angle, 1, 1, context.options, outcomes).size();
          panes.characters += FrustrationText(chart, a, b, angle, 1, context.options, outcomes.longitude).size();
          panes.characters += ProhibitionText(chart, a, b, angle, 1, context.options, outcomes.longitude).size();
          // Counts three searches for each near aspect, whether or not they found any text: 20
          // near aspects add 60.
          searches += 3;
        }
      }
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    searchTotal += ms;
    searchWorst = std::max(searchWorst, ms);
  }
  // The mean divides by the number of charts, while the character count is the sum over all of
  // them and includes the search texts.
  std::printf("horary judgement: %d charts, %.2f ms per judgement, worst %.2f ms (%zu characters written)\n",
              kCharts, total / kCharts, worst, panes.characters);
  std::printf("every search of the near pairs: %.2f ms per chart, worst %.2f ms (%zu searches)\n",
              searchTotal / kCharts, searchWorst, searches);
  // Comes after the printing, so the figures are still shown when a run that wrote nothing ends
  // with status 1.
  bench::Require(panes.characters > 0 && searches > 0, "the judgements wrote nothing");
  return 0;
}
